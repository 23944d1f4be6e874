#pragma once

#include <QString>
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
};
