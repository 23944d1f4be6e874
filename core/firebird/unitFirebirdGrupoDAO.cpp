/*
 * Stores and reads the rows of the grupos table. Each method builds its SQL as a list of text
 * lines with named parameters and hands both to the inherited helpers: writes go through
 * executarEscrita, single rows through lerUmaLinha and lists through lerLista. Both kinds of read
 * turn rows into objects with copiarGrupo, so a new column has to be added there to reach callers.
 */
#include "core/firebird/unitFirebirdGrupoDAO.h"

namespace {

// Columns are looked up by name, so the SELECT * used by the readers does not depend on column
// order in the table.
std::unique_ptr<TGrupo> copiarGrupo(const QSqlRecord& registro)
{
    auto grupo = std::make_unique<TGrupo>();
    grupo->setCodGrupo(inteiro(registro, "cod_grupo"));
    grupo->setDescricao(texto(registro, "descricao"));
    return grupo;
}

} // namespace

int TFirebirdGrupoDAO::inserirGrupo(const TGrupo* grupo)
{
    // A null group never reaches the database; -1 keeps that case apart from a statement that ran
    // and wrote nothing.
    if (!grupo)
        return -1;
    // The key comes from the database.
    return executarEscrita({QStringLiteral("INSERT INTO grupos (descricao)"), QStringLiteral("VALUES (:descricao)")},
                           {{QStringLiteral(":descricao"), grupo->getDescricao()}});
}

bool TFirebirdGrupoDAO::atualizarGrupo(const TGrupo* grupo)
{
    if (!grupo)
        return false;
    // False covers both a null group and a cod_grupo that matches no row.
    return executarEscrita({QStringLiteral("UPDATE grupos SET descricao = :descricao"),
                            QStringLiteral("WHERE cod_grupo = :cod_grupo")},
                           {{QStringLiteral(":descricao"), grupo->getDescricao()},
                            {QStringLiteral(":cod_grupo"), grupo->getCodGrupo()}})
           > 0;
}

// One bound value fills :codigo in both places. With code 5 and a usuario row still holding
// cod_grupo 5, NOT EXISTS is false, nothing is deleted and the result is false, the same answer as
// for a code that does not exist.
bool TFirebirdGrupoDAO::deletarGrupo(int codigo)
{
    // Only while no user belongs to it, checked in the same statement.
    return executarEscrita({QStringLiteral("DELETE FROM grupos"),
                            QStringLiteral("WHERE cod_grupo = :codigo"),
                            QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM usuario u WHERE u.cod_grupo = :codigo)")},
                           {{QStringLiteral(":codigo"), codigo}})
           > 0;
}

std::unique_ptr<TGrupo> TFirebirdGrupoDAO::buscarGrupo(int codigo)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM grupos"),
                                       QStringLiteral("WHERE cod_grupo = :codigo")},
                                      {{QStringLiteral(":codigo"), codigo}});
    return registro ? copiarGrupo(*registro) : nullptr;
}

// Matches the whole description, unlike pesquisarGrupos, which matches part of it.
std::unique_ptr<TGrupo> TFirebirdGrupoDAO::buscarGrupoPorDescricao(const QString& descricao)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM grupos"),
                                       QStringLiteral("WHERE descricao = :descricao")},
                                      {{QStringLiteral(":descricao"), descricao}});
    return registro ? copiarGrupo(*registro) : nullptr;
}

Lista<TGrupo> TFirebirdGrupoDAO::pesquisarGrupos(const QString& descricao)
{
    // The wildcards on both sides find the text anywhere: "adm" is bound as "%adm%". An empty text
    // becomes "%%" and lists each group whose description is not null.
    return lerLista<TGrupo>({QStringLiteral("SELECT * FROM grupos"),
                             QStringLiteral("WHERE descricao LIKE :descricao"),
                             QStringLiteral("ORDER BY descricao")},
                            {{QStringLiteral(":descricao"), QLatin1Char('%') + descricao + QLatin1Char('%')}},
                            copiarGrupo);
}

Lista<TGrupo> TFirebirdGrupoDAO::buscarTodosGrupos()
{
    return lerLista<TGrupo>({QStringLiteral("SELECT * FROM grupos"), QStringLiteral("ORDER BY descricao")}, {},
                            copiarGrupo);
}
