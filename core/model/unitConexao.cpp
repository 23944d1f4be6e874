/*
 * Runs the factory's connection test and turns an exception into the "Erro" box and false.
 */
#include "core/model/unitConexao.h"

#include "core/model/unitDAOFactory.h"
#include "core/platform/unitUteis.h"

bool TConexao::testarConexao(const QString& database, const QString& hostname, int porta)
{
    try {
        // A false from the factory itself is passed on with no box; only an exception shows one.
        return TDAOFactory::getDAOFactory(1)->testarConexao(database, hostname, porta);
    } catch (const std::exception& erro) {
        mensagemCaixa(QStringLiteral("Erro"),
                      QStringLiteral("#Erro : unitConexao.testarConexao(String, String, integer) \r\n")
                          + QString::fromUtf8(erro.what()));
        return false;
    }
}
