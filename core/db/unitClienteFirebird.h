#pragma once

// What the program's own statements through the client library share (the
// write transaction, the kept reads): the status vector read into the
// program's exceptions, the statement with its :name placeholders turned
// into "?", a value bound to its parameter. Only core/db includes it.

#include "core/db/unitTransacaoFirebird.h"

#include <QByteArray>
#include <cstddef>
#include <vector>
#include <ibase.h>

namespace clienteFirebird {

using VetorStatus = ISC_STATUS[ISC_STATUS_LENGTH];

bool falhou(const ISC_STATUS* status);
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

// Drops a statement (nothing for none).
void liberar(isc_stmt_handle& comando);
// Whether a statement was prepared for these parameter names, in this order.
bool mesmosNomes(const QStringList& nomes, const Parametros& parametros);
// The kind of a prepared statement (isc_info_sql_stmt_select ...), or 0 when the server does not say.
int tipoDaInstrucao(isc_stmt_handle& comando);
// The attachment under a Qt connection of the QIBASE driver; throws ErroBanco
// when it is closed or no Firebird connection.
isc_db_handle anexoDe(QSqlDatabase& conexao);

} // namespace clienteFirebird
