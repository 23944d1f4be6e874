#pragma once

// Pages 1 and 2 of the main window, "MediaComplexidade" (tsMediaComplexidade)
// and "AltaComplexidade" (tsAltaComplexidade): the twin pages for keying
// paper requisitions of medium (kind "M") and high complexity (kind "A").
// Each is a page list (JvPLMediaComplexidade / JvPLAltaComplexidade) placed
// directly on the page: the list of requisitions at index 0, the entry page
// at 1. Both are built from one form; the high-complexity page names its
// controls with "AL" where the medium one has "ME" (edMEUsuario,
// edALUsuario), its "Próximo", "Anterior" and list "Cancelar" are
// JvXPButton24, JvXPButton25 and JvXPButton41 (JvXPButton22, JvXPButton23 and
// JvXPButton37 on the medium page).
//
// The fields are checked and looked up as they are typed, but nothing is
// stored: "&Gravar" says so and gets the page ready for the next requisition.
// Nothing fills the list. No navigation item opens the pages. The edit mode
// and the item being altered are kept by the window, shared by both pages.

#include <QDate>
#include <QString>
#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaComplexidade;
}

// " - 3 ANOS, 2 MESES E 1 DIAS": the age at the reference date in words.
QString calcularIdadeExtenso(const QDate& nascimento, const QDate& referencia);

class TPaginaComplexidade : public QWidget {
    Q_OBJECT

public:
    enum class Tipo { Media, Alta };
    static constexpr int indiceMedia = 1;
    static constexpr int indiceAlta = 2;

    TPaginaComplexidade(TfrmPrincipal& janela, Tipo tipo, QWidget* parent = nullptr);
    ~TPaginaComplexidade() override;

    int indicePagina() const;
    // "M" or "A".
    QString tipoRequisicao() const;

    // List page
    void btAdicionarClick();
    // "&Alterar" and a double click on the list.
    void btAlterarClick();
    void edTipoPesqChange();
    // The list's "Cancelar": the window's shared way back.
    void btCancelarListaClick();

    // Entry page
    void btGravarClick();
    void btCancelarClick();
    void btAnteriorClick();
    void btProximoClick();
    void edUnidadeSaudeExit();
    void edMunicipioResidenciaExit();
    void edMunicipioAtendimentoExit();
    void edUnidadeSaudeKeyUp(int tecla);
    void edMunicipioResidenciaKeyUp(int tecla);
    void edMunicipioAtendimentoKeyUp(int tecla);
    void edNascimentoChange();

    // The exam grid: one procedure a requisition.
    void gridExamesKeyUp(int tecla);
    // Enter in the grid's code or description column.
    void gridExamesEnter();
    void gridExamesCellButton(int col, int row);
    void gridExamesCellExit(int col, int row);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void nomearControles();
    void prepararGradeExames();
    void ajustarColunaDescricao();
    void mostrarLista();
    void mostrarCadastro();
    // Moves the item being altered by passo, within the list.
    void moverItem(int passo);

    TfrmPrincipal& janela;
    Tipo tipo;
    std::unique_ptr<Ui::TPaginaComplexidade> ui;
    // The exam grid's cell editor gave the focus back to the grid.
    bool focoVoltaDoEditor = false;
};
