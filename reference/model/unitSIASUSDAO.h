#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

// One field of a row of the national tables: column, value as text and its
// type: "s" text, "i" integer, "t" date-time written as day.month.year
// hour:minute, possibly in single quotes ("'01.03.2008 00:00'").
struct TCampoSIASUS {
    QString coluna;
    QString valor;
    QString tipo;
};

using TCamposSIASUS = std::vector<TCampoSIASUS>;

// The keys of a table's rows as the database compares them: each row's
// values of the key columns, in their order, texts without the blanks at
// their end and numbers as plain decimals, joined by separador.
struct TChavesTabela {
    static constexpr QChar separador = u'\x1f';
    // A text as the database compares it: the blanks at the end do not count.
    static QString textoComparado(const QString& texto)
    {
        qsizetype fim = texto.size();
        while (fim > 0 && texto[fim - 1] == QLatin1Char(' '))
            --fim;
        return texto.left(fim);
    }
    QSet<QString> chaves;
};

// The statement builder of the national-table writer. Tables and columns must
// be among the national tables it knows; every value is bound with its type.
class TSIASUSDAO {
public:
    virtual ~TSIASUSDAO() = default;

    // operacao "INSERT", "UPDATE" or "DELETE" over the first nCampos fields,
    // the first nChaves of them forming the key (UPDATE, DELETE). True when a
    // row was changed.
    virtual bool executarComando(const QString& tabela, const TCamposSIASUS& campos, const QString& operacao,
                                 int nCampos, int nChaves)
        = 0;
    // Whether a row matches the first nCampos fields.
    virtual bool existeRegistro(const QString& tabela, const TCamposSIASUS& campos, int nCampos) = 0;
    // The keys of every row of one of the tables the national update tests
    // (these and the procedure, occupation, group and subgroup tables), read
    // once: colunas must be that table's key columns.
    virtual TChavesTabela lerChaves(const QString& tabela, const QStringList& colunas) = 0;
};
