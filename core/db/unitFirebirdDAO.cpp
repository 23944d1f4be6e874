#include "core/db/unitFirebirdDAO.h"

#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitPacoteDados.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

std::string mensagemDe(const QSqlError& erro)
{
    return erro.text().toStdString();
}

// The caller's transaction open, and how many callers share it.
std::unique_ptr<TTransacaoFirebird> transacaoChamador;
int profundidadeChamador = 0;

// The statement with each pattern bound to a LIKE (LIKE :p, LIKE LOWER(:p))
// cast wide: the server would otherwise type it as the column and refuse a
// text typed longer than the column instead of finding nothing.
QString padroesLargos(const QString& sql)
{
    static const QRegularExpression padrao(QStringLiteral(R"((\bLIKE\s+(?:LOWER\s*\(\s*)?)(:\w+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    return QString(sql).replace(padrao, QStringLiteral("\\1CAST(\\2 AS VARCHAR(1000))"));
}

} // namespace

TTransacaoDoChamador::TTransacaoDoChamador()
{
    if (profundidadeChamador == 0) {
        QSqlDatabase* conexao = TConexaoFirebird::getConexao();
        if (!conexao || !conexao->isOpen())
            throw ErroBanco("Não há conexão com o banco de dados.");
        transacaoChamador = std::make_unique<TTransacaoFirebird>(*conexao, TFirebirdDAO::segundosEsperaBloqueio);
        externa = true;
    }
    ++profundidadeChamador;
}

TTransacaoDoChamador::~TTransacaoDoChamador()
{
    --profundidadeChamador;
    if (externa)
        transacaoChamador.reset(); // rolls back what was not committed
}

void TTransacaoDoChamador::confirmar()
{
    if (!externa || confirmada)
        return;
    confirmada = true;
    const std::unique_ptr<TTransacaoFirebird> encerrada = std::move(transacaoChamador);
    encerrada->confirmar();
}

TTransacaoFirebird* TTransacaoDoChamador::atual()
{
    return transacaoChamador.get();
}

TFirebirdDAO::TFirebirdDAO()
    : conexao(TConexaoFirebird::getConexao())
    , query(conexao ? QSqlQuery(*conexao) : QSqlQuery())
{
}

TFirebirdDAO::~TFirebirdDAO()
{
    query.finish();
    // A write transaction left open (a failure between the statements and the
    // commit) is rolled back here.
    transacao.reset();
}

void TFirebirdDAO::exigirConexao() const
{
    if (!conexao || !conexao->isOpen())
        throw ErroBanco("Não há conexão com o banco de dados.");
}

void TFirebirdDAO::preparar(const QStringList& linhas, const Parametros& parametros)
{
    exigirConexao();
    query.finish();
    query.setForwardOnly(true);
    if (!query.prepare(padroesLargos(linhas.join(QLatin1Char('\n')))))
        throw ErroBanco(mensagemDe(query.lastError()));
    for (const auto& [nome, valor] : parametros) {
        // An empty text is written as '' like any other text, never as null.
        const bool textoNulo = valor.typeId() == QMetaType::QString && valor.toString().isNull();
        query.bindValue(nome, textoNulo ? QVariant(QString(QLatin1String(""))) : valor);
    }
}

void TFirebirdDAO::abrir(const QStringList& linhas, const Parametros& parametros)
{
    preparar(linhas, parametros);
    if (!query.exec()) {
        const QSqlError erro = query.lastError();
        fechar();
        throw ErroBanco(mensagemDe(erro));
    }
}

TPacoteDados TFirebirdDAO::lerPacote(const QStringList& linhas, const Parametros& parametros)
{
    abrir(linhas, parametros);
    // The connection speaks UTF-8: the driver gives text lengths in bytes, four a character.
    TPacoteDados pacote = TPacoteDados::deConsulta(query, 4);
    try {
        exigirLeituraCompleta();
    } catch (...) {
        fechar();
        throw;
    }
    fechar();
    return pacote;
}

void TFirebirdDAO::exigirLeituraCompleta() const
{
    if (query.lastError().isValid())
        throw ErroBanco(mensagemDe(query.lastError()));
}

void TFirebirdDAO::fechar()
{
    query.finish();
}

int TFirebirdDAO::executarEscrita(const QStringList& linhas, const Parametros& parametros)
{
    const int afetadas = executarSemConfirmar(linhas, parametros);
    confirmar();
    return afetadas;
}

void TFirebirdDAO::confirmar()
{
    // Inside a caller's transaction the caller commits.
    if (TTransacaoDoChamador::atual())
        return;
    // Whatever happens, the transaction is over afterwards.
    const std::unique_ptr<TTransacaoFirebird> encerrada = std::move(transacao);
    try {
        if (encerrada)
            encerrada->confirmar();
    } catch (const ErroBanco&) {
        desfazer();
        throw;
    }
    // The reads of the unit may have run in the connection's own transaction
    // (opened with conexao->transaction()): it ends with the unit. Without one
    // open this does nothing.
    if (conexao && conexao->isOpen())
        conexao->commit();
}

void TFirebirdDAO::desfazer()
{
    // Inside a caller's transaction the caller decides.
    if (TTransacaoDoChamador::atual())
        return;
    transacao.reset();
    if (conexao && conexao->isOpen())
        conexao->rollback();
}

template <class F>
auto TFirebirdDAO::naTransacaoDeEscrita(F&& passo) -> decltype(passo(std::declval<TTransacaoFirebird&>()))
{
    exigirConexao();
    if (TTransacaoFirebird* chamador = TTransacaoDoChamador::atual())
        return passo(*chamador);
    try {
        if (!transacao)
            transacao = std::make_unique<TTransacaoFirebird>(*conexao, segundosEsperaBloqueio);
        return passo(*transacao);
    } catch (const ErroBanco&) {
        desfazer();
        throw;
    }
}

int TFirebirdDAO::executarSemConfirmar(const QStringList& linhas, const Parametros& parametros)
{
    return naTransacaoDeEscrita(
        [&](TTransacaoFirebird& t) { return t.executar(linhas.join(QLatin1Char('\n')), parametros); });
}

qint64 TFirebirdDAO::lerInteiroNaTransacao(const QStringList& linhas, const Parametros& parametros)
{
    return naTransacaoDeEscrita(
        [&](TTransacaoFirebird& t) { return t.lerInteiro(linhas.join(QLatin1Char('\n')), parametros); });
}

int TFirebirdDAO::executarNaTransacaoDaConexao(const QStringList& linhas)
{
    exigirConexao();
    // Joins the transaction already open (a script being run), else opens one.
    conexao->transaction();
    try {
        preparar(linhas, {});
        if (!query.exec())
            throw ErroBanco(mensagemDe(query.lastError()));
    } catch (const ErroBanco&) {
        query.finish();
        conexao->rollback();
        throw;
    }
    const int afetadas = query.numRowsAffected();
    query.finish();
    return afetadas;
}

std::optional<QSqlRecord> TFirebirdDAO::lerUmaLinha(const QStringList& linhas, const Parametros& parametros)
{
    abrir(linhas, parametros);
    std::optional<QSqlRecord> registro;
    if (query.next()) {
        registro = query.record();
        if (query.next())
            registro = query.record();
    }
    fechar();
    return registro;
}

int TFirebirdDAO::lerInteiro(const QStringList& linhas, const Parametros& parametros)
{
    abrir(linhas, parametros);
    const int valor = query.next() ? query.value(0).toInt() : 0;
    fechar();
    return valor;
}

QString texto(const QSqlRecord& registro, const char* coluna)
{
    return registro.value(QLatin1String(coluna)).toString();
}

int inteiro(const QSqlRecord& registro, const char* coluna)
{
    return registro.value(QLatin1String(coluna)).toInt();
}
