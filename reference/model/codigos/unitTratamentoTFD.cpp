/*
 * Reads TTratamentoTFD rows, all or one by code, through the DAO that TDAOFactory supplies, with
 * an error box when the read fails.
 */
#include "reference/model/codigos/unitTratamentoTFD.h"

#include "core/model/unitEntidade.h"
#include "reference/model/codigos/unitTratamentoTFD_DAO.h"

Lista<TTratamentoTFD> TTratamentoTFD::carregarTratamentoTFD()
{
    return operacaoEntidade(&TDAOFactory::getTratamentoTFD_DAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitTratamentoTFD.carregarTratamentoTFD(param1) "), Lista<TTratamentoTFD>(),
                            [](TTratamentoTFD_DAO& dao) { return dao.carregarTratamentoTFD(); });
}

std::unique_ptr<TTratamentoTFD> TTratamentoTFD::pesquisarTratamentoTFD(const QString& cod)
{
    // Null stands for both a missing code and a failed read, so the caller must check before
    // dereferencing.
    return operacaoEntidade(&TDAOFactory::getTratamentoTFD_DAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitTratamentoTFD.pesquisarTratamentoTFD "), nullptr,
                            [&](TTratamentoTFD_DAO& dao) { return dao.pesquisarTratamentoTFD(cod); });
}
