/*
 * Declares the Firebird implementation of the received requisition interface, covering both the
 * requisition rows and their procedures, which are saved and deleted by separate calls.
 */
#pragma once

#include "requisitions/firebird/unitFirebirdDAORequisicoes.h"
#include "requisitions/model/unitRequisicaoRecebidaDAO.h"

/* Private inheritance keeps the SQL helpers out of reach of callers, who see just the interface.
   No state is added here, so successive calls are linked by nothing but the code and type passed
   in. */
class TFirebirdRequisicaoRecebidaDAO : public TRequisicaoRecebidaDAO, private TFirebirdDAORequisicoes {
public:
    int inserirRequisicaoRecebida(const TRequisicaoRecebida* recebida) override;
    bool deletarRequisicaoRecebida(const QString& codigo, const QString& tipo) override;
    std::unique_ptr<TRequisicaoRecebida> buscarRequisicaoRecebida(const QString& codigo, const QString& tipo) override;
    bool atualizarRequisicaoRecebida(const TRequisicaoRecebida* recebida) override;
    int inserirProcedimentosRecebidos(const TRequisicaoRecebida* recebida) override;
    Lista<TProcedimento> buscarProcedimentosRecebidos(const QString& codigo, const QString& tipo) override;
    bool deletarProcedimentosRecebidos(const QString& codigo, const QString& tipo) override;
    bool existiRequisicaoRecebida(const QString& codigo, const QString& tipo) override;
    int getNumRegistros() override;
    Lista<TRequisicaoRecebida> buscarTodasRequisicoesRecebidas(QProgressBar* medidor) override;
    Lista<TProcedimento> buscarTodosProcedimentosRecebidos(const QString& codigo, const QString& tipo) override;
};
