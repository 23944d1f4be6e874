#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// An odontology demand type (table tipo_demanda).
class TTipoDemanda {
public:
    QString getCod() const { return cod; }
    QString getDescricao() const { return descricao; }
    void setCod(const QString& valor) { cod = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }

    // Every row by code; empty when there is none or the read failed (error box).
    static Lista<TTipoDemanda> carregarTipoDemanda();
    // The row of that code; nothing when there is none or the read failed (error box).
    static std::unique_ptr<TTipoDemanda> pesquisarTipoDemanda(const QString& cod);

private:
    QString cod;
    QString descricao;
};
