#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// An occupation of the national CBO table. Odontology occupations are those
// whose code begins "2232" or "3224"; the searches' odontology flag "S" keeps
// only those, "N" only the others, anything else every occupation.
class TCBO {
public:
    QString getCodigo() const { return codigo; }
    QString getDescricao() const { return descricao; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }

    // Reads; on a failure an information dialog, then False or nothing.
    // True only when exactly one row has the code.
    static bool existiCBO(const QString& codigo);
    // The occupation of that code; when cns and cnes are both given, only if
    // that professional holds it at that establishment (once per link).
    static Lista<TCBO> buscarCBO(const QString& cns, const QString& cnes, const QString& codigo,
                                 const QString& odonto);
    // Occupations whose description contains descricao (case and accents do
    // not count), optionally only a professional's at an establishment.
    static Lista<TCBO> buscarCBOsDescricao(const QString& cns, const QString& cnes, const QString& descricao,
                                           const QString& odonto);
    static Lista<TCBO> buscarTodosCBOs();

    // Writes; a failure shows nothing and gives False.
    static bool atualizarCBO(const TCBO* cbo);
    static bool deletarCBO(const TCBO* cbo);
    static bool inserirCBO(const TCBO* cbo);
    static bool deletarTodosCBOs();

private:
    QString codigo;
    QString descricao;
};
