#pragma once

// The "Profissional" page (TabSheet20): the municipality's professionals
// (name, council, CNS, CPF) and their links to establishments and occupations.

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaProfissional;
}

class TPaginaProfissional : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 23;

    // Binds itself to the "Profissional" item of the "Cadastros" bar.
    explicit TPaginaProfissional(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaProfissional() override;

    void barCadastroItems0Click();
    // Every professional by name; the link grid emptied.
    void preencherGridProfissional();
    // A CNS that is neither a definitive nor a provisional card number is emptied.
    void edPSCnsProfissionalCadExit();
    // Checks, saves, refreshes; the fields are emptied once the save went through.
    void btnProfissionalGravarClick();
    void btnProfissionalCancelarClick();
    // The name field as a filter: digits an occupation code, other text part of the name.
    void btnProfissionalConsultarClick();
    // The professional of the row into the fields and his links into the link grid.
    void gridProfissionalClick();
    // The establishment of the typed CNES into its combo.
    void edPSCnesProfissionalCadExit();
    void edPSCboProfissionalCadExit();
    // F10: every establishment / every occupation.
    void edPSCnesProfissionalCadKeyUp(int tecla);
    void edPSCboProfissionalCadKeyUp(int tecla);
    void btnInformacaoProfissionalGravarClick();
    void btnInformacaoProfissionalExcluirClick();
    // What limparCamposAtendimento clears on this page: the professional's
    // code; with mode 0 also the professional and link fields.
    void limparCampos(int modo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void carregarLinks(const QString& codigo);
    // The CPF as the mask shows it, blanks for the places not typed.
    QString textoCpf() const;

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaProfissional> ui;
};
