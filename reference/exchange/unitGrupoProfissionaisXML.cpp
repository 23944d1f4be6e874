/*
 * Lets the user send professionals to a file and bring them in from one, leaving the data work to
 * TIntercambioCadastros. Export is a single click. Import takes two: the search button puts a path
 * in the edit box, and the import button reads the path from that box, so the box is the only
 * state the two share. Failures of either operation end as an error message here, with the
 * progress bar back at zero.
 */
#include "reference/exchange/unitGrupoProfissionaisXML.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPaginaConfiguracoes.h"
#include "core/ui/unitPrincipal.h"
#include "reference/exchange/unitIntercambioCadastros.h"
#include "ui_unitGrupoProfissionaisXML.h"

#include <QDir>
#include <QFileInfo>

// The window is kept by reference, so it must outlive this widget.
TGrupoProfissionaisXML::TGrupoProfissionaisXML(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TGrupoProfissionaisXML>())
{
    ui->setupUi(this);
    ui->lbNotaExportacaoProfissionais->setText(
        QStringLiteral("Nota: A exportação dos dados dos profissionais deverá ser realizada\r\n"
                       "         mensalmente na abertura da competência. O arquivo deverá\r\n"
                       "         ser enviado para as unidades que possuem máquinas auxiliares."));
    ui->lbNotaImportacaoProfissionais->setText(
        QStringLiteral("Nota: A importação dos dados dos profissionais e do seu vínculo\r\n"
                       "         (profissional_cnes_cbo) deverá  ser realizada mensalmente\r\n"
                       "         antes da digitação da produção."));
    // Passing this as the context object ends each connection with the widget, so the lambdas
    // cannot run on a destroyed page.
    connect(ui->btnExportarArquivoXMLDoProfissional, &QPushButton::clicked, this,
            tratador([this] { btnExportarArquivoXMLDoProfissionalClick(); }));
    connect(ui->btnLocalizarArquivoXMLDoProfissional, &QPushButton::clicked, this,
            tratador([this] { btnLocalizarArquivoXMLDoProfissionalClick(); }));
    connect(ui->btnImportarArquivoXMLDoProfissional, &QPushButton::clicked, this,
            tratador([this] { btnImportarArquivoXMLDoProfissionalClick(); }));
}

// Defined here, where the Ui class is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
TGrupoProfissionaisXML::~TGrupoProfissionaisXML() = default;

void TGrupoProfissionaisXML::btnExportarArquivoXMLDoProfissionalClick()
{
    ui->btnExportarArquivoXMLDoProfissional->setEnabled(false);
    // Gives the button back on every way out, the early return for an empty table included.
    // Without it that path would leave the export disabled.
    struct Reabilitar {
        QWidget* botao;
        ~Reabilitar() { botao->setEnabled(true); }
    } reabilitar{ui->btnExportarArquivoXMLDoProfissional};
    try {
        QString caminho;
        // False means there was no professional to export and no file was written.
        if (!TIntercambioCadastros::exportarProfissionais(&caminho)) {
            mensagemInformacao(QStringLiteral("A tabela de Profissionais está VAZIA."));
            return;
        }
        // The export reports no steps of its own, so the bar moves only once the file is already
        // written.
        ui->barraDeProgressoExportacaoDeProfissionais->setValue(50);
        ui->barraDeProgressoExportacaoDeProfissionais->setValue(100);
        mensagemInformacao(QStringLiteral("O arquivo XML Profissional_e_Profissional_CNES_CBO.xml foi gerado no diretório ")
                           + janela.caminhoAplicacao + QStringLiteral("exportacao"));
    } catch (const std::exception& erro) {
        mensagemErro(QStringLiteral("Ocorreu algum problema durante a exportação do arquivo XML. Erro: ")
                     + QString::fromStdString(erro.what()));
    }
    ui->barraDeProgressoExportacaoDeProfissionais->setValue(0);
}

void TGrupoProfissionaisXML::btnLocalizarArquivoXMLDoProfissionalClick()
{
    const QString arquivo =
        escolherArquivo(this, QStringLiteral("Importar Dados"), janela.caminhoAplicacao, QStringLiteral("Any File (*.*)"),
                        "xml", QStringLiteral("Arquivo de importação XML inválido"));
    // An empty result keeps the path chosen before.
    if (!arquivo.isEmpty())
        ui->edtCaminhoArquivoXMLProfissionalIhProfissionalCnesCbo->setText(QDir::toNativeSeparators(arquivo));
}

void TGrupoProfissionaisXML::btnImportarArquivoXMLDoProfissionalClick()
{
    // The box holds the path with the platform's separators; it is turned back to Qt's form before
    // each use below.
    const QString arquivo = ui->edtCaminhoArquivoXMLProfissionalIhProfissionalCnesCbo->text();
    if (arquivo.isEmpty()) {
        mensagemAviso(QStringLiteral("Selecione o arquivo a ser importado."));
        ui->btnLocalizarArquivoXMLDoProfissional->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The name is compared exactly, letter case included.
    if (QFileInfo(QDir::fromNativeSeparators(arquivo)).fileName() != TIntercambioCadastros::arquivoProfissionais) {
        mensagemAviso(QStringLiteral("Nome do arquivo inválido. Arquivo deve conter a seguinte nomenclatura: "
                                     "Profissional_e_Profissional_CNES_CBO.xml"));
        ui->btnLocalizarArquivoXMLDoProfissional->setFocus(Qt::OtherFocusReason);
        return;
    }
    QProgressBar* barra = ui->barraDeProgressoImportacaoDeProfissionais;
    try {
        // The rows are checked before the first call of this function, so the bar stands still
        // until writing begins.
        TIntercambioCadastros::importarProfissionais(QDir::fromNativeSeparators(arquivo), [barra](int feitas, int total) {
            // A maximum of 0 would turn the bar into Qt's endless busy indicator, hence at least
            // 1.
            barra->setMaximum(std::max(total, 1));
            barra->setValue(feitas);
        });
    } catch (const std::exception& erro) {
        // The path stays in the box after a failure, so the same file can be tried again; success
        // clears it.
        barra->setValue(0);
        mensagemErro(QStringLiteral("Ocorreu algum problema durante a importação do arquivo XML. Erro: ")
                     + QString::fromStdString(erro.what()));
        return;
    }
    mensagemInformacao(QStringLiteral("Importação realizada com sucesso!"));
    ui->edtCaminhoArquivoXMLProfissionalIhProfissionalCnesCbo->clear();
    ui->btnLocalizarArquivoXMLDoProfissional->setFocus(Qt::OtherFocusReason);
    barra->setValue(0);
}
