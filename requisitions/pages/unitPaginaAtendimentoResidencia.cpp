/*
 * Lets the user choose a municipality of residence by code and prints the report for it. Leaving
 * the code field refills the combo with the matching municipalities, F10 in that field opens the
 * search, and the print button reads the field's text at the moment of the click. The main window
 * is held by reference and must outlive the page.
 */
#include "requisitions/pages/unitPaginaAtendimentoResidencia.h"

#include "core/model/unitMunicipio.h"
#include "core/platform/unitPlataforma.h"
#include "core/ui/unitPrincipal.h"
#include "reference/search/unitPesquisasPrincipal.h"
#include "requisitions/reports/unitRelatoriosRequisicoes.h"
#include "ui_unitPaginaAtendimentoResidencia.h"

#include <QKeyEvent>

namespace {

// Length of a full municipality code, its check digit included.
constexpr int tamanhoCodigoMunicipio = 7;

} // namespace

TPaginaAtendimentoResidencia::TPaginaAtendimentoResidencia(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaAtendimentoResidencia>())
{
    ui->setupUi(this);
    janela.ligarNumeros(ui->edRelCodMunicipio);
    ui->edRelCodMunicipio->installEventFilter(this);
    connect(ui->edRelCodMunicipio, &QLineEdit::editingFinished, this, tratador([this] { edRelCodMunicipioExit(); }));
    connect(ui->JvXPButton10, &QPushButton::clicked, this, tratador([this] { JvXPButton10Click(); }));
    connect(ui->JvXPButton9, &QPushButton::clicked, this, tratador([this] { this->janela.voltarPaginaInicial(); }));
}

TPaginaAtendimentoResidencia::~TPaginaAtendimentoResidencia() = default;

bool TPaginaAtendimentoResidencia::eventFilter(QObject* objeto, QEvent* evento)
{
    // Acts on the release of any key in the code field, passing 0 unless it is F10. The event
    // still goes on to the base class.
    if (objeto == ui->edRelCodMunicipio && evento->type() == QEvent::KeyRelease)
        executarTratador([&] {
            abrirPesquisaMunicipio(ui->edRelCodMunicipio, ui->edRelDescMunicipio,
                                   static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F10 ? teclaF10 : 0, 2);
        });
    return QWidget::eventFilter(objeto, evento);
}

void TPaginaAtendimentoResidencia::edRelCodMunicipioExit()
{
    const QString codigo = ui->edRelCodMunicipio->text();
    ui->edRelDescMunicipio->clear();
    // The code without its check digit leads the search; the check digit, when typed, then filters.
    for (const auto& municipio : TMunicipio::buscarMunicipios(codigo.left(tamanhoCodigoMunicipio - 1))) {
        if (!municipio->getCodigoDv().startsWith(codigo))
            continue;
        ui->edRelDescMunicipio->addItem(municipio->getCodigoDv() + QStringLiteral(" - ") + municipio->getDescricao());
        // Only a full seven-digit code selects its entry; a partial one just lists the candidates.
        if (codigo.size() == tamanhoCodigoMunicipio && municipio->getCodigoDv() == codigo)
            ui->edRelDescMunicipio->setCurrentIndex(ui->edRelDescMunicipio->count() - 1);
    }
}

void TPaginaAtendimentoResidencia::JvXPButton10Click()
{
    const QString municipio = ui->edRelCodMunicipio->text();
    // municipio was copied from the field beforehand, so the report works on that text.
    relatoriosRequisicoes::emitir([&] { return relatoriosRequisicoes::atendimentoResidencia(municipio); });
    ui->edRelCodMunicipio->setFocus(Qt::OtherFocusReason);
}
