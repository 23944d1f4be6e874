#include "production/pages/unitRetornoPaginas.h"

#include "core/ui/unitBarraNavegacao.h"
#include "core/platform/unitPlataforma.h"
#include "core/ui/unitPrincipal.h"
#include "reference/search/unitCamposPrincipal.h"

#include <QAbstractButton>

namespace {

void mostrarPaginaInicial(TfrmPrincipal& janela)
{
    if (TJvXPBarItem* inicial = janela.itemBarra(QStringLiteral("barTulpe"), 0))
        janela.exibirAba(inicial->tag());
}

} // namespace

void voltarAPaginaInicial(TfrmPrincipal& janela)
{
    mostrarPaginaInicial(janela);
    janela.aplicarPermissoesUsuario();
}

void JvXPButton12Click(TfrmPrincipal& janela)
{
    limparCamposAtendimento(&janela, 0);
    voltarAPaginaInicial(janela);
}

void JvXPButton50Click(TfrmPrincipal& janela)
{
    janela.aplicarPermissoesUsuario();
    mostrarPaginaInicial(janela);
}

void ligarBotoesRetorno(TfrmPrincipal& janela)
{
    for (QAbstractButton* botao : janela.findChildren<QAbstractButton*>(QStringLiteral("JvXPButton12")))
        QObject::connect(botao, &QAbstractButton::clicked, &janela, tratador([&janela] { JvXPButton12Click(janela); }));
    for (const char* nome : {"JvXPButton50", "JvXPButton52", "JvXPButton53"})
        for (QAbstractButton* botao : janela.findChildren<QAbstractButton*>(QLatin1String(nome)))
            QObject::connect(botao, &QAbstractButton::clicked, &janela,
                             tratador([&janela] { JvXPButton50Click(janela); }));
}
