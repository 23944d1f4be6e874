#pragma once

// What the two production maps' pages ("Procedências" and "Morbidades")
// share: opened by their item of the "Produção Mensal" bar with the station's
// competence in the caption, closed by "Cancelar", code edits looked up when
// left and searched with F10, a grid of the competence's rows whose first
// column (hidden) holds the row's code.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QComboBox;
class QLineEdit;
class TfrmPesquisar;
class TfrmPrincipal;
class TKUVStringGrid;

class TPaginaMapa : public QWidget {
    Q_OBJECT

public:
    // Month and year of the station's competence; false when the station is
    // closed (no competence) or it cannot be read.
    static bool competencia(int& mes, int& ano);

protected:
    // The page of that slot, opened by that item of the "Produção Mensal" bar.
    TPaginaMapa(TfrmPrincipal& janela, int indicePagina, int itemBarra, QWidget* parent);

    // The opening's common steps: the competence shown in a box and kept in
    // the window, added to the caption (once more at each opening, as the
    // caption then stands), the page shown and the other items disabled.
    // False while the navigation is locked.
    bool abrirMapa();
    // The common end of "Cancelar": the caption as it was at the last
    // opening, the home page and the user's rights applied again.
    void fecharMapa();

    // A code edit: upper case, Enter moves on, leaving it runs sair, F10 pesquisar.
    void ligarCodigo(QLineEdit* campo, std::function<void()> sair, std::function<void()> pesquisar);
    // The search dialog on the edit and its combo, with the kind, title and filters.
    void pesquisar(QLineEdit* campo, QComboBox* combo, int tipo, const QString& titulo,
                   const std::function<void(TfrmPesquisar&)>& filtros = {});

    // The grid: a title row, no fixed column, whole rows selected; column 0
    // (the code) hidden, the others with these titles and widths.
    static void montarGrade(TKUVStringGrid* grade, const QStringList& titulos, const std::vector<int>& larguras);
    // The rows into the grid from row 1, one a list of cells; an empty list
    // leaves one empty row.
    static void mostrarLinhas(TKUVStringGrid* grade, const std::vector<QStringList>& linhas);
    // The code of the clicked row; empty after "Nenhum Registro selecionado!".
    static QString codigoDaLinha(const TKUVStringGrid* grade);

    // Lookup items of the station's establishments with that CNES
    // ("CNES - corporate name -> name") and of the non-odontology CBOs of that code.
    static QStringList itensEstabelecimento(const QString& cnes);
    static QStringList itensCBO(const QString& cbo);
    static QString municipioDaEstacao();

    // A plain box titled with the program's name.
    static void mensagem(const QString& texto);
    // The save's checks: an edit or combo without text shows its message,
    // focuses the edit and ends the handler.
    static void exigirTexto(QLineEdit* campo, const QString& texto, const QString& mensagemFalta);
    // No row is ever written without a competence: the station closed, the
    // message ends the handler.
    static void exigirCompetencia(int& mes, int& ano);

    bool eventFilter(QObject* objeto, QEvent* evento) override;

    TfrmPrincipal& janela;

private:
    int indicePagina;
    int itemBarra;
    QString legendaAnterior;
    std::map<QObject*, std::pair<std::function<void()>, std::function<void()>>> codigos;
};
