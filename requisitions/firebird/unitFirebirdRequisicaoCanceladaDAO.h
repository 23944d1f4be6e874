/*
 * Declares the Firebird implementation of the DAO for cancelled requisitions, which callers use
 * through TRequisicaoCanceladaDAO.
 */
#pragma once

#include "requisitions/firebird/unitFirebirdDAORequisicoes.h"
#include "requisitions/model/unitRequisicaoCanceladaDAO.h"

/* The private base is the one TFirebirdRequisicaoDAO also uses, so a change to its helpers touches
   both classes. Searches that return a unique_ptr give null when nothing is found, while those
   that return a Lista have no such case. Ownership of the objects passes to the caller. */
class TFirebirdRequisicaoCanceladaDAO : public TRequisicaoCanceladaDAO, private TFirebirdDAORequisicoes {
public:
    int inserirRequisicaoCancelada(const TRequisicaoCancelada* cancelada) override;
    bool deletarRequisicaoCancelada(const QString& codRequisicao, const QString& tipo) override;
    std::unique_ptr<TRequisicaoCancelada> buscarRequisicaoCancelada(const QString& codRequisicao) override;
    std::unique_ptr<TRequisicaoCancelada> buscarRequisicaoCanceladaPorTipo(const QString& codRequisicao,
                                                                          const QString& tipo) override;
    bool atualizarRequisicaoCancelada(const TRequisicaoCancelada* cancelada) override;
    Lista<TRequisicaoCancelada> buscarTodasRequisicoesCanceladas() override;
    Lista<TRequisicaoCancelada> pesquisarRequisicoesCanceladas(const QString& codRequisicao) override;
    Lista<TRequisicaoCancelada> pesquisarRequisicoesCanceladasPorTipo(const QString& codRequisicao,
                                                                      const QString& tipo) override;
    bool existeRequisicaoCancelada(const QString& codRequisicao, const QString& tipo) override;
};
