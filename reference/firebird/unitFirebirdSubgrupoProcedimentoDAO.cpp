/*
 * Stores and reads the rows of subgrupo_procedimento through the inherited Firebird helpers, with
 * every value bound as a parameter. A row is identified by group and code together, so the
 * single-row operations need both, while the search goes by code alone across groups. Rows read
 * from the database become objects through one shared copy function.
 */
#include "reference/firebird/unitFirebirdSubgrupoProcedimentoDAO.h"

namespace {

// Shared by the single-row read and the list search, both of which select every column. A column
// renamed in the table must be changed here as well as in the statements.
std::unique_ptr<TSubgrupoProcedimento> copiar(const QSqlRecord& registro)
{
    auto subgrupo = std::make_unique<TSubgrupoProcedimento>();
    subgrupo->setCodigo(texto(registro, "codigo"));
    subgrupo->setDescricao(texto(registro, "descricao"));
    subgrupo->setCodGrupo(texto(registro, "cod_grupo"));
    subgrupo->setId(inteiro(registro, "id"));
    return subgrupo;
}

} // namespace

// Returns the row count of executarEscrita, or -1 for a null pointer, in which case no statement
// runs. The id is taken from the object as it stands; none is generated here.
int TFirebirdSubgrupoProcedimentoDAO::inserirSubgrupoProcedimento(const TSubgrupoProcedimento* subgrupo)
{
    if (!subgrupo)
        return -1;
    return executarEscrita({QStringLiteral("INSERT INTO subgrupo_procedimento (codigo, descricao, cod_grupo, id)"),
                            QStringLiteral("VALUES"),
                            QStringLiteral("(:codigo, :descricao, :cod_grupo, :id)")},
                           {{QStringLiteral(":codigo"), subgrupo->getCodigo()},
                            {QStringLiteral(":descricao"), subgrupo->getDescricao()},
                            {QStringLiteral(":cod_grupo"), subgrupo->getCodGrupo()},
                            {QStringLiteral(":id"), subgrupo->getId()}});
}

// Both parts of the key are needed, because the same codigo may appear under another cod_grupo.
// False means that no row matched.
bool TFirebirdSubgrupoProcedimentoDAO::deletarSubgrupoProcedimento(const QString& codGrupo, const QString& codigo)
{
    return executarEscrita({QStringLiteral("DELETE FROM subgrupo_procedimento"),
                            QStringLiteral("WHERE cod_grupo = :cod_grupo"),
                            QStringLiteral("  AND codigo = :codigo")},
                           {{QStringLiteral(":cod_grupo"), codGrupo}, {QStringLiteral(":codigo"), codigo}})
           > 0;
}

std::unique_ptr<TSubgrupoProcedimento> TFirebirdSubgrupoProcedimentoDAO::buscarSubgrupoProcedimento(
    const QString& codGrupo, const QString& codigo)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM subgrupo_procedimento"),
                                       QStringLiteral("WHERE cod_grupo = :cod_grupo"),
                                       QStringLiteral("  AND codigo = :codigo"),
                                       QStringLiteral("ORDER BY codigo")},
                                      {{QStringLiteral(":cod_grupo"), codGrupo}, {QStringLiteral(":codigo"), codigo}});
    // An empty optional becomes a null pointer; otherwise the caller owns the new object.
    return registro ? copiar(*registro) : nullptr;
}

// The new values and the key come from the same object, so in effect only descricao changes:
// moving a subgroup to another code or group is not possible here. The id is not written. Returns
// false for a null pointer or when no row matched.
bool TFirebirdSubgrupoProcedimentoDAO::atualizarSubgrupoProcedimento(const TSubgrupoProcedimento* subgrupo)
{
    if (!subgrupo)
        return false;
    return executarEscrita({QStringLiteral("UPDATE subgrupo_procedimento SET"),
                            QStringLiteral("  codigo       = :codigo,"),
                            QStringLiteral("  descricao    = :descricao,"),
                            QStringLiteral("  cod_grupo    = :cod_grupo"),
                            QStringLiteral("WHERE cod_grupo = :chave_grupo"),
                            QStringLiteral("  AND codigo = :chave")},
                           {{QStringLiteral(":codigo"), subgrupo->getCodigo()},
                            {QStringLiteral(":descricao"), subgrupo->getDescricao()},
                            {QStringLiteral(":cod_grupo"), subgrupo->getCodGrupo()},
                            {QStringLiteral(":chave_grupo"), subgrupo->getCodGrupo()},
                            {QStringLiteral(":chave"), subgrupo->getCodigo()}})
           > 0;
}

Lista<TSubgrupoProcedimento> TFirebirdSubgrupoProcedimentoDAO::pesquisarSubgruposProcedimento(const QString& prefixo)
{
    // The "%" makes it a prefix search: "01" becomes "01%" and finds "01" and "0102" in any group,
    // while an empty prefix matches every code that is not null. A "%" or "_" inside the prefix
    // also acts as a wildcard.
    return lerLista<TSubgrupoProcedimento>({QStringLiteral("SELECT * FROM subgrupo_procedimento"),
                                            QStringLiteral("WHERE codigo LIKE :prefixo"),
                                            QStringLiteral("ORDER BY descricao")},
                                           {{QStringLiteral(":prefixo"), prefixo + QLatin1Char('%')}}, copiar);
}
