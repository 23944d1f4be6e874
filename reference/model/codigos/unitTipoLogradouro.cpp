/*
 * Looks up street types by code or by description through the DAO from TDAOFactory. Each method
 * wraps one DAO call in operacaoEntidade, which shows an error box on failure and returns the
 * empty value given here.
 */
#include "reference/model/codigos/unitTipoLogradouro.h"

#include "core/model/unitEntidade.h"
#include "reference/model/codigos/unitTipoLogradouroDAO.h"

Lista<TTipoLogradouro> TTipoLogradouro::pesquisarTiposLogradouroPorCodigo(const QString& codigo)
{
    // Answers with a list even though it searches by code; buscarTipoLogradouroPorCodigo gives a
    // single object instead.
    return operacaoEntidade(
        &TDAOFactory::getTipoLogradouroDAO, EstiloFalha::CaixaErro,
        QStringLiteral("unitTipoLogradouro.pesquisarTiposLogradouroPorCodigo(codigoLogradouro: String) "),
        Lista<TTipoLogradouro>(),
        [&](TTipoLogradouroDAO& dao) { return dao.pesquisarTiposLogradouroPorCodigo(codigo); });
}

Lista<TTipoLogradouro> TTipoLogradouro::buscarTipoLogradouroPorDescricao(const QString& descricao)
{
    return operacaoEntidade(
        &TDAOFactory::getTipoLogradouroDAO, EstiloFalha::CaixaErro,
        QStringLiteral("unitTipoLogradouro.buscarTipoLogradouroPorDescricao(descricao: String) "),
        Lista<TTipoLogradouro>(),
        [&](TTipoLogradouroDAO& dao) { return dao.buscarTipoLogradouroPorDescricao(descricao); });
}

std::unique_ptr<TTipoLogradouro> TTipoLogradouro::buscarTipoLogradouroPorCodigo(const QString& codigo)
{
    // The result may be null, after the error box or when no type was found, so check it first.
    return operacaoEntidade(
        &TDAOFactory::getTipoLogradouroDAO, EstiloFalha::CaixaErro,
        QStringLiteral("unitTipoLogradouro.buscarTipoLogradouroPorCodigo(codigoLogradouro: String) "), nullptr,
        [&](TTipoLogradouroDAO& dao) { return dao.buscarTipoLogradouroPorCodigo(codigo); });
}
