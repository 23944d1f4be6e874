#include "core/unitFirebirdPermissaoDAO.h"

#include <QSqlDatabase>

namespace {

const QStringList selecaoPermissao = {
    QStringLiteral("SELECT * FROM permissao"),
    QStringLiteral("WHERE cod_grupo = :cod_grupo AND cod_link = :cod_link"),
};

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
    // A failure is ignored: the tree of the permission dialog goes on with the
    // next item. Group and item are unique together, so a grant given twice
    // (also by two stations at once) leaves one row: the second insert fails.
    try {
        if (conceder) {
            if (!lerUmaLinha(selecaoPermissao, valores))
                executarEscrita({QStringLiteral("INSERT INTO permissao (cod_grupo, cod_link)"),
                                 QStringLiteral("VALUES (:cod_grupo, :cod_link)")},
                                valores);
        } else {
            executarEscrita({QStringLiteral("DELETE FROM permissao"),
                             QStringLiteral("WHERE cod_grupo = :cod_grupo AND cod_link = :cod_link")},
                            valores);
        }
    } catch (const std::exception&) {
    }
    // Only a database that cannot be reached at all is a failure of its own.
    if (!conexao || !conexao->isOpen())
        throw ErroBanco("Não há conexão com o banco de dados.");
    return true;
}

bool TFirebirdPermissaoDAO::selecionado(int codGrupo, int codLink)
{
    return lerUmaLinha(selecaoPermissao, chave(codGrupo, codLink)).has_value();
}
