/*
 * Reads and deletes a requisition together with its procedures, which the DAO handles in separate
 * calls that are joined here.
 */
#include "requisitions/model/unitRequisicao.h"

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitEntidade.h"
#include "requisitions/model/unitListaProcedimentos.h"
#include "requisitions/model/unitRequisicaoDAO.h"

TProcedimento* TRequisicao::getProcedimento(int indice) const
{
    // The list keeps ownership, so the pointer dangles once setProcedimentos replaces the list.
    return procedimentoNaPosicao(procedimentos, indice);
}

std::unique_ptr<TRequisicao> TRequisicao::buscarRequisicao(const QString& codigo, const QString& tipo)
{
    return operacaoEntidade(&TDAOFactory::getRequisicaoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitRequisica.buscarRequisicao(param1, param2)"),
                            std::unique_ptr<TRequisicao>(), [&](TRequisicaoDAO& dao) {
                                std::unique_ptr<TRequisicao> requisicao = dao.buscarRequisicao(codigo, tipo);
                                // Procedures are read only for a requisition that was found. If
                                // this second read throws, the answer is the empty pointer, not a
                                // requisition lacking its procedures.
                                if (requisicao)
                                    requisicao->setProcedimentos(dao.buscarProcedimentosRequisicao(codigo, tipo));
                                return requisicao;
                            });
}

bool TRequisicao::deletarRequisicao(const QString& codigo, const QString& tipo)
{
    try {
        comDAO(&TDAOFactory::getRequisicaoDAO, [&](TRequisicaoDAO& dao) {
            emUmaTransacao([&] {
                // Both answers are ignored, because false only means that no row matched; a failed
                // statement throws, and the transaction then undoes the procedures' deletion too.
                dao.deletarProcedimentosRequisicao(codigo, tipo);
                dao.deletarRequisicao(codigo, tipo);
            });
        });
        return true;
    } catch (const EAbortoSilencioso&) {
        // A silent abort goes on to the caller without a box, so the method then gives no answer.
        throw;
    } catch (const std::exception& erro) {
        // This box has no line break between the operation and the message.
        mensagemCaixa(QStringLiteral("Erro"),
                      QStringLiteral("#Erro : unitRequisica.deletarRequisicao.?") + QString::fromUtf8(erro.what()));
        return false;
    }
}
