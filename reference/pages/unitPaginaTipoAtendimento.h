#pragma once

// The "Tipo de Atendimento" page (TabSheet25): attendance types added and
// renamed, each with the valid code the BPA-I records carry. Types are never
// deleted here.

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaTipoAtendimento;
}

class TPaginaTipoAtendimento : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 28;

    // Binds itself to the "Tipo de Atendimento" item of the "Cadastros" bar.
    explicit TPaginaTipoAtendimento(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaTipoAtendimento() override;

    void barCadastroItems3Click();
    // Every type but 13 to 16, by code: code, description, valid code.
    void preencherGridTipoAtendimento();
    // The type of the row into the edits; a type gone meanwhile leaves them as they are.
    void gridTipoAtendimentoClick();
    // A new type takes the highest code + 1; one picked from the grid keeps its code.
    void btnGravarTipoAtendimentoClick();
    void btnCancelarTipoAtendimentoClick();
    // What limparCamposAtendimento clears on this page: with mode 0 the three edits.
    void limparCampos(int modo);

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaTipoAtendimento> ui;
};
