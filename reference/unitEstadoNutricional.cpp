/*
 * Reads the nutritional states through their DAO, as a whole list or one by code. Both paths go
 * through operacaoEntidade, which gets the getter, the query and a fallback: an empty list or
 * null.
 */
#include "reference/unitEstadoNutricional.h"

#include "core/unitEntidade.h"
#include "reference/unitEstadoNutricionalDAO.h"

Lista<TEstadoNutricional> TEstadoNutricional::buscarEstadoNutricional()
{
    return operacaoEntidade(&TDAOFactory::getEstadoNutricionalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitEstadoNutricional.buscarEstadoNutricional(param1) "),
                            Lista<TEstadoNutricional>(),
                            [](TEstadoNutricionalDAO& dao) { return dao.buscarEstadoNutricional(); });
}

// The result may be null, so test it before use.
std::unique_ptr<TEstadoNutricional> TEstadoNutricional::pesquisarestadonutriconal(const QString& cod)
{
    return operacaoEntidade(&TDAOFactory::getEstadoNutricionalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitEstadoNutricional.pesquisarestadonutriconal "), nullptr,
                            [&](TEstadoNutricionalDAO& dao) { return dao.pesquisarestadonutriconal(cod); });
}
