/*
 * Passes the version-table operations on to a TAtualizarBancoDAO and decides what each one does
 * when the DAO throws. Most go through operacaoEntidade with a failure style and a fallback value,
 * while getVersaoAtual calls comDAO directly and catches nothing. No state is kept here between
 * calls.
 */
#include "core/model/unitAtualizarBanco.h"

#include "core/model/unitAtualizarBancoDAO.h"
#include "core/model/unitEntidade.h"

namespace {
// The pointer's type also selects the DAO class: the templates deduce TAtualizarBancoDAO from it,
// so no call has to name it.
const auto getter = &TDAOFactory::getAtualizarBancoDAO;
}

void TAtualizarBanco::atualizarBanco(const TAtualizarBanco* script)
{
    // The 0 is only a result for operacaoEntidade to carry and is dropped here. A failure reaches
    // the caller as the abort that follows the box, not as a return value.
    operacaoEntidade(getter, EstiloFalha::CaixaErroEAbortar,
                     QStringLiteral("atualizarBanco(script : TAtualizarBanco)"), 0, [&](TAtualizarBancoDAO& dao) {
                         dao.atualizarBanco(script);
                         return 0;
                     });
}

// The version checks answer no, with no box, when the database cannot be read
// (a database from before the version table among them).
bool TAtualizarBanco::existeTabelaAtualizacaoSistema()
{
    // An exception becomes false here, so false can mean either a missing table or a failed read.
    return operacaoEntidade(getter, EstiloFalha::Silenciosa, QString(), false,
                            [](TAtualizarBancoDAO& dao) { return dao.existeTabelaAtualizacaoSistema(); });
}

bool TAtualizarBanco::existeVersaoBanco(const QString& versao)
{
    return operacaoEntidade(getter, EstiloFalha::Silenciosa, QString(), false,
                            [&](TAtualizarBancoDAO& dao) { return dao.existeVersaoBanco(versao); });
}

QString TAtualizarBanco::getVersaoAtual()
{
    // There is no failure style here: an ErroBanco raised by the DAO reaches the caller, who must
    // be ready to catch it.
    return comDAO(getter, [](TAtualizarBancoDAO& dao) { return dao.getVersaoAtual(); });
}

int TAtualizarBanco::getMaxCodigo()
{
    return operacaoEntidade(getter, EstiloFalha::CaixaErro, QStringLiteral("unitAtualizaBanco.getMaxCodigo"), -1,
                            [](TAtualizarBancoDAO& dao) { return dao.getMaxCodigo(); });
}

std::unique_ptr<TAtualizarBanco> TAtualizarBanco::buscarUltimaAtualizacao()
{
    // The "Nenhum Registro selecionado" box appears only when the DAO throws; a nullptr that the
    // DAO itself returns passes through without one.
    return operacaoEntidade(getter, EstiloFalha::NenhumSelecionado, QString(), nullptr,
                            [](TAtualizarBancoDAO& dao) { return dao.buscarUltimaAtualizacao(); });
}

int TAtualizarBanco::inserirAtualizacao(const QString& cod, const QString& versaoSistema, const QString& dtVersaoSistema)
{
    return operacaoEntidade(
        getter, EstiloFalha::CaixaErro,
        QStringLiteral("unitAtualizarBanco.inserirAtualizacao(cod, versao_sistema, dt_versao_sistema: String)"), -1,
        [&](TAtualizarBancoDAO& dao) { return dao.inserirAtualizacao(cod, versaoSistema, dtVersaoSistema); });
}

void TAtualizarBanco::abrirTransacaoSeNaoExisteNenhumaAtiva()
{
    // After a failure the box is shown and control returns normally, unlike atualizarBanco, which
    // ends the running handler.
    operacaoEntidade(getter, EstiloFalha::CaixaErro,
                     QStringLiteral("unitAtualizarBanco.abrirTransacaoSeNaoExisteNenhumaAtiva"), 0,
                     [](TAtualizarBancoDAO& dao) {
                         dao.abrirTransacaoSeNaoExisteNenhumaAtiva();
                         return 0;
                     });
}

QSqlDatabase* TAtualizarBanco::getObterConexao()
{
    // Unless a TReusoDAOs is alive, the DAO is destroyed before this returns, so the pointer must
    // refer to a connection that outlives it. It is nullptr after a failure.
    return operacaoEntidade(getter, EstiloFalha::CaixaErro, QStringLiteral("unitAtualizarBanco.getObterConexao"),
                            nullptr, [](TAtualizarBancoDAO& dao) { return dao.getObterConexao(); });
}

// No, with no box, when it cannot be read, as the checks above.
bool TAtualizarBanco::isVersaoDoBancoJaEstaAtualizada(const QString& versao)
{
    return operacaoEntidade(getter, EstiloFalha::Silenciosa, QString(), false,
                            [&](TAtualizarBancoDAO& dao) { return dao.isVersaoDoBancoJaEstaAtualizada(versao); });
}
