#pragma once

// Page 5 of the main window, "ImportarDadosPrestador": a provider's monthly
// production file is copied with its MD5 sidecar into the folder "Importados"
// beside the program and listed; "Validar" shows the validation summary, and
// its confirmation marks the copy validated and takes it off the list. No
// navigation item opens the page.

#include <QString>
#include <QWidget>
#include <memory>

class QMenu;
class TfrmPrincipal;

namespace Ui {
class TPaginaImportarDadosPrestador;
}

class TPaginaImportarDadosPrestador : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 5;
    // Columns of the list.
    static constexpr int colCompetencia = 0;
    static constexpr int colArquivo = 1;
    static constexpr int colCaminho = 2;   // hidden: the imported copy's full path
    static constexpr int colValidar = 3;

    explicit TPaginaImportarDadosPrestador(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaImportarDadosPrestador() override;

    // "&Importar dados"
    void btIDImportarPrestadorClick();
    // "Validar" of a row of the list.
    void gridDadosPrestadorCellButton(int col, int row);
    // The validation summary: "&Confirmar", "&Cancelar", "&Imprimir", "&Salvar".
    void btConfirmaImportResuClick();
    void btCancImportResuClick();
    void JvXPButton1Click();
    void JvXPButton7Click();
    // The summary's context menu: "Copiar", "Selecionar Tudo" ("Salvar" as JvXPButton7).
    void Copiar1Click();
    void SelecionarTudo1Click();
    // "Cancelar": back to the home page.
    void JvXPButton2Click();

    // The summary panel, shown with "&Confirmar" disabled, and hidden.
    void mostrarResumoValidacao();
    void ocultarResumoValidacao();

    // The folder the copies go to.
    static QString pastaImportados(const QString& pastaPrograma);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void prepararGrade();
    void ajustarColunaArquivo();
    // Copies the file and its sidecar into "Importados" and returns the copy's
    // path; empty (after the warning) when a copy failed.
    QString copiarParaImportados(const QString& arquivo);
    void listarCopia(const QString& copia);

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaImportarDadosPrestador> ui;
    QMenu* PopupMenu1 = nullptr;
};
