/*
 * Keeps group permissions as rows of the permissao table: a row for a group and an item means
 * granted, no row means denied. Granting and revoking can both be repeated without harm, since
 * each aims at a final state and not at a change.
 */
#include "core/firebird/unitFirebirdPermissaoDAO.h"


namespace {

const QStringList selecaoPermissao = {
    QStringLiteral("SELECT * FROM permissao"),
    QStringLiteral("WHERE cod_grupo = :cod_grupo AND cod_link = :cod_link"),
};

// Names match the placeholders of the select, the insert and the delete, so one set serves them
// all.
Parametros chave(int codGrupo, int codLink)
{
    return {{QStringLiteral(":cod_grupo"), codGrupo}, {QStringLiteral(":cod_link"), codLink}};
}

} // namespace

bool TFirebirdPermissaoDAO::atualizaPermissao(const TPermissao* permissao, bool conceder)
{
    if (!permissao)
        return false;
    const Parametros valores = chave(permissao->getCodGrupo(), permissao->getCodLink());
    if (!conceder) {
        // The row count is ignored on purpose: revoking what was never granted already has the
        // wanted result.
        executarEscrita({QStringLiteral("DELETE FROM permissao"),
                         QStringLiteral("WHERE cod_grupo = :cod_grupo AND cod_link = :cod_link")},
                        valores);
        return true;
    }
    if (lerUmaLinha(selecaoPermissao, valores))
        return true;
    try {
        executarEscrita({QStringLiteral("INSERT INTO permissao (cod_grupo, cod_link)"),
                         QStringLiteral("VALUES (:cod_grupo, :cod_link)")},
                        valores);
    } catch (const ErroBanco&) {
        // Group and item are unique together: another station that granted
        // the same item first leaves the row this grant wanted. Any other
        // refusal is a failure.
        if (!lerUmaLinha(selecaoPermissao, valores))
            throw;
    }
    return true;
}

bool TFirebirdPermissaoDAO::selecionado(int codGrupo, int codLink)
{
    return lerUmaLinha(selecaoPermissao, chave(codGrupo, codLink)).has_value();
}
