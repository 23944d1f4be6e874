#pragma once

// The "Atendimento Individualizado" page (TabSheet17): the daily
// individualized and odontology attendances of the open competence. Two
// sub-pages of entry fields, each code field paired with a disabled combo
// that shows what the code stands for, the header with the attendance code
// and its buttons, and the list of the competence's attendances below.

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class TfrmPrincipal;

namespace Ui {
class TPaginaAtendimentoIndividualizado;
}

class TPaginaAtendimentoIndividualizado : public QWidget {
    Q_OBJECT

public:
    // The page goes into this slot of the window's page control (TabSheet17).
    static constexpr int indicePagina = 20;

    // Binds itself to the "Atendimento Individualizado" item of the "Produção Mensal" bar.
    explicit TPaginaAtendimentoIndividualizado(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaAtendimentoIndividualizado() override;

    // The page's controls, by their object names.
    Ui::TPaginaAtendimentoIndividualizado& campos() { return *ui; }
    TfrmPrincipal& principal() { return janela; }

    // ---------------------------------------------------------------------
    // Opening and cancelling

    // The bar item: the competence shown in a box and added to the page's
    // caption, the code-table combos filled, the list filled and, on a support
    // station, the station's unit put into the CNES fields and locked.
    void barProducaoMensalItems1Click();
    // Every entry field emptied, the caption back, the home page and the
    // permissions again.
    void btnAiCancelarClick();
    // What limparCamposAtendimento clears on this page. Mode 1 (after a save)
    // keeps the header and the odontology patient; mode 0 also clears those
    // and loads the attendance and treatment types afresh. Both load the
    // other code lists afresh and bring every page control to its first page.
    void limparCampos(int modo);
    // The competence of the opening, "MM/AAAA".
    QString competencia() const { return textoCompetencia; }

    // ---------------------------------------------------------------------
    // The patient block

    // The patient controls of one sub-page.
    struct ControlesPaciente {
        QLineEdit* cns;
        QLineEdit* nome;
        QLineEdit* dataNascimento;
        QLineEdit* idade;
        QLabel* rotuloIdade;
        QComboBox* sexo;
        QComboBox* racaCor;
        QLineEdit* etnia;
        QLineEdit* municipio;
        QComboBox* comboMunicipio;
        QLineEdit* codigoLogradouro;
        QComboBox* comboLogradouro;
        QLineEdit* endereco;
        QLineEdit* bairro;
        QLineEdit* numero;
        QLineEdit* complemento;
        QLineEdit* cep;
        QLineEdit* telefone;
        QLineEdit* email;
        QTabWidget* abas;
        QComboBox* tipoAtendimento;
        // The attendance's date, on which the patient's age is counted.
        QLineEdit* dataAtendimento;
    };
    ControlesPaciente pacienteIndividualizado();
    ControlesPaciente pacienteOdonto();

    // Leaving the patient's CNS: a registered patient fills the block and only
    // what the register lacks can be typed; an unknown CNS opens every field
    // for a new patient (modoPaciente "cadastrar"). Left again with the CNS
    // the block was filled for, nothing changes.
    void sairCNSPaciente(const ControlesPaciente& paciente);
    // The block filled for the CNS typed, whatever it was filled for before.
    void carregarPacientePorCNS(const ControlesPaciente& paciente);
    // Leaving the municipality code of the patient's address.
    void sairMunicipio(const ControlesPaciente& paciente);

    // The code lists loaded into their combos; the attendance and treatment
    // types and the odontology race only with tudo.
    void carregarCombosCodigos(bool tudo);
    // Patient controls disabled: at start, after a save and on cancel.
    void desabilitarDadosPacienteIndividualizado();
    void desabilitarDadosPacienteOdonto();

    // ---------------------------------------------------------------------
    // Saving, the list and its buttons (unitPaginaAtendimentoGravacao.cpp)

    // "Gravar": the sub-page shown checked in order and saved as a new
    // attendance of the station's competence, with its patient when the
    // patient data are complete (both or neither).
    void gravarAtendimentoIndividualizado();
    // The ten newest attendances of the competence.
    void preencherGridAtendimentoIndividualizado();
    // Double click or Enter in the list: the attendance of the row loaded
    // into the sub-page it belongs to.
    void gridAtendimentoIndividualizadoDblClick();
    // "Excluir", "Consulta Geral" and "Consultar".
    void JvXPButton44Click();
    void JvXPButton47Click();
    void JvXPButton48Click();

protected:
    void changeEvent(QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // The ten newest attendances of a competence.
    void preencherListaDaCompetencia(int mes, int ano);
    // Handlers of leaving a field, of F10 released in it, and of key presses that it filters.
    void ligarEventos();
    void aoSair(QWidget* campo, std::function<void()> tratador);
    void aoF10(QWidget* campo, std::function<void()> tratador);
    // What leaving each field does, run in that order as if the user had
    // gone through them; a lookup that aborts ends the running handler.
    void executarSaidas(std::initializer_list<QWidget*> campos);
    void cbHabilitarRecursosExit();
    void cbHabilitarRecursosOdontoExit();
    void pcAtendimentoIndividualizadoChange();

    void ajustarLarguras();
    void ajustarAlturaFormulario();
    void ligarTeclas();
    // The buttons of the header and the list (saving, loading, delete, consult).
    void ligarBotoesCabecalho();

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaAtendimentoIndividualizado> ui;
    // The page's caption from before the opening; the page is open while set.
    QString legendaAnterior;
    bool aberta = false;
    QHash<QObject*, std::function<void()>> saidas;
    // The field with an exit handler that holds the focus.
    QPointer<QObject> campoComFoco;
    QHash<QObject*, std::function<void()>> pesquisas;
    QString textoCompetencia;
    // The CNS each patient block was last filled for (by its CNS edit): the
    // block is filled again only for another CNS, so passing through the
    // CNS keeps what was typed since.
    QHash<QObject*, QString> cnsDoBloco;
};
