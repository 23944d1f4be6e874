#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// A subgroup of the national procedure table (table subgrupo_procedimento).
// A subgroup is known by its group and its code together: subgroup "01" of
// group "02" and subgroup "01" of group "03" are different rows.
class TSubgrupoProcedimento {
public:
    QString getCodigo() const { return codigo; }
    QString getDescricao() const { return descricao; }
    QString getCodGrupo() const { return codGrupo; }
    int getId() const { return id; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }
    void setCodGrupo(const QString& valor) { codGrupo = valor; }
    void setId(int valor) { id = valor; }

    // Rows inserted; -1 after the error box.
    static int inserirSubgrupoProcedimento(const TSubgrupoProcedimento* subgrupo);
    static bool deletarSubgrupoProcedimento(const QString& codGrupo, const QString& codigo);
    static std::unique_ptr<TSubgrupoProcedimento> buscarSubgrupoProcedimento(const QString& codGrupo,
                                                                            const QString& codigo);
    // The row of the subgroup's group and code.
    static bool atualizarSubgrupoProcedimento(const TSubgrupoProcedimento* subgrupo);

private:
    QString codigo;
    QString descricao;
    QString codGrupo;
    int id = 0;
};
