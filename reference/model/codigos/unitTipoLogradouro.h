#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// A street type of the national table voq_tipo_logradouro (descriptions in
// upper case). Only active types (situacao "A") are ever read.
class TTipoLogradouro {
public:
    QString getCodigo() const { return codigo; }
    QString getDescricao() const { return descricao; }
    QString getAbreviacao() const { return abreviacao; }
    void setCodigo(const QString& valor) { atribuir(codigo, valor); }
    void setDescricao(const QString& valor) { atribuir(descricao, valor); }
    void setAbreviacao(const QString& valor) { atribuir(abreviacao, valor); }
    void setSituacao(const QString& valor) { atribuir(situacao, valor); }

    // The active types of that code (a code that is no integer: error box, nothing).
    static Lista<TTipoLogradouro> pesquisarTiposLogradouroPorCodigo(const QString& codigo);
    // Active types whose description begins with descricao, case and accents apart.
    static Lista<TTipoLogradouro> buscarTipoLogradouroPorDescricao(const QString& descricao);
    static std::unique_ptr<TTipoLogradouro> buscarTipoLogradouroPorCodigo(const QString& codigo);

private:
    static void atribuir(QString& campo, const QString& valor)
    {
        if (campo != valor)
            campo = valor;
    }

    QString codigo;
    QString descricao;
    QString abreviacao;
    QString situacao;
};
