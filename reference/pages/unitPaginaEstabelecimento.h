#pragma once

// The "Estabelecimento de Saúde" register (tsCadastrarEstabelecimentoSaude): the establishments of
// the station's municipality added and edited, with their CEO indicator.

#include <QString>
#include <QWidget>
#include <memory>

class QLineEdit;
class TKUVStringGrid;
class TfrmPrincipal;

namespace Ui {
class TPaginaEstabelecimento;
}

class TPaginaEstabelecimento : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 36;

    // Binds itself to the "Estabelecimento de Saúde" item of the "Cadastros" bar.
    explicit TPaginaEstabelecimento(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaEstabelecimento() override;

    void barCadastroItems5Click();
    // The station municipality's establishments, only the one of the CNES
    // typed in `cnes` when it is given.
    void preencherGridEstabelecimentoSaude(TKUVStringGrid* grade, const QLineEdit* cnes);
    void btnConsultarEstabelecimentoSaudeClick();
    // The establishment of the row into the fields, to be edited.
    void gridEstabelecimentoSaudeClick();
    void edtMunicipioEstabelecimentoSaudeExit();
    void edtMunicipioEstabelecimentoSaudeKeyUp(int tecla);
    // Checks; then the establishment picked from the grid is rewritten (its
    // row, under the CNES typed now unless links or attendances name the one
    // it had) or a new one inserted.
    void btnGravarEstabelecimentoSaudeClick();
    void btnCancelarEstabelecimentoSaudeClick();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void limparCampos();

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaEstabelecimento> ui;
    // cod_cnes_dv of the establishment picked from the grid; empty for a new one.
    QString cnesEditado;
};
