#pragma once

#include "requisitions/model/unitRequisicaoCancelada.h"

#include <memory>

// The cancellations. A statement that fails raises ErroBanco; false, 0 or an
// empty list only say that no row matched (or none was given).
class TRequisicaoCanceladaDAO {
public:
    virtual ~TRequisicaoCanceladaDAO() = default;

    // Rows inserted; -1 without a cancellation.
    virtual int inserirRequisicaoCancelada(const TRequisicaoCancelada* cancelada) = 0;
    // The cancellations of that number and kind.
    virtual bool deletarRequisicaoCancelada(const QString& codRequisicao, const QString& tipo) = 0;
    // A cancellation of that number (of any kind, or of that kind).
    virtual std::unique_ptr<TRequisicaoCancelada> buscarRequisicaoCancelada(const QString& codRequisicao) = 0;
    virtual std::unique_ptr<TRequisicaoCancelada> buscarRequisicaoCanceladaPorTipo(const QString& codRequisicao,
                                                                                  const QString& tipo) = 0;
    // Rewrites the reason of the cancellations of its number and kind.
    virtual bool atualizarRequisicaoCancelada(const TRequisicaoCancelada* cancelada) = 0;
    virtual Lista<TRequisicaoCancelada> buscarTodasRequisicoesCanceladas() = 0;
    // Those whose number begins with codRequisicao (of any kind, or of that kind).
    virtual Lista<TRequisicaoCancelada> pesquisarRequisicoesCanceladas(const QString& codRequisicao) = 0;
    virtual Lista<TRequisicaoCancelada> pesquisarRequisicoesCanceladasPorTipo(const QString& codRequisicao,
                                                                              const QString& tipo) = 0;
    virtual bool existeRequisicaoCancelada(const QString& codRequisicao, const QString& tipo) = 0;
};
