// The getters of the reference-table DAOs of the core's Firebird factory.
#include "core/firebird/unitFirebirdDAOFactory.h"
#include "reference/firebird/codigos/unitFirebirdAtividadeDAO.h"
#include "reference/firebird/codigos/unitFirebirdCEPDAO.h"
#include "reference/firebird/codigos/unitFirebirdEstadoNutricionalDAO.h"
#include "reference/firebird/codigos/unitFirebirdFaixaEtariaDAO.h"
#include "reference/firebird/codigos/unitFirebirdGrupoAtendimentoDAO.h"
#include "reference/firebird/codigos/unitFirebirdRacaCorDAO.h"
#include "reference/firebird/codigos/unitFirebirdSaidaPacienteDAO.h"
#include "reference/firebird/codigos/unitFirebirdSecretariaMunicipalDAO.h"
#include "reference/firebird/codigos/unitFirebirdServicoClassificacaoDAO.h"
#include "reference/firebird/codigos/unitFirebirdTipoAtendimentoDAO.h"
#include "reference/firebird/codigos/unitFirebirdTipoDemandaDAO.h"
#include "reference/firebird/codigos/unitFirebirdTipoLogradouroDAO.h"
#include "reference/firebird/codigos/unitFirebirdTipoTratamentoDAO.h"
#include "reference/firebird/codigos/unitFirebirdTratamentoTFD_DAO.h"
#include "reference/firebird/unitFirebirdCBODAO.h"
#include "reference/firebird/unitFirebirdCIDDAO.h"
#include "reference/firebird/unitFirebirdGrupoProcedimentoDAO.h"
#include "reference/firebird/unitFirebirdGrupoProgramaDAO.h"
#include "reference/firebird/unitFirebirdProcedimentoDAO.h"
#include "reference/firebird/unitFirebirdProfissionalDAO.h"
#include "reference/firebird/unitFirebirdSIASUSDAO.h"
#include "reference/firebird/unitFirebirdSubgrupoProcedimentoDAO.h"

// Each getter here has this form: a call creates a new DAO, nothing is cached or shared, and the
// caller owns the result through the unique_ptr.
std::unique_ptr<TProcedimentoDAO> TFirebirdDAOFactory::getProcedimentoDAO()
{
    // The pointer converts to the interface's type because the concrete class derives from it
    // publicly; its other base, TFirebirdDAO, is private and can't be reached from the result.
    return std::make_unique<TFirebirdProcedimentoDAO>();
}

std::unique_ptr<TCBODAO> TFirebirdDAOFactory::getCBODAO()
{
    // The concrete class must override every pure virtual method of its interface: one added to
    // TCBODAO and not to TFirebirdCBODAO stops the build at this line.
    return std::make_unique<TFirebirdCBODAO>();
}

std::unique_ptr<TProfissionalDAO> TFirebirdDAOFactory::getProfissionalDAO()
{
    return std::make_unique<TFirebirdProfissionalDAO>();
}

std::unique_ptr<TCIDDAO> TFirebirdDAOFactory::getCIDDAO()
{
    // TFirebirdCIDDAO declares no data members of its own, and its lists hold the objects they
    // return, so a result can be kept after the DAO is destroyed.
    return std::make_unique<TFirebirdCIDDAO>();
}

std::unique_ptr<TSIASUSDAO> TFirebirdDAOFactory::getSIASUSDAO()
{
    return std::make_unique<TFirebirdSIASUSDAO>();
}

std::unique_ptr<TTipoAtendimentoDAO> TFirebirdDAOFactory::getTipoAtendimentoDAO()
{
    // make_unique needs the complete class, not just a declaration, so this unit includes the
    // header of each concrete DAO. A new getter needs its include above as well.
    return std::make_unique<TFirebirdTipoAtendimentoDAO>();
}

std::unique_ptr<TSaidaPacienteDAO> TFirebirdDAOFactory::getSaidaPacienteDAO()
{
    return std::make_unique<TFirebirdSaidaPacienteDAO>();
}

std::unique_ptr<TTipoTratamentoDAO> TFirebirdDAOFactory::getTipoTratamentoDAO()
{
    return std::make_unique<TFirebirdTipoTratamentoDAO>();
}

std::unique_ptr<TTipoDemandaDAO> TFirebirdDAOFactory::getTipoDemandaDAO()
{
    return std::make_unique<TFirebirdTipoDemandaDAO>();
}

std::unique_ptr<TEstadoNutricionalDAO> TFirebirdDAOFactory::getEstadoNutricionalDAO()
{
    return std::make_unique<TFirebirdEstadoNutricionalDAO>();
}

// The underscore before DAO is part of the name in the getter, the interface, the concrete class
// and its header; the other getters here have none.
std::unique_ptr<TTratamentoTFD_DAO> TFirebirdDAOFactory::getTratamentoTFD_DAO()
{
    return std::make_unique<TFirebirdTratamentoTFD_DAO>();
}

std::unique_ptr<TRacaCorDAO> TFirebirdDAOFactory::getRacaCorDAO()
{
    return std::make_unique<TFirebirdRacaCorDAO>();
}

std::unique_ptr<TAtividadeDAO> TFirebirdDAOFactory::getAtividadeDAO()
{
    return std::make_unique<TFirebirdAtividadeDAO>();
}

std::unique_ptr<TFaixaEtariaDAO> TFirebirdDAOFactory::getFaixaEtariaDAO()
{
    return std::make_unique<TFirebirdFaixaEtariaDAO>();
}

std::unique_ptr<TSecretariaMunicipalDAO> TFirebirdDAOFactory::getSecretariaMunicipalDAO()
{
    return std::make_unique<TFirebirdSecretariaMunicipalDAO>();
}

std::unique_ptr<TGrupoAtendimentoDAO> TFirebirdDAOFactory::getGrupoAtendimentoDAO()
{
    return std::make_unique<TFirebirdGrupoAtendimentoDAO>();
}

// Told apart from getGrupoProgramaDAO below by the type it serves: this DAO carries
// TGrupoProcedimento objects, that one TGrupoPrograma objects.
std::unique_ptr<TGrupoProcedimentoDAO> TFirebirdDAOFactory::getGrupoProcedimentoDAO()
{
    return std::make_unique<TFirebirdGrupoProcedimentoDAO>();
}

std::unique_ptr<TSubgrupoProcedimentoDAO> TFirebirdDAOFactory::getSubgrupoProcedimentoDAO()
{
    return std::make_unique<TFirebirdSubgrupoProcedimentoDAO>();
}

// This one DAO serves two tables, programa and grupo_atendimento, so a change to the rows of
// grupo_atendimento can also come through here.
std::unique_ptr<TGrupoProgramaDAO> TFirebirdDAOFactory::getGrupoProgramaDAO()
{
    return std::make_unique<TFirebirdGrupoProgramaDAO>();
}

std::unique_ptr<TServicoClassificacaoDAO> TFirebirdDAOFactory::getServicoClassificacaoDAO()
{
    return std::make_unique<TFirebirdServicoClassificacaoDAO>();
}

std::unique_ptr<TTipoLogradouroDAO> TFirebirdDAOFactory::getTipoLogradouroDAO()
{
    return std::make_unique<TFirebirdTipoLogradouroDAO>();
}

std::unique_ptr<TCEPDAO> TFirebirdDAOFactory::getCEPDAO()
{
    // Destroying the result through the interface's pointer relies on the interface having a
    // virtual destructor, as for the other DAOs made here.
    return std::make_unique<TFirebirdCEPDAO>();
}
