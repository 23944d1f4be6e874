#pragma once

// The "Consultar Estab. de Saúde" page (TabSheet24): every establishment
// listed, one found by its CNES, and the whole table exchanged as the data
// packet "EstabelecimentoSaude.xml".

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaConsultaEstabelecimento;
}

class TPaginaConsultaEstabelecimento : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 27;

    // Binds itself to the "Estabelecimento de Saúde" item of the "Consultas" bar.
    explicit TPaginaConsultaEstabelecimento(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaConsultaEstabelecimento() override;

    void barApoioAoSistemaItems5Click();
    // Every establishment: CNES with check digit, corporate name, name.
    void preencherGridCNES();
    void btnPesquisaCNESClick();
    void JvXPButton21Click();
    void btnCancelaPesquisaCNESClick();
    // The whole table into "exportacao/EstabelecimentoSaude.xml".
    void btnExportarEstabelecimentoSaudeClick();
    // The chosen file replaces every establishment, or nothing changes.
    void btnImportarEstabelecimentoSaudeClick();

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaConsultaEstabelecimento> ui;
};
