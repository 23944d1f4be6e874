#pragma once

// TfrmPesquisar: the one search dialog behind every F10 of the program. The
// caller sets the kind of search and its filters, says which controls get
// the pick (a code edit and a description combo or edit, or a grid) and shows
// it; the user types part of a description, presses Enter, picks a row and
// confirms, and the code and description go into the caller's controls.

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <array>
#include <memory>
#include <vector>

class QLineEdit;
class TKUVStringGrid;

namespace Ui {
class TfrmPesquisar;
}

class TfrmPesquisar : public QDialog {
    Q_OBJECT

public:
    explicit TfrmPesquisar(QWidget* parent = nullptr);
    ~TfrmPesquisar() override;

    // The kind of search; the text typed is held to its column's width.
    void setTipoPesquisa(int tipo);
    int getTipoPesquisa() const { return tipoPesquisa; }
    void setCodigoRegistro(const QString& valor) { codigoRegistro = valor; }
    void setCBO(const QString& valor) { cbo = valor; }
    QString getCBO() const { return cbo; }
    void setSexo(const QString& valor) { sexo = valor; }
    QString getSexo() const { return sexo; }
    void setIdade(const QString& valor) { idade = valor; }
    QString getIdade() const { return idade; }
    void setProcedimento(const QString& valor) { procedimento = valor; }
    QString getProcedimento() const { return procedimento; }
    void setProfissional(const QString& valor) { profissional = valor; }
    QString getProfissional() const { return profissional; }
    void setEstabelecimento(const QString& valor) { estabelecimento = valor; }
    QString getEstabelecimento() const { return estabelecimento; }
    void setMunicipio(const QString& valor) { municipio = valor; }
    QString getMunicipio() const { return municipio; }
    // Nothing sets it: the odontology procedure search runs without a CID.
    QString getCID() const { return cid; }
    void setTipoRequisicao(const QString& valor) { tipoRequisicao = valor; }
    QString getTipoRequisicao() const { return tipoRequisicao; }
    void setProcedimentoSelecionado(const QString& valor) { procedimentoSelecionado = valor; }

    // The controls that get the pick: the code edit and the description
    // control (a combo gets "code - description", an edit the description).
    void setControlesRetorno(QLineEdit* codigo, QWidget* descricao);
    // The controls and the caption: "Pesquisar por: " + the title in upper
    // case, or "Pesquisar..." for a blank title.
    void configurarPesquisa(QLineEdit* codigo, QWidget* descricao, const QString& titulo);
    // The pick goes into the current row of that grid instead.
    void configurarPesquisaGrade(TKUVStringGrid* grade, const QString& titulo);
    void configurarColunasProfissional();
    void configurarColunasTipoLogradouro();

    // Runs the search of the current kind into the grid.
    void pesquisar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void done(int resultado) override;

private:
    void definirTitulo(const QString& titulo);
    // Enter in the search text runs every step; the button only the middle ones.
    void executarPesquisa(bool completa);
    void confirmar();
    void aguardar();
    void escreverLinha(int linha, const QString& codigo, const QString& descricao,
                       const QString& complemento = QString());
    void escreverPendentes();
    void adicionarTerceiraColuna(int largura, const QString& titulo);
    // The form as wide as its columns ask, within the screen.
    void ajustarLargura(int minima);

    std::unique_ptr<Ui::TfrmPesquisar> ui;
    QTimer Timer1;

    int tipoPesquisa = 0;
    QString codigoRegistro;
    QString cbo;
    QString sexo;
    QString idade;
    QString procedimento;
    QString profissional;
    QString estabelecimento;
    QString municipio;
    QString cid;
    QString tipoRequisicao;
    QString procedimentoSelecionado;
    QPointer<QLineEdit> controleCodigo;
    QPointer<QWidget> controleDescricao;
    QPointer<TKUVStringGrid> gradeRetorno;
    // The rows of the running search: code, description and third column.
    std::vector<std::array<QString, 3>> pendentes;
};
