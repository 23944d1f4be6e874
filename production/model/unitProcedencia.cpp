/*
 * Carries the operations of the procedência map from the model class to its data access object.
 * Reads go straight through a local helper that fixes the failure value and the message style. The
 * three writes take one more step: the affected row count is turned into a success message or a
 * warning before it reaches the caller.
 */
#include "production/model/unitProcedencia.h"

#include "core/model/unitEntidade.h"
#include "production/model/unitProcedenciaDAO.h"

namespace {

// Binds the DAO getter and the "unitProcedencia." prefix, so callers pass just the method's name.
// The failure value must have the type that the step returns, such as -1 or an empty list.
template <class Falha, class F>
auto operacao(EstiloFalha estilo, const char* nome, Falha falha, F&& passo)
{
    return operacaoEntidade(&TDAOFactory::getProcedenciaDAO, estilo,
                            QStringLiteral("unitProcedencia.") + QLatin1String(nome), std::move(falha),
                            std::forward<F>(passo));
}

// Common path of the three writes. The member pointer selects the DAO method, and the call through
// it still dispatches virtually to the concrete DAO. The same name must go with the same method,
// since the name is what a failure reports.
int escrever(const char* nome, const TProcedencia* procedencia, const QString& sucesso,
             int (TProcedenciaDAO::*escrita)(const TProcedencia*))
{
    const int linhas = operacao(EstiloFalha::CaixaErro, nome, -1,
                                [&](TProcedenciaDAO& dao) { return (dao.*escrita)(procedencia); });
    // The warning text is built before the result is looked at, so a null count needs the empty
    // text here to avoid being dereferenced. With code 15 and no row affected, the warning names
    // code 15.
    return relatarEscrita(linhas, sucesso,
                          procedencia ? QStringLiteral("Nenhuma procedência com o código %1 foi encontrada.")
                                            .arg(procedencia->getCodigo())
                                      : QString());
}

} // namespace

int TProcedencia::inserirProcedencia(const TProcedencia* procedencia)
{
    return escrever("inserirProcedencia", procedencia, QStringLiteral("Procedencia cadastrada com sucesso!"),
                    &TProcedenciaDAO::inserirProcedencia);
}

int TProcedencia::excluirProcedencia(const TProcedencia* procedencia)
{
    return escrever("excluirProcedencia", procedencia, QStringLiteral("Procedencia excluida com sucesso!"),
                    &TProcedenciaDAO::excluirProcedencia);
}

int TProcedencia::atualizarProcedencia(const TProcedencia* procedencia)
{
    return escrever("atualizarProcedencia", procedencia, QStringLiteral("Procedencia atualizada com sucesso!"),
                    &TProcedenciaDAO::atualizarProcedencia);
}

int TProcedencia::getMaxCodigo()
{
    return operacao(EstiloFalha::CaixaErro, "getMaxCodigo", -1, [](TProcedenciaDAO& dao) { return dao.getMaxCodigo(); });
}

Lista<TProcedencia> TProcedencia::buscarProcedencias(int mes, int ano)
{
    return operacao(EstiloFalha::CaixaErro, "buscarProcedencias", Lista<TProcedencia>(),
                    [&](TProcedenciaDAO& dao) { return dao.buscarProcedencias(mes, ano); });
}

Lista<TProcedencia> TProcedencia::consultarProcedencia(int mes, int ano, const TProcedencia& filtro)
{
    return operacao(EstiloFalha::CaixaErro, "consultarProcedencia", Lista<TProcedencia>(),
                    [&](TProcedenciaDAO& dao) { return dao.consultarProcedencia(mes, ano, filtro); });
}

std::unique_ptr<TProcedencia> TProcedencia::carregarProcedencia(const QString& codigo)
{
    // Null comes back both for an unknown code and for a failure; the failure differs by its
    // message.
    return operacao(EstiloFalha::NenhumSelecionado, "carregarProcedencia", std::unique_ptr<TProcedencia>(),
                    [&](TProcedenciaDAO& dao) { return dao.carregarProcedencia(codigo); });
}
