#pragma once

#include <QString>

#include <QProcessEnvironment>

// Settings of the installation that are no INI keys: how the database is
// reached and with which administrator account. They live in
// "Korva2011.conf" beside the program (readable by its owner only) and can be
// overridden by the environment (KORVA_MODO_BANCO, KORVA_USUARIO_BANCO,
// KORVA_SENHA_BANCO, KORVA_CHAVE_CIFRA; ISC_PASSWORD, the Firebird client's
// own variable, when nothing else gives a password).
//
// The secrets (the administrator's password and the cipher key) are taken
// out of the program's environment the first time they are read and kept in
// memory: whatever the program starts (the document opener passes its
// environment on) does not get them. Only gbak and isql are handed the
// password, through ambienteFerramentasBanco.
struct TInstalacao {
    enum class Modo {
        Embarcado, // the INI's database path is opened directly; host and port are kept but unused
        Servidor   // host/port:path on a Firebird server
    };

    Modo modo = Modo::Embarcado;
    QString usuario = QStringLiteral("sysdba");
    QString senha;
    QString chaveCifra;

    // The settings of the program's own folder.
    static TInstalacao carregar();
    // The settings of the file `caminho` (another program folder's), the
    // environment's over them as for the program's own.
    static TInstalacao carregar(const QString& caminho);
    // The embedded engine keeps its lock files in /tmp/firebird, which the
    // server package makes for its own user and group. A user who may not
    // write there gets a lock folder of their own (FIREBIRD_LOCK, in the
    // temporary folder, private to the user), set in this process before any
    // database is opened and so passed on to isql and gbak. Debian's engine
    // runs in Super mode, which refuses a second process the same database
    // file whatever its lock folder, so nothing is shared that must be.
    // A FIREBIRD_LOCK already set is left as it is.
    static void prepararPastaDeTravas();
    // The Firebird client and engine convert a database's file name between
    // UTF-8 and the locale's character set, and refuse a name with any
    // accent under a locale that is not UTF-8 (a fresh Debian's, with LANG
    // unset). Qt names files in UTF-8 whatever the locale, so the process's
    // character type is made UTF-8 (C.UTF-8) when it is not. Called once at
    // start, after the application object (which sets the locale from the
    // environment) and before the first database is opened: the client
    // keeps the conversion its first use found.
    static void prepararLocalidade();
    // Outside a desktop session XDG_RUNTIME_DIR is not set, and Qt, which
    // keeps the single-instance socket there, would warn at every start
    // before taking a folder of the temporary folder. The program takes that
    // folder itself ("runtime-" + the user's name, private to the user),
    // before the application object is made. One that is no folder of this
    // user's own is not used (Qt then chooses, and warns).
    static void prepararPastaDeExecucao();
    // The same for a program started (isql, gbak, a Firebird server): a
    // UTF-8 locale in its environment (LC_ALL=C.UTF-8) when the one it would
    // run under is none.
    static void exigirLocalidadeUtf8(QProcessEnvironment& ambiente);
    // The environment of gbak and isql: the program's own, with the
    // administrator's account in ISC_USER and ISC_PASSWORD and a UTF-8 locale.
    QProcessEnvironment ambienteFerramentasBanco() const;
    // Forgets the secrets read from the environment (a fresh start of the settings).
    static void esquecerSegredosDoAmbiente();
    static QString caminhoArquivo();
    // Writes the file (owner read/write only); false when it cannot.
    bool gravar(const QString& caminho) const;
};
