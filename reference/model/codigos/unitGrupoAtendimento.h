#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// An attendance group (table grupo_atendimento, by its column codigo).
class TGrupoAtendimento {
public:
    QString getCodigo() const { return codigo; }
    QString getDescricao() const { return descricao; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }

    // Rows inserted; -1 after the error box.
    static int inserirGrupoAtendimento(const TGrupoAtendimento* grupo);
    static bool deletarGrupoAtendimento(const QString& codigo);
    static std::unique_ptr<TGrupoAtendimento> buscarGrupoAtendimento(const QString& codigo);
    static bool atualizarGrupoAtendimento(const TGrupoAtendimento* grupo);
    // Groups whose code begins with codigo and whose description contains
    // descricao, by description.
    static Lista<TGrupoAtendimento> buscarGruposAtendimento(const QString& codigo, const QString& descricao);
    static Lista<TGrupoAtendimento> buscarTodosGruposAtendimento();

private:
    QString codigo;
    QString descricao;
};
