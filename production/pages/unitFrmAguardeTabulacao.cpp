#include "production/pages/unitFrmAguardeTabulacao.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPrincipal.h"
#include "production/files/unitExportacaoTabulacao.h"
#include "ui_unitFrmAguardeTabulacao.h"

#include <QCloseEvent>
#include <QDir>

TfrmAguardeTabulacao::TfrmAguardeTabulacao(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , ui(std::make_unique<Ui::TfrmAguardeTabulacao>())
{
    ui->setupUi(this);
    ui->Label1->setText(QStringLiteral("Aguarde"));
    Timer1.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, [this] { animarAguarde(); });
    Timer1.start();
    Timer2.setInterval(1000);
    Timer2.setSingleShot(true);
    connect(&Timer2, &QTimer::timeout, this, tratador([this] {
                executarExportacaoTabulacao();
                accept();
            }));
}

TfrmAguardeTabulacao::~TfrmAguardeTabulacao() = default;

void TfrmAguardeTabulacao::animarAguarde()
{
    QString texto = ui->Label1->text() + QLatin1Char('.');
    if (texto.size() >= 12)
        texto = texto.left(7);
    ui->Label1->setText(texto);
}

void TfrmAguardeTabulacao::executarExportacaoTabulacao()
{
    const CursorEspera ampulheta;
    emExportacao = true;
    try {
        exportarTabulacao(pastaTabulacao(), ui->Gauge1, ui->Label2);
    } catch (...) {
        emExportacao = false;
        throw;
    }
    emExportacao = false;
}

void TfrmAguardeTabulacao::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    Timer2.start();
}

void TfrmAguardeTabulacao::closeEvent(QCloseEvent* evento)
{
    if (emExportacao)
        evento->ignore();
    else
        QDialog::closeEvent(evento);
}

void TfrmAguardeTabulacao::reject()
{
    if (!emExportacao)
        QDialog::reject();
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
