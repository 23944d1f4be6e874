/*
 * Reads the TRacaCor entries through their DAO, all of them or one by code. operacaoEntidade runs
 * the query and gets the fallback to use: an empty list, or null for the single entry.
 */
#include "reference/unitRacaCor.h"

#include "core/unitEntidade.h"
#include "reference/unitRacaCorDAO.h"

Lista<TRacaCor> TRacaCor::buscarRacaCor()
{
    return operacaoEntidade(&TDAOFactory::getRacaCorDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitRacaCor.buscarRacaCor "), Lista<TRacaCor>(),
                            [](TRacaCorDAO& dao) { return dao.buscarRacaCor(); });
}

std::unique_ptr<TRacaCor> TRacaCor::pesquisarRacaCor(const QString& cod)
{
    return operacaoEntidade(&TDAOFactory::getRacaCorDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitRacaCor.pesquisarRacaCor "), nullptr,
                            [&](TRacaCorDAO& dao) { return dao.pesquisarRacaCor(cod); });
}
