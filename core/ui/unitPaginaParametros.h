#pragma once

// The "Parametros do Sistema" page (tsParametroSistema): the station's own
// parameters (CNPJ, organ, open competence, municipality, health unit and
// role) on the first tab, the secretariat's contact data on the second.
// Saving it opens the station for the competence typed.

#include <QString>
#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class TfrmPrincipal;

namespace Ui {
class TPaginaParametros;
}

class TPaginaParametros : public QWidget {
    Q_OBJECT

public:
    // The page goes into this slot of the window's page control.
    static constexpr int indicePagina = 4;

    // Binds itself to the "Parâmetros do Sistema" item of the "KORVA" bar.
    explicit TPaginaParametros(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaParametros() override;

    // The bar item: the stored parameters and address into the fields, the
    // page shown with the focus on the CNPJ and only its own item enabled.
    void barTulpeItems1Click();
    // The focus goes to the first field of the tab now shown.
    void pcPSParamEnderecoChange();

    // Leaving the municipality code: the municipalities whose code begins with
    // it into the combo, the one of that code selected once all 6 digits are there.
    void edPSMunicipioExit();
    // An entry chosen in the municipality combo puts its code into the edit.
    void edPSDescricaoMunicipioChange();
    // Leaving the establishment code: the establishment of exactly that code
    // into the combo, selected once all 7 characters are there. The attendance
    // page runs it too.
    void edEstabSaudeExit();

    // A centralizing machine belongs to no health unit: the establishment
    // fields are emptied and hidden; an auxiliary machine shows them again.
    void rbPSCentralizadoraClick();
    void rbPSApoioClick();
    // The stored role chosen: "S" centralizing, "N" auxiliary; any other leaves the choice.
    void marcarPapel(const QString& papel);
    // The auxiliary ("apoio") role is the one chosen.
    bool maquinaDeApoio() const;
    // A closed station: the competence can be typed.
    void habilitarCompetencia();

    // Checks the fields, saves, and on success refreshes the home page,
    // applies the permissions again and goes back to the home page.
    void btPSGravarClick();
    // Nothing saved: the home page and the permissions again; the fields keep their texts.
    void btPSCancelarClick();

    // Each failed check shows its warning, focuses its field and returns false.
    bool validarParametrosSistema();
    // 14 digits, or the 18-character form "99.999.999/9999-99", with both check
    // digits right and not all one repeated digit.
    static bool validarCNPJ(const QString& cnpj);
    // Writes the station parameters and the address and opens the station.
    // False when the station parameters could not be written: the insert's
    // error box has been shown and neither the database nor the window's
    // state changed.
    bool gravarParametrosSistema();

    // The fields the search dialogs fill.
    struct CamposPesquisa {
        QLineEdit* municipio;             // edPSMunicipio
        QComboBox* descricaoMunicipio;    // edPSDescricaoMunicipio
        QLineEdit* nome;                  // edPSNome
        QLineEdit* estabelecimento;       // edEstabSaude
        QComboBox* comboEstabelecimento;  // cbEstabSaude
    };
    CamposPesquisa camposPesquisa() const;

    // F10 in edPSMunicipio, edPSNome or edEstabSaude asks for the search dialog
    // through pesquisaSolicitada. Until a search dialog is connected to it,
    // F10 does nothing. What the dialog picks goes into the field and its
    // combo (a secretariat's name into edPSNome); it then runs the exit lookup
    // of the code field.
    void abrirPesquisa(QLineEdit* campo);

signals:
    void pesquisaSolicitada(QLineEdit* campo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    // The month/year as the masked field shows it, blanks for the places not
    // typed: "  /    " when empty.
    QString textoMesAno() const;
    void ajustarLarguras();

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaParametros> ui;
};
