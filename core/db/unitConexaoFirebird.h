#pragma once

#include <QString>

class QSqlDatabase;
struct TInstalacao;

// The program's connections to its Firebird database through Qt's QIBASE
// driver, as the installation reaches it (embedded, or through a server).
class TConexaoFirebird {
public:
    // The shared connection, opened on first use from the INI and the
    // installation settings and kept until the program ends; nothing when the
    // INI is incomplete. A database that cannot be reached shows the error
    // dialog with the driver's reason, ends the program and stops the running
    // handler (a silent abort); it is tried once.
    static QSqlDatabase* getConexao();
    // The shared connection could not be opened: the program ends for that,
    // with a failure code.
    static bool falhou();
    // A connection of the caller's own, named `nome`, to that database,
    // already opened (isOpen() and lastError() tell how it went). The caller
    // closes it and removes it by name.
    static QSqlDatabase abrirConexaoAvulsa(const QString& nome, const QString& database, const QString& hostname,
                                           int porta);
    // The same with the settings of another installation (the installer's target folder).
    static QSqlDatabase abrirConexaoAvulsa(const QString& nome, const QString& database, const QString& hostname,
                                           int porta, const TInstalacao& instalacao);
    // Closes the shared connection and opens it again (backup and restore
    // need it closed); nothing when it was never opened.
    static void desconectar();
    static void conectar();
    // Closes and drops the shared connection (program end).
    static void finalizar();
};
