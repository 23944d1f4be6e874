#include "production/pages/unitFrmAguardeTabulacao.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "production/files/unitExportacaoTabulacao.h"

#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>

namespace {

// The font, no larger than the given one, in which the text of every step fits
// the width: the dialog keeps its size whatever the desktop's font.
QFont fonteDosPassos(QFont fonte, int largura)
{
    for (const PassoTabulacao& passo : passosTabulacao())
        while (fonte.pointSizeF() > 6 && QFontMetrics(fonte).horizontalAdvance(passo.rotulo) > largura)
            fonte.setPointSizeF(fonte.pointSizeF() - 0.5);
    return fonte;
}

} // namespace

TfrmAguardeTabulacao::TfrmAguardeTabulacao(QWidget* parent)
    : TfrmAguarde(parent)
{
    setObjectName(QStringLiteral("TfrmAguardeTabulacao"));
    // Its gauge is a little taller; its step line is centred and every step fits the gauge's width.
    gauge()->setFixedHeight(20);
    rotuloDetalhe()->setAlignment(Qt::AlignCenter);
    rotuloDetalhe()->setFont(fonteDosPassos(rotuloDetalhe()->font(), gauge()->maximumWidth()));
}

void TfrmAguardeTabulacao::executarExportacaoTabulacao()
{
    const CursorEspera ampulheta;
    exportarTabulacao(pastaTabulacao(), gauge(), rotuloDetalhe());
}

void barApoioAoSistemaItems0Click(TfrmPrincipal& janela)
{
    janela.desabilitarMenus();
    {
        TfrmAguardeTabulacao dialogo(&janela);
        Plataforma::atual().executarDialogo(dialogo);
    }
    const QString pasta = QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("tabulacao"));
    ChamadaProcesso chamada;
    chamada.programa = QDir(pasta).filePath(QStringLiteral("tabx.exe"));
    chamada.pasta = pasta + QLatin1Char('/');
    chamada.ambiente = QProcessEnvironment::systemEnvironment();
    if (!Plataforma::atual().iniciarProcesso(chamada)) {
        const QString texto = QStringLiteral("Não foi possível iniciar o programa de tabulação %1.").arg(chamada.programa);
        registrarNoLogDeErros(QStringLiteral("TfrmPrincipal"), QStringLiteral("barApoioAoSistemaItems0Click"), texto);
        mensagemAviso(texto);
    }
    janela.aplicarPermissoesUsuario();
}
