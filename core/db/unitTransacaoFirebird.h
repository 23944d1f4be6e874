#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

class QSqlDatabase;
class TTransacaoFirebird;

namespace clienteFirebird {
struct Anexo;
struct Entrada;
struct Instrucao;
Anexo anexoDaTransacao(TTransacaoFirebird& transacao);
} // namespace clienteFirebird

// Values bound to a statement's :name placeholders. Text goes in bound, never
// pasted into the SQL.
using Parametros = std::vector<std::pair<QString, QVariant>>;

// Whether both bind the same names in the same order: a statement built for
// the values of one serves the other's. `uns` is another Parametros or the
// names alone (those a statement was prepared with).
template <class Nomes>
bool mesmosNomes(const Nomes& uns, const Parametros& outros)
{
    return std::equal(uns.cbegin(), uns.cend(), outros.cbegin(), outros.cend(), [](const auto& um, const auto& outro) {
        if constexpr (std::is_same_v<std::decay_t<decltype(um)>, QString>)
            return um == outro.first;
        else
            return um.first == outro.first;
    });
}

// A statement that failed, with the database's own message.
class ErroBanco : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A write that met a row held by another station: the lock was not released
// within the wait allowed, or the row was changed and committed meanwhile.
class ErroBloqueio : public ErroBanco {
public:
    ErroBloqueio();
};

// A write that met a key or unique value already stored (by another station,
// or earlier in the same transaction).
class ErroChaveDuplicada : public ErroBanco {
public:
    using ErroBanco::ErroBanco;
};

// A write transaction of its own on the attachment of a Qt connection.
//
// Qt's Firebird driver starts every transaction with the client's defaults,
// which wait for a lock as long as the other station holds it, and takes no
// transaction options. The writes of the program therefore run in a
// transaction started here through the client library, on the same
// attachment: read committed, and waiting at most segundosEspera for a lock
// before failing with ErroBloqueio.
class TTransacaoFirebird {
public:
    TTransacaoFirebird(QSqlDatabase& conexao, int segundosEspera);
    // Rolls back what was not committed.
    ~TTransacaoFirebird();
    TTransacaoFirebird(const TTransacaoFirebird&) = delete;
    TTransacaoFirebird& operator=(const TTransacaoFirebird&) = delete;

    // Runs one statement with its :name values; returns the rows it inserted,
    // updated or deleted. Throws ErroBloqueio or ErroBanco.
    int executar(const QString& sql, const Parametros& parametros);
    // A write run for each row of a long run of them (an import's INSERTs):
    // prepared once in each transaction that runs it, its text never looked
    // up again, its values bound by position. Its placeholders are the :name
    // of `nomes`, each value given by its name and in their order; a name a
    // row leaves out is written as null.
    class Escrita {
    public:
        Escrita(const QString& sql, const QStringList& nomes);
        ~Escrita();
        Escrita(Escrita&&) noexcept;
        Escrita& operator=(Escrita&&) noexcept;

    private:
        friend class TTransacaoFirebird;
        QString sql;
        Parametros nomes;
        // Prepared in the transaction numbered `preparadaEm`, which keeps it
        // until it ends.
        std::weak_ptr<clienteFirebird::Instrucao> instrucao;
        std::uint64_t preparadaEm = 0;
        // The values of a run by the position of their names, and as bound
        // (its memory kept from one run to the next).
        std::vector<const QVariant*> porPosicao;
        std::unique_ptr<clienteFirebird::Entrada> entrada;
    };
    // Runs the write with these values. Unlike executar it asks nothing back:
    // an INSERT of one row inserts it or throws. Throws ErroBloqueio or ErroBanco.
    void executar(Escrita& escrita, const Parametros& valores);
    // Runs a SELECT of one row (MAX, COUNT, EXISTS) inside this transaction:
    // it sees what this transaction wrote and what others committed. The
    // first column as an integer; 0 when it is null or there is no row.
    qint64 lerInteiro(const QString& sql, const Parametros& parametros);
    void confirmar();
    void desfazer();

private:
    friend clienteFirebird::Anexo clienteFirebird::anexoDaTransacao(TTransacaoFirebird& transacao);
    struct Dados;
    std::unique_ptr<Dados> dados;
};
