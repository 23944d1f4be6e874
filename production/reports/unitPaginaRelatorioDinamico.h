#pragma once

// The two dynamic report pages: "Relatório Dinâmico Consolidado" (TabSheet28,
// over mapa_atendimento_consolidado) and "Relatório Dinâmico" (TabSheet29, over
// mapa_atendimento_indiv). The user ticks the columns to list and gives the
// year (and, if wanted, month, establishment, program, procedure and, on the
// individualized page, sex); "Imprimir" writes the chosen columns of every
// matching row to a workbook. No navigation item the user sees opens them.
//
// Each tick stands for a fixed column of the page's table: the columns a
// statement names come only from that fixed list, never from text or from the
// order the database happens to keep its columns in.

#include <QString>
#include <QWidget>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QRadioButton;
class TfrmPrincipal;

class TPaginaRelatorioDinamico : public QWidget {
    Q_OBJECT

public:
    enum class Tipo { Consolidado, Individualizado };

    // A position of the check list: the column it lists and its header.
    struct Campo {
        const char* coluna;
        const char* cabecalho;
    };
    static const std::vector<Campo>& campos(Tipo tipo);

    // Slots of the window's page control (the tags of items 14 and 15 of the
    // "Exportação" bar).
    static constexpr int indiceConsolidado = 31;
    static constexpr int indiceIndividualizado = 32;

    TPaginaRelatorioDinamico(TfrmPrincipal& janela, Tipo tipo, QWidget* parent = nullptr);
    ~TPaginaRelatorioDinamico() override;

    Tipo tipo() const { return m_tipo; }
    int indicePagina() const;
    // "MAPA_ATENDIMENTO_CONSOLIDADO" or "MAPA_ATENDIMENTO_INDIV".
    QString tabela() const;

    // Opening: the check list rebuilt (all unchecked), the page shown and the
    // navigation locked but for the page's own item.
    void abrir();
    // "Imprimir".
    void imprimir();
    // "Voltar": the permissions again and the home page.
    void voltar();

    // The window's handler names.
    void barRelatorioItems14Click() { abrir(); }
    void barRelatorioItems15Click() { abrir(); }
    void btRelatorioDinamicoConsolidadoClick() { imprimir(); }
    void btRelatorioDinamicoIndivClick() { imprimir(); }

    // The path of the last workbook written (empty when none was).
    QString ultimoArquivo() const { return m_ultimoArquivo; }

private:
    void montarTela();
    // The positions ticked, ascending.
    std::vector<int> marcados() const;

    TfrmPrincipal& janela;
    Tipo m_tipo;
    QString m_ultimoArquivo;

    QListWidget* listaCampos = nullptr;
    QComboBox* cbMes = nullptr;
    QLineEdit* edAno = nullptr;
    QLineEdit* edCnes = nullptr;
    QLineEdit* edPrograma = nullptr;
    QLineEdit* edProcedimento = nullptr;
    QComboBox* cbSexo = nullptr;
    QRadioButton* rbCrescente = nullptr;
    QRadioButton* rbDecrescente = nullptr;
    QProgressBar* progresso = nullptr;
};
