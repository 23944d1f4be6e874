#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// The secretariat's contact data: the single row of parametro_endereco, with
// the code of the station's parameters row ("1") so the two join on codigo.
class TParametroEndereco {
public:
    QString getCodigo() const { return codigo; }
    QString getSecretario() const { return secretario; }
    QString getEndereco() const { return endereco; }
    QString getBairro() const { return bairro; }
    QString getCidade() const { return cidade; }
    QString getCep() const { return cep; }
    QString getUf() const { return uf; }
    QString getFone() const { return fone; }
    QString getFax() const { return fax; }
    QString getCelular() const { return celular; }
    QString getContato() const { return contato; }
    QString getEmail() const { return email; }
    QString getHome() const { return home; }
    QString getMfcontrole() const { return mfcontrole; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setSecretario(const QString& valor) { secretario = valor; }
    void setEndereco(const QString& valor) { endereco = valor; }
    void setBairro(const QString& valor) { bairro = valor; }
    void setCidade(const QString& valor) { cidade = valor; }
    void setCep(const QString& valor) { cep = valor; }
    void setUf(const QString& valor) { uf = valor; }
    void setFone(const QString& valor) { fone = valor; }
    void setFax(const QString& valor) { fax = valor; }
    void setCelular(const QString& valor) { celular = valor; }
    void setContato(const QString& valor) { contato = valor; }
    void setEmail(const QString& valor) { email = valor; }
    void setHome(const QString& valor) { home = valor; }
    void setMfcontrole(const QString& valor) { mfcontrole = valor; }

    // Rows inserted; on failure the "Erro" box, then -1.
    static int inserirParametroEndereco(const TParametroEndereco* endereco);
    // The row (with several, the second by code); nothing when there is none
    // or the read failed.
    static std::unique_ptr<TParametroEndereco> buscarParametroEndereco();
    // Deletes every row; a failure is rolled back and not reported.
    static void deletarTodosParametros();
    // The save: every row deleted and this one inserted in one transaction,
    // so exactly this row stays, or on failure the old ones. Rows inserted;
    // on failure the insert's "Erro" box, then -1.
    static int gravarParametroEndereco(const TParametroEndereco* endereco);

private:
    QString codigo;
    QString secretario;
    QString endereco;
    QString bairro;
    QString cidade;
    QString cep;
    QString uf;
    QString fone;
    QString fax;
    QString celular;
    QString contato;
    QString email;
    QString home;
    QString mfcontrole;
};
