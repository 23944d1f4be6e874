#pragma once

#include <QString>

// A permission (table permissao): the members of group codGrupo may use the
// guarded item codLink. At most one row per group and item.
class TPermissao {
public:
    int getCodPermissao() const { return codPermissao; }
    int getCodGrupo() const { return codGrupo; }
    int getCodLink() const { return codLink; }
    void setCodPermissao(int valor) { codPermissao = valor; }
    void setCodGrupo(int valor) { codGrupo = valor; }
    void setCodLink(int valor) { codLink = valor; }

    // Grants (conceder) or revokes the item of permissao to its group. A grant
    // already given (also by another station meanwhile) and a revoke of
    // nothing change nothing and are true; a statement the database refuses
    // shows the "Erro" box and gives false.
    static bool atualizaPermissao(const TPermissao* permissao, bool conceder);
    // Whether the group may use the item.
    static bool selecionado(int codGrupo, int codLink);

private:
    int codPermissao = 0;
    int codGrupo = 0;
    int codLink = 0;
};
