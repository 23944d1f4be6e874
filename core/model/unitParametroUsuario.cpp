/*
 * Copies a unit and a municipality into the parameters object, and reads and writes the parameters
 * row through TParametroUsuarioDAO. Reads fall back to null or an empty list and writes that
 * report a result to -1, each after an error box; clearing the table fails silently.
 */
#include "core/model/unitParametroUsuario.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitParametroUsuarioDAO.h"

// Copies field by field into the unit held here, so its codSiasus keeps whatever it had: after a
// second unit is set, the value read back does not come from that unit.
void TParametroUsuario::setUnidadeSaude(const TUnidadeSaude& valor)
{
    unidadeSaude.setCodCnes(valor.getCodCnes());
    unidadeSaude.setCodMunicipio(valor.getCodMunicipio());
    unidadeSaude.setRazaoSocial(valor.getRazaoSocial());
    unidadeSaude.setCodCnesDv(valor.getCodCnesDv());
    unidadeSaude.setNome(valor.getNome());
}

// The state's name from an earlier municipality stays too, so descricaoUf may not belong to the
// codigo beside it.
void TParametroUsuario::setMunicipio(const TMunicipio& valor)
{
    municipio.copiarColunas(valor);
}

std::unique_ptr<TParametroUsuario> TParametroUsuario::buscarParametroUsuario()
{
    return operacaoEntidade(&TDAOFactory::getParametroUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroUsuario.buscarParametroUsuario "), nullptr,
                            [](TParametroUsuarioDAO& dao) { return dao.buscarParametroUsuario(); });
}

// An empty list stands both for a table without rows and for a failed read; only the box tells
// them apart.
Lista<TParametroUsuario> TParametroUsuario::buscarParametrosUsuario()
{
    return operacaoEntidade(&TDAOFactory::getParametroUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroUsuario.buscarParametrosUsuario "), Lista<TParametroUsuario>(),
                            [](TParametroUsuarioDAO& dao) { return dao.buscarParametrosUsuario(); });
}

int TParametroUsuario::inserirParametroUsuario(const TParametroUsuario* parametro)
{
    return operacaoEntidade(&TDAOFactory::getParametroUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroUsuario.inserirParametroUsuario(param1)"), -1,
                            [&](TParametroUsuarioDAO& dao) { return dao.inserirParametroUsuario(parametro); });
}

void TParametroUsuario::deleteTodasParametro()
{
    // A delete that fails shows nothing.
    operacaoEntidade(&TDAOFactory::getParametroUsuarioDAO, EstiloFalha::Silenciosa, QString(), 0,
                     [](TParametroUsuarioDAO& dao) { return dao.deleteTodasParametro(); });
}

// The delete and the insert have to stay inside this single DAO call, because calling
// deleteTodasParametro and then inserirParametroUsuario would lose the old row when the insert
// fails.
int TParametroUsuario::gravarParametroUsuario(const TParametroUsuario* parametro)
{
    // A failed save is the failed insert to the user: the insert's box.
    return operacaoEntidade(&TDAOFactory::getParametroUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroUsuario.inserirParametroUsuario(param1)"), -1,
                            [&](TParametroUsuarioDAO& dao) { return dao.gravarParametroUsuario(parametro); });
}
