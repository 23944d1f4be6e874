#pragma once

#include <QMap>
#include <QString>

// An .xlsx read back as a spreadsheet program would: the cells of its first
// sheet, each with its value, its kind and its number format. The file is
// opened as the zip it is (libzip) and its XML parts read with Qt Xml.
class PlanilhaLida {
public:
    struct Celula {
        QString valor;      // the text, or the number as written in the file
        bool texto = false; // a string cell
        bool formula = false;
        QString formato;    // the number format code; empty for the general one
    };

    // Reads the file; falha() says why when it could not.
    explicit PlanilhaLida(const QString& caminho);

    QString falha() const { return motivo; }
    // "A1", "E7" ...
    bool tem(const QString& referencia) const { return celulas.contains(referencia); }
    Celula celula(const QString& referencia) const { return celulas.value(referencia); }
    QString valor(const QString& referencia) const { return celulas.value(referencia).valor; }
    // The values of one row from column A on, up to its last cell written.
    QStringList linha(int numero) const;
    // The highest row that holds a cell.
    int ultimaLinha() const;
    // The workbook's title property (docProps/core.xml).
    QString titulo;
    QMap<QString, Celula> celulas;

    // "A" for 1, "AQ" for 43.
    static QString letraColuna(int coluna);

private:
    QString motivo;
};
