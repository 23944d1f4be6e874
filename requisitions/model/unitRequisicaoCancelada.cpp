#include "requisitions/model/unitRequisicaoCancelada.h"

#include "core/model/unitEntidade.h"
#include "requisitions/model/unitRequisicaoCanceladaDAO.h"

int TRequisicaoCancelada::inserirRequisicaoCancelada(const TRequisicaoCancelada* cancelada)
{
    return operacaoEntidade(&TDAOFactory::getRequisicaoCanceladaDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitRequisicaoCancelada.inserirRequisicaoCancelada(param1)"), -1,
                            [&](TRequisicaoCanceladaDAO& dao) { return dao.inserirRequisicaoCancelada(cancelada); });
}
