#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// A guarded item of the interface (table link): a control or bar item that
// the permissions of a group enable. The rows come with the database.
class TLink {
public:
    int getCodLink() const { return codLink; }
    // 0 for a top item (cod_pai null).
    int getCodPai() const { return codPai; }
    QString getDescricao() const { return descricao; }
    QString getComponente() const { return componente; }
    QString getName() const { return name; }
    QString getFrm() const { return frm; }
    int getOrdem() const { return ordem; }
    void setCodLink(int valor) { codLink = valor; }
    void setCodPai(int valor) { codPai = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }
    void setComponente(const QString& valor) { componente = valor; }
    void setName(const QString& valor) { name = valor; }
    void setFrm(const QString& valor) { frm = valor; }
    void setOrdem(int valor) { ordem = valor; }

    // Top items, by ordem.
    static Lista<TLink> buscarPais();
    // Items under codPai, by ordem.
    static Lista<TLink> buscarFilhos(int codPai);
    // Items of one form (frm in upper case), in the order the server returns them.
    static Lista<TLink> buscarComponentes(const QString& frm);

private:
    int codLink = 0;
    int codPai = 0;
    QString descricao;
    QString componente;
    QString name;
    QString frm;
    int ordem = 0;
};
