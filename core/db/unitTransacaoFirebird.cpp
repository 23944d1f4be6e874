#include "core/db/unitTransacaoFirebird.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <ibase.h>

namespace {

using VetorStatus = ISC_STATUS[ISC_STATUS_LENGTH];

bool codigoDeBloqueio(ISC_STATUS codigo)
{
    switch (codigo) {
    case isc_deadlock:
    case isc_lock_conflict:
    case isc_update_conflict:
    case isc_lock_timeout:
    case isc_concurrent_transaction:
        return true;
    default:
        return false;
    }
}

bool houveBloqueio(const ISC_STATUS* status)
{
    const ISC_STATUS* p = status;
    while (*p != isc_arg_end) {
        const ISC_STATUS tipo = *p++;
        if (tipo == isc_arg_gds && codigoDeBloqueio(*p))
            return true;
        p += tipo == isc_arg_cstring ? 2 : 1;
    }
    return false;
}

QString mensagemDe(const ISC_STATUS* status)
{
    const ISC_STATUS* vetor = status;
    char parte[1024];
    QStringList partes;
    while (fb_interpret(parte, sizeof parte, &vetor))
        partes << QString::fromUtf8(parte);
    return partes.join(QLatin1Char('\n'));
}

bool falhou(const ISC_STATUS* status)
{
    return status[0] == 1 && status[1] != 0;
}

bool houveChaveDuplicada(const ISC_STATUS* status)
{
    const ISC_STATUS* p = status;
    while (*p != isc_arg_end) {
        const ISC_STATUS tipo = *p++;
        if (tipo == isc_arg_gds && (*p == isc_unique_key_violation || *p == isc_no_dup))
            return true;
        p += tipo == isc_arg_cstring ? 2 : 1;
    }
    return false;
}

void verificar(const ISC_STATUS* status)
{
    if (!falhou(status))
        return;
    if (houveBloqueio(status))
        throw ErroBloqueio();
    if (houveChaveDuplicada(status))
        throw ErroChaveDuplicada(mensagemDe(status).toStdString());
    throw ErroBanco(mensagemDe(status).toStdString());
}

// The statement with each bound :name turned into "?" and the values in the
// order of their places. A :name that is no bound value (a PSQL variable)
// stays as it is; quoted text and comments are copied untouched.
struct InstrucaoPosicional {
    QByteArray sql;
    // For each "?", the position of its value in the parameters.
    std::vector<std::size_t> valores;
};

InstrucaoPosicional posicional(const QString& sql, const Parametros& parametros)
{
    const auto valorDe = [&](const QString& nome) -> std::optional<std::size_t> {
        for (std::size_t p = 0; p < parametros.size(); ++p) {
            const QString& chave = parametros[p].first;
            if (chave == nome || QStringView(chave) == QStringView(nome).mid(1))
                return p;
        }
        return std::nullopt;
    };
    InstrucaoPosicional saida;
    QString texto;
    const qsizetype tamanho = sql.size();
    qsizetype i = 0;
    while (i < tamanho) {
        const QChar c = sql[i];
        const QChar proximo = i + 1 < tamanho ? sql[i + 1] : QChar();
        qsizetype fim = i + 1;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            while (fim < tamanho) {
                if (sql[fim] == c) {
                    if (fim + 1 < tamanho && sql[fim + 1] == c) {
                        fim += 2;
                        continue;
                    }
                    ++fim;
                    break;
                }
                ++fim;
            }
        } else if (c == QLatin1Char('-') && proximo == QLatin1Char('-')) {
            fim = sql.indexOf(QLatin1Char('\n'), i);
            fim = fim < 0 ? tamanho : fim;
        } else if (c == QLatin1Char('/') && proximo == QLatin1Char('*')) {
            fim = sql.indexOf(QLatin1String("*/"), i + 2);
            fim = fim < 0 ? tamanho : fim + 2;
        } else if (c == QLatin1Char(':') && (proximo.isLetter() || proximo == QLatin1Char('_'))) {
            while (fim < tamanho && (sql[fim].isLetterOrNumber() || sql[fim] == QLatin1Char('_')))
                ++fim;
            const QString nome = sql.mid(i, fim - i);
            if (const std::optional<std::size_t> valor = valorDe(nome)) {
                texto += QLatin1Char('?');
                saida.valores.push_back(*valor);
                i = fim;
                continue;
            }
        }
        texto += sql.mid(i, fim - i);
        i = fim;
    }
    saida.sql = texto.toUtf8();
    return saida;
}

bool numeroInteiro(const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

QByteArray textoDe(const QVariant& valor)
{
    switch (valor.typeId()) {
    case QMetaType::QByteArray:
        return valor.toByteArray();
    case QMetaType::QDate:
        return valor.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QTime:
        return valor.toTime().toString(QStringLiteral("hh:mm:ss.zzz")).toUtf8();
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toUtf8();
    default:
        return valor.toString().toUtf8();
    }
}

} // namespace

bool mesmosNomes(const Parametros& uns, const Parametros& outros)
{
    return std::equal(uns.cbegin(), uns.cend(), outros.cbegin(), outros.cend(),
                      [](const auto& um, const auto& outro) { return um.first == outro.first; });
}

ErroBloqueio::ErroBloqueio()
    : ErroBanco("O registro está sendo alterado em outra estação. Tente novamente em alguns instantes.")
{
}

struct TTransacaoFirebird::Dados {
    isc_db_handle banco = 0;
    isc_tr_handle transacao = 0;

    // A statement prepared in this transaction, kept for the next time the
    // same text comes with the same parameter names (an import writes one
    // statement per row: preparing it again each time would cost more than
    // running it). Only INSERT, UPDATE, DELETE and one-row SELECTs are kept, at most
    // maximoPreparadas of them, until the transaction ends.
    struct Preparada {
        isc_stmt_handle comando = 0;
        QStringList nomes;                  // the parameter names it was prepared with, in their order
        std::vector<std::size_t> valores;   // for each "?", the position of its value
        std::vector<char> descritor;        // the input descriptor as the server described it
    };
    static constexpr int maximoPreparadas = 32;
    QHash<QString, Preparada> preparadas;

    // The prepared statement for sql with these parameters: a kept one, or
    // one prepared now (kept when it may be, else left in avulsa for the
    // caller to free).
    const Preparada& preparar(const QString& sql, const Parametros& parametros, Preparada& avulsa);
    void liberarPreparadas();
    // Runs sql with its values, the output of a SELECT into saida (or none),
    // then depois with the statement before it is freed.
    void rodar(const QString& sql, const Parametros& parametros, XSQLDA* saida,
               const std::function<void(isc_stmt_handle&)>& depois);

    // The value of a parameter as the client reads it, kept until the statement ran.
    void vincular(XSQLVAR& var, const QVariant& valor, QByteArray& memoria, short& indicador);
    ISC_QUAD criarBlob(const QByteArray& bytes);
};

TTransacaoFirebird::TTransacaoFirebird(QSqlDatabase& conexao, int segundosEspera)
    : dados(std::make_unique<Dados>())
{
    if (!conexao.isOpen() || !conexao.driver())
        throw ErroBanco("Não há conexão com o banco de dados.");
    const QVariant handle = conexao.driver()->handle();
    if (!handle.isValid() || handle.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        throw ErroBanco("A conexão não é uma conexão Firebird.");
    std::memcpy(&dados->banco, handle.constData(), sizeof(isc_db_handle));

    const auto espera = static_cast<ISC_LONG>(std::max(segundosEspera, 1));
    const char parametros[] = {isc_tpb_version3,
                               isc_tpb_write,
                               isc_tpb_read_committed,
                               isc_tpb_rec_version,
                               isc_tpb_wait,
                               isc_tpb_lock_timeout,
                               4,
                               char(espera & 0xff),
                               char((espera >> 8) & 0xff),
                               char((espera >> 16) & 0xff),
                               char((espera >> 24) & 0xff)};
    VetorStatus status = {};
    isc_start_transaction(status, &dados->transacao, 1, &dados->banco, short(sizeof parametros), parametros);
    verificar(status);
}

TTransacaoFirebird::~TTransacaoFirebird()
{
    desfazer();
}

void TTransacaoFirebird::desfazer()
{
    dados->liberarPreparadas();
    if (!dados->transacao)
        return;
    VetorStatus status = {};
    isc_rollback_transaction(status, &dados->transacao);
    dados->transacao = 0;
}

void TTransacaoFirebird::confirmar()
{
    if (!dados->transacao)
        throw ErroBanco("Não há transação aberta para confirmar.");
    dados->liberarPreparadas();
    VetorStatus status = {};
    isc_commit_transaction(status, &dados->transacao);
    if (falhou(status)) {
        desfazer();
        verificar(status);
    }
    dados->transacao = 0;
}

ISC_QUAD TTransacaoFirebird::Dados::criarBlob(const QByteArray& bytes)
{
    VetorStatus status = {};
    isc_blob_handle blob = 0;
    ISC_QUAD id = {};
    isc_create_blob2(status, &banco, &transacao, &blob, &id, 0, nullptr);
    verificar(status);
    for (qsizetype inicio = 0; inicio < bytes.size(); inicio += 32000) {
        const auto parte = static_cast<unsigned short>(std::min<qsizetype>(32000, bytes.size() - inicio));
        isc_put_segment(status, &blob, parte, bytes.constData() + inicio);
        verificar(status);
    }
    isc_close_blob(status, &blob);
    verificar(status);
    return id;
}

void TTransacaoFirebird::Dados::vincular(XSQLVAR& var, const QVariant& valor, QByteArray& memoria,
                                         short& indicador)
{
    const short tipo = short(var.sqltype & ~1);
    indicador = 0;
    var.sqlind = &indicador;
    // A text, even a null one, is written as text ('' for empty), never as null.
    const bool texto = valor.typeId() == QMetaType::QString;
    if (valor.isNull() && !texto) {
        indicador = -1;
        var.sqltype = short(tipo | 1);
        memoria = QByteArray(std::max<int>(var.sqllen, 8), '\0');
    } else if (tipo == SQL_BLOB) {
        const ISC_QUAD id = criarBlob(valor.typeId() == QMetaType::QByteArray ? valor.toByteArray()
                                                                              : valor.toString().toUtf8());
        memoria = QByteArray(reinterpret_cast<const char*>(&id), sizeof id);
        var.sqltype = SQL_BLOB | 1;
        var.sqllen = short(sizeof id);
    } else if (numeroInteiro(valor) && (tipo == SQL_SHORT || tipo == SQL_LONG || tipo == SQL_INT64)
               && var.sqlscale == 0) {
        const ISC_INT64 numero = valor.toLongLong();
        memoria = QByteArray(reinterpret_cast<const char*>(&numero), sizeof numero);
        var.sqltype = SQL_INT64 | 1;
        var.sqllen = short(sizeof numero);
    } else if ((valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float || numeroInteiro(valor))
               && tipo != SQL_TEXT && tipo != SQL_VARYING) {
        const double numero = valor.toDouble();
        memoria = QByteArray(reinterpret_cast<const char*>(&numero), sizeof numero);
        var.sqltype = SQL_DOUBLE | 1;
        var.sqlscale = 0;
        var.sqllen = short(sizeof numero);
    } else {
        // Anything else goes as text in the connection's character set and
        // the server converts it to the column's type.
        memoria = textoDe(valor);
        if (memoria.size() > 32765)
            throw ErroBanco("Texto longo demais para um parâmetro.");
        if (tipo != SQL_TEXT && tipo != SQL_VARYING)
            var.sqlsubtype = 0;
        var.sqltype = SQL_TEXT | 1;
        var.sqllen = short(memoria.size());
        // Never a null pointer, even for an empty text; the client only reads it.
        var.sqldata = const_cast<char*>(memoria.constData());
        return;
    }
    var.sqldata = memoria.data();
}

namespace {

void liberar(isc_stmt_handle& comando)
{
    VetorStatus status = {};
    if (comando)
        isc_dsql_free_statement(status, &comando, DSQL_drop);
    comando = 0;
}

bool mesmosNomes(const QStringList& nomes, const Parametros& parametros)
{
    if (nomes.size() != static_cast<qsizetype>(parametros.size()))
        return false;
    for (std::size_t i = 0; i < parametros.size(); ++i)
        if (nomes[static_cast<qsizetype>(i)] != parametros[i].first)
            return false;
    return true;
}

// INSERT, UPDATE, DELETE or a SELECT read whole at once: statements that
// may be kept prepared.
bool podeSerGuardada(isc_stmt_handle& comando)
{
    VetorStatus status = {};
    const char pedido[] = {isc_info_sql_stmt_type};
    char resposta[16] = {};
    isc_dsql_sql_info(status, &comando, short(sizeof pedido), pedido, short(sizeof resposta), resposta);
    if (falhou(status) || resposta[0] != isc_info_sql_stmt_type)
        return false;
    const auto tamanho = static_cast<short>(isc_vax_integer(resposta + 1, 2));
    const auto tipo = isc_vax_integer(resposta + 3, tamanho);
    return tipo == isc_info_sql_stmt_insert || tipo == isc_info_sql_stmt_update
           || tipo == isc_info_sql_stmt_delete || tipo == isc_info_sql_stmt_select;
}

} // namespace

void TTransacaoFirebird::Dados::liberarPreparadas()
{
    for (Preparada& preparada : preparadas)
        liberar(preparada.comando);
    preparadas.clear();
}

const TTransacaoFirebird::Dados::Preparada& TTransacaoFirebird::Dados::preparar(const QString& sql,
                                                                                const Parametros& parametros,
                                                                                Preparada& avulsa)
{
    const auto achada = preparadas.constFind(sql);
    if (achada != preparadas.cend() && mesmosNomes(achada->nomes, parametros))
        return *achada;

    const InstrucaoPosicional instrucao = posicional(sql, parametros);
    const auto quantos = static_cast<short>(instrucao.valores.size());
    Preparada nova;
    VetorStatus status = {};
    isc_dsql_allocate_statement(status, &banco, &nova.comando);
    verificar(status);
    try {
        isc_dsql_prepare(status, &transacao, &nova.comando, 0, instrucao.sql.constData(), SQL_DIALECT_V6, nullptr);
        verificar(status);
        nova.descritor.assign(XSQLDA_LENGTH(std::max<short>(quantos, 1)), 0);
        auto* descritor = reinterpret_cast<XSQLDA*>(nova.descritor.data());
        descritor->version = SQLDA_VERSION1;
        descritor->sqln = std::max<short>(quantos, 1);
        descritor->sqld = 0;
        isc_dsql_describe_bind(status, &nova.comando, SQL_DIALECT_V6, descritor);
        verificar(status);
        if (descritor->sqld != quantos)
            throw ErroBanco(QStringLiteral("A instrução pede %1 valores e recebeu %2.")
                                .arg(descritor->sqld)
                                .arg(quantos)
                                .toStdString());
    } catch (...) {
        liberar(nova.comando);
        throw;
    }
    nova.valores = instrucao.valores;
    for (const auto& parametro : parametros)
        nova.nomes << parametro.first;

    if (podeSerGuardada(nova.comando)) {
        if (achada != preparadas.cend()) {
            // Same text, other names: the new one takes its place.
            liberar(preparadas[sql].comando);
            preparadas.remove(sql);
        }
        if (preparadas.size() < maximoPreparadas)
            return *preparadas.insert(sql, std::move(nova));
    }
    avulsa = std::move(nova);
    return avulsa;
}

void TTransacaoFirebird::Dados::rodar(const QString& sql, const Parametros& parametros, XSQLDA* saida,
                                      const std::function<void(isc_stmt_handle&)>& depois)
{
    if (!transacao)
        throw ErroBanco("Não há transação aberta.");

    // A statement not kept is freed when this ends.
    struct Avulsa : Preparada {
        ~Avulsa() { liberar(comando); }
    } avulsa;
    const Preparada& preparada = preparar(sql, parametros, avulsa);
    isc_stmt_handle comando = preparada.comando;

    const auto quantos = static_cast<short>(preparada.valores.size());
    // The binding changes the descriptor's types: a copy of the described one each time.
    std::vector<char> memoriaDescritor = preparada.descritor;
    auto* descritor = reinterpret_cast<XSQLDA*>(memoriaDescritor.data());
    std::vector<QByteArray> memorias(static_cast<std::size_t>(quantos));
    std::vector<short> indicadores(static_cast<std::size_t>(quantos));
    for (short i = 0; i < quantos; ++i)
        vincular(descritor->sqlvar[i], parametros[preparada.valores[std::size_t(i)]].second,
                 memorias[std::size_t(i)], indicadores[std::size_t(i)]);

    VetorStatus status = {};
    isc_dsql_execute2(status, &transacao, &comando, SQL_DIALECT_V6, quantos > 0 ? descritor : nullptr, saida);
    // A SELECT that found no row leaves its output as it was.
    if (!(saida && falhou(status) && status[1] == isc_stream_eof))
        verificar(status);
    depois(comando);
}

int TTransacaoFirebird::executar(const QString& sql, const Parametros& parametros)
{
    int afetadas = 0;
    dados->rodar(sql, parametros, nullptr, [&afetadas](isc_stmt_handle& comando) {
        VetorStatus status = {};
        const char pedido[] = {isc_info_sql_records};
        char resposta[128] = {};
        isc_dsql_sql_info(status, &comando, short(sizeof pedido), pedido, short(sizeof resposta), resposta);
        verificar(status);
        if (resposta[0] != isc_info_sql_records)
            return;
        const char* p = resposta + 3;
        const char* const fim = resposta + sizeof resposta;
        while (p < fim && *p != isc_info_end) {
            const char item = *p++;
            const auto tamanho = static_cast<short>(isc_vax_integer(p, 2));
            p += 2;
            const auto valor = static_cast<int>(isc_vax_integer(p, tamanho));
            p += tamanho;
            if (item == isc_info_req_insert_count || item == isc_info_req_update_count
                || item == isc_info_req_delete_count)
                afetadas += valor;
        }
    });
    return afetadas;
}

qint64 TTransacaoFirebird::lerInteiro(const QString& sql, const Parametros& parametros)
{
    // The first column, whatever its type, comes as a 64-bit integer.
    std::vector<char> memoriaSaida(XSQLDA_LENGTH(1), 0);
    auto* saida = reinterpret_cast<XSQLDA*>(memoriaSaida.data());
    saida->version = SQLDA_VERSION1;
    saida->sqln = 1;
    ISC_INT64 valor = 0;
    short indicador = -1;
    XSQLVAR& coluna = saida->sqlvar[0];
    coluna.sqltype = SQL_INT64 | 1;
    coluna.sqlscale = 0;
    coluna.sqllen = short(sizeof valor);
    coluna.sqldata = reinterpret_cast<char*>(&valor);
    coluna.sqlind = &indicador;
    saida->sqld = 1;
    dados->rodar(sql, parametros, saida, [](isc_stmt_handle&) {});
    return indicador < 0 ? 0 : valor;
}
