#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui {
class TfrmSobre;
}

// The about box: municipality, release date and module name from
// "about/about.xml" in the program folder, and the versions of the CNES and
// SIA/SUS tables loaded into the database.
class TfrmSobre : public QDialog {
    Q_OBJECT

public:
    explicit TfrmSobre(QWidget* parent = nullptr);
    ~TfrmSobre() override;

    // Fills the grid with the versions and dates of the national tables.
    void carregarVersoes();

    // The menu "Sobre": creates the box, fills the grid and shows it modally.
    static void exibir(QWidget* pai = nullptr);

    // The file the box reads.
    static QString arquivoSobre();

private:
    void FormCreate();
    void configurarGrade();

    std::unique_ptr<Ui::TfrmSobre> ui;
};
