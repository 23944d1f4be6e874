/*
 * Firebird implementation of the subgroup storage interface. Single rows are addressed by group
 * and code together, and objects handed out belong to the caller. The database helpers are
 * inherited privately, so they do not become part of the public interface.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/unitSubGrupoProcedimentoDAO.h"

class TFirebirdSubgrupoProcedimentoDAO : public TSubgrupoProcedimentoDAO, private TFirebirdDAO {
public:
    int inserirSubgrupoProcedimento(const TSubgrupoProcedimento* subgrupo) override;
    bool deletarSubgrupoProcedimento(const QString& codGrupo, const QString& codigo) override;
    std::unique_ptr<TSubgrupoProcedimento> buscarSubgrupoProcedimento(const QString& codGrupo,
                                                                     const QString& codigo) override;
    bool atualizarSubgrupoProcedimento(const TSubgrupoProcedimento* subgrupo) override;
    Lista<TSubgrupoProcedimento> pesquisarSubgruposProcedimento(const QString& prefixo) override;
};
