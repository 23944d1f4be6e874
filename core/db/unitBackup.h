#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>

// Backups of the database with Firebird's gbak, into the folder "backup" as
// "Korva_ddmmyyyy_hhmm.fbk" ("Korva_ddmmyyyy_hhmm_2.fbk" and on for more
// within the minute: no backup ever replaces another), and restores from them. gbak runs to its end (the
// user sees the wait cursor meanwhile), with no input and verbose, and a run
// is reported done only when gbak succeeded; a gbak that stops reporting is
// stopped. The administrator's account reaches gbak through its environment,
// never its command line.
//
// Embedded installation: the program folder's "Korva2011.fdb". Server
// installation: the INI's database through the server (host/port:path), so
// that other stations may stay connected during a backup.
class TBackup {
public:
    struct Resultado {
        bool sucesso = false;
        QString arquivo;  // the backup written, or the file restored from
        QString mensagem; // what went wrong, in gbak's words when it ran
        // On failure: the database is known to be as it was.
        bool bancoIntacto = true;
        // The database replaced by a restore, kept (embedded: a dated file in
        // "backup"; server: the backup taken just before).
        QString copiaAnterior;
    };

    // The database as gbak names it.
    static QString caminhoBanco();
    static QString pastaBackup();
    static QString nomeArquivo(const QDateTime& momento);
    // The program folder's gbak when there is one, else the system's.
    static QString programaGbak();
    // A gbak silent for this long is stopped (run verbose, a working one reports steadily).
    static std::chrono::milliseconds limiteSilencio;
    // gbak is running.
    static bool emAndamento();

    // The shared connection must be closed by the caller first. What a backup
    // cut short left in "backup" (Korva_*.fbk.parcial) is removed first.
    static Resultado fazerBackup();
    // Restores the backup in place of the database once it is known to be a
    // backup of this system's database at this program's version, declaring
    // no file besides itself (a shadow, a secondary file: gbak runs with -k
    // and creates none); anything less leaves the database untouched. The
    // shared connection must be closed.
    static Resultado restaurar(const QString& arquivoBackup);
    // gbak restores the backup into the file `novo` (embedded), which it
    // creates; false with gbak's words in mensagem, and no file left.
    static bool restaurarEmArquivoNovo(const QString& arquivoBackup, const QString& novo, QString& mensagem);
};
