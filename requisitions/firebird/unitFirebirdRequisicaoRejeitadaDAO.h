/*
 * Firebird storage of rejected requisitions and their procedures, behind the interface that
 * callers use; a single requisition and its procedures are looked up and deleted by number and
 * kind together.
 */
#pragma once

#include "requisitions/firebird/unitFirebirdDAORequisicoes.h"
#include "requisitions/model/unitRequisicaoRejeitadaDAO.h"

/* The second base is private, so outside code can convert an object of this type to
   TRequisicaoRejeitadaDAO but not to TFirebirdDAORequisicoes. */
class TFirebirdRequisicaoRejeitadaDAO : public TRequisicaoRejeitadaDAO, private TFirebirdDAORequisicoes {
public:
    int inserirRequisicaoRejeitada(const TRequisicaoRejeitada* rejeitada) override;
    bool deletarRequisicaoRejeitada(const QString& codigo, const QString& tipo) override;
    /* The unique_ptr hands ownership of the object found to the caller. */
    std::unique_ptr<TRequisicaoRejeitada> buscarRequisicaoRejeitada(const QString& codigo,
                                                                    const QString& tipo) override;
    bool atualizarRequisicaoRejeitada(const TRequisicaoRejeitada* rejeitada) override;
    int inserirProcedimentosRejeitados(const TRequisicaoRejeitada* rejeitada) override;
    Lista<TProcedimento> buscarProcedimentosRejeitados(const QString& codigo, const QString& tipo) override;
    bool deletarProcedimentosRejeitados(const QString& codigo, const QString& tipo) override;
    bool existeRequisicaoRejeitada(const QString& codigo, const QString& tipo) override;
    Lista<TRequisicaoRejeitada> carregarRequisicoesRejeitadas(QProgressBar* medidor) override;
    int getTotalRequisicoesRejeitadas() override;
    Lista<TProcedimento> buscarProcedimentosRejeitadosOrdenados(const QString& codigo, const QString& tipo) override;
};
