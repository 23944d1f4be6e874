// The getters of the requisition DAOs of the core's Firebird factory.
#include "core/firebird/unitFirebirdDAOFactory.h"
#include "requisitions/firebird/unitFirebirdFaixaRequisicaoDAO.h"
#include "requisitions/firebird/unitFirebirdRequisicaoCanceladaDAO.h"
#include "requisitions/firebird/unitFirebirdRequisicaoDAO.h"
#include "requisitions/firebird/unitFirebirdRequisicaoDistribuidaDAO.h"
#include "requisitions/firebird/unitFirebirdRequisicaoRecebidaDAO.h"
#include "requisitions/firebird/unitFirebirdRequisicaoRejeitadaDAO.h"

// This getter and those below build a new DAO at each call and keep no copy, so the caller owns it
// and its life ends with the returned pointer. The conversion to the base type needs public
// inheritance, and deletion through that base needs a virtual destructor there.
std::unique_ptr<TRequisicaoDistribuidaDAO> TFirebirdDAOFactory::getRequisicaoDistribuidaDAO()
{
    return std::make_unique<TFirebirdRequisicaoDistribuidaDAO>();
}

std::unique_ptr<TRequisicaoRejeitadaDAO> TFirebirdDAOFactory::getRequisicaoRejeitadaDAO()
{
    return std::make_unique<TFirebirdRequisicaoRejeitadaDAO>();
}

std::unique_ptr<TRequisicaoRecebidaDAO> TFirebirdDAOFactory::getRequisicaoRecebidaDAO()
{
    return std::make_unique<TFirebirdRequisicaoRecebidaDAO>();
}

std::unique_ptr<TRequisicaoCanceladaDAO> TFirebirdDAOFactory::getRequisicaoCanceladaDAO()
{
    return std::make_unique<TFirebirdRequisicaoCanceladaDAO>();
}

std::unique_ptr<TRequisicaoDAO> TFirebirdDAOFactory::getRequisicaoDAO()
{
    return std::make_unique<TFirebirdRequisicaoDAO>();
}

// make_unique needs the complete concrete class, so a DAO added here also needs its header
// included above; callers depend on the returned base type only.
std::unique_ptr<TFaixaRequisicaoDAO> TFirebirdDAOFactory::getFaixaRequisicaoDAO()
{
    return std::make_unique<TFirebirdFaixaRequisicaoDAO>();
}
