#include "production/pages/unitFrmAguardeTabulacao.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "production/files/unitExportacaoTabulacao.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>

TfrmAguardeTabulacao::TfrmAguardeTabulacao(QWidget* parent)
    : TfrmAguarde(parent)
{
    setObjectName(QStringLiteral("TfrmAguardeTabulacao"));
    // Its gauge is a little taller and its step line centred.
    gauge()->setFixedHeight(20);
    rotuloDetalhe()->setAlignment(Qt::AlignCenter);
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
