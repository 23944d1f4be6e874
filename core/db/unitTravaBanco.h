#pragma once

#include <QString>

// An exclusive hold on a database file: nobody attaches meanwhile, and it is
// refused while anybody is attached (Firebird locks the file it has open).
class TravaBanco {
public:
    explicit TravaBanco(const QString& caminho);
    ~TravaBanco();
    TravaBanco(const TravaBanco&) = delete;
    TravaBanco& operator=(const TravaBanco&) = delete;
    bool obtida() const { return livre; }

private:
    int descritor;
    bool livre = false;
};
