#pragma once

#include "core/db/unitLista.h"

#include <QString>

// A cancellation of a requisition (table requisicao_cancelada): its number,
// kind and the reason typed. The same requisition may be cancelled more than
// once.
class TRequisicaoCancelada {
public:
    QString getCodRequisicao() const { return codRequisicao; }
    void setCodRequisicao(const QString& valor) { codRequisicao = valor; }
    QString getTipRequisicao() const { return tipRequisicao; }
    void setTipRequisicao(const QString& valor) { tipRequisicao = valor; }
    QString getMotivoCancelamento() const { return motivoCancelamento; }
    void setMotivoCancelamento(const QString& valor) { motivoCancelamento = valor; }

    // Stores the cancellation: rows written, 1; -1 without one or on
    // failure, after the "Erro" box.
    static int inserirRequisicaoCancelada(const TRequisicaoCancelada* cancelada);
    // Cancels a received number, all or nothing: the cancellation stored, the
    // distributed number of that kind marked "C" and the keyed requisition of
    // that number and kind deleted with its procedures and history (a number
    // never keyed is still cancelled). True once committed; false after the
    // "Erro" box when any of it failed, nothing of it kept. A number that is
    // not among the distributed ones of its kind is such a failure.
    static bool cancelarRequisicao(const TRequisicaoCancelada& cancelada);

private:
    QString codRequisicao;
    QString tipRequisicao;
    QString motivoCancelamento;
};
