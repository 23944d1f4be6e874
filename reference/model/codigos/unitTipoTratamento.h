#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// An odontology treatment type (table tipo_tratamento).
class TTipoTratamento {
public:
    QString getCod() const { return cod; }
    QString getDescricao() const { return descricao; }
    void setCod(const QString& valor) { cod = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }

    // Every row by code; empty when there is none or the read failed (error box).
    static Lista<TTipoTratamento> carregarTipoTratamento();
    // The row of that code; nothing when there is none or the read failed (error box).
    static std::unique_ptr<TTipoTratamento> pesquisarTipoTratamento(const QString& cod);

private:
    QString cod;
    QString descricao;
};
