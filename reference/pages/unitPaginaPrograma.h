#pragma once

// The "Programa" page (TabSheet18): the municipal programs listed and new ones
// added. Its bar item is not shown; the page is reached by its opening routine.

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaPrograma;
}

class TPaginaPrograma : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 21;

    explicit TPaginaPrograma(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaPrograma() override;

    void barCadastroItems1Click();
    // Every program by code: code, description.
    void preencherGridPrograma();
    // The description as a new program with the highest code + 1.
    void gravarPrograma();
    // Back to the home page, as the other registers go.
    void btnProgramaCancelarClick();
    // What limparCamposAtendimento clears on this page: with mode 0 the description.
    void limparCampos(int modo);

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaPrograma> ui;
};
