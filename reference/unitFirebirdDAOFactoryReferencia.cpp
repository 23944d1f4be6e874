// The getters of the reference-table DAOs of the core's Firebird factory.
#include "core/unitFirebirdDAOFactory.h"
#include "reference/unitFirebirdCBODAO.h"
#include "reference/unitFirebirdProcedimentoDAO.h"
#include "reference/unitFirebirdProfissionalDAO.h"

// Like its two neighbours, builds a new DAO on each call and gives the caller sole ownership under
// the abstract type, so callers never name the Firebird class.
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
