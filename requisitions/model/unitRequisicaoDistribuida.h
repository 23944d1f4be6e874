#pragma once

#include "core/db/unitLista.h"
#include "core/model/unitUnidadeSaude.h"

#include <QString>

// A requisition form of a received range (table requisicao_distribuida): the
// competence it was received in, the unit and competence it was distributed
// to and in, and its use: flgUsada "N" not used, "S" used, "C" cancelled.
// Competences are MMAAAA (typed MM/AAAA, the "/" is left out when written);
// of the units only the CNES with check digit is stored.
class TRequisicaoDistribuida {
public:
    QString getCodigo() const { return codigo; }
    void setCodigo(const QString& valor) { codigo = valor; }
    QString getTipRequisicao() const { return tipRequisicao; }
    void setTipRequisicao(const QString& valor) { tipRequisicao = valor; }
    QString getMesRecebe() const { return mesRecebe; }
    void setMesRecebe(const QString& valor) { mesRecebe = valor; }
    QString getFlgUsada() const { return flgUsada; }
    void setFlgUsada(const QString& valor) { flgUsada = valor; }
    QString getMesUsada() const { return mesUsada; }
    void setMesUsada(const QString& valor) { mesUsada = valor; }
    QString getMesDistribuicao() const { return mesDistribuicao; }
    void setMesDistribuicao(const QString& valor) { mesDistribuicao = valor; }
    TUnidadeSaude& getUnidadeUsada() { return unidadeUsada; }
    const TUnidadeSaude& getUnidadeUsada() const { return unidadeUsada; }
    TUnidadeSaude& getUnidadeDistribuicao() { return unidadeDistribuicao; }
    const TUnidadeSaude& getUnidadeDistribuicao() const { return unidadeDistribuicao; }

    // Sets the use flag of that number and kind. True when that ran (also
    // when no form has that number); false on failure, after the "Erro" box.
    static bool atualizarRequisicaoDistribuida(const QString& codigo, const QString& flgUsada, const QString& tipo);

private:
    QString codigo;
    QString tipRequisicao;
    QString mesRecebe;
    QString flgUsada;
    QString mesUsada;
    TUnidadeSaude unidadeUsada;
    TUnidadeSaude unidadeDistribuicao;
    QString mesDistribuicao;
};
