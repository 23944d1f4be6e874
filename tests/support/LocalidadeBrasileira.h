#pragma once

// The workstation's locale for as long as the object lives: Brazilian, with a
// comma as decimal separator, both for Qt and for the C library. A machine
// without pt_BR.UTF-8 among its locales gets it compiled once into a folder of
// the user's temporary directory (LOCPATH); when even that fails the test
// fails, since it would otherwise run under "C" and prove nothing.

#include <QLocale>
#include <string>

class LocalidadeBrasileira {
public:
    LocalidadeBrasileira();
    ~LocalidadeBrasileira();
    LocalidadeBrasileira(const LocalidadeBrasileira&) = delete;
    LocalidadeBrasileira& operator=(const LocalidadeBrasileira&) = delete;

private:
    QLocale anterior;
    std::string anteriorC;
};
