#pragma once

// The "Exportar Arquivos BPA" page (TabSheet26): what the files of the open
// competence will carry (organ, competence, municipality, number of records
// and of the file's records) and one button for each file, BPA-C.txt and
// BPA-I.txt; below them the attendances that neither file carries. A file written is
// followed by a backup of the database, after which the program ends.

#include <QWidget>
#include <functional>
#include <memory>

class TfrmPrincipal;
struct TOrigemBPA;

namespace Ui {
class TPaginaArquivosBPA;
}

class TPaginaArquivosBPA : public QWidget {
    Q_OBJECT

public:
    // The page goes into this slot of the window's page control.
    static constexpr int indicePagina = 29;

    // Binds itself to the "Arquivos BPA" item of the "Exportação" bar.
    explicit TPaginaArquivosBPA(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaArquivosBPA() override;

    // The bar item: the page shown (while the navigation is free) and, in
    // every case, the station's data and the counts of both files read afresh;
    // a file's button is enabled unless its count is 0.
    void barRelatorioItems12Click();
    void btnExportarConsolidadoClick();
    void btnExportarIndividualizadoClick();
    // "Voltar": the entry fields cleared, the home page and the permissions again.
    void JvXPButton12Click();

private:
    // One export: on failure the "Erro" box naming the operation and nothing
    // else; once the file is written its two messages, then the backup, which
    // ends the program.
    void exportar(const QString& operacao, const std::function<QString(const TOrigemBPA&)>& gerar);
    // How many attendances of the competence neither file carries, and each
    // with its code, CNES, patient and why.
    void mostrarForaDosArquivos(const QString& competencia);

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaArquivosBPA> ui;
};
