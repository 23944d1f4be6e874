/*
 * Abstract queries for street types, called by the static methods of TTipoLogradouro.
 */
#pragma once

#include "reference/model/codigos/unitTipoLogradouro.h"

class TTipoLogradouroDAO {
public:
    virtual ~TTipoLogradouroDAO() = default;

    virtual Lista<TTipoLogradouro> pesquisarTiposLogradouroPorCodigo(const QString& codigo) = 0;
    virtual Lista<TTipoLogradouro> buscarTipoLogradouroPorDescricao(const QString& descricao) = 0;
    virtual Lista<TTipoLogradouro> buscarTodosTiposLogradouro() = 0;
    /* Gives one object owned by the caller, where pesquisarTiposLogradouroPorCodigo gives a list. */
    virtual std::unique_ptr<TTipoLogradouro> buscarTipoLogradouroPorCodigo(const QString& codigo) = 0;
};
