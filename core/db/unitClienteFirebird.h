#pragma once

// What the program's own statements through the client library share (the
// write transaction, the kept reads): the status vector read into the
// program's exceptions, the statement with its :name placeholders turned
// into "?", a value bound to its parameter. Only core/db includes it.

#include "core/db/unitTransacaoFirebird.h"

#include <QByteArray>
#include <QDate>
#include <QSqlRecord>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include <ibase.h>

namespace clienteFirebird {

using VetorStatus = ISC_STATUS[ISC_STATUS_LENGTH];

bool falhou(const ISC_STATUS* status);
// The day the server counts its dates from.
QDate diaZero();
// Throws ErroBloqueio, ErroChaveDuplicada or ErroBanco with the server's
// message when the status tells of a failure.
void verificar(const ISC_STATUS* status);

// The statement with each bound :name turned into "?" and the values in the
// order of their places. A :name that is no bound value (a PSQL variable)
// stays as it is; quoted text and comments are copied untouched.
struct InstrucaoPosicional {
    QByteArray sql;
    // For each "?", the position of its value in the parameters.
    std::vector<std::size_t> valores;
};
InstrucaoPosicional posicional(const QString& sql, const Parametros& parametros);

// The value of a parameter as the client reads it (a blob written first in
// the transaction), kept in memoria until the statement ran.
void vincular(XSQLVAR& var, const QVariant& valor, QByteArray& memoria, short& indicador, isc_db_handle& banco,
              isc_tr_handle& transacao);
// The same as Qt's driver binds it: converted here to the parameter's type
// as the server described it (a text that is no number is 0, a text longer
// than the parameter is cut), so that a read finds what it found through Qt.
void vincularComoOQt(XSQLVAR& var, const QVariant& valor, QByteArray& memoria, short& indicador,
                     isc_db_handle& banco, isc_tr_handle& transacao);
using Vinculo = void (*)(XSQLVAR&, const QVariant&, QByteArray&, short&, isc_db_handle&, isc_tr_handle&);

// Drops a statement (nothing for none).
void liberar(isc_stmt_handle& comando);
// The kind of a prepared statement (isc_info_sql_stmt_select ...), or 0 when the server does not say.
int tipoDaInstrucao(isc_stmt_handle& comando);

// A statement prepared on an attachment. It belongs to the attachment, not
// to the transaction it was prepared in: it runs in any transaction of it.
struct Instrucao {
    Instrucao() = default;
    Instrucao(const Instrucao&) = delete;
    Instrucao& operator=(const Instrucao&) = delete;
    ~Instrucao() { liberar(comando); }

    isc_stmt_handle comando = 0;
    int tipo = 0;                      // isc_info_sql_stmt_select, _insert ...
    QStringList nomes;                 // the parameter names it was prepared with, in their order
    std::vector<std::size_t> valores;  // for each "?", the position of its value
    std::vector<char> entrada;         // the input descriptor as the server described it
    // Its columns, described when a read first needs them (TLeituraFirebird):
    std::vector<char> saida;           // the output descriptor, its columns pointing into memoria
    std::vector<qint64> memoria;       // 8-byte units, so that every column is aligned
    std::vector<short> indicadores;
    QSqlRecord modelo;                 // the columns as Qt's driver names and types them, no values
    bool emUso = false;                // running (a cursor open): the same text meanwhile is prepared apart
};

// A statement taken for one run, given back when this goes.
class InstrucaoEmUso {
public:
    explicit InstrucaoEmUso(std::shared_ptr<Instrucao> emUso)
        : instrucao(std::move(emUso))
    {
        instrucao->emUso = true;
    }
    ~InstrucaoEmUso() { instrucao->emUso = false; }
    InstrucaoEmUso(const InstrucaoEmUso&) = delete;
    InstrucaoEmUso& operator=(const InstrucaoEmUso&) = delete;
    Instrucao& operator*() const { return *instrucao; }
    Instrucao* operator->() const { return instrucao.get(); }

private:
    std::shared_ptr<Instrucao> instrucao;
};

// A SELECT as the reads keep it on the attachment (TLeituraFirebird), taken
// for one run in any transaction of the attachment: the kept one, or one
// prepared now in transacao.
InstrucaoEmUso leituraNoAnexo(isc_db_handle& banco, isc_tr_handle& transacao, const QString& sql,
                              const Parametros& parametros);

// The attachment and the transaction a read runs in.
struct Anexo {
    isc_db_handle& banco;
    isc_tr_handle& transacao;
};

// The write transaction's, for reads run inside it (TLeituraFirebird).
// Throws ErroBanco when it has ended.
Anexo anexoDaTransacao(TTransacaoFirebird& transacao);

// sql (":name" placeholders) prepared in transacao for these parameters.
std::shared_ptr<Instrucao> prepararInstrucao(isc_db_handle& banco, isc_tr_handle& transacao, const QString& sql,
                                             const Parametros& parametros);
// INSERT, UPDATE, DELETE and SELECT statements may be kept for another run.
bool podeSerGuardada(const Instrucao& instrucao);

// The values of a run bound to a copy of the statement's input descriptor.
struct Entrada {
    std::vector<char> memoriaDescritor;
    std::vector<QByteArray> memorias;
    std::vector<short> indicadores;
    // The descriptor to run with: none for a statement without parameters.
    XSQLDA* descritor();
};
Entrada vincularValores(const Instrucao& instrucao, const Parametros& parametros, isc_db_handle& banco,
                        isc_tr_handle& transacao, Vinculo vinculo = vincular);
// The same into the Entrada of the statement's last run, its memory used
// again; valor(k) gives the value of the k-th name the statement was
// prepared with.
void vincularValores(Entrada& entrada, const Instrucao& instrucao,
                     const std::function<const QVariant&(std::size_t)>& valor, isc_db_handle& banco,
                     isc_tr_handle& transacao, Vinculo vinculo = vincular);
// The attachment under a Qt connection of the QIBASE driver; throws ErroBanco
// when it is closed or no Firebird connection.
isc_db_handle anexoDe(QSqlDatabase& conexao);

} // namespace clienteFirebird
