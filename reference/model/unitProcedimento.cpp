/*
 * Runs the procedure operations of TProcedimento on the procedure DAO, in two styles. The
 * searches, the listing and the insert go through the local operacao helper, which shows the error
 * box on a failure and gives back null, an empty list or -1. The check, the update and the deletes
 * call operacaoEntidade directly with the silent style and give back false. Filters are passed on
 * as they come; applying them is left to the DAO.
 */
#include "reference/model/unitProcedimento.h"

#include "core/model/unitEntidade.h"
#include "reference/model/unitProcedimentoDAO.h"

namespace {

// Puts the unit name before the text: "buscarProcedimento(param1)" becomes
// "unitProcedimento.buscarProcedimento(param1)". Keep these texts in ASCII, because QLatin1String
// would turn an accented letter saved as UTF-8 into two characters.
template <class Falha, class F>
auto operacao(const char* assinatura, Falha falha, F&& chamada)
{
    return operacaoEntidade(&TDAOFactory::getProcedimentoDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitProcedimento.") + QLatin1String(assinatura), std::move(falha),
                            std::forward<F>(chamada));
}

} // namespace

std::unique_ptr<TProcedimento> TProcedimento::buscarProcedimento(const QString& codproc)
{
    return operacao("buscarProcedimento(param1)", nullptr,
                    [&](TProcedimentoDAO& dao) { return dao.buscarProcedimento(codproc); });
}

Lista<TProcedimento> TProcedimento::buscarProcedimentos(const QString& codproc, const QString& cbo,
                                                        const QString& sexo, const QString& idade)
{
    return operacao("buscarProcedimentos(param1)", Lista<TProcedimento>(),
                    [&](TProcedimentoDAO& dao) { return dao.buscarProcedimentos(codproc, cbo, sexo, idade); });
}

Lista<TProcedimento> TProcedimento::buscarTodosProcedimentosCID(const QString& codproc, const QString& nome,
                                                                const QString& cbo, const QString& cid,
                                                                const QString& sexo, const QString& idade)
{
    // The parameter list in this text is only a label for the error box; the six filters reach the
    // DAO through the lambda.
    return operacao("buscarTodosProcedimentosCID(param1, param2, param3)", Lista<TProcedimento>(),
                    [&](TProcedimentoDAO& dao) {
                        return dao.buscarTodosProcedimentosCID(codproc, nome, cbo, cid, sexo, idade);
                    });
}

// Here the requisition kind comes before cbo, while the CID search takes cbo third and cid fourth.
// All are QString, so a swapped argument still compiles and merely filters wrongly.
Lista<TProcedimento> TProcedimento::buscarTodosProcedimentos(const QString& codproc, const QString& nome,
                                                             const QString& tipoRequisicao, const QString& cbo,
                                                             const QString& sexo, const QString& idade)
{
    return operacao("buscarTodosProcedimentos(param1, param2, param3)", Lista<TProcedimento>(),
                    [&](TProcedimentoDAO& dao) {
                        return dao.buscarTodosProcedimentos(codproc, nome, tipoRequisicao, cbo, sexo, idade);
                    });
}

// The check, the update and the deletes show nothing when they fail: the
// table update counts the procedure as not there or not written.
bool TProcedimento::existiProcedimento(const QString& codigo)
{
    // The DAO answers false for no matching row and throws when the statement fails; here both
    // become false, so a caller cannot tell them apart.
    return operacaoEntidade(&TDAOFactory::getProcedimentoDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TProcedimentoDAO& dao) { return dao.existiProcedimento(codigo); });
}

int TProcedimento::inserirProcedimento(const TProcedimento* procedimento)
{
    // By the DAO's contract a null procedure also gives -1, but without an exception, so that -1
    // comes with no box.
    return operacao("inserirProcedimento(param1)", -1,
                    [&](TProcedimentoDAO& dao) { return dao.inserirProcedimento(procedimento); });
}

bool TProcedimento::atualizarProcedimento(const TProcedimento* procedimento)
{
    return operacaoEntidade(&TDAOFactory::getProcedimentoDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TProcedimentoDAO& dao) { return dao.atualizarProcedimento(procedimento); });
}

bool TProcedimento::deletarProcedimento(const QString& codigo)
{
    return operacaoEntidade(&TDAOFactory::getProcedimentoDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TProcedimentoDAO& dao) { return dao.deletarProcedimento(codigo); });
}

bool TProcedimento::deletarTodosProcedimentos()
{
    // False also covers a table that was already empty, since the DAO answers false when no row
    // matched.
    return operacaoEntidade(&TDAOFactory::getProcedimentoDAO, EstiloFalha::Silenciosa, QString(), false,
                            [](TProcedimentoDAO& dao) { return dao.deletarTodosProcedimentos(); });
}

Lista<TProcedimento> TProcedimento::carregarProcedimentos()
{
    // Same text as the search by name.
    return operacao("buscarTodosProcedimentos(param1, param2, param3)", Lista<TProcedimento>(),
                    [](TProcedimentoDAO& dao) { return dao.carregarProcedimentos(); });
}
