/*
 * Runs the operations of TAtendimentoConsolidado on the DAO that TDAOFactory supplies. Each method
 * passes its DAO call as a lambda to operacao, with a failure style, its own name and the value
 * that stands for failure. The three writes then hand their row count to relatar, which words the
 * outcome for the user; the reads return their result directly.
 */
#include "production/model/unitAtendimentoConsolidado.h"

#include "core/model/unitEntidade.h"
#include "production/model/unitAtendimentoConsolidadoDAO.h"

namespace {

// Names the operation in full, for example "unitAtendimentoConsolidado.getMaxCodigo".
QString assinatura(const char* operacao)
{
    return QStringLiteral("unitAtendimentoConsolidado.") + QLatin1String(operacao);
}

// Fixes the factory getter and the name prefix, so callers give only what differs. falha is taken
// by value and moved on because it may be a unique_ptr, which cannot be copied.
template <class Falha, class F>
auto operacao(EstiloFalha estilo, const char* nome, Falha falha, F&& passo)
{
    return operacaoEntidade(&TDAOFactory::getAtendimentoConsolidadoDAO, estilo, assinatura(nome), std::move(falha),
                            std::forward<F>(passo));
}

// A write of one line and what it did: a code that names no line was
// deleted by another station.
int relatar(int linhas, const TAtendimentoConsolidado* linha, const QString& sucesso)
{
    // The pointer is tested because the code is read from it for the message: a null linha gets an
    // empty text instead.
    return relatarEscrita(linhas, sucesso,
                          linha ? QStringLiteral("Nenhum atendimento com o código %1 foi encontrado.").arg(linha->getCodigo())
                                : QString());
}

} // namespace

int TAtendimentoConsolidado::inserirAtendimentoConsolidado(const TAtendimentoConsolidado* linha)
{
    // A failure arrives as -1 and still goes through relatar, so the result returned is the one
    // relatarEscrita settles on.
    const int linhas = operacao(EstiloFalha::CaixaErro, "inserirAtendimentoConsolidado", -1,
                                [&](TAtendimentoConsolidadoDAO& dao) { return dao.inserirAtendimentoConsolidado(linha); });
    return relatar(linhas, linha, QStringLiteral("Atendimento inserido com sucesso!"));
}

int TAtendimentoConsolidado::excluirAtendimentoConsolidado(const TAtendimentoConsolidado* linha)
{
    const int linhas = operacao(EstiloFalha::CaixaErro, "excluirAtendimentoConsolidado", -1,
                                [&](TAtendimentoConsolidadoDAO& dao) { return dao.excluirAtendimentoConsolidado(linha); });
    return relatar(linhas, linha, QStringLiteral("Atendimento excluido com sucesso!"));
}

int TAtendimentoConsolidado::atualizarAtendimentoConsolidado(const TAtendimentoConsolidado* linha)
{
    const int linhas = operacao(EstiloFalha::CaixaErro, "atualizarAtendimentoConsolidado", -1,
                                [&](TAtendimentoConsolidadoDAO& dao) {
                                    return dao.atualizarAtendimentoConsolidado(linha);
                                });
    return relatar(linhas, linha, QStringLiteral("Atendimento atualizado com sucesso!"));
}

int TAtendimentoConsolidado::getMaxCodigo()
{
    // -1 stands for failure.
    return operacao(EstiloFalha::CaixaErro, "getMaxCodigo", -1,
                    [](TAtendimentoConsolidadoDAO& dao) { return dao.getMaxCodigo(); });
}

Lista<TAtendimentoConsolidado> TAtendimentoConsolidado::buscarAtendimentosConsolidados(int mes, int ano, bool gerar)
{
    // The failure value is an empty list, so from the result alone a caller cannot tell a failed
    // read from a competence without lines.
    return operacao(EstiloFalha::CaixaErro, "buscarAtendimentosConsolidados", Lista<TAtendimentoConsolidado>(),
                    [&](TAtendimentoConsolidadoDAO& dao) { return dao.buscarAtendimentosConsolidados(mes, ano, gerar); });
}

Lista<TAtendimentoConsolidado> TAtendimentoConsolidado::consultarAtendimentosConsolidados(
    int mes, int ano, const TAtendimentoConsolidado& filtro)
{
    return operacao(EstiloFalha::CaixaErro, "consultarAtendimentosConsolidados", Lista<TAtendimentoConsolidado>(),
                    [&](TAtendimentoConsolidadoDAO& dao) {
                        return dao.consultarAtendimentosConsolidados(mes, ano, filtro);
                    });
}

std::unique_ptr<TAtendimentoConsolidado> TAtendimentoConsolidado::buscarAtendimentoConsolidado(const QString& codigo)
{
    // The one operation here with the NenhumSelecionado style instead of CaixaErro. Its failure
    // value is a null pointer, so the caller must test the result before using it.
    return operacao(EstiloFalha::NenhumSelecionado, "buscarAtendimentoConsolidado",
                    std::unique_ptr<TAtendimentoConsolidado>(),
                    [&](TAtendimentoConsolidadoDAO& dao) { return dao.buscarAtendimentoConsolidado(codigo); });
}

int TAtendimentoConsolidado::getNumRegistros(const QString& mes, const QString& ano)
{
    return operacao(EstiloFalha::CaixaErro, "getNumRegistros", -1,
                    [&](TAtendimentoConsolidadoDAO& dao) { return dao.getNumRegistros(mes, ano); });
}

qint64 TAtendimentoConsolidado::getSomaCodigos(const QString& mes, const QString& ano)
{
    // The failure value is written as qint64 so that its type matches the 64-bit sum the lambda
    // returns; a bare -1 would be an int.
    return operacao(EstiloFalha::CaixaErro, "getSomaCodigos", qint64(-1),
                    [&](TAtendimentoConsolidadoDAO& dao) { return dao.getSomaCodigos(mes, ano); });
}
