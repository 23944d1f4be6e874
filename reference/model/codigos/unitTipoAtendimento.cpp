/*
 * Carries the static operations of TTipoAtendimento to its DAO and tells the user how the writes
 * ended. Reads and the insert go through the local helper operacao, which fixes the error-box
 * style; the delete and the update call operacaoEntidade directly because they need the silent
 * style. The update then turns its result into a message of its own, while the insert confirms
 * from inside the DAO call.
 */
#include "reference/model/codigos/unitTipoAtendimento.h"

#include "core/model/unitEntidade.h"
#include "reference/model/codigos/unitTipoAtendimentoDAO.h"

namespace {

// Fills in the DAO getter and the error box, leaving the signature text, the failure value and the
// call to the caller. The auto return passes on an int, a list or a pointer alike.
template <class Falha, class F>
auto operacao(const char* assinatura, Falha falha, F&& chamada)
{
    return operacaoEntidade(&TDAOFactory::getTipoAtendimentoDAO, EstiloFalha::CaixaErro,
                            QString::fromUtf8(assinatura), std::move(falha), std::forward<F>(chamada));
}

} // namespace

int TTipoAtendimento::inserirTipoAtendimento(const TTipoAtendimento* tipo)
{
    return operacao("unitTipoAtendimento.inserirTipoAtendimento(param1) ", 0, [&](TTipoAtendimentoDAO& dao) {
        const int inseridos = dao.inserirTipoAtendimento(tipo);
        // Being inside the lambda, the confirmation is skipped when the DAO raises an error, and
        // also when it reports 0 rows.
        if (inseridos > 0)
            mensagemInformacao(QStringLiteral("Tipo de Atendimento inserido com sucesso!"));
        return inseridos;
    });
}

bool TTipoAtendimento::deletarTipoAtendimento(const QString& cod)
{
    // A delete that fails shows nothing and returns false.
    return operacaoEntidade(&TDAOFactory::getTipoAtendimentoDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TTipoAtendimentoDAO& dao) { return dao.deletarTipoAtendimento(cod); });
}

std::unique_ptr<TTipoAtendimento> TTipoAtendimento::buscarTipoAtendimento(const QString& cod)
{
    return operacao("unitTipoAtendimento.buscarTipoAtendimento(param1) ", nullptr,
                    [&](TTipoAtendimentoDAO& dao) { return dao.buscarTipoAtendimento(cod); });
}

bool TTipoAtendimento::atualizarTipoAtendimento(const TTipoAtendimento* tipo)
{
    // A failed update is told as one that changed no row.
    const bool atualizado =
        operacaoEntidade(&TDAOFactory::getTipoAtendimentoDAO, EstiloFalha::Silenciosa, QString(), false,
                         [&](TTipoAtendimentoDAO& dao) { return dao.atualizarTipoAtendimento(tipo); });
    // Success is confirmed only when a row really changed.
    if (atualizado)
        mensagemInformacao(QStringLiteral("Tipo de Atendimento atualizado com sucesso!"));
    else
        mensagemAviso(QStringLiteral("Tipo de Atendimento não foi atualizado!"));
    return atualizado;
}

Lista<TTipoAtendimento> TTipoAtendimento::buscarTiposAtendimento()
{
    return operacao("unitTipoAtendimento.buscarTiposAtendimento(param1) ", Lista<TTipoAtendimento>(),
                    [](TTipoAtendimentoDAO& dao) { return dao.buscarTiposAtendimento(); });
}

int TTipoAtendimento::getMaxCodigo()
{
    // Test for -1 before adding one to get the next code: an empty table gives 0 + 1 = 1, but a
    // failed read would give -1 + 1 = 0.
    return operacao("unitTipoAtendimento.getMaxCodigo", -1,
                    [](TTipoAtendimentoDAO& dao) { return dao.getMaxCodigo(); });
}
