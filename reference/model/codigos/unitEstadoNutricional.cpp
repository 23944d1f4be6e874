/*
 * Lists the nutritional states or finds one by code, each through a DAO call wrapped by
 * operacaoEntidade. A failure shows an error box and becomes an empty list or a null pointer.
 */
#include "reference/model/codigos/unitEstadoNutricional.h"

#include "core/model/unitEntidade.h"
#include "reference/model/codigos/unitEstadoNutricionalDAO.h"

Lista<TEstadoNutricional> TEstadoNutricional::buscarEstadoNutricional()
{
    return operacaoEntidade(&TDAOFactory::getEstadoNutricionalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitEstadoNutricional.buscarEstadoNutricional(param1) "),
                            Lista<TEstadoNutricional>(),
                            [](TEstadoNutricionalDAO& dao) { return dao.buscarEstadoNutricional(); });
}

// Null stands for a failed read, so callers must test the pointer before using it.
std::unique_ptr<TEstadoNutricional> TEstadoNutricional::pesquisarestadonutriconal(const QString& cod)
{
    return operacaoEntidade(&TDAOFactory::getEstadoNutricionalDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitEstadoNutricional.pesquisarestadonutriconal "), nullptr,
                            [&](TEstadoNutricionalDAO& dao) { return dao.pesquisarestadonutriconal(cod); });
}
