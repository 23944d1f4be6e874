#pragma once

#include "core/ui/unitPrincipal.h"
#include "tests/support/AmbienteTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

class TKUVStringGrid;

// A main window with every page built, shown and active, whose permissions
// are a stand-in that counts its runs and gives the "KORVA" items back.
// Pages are driven as the user does: typed into, left with Tab, clicked.
class TesteJanelaProducao : public TesteComBanco {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T>
    T* controle(const char* nome)
    {
        T* encontrado = janela->findChild<T*>(QString::fromUtf8(nome));
        EXPECT_NE(encontrado, nullptr) << nome;
        return encontrado;
    }
    QLineEdit* edit(const char* nome) { return controle<QLineEdit>(nome); }
    QComboBox* combo(const char* nome) { return controle<QComboBox>(nome); }
    QString abaAtual() const;

    // Replaces the field's text by typing it, then leaves the field with Tab.
    void digitar(const char* nome, const QString& texto);
    void clicar(const char* nome);
    // A click on the grid's row (1 the first data row), in its second column.
    void clicarLinha(TKUVStringGrid* grade, int linha);
    // The texts of a grid's data rows in one column.
    static QStringList coluna(TKUVStringGrid* grade, int col);

    std::unique_ptr<TfrmPrincipal> janela;
    int permissoesAplicadas = 0;
};
