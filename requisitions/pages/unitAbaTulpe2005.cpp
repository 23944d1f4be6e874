/*
 * Runs the import of the earlier version's ranges from a button. A true result disables the button
 * so the import is not repeated; a false one leaves it enabled for another try.
 */
#include "requisitions/pages/unitAbaTulpe2005.h"

#include "core/platform/unitPlataforma.h"
#include "ui_unitAbaTulpe2005.h"

TAbaTulpe2005::TAbaTulpe2005(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TAbaTulpe2005>())
    , apoio(janela)
{
    ui->setupUi(this);
    connect(ui->RestaurarTulpe2005, &QPushButton::clicked, this, tratador([this] { RestaurarTulpe2005Click(); }));
}

TAbaTulpe2005::~TAbaTulpe2005() = default;

void TAbaTulpe2005::RestaurarTulpe2005Click()
{
    if (apoio.restaurarFaixaRequisicoes())
        ui->RestaurarTulpe2005->setEnabled(false);
}
