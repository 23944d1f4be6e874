#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// A TFD (out-of-town treatment) kind (table tratamento_tfd).
class TTratamentoTFD {
public:
    QString getCodigo() const { return codigo; }
    QString getDescricao() const { return descricao; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }

    // Every row by code; empty when there is none or the read failed (error box).
    static Lista<TTratamentoTFD> carregarTratamentoTFD();
    // The row of that code; nothing when there is none or the read failed (error box).
    static std::unique_ptr<TTratamentoTFD> pesquisarTratamentoTFD(const QString& cod);

private:
    QString codigo;
    QString descricao;
};
