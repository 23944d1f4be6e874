/*
 * Sends SQL straight to the Firebird client library on the attachment the program's connection
 * already holds. A transaction borrows that handle; each statement prepared in it owns its
 * descriptors and the buffers those descriptors point into. Parameters are bound by position and
 * keep their values between runs, so a later run may change only some of them. A fetch overwrites
 * the previous row in place, and the column readers look into those same buffers. The transaction
 * must outlive its statements, which hold a reference to it. Most failures become exceptions, but
 * closing a cursor, dropping a statement and rolling back ignore theirs.
 */
#include "bench/clientefb.h"

#include "core/db/unitConexaoFirebird.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QString>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace piso {

namespace {

using VetorStatus = ISC_STATUS[ISC_STATUS_LENGTH];

void verificar(const ISC_STATUS* status)
{
    if (status[0] != 1 || status[1] == 0)
        return;
    std::string mensagem;
    char parte[512];
    const ISC_STATUS* vetor = status;
    // fb_interpret moves the pointer on to the next message and returns 0 after the last, so one
    // failure may give several parts, joined by spaces.
    while (fb_interpret(parte, sizeof parte, &vetor) > 0) {
        if (!mensagem.empty())
            mensagem += ' ';
        mensagem += parte;
    }
    throw std::runtime_error(mensagem);
}

std::vector<char> novoDescritor(short colunas)
{
    // Even a statement without columns gets room for one. sqln states the room there is; the
    // client answers in sqld with the room needed.
    std::vector<char> memoria(XSQLDA_LENGTH(std::max<short>(colunas, 1)), 0);
    auto* descritor = reinterpret_cast<XSQLDA*>(memoria.data());
    descritor->version = SQLDA_VERSION1;
    descritor->sqln = std::max<short>(colunas, 1);
    return memoria;
}

bool ehTexto(const XSQLVAR& var)
{
    // The lowest bit of sqltype only says that null is possible: 448 and 449 are both SQL_VARYING.
    const short tipo = short(var.sqltype & ~1);
    return tipo == SQL_TEXT || tipo == SQL_VARYING;
}

// The attachment under the program's connection.
isc_db_handle anexoDoPrograma()
{
    QSqlDatabase* conexao = TConexaoFirebird::getConexao();
    const QVariant handle = conexao->driver()->handle();
    isc_db_handle banco = 0;
    // Copying the raw bytes takes the handle whatever type name the driver gave it. The connection
    // still owns the attachment; nothing here detaches it.
    std::memcpy(&banco, handle.constData(), sizeof banco);
    return banco;
}

} // namespace

Valor numero(qint64 valor)
{
    return {true, valor, {}, false};
}

Valor texto(const QString& valor)
{
    return {false, 0, valor.toStdString(), false};
}

Valor nulo()
{
    return {false, 0, {}, true};
}

Valor real(double valor)
{
    // numero stays false because vincular() tests it before real.
    return {false, 0, {}, false, true, valor};
}

Transacao::Transacao()
    : banco(anexoDoPrograma())
{
    VetorStatus status = {};
    isc_start_transaction(status, &transacao, 1, &banco, 0, nullptr);
    verificar(status);
}

Transacao::~Transacao()
{
    // A successful commit sets the handle to zero, so nothing is rolled back after it; after a
    // failed one the handle remains and the rollback runs.
    if (transacao) {
        VetorStatus status = {};
        isc_rollback_transaction(status, &transacao);
    }
}

void Transacao::confirmar()
{
    VetorStatus status = {};
    isc_commit_transaction(status, &transacao);
    verificar(status);
}

Instrucao::Instrucao(Transacao& transacao, const char* sql)
    : transacao(transacao)
{
    VetorStatus status = {};
    isc_dsql_allocate_statement(status, &transacao.banco, &comando);
    verificar(status);
    descritorSaida = novoDescritor(1);
    isc_dsql_prepare(status, &transacao.transacao, &comando, 0, sql, SQL_DIALECT_V6, saida());
    verificar(status);
    // The first descriptor has room for one column. A SELECT of five leaves sqld at 5 and sqln at
    // 1, so a larger descriptor replaces it and is described again.
    if (saida()->sqld > saida()->sqln) {
        descritorSaida = novoDescritor(saida()->sqld);
        isc_dsql_describe(status, &comando, SQL_DIALECT_V6, saida());
        verificar(status);
    }
    // Each column fetched into 8-byte units of its own.
    std::vector<std::size_t> inicios;
    std::size_t unidades = 0;
    for (int c = 0; c < saida()->sqld; ++c) {
        const XSQLVAR& coluna = saida()->sqlvar[c];
        // sqllen leaves out the two length bytes that precede a VARCHAR. One of 20 bytes takes 22,
        // rounded up to 3 units, so the next column starts 3 units further on, aligned for any
        // number.
        const std::size_t tamanho = std::size_t(coluna.sqllen) + ((coluna.sqltype & ~1) == SQL_VARYING ? 2 : 0);
        inicios.push_back(unidades);
        unidades += (tamanho + 7) / 8;
    }
    memoria.assign(std::max<std::size_t>(unidades, 1), 0);
    indicadoresSaida.assign(std::size_t(saida()->sqld), 0);
    for (int c = 0; c < saida()->sqld; ++c) {
        // The descriptor keeps raw pointers, so memoria and indicadoresSaida must have their final
        // size before this loop and never be resized after it.
        saida()->sqlvar[c].sqldata = reinterpret_cast<char*>(memoria.data() + inicios[std::size_t(c)]);
        saida()->sqlvar[c].sqlind = &indicadoresSaida[std::size_t(c)];
    }

    descritorEntrada = novoDescritor(1);
    isc_dsql_describe_bind(status, &comando, SQL_DIALECT_V6, entrada());
    verificar(status);
    if (entrada()->sqld > entrada()->sqln) {
        descritorEntrada = novoDescritor(entrada()->sqld);
        isc_dsql_describe_bind(status, &comando, SQL_DIALECT_V6, entrada());
        verificar(status);
    }
    const auto parametros = std::size_t(entrada()->sqld);
    valores.resize(parametros);
    numeros.assign(parametros, 0);
    indicadoresEntrada.assign(parametros, 0);
    for (std::size_t i = 0; i < parametros; ++i)
        entrada()->sqlvar[i].sqlind = &indicadoresEntrada[i];
}

Instrucao::~Instrucao()
{
    VetorStatus status = {};
    // DSQL_drop releases the statement itself; DSQL_close, used elsewhere, ends only the cursor
    // and leaves the statement ready to run again.
    isc_dsql_free_statement(status, &comando, DSQL_drop);
}

XSQLDA* Instrucao::entrada()
{
    return reinterpret_cast<XSQLDA*>(descritorEntrada.data());
}

XSQLDA* Instrucao::saida()
{
    return reinterpret_cast<XSQLDA*>(descritorSaida.data());
}

const XSQLDA* Instrucao::saida() const
{
    return reinterpret_cast<const XSQLDA*>(descritorSaida.data());
}

XSQLVAR& Instrucao::parametro(int i)
{
    XSQLVAR& var = entrada()->sqlvar[i];
    // Clears the null a previous run may have left; nulo() sets its -1 after this call.
    indicadoresEntrada[std::size_t(i)] = 0;
    return var;
}

void Instrucao::texto(int i, std::string_view valor)
{
    XSQLVAR& var = parametro(i);
    // A text parameter keeps its character set; any other converts from the text.
    if (!ehTexto(var))
        var.sqlsubtype = 0;
    var.sqltype = SQL_TEXT | 1;
    var.sqlscale = 0;
    // The client reads the text only at execution, so a copy is kept here and the caller's may go
    // away sooner.
    std::string& guardado = valores[std::size_t(i)];
    guardado.assign(valor);
    var.sqldata = guardado.data();
    var.sqllen = short(guardado.size());
}

void Instrucao::inteiro(int i, qint64 valor)
{
    XSQLVAR& var = parametro(i);
    var.sqltype = SQL_INT64 | 1;
    var.sqlscale = 0;
    var.sqlsubtype = 0;
    var.sqllen = sizeof(qint64);
    numeros[std::size_t(i)] = valor;
    var.sqldata = reinterpret_cast<char*>(&numeros[std::size_t(i)]);
}

void Instrucao::real(int i, double valor)
{
    XSQLVAR& var = parametro(i);
    var.sqltype = SQL_DOUBLE | 1;
    var.sqlscale = 0;
    var.sqlsubtype = 0;
    var.sqllen = sizeof(double);
    // The slot serves as eight raw bytes: the double goes in bit for bit, without conversion to an
    // integer.
    std::memcpy(&numeros[std::size_t(i)], &valor, sizeof valor);
    var.sqldata = reinterpret_cast<char*>(&numeros[std::size_t(i)]);
}

void Instrucao::data(int i, const QDate& valor)
{
    XSQLVAR& var = parametro(i);
    var.sqltype = SQL_TYPE_DATE | 1;
    var.sqlscale = 0;
    var.sqlsubtype = 0;
    var.sqllen = sizeof(ISC_DATE);
    // The server counts days from 17 November 1858.
    const auto dias = ISC_DATE(QDate(1858, 11, 17).daysTo(valor));
    std::memcpy(&numeros[std::size_t(i)], &dias, sizeof dias);
    var.sqldata = reinterpret_cast<char*>(&numeros[std::size_t(i)]);
}

void Instrucao::nulo(int i)
{
    XSQLVAR& var = parametro(i);
    // The client looks at the indicator only when the lowest bit is set, even if the server
    // described the parameter as not nullable.
    var.sqltype = short(var.sqltype | 1);
    indicadoresEntrada[std::size_t(i)] = -1;
}

void Instrucao::vincular(int i, const Valor& valor)
{
    // Null comes first: a null Valor has numero and real false and would otherwise be bound as an
    // empty text.
    if (valor.nulo)
        nulo(i);
    else if (valor.numero)
        inteiro(i, valor.inteiro);
    else if (valor.real)
        real(i, valor.fracionario);
    else
        texto(i, valor.texto);
}

void Instrucao::executar()
{
    VetorStatus status = {};
    isc_dsql_execute(status, &transacao.transacao, &comando, SQL_DIALECT_V6,
                     entrada()->sqld > 0 ? entrada() : nullptr);
    verificar(status);
}

void Instrucao::abrir()
{
    // A run not fetched to its end leaves the cursor open, and the server refuses to open it again
    // until it is closed.
    if (cursorAberto) {
        VetorStatus status = {};
        isc_dsql_free_statement(status, &comando, DSQL_close);
    }
    executar();
    cursorAberto = true;
}

bool Instrucao::proxima()
{
    VetorStatus status = {};
    const ISC_STATUS resultado = isc_dsql_fetch(status, &comando, SQL_DIALECT_V6, saida());
    // 100 means there are no more rows and is not an error. Closing the cursor here lets abrir()
    // run the statement again.
    if (resultado == 100) {
        isc_dsql_free_statement(status, &comando, DSQL_close);
        cursorAberto = false;
        return false;
    }
    verificar(status);
    return true;
}

int Instrucao::colunas() const
{
    return saida()->sqld;
}

bool Instrucao::nula(int coluna) const
{
    const XSQLVAR& var = saida()->sqlvar[coluna];
    return (var.sqltype & 1) && *var.sqlind;
}

std::string_view Instrucao::bytes(int coluna) const
{
    const XSQLVAR& var = saida()->sqlvar[coluna];
    // A VARCHAR holding "ANA" starts with the length 3 and yields three bytes, whatever its
    // declared size. The view lasts until the next fetch.
    if ((var.sqltype & ~1) == SQL_VARYING) {
        short tamanho = 0;
        std::memcpy(&tamanho, var.sqldata, sizeof tamanho);
        return {var.sqldata + sizeof(short), std::size_t(tamanho)};
    }
    return {var.sqldata, std::size_t(var.sqllen)};
}

std::size_t lerTodas(Instrucao& consulta)
{
    consulta.abrir();
    std::size_t bytes = 0;
    std::size_t linhas = 0;
    while (consulta.proxima()) {
        for (int c = 0; c < consulta.colunas(); ++c)
            bytes += consulta.nula(c) ? 0 : consulta.bytes(c).size();
        ++linhas;
    }
    // Keeps the compiler from dropping the sum, and with it the reading of the columns.
    benchmark::DoNotOptimize(bytes);
    return linhas;
}

} // namespace piso
