/*
 * Declares the Firebird implementation of the distributed requisition interface, which callers can
 * use without knowing about SQL. Single-object searches hand over ownership through unique_ptr and
 * give nullptr when no row is found, while updates and deletes report by bool whether a row was
 * affected.
 */
#pragma once

#include "requisitions/firebird/unitFirebirdDAORequisicoes.h"
#include "requisitions/model/unitRequisicaoDistribuidaDAO.h"

/* The interface is inherited publicly and the SQL helpers privately, so callers holding this class
   cannot reach the helpers or convert it to TFirebirdDAORequisicoes. The class adds no fields of
   its own. */
class TFirebirdRequisicaoDistribuidaDAO : public TRequisicaoDistribuidaDAO, private TFirebirdDAORequisicoes {
public:
    int inserirRequisicaoDistribuida(const TRequisicaoDistribuida* distribuida) override;
    bool deletarRequisicaoDistribuida(const QString& codigo, const QString& tipo) override;
    std::unique_ptr<TRequisicaoDistribuida> buscarRequisicaoDistribuida(const QString& codigo) override;
    std::unique_ptr<TRequisicaoDistribuida> buscarRequisicaoDistribuidaPorTipo(const QString& codigo,
                                                                              const QString& tipo) override;
    bool alterarRequisicaoDistribuida(const TRequisicaoDistribuida* distribuida) override;
    bool registrarUsoRequisicao(const QString& codigo, const QString& flgUsada, const QString& mesUsada,
                                const QString& unidadeUsada, const QString& tipo) override;
    /* Takes the flag before the type, and all three are strings, so swapped arguments would still
       compile. */
    bool atualizarRequisicaoDistribuida(const QString& codigo, const QString& flgUsada, const QString& tipo) override;
    bool distribuirRequisicao(const QString& codigo, const QString& mesDistribuicao,
                              const QString& unidadeDistribuicao, const QString& tipo) override;
    Lista<TRequisicaoDistribuida> pesquisarRequisicoesDistribuidas(const QString& codigo) override;
    Lista<TRequisicaoDistribuida> pesquisarRequisicoesDistribuidasPorTipo(const QString& codigo,
                                                                          const QString& tipo) override;
    Lista<TRequisicaoDistribuida> carregarRequisicoesDistribuidas(QProgressBar* medidor) override;
    bool existemRequisicoesDistribuidas() override;
    int existeRequisicaoDistribuida(const QString& codigo) override;
    int existeRequisicaoDistribuidaPorTipo(const QString& codigo, const QString& tipo) override;
    Lista<TRequisicaoDistribuida> buscarRequisicoesPorTipoESituacao(const QStringList& tipos,
                                                                    const QStringList& situacoes) override;
    /* Must be called before the report is run, since it sets the report's SQL; the returned map
       has to be kept for the parameters. */
    QVariantMap prepararRelatorioRequisicoesUnidade(const QStringList& tipos, const QStringList& situacoes,
                                                    const QString& mesRecebe, const QString& codCnesDv) override;
};
