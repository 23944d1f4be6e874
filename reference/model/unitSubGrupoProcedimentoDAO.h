#pragma once

#include "reference/model/unitSubgrupoProcedimento.h"

class TSubgrupoProcedimentoDAO {
public:
    virtual ~TSubgrupoProcedimentoDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row), also in the deletes, updates and checks that
    // answer bool: false only says that no row matched (or none was given).
    virtual int inserirSubgrupoProcedimento(const TSubgrupoProcedimento* subgrupo) = 0;
    virtual bool deletarSubgrupoProcedimento(const QString& codGrupo, const QString& codigo) = 0;
    virtual std::unique_ptr<TSubgrupoProcedimento> buscarSubgrupoProcedimento(const QString& codGrupo,
                                                                             const QString& codigo) = 0;
    virtual bool atualizarSubgrupoProcedimento(const TSubgrupoProcedimento* subgrupo) = 0;
    virtual Lista<TSubgrupoProcedimento> pesquisarSubgruposProcedimento(const QString& prefixo) = 0;
};
