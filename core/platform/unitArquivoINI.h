#pragma once

#include <QString>

// The workstation's connection settings: the INI file beside the executable,
// section "Banco de Dados", keys "conexao.database", "conexao.hostname" and
// "conexao.portahost". The file keeps the plain INI layout other tools read.
class TArquivoINI {
public:
    // Opens the INI of the executable (nothing is created on disk).
    TArquivoINI();
    explicit TArquivoINI(const QString& caminho);

    QString getDatabase() const { return database; }
    QString getHostname() const { return hostname; }
    int getPorta() const { return porta; }
    void setDatabase(const QString& valor) { database = valor; }
    void setHostname(const QString& valor) { hostname = valor; }
    void setPorta(int valor) { porta = valor; }

    QString getCaminho() const { return caminho; }

    // Reads the three keys; a missing file shows the error dialog and leaves
    // the values as they were.
    bool carregarConfiguracao();
    // Writes the three values; throws std::runtime_error when it cannot.
    void gravarConfiguracao();
    bool isConfigurado() const;

    // The INI of the executable: its path with the extension replaced by ".ini".
    static QString caminhoPadrao();

    static constexpr const char* secao = "Banco de Dados";
    static constexpr const char* chaveDatabase = "conexao.database";
    static constexpr const char* chaveHostname = "conexao.hostname";
    static constexpr const char* chavePorta = "conexao.portahost";

private:
    QString caminho;
    QString database;
    QString hostname;
    int porta = 0;
};
