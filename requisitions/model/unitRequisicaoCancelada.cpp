/*
 * Stores a cancellation, either alone or together with its effects on the distributed number and
 * the keyed requisition. The full cancellation takes three DAOs from one factory and runs their
 * writes in one transaction, where an exception undoes them all. Its two checks throw because the
 * DAOs report an unmatched row by their answer, which alone would not stop the commit.
 */
#include "requisitions/model/unitRequisicaoCancelada.h"

#include "core/model/unitEntidade.h"
#include "core/db/unitFirebirdDAO.h"
#include "requisitions/model/unitRequisicaoCanceladaDAO.h"
#include "requisitions/model/unitRequisicaoDAO.h"
#include "requisitions/model/unitRequisicaoDistribuidaDAO.h"

#include <stdexcept>

int TRequisicaoCancelada::inserirRequisicaoCancelada(const TRequisicaoCancelada* cancelada)
{
    return operacaoEntidade(&TDAOFactory::getRequisicaoCanceladaDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitRequisicaoCancelada.inserirRequisicaoCancelada(param1)"), -1,
                            [&](TRequisicaoCanceladaDAO& dao) { return dao.inserirRequisicaoCancelada(cancelada); });
}

bool TRequisicaoCancelada::cancelarRequisicao(const TRequisicaoCancelada& cancelada)
{
    const QString& numero = cancelada.codRequisicao;
    const QString& tipo = cancelada.tipRequisicao;
    try {
        const auto fabrica = TDAOFactory::getDAOFactory(1);
        const auto canceladas = fabrica->getRequisicaoCanceladaDAO();
        const auto distribuidas = fabrica->getRequisicaoDistribuidaDAO();
        const auto requisicoes = fabrica->getRequisicaoDAO();
        emUmaTransacao([&] {
            if (canceladas->inserirRequisicaoCancelada(&cancelada) != 1)
                throw std::runtime_error("O cancelamento da requisição não foi gravado.");
            // False means that no distributed number matched. Throwing takes back the cancellation
            // just inserted: number 123 of kind P, if not distributed, leaves no cancellation row
            // behind.
            if (!distribuidas->atualizarRequisicaoDistribuida(numero, QStringLiteral("C"), tipo))
                throw std::runtime_error(
                    QStringLiteral("A requisição %1 (%2) não está entre as requisições distribuídas.")
                        .arg(numero, tipo)
                        .toStdString());
            // These answers are not checked, so a number never keyed, with nothing to delete,
            // still commits.
            requisicoes->deletarProcedimentosRequisicao(numero, tipo);
            requisicoes->deletarRequisicao(numero, tipo);
        });
        return true;
    } catch (const EAbortoSilencioso&) {
        throw;
    } catch (const std::exception& erro) {
        relatarFalha(EstiloFalha::CaixaErro, QStringLiteral("unitRequisicaoCancelada.cancelarRequisicao(param1)"),
                     erro);
        return false;
    }
}
