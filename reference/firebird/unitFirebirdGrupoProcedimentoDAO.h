/*
 * Declares the Firebird implementation of TGrupoProcedimentoDAO, which finds, inserts, changes and
 * deletes procedure groups by code and lists them by code prefix, with the database helpers
 * inherited privately.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/unitGrupoProcedimentoDAO.h"

class TFirebirdGrupoProcedimentoDAO : public TGrupoProcedimentoDAO, private TFirebirdDAO {
public:
    int inserirGrupoProcedimento(const TGrupoProcedimento* grupo) override;
    bool deletarGrupoProcedimento(const QString& codigo) override;
    std::unique_ptr<TGrupoProcedimento> buscarGrupoProcedimento(const QString& codigo) override;
    bool atualizarGrupoProcedimento(const TGrupoProcedimento* grupo) override;
    Lista<TGrupoProcedimento> pesquisarGruposProcedimento(const QString& prefixo) override;
};
