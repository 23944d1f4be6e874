#pragma once

// The professional group of the "Banco de Dados" page: the centralizing
// station exports every professional with his links to
// "Profissional_e_Profissional_CNES_CBO.xml"; an auxiliary station imports
// that file. The permissions enable the side that fits the station's role.

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TGrupoProfissionaisXML;
}

class TGrupoProfissionaisXML : public QWidget {
    Q_OBJECT

public:
    explicit TGrupoProfissionaisXML(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TGrupoProfissionaisXML() override;

    void btnExportarArquivoXMLDoProfissionalClick();
    // A file chosen that does not end in ".xml" is refused.
    void btnLocalizarArquivoXMLDoProfissionalClick();
    void btnImportarArquivoXMLDoProfissionalClick();

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TGrupoProfissionaisXML> ui;
};
