/*
 * Declares the Firebird version of the TGrupoDAO interface. Single lookups hand ownership to the
 * caller and can return null, so the result has to be tested before use.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitGrupoDAO.h"

class TFirebirdGrupoDAO : public TGrupoDAO, private TFirebirdDAO {
public:
    int inserirGrupo(const TGrupo* grupo) override;
    bool atualizarGrupo(const TGrupo* grupo) override;
    bool deletarGrupo(int codigo) override;
    std::unique_ptr<TGrupo> buscarGrupo(int codigo) override;
    std::unique_ptr<TGrupo> buscarGrupoPorDescricao(const QString& descricao) override;
    Lista<TGrupo> pesquisarGrupos(const QString& descricao) override;
    Lista<TGrupo> buscarTodosGrupos() override;
};
