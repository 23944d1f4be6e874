#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// An access group (table grupos); every user belongs to one.
class TGrupo {
public:
    int getCodGrupo() const { return codGrupo; }
    QString getDescricao() const { return descricao; }
    void setCodGrupo(int valor) { codGrupo = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }

    // Rows affected; 0 when the insert failed.
    static int inserirGrupo(const TGrupo* grupo);
    static bool atualizarGrupo(const TGrupo* grupo);
    // Deletes a group that no user belongs to (false for one that has users);
    // leaves its permissions as they are.
    static bool deletarGrupo(int codigo);
    static std::unique_ptr<TGrupo> buscarGrupo(int codigo);
    static std::unique_ptr<TGrupo> buscarGrupoPorDescricao(const QString& descricao);
    // Groups whose description contains descricao, by description.
    static Lista<TGrupo> pesquisarGrupos(const QString& descricao);
    static Lista<TGrupo> buscarTodosGrupos();

private:
    int codGrupo = 0;
    QString descricao;
};
