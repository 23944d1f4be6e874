#pragma once

#include "core/db/unitLeituraFirebird.h"
#include "core/db/unitLista.h"
#include "core/db/unitTransacaoFirebird.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

class QSqlDatabase;
class TPacoteDados;

// Raises ErroBanco when the query's rows stopped coming because of an error
// (QSqlQuery::next() answers false for the end of the result and for a failed
// fetch alike).
void exigirLeituraCompleta(const QSqlQuery& query);

// The one way rows are read: every row of an executed query, from where it
// stands, handed to receber(query) as it is fetched; a fetch that fails
// midway raises ErroBanco like a statement that fails, so no caller takes a
// short read for the whole result.
template <class F>
void lerCadaLinha(QSqlQuery& query, F&& receber)
{
    while (query.next())
        receber(std::as_const(query));
    exigirLeituraCompleta(query);
}

// A transaction that the caller opens over several DAO writes (an attendance
// and its patient, a whole import): while it is open every DAO write joins it
// instead of committing on its own, and a failing statement (undone alone by
// the server) leaves the decision to it. Opened inside another one it joins
// that one. The outermost commits in confirmar(); destroyed without it, it
// rolls everything back. Reads do not see what it wrote until it commits.
//
// A long run of writes lets the message loop run between its steps only
// through atenderEventos. Whatever the user starts meanwhile is not part of
// that run and never joins the open transaction: every DAO write it makes
// (in a caller's transaction of its own or not) is refused with ErroBanco
// until the loop hands back, so nothing it reports as saved can be rolled
// back with the run.
class TTransacaoDoChamador {
public:
    TTransacaoDoChamador();
    ~TTransacaoDoChamador();
    TTransacaoDoChamador(const TTransacaoDoChamador&) = delete;
    TTransacaoDoChamador& operator=(const TTransacaoDoChamador&) = delete;

    void confirmar();
    // The open one's write transaction, or nothing.
    static TTransacaoFirebird* atual();
    // Runs the pending events of the message loop (the progress shown, the
    // window repainted); while they run, what they start writes nothing.
    static void atenderEventos();

private:
    // Throws ErroBanco while the events of an open caller's transaction run.
    static void exigirLivre();

    bool externa = false;
    bool confirmada = false;

    friend class TFirebirdDAO;
};

// What every Firebird DAO has: the shared connection (borrowed) and its own
// query. Each write runs in a transaction of its own, which waits at most
// segundosEsperaBloqueio for a row that another station holds and then fails
// with ErroBloqueio (TTransacaoFirebird). Reads run through the query and see
// committed data; they do not see what an open write transaction wrote.
//
// How a DAO fails: a statement that fails, read or write, raises (ErroBanco,
// ErroBloqueio when another station holds the row), and so does a value that
// cannot go into one. A DAO shows no box and never turns a failure into
// false, -1 or an empty result: the entity that called it catches the
// exception and decides what the user sees and what it returns. What only
// says that no row matched (0 rows affected, no row read) is a result, not a
// failure.
class TFirebirdDAO {
public:
    virtual ~TFirebirdDAO();

    // New codes for a run of inserts into a table that stations add rows to
    // at once, reserved a block at a time from its generator
    // (reservarCodigos) inside the DAO's write transaction: a code handed out
    // is never handed out again, so a long import and a save never want the
    // same one. Codes of a block left unused at the end are skipped.
    class TCodigosNovos {
    public:
        TCodigosNovos(TFirebirdDAO& dao, const char* gerador, QStringList maximo, qint64 bloco = 100)
            : dao(dao), gerador(gerador), maximo(std::move(maximo)), bloco(bloco)
        {
        }
        // The code proximo() hands out next, not taken yet.
        qint64 seguinteLivre()
        {
            if (seguinte > ultimo) {
                seguinte = dao.reservarCodigos(gerador, maximo, bloco);
                ultimo = seguinte + bloco - 1;
            }
            return seguinte;
        }
        qint64 proximo()
        {
            seguinteLivre();
            return seguinte++;
        }

    private:
        TFirebirdDAO& dao;
        const char* gerador;
        QStringList maximo;
        qint64 bloco;
        qint64 seguinte = 1;
        qint64 ultimo = 0;
    };

protected:
    TFirebirdDAO();

    // How long a write waits for a row held by another station.
    static constexpr int segundosEsperaBloqueio = 5;

    // Runs a write and commits it; on failure rolls back and throws ErroBanco
    // (ErroBloqueio when another station held the row). Returns the rows affected.
    int executarEscrita(const QStringList& linhas, const Parametros& parametros = {});
    // Runs a statement inside this DAO's write transaction (opened when none is)
    // and leaves it open for the caller to commit; rolls back and throws on failure.
    int executarSemConfirmar(const QStringList& linhas, const Parametros& parametros = {});
    // The same for a write run for each row of a long run of them, prepared
    // once in the transaction; it tells no rows affected.
    void executarSemConfirmar(TTransacaoFirebird::Escrita& escrita, const Parametros& valores);
    // A one-row SELECT (MAX, COUNT) read inside the same write transaction as
    // executarSemConfirmar (the caller's when one is open): it sees the rows
    // that transaction wrote and those other stations committed, so a check
    // and the writes it allows stand or fall together. 0 for null or no row.
    qint64 lerInteiroNaTransacao(const QStringList& linhas, const Parametros& parametros = {});
    // Commits what executarSemConfirmar ran; on failure rolls back and throws
    // ErroBanco. A transaction of the connection itself that the unit opened
    // for its reads (conexao->transaction()) is committed too.
    void confirmar();
    // Runs passos (statements of this DAO through executarSemConfirmar) in this
    // DAO's own write transaction: one commit at the end, and on any failure
    // everything rolled back and the exception passed on. Returns what passos
    // returned. The free emUmaTransacao below is the caller's transaction over
    // any number of DAO writes; inside it (TTransacaoDoChamador) the statements
    // here join that one and it commits.
    template <class F>
    auto emTransacaoDoDAO(F&& passos) -> decltype(passos())
    {
        try {
            auto resultado = passos();
            confirmar();
            return resultado;
        } catch (...) {
            desfazer();
            throw;
        }
    }
    // Rolls back whatever this DAO's write transaction holds, and the
    // connection's own transaction when one is open.
    void desfazer();

    // How many keys a new row tries before the failure is passed on.
    static constexpr int tentativasChaveNova = 50;
    // A new row under a new key: gravar(key) runs with the highest key (read
    // by maiorChave) plus one, and again with the next key while it fails on
    // a key that another station took meanwhile (or still holds), at most
    // tentativasChaveNova times; any other failure is passed on at once.
    // gravar may find the row is not new after all and write it otherwise.
    // Returns what gravar returned.
    template <class M, class G>
    int gravarComChaveNova(M maiorChave, G gravar)
    {
        int chave = 0;
        for (int tentativa = 1;; ++tentativa) {
            chave = std::max(chave, maiorChave()) + 1;
            try {
                return gravar(chave);
            } catch (const ErroBanco& erro) {
                const bool chaveTomada = dynamic_cast<const ErroChaveDuplicada*>(&erro)
                                         || dynamic_cast<const ErroBloqueio*>(&erro);
                if (!chaveTomada || tentativa == tentativasChaveNova)
                    throw;
            }
        }
    }

    // The first of `quantos` new consecutive codes for a table that stations
    // add rows to at once (patients, attendances): taken from the generator
    // `gerador` (a name of the schema), which never hands two callers the
    // same code whatever their transactions, so a save and a long import never
    // want the same code; moved past the highest code `maximo` reads in this
    // DAO's write transaction, for rows written under codes of their own.
    qint64 reservarCodigos(const char* gerador, const QStringList& maximo, qint64 quantos = 1);

    // A new row under the highest code + 1 (`maximo`, read inside this DAO's
    // write transaction): `insercao` takes the code at :cod. A code that
    // another station took meanwhile, or still holds in a transaction not
    // ended, is left to it and the next one tried (as gravarComChaveNova does). Returns the code written.
    int inserirComProximoCodigo(const QStringList& insercao, Parametros parametros, const QStringList& maximo);

    // The update scripts only: runs a statement in the connection's own
    // transaction (opened when none is), which the script's COMMIT lines
    // commit through the connection. Rolls it back and throws on failure.
    int executarNaTransacaoDaConexao(const QStringList& linhas);

    // Single-row read: after opening, the query moves once to the next row, so
    // with several rows the second one is read. Nothing when there is no row.
    std::optional<QSqlRecord> lerUmaLinha(const QStringList& linhas, const Parametros& parametros = {});

    // Every row, from the first, through copiar(record) -> std::unique_ptr<T>;
    // a fetch that fails midway raises like a statement that fails, never a
    // short list.
    template <class T, class F>
    Lista<T> lerLista(const QStringList& linhas, const Parametros& parametros, F copiar)
    {
        Lista<T> lista;
        if (lerNasLeiturasAbertas(linhas, parametros, [&](const QSqlRecord& registro) {
                lista.push_back(copiar(registro));
                return true;
            }))
            return lista;
        abrir(linhas, parametros);
        try {
            // The columns are described once; each row only brings its values.
            QSqlRecord registro = query.record();
            lerCadaLinha(query, [&](const QSqlQuery& linha) {
                for (int i = 0; i < registro.count(); ++i)
                    registro.setValue(i, linha.value(i));
                lista.push_back(copiar(std::as_const(registro)));
            });
        } catch (...) {
            fechar();
            throw;
        }
        fechar();
        return lista;
    }

    // Every row of a SELECT as a data packet (core/db/unitPacoteDados.h), its
    // fields from the statement's columns: the export files.
    TPacoteDados lerPacote(const QStringList& linhas, const Parametros& parametros = {});

    // Every row, from the first, handed to receber(query) as it is fetched
    // (values read by position, nothing kept); a fetch that fails midway
    // raises like a statement that fails.
    template <class F>
    void percorrer(const QStringList& linhas, const Parametros& parametros, F receber)
    {
        abrir(linhas, parametros);
        try {
            lerCadaLinha(query, receber);
        } catch (...) {
            fechar();
            throw;
        }
        fechar();
    }

    // Every row, from the first, handed to receber(linha) with its columns read
    // by position from what the client library fetched (no record, no value
    // converted but those asked): the lists of many thousand rows. It runs in
    // the transaction of the reads of one step when they are open
    // (TLeiturasEmUmaTransacao), else in one of its own, as a read through the
    // query does outside a transaction of the connection itself. A fetch that
    // fails midway raises like a statement that fails.
    void percorrerPorPosicao(const QStringList& linhas, const Parametros& parametros,
                             const std::function<void(const TLeituraFirebird::Linha&)>& receber);

    // First column of the first row as an integer (MAX, COUNT, SUM); 0 for null.
    int lerInteiro(const QStringList& linhas, const Parametros& parametros = {});

    QSqlDatabase* conexao = nullptr;
    QSqlQuery query;

private:
    void exigirConexao() const;
    // Inside TLeiturasEmUmaTransacao: runs the SELECT in its transaction, each
    // row to receber until it answers false, and answers true. Outside it
    // does nothing and answers false: the read goes through the query.
    bool lerNasLeiturasAbertas(const QStringList& linhas, const Parametros& parametros,
                               const std::function<bool(const QSqlRecord&)>& receber);
    void abrir(const QStringList& linhas, const Parametros& parametros);
    void preparar(const QStringList& linhas, const Parametros& parametros);
    void fechar();
    // passo(transaction) on the caller's write transaction, or this DAO's
    // own (opened when none is); a failure rolls the DAO's own back.
    template <class F>
    auto naTransacaoDeEscrita(F&& passo) -> decltype(passo(std::declval<TTransacaoFirebird&>()));

    std::unique_ptr<TTransacaoFirebird> transacao;

    friend class TTransacaoDoChamador;
};

// The most characters each text column of the table holds, by its name in
// upper case, from the database's own catalogue: what an import checks a
// file's texts against before it writes any.
QHash<QString, int> largurasDeTexto(const QString& tabela);

// Runs passos (any DAO writes, through the entities or not) as one
// transaction, the caller's (TTransacaoDoChamador): one commit at the end; on
// an exception everything rolled back and the exception passed on. A DAO's
// own statements go through TFirebirdDAO::emTransacaoDoDAO, which joins this
// one when it is open.
template <class F>
auto emUmaTransacao(F&& passos) -> decltype(passos())
{
    TTransacaoDoChamador transacao;
    if constexpr (std::is_void_v<decltype(passos())>) {
        passos();
        transacao.confirmar();
    } else {
        auto resultado = passos();
        transacao.confirmar();
        return resultado;
    }
}

// The reads of one step of a handler (the lookups before a save, the lists
// refilled after it) in one transaction instead of one each: opened here,
// committed when this ends. Its reads see what was committed when it opened,
// so a step that must read what a write of the same handler committed opens
// its own after that write. Opened inside another one, it leaves that one
// alone.
//
// The DAOs' reads of a row, of a list and of an integer run in it through
// the client library (TLeituraFirebird), their statements kept prepared on
// the connection's attachment from one step to the next; the other reads,
// the writes and any transaction of the connection itself go on apart from
// it (a DAO write, committed on its own, does not end it). No box should wait
// for the user while it is open: end it first.
class TLeiturasEmUmaTransacao {
public:
    TLeiturasEmUmaTransacao();
    // The reads of a step that writes afterwards, in its write transaction
    // (TLeituraFirebird(TTransacaoFirebird&)): one transaction for the whole
    // step. Ending this ends the reads only.
    explicit TLeiturasEmUmaTransacao(TTransacaoFirebird& gravacao);
    ~TLeiturasEmUmaTransacao();
    TLeiturasEmUmaTransacao(const TLeiturasEmUmaTransacao&) = delete;
    TLeiturasEmUmaTransacao& operator=(const TLeiturasEmUmaTransacao&) = delete;

    // The transaction of the one open, or nothing.
    static TLeituraFirebird* atual();

private:
    std::unique_ptr<TLeituraFirebird> leitura;
};

// What a clerk types to find a row by its text (a name, a description),
// compared as he reads it: case and accents do not count ("medico" finds
// "MÉDICO CLÍNICO"), the wildcards of the LIKE pattern do. Codes are never
// compared through it: they stay exact.
class TextoLivre {
public:
    // expressao: the column (or expression of columns, from the code, never
    // typed); nome: the placeholder (":descricao"); padrao: the LIKE pattern.
    TextoLivre(const QString& expressao, const QString& nome, const QString& padrao);
    // The condition for the WHERE clause.
    QString condicao() const { return textoCondicao; }
    // Binds the pattern (and its sketch) under the placeholder's names.
    void ligar(Parametros& parametros) const;

private:
    QString textoCondicao;
    Parametros valores;
};

// Readers of a record's columns by name; texto gives a null of any type as
// an empty text.
QString texto(const QSqlRecord& registro, const char* coluna);
int inteiro(const QSqlRecord& registro, const char* coluna);
