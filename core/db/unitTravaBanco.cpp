/*
 * Tries once, without waiting, for an exclusive flock on a database file, and gives it up by
 * closing the descriptor.
 */
#include "core/db/unitTravaBanco.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TravaBanco::TravaBanco(const QString& caminho)
    : descritor(::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC))
{
    livre = descritor >= 0 && ::flock(descritor, LOCK_EX | LOCK_NB) == 0;
}

TravaBanco::~TravaBanco()
{
    if (descritor >= 0)
        ::close(descritor);
}
