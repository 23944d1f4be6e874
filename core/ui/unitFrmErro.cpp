/*
 * Shows one error report and switches between a short view and one with the details. exibir copies
 * the report into the public texts before the dialog runs, because each show event copies them to
 * the controls and writes the log. The dialog's height is the only record of which view is on.
 */
#include "core/ui/unitFrmErro.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "ui_unitFrmErro.h"

#include <QStyle>
#include <QtMath>

TfrmErro::TfrmErro(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::TfrmErro>())
{
    ui->setupUi(this);
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    ui->painelDetalhes->hide();
    // The hint is read whole: the memo has room for two lines of it (and
    // the pixel the memo keeps free below its last line).
    const int margens = 2 * (ui->txtDica->frameWidth() + qCeil(ui->txtDica->document()->documentMargin())) + 1;
    // With a frame of 1, a document margin of 4 and a line spacing of 15, margens is 2 * (1 + 4) +
    // 1 = 11 and the height 2 * 15 + 11 = 41.
    ui->txtDica->setFixedHeight(2 * ui->txtDica->fontMetrics().lineSpacing() + margens);
    setFixedSize(392, alturaResumo);
    connect(ui->btPAGravar, &QPushButton::clicked, this, &TfrmErro::btPAGravarClick);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    centralizarNaTela(this);
}

TfrmErro::~TfrmErro() = default;

void TfrmErro::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    FormActivate();
}

void TfrmErro::FormActivate()
{
    ui->txtForm->setText(form);
    ui->txtOperacao->setText(operacao);
    ui->txtMensagem->setPlainText(mensagem);
    if (!dica.isEmpty())
        ui->txtDica->setPlainText(dica);
    registrarNoLog();
}

void TfrmErro::registrarNoLog() const
{
    registrarNoLogDeErros(form, operacao, mensagem);
}

void TfrmErro::btPAGravarClick()
{
    // The first click finds 214, shows the panel and grows to 436; the next finds 436 and goes
    // back.
    const bool mostrar = height() != alturaDetalhes;
    ui->painelDetalhes->setVisible(mostrar);
    setFixedHeight(mostrar ? alturaDetalhes : alturaResumo);
}

void TfrmErro::exibir(const RelatoErro& erro)
{
    TfrmErro dialogo;
    dialogo.form = erro.form;
    dialogo.operacao = erro.operacao;
    dialogo.mensagem = erro.mensagem;
    dialogo.dica = erro.dica;
    Plataforma::atual().executarDialogo(dialogo);
}
