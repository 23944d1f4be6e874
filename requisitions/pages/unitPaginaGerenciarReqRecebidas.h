#pragma once

// Page 10 of the main window, "Gerenciar Req. Recebidas" (TabSheet2): the
// requisition numbers a municipality received, with their state, and the
// cancellation of the numbers selected (the reason is asked by
// TfrmMotivoCancelarReq). No navigation item opens it and its searches have no
// action, so nothing fills the grid yet; the report pages use its "Cancelar".

#include <QString>
#include <QWidget>
#include <memory>

class TfrmPrincipal;
class TKUVStringGrid;

namespace Ui {
class TPaginaGerenciarReqRecebidas;
}

class TPaginaGerenciarReqRecebidas : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 10;

    // The grid's columns.
    enum Coluna {
        colCodigo = 0,
        colTipo = 1,
        colMesRecebe = 2,
        colUsada = 3,
        colMesUsada = 4,
        colUnidadeUsada = 5,
        colUnidadeDistribuicao = 6,
        colMesDistribuicao = 7,
    };

    // A row of the grid as the cancellation reads it.
    struct Linha {
        QString codigo;
        QString tipo;   // the kind letter: the first character of the kind's text
        bool cancelavel = false;   // a kind is there and the number is not cancelled
    };

    explicit TPaginaGerenciarReqRecebidas(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaGerenciarReqRecebidas() override;

    // The selected rows, top and bottom (data rows count from 1).
    int primeiraSelecionada() const;
    int ultimaSelecionada() const;
    Linha linha(int linha) const;
    // The row's number is cancelled: "Usada" "C", "Mês Usada" and "Unidade
    // Usada" emptied.
    void marcarCancelada(int linha);

    // "Selecionar &Todos", "&Desmarcar Todos", "&Cancelar Requisição".
    void JvXPButton17Click();
    void btDesmarcarTodosClick();
    void JvXPButton18Click();
    // "Cancelar": the selection back to the first row, the grid emptied, the
    // total back to "0" and the home page. The report pages of the requisitions
    // cancel through it too.
    void JvXPButton13Click();

    TKUVStringGrid* grade() const;

private:
    void desenharCelula(QPainter& painter, int col, int row, const QRect& retangulo, bool selecionada) const;

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaGerenciarReqRecebidas> ui;
};
