/*
 * Turns SQL with named parameters and QVariant values into prepared statements and input
 * descriptors for the Firebird client library. prepararInstrucao has posicional replace the names
 * by markers, prepares the text and keeps the described input; vincularValores copies that
 * description into an Entrada and has a binding function such as vincular or vincularComoOQt fill
 * in each marker's value. The descriptor holds addresses into the Entrada's buffers, so the
 * Entrada must live until the statement has run. API errors pass through verificar, which sorts
 * them into lock, duplicate key and other exceptions.
 */
#include "core/db/unitClienteFirebird.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringEncoder>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

using namespace clienteFirebird;

namespace {


// The codes that mean another transaction is in the way. verificar reports them as ErroBloqueio,
// apart from errors of the data or the statement.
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

// Looks through the whole status vector, because the lock code may stand behind a more general
// one. The vector is a run of tags, each followed by one value, except isc_arg_cstring, which has
// a length and a pointer; stepping by one there would read the pointer as a tag.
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

// fb_interpret moves the pointer on to the next message and returns 0 after the last one. It works
// on a copy, so the caller's vector can be read again.
QString mensagemDe(const ISC_STATUS* status)
{
    const ISC_STATUS* vetor = status;
    char parte[1024];
    QStringList partes;
    while (fb_interpret(parte, sizeof parte, &vetor))
        partes << QString::fromUtf8(parte);
    return partes.join(QLatin1Char('\n'));
}

// Walks the vector as houveBloqueio does. Two codes count: one comes from a PRIMARY or UNIQUE
// constraint, the other from a unique index without a constraint.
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

// Bool counts as an integer, so vincular sends true as 1 to an integer column.
bool numeroInteiro(int tipoDoValor)
{
    switch (tipoDoValor) {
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

// The bytes put in memoria, whose buffer an earlier run of the statement
// left: no new one while it is large enough.
void guardar(QByteArray& memoria, const void* dados, qsizetype tamanho)
{
    memoria.resize(tamanho);
    std::memcpy(memoria.data(), dados, std::size_t(tamanho));
}

// A text in UTF-8 into memoria, as guardar.
void guardarTexto(QByteArray& memoria, QStringView texto)
{
    // requiredSpace gives an upper bound, so the buffer is cut to the bytes written afterwards:
    // "ação" has 4 characters and ends with 6 bytes.
    QStringEncoder utf8(QStringEncoder::Utf8);
    memoria.resize(utf8.requiredSpace(texto.size()));
    const char* const fim = utf8.appendToBuffer(memoria.data(), texto);
    memoria.resize(fim - memoria.constData());
}

// Dates and times are written in a fixed form that does not depend on the locale, as "2024-03-05
// 14:07:00.000", which the server can convert. Byte arrays go through unchanged.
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

// Writes the bytes as a new blob and returns its id, which is what a blob parameter carries. The
// id belongs to the given transaction, so the statement that stores it must run in the same one.
ISC_QUAD criarBlob(isc_db_handle& banco, isc_tr_handle& transacao, const QByteArray& bytes)
{
    VetorStatus status = {};
    isc_blob_handle blob = 0;
    ISC_QUAD id = {};
    isc_create_blob2(status, &banco, &transacao, &blob, &id, 0, nullptr);
    verificar(status);
    // A segment's length is an unsigned short, so the data goes in pieces: 70000 bytes make 32000,
    // 32000 and 6000. Empty data writes no segment and leaves an empty blob.
    for (qsizetype inicio = 0; inicio < bytes.size(); inicio += 32000) {
        const auto parte = static_cast<unsigned short>(std::min<qsizetype>(32000, bytes.size() - inicio));
        isc_put_segment(status, &blob, parte, bytes.constData() + inicio);
        verificar(status);
    }
    isc_close_blob(status, &blob);
    verificar(status);
    return id;
}

} // namespace

namespace clienteFirebird {

// A vector that carries just a warning has 0 in its second place and does not count as a failure.
bool falhou(const ISC_STATUS* status)
{
    return status[0] == 1 && status[1] != 0;
}

// Returns on success and throws otherwise. Locks are tested first, so a vector with both kinds of
// code is reported as a lock, without text; the other two exceptions carry the server's messages.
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

// Replaces each known ":nome" by "?" and notes in valores which parameter it takes. ":v IS NULL OR
// x = :v" becomes "? IS NULL OR x = ?" with valores {0, 0}, so a name used twice needs to be given
// once. Quoted texts, quoted identifiers and comments are copied as they are.
InstrucaoPosicional posicional(const QString& sql, const Parametros& parametros)
{
    const auto valorDe = [&](const QString& nome) -> std::optional<std::size_t> {
        for (std::size_t p = 0; p < parametros.size(); ++p) {
            const QString& chave = parametros[p].first;
            // The parameter's key may be given with or without its colon. Case matters, and the
            // first match wins.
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
                    // A doubled quote is part of the text and does not end it: in 'd''água' the
                    // scan goes on to the last quote. An unclosed text runs to the end of the SQL.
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
            // Takes the longest name, so ":valor2" is not read as ":valor" followed by a 2.
            while (fim < tamanho && (sql[fim].isLetterOrNumber() || sql[fim] == QLatin1Char('_')))
                ++fim;
            const QString nome = sql.mid(i, fim - i);
            // A name that is not among the parameters stays in the text as it is, as the variables
            // inside an EXECUTE BLOCK need.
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

// Chooses the type to send by the value and lets the server convert it to the column's, so var's
// type, length and sometimes scale are overwritten. memoria and indicador are pointed to from var
// and must outlive the execution.
void vincular(XSQLVAR& var, const QVariant& valor, QByteArray& memoria, short& indicador, isc_db_handle& banco,
              isc_tr_handle& transacao)
{
    // The lowest bit of sqltype says whether the indicator is used. It is masked off to compare
    // types and set again on what is sent.
    const short tipo = short(var.sqltype & ~1);
    indicador = 0;
    var.sqlind = &indicador;
    // A text, even a null one, is written as text ('' for empty), never as null.
    const int tipoDoValor = valor.typeId();
    const bool texto = tipoDoValor == QMetaType::QString;
    const bool inteiro = numeroInteiro(tipoDoValor);
    if (!texto && valor.isNull()) {
        indicador = -1;
        var.sqltype = short(tipo | 1);
        memoria = QByteArray(std::max<int>(var.sqllen, 8), '\0');
    } else if (tipo == SQL_BLOB) {
        // The parameter's value is the blob's id, not its bytes; the bytes have already gone to
        // the server in this transaction.
        const ISC_QUAD id = criarBlob(banco, transacao, tipoDoValor == QMetaType::QByteArray ? valor.toByteArray()
                                                                                                : valor.toString().toUtf8());
        memoria = QByteArray(reinterpret_cast<const char*>(&id), sizeof id);
        var.sqltype = SQL_BLOB | 1;
        var.sqllen = short(sizeof id);
    } else if (inteiro && (tipo == SQL_SHORT || tipo == SQL_LONG || tipo == SQL_INT64)
               && var.sqlscale == 0) {
        // Taken only for scale 0: an integer 5 sent as it is to a column of scale -2 would be read
        // as 0.05. Scaled columns get a double from the next branch instead.
        const ISC_INT64 numero = valor.toLongLong();
        guardar(memoria, &numero, sizeof numero);
        var.sqltype = SQL_INT64 | 1;
        var.sqllen = short(sizeof numero);
    } else if ((tipoDoValor == QMetaType::Double || tipoDoValor == QMetaType::Float || inteiro) && tipo != SQL_TEXT
               && tipo != SQL_VARYING) {
        const double numero = valor.toDouble();
        guardar(memoria, &numero, sizeof numero);
        var.sqltype = SQL_DOUBLE | 1;
        var.sqlscale = 0;
        var.sqllen = short(sizeof numero);
    } else {
        // Anything else goes as text in the connection's character set and
        // the server converts it to the column's type.
        if (texto)
            guardarTexto(memoria, *static_cast<const QString*>(valor.constData()));
        else
            memoria = textoDe(valor);
        // Keeps the size within the short that sqllen is.
        if (memoria.size() > 32765)
            throw ErroBanco("Texto longo demais para um parâmetro.");
        // For a text type the subtype names the character set, so the one described for a number
        // or a date must not remain.
        if (tipo != SQL_TEXT && tipo != SQL_VARYING)
            var.sqlsubtype = 0;
        var.sqltype = SQL_TEXT | 1;
        var.sqllen = short(memoria.size());
        // Never a null pointer, even for an empty text; the client only reads it.
        var.sqldata = const_cast<char*>(memoria.constData());
        return;
    }
    // Set at the end because filling memoria may have moved its buffer.
    var.sqldata = memoria.data();
}

// Day 0 of Firebird's date count. 1 January 2000 is day 51544, and earlier dates than this one are
// negative.
QDate diaZero()
{
    return QDate(1858, 11, 17);
}

// Keeps the type the server described and converts the value to it here, where vincular changes
// the type to suit the value. A null text is sent as null here, not as ''.
void vincularComoOQt(XSQLVAR& var, const QVariant& valor, QByteArray& memoria, short& indicador,
                     isc_db_handle& banco, isc_tr_handle& transacao)
{
    const short tipo = short(var.sqltype & ~1);
    const bool variavel = tipo == SQL_VARYING;
    // At least 8 bytes, the widest fixed value written below. A VARCHAR needs room for its length
    // in front of the text.
    memoria = QByteArray(std::max<int>(var.sqllen, 8) + (variavel ? int(sizeof(short)) : 0), '\0');
    var.sqldata = memoria.data();
    var.sqlind = &indicador;
    var.sqltype = short(tipo | 1);
    indicador = valor.isNull() ? -1 : 0;
    if (valor.isNull())
        return;
    char* dado = memoria.data();
    // Writes as many bytes as its argument's type has, so the casts at the calls set the width and
    // must match the described type.
    const auto escrever = [dado](auto numero) { std::memcpy(dado, &numero, sizeof numero); };
    // A scaled number is rounded to the parameter's scale.
    const auto escalado = [&valor, &var] {
        // 19.99 times 100 comes out as 1998.99... in a double; adding 0.5 before floor gives 1999
        // where a plain cast would give 1998. Halves go upwards: at scale -2, 0.125 gives 13 and
        // -0.125 gives -12.
        return std::floor(0.5 + valor.toDouble() * std::pow(10.0, -var.sqlscale));
    };
    switch (tipo) {
    case SQL_INT64:
        escrever(var.sqlscale < 0 ? qint64(escalado()) : valor.toLongLong());
        break;
    case SQL_LONG:
        if (var.sqllen != 4)
            escrever(valor.toLongLong());
        else
            escrever(var.sqlscale < 0 ? qint32(escalado()) : qint32(valor.toInt()));
        break;
    case SQL_SHORT:
        escrever(var.sqlscale < 0 ? short(escalado()) : short(valor.toInt()));
        break;
    case SQL_FLOAT:
        escrever(float(valor.toDouble()));
        break;
    case SQL_DOUBLE:
        escrever(valor.toDouble());
        break;
    case SQL_TIMESTAMP: {
        const QDateTime momento = valor.toDateTime();
        ISC_TIMESTAMP carimbo;
        // The time is counted in tenths of a millisecond since midnight: 12:30 is 45000000 ms,
        // hence 450000000.
        carimbo.timestamp_time = ISC_TIME(QTime(0, 0).msecsTo(momento.time()) * 10);
        carimbo.timestamp_date = ISC_DATE(diaZero().daysTo(momento.date()));
        escrever(carimbo);
        break;
    }
    case SQL_TYPE_TIME:
        escrever(ISC_TIME(QTime(0, 0).msecsTo(valor.toTime()) * 10));
        break;
    case SQL_TYPE_DATE:
        escrever(ISC_DATE(diaZero().daysTo(valor.toDate())));
        break;
    case SQL_VARYING:
    case SQL_TEXT: {
        // Cut to the parameter's length in bytes; a CHAR is padded with blanks.
        QByteArray texto = valor.toString().toUtf8();
        if (variavel) {
            // A VARCHAR's buffer starts with its length as a short, then the bytes with no
            // terminator: "AB" is a 2 followed by two bytes.
            const auto tamanho = short(std::min<qsizetype>(texto.size(), var.sqllen));
            std::memcpy(dado, &tamanho, sizeof tamanho);
            std::memcpy(dado + sizeof tamanho, texto.constData(), std::size_t(tamanho));
        } else {
            // The third argument also cuts, so the text has exactly sqllen bytes for the copy
            // below: "AB" for a CHAR of 5 bytes gets three blanks.
            texto = texto.leftJustified(var.sqllen, ' ', true);
            std::memcpy(dado, texto.constData(), std::size_t(var.sqllen));
        }
        break;
    }
    case SQL_BLOB:
        escrever(criarBlob(banco, transacao, valor.toByteArray()));
        break;
    case SQL_BOOLEAN:
        *dado = valor.toBool() ? 1 : 0;
        break;
    default:
        // A parameter of no type (":v IS NULL") is only null or not.
        break;
    }
}

// Accepts a handle that is already 0 and leaves it 0, so a second call does nothing. The status is
// not looked at, so it does not throw.
void liberar(isc_stmt_handle& comando)
{
    VetorStatus status = {};
    if (comando)
        isc_dsql_free_statement(status, &comando, DSQL_drop);
    comando = 0;
}

// Allocates, prepares and describes the statement. The values of parametros are not used here,
// just their names and order, so that the result can be run again with other values.
std::shared_ptr<Instrucao> prepararInstrucao(isc_db_handle& banco, isc_tr_handle& transacao, const QString& sql,
                                             const Parametros& parametros)
{
    const InstrucaoPosicional posicionada = posicional(sql, parametros);
    const auto quantos = static_cast<short>(posicionada.valores.size());
    auto nova = std::make_shared<Instrucao>();
    VetorStatus status = {};
    isc_dsql_allocate_statement(status, &banco, &nova->comando);
    verificar(status);
    // Length 0 tells the library that the text ends with a zero byte, as QByteArray's does.
    isc_dsql_prepare(status, &transacao, &nova->comando, 0, posicionada.sql.constData(), SQL_DIALECT_V6, nullptr);
    verificar(status);
    nova->tipo = tipoDaInstrucao(nova->comando);
    // XSQLDA has room for one variable built in, so the size is worked out for at least one, even
    // without markers.
    nova->entrada.assign(XSQLDA_LENGTH(std::max<short>(quantos, 1)), 0);
    auto* descritor = reinterpret_cast<XSQLDA*>(nova->entrada.data());
    descritor->version = SQLDA_VERSION1;
    descritor->sqln = std::max<short>(quantos, 1);
    isc_dsql_describe_bind(status, &nova->comando, SQL_DIALECT_V6, descritor);
    verificar(status);
    // sqld is the number of values the server wants, even when it exceeds the room in sqln. A "?"
    // written by hand next to one ":a" gives 2 against 1 and stops here, before entries that were
    // not described could be used.
    if (descritor->sqld != quantos)
        throw ErroBanco(QStringLiteral("A instrução pede %1 valores e recebeu %2.")
                            .arg(descritor->sqld)
                            .arg(quantos)
                            .toStdString());
    // These are positions in parametros, so a later run must give the parameters in the same
    // order; nomes keeps that order for comparison.
    nova->valores = posicionada.valores;
    for (const auto& parametro : parametros)
        nova->nomes << parametro.first;
    return nova;
}

// True for plain INSERT, UPDATE, DELETE and SELECT. Other kinds are refused, and so is the 0 that
// tipoDaInstrucao gives when it cannot tell.
bool podeSerGuardada(const Instrucao& instrucao)
{
    const int tipo = instrucao.tipo;
    return tipo == isc_info_sql_stmt_insert || tipo == isc_info_sql_stmt_update || tipo == isc_info_sql_stmt_delete
           || tipo == isc_info_sql_stmt_select;
}

// Null when the statement takes no values. vincularValores must have filled memoriaDescritor
// first, since its header is read here.
XSQLDA* Entrada::descritor()
{
    auto* descritor = reinterpret_cast<XSQLDA*>(memoriaDescritor.data());
    return descritor->sqld > 0 ? descritor : nullptr;
}

void vincularValores(Entrada& entrada, const Instrucao& instrucao,
                     const std::function<const QVariant&(std::size_t)>& valor, isc_db_handle& banco,
                     isc_tr_handle& transacao, Vinculo vinculo)
{
    // The binding changes the descriptor's types: a copy of the described one each time.
    entrada.memoriaDescritor.assign(instrucao.entrada.cbegin(), instrucao.entrada.cend());
    auto* descritor = reinterpret_cast<XSQLDA*>(entrada.memoriaDescritor.data());
    const std::size_t quantos = instrucao.valores.size();
    // Both lists get their full size before the loop, because the descriptor keeps addresses of
    // their items and growing them later could move these. Buffers of an earlier run are used
    // again.
    entrada.memorias.resize(quantos);
    entrada.indicadores.resize(quantos);
    for (std::size_t i = 0; i < quantos; ++i)
        vinculo(descritor->sqlvar[i], valor(instrucao.valores[i]), entrada.memorias[i], entrada.indicadores[i], banco,
                transacao);
}

Entrada vincularValores(const Instrucao& instrucao, const Parametros& parametros, isc_db_handle& banco,
                        isc_tr_handle& transacao, Vinculo vinculo)
{
    Entrada entrada;
    vincularValores(
        entrada, instrucao, [&parametros](std::size_t k) -> const QVariant& { return parametros[k].second; }, banco,
        transacao, vinculo);
    return entrada;
}

// Gives one of the isc_info_sql_stmt_ values, or 0 when the library does not answer.
int tipoDaInstrucao(isc_stmt_handle& comando)
{
    VetorStatus status = {};
    const char pedido[] = {isc_info_sql_stmt_type};
    char resposta[16] = {};
    isc_dsql_sql_info(status, &comando, short(sizeof pedido), pedido, short(sizeof resposta), resposta);
    if (falhou(status) || resposta[0] != isc_info_sql_stmt_type)
        return 0;
    // The answer is the item's byte, a length of two bytes and the number, low byte first: 21, 4,
    // 0, 1, 0, 0, 0 has length 4 and value 1, a SELECT.
    const auto tamanho = static_cast<short>(isc_vax_integer(resposta + 1, 2));
    return static_cast<int>(isc_vax_integer(resposta + 3, tamanho));
}

// Gets the Firebird handle out of Qt's connection, so that direct calls share its attachment. The
// handle still belongs to the connection and is of use only while that stays open.
isc_db_handle anexoDe(QSqlDatabase& conexao)
{
    if (!conexao.isOpen() || !conexao.driver())
        throw ErroBanco("Não há conexão com o banco de dados.");
    const QVariant handle = conexao.driver()->handle();
    // The size is compared before the copy, so that memcpy does not read past the handle of
    // another kind of driver.
    if (!handle.isValid() || handle.metaType().sizeOf() != int(sizeof(isc_db_handle)))
        throw ErroBanco("A conexão não é uma conexão Firebird.");
    isc_db_handle banco = 0;
    std::memcpy(&banco, handle.constData(), sizeof(isc_db_handle));
    return banco;
}

} // namespace clienteFirebird
