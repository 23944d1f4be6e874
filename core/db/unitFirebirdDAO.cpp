#include "core/db/unitFirebirdDAO.h"

#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitPacoteDados.h"

#include <QCoreApplication>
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
// The message loop runs events inside atenderEventos.
int eventosAtendidos = 0;
// The transaction of the TLeiturasEmUmaTransacao open.
TLeituraFirebird* leiturasAbertas = nullptr;

// The statement with each pattern bound to a LIKE (LIKE :p, LIKE LOWER(:p))
// cast wide: the server would otherwise type it as the column and refuse a
// text typed longer than the column instead of finding nothing.
QString padroesLargos(const QString& sql)
{
    if (!sql.contains(QLatin1String("LIKE"), Qt::CaseInsensitive))
        return sql;
    static const QRegularExpression padrao(QStringLiteral(R"((\bLIKE\s+(?:LOWER\s*\(\s*)?)(:\w+))"),
                                           QRegularExpression::CaseInsensitiveOption);
    return QString(sql).replace(padrao, QStringLiteral("\\1CAST(\\2 AS VARCHAR(1000))"));
}

} // namespace

void TTransacaoDoChamador::exigirLivre()
{
    if (eventosAtendidos > 0 && profundidadeChamador > 0)
        throw ErroBanco("Uma atualização está em andamento: nada foi gravado. Tente novamente quando ela terminar.");
}

void TTransacaoDoChamador::atenderEventos()
{
    struct Atendendo {
        Atendendo() { ++eventosAtendidos; }
        ~Atendendo() { --eventosAtendidos; }
    } atendendo;
    QCoreApplication::processEvents();
}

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
        exigirLeituraCompleta(query);
    } catch (...) {
        fechar();
        throw;
    }
    fechar();
    return pacote;
}

void exigirLeituraCompleta(const QSqlQuery& query)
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
    TTransacaoDoChamador::exigirLivre();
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

void TFirebirdDAO::executarSemConfirmar(TTransacaoFirebird::Escrita& escrita, const Parametros& valores)
{
    naTransacaoDeEscrita([&](TTransacaoFirebird& t) { t.executar(escrita, valores); });
}

qint64 TFirebirdDAO::lerInteiroNaTransacao(const QStringList& linhas, const Parametros& parametros)
{
    return naTransacaoDeEscrita(
        [&](TTransacaoFirebird& t) { return t.lerInteiro(linhas.join(QLatin1Char('\n')), parametros); });
}

qint64 TFirebirdDAO::reservarCodigos(const char* gerador, const QStringList& maximo, qint64 quantos)
{
    // Each call adds to the generator at once, outside every transaction: the
    // codes between its value before and after belong to that call only.
    const QStringList geracao = {QStringLiteral("SELECT GEN_ID(%1, CAST(:passo AS BIGINT)) FROM rdb$database")
                                     .arg(QLatin1String(gerador))};
    qint64 ultimo = lerInteiroNaTransacao(geracao, {{QStringLiteral(":passo"), quantos}});
    const qint64 maior = lerInteiroNaTransacao(maximo);
    if (ultimo - quantos < maior)
        ultimo = lerInteiroNaTransacao(geracao, {{QStringLiteral(":passo"), maior - ultimo + quantos}});
    return ultimo - quantos + 1;
}

int TFirebirdDAO::executarNaTransacaoDaConexao(const QStringList& linhas)
{
    exigirConexao();
    // A script may change the tables that kept statements read.
    TLeituraFirebird::esquecerInstrucoes();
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

bool TFirebirdDAO::lerNasLeiturasAbertas(const QStringList& linhas, const Parametros& parametros,
                                         const std::function<bool(const QSqlRecord&)>& receber)
{
    TLeituraFirebird* leitura = TLeiturasEmUmaTransacao::atual();
    if (!leitura)
        return false;
    exigirConexao();
    leitura->ler(padroesLargos(linhas.join(QLatin1Char('\n'))), parametros, receber);
    return true;
}

void TFirebirdDAO::percorrerPorPosicao(const QStringList& linhas, const Parametros& parametros,
                                       const std::function<void(const TLeituraFirebird::Linha&)>& receber)
{
    exigirConexao();
    const QString sql = padroesLargos(linhas.join(QLatin1Char('\n')));
    const auto cadaLinha = [&receber](const TLeituraFirebird::Linha& linha) {
        receber(linha);
        return true;
    };
    if (TLeituraFirebird* leitura = TLeiturasEmUmaTransacao::atual()) {
        leitura->percorrer(sql, parametros, cadaLinha);
        return;
    }
    TLeituraFirebird(*conexao).percorrer(sql, parametros, cadaLinha);
}

std::optional<QSqlRecord> TFirebirdDAO::lerUmaLinha(const QStringList& linhas, const Parametros& parametros)
{
    std::optional<QSqlRecord> registro;
    int lidas = 0;
    if (lerNasLeiturasAbertas(linhas, parametros, [&](const QSqlRecord& linha) {
            registro = linha;
            return ++lidas < 2;
        }))
        return registro;
    abrir(linhas, parametros);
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
    int valor = 0;
    if (lerNasLeiturasAbertas(linhas, parametros, [&valor](const QSqlRecord& linha) {
            valor = linha.value(0).toInt();
            return false;
        }))
        return valor;
    abrir(linhas, parametros);
    valor = query.next() ? query.value(0).toInt() : 0;
    fechar();
    return valor;
}

QString texto(const QSqlRecord& registro, const char* coluna)
{
    // A null is an empty text, whatever the column's type: a null number is
    // a null of its type, whose text would be "0".
    const int posicao = registro.indexOf(QLatin1String(coluna));
    return registro.isNull(posicao) ? QString() : registro.value(posicao).toString();
}

int inteiro(const QSqlRecord& registro, const char* coluna)
{
    return registro.value(QLatin1String(coluna)).toInt();
}

int TFirebirdDAO::inserirComProximoCodigo(const QStringList& insercao, Parametros parametros,
                                         const QStringList& maximo)
{
    parametros.emplace_back(QStringLiteral(":cod"), QVariant());
    return emTransacaoDoDAO([&] {
        return gravarComChaveNova([&] { return lerInteiro(maximo); },
                                  [&](int codigo) {
                                      parametros.back().second = codigo;
                                      executarSemConfirmar(insercao, parametros);
                                      return codigo;
                                  });
    });
}

TLeiturasEmUmaTransacao::TLeiturasEmUmaTransacao()
{
    if (leiturasAbertas)
        return;
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    // Without a connection the reads fail on their own, as they would without this.
    if (!banco || !banco->isOpen())
        return;
    try {
        leitura = std::make_unique<TLeituraFirebird>(*banco);
    } catch (const ErroBanco&) {
        // Not started: each read runs on its own, as without this.
        return;
    }
    leiturasAbertas = leitura.get();
}

TLeiturasEmUmaTransacao::TLeiturasEmUmaTransacao(TTransacaoFirebird& gravacao)
{
    if (leiturasAbertas)
        return;
    leitura = std::make_unique<TLeituraFirebird>(gravacao);
    leiturasAbertas = leitura.get();
}

TLeiturasEmUmaTransacao::~TLeiturasEmUmaTransacao()
{
    if (leitura)
        leiturasAbertas = nullptr;
}

TLeituraFirebird* TLeiturasEmUmaTransacao::atual()
{
    return leiturasAbertas;
}

TextoLivre::TextoLivre(const QString& expressao, const QString& nome, const QString& padrao)
{
    // A pattern of wildcards alone ('%%', what an empty search text gives)
    // matches any text, never a null: lowering and matching each row is left out.
    if (std::all_of(padrao.cbegin(), padrao.cend(), [](QChar c) { return c == QLatin1Char('%'); })
        && !padrao.isEmpty()) {
        textoCondicao = QStringLiteral("(%1 IS NOT NULL)").arg(expressao);
        return;
    }
    // Comparing under an accent-insensitive collation is slow; a plain LIKE
    // on the lowered text runs first and leaves it only the likely rows. Its
    // sketch is the pattern lowered with every letter that may carry an
    // accent (and every other one beyond ASCII) left to a "_".
    QString esboco;
    esboco.reserve(padrao.size());
    for (const QChar caractere : padrao) {
        const QChar minusculo = caractere.toLower();
        const bool podeTerAcento = minusculo.isLetter()
                                   && (minusculo.unicode() > 127 || QStringLiteral("aceinouy").contains(minusculo));
        esboco += podeTerAcento ? QLatin1Char('_') : minusculo;
    }
    const QString nomeEsboco = nome + QStringLiteral("_esboco");
    // Cast, so that a text longer than the column is compared, not refused.
    textoCondicao = QStringLiteral("(LOWER(%1) LIKE CAST(%2 AS VARCHAR(1000)) AND %1 COLLATE UNICODE_CI_AI LIKE "
                                   "CAST(%3 AS VARCHAR(1000)))")
                        .arg(expressao, nomeEsboco, nome);
    valores = {{nomeEsboco, esboco}, {nome, padrao}};
}

void TextoLivre::ligar(Parametros& parametros) const
{
    parametros.insert(parametros.end(), valores.begin(), valores.end());
}

namespace {

class TCatalogoFirebird : public TFirebirdDAO {
public:
    QHash<QString, int> larguras(const QString& tabela)
    {
        QHash<QString, int> resultado;
        // CHAR (14) and VARCHAR (37) columns.
        percorrer({QStringLiteral("SELECT TRIM(rf.rdb$field_name), f.rdb$character_length"),
                   QStringLiteral("  FROM rdb$relation_fields rf"),
                   QStringLiteral("  JOIN rdb$fields f ON (f.rdb$field_name = rf.rdb$field_source)"),
                   QStringLiteral(" WHERE rf.rdb$relation_name = :tabela"),
                   QStringLiteral("   AND f.rdb$field_type IN (14, 37)")},
                  {{QStringLiteral(":tabela"), tabela.toUpper()}}, [&](const QSqlQuery& linha) {
                      resultado.insert(linha.value(0).toString(), linha.value(1).toInt());
                  });
        return resultado;
    }
};

} // namespace

QHash<QString, int> largurasDeTexto(const QString& tabela)
{
    return TCatalogoFirebird().larguras(tabela);
}
