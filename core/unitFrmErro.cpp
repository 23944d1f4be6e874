/*
 * Shows a modal error box and appends the same error to a log file. exibirErro fills the fields
 * before the dialog runs; the show event then copies them into the widgets and writes the log
 * line, so a field set later does not reach the box. It opens in a short form, and a button
 * switches it to the taller one with the details panel.
 */
#include "core/unitFrmErro.h"

#include "core/unitPlataforma.h"
#include "core/unitUteis.h"
#include "ui_unitFrmErro.h"

#include <QFile>
#include <QLocale>
#include <QStyle>

TfrmErro::TfrmErro(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , ui(std::make_unique<Ui::TfrmErro>())
{
    ui->setupUi(this);
    ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    ui->painelDetalhes->hide();
    setFixedSize(392, alturaResumo);
    connect(ui->btPAGravar, &QPushButton::clicked, this, &TfrmErro::btPAGravarClick);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    centralizarNaTela(this);
}

TfrmErro::~TfrmErro() = default;

// Each show event fills the widgets and logs, so showing one dialog twice writes two lines.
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
    // An empty hint leaves the text the form was designed with.
    if (!dica.isEmpty())
        ui->txtDica->setText(dica);
    registrarNoLog();
}

void TfrmErro::registrarNoLog() const
{
    // A log that cannot be written must not keep the user from the dialog.
    QFile log(QStringLiteral("erro.log"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QDateTime agora = Plataforma::atual().agora();
    const QLocale local;
    const QString linha = local.toString(agora.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                          + local.toString(agora.time(), QLocale::LongFormat) + QLatin1Char(',') + form
                          + QLatin1Char(',') + operacao + QLatin1Char(',') + mensagem + QStringLiteral("\r\n");
    log.write(linha.toUtf8());
}

void TfrmErro::btPAGravarClick()
{
    // The current height is the only state kept: at alturaDetalhes a click closes the panel,
    // otherwise it opens it.
    const bool mostrar = height() != alturaDetalhes;
    ui->painelDetalhes->setVisible(mostrar);
    setFixedHeight(mostrar ? alturaDetalhes : alturaResumo);
}

void exibirErro(const QString& form, const QString& operacao, const QString& mensagem, const QString& dica)
{
    TfrmErro dialogo;
    dialogo.form = form;
    dialogo.operacao = operacao;
    dialogo.mensagem = mensagem;
    dialogo.dica = dica;
    Plataforma::atual().executarDialogo(dialogo);
}
