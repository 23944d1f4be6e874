#pragma once

#include "core/db/unitTransacaoFirebird.h"

#include <QSqlRecord>
#include <chrono>
#include <functional>
#include <memory>

class QSqlDatabase;

namespace clienteFirebird {
struct Anexo;
struct Instrucao;
}

// A transaction of reads on the attachment of a Qt connection, through the
// client library: like a transaction of the connection itself (a snapshot:
// it sees what was committed when it began, and no write of another
// transaction after that), committed when it ends.
//
// Each SELECT it runs stays prepared on the attachment, for the next time the
// same text comes, in this transaction or a later one: preparing costs more
// than running the small reads of a handler. The kept statements belong to
// the attachment they were prepared on: the connection closed by the program
// drops them (TConexaoFirebird), and on another attachment (the connection
// closed and opened again behind its back: the client library never gives
// an attachment's handle to the next one) they are dropped, never run.
class TLeituraFirebird {
    struct Dados;
    struct TextosDaColuna;

public:
    explicit TLeituraFirebird(QSqlDatabase& conexao);
    // The reads in a write transaction instead (read committed: each read
    // sees what was committed when it runs, and what the transaction wrote),
    // which goes on after them.
    explicit TLeituraFirebird(TTransacaoFirebird& gravacao);
    ~TLeituraFirebird();
    TLeituraFirebird(const TLeituraFirebird&) = delete;
    TLeituraFirebird& operator=(const TLeituraFirebird&) = delete;

    // A row just fetched, its columns read by position straight from what the
    // client library fetched: no record, nothing converted but what is asked.
    class Linha {
    public:
        bool nula(int coluna) const;
        // The column's value as Qt's driver gives it (texts as the server
        // sends them, nulls as null values of the column's type, dates,
        // times, numbers).
        QVariant valor(int coluna) const;
        // The same turned to text (valor(coluna).toString()), texts and
        // whole numbers without a QVariant between; a null of any type is an
        // empty text, never the "0" of a null number. A value that repeats
        // down the column (a sex, a municipality, a neighbourhood) is made
        // once in a read and the rows share it.
        QString texto(int coluna) const;

    private:
        friend class TLeituraFirebird;
        Linha(clienteFirebird::Anexo& anexo, const clienteFirebird::Instrucao& instrucao, TextosDaColuna* textos);
        clienteFirebird::Anexo& anexo;
        const clienteFirebird::Instrucao& instrucao;
        TextosDaColuna* textos;
    };

    // Runs a SELECT with its :name values and hands each row to receber until
    // it answers false or the rows end. A failure, of the statement or of a
    // fetch, throws ErroBanco.
    void percorrer(const QString& sql, const Parametros& parametros, const std::function<bool(const Linha&)>& receber);
    // The same with each row as a record, its columns named and typed as Qt's
    // driver gives them.
    void ler(const QString& sql, const Parametros& parametros, const std::function<bool(const QSqlRecord&)>& receber);

    // Drops the statements kept on the attachment: before the connection
    // closes, and before a script changes the tables they read.
    static void esquecerInstrucoes();
    // How long the kept statements stay without a read (five minutes).
    static void definirOciosidade(std::chrono::milliseconds tempo);

private:
    // The rows of sql run in the attachment's transaction, through the
    // statement kept on the attachment.
    static void percorrerNoAnexo(clienteFirebird::Anexo& anexo, const QString& sql, const Parametros& parametros,
                                 const std::function<bool(const Linha&)>& receber);

    std::unique_ptr<Dados> dados;
};
