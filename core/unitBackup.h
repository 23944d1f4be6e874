#pragma once

#include <QDateTime>
#include <QString>

// Backups of the program folder's "Korva2011.fdb" with Firebird's gbak, into
// the folder "backup" as "Korva_ddmmyyyy_hhmm.fbk", and restores from them.
// gbak runs to its end (the user sees the wait cursor meanwhile) and a run is
// reported done only when gbak succeeded. The administrator's account reaches
// gbak through its environment, never its command line.
class TBackup {
public:
    struct Resultado {
        bool sucesso = false;
        QString arquivo;  // the backup written, or the file restored from
        QString mensagem; // what went wrong, in gbak's words when it ran
    };

    static QString caminhoBanco();
    static QString pastaBackup();
    static QString nomeArquivo(const QDateTime& momento);
    // The program folder's gbak when there is one, else the system's.
    static QString programaGbak();

    // The shared connection must be closed by the caller first.
    static Resultado fazerBackup();
    // Restores into a new file beside the database and puts it in place only
    // when gbak succeeded: a broken backup leaves the database untouched.
    static Resultado restaurar(const QString& arquivoBackup);
};
