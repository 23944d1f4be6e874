#pragma once

#include <QString>
#include <memory>

class QSqlDatabase;

// The database's version table (atualizacao_sistema): which program version
// and which schema version it holds, and the runner of update statements.
// Versions are compared as texts.
class TAtualizarBanco {
public:
    QString getScript() const { return script; }
    QString getVersaoSistema() const { return versaoSistema; }
    QString getVersaoBanco() const { return versaoBanco; }
    void setScript(const QString& valor) { script = valor; }
    void setVersaoSistema(const QString& valor) { versaoSistema = valor; }
    void setVersaoBanco(const QString& valor) { versaoBanco = valor; }

    // Runs one statement of an update script inside the open transaction; on
    // failure shows the error box and ends the running handler.
    static void atualizarBanco(const TAtualizarBanco* script);
    // These three let their exceptions pass to the caller.
    static bool existeTabelaAtualizacaoSistema();
    static bool existeVersaoBanco(const QString& versao);
    static QString getVersaoAtual();

    static int getMaxCodigo();
    static std::unique_ptr<TAtualizarBanco> buscarUltimaAtualizacao();
    static int inserirAtualizacao(const QString& cod, const QString& versaoSistema, const QString& dtVersaoSistema);
    static void abrirTransacaoSeNaoExisteNenhumaAtiva();
    static QSqlDatabase* getObterConexao();
    static bool isVersaoDoBancoJaEstaAtualizada(const QString& versao);

private:
    QString script;
    QString versaoSistema;
    QString versaoBanco;
};
