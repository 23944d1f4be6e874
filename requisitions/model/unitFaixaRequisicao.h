#pragma once

#include "core/db/unitLista.h"

#include <QString>

// A range of requisition numbers the state hands out (table faixa_requisicao):
// the first and last numbers of one kind ("P", "M" or "A"), the competence of
// delivery and the last competence of use (its validity), both MMAAAA.
class TFaixaRequisicao {
public:
    QString getCodigo() const { return codigo; }
    void setCodigo(const QString& valor) { codigo = valor; }
    QString getRequisicaoInicial() const { return requisicaoInicial; }
    void setRequisicaoInicial(const QString& valor) { requisicaoInicial = valor; }
    QString getRequisicaoFinal() const { return requisicaoFinal; }
    void setRequisicaoFinal(const QString& valor) { requisicaoFinal = valor; }
    QString getTipRequisicao() const { return tipRequisicao; }
    void setTipRequisicao(const QString& valor) { tipRequisicao = valor; }
    QString getCompetencia() const { return competencia; }
    void setCompetencia(const QString& valor) { competencia = valor; }
    QString getValidade() const { return validade; }
    void setValidade(const QString& valor) { validade = valor; }

    // Stores the range under the next code: rows written; -1 without one or
    // on failure, after the "Erro" box.
    static int inserirFaixasRequisicao(const TFaixaRequisicao* faixa);
    // Deletes every range; false on failure, after the "Erro" box.
    static bool deletarTodas();
    // Every stored range replaced by these, numbered again from 1, in one
    // transaction: on failure the "Erro" box, the ranges stored before stay
    // and the answer is false.
    static bool substituirFaixas(const Lista<TFaixaRequisicao>& faixas);

private:
    QString codigo;
    QString requisicaoInicial;
    QString requisicaoFinal;
    QString tipRequisicao;
    QString competencia;
    QString validade;
};
