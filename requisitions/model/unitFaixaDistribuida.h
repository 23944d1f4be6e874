#pragma once

#include "core/model/unitMunicipio.h"
#include "requisitions/model/unitFaixaRequisicao.h"

// A range handed to a municipality, as a file of distributed ranges brings it:
// the range (its validity empty) and the municipality's code. Lives only
// while the file is read.
class TFaixaDistribuida {
public:
    const TFaixaRequisicao& getFaixaRequisicao() const { return faixa; }
    void setFaixaRequisicao(const TFaixaRequisicao& valor) { faixa = valor; }
    const TMunicipio& getMunicipio() const { return municipio; }
    void setMunicipio(const TMunicipio& valor) { municipio = valor; }

private:
    TFaixaRequisicao faixa;
    TMunicipio municipio;
};
