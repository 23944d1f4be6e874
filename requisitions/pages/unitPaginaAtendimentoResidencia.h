#pragma once

// Page 8 of the main window, "Atendimento x Residencia"
// (tsAtendimentoResidencia): the procedures requested by municipality of
// attendance and of residence, for one municipality of residence or for all.

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaAtendimentoResidencia;
}

class TPaginaAtendimentoResidencia : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 8;

    explicit TPaginaAtendimentoResidencia(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaAtendimentoResidencia() override;

    // Leaving the code: the municipalities whose code begins with it into the
    // combo, the one of exactly that code chosen.
    void edRelCodMunicipioExit();
    // "&Imprimir", then the focus back on the code.
    void JvXPButton10Click();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaAtendimentoResidencia> ui;
};
