/*
 * Reads the link table, whose rows form a tree through cod_pai, and writes nothing to it. Roots
 * come from buscarPais and the children of one node from buscarFilhos, so a caller walks the tree
 * by passing each cod_link back in. Two row copiers serve the queries, and they differ only in
 * whether the parent code is filled in.
 */
#include "core/firebird/unitFirebirdLinkDAO.h"

namespace {

// Every column but cod_pai.
std::unique_ptr<TLink> copiarSemPai(const QSqlRecord& registro)
{
    auto link = std::make_unique<TLink>();
    link->setCodLink(inteiro(registro, "cod_link"));
    link->setDescricao(texto(registro, "descricao"));
    link->setComponente(texto(registro, "componente"));
    link->setName(texto(registro, "name"));
    link->setFrm(texto(registro, "frm"));
    link->setOrdem(inteiro(registro, "ordem"));
    return link;
}

// Builds on copiarSemPai, so a column added there reaches the list queries and buscarLink alike.
std::unique_ptr<TLink> copiarLink(const QSqlRecord& registro)
{
    auto link = copiarSemPai(registro);
    link->setCodPai(inteiro(registro, "cod_pai"));
    return link;
}

} // namespace

std::unique_ptr<TLink> TFirebirdLinkDAO::buscarLink(int codigo)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM link"), QStringLiteral("WHERE cod_link = :codigo")},
                                      {{QStringLiteral(":codigo"), codigo}});
    // Uses the copier without the parent, so a caller that needs cod_pai has to take the link from
    // one of the list methods.
    return registro ? copiarSemPai(*registro) : nullptr;
}

// The empty optional marks a name that was not found, so no integer has to be reserved for that
// meaning.
std::optional<int> TFirebirdLinkDAO::buscarCodigoLink(const QString& name)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM link"), QStringLiteral("WHERE name = :name")},
                                      {{QStringLiteral(":name"), name}});
    if (!registro)
        return std::nullopt;
    return inteiro(*registro, "cod_link");
}

Lista<TLink> TFirebirdLinkDAO::buscarPais()
{
    // Roots are the rows without a parent. The test has to be IS NULL, because in SQL a comparison
    // with = NULL is never true.
    return lerLista<TLink>({QStringLiteral("SELECT * FROM link"),
                            QStringLiteral("WHERE cod_pai is null"),
                            QStringLiteral("ORDER BY ORDEM")},
                           {}, copiarLink);
}

// Returns direct children only; deeper levels need a further call for each child.
Lista<TLink> TFirebirdLinkDAO::buscarFilhos(int codPai)
{
    return lerLista<TLink>({QStringLiteral("SELECT * FROM link"),
                            QStringLiteral("WHERE cod_pai = :cod_pai"),
                            QStringLiteral("ORDER BY ORDEM")},
                           {{QStringLiteral(":cod_pai"), codPai}}, copiarLink);
}

Lista<TLink> TFirebirdLinkDAO::buscarComponentes(const QString& frm)
{
    // No ORDER BY: the permissions are applied in the order the server returns.
    return lerLista<TLink>({QStringLiteral("SELECT * FROM link"), QStringLiteral("WHERE frm = :frm")},
                           {{QStringLiteral(":frm"), frm}}, copiarLink);
}

Lista<TLink> TFirebirdLinkDAO::buscarTodosLinks()
{
    return lerLista<TLink>({QStringLiteral("SELECT * FROM link"), QStringLiteral("ORDER BY ordem")}, {}, copiarLink);
}
