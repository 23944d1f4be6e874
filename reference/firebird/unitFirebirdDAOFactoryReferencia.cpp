// The getters of the reference-table DAOs of the core's Firebird factory.
#include "core/firebird/unitFirebirdDAOFactory.h"
#include "reference/firebird/unitFirebirdCBODAO.h"
#include "reference/firebird/unitFirebirdProcedimentoDAO.h"
#include "reference/firebird/unitFirebirdProfissionalDAO.h"

std::unique_ptr<TProcedimentoDAO> TFirebirdDAOFactory::getProcedimentoDAO()
{
    return std::make_unique<TFirebirdProcedimentoDAO>();
}

std::unique_ptr<TCBODAO> TFirebirdDAOFactory::getCBODAO()
{
    return std::make_unique<TFirebirdCBODAO>();
}

std::unique_ptr<TProfissionalDAO> TFirebirdDAOFactory::getProfissionalDAO()
{
    return std::make_unique<TFirebirdProfissionalDAO>();
}
