/*
 * Static lookups of municipalities, each handed to the TMunicipioDAO that a TDAOFactory getter
 * supplies. operacaoEntidade receives the getter, the failure style, the text for the error box,
 * the value to return on failure and the DAO call itself. The lookups here share the box style, so
 * a failed read is shown to the user and then looks to the caller just like a read that matched no
 * row.
 */
#include "core/model/unitMunicipio.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitMunicipioDAO.h"

std::unique_ptr<TMunicipio> TMunicipio::buscarMunicipio(const QString& codigo)
{
    return operacaoEntidade(&TDAOFactory::getMunicipioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitMunicipio.buscarMunicipio(param1) "), nullptr,
                            [&](TMunicipioDAO& dao) { return dao.buscarMunicipio(codigo); });
}

std::unique_ptr<TMunicipio> TMunicipio::buscarMunicipioCodigo(const QString& codigo)
{
    return operacaoEntidade(&TDAOFactory::getMunicipioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitMunicipio.buscarMunicipioCodigo(param1) "), nullptr,
                            [&](TMunicipioDAO& dao) { return dao.buscarMunicipioCodigo(codigo); });
}

Lista<TMunicipio> TMunicipio::buscarMunicipios(const QString& codigo)
{
    // The failure value is an empty list, so a caller can loop over the result without testing it
    // first.
    return operacaoEntidade(&TDAOFactory::getMunicipioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitMunicipio.buscarMunicipios(param1) "), Lista<TMunicipio>(),
                            [&](TMunicipioDAO& dao) { return dao.buscarMunicipios(codigo); });
}

Lista<TMunicipio> TMunicipio::buscarMunicipios(const QString& codigo, const QString& descricao)
{
    // The DAO method has a name of its own, which keeps this search apart from the one-argument
    // search by code.
    return operacaoEntidade(&TDAOFactory::getMunicipioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitMunicipio.buscarMunicipios(param1, param2)"), Lista<TMunicipio>(),
                            [&](TMunicipioDAO& dao) { return dao.buscarMunicipiosPorDescricao(codigo, descricao); });
}

Lista<TMunicipio> TMunicipio::buscarTodosMunicipios()
{
    return operacaoEntidade(&TDAOFactory::getMunicipioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitMunicipio.buscarTodosMunicipios"), Lista<TMunicipio>(),
                            [&](TMunicipioDAO& dao) { return dao.buscarTodosMunicipios(); });
}
