/*
 * Writes and looks up health units through TUnidadeSaudeDAO, each call wrapped in operacaoEntidade
 * with its own failure style and fallback value. The insert and the reads show an error box when
 * they fail, while the delete and the update stay silent and only return false. Single reads fall
 * back to null and list reads to an empty list, so after a failure the result looks like one
 * without matches.
 */
#include "core/model/unitUnidadeSaude.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitUnidadeSaudeDAO.h"

// The fallback is 0, not the -1 of the parameter inserts, so a caller that adds up the results
// counts a failed insert as no unit written.
int TUnidadeSaude::inserirUnidadeSaude(const TUnidadeSaude* unidade)
{
    return operacaoEntidade(&TDAOFactory::getUnidadeSaudeDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUnidadeSaude.inserirUnidadeSaude(param1) "), 0,
                            [&](TUnidadeSaudeDAO& dao) { return dao.inserirUnidadeSaude(unidade); });
}

// A delete or an update that fails shows nothing: the caller counts the unit
// as not written.
bool TUnidadeSaude::deletarUnidadeSaude(const QString& codCnesDv)
{
    return operacaoEntidade(&TDAOFactory::getUnidadeSaudeDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TUnidadeSaudeDAO& dao) { return dao.deletarUnidadeSaude(codCnesDv); });
}

// False carries no reason with it, and nothing is shown, so a caller that wants the user to know
// has to report it itself.
bool TUnidadeSaude::atualizarUnidadeSaude(const TUnidadeSaude* unidade)
{
    return operacaoEntidade(&TDAOFactory::getUnidadeSaudeDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TUnidadeSaudeDAO& dao) { return dao.atualizarUnidadeSaude(unidade); });
}

// The name in this result is meant for display: a unit "Posto" in "Lima" comes back as "Posto
// (Lima)". Passing the object on to atualizarUnidadeSaude would carry that suffix into the update,
// so start an edit from buscarUnidadeSaudeCodigo.
std::unique_ptr<TUnidadeSaude> TUnidadeSaude::buscarUnidadeSaude(const QString& codCnesDv)
{
    return operacaoEntidade(&TDAOFactory::getUnidadeSaudeDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUnidadeSaude.buscarUnidadeSaude(param1) "), nullptr,
                            [&](TUnidadeSaudeDAO& dao) { return dao.buscarUnidadeSaude(codCnesDv); });
}

// Shows a box that names this read, so a failure here can be told from one in buscarUnidadeSaude.
std::unique_ptr<TUnidadeSaude> TUnidadeSaude::buscarUnidadeSaudeCodigo(const QString& codCnesDv)
{
    return operacaoEntidade(&TDAOFactory::getUnidadeSaudeDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUnidadeSaude.buscarUnidadeSaudeCodigo(param1) "), nullptr,
                            [&](TUnidadeSaudeDAO& dao) { return dao.buscarUnidadeSaudeCodigo(codCnesDv); });
}

Lista<TUnidadeSaude> TUnidadeSaude::buscarUnidadesSaudeCodigo(const QString& codCnesDv)
{
    // Its box names the single-unit read, as it always has.
    return operacaoEntidade(&TDAOFactory::getUnidadeSaudeDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUnidadeSaude.buscarUnidadeSaude(param1) "), Lista<TUnidadeSaude>(),
                            [&](TUnidadeSaudeDAO& dao) { return dao.buscarUnidadesSaudeCodigo(codCnesDv); });
}

Lista<TUnidadeSaude> TUnidadeSaude::buscarUnidadesSaude(const QString& codigo, const QString& nome)
{
    return operacaoEntidade(&TDAOFactory::getUnidadeSaudeDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUnidadeSaude.buscarUnidadesSaude(param1, param2) "),
                            Lista<TUnidadeSaude>(),
                            [&](TUnidadeSaudeDAO& dao) { return dao.buscarUnidadesSaude(codigo, nome); });
}

// A failed read gives 0 as well, the same as a code that does not exist, so 0 alone does not prove
// that an insert will find the code free.
int TUnidadeSaude::existiUnidadeSaude(const QString& codCnesDv)
{
    return operacaoEntidade(&TDAOFactory::getUnidadeSaudeDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUnidadeSaude.existiUnidadeSaude(param1) "), 0,
                            [&](TUnidadeSaudeDAO& dao) { return dao.existiUnidadeSaude(codCnesDv); });
}

// Gives a single unit despite the plural name; the caller owns it and has to test for null.
std::unique_ptr<TUnidadeSaude> TUnidadeSaude::buscarUnidadesSaudeNome(const QString& nome)
{
    return operacaoEntidade(&TDAOFactory::getUnidadeSaudeDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUnidadeSaude.buscarUnidadesSaudeNome(param1) "), nullptr,
                            [&](TUnidadeSaudeDAO& dao) { return dao.buscarUnidadesSaudeNome(nome); });
}

// An empty list can mean an empty table or a failed read, so do not take it as proof that there
// are no units.
Lista<TUnidadeSaude> TUnidadeSaude::buscarTodasUnidades()
{
    return operacaoEntidade(&TDAOFactory::getUnidadeSaudeDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUnidadeSaude.buscarTodasUnidades "), Lista<TUnidadeSaude>(),
                            [&](TUnidadeSaudeDAO& dao) { return dao.buscarTodasUnidades(); });
}
