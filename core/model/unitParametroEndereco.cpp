/*
 * Stores, reads and clears the contact row through TParametroEnderecoDAO, with a box or silence on
 * failure depending on the operation. The two writes fall back to -1, which no row count can
 * equal, so a caller can tell a failure from 0 rows inserted.
 */
#include "core/model/unitParametroEndereco.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitParametroEnderecoDAO.h"

int TParametroEndereco::inserirParametroEndereco(const TParametroEndereco* endereco)
{
    return operacaoEntidade(&TDAOFactory::getParametroEnderecoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroEndereco.inserirParametroEndereco"), -1,
                            [&](TParametroEnderecoDAO& dao) { return dao.inserirParametroEndereco(endereco); });
}

std::unique_ptr<TParametroEndereco> TParametroEndereco::buscarParametroEndereco()
{
    return operacaoEntidade(&TDAOFactory::getParametroEnderecoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroEndereco.buscarParametroEndereco "), nullptr,
                            [](TParametroEnderecoDAO& dao) { return dao.buscarParametroEndereco(); });
}

// The DAO's row count is dropped; the 0 only gives the failure path a value of the same type.
void TParametroEndereco::deletarTodosParametros()
{
    // A delete that fails shows nothing.
    operacaoEntidade(&TDAOFactory::getParametroEnderecoDAO, EstiloFalha::Silenciosa, QString(), 0,
                     [](TParametroEnderecoDAO& dao) { return dao.deletarTodosParametros(); });
}

// Uses one DAO call instead of deletarTodosParametros followed by inserirParametroEndereco: as two
// separate operations, a failed insert would leave the table already emptied.
int TParametroEndereco::gravarParametroEndereco(const TParametroEndereco* endereco)
{
    // A failed save is the failed insert to the user: the insert's box.
    return operacaoEntidade(&TDAOFactory::getParametroEnderecoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroEndereco.inserirParametroEndereco"), -1,
                            [&](TParametroEnderecoDAO& dao) { return dao.gravarParametroEndereco(endereco); });
}
