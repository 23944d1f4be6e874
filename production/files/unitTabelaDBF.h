#pragma once

// A dBase table written through shapelib, field by field as the tabulation
// program reads them: character fields in windows-1252, cut to their width
// (a longer value is cut, as the old table component did); numbers with "."
// whatever the desktop's locale; dates as yyyymmdd.

#include <QString>
#include <QStringList>
#include <vector>

struct CampoDBF {
    const char* nome;
    char tipo;       // 'C' character, 'N' integer, 'F' floating point, 'D' date
    int largura = 0; // the type's own for 'N', 'F' and 'D' when 0
    int decimais = 0;
};

class TTabelaDBF {
public:
    // Widths of the numeric and date fields when none is given.
    static constexpr int larguraInteiro = 11;
    static constexpr int larguraDecimal = 20;
    static constexpr int decimaisDecimal = 4;

    // Creates the table (empty) with its fields, dated today in its header;
    // raises std::runtime_error when it cannot be created.
    TTabelaDBF(const QString& caminho, const std::vector<CampoDBF>& campos);
    ~TTabelaDBF();
    TTabelaDBF(const TTabelaDBF&) = delete;
    TTabelaDBF& operator=(const TTabelaDBF&) = delete;

    // One record, a value a field in order, each as text: characters as they
    // are, numbers as the database gives them ("12.5"), dates as
    // yyyy-MM-dd or dd/MM/yyyy (empty: no date). Raises when it cannot be written.
    void adicionar(const QStringList& valores);
    // Writes what is left and closes the file; raises when it cannot.
    void fechar();

private:
    QByteArray formatar(int campo, const QString& valor) const;

    void* tabela = nullptr;
    std::vector<CampoDBF> campos;
    int registros = 0;
    QString caminho;
};

// The text in windows-1252 (a character it has not becomes "?").
QByteArray paraWindows1252(const QString& texto);
