#pragma once

// The main window with every page in its slot, shown, for tests that drive a
// page as the user does: bar items clicked, fields typed and left, buttons
// clicked, grid rows clicked; the messages shown and the rows stored checked.

#include "core/ui/unitPrincipal.h"
#include "tests/support/AmbienteTeste.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

// Texts in the failures of these tests as the user reads them.
inline void PrintTo(const QString& texto, std::ostream* saida)
{
    *saida << '"' << texto.toStdString() << '"';
}
inline void PrintTo(const QStringList& textos, std::ostream* saida)
{
    *saida << '{';
    for (const QString& texto : textos)
        *saida << " \"" << texto.toStdString() << '"';
    *saida << " }";
}

class QComboBox;
class QLineEdit;
class QPushButton;
class TKUVStringGrid;

class JanelaComPaginas : public TesteComBanco {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new window of the program folder in force, every page in its slot,
    // shown and active (SetUp builds the first one).
    void montarJanela();

    template <class T>
    T* controle(const QString& nome)
    {
        T* encontrado = janela->findChild<T*>(nome);
        EXPECT_NE(encontrado, nullptr) << nome.toStdString();
        return encontrado;
    }
    QLineEdit* edit(const QString& nome);
    QComboBox* combo(const QString& nome);
    TKUVStringGrid* grade(const QString& nome);

    // Clicks the bar item, which must be shown and enabled.
    void abrirItem(const QString& barra, int indice);
    QString abaAtual() const;
    // Replaces the field's text by typing, then leaves it with Tab.
    void digitar(const QString& nome, const QString& texto);
    // Clicks the button, which must be shown and enabled.
    void clicar(const QString& nome);
    // Clicks a cell of the data row (1 = first).
    void clicarLinha(const QString& nomeGrade, int linha);
    // The non-empty rows of the grid, their cells joined by "|".
    QStringList linhas(const QString& nomeGrade);
    // The texts shown since the last call.
    QStringList mensagensNovas();
    // One row of a query, its columns joined by "|" (nulls as "-").
    QString linha(const QString& sql, const QVariantList& valores = {});
    int contar(const QString& sql, const QVariantList& valores = {});
    // The station's parameters: municipality (code without check digit) and role.
    void definirEstacao(const QString& codMunicipio, const QString& centralizadora);

    std::unique_ptr<TfrmPrincipal> janela;
    int permissoesAplicadas = 0;

private:
    qsizetype mensagensVistas = 0;
};
