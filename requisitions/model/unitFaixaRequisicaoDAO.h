#pragma once

#include "requisitions/model/unitFaixaRequisicao.h"

#include <memory>

// The requisition ranges. A statement that fails raises ErroBanco; false, 0
// or an empty list only say that no row matched (or none was given).
class TFaixaRequisicaoDAO {
public:
    virtual ~TFaixaRequisicaoDAO() = default;

    // Stores the range under the highest code + 1 (1 for the first); -1
    // without a range, else the rows written.
    virtual int inserirFaixasRequisicao(const TFaixaRequisicao* faixa) = 0;
    // The ranges of that competence and kind.
    virtual bool deletarFaixaRequisicao(const QString& competencia, const QString& tipo) = 0;
    virtual std::unique_ptr<TFaixaRequisicao> buscarFaixaRequisicao(const QString& codigo) = 0;
    // Rewrites the range of its code; false without one.
    virtual bool atualizarFaixaRequisicao(const TFaixaRequisicao* faixa) = 0;
    virtual Lista<TFaixaRequisicao> buscarFaixasTipo(const QString& tipo) = 0;
    // The range with exactly those first and last numbers.
    virtual std::unique_ptr<TFaixaRequisicao> buscarFaixaIntervalo(const QString& inicial, const QString& final) = 0;
    // Newest competence first; within one, the kinds P, M, A.
    virtual Lista<TFaixaRequisicao> buscarTodasFaixas() = 0;
    // The first and last numbers of every range of that competence.
    virtual bool atualizarIntervaloCompetencia(const QString& competencia, const QString& inicial,
                                               const QString& final) = 0;
    // Whether a range of that competence and kind is stored.
    virtual bool getNumRegistros(const QString& competencia, const QString& tipo) = 0;
    // Every range; inside the caller's transaction (emUmaTransacao) it stands
    // or falls with what follows it.
    virtual bool deletarTodas() = 0;
    // Every range deleted and these stored in their place under the codes 1,
    // 2, ... in order, one write a range; inside the caller's transaction.
    virtual void substituirTodas(const Lista<TFaixaRequisicao>& faixas) = 0;
    // Looks the number up among the ranges of that competence and kind and
    // answers 0 whatever it finds (the fourth text is not used).
    virtual int buscarFaixaNumero(const QString& competencia, const QString& numero, const QString& tipo,
                                  const QString& naoUsado) = 0;
};
