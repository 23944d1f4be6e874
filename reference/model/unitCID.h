#pragma once

#include "core/db/unitLista.h"

#include <QString>

// A disease of the international classification (table cid). The searches
// fill code, description and, where they say so, the chapter; the other
// fields come from the national-table file.
class TCID {
public:
    int getId() const { return id; }
    QString getCodigo() const { return codigo; }
    int getCapitulo() const { return capitulo; }
    QString getDescricao() const { return descricao; }
    QString getOpc() const { return opc; }
    QString getCategoria() const { return categoria; }
    QString getSubcategoria() const { return subcategoria; }
    QString getRestricaoSexo() const { return restricaoSexo; }
    QString getAgravo() const { return agravo; }
    void setId(int valor) { id = valor; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setCapitulo(int valor) { capitulo = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }
    void setOpc(const QString& valor) { opc = valor; }
    void setCategoria(const QString& valor) { categoria = valor; }
    void setSubcategoria(const QString& valor) { subcategoria = valor; }
    void setRestricaoSexo(const QString& valor) { restricaoSexo = valor; }
    void setAgravo(const QString& valor) { agravo = valor; }

    // The searches; each shows an information dialog naming itself when its
    // statement fails, and returns an empty list then or when nothing matched.

    // The CID of that code; with a procedure, only when the procedure accepts it.
    // Nothing for an empty code.
    static Lista<TCID> buscarCIDs(const QString& codigo, const QString& codProcedimento);
    static Lista<TCID> pesquisaremCIDs(const QString& codigo);
    // CIDs whose description contains descricao (case and accents do not
    // count), of that procedure when one is given; each once, by code.
    static Lista<TCID> buscarCIDsPorDescricao(const QString& descricao, const QString& codProcedimento);
    static Lista<TCID> buscarTodosCIDs();
    // CIDs accepted by a procedure the occupation may perform; nothing for an
    // empty occupation.
    static Lista<TCID> buscarCIDCBO(const QString& descricao, const QString& cbo, const QString& codigo);

private:
    int id = 0;
    QString codigo;
    int capitulo = 0;
    QString descricao;
    QString opc;
    QString categoria;
    QString subcategoria;
    QString restricaoSexo;
    QString agravo;
};
