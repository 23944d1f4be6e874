#include "tests/support/LocalidadeBrasileira.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const char* const kNome = "pt_BR.UTF-8";

// Compiles the locale with localedef into <tmp>/korva-locale-<uid> (built
// aside and renamed, so test programs running at once never see half of it).
bool compilarLocale()
{
    const QString pasta = QDir::temp().filePath(QStringLiteral("korva-locale-%1").arg(getuid()));
    if (!QDir(pasta).exists(QString::fromLatin1(kNome))) {
        QTemporaryDir obra(pasta + QStringLiteral("-XXXXXX"));
        if (!obra.isValid())
            return false;
        const int rc = QProcess::execute(QStringLiteral("localedef"),
                                         {QStringLiteral("-i"), QStringLiteral("pt_BR"), QStringLiteral("-f"),
                                          QStringLiteral("UTF-8"), obra.filePath(QString::fromLatin1(kNome))});
        if (rc != 0)
            return false;
        // Another test program may have won the race: its folder is as good.
        if (!QDir().rename(obra.path(), pasta) && !QDir(pasta).exists(QString::fromLatin1(kNome)))
            return false;
    }
    return setenv("LOCPATH", QFile::encodeName(pasta).constData(), 1) == 0;
}

} // namespace

LocalidadeBrasileira::LocalidadeBrasileira()
    : anterior(QLocale())
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const char* c = std::setlocale(LC_ALL, nullptr);
    anteriorC = c ? c : "C";
    if (!std::setlocale(LC_ALL, kNome) && !(compilarLocale() && std::setlocale(LC_ALL, kNome)))
        ADD_FAILURE() << "Não foi possível usar nem compilar a localidade " << kNome
                      << " (o pacote locales do Debian traz as definições).";
}

LocalidadeBrasileira::~LocalidadeBrasileira()
{
    QLocale::setDefault(anterior);
    std::setlocale(LC_ALL, anteriorC.c_str());
}
