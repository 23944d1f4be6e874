// The getters of the production DAOs of the core's Firebird factory.
#include "core/firebird/unitFirebirdDAOFactory.h"
#include "production/firebird/unitFirebirdArquivoBPADAO.h"
#include "production/firebird/unitFirebirdAtendimentoConsolidadoDAO.h"
#include "production/firebird/unitFirebirdAtendimentoIndividualizadoDAO.h"
#include "production/firebird/unitFirebirdCampoTabelaDAO.h"
#include "production/firebird/unitFirebirdImportacaoExportacaoProducaoDAO.h"
#include "production/firebird/unitFirebirdMorbidadeDAO.h"
#include "production/firebird/unitFirebirdPacienteDAO.h"
#include "production/firebird/unitFirebirdProcedenciaDAO.h"

// Each call builds a new DAO that the caller owns; the factory keeps no copy. The XML import
// creates its TFirebirdPacienteDAO directly, so a replacement made only here would not reach it.
std::unique_ptr<TPacienteDAO> TFirebirdDAOFactory::getPacienteDAO()
{
    return std::make_unique<TFirebirdPacienteDAO>();
}

// The concrete class inherits TFirebirdDAO privately, so callers holding this pointer see the
// interface and not the database helpers. Its static statements and insercao() are reached through
// the class name, without this getter.
std::unique_ptr<TAtendimentoIndividualizadoDAO> TFirebirdDAOFactory::getAtendimentoIndividualizadoDAO()
{
    return std::make_unique<TFirebirdAtendimentoIndividualizadoDAO>();
}

std::unique_ptr<TAtendimentoConsolidadoDAO> TFirebirdDAOFactory::getAtendimentoConsolidadoDAO()
{
    return std::make_unique<TFirebirdAtendimentoConsolidadoDAO>();
}

std::unique_ptr<TCampoTabelaDAO> TFirebirdDAOFactory::getCampoTabelaDAO()
{
    return std::make_unique<TFirebirdCampoTabelaDAO>();
}

std::unique_ptr<TArquivoBPADAO> TFirebirdDAOFactory::getArquivoBPADAO()
{
    return std::make_unique<TFirebirdArquivoBPADAO>();
}

// An import runs its whole transaction on the returned object and hands it to the attendance code
// generator, so the object must live until the call returns.
std::unique_ptr<TImportacaoExportacaoProducaoDAO> TFirebirdDAOFactory::getImportacaoExportacaoProducaoDAO()
{
    return std::make_unique<TFirebirdImportacaoExportacaoProducaoDAO>();
}

std::unique_ptr<TProcedenciaDAO> TFirebirdDAOFactory::getProcedenciaDAO()
{
    return std::make_unique<TFirebirdProcedenciaDAO>();
}

std::unique_ptr<TMorbidadeDAO> TFirebirdDAOFactory::getMorbidadeDAO()
{
    return std::make_unique<TFirebirdMorbidadeDAO>();
}
