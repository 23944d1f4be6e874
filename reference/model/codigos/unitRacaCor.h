#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// A race/colour of the patient (table raca_cor).
class TRacaCor {
public:
    QString getCodigo() const { return codigo; }
    QString getDescricao() const { return descricao; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }

    // Every row by code; empty when there is none or the read failed (error box).
    static Lista<TRacaCor> buscarRacaCor();
    // The row of that code; nothing when there is none or the read failed (error box).
    static std::unique_ptr<TRacaCor> pesquisarRacaCor(const QString& cod);

private:
    QString codigo;
    QString descricao;
};
