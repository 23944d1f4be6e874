/*
 * Tracks which DAO reuse scope is in force and turns failures and row counts into message boxes
 * for the entity operations.
 */
#include "core/model/unitEntidade.h"

namespace {

TReusoDAOs* reusoAtual = nullptr;

} // namespace

TReusoDAOs::TReusoDAOs()
    : ativo(reusoAtual == nullptr)
{
    if (ativo)
        reusoAtual = this;
}

TReusoDAOs::~TReusoDAOs()
{
    // Only the scope that registered itself clears the pointer. If an inner one did so too, its
    // end would stop the reuse for the rest of the outer scope.
    if (ativo)
        reusoAtual = nullptr;
}

TReusoDAOs* TReusoDAOs::atual()
{
    return reusoAtual;
}

void relatarFalha(EstiloFalha estilo, const QString& assinatura, const std::exception& erro)
{
    if (estilo == EstiloFalha::NenhumSelecionado) {
        mensagemCaixa(QString(), QStringLiteral("#Atenção : Nenhum Registro selecionado!"));
        return;
    }
    // In this style the caller's text is the whole message, and erro.what() is not shown.
    if (estilo == EstiloFalha::Informacao) {
        mensagemInformacao(assinatura);
        return;
    }
    if (estilo == EstiloFalha::Silenciosa)
        return;
    mensagemCaixa(QStringLiteral("Erro"),
                  QStringLiteral("#Erro : ") + assinatura + QStringLiteral("\r\n") + QString::fromUtf8(erro.what()));
    if (estilo == EstiloFalha::CaixaErroEAbortar)
        abortarSilenciosamente();
}

int relatarEscrita(int linhas, const QString& sucesso, const QString& semLinha)
{
    if (linhas > 0)
        mensagemInformacao(sucesso);
    else if (linhas == 0)
        mensagemAviso(semLinha);
    return linhas;
}
