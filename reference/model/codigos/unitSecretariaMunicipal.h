#pragma once

#include "core/db/unitLista.h"
#include "core/model/unitMunicipio.h"

#include <QString>
#include <memory>

// A municipal health secretariat (table secretaria_municipal): its name and
// its municipality, of which only the code with check digit is filled.
class TSecretariaMunicipal {
public:
    TSecretariaMunicipal() : municipio(std::make_unique<TMunicipio>()) { }

    QString getNemp2() const { return nemp2; }
    void setNemp2(const QString& valor) { nemp2 = valor; }
    TMunicipio* getMunicipio() const { return municipio.get(); }

    // The secretariat of that municipality (its code with or without the check digit); with
    // several rows, the last one. Nothing when there is none or after the error box.
    static std::unique_ptr<TSecretariaMunicipal> buscarSecretariaMunicipal(const QString& municipio);
    // Secretariats whose name begins with prefixo, by municipality.
    static Lista<TSecretariaMunicipal> buscarTodasSecretariaMunicipal(const QString& prefixo);

private:
    QString nemp2;
    std::unique_ptr<TMunicipio> municipio;
};
