/*
 * Passes the operations on attendance groups to their DAO and turns its failures into plain return
 * values. Reads and the insert go through a local helper that reports failures in an error box;
 * delete and update call operacaoEntidade directly because they must stay silent.
 */
#include "reference/model/codigos/unitGrupoAtendimento.h"

#include "core/model/unitEntidade.h"
#include "reference/model/codigos/unitGrupoAtendimentoDAO.h"

namespace {

// Fixes the DAO getter and the error box style for the operations that report failures. The
// fallback falha is taken by value and moved on, so it may be a move-only type.
template <class Falha, class F>
auto operacao(const char* assinatura, Falha falha, F&& chamada)
{
    // The signature arrives as a plain pointer, so fromUtf8 is used; QStringLiteral accepts only a
    // literal.
    return operacaoEntidade(&TDAOFactory::getGrupoAtendimentoDAO, EstiloFalha::CaixaErro,
                            QString::fromUtf8(assinatura), std::move(falha), std::forward<F>(chamada));
}

} // namespace

int TGrupoAtendimento::inserirGrupoAtendimento(const TGrupoAtendimento* grupo)
{
    // The fallback -1 keeps a failure distinct from an insert count of 0.
    return operacao("unitGrupoAtendimento.inserirGrupoAtendimento(param1)", -1,
                    [&](TGrupoAtendimentoDAO& dao) { return dao.inserirGrupoAtendimento(grupo); });
}

// A delete or an update that fails shows nothing and returns false.
bool TGrupoAtendimento::deletarGrupoAtendimento(const QString& codigo)
{
    // False therefore covers both a failed statement and a code that matched no row; the caller
    // gets no sign of which.
    return operacaoEntidade(&TDAOFactory::getGrupoAtendimentoDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TGrupoAtendimentoDAO& dao) { return dao.deletarGrupoAtendimento(codigo); });
}

std::unique_ptr<TGrupoAtendimento> TGrupoAtendimento::buscarGrupoAtendimento(const QString& codigo)
{
    return operacao("unitGrupoAtendimento.buscarGrupoAtendimento(param1) ", nullptr,
                    [&](TGrupoAtendimentoDAO& dao) { return dao.buscarGrupoAtendimento(codigo); });
}

bool TGrupoAtendimento::atualizarGrupoAtendimento(const TGrupoAtendimento* grupo)
{
    // Silent like the delete, with the same double meaning of false.
    return operacaoEntidade(&TDAOFactory::getGrupoAtendimentoDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TGrupoAtendimentoDAO& dao) { return dao.atualizarGrupoAtendimento(grupo); });
}

Lista<TGrupoAtendimento> TGrupoAtendimento::buscarGruposAtendimento(const QString& codigo, const QString& descricao)
{
    return operacao("unitGrupoAtendimento.buscarGruposAtendimento(param1, param2)", Lista<TGrupoAtendimento>(),
                    [&](TGrupoAtendimentoDAO& dao) { return dao.buscarGruposAtendimento(codigo, descricao); });
}

Lista<TGrupoAtendimento> TGrupoAtendimento::buscarTodosGruposAtendimento()
{
    return operacao("unitGrupoAtendimento.buscarTodosGruposAtendimento(param1, param2)", Lista<TGrupoAtendimento>(),
                    [](TGrupoAtendimentoDAO& dao) { return dao.buscarTodosGruposAtendimento(); });
}
