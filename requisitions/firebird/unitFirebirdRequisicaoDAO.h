/*
 * Declares the Firebird implementation of the requisition DAO, which covers requisitions, their
 * procedures and the check of a number against its range. Callers use it through TRequisicaoDAO.
 */
#pragma once

#include "requisitions/firebird/unitFirebirdDAORequisicoes.h"
#include "requisitions/model/unitRequisicaoDAO.h"

/* Results differ in kind and should not be mixed up: the existi methods return a count for a
   requisition but a bool for a procedure, and a bool from a delete tells whether rows were
   removed. Pointers passed in are only read during the call and stay with the caller, while the
   objects returned belong to the caller. The helpers of the private base cannot be reached from
   outside. */
class TFirebirdRequisicaoDAO : public TRequisicaoDAO, private TFirebirdDAORequisicoes {
public:
    int inserirRequisicao(const TRequisicao* requisicao) override;
    bool deletarRequisicao(const QString& codigo, const QString& tipo) override;
    std::unique_ptr<TRequisicao> buscarRequisicao(const QString& codigo, const QString& tipo) override;
    bool atualizarRequisicao(const TRequisicao* requisicao) override;
    int atualizarCompetencia(const QString& competencia) override;
    Lista<TRequisicao> buscarTodasRequisicoes(QProgressBar* medidor) override;
    Lista<TRequisicao> buscarRequisicoes() override;
    Lista<TRequisicao> buscarRequisicoesCodigo(const QString& codigo) override;
    Lista<TRequisicao> buscarRequisicoesTipo(const QString& codigo, const QString& tipo) override;
    Lista<TRequisicao> pesquisarRequisicoes(const TRequisicao* filtro) override;
    int getNumRegistros() override;
    bool deletarTodasRequisicoes() override;
    int existiRequisicao(const QString& codigo, const QString& tipo) override;
    int inserirProcedimentosRequisicao(const TRequisicao* requisicao) override;
    Lista<TProcedimento> buscarProcedimentosRequisicao(const QString& codigo, const QString& tipo) override;
    bool deletarProcedimentosRequisicao(const QString& codigo, const QString& tipo) override;
    bool existiProcedimentoRequisicao(const QString& codProcedimento, const QString& codigo,
                                      const QString& tipo) override;
    int contarProcedimentosRequisicao(const QString& codigo, const QString& tipo) override;
    bool deletarProcedimentoRequisicao(const QString& codProcedimento, const QString& codigo,
                                       const QString& tipo) override;
    bool deletarTodosProcedimentosRequisicao() override;
    bool validarFaixaRequisicao(const QString& competencia, const QString& tipo, const QString& numero) override;
};
