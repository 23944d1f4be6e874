#pragma once

#include "reference/model/unitSubgrupoProcedimento.h"

class TSubgrupoProcedimentoDAO {
public:
    virtual ~TSubgrupoProcedimentoDAO() = default;

    virtual int inserirSubgrupoProcedimento(const TSubgrupoProcedimento* subgrupo) = 0;
    virtual bool deletarSubgrupoProcedimento(const QString& codGrupo, const QString& codigo) = 0;
    virtual std::unique_ptr<TSubgrupoProcedimento> buscarSubgrupoProcedimento(const QString& codGrupo,
                                                                             const QString& codigo) = 0;
    virtual bool atualizarSubgrupoProcedimento(const TSubgrupoProcedimento* subgrupo) = 0;
    virtual Lista<TSubgrupoProcedimento> pesquisarSubgruposProcedimento(const QString& prefixo) = 0;
};
