/*
 * Declares read-only Firebird access to TTipoLogradouro records behind the TTipoLogradouroDAO
 * interface.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitTipoLogradouroDAO.h"

class TFirebirdTipoLogradouroDAO : public TTipoLogradouroDAO, private TFirebirdDAO {
public:
    Lista<TTipoLogradouro> pesquisarTiposLogradouroPorCodigo(const QString& codigo) override;
    /* Results come without the status, which the other searches fill in. */
    Lista<TTipoLogradouro> buscarTipoLogradouroPorDescricao(const QString& descricao) override;
    Lista<TTipoLogradouro> buscarTodosTiposLogradouro() override;
    std::unique_ptr<TTipoLogradouro> buscarTipoLogradouroPorCodigo(const QString& codigo) override;
};
