/*
 * Reads the race/colour table through its DAO, either whole or by code. The value given to
 * operacaoEntidade before the lambda is what callers receive after a failure, here an empty list
 * or a null pointer.
 */
#include "reference/model/codigos/unitRacaCor.h"

#include "core/model/unitEntidade.h"
#include "reference/model/codigos/unitRacaCorDAO.h"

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
