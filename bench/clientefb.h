#pragma once

// The floors' way to the database: the Firebird client library itself, on
// the attachment under the program's connection, with nothing of Qt or of
// the program between. A statement is prepared once; each run binds its
// values by position straight into the descriptor the server described, and
// each fetch leaves the row in buffers read in place. It is the least work
// that reads or writes the rows the program reads or writes.

#include <QtGlobal>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>
#include <ibase.h>

class QDate;
class QString;

namespace piso {

// A value kept ready to be bound, made before the timing: a whole number, a
// text, null or a real number.
struct Valor {
    bool numero = false;
    qint64 inteiro = 0;
    std::string texto;
    bool nulo = false;
    bool real = false;
    double fracionario = 0;
};
Valor numero(qint64 valor);
Valor texto(const QString& valor);
Valor nulo();
Valor real(double valor);

// A transaction on the attachment of TConexaoFirebird's connection (the
// client's defaults, as the program's own): rolled back when it goes
// without confirmar().
class Transacao {
public:
    Transacao();
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    void confirmar();

    isc_db_handle banco = 0;
    isc_tr_handle transacao = 0;
};

// A statement prepared in a transaction; it runs in that transaction. A
// failure of the server throws std::runtime_error with its message.
class Instrucao {
public:
    Instrucao(Transacao& transacao, const char* sql);
    ~Instrucao();
    Instrucao(const Instrucao&) = delete;
    Instrucao& operator=(const Instrucao&) = delete;

    // The value of parameter i (from 0) for the next run: a text (converted by
    // the server when the parameter is no text), a whole number, a real
    // number, a date or null.
    void texto(int i, std::string_view valor);
    void inteiro(int i, qint64 valor);
    void real(int i, double valor);
    void data(int i, const QDate& valor);
    void nulo(int i);
    void vincular(int i, const Valor& valor);

    // Runs the statement (an INSERT) with the values bound.
    void executar();
    // Runs a SELECT; proxima() fetches its rows one by one until it answers false.
    void abrir();
    bool proxima();

    int colunas() const;
    bool nula(int coluna) const;
    // The column's bytes as fetched: a text's characters (CHAR padded), the
    // raw value of any other type.
    std::string_view bytes(int coluna) const;

private:
    XSQLDA* entrada();
    XSQLDA* saida();
    const XSQLDA* saida() const;
    XSQLVAR& parametro(int i);

    Transacao& transacao;
    isc_stmt_handle comando = 0;
    std::vector<char> descritorEntrada;
    std::vector<char> descritorSaida;
    std::vector<std::string> valores;
    std::vector<qint64> numeros;
    std::vector<short> indicadoresEntrada;
    std::vector<qint64> memoria;
    std::vector<short> indicadoresSaida;
    bool cursorAberto = false;
};

// Opens the SELECT and fetches all its rows, each column's bytes taken as a
// reader of the rows would take them; the number of rows read.
std::size_t lerTodas(Instrucao& consulta);

} // namespace piso
