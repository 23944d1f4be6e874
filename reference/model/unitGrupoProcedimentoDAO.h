#pragma once

#include "reference/model/unitGrupoProcedimento.h"

class TGrupoProcedimentoDAO {
public:
    virtual ~TGrupoProcedimentoDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row), also in the deletes, updates and checks that
    // answer bool: false only says that no row matched (or none was given).
    virtual int inserirGrupoProcedimento(const TGrupoProcedimento* grupo) = 0;
    virtual bool deletarGrupoProcedimento(const QString& codigo) = 0;
    virtual std::unique_ptr<TGrupoProcedimento> buscarGrupoProcedimento(const QString& codigo) = 0;
    virtual bool atualizarGrupoProcedimento(const TGrupoProcedimento* grupo) = 0;
    virtual Lista<TGrupoProcedimento> pesquisarGruposProcedimento(const QString& prefixo) = 0;
};
