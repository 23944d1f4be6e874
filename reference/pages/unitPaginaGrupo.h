#pragma once

// The "Grupo" page (TabSheet19): the attendance groups listed and new ones
// added. Its bar item is not shown; the page is reached by its opening routine.

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaGrupo;
}

class TPaginaGrupo : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 22;

    explicit TPaginaGrupo(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaGrupo() override;

    void barCadastroItems2Click();
    // Every attendance group by code: code, description.
    void preencherGridGrupo();
    // The description as a new group with the highest code + 1.
    void gravarGrupo();
    // Back to the home page, as the other registers go.
    void btnGrupoCancelarClick();
    // What limparCamposAtendimento clears on this page: with mode 0 the description.
    void limparCampos(int modo);

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaGrupo> ui;
};
