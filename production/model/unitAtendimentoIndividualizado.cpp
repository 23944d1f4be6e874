/*
 * Carries out the table operations of TAtendimentoIndividualizado by handing each one, as a step,
 * to the DAO that TDAOFactory supplies. The calls go through the local operacao, which adds the
 * operation's signature and passes on a failure style and a failure value. Reads use styles that
 * show a box and give that value back; writes and the existence check use the one that also ends
 * the running handler, so code after them runs only when the step succeeded. The object the method
 * is called on is not used.
 */
#include "production/model/unitAtendimentoIndividualizado.h"

#include "core/db/unitTransacaoFirebird.h"
#include "core/model/unitEntidade.h"
#include "production/model/unitAtendimentoIndividualizadoDAO.h"

namespace {

// Builds the name a failure is reported under, for example
// "unitAtendimentoIndividualizado.getMaxCodigo". The operation's name is written by hand at each
// call, so renaming a method means changing its text too.
QString assinatura(const char* operacao)
{
    return QStringLiteral("unitAtendimentoIndividualizado.") + QLatin1String(operacao);
}

// Fixes the DAO getter and the signature prefix, so that a caller gives only what differs. The
// failure value is moved because it may be move-only, as the unique_ptr of
// buscarAtendimentoIndividualizado is. The steps capture by reference, which holds because their
// result is needed before the call returns.
template <class Falha, class F>
auto operacao(EstiloFalha estilo, const char* nome, Falha falha, F&& passo)
{
    return operacaoEntidade(&TDAOFactory::getAtendimentoIndividualizadoDAO, estilo, assinatura(nome),
                            std::move(falha), std::forward<F>(passo));
}

} // namespace

void TAtendimentoIndividualizado::excluirAtendimentoIndividualizado(const TAtendimentoIndividualizado* atendimento)
{
    const int excluidos = operacao(EstiloFalha::CaixaErroEAbortar, "excluirAtendimentoIndividualizado", 0,
                                   [&](TAtendimentoIndividualizadoDAO& dao) {
                                       return dao.excluirAtendimentoIndividualizado(atendimento);
                                   });
    // Three outcomes: rows deleted give the success message, 0 with an attendance gives the
    // warning with its code, and a null attendance (-1 from the DAO) passes without a message. The
    // null test also protects getCodigo below.
    if (excluidos > 0)
        mensagemInformacao(QStringLiteral("Atendimento excluido com sucesso!"));
    else if (atendimento)
        mensagemAviso(QStringLiteral("Nenhum atendimento foi excluído: o código %1 não está gravado.")
                          .arg(atendimento->getCodigo()));
}

int TAtendimentoIndividualizado::getMaxCodigo()
{
    // -1 keeps a failed query apart from an empty table, whose highest code is 0.
    return operacao(EstiloFalha::CaixaErro, "getMaxCodigo", -1,
                    [](TAtendimentoIndividualizadoDAO& dao) { return dao.getMaxCodigo(); });
}

Lista<TAtendimentoIndividualizado> TAtendimentoIndividualizado::buscarAtendimentosIndividualizados(int mes, int ano,
                                                                                                  bool todos)
{
    // After a failure the caller gets the same empty list as for a competence without attendances;
    // only the box tells them apart.
    return operacao(EstiloFalha::CaixaErro, "buscarAtendimentosIndividualizados", Lista<TAtendimentoIndividualizado>(),
                    [&](TAtendimentoIndividualizadoDAO& dao) {
                        return dao.buscarAtendimentosIndividualizados(mes, ano, todos);
                    });
}

Lista<TAtendimentoDaLista> TAtendimentoIndividualizado::buscarUltimosAtendimentosIndividualizados(int mes, int ano)
{
    return operacao(EstiloFalha::CaixaErro, "buscarUltimosAtendimentosIndividualizados", Lista<TAtendimentoDaLista>(), [&](TAtendimentoIndividualizadoDAO& dao) {
                        return dao.buscarUltimosAtendimentosIndividualizados(mes, ano);
                    });
}

Lista<TAtendimentoIndividualizado> TAtendimentoIndividualizado::consultarAtendimentosIndividualizados(
    int mes, int ano, const TAtendimentoIndividualizado& filtro)
{
    return operacao(EstiloFalha::CaixaErro, "consultarAtendimentosIndividualizados",
                    Lista<TAtendimentoIndividualizado>(), [&](TAtendimentoIndividualizadoDAO& dao) {
                        return dao.consultarAtendimentosIndividualizados(mes, ano, filtro);
                    });
}

std::unique_ptr<TAtendimentoIndividualizado> TAtendimentoIndividualizado::buscarAtendimentoIndividualizado(
    const QString& cod)
{
    // The failure value is a null pointer, so the caller must test the result before using it.
    return operacao(EstiloFalha::NenhumSelecionado, "buscarAtendimentoIndividualizado",
                    std::unique_ptr<TAtendimentoIndividualizado>(),
                    [&](TAtendimentoIndividualizadoDAO& dao) { return dao.buscarAtendimentoIndividualizado(cod); });
}

int TAtendimentoIndividualizado::getNumRegistros(const QString& mes, const QString& ano)
{
    return operacao(EstiloFalha::CaixaErro, "getNumRegistros", -1,
                    [&](TAtendimentoIndividualizadoDAO& dao) { return dao.getNumRegistros(mes, ano); });
}

qint64 TAtendimentoIndividualizado::getSomaCodigos(const QString& mes, const QString& ano)
{
    // The failure value is written as qint64 to match the DAO's sum; a plain -1 would make Falha
    // an int.
    return operacao(EstiloFalha::CaixaErro, "getSomaCodigos", qint64(-1),
                    [&](TAtendimentoIndividualizadoDAO& dao) { return dao.getSomaCodigos(mes, ano); });
}

void TAtendimentoIndividualizado::deletarTodosAtendimentosIndividualizados()
{
    operacao(EstiloFalha::CaixaErroEAbortar, "deletarTodosAtendimentosIndividualizados", 0,
             [](TAtendimentoIndividualizadoDAO& dao) {
                 dao.deletarTodosAtendimentosIndividualizados();
                 // The DAO method returns nothing, while operacao works with a result of the
                 // failure value's type, so the step supplies a 0 that nobody reads.
                 return 0;
             });
}

int TAtendimentoIndividualizado::excluirAtendimentosDaCompetencia(const QString& mes, const QString& ano)
{
    // The 0 is not seen as "no rows deleted" after a failure, since this style ends the handler
    // first.
    return operacao(EstiloFalha::CaixaErroEAbortar, "excluirAtendimentosDaCompetencia", 0,
                    [&](TAtendimentoIndividualizadoDAO& dao) { return dao.excluirAtendimentosDaCompetencia(mes, ano); });
}

int TAtendimentoIndividualizado::gravarAtendimentoIndividualizado(const TAtendimentoIndividualizado* atendimento)
{
    return operacao(EstiloFalha::CaixaErroEAbortar, "gravarAtendimentoIndividualizado", -1,
                    [&](TAtendimentoIndividualizadoDAO& dao) {
                        try {
                            // A code of blanks counts as no code: "  " inserts under the next free
                            // code, while "57" replaces row 57, or inserts it when that code has
                            // no row. A null attendance skips the insert and gets its -1 from the
                            // second call.
                            if (atendimento && atendimento->getCodigo().trimmed().isEmpty())
                                return dao.inserirAtendimentoIndividualizado(atendimento);
                            return dao.gravarAtendimentoIndividualizado(atendimento);
                        } catch (const ErroBloqueio& erro) {
                            // Another station holds the row past the wait: said
                            // plainly; the page keeps what was typed.
                            mensagemAviso(QString::fromUtf8(erro.what()));
                            // Must not return: the step has no value to give back after this
                            // point, and running off its end would be undefined behaviour.
                            // Catching the lock error inside the step keeps it from being reported
                            // as a general failure.
                            abortarSilenciosamente();
                        }
                    });
}

bool TAtendimentoIndividualizado::isJaExisteRegistroParaOhEstabelecimentoDeSaudeIhCompetencia(const QString& cnes,
                                                                                             const QString& mes,
                                                                                             const QString& ano)
{
    // Ending the handler on failure matters here: a false that came back from a failed query would
    // read as a competence without attendances.
    return operacao(EstiloFalha::CaixaErroEAbortar, "isJaExisteRegistroParaOhEstabelecimentoDeSaudeIhCompetencia", false,
                    [&](TAtendimentoIndividualizadoDAO& dao) {
                        return dao.isJaExisteRegistroParaOhEstabelecimentoDeSaudeIhCompetencia(cnes, mes, ano);
                    });
}
