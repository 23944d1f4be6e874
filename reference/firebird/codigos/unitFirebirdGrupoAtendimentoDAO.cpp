/*
 * Reads and writes the grupo_atendimento table through helpers inherited from TFirebirdDAO. Each
 * method passes its SQL as a list of fragments with named parameters. Writes go through
 * executarEscrita, whose number tells success from failure, while reads pass their rows to copiar,
 * which builds the objects the caller receives. The list searches come back sorted by description.
 */
#include "reference/firebird/codigos/unitFirebirdGrupoAtendimentoDAO.h"

namespace {

// Fetches both values by column name, so a query that uses it must return codigo and descricao.
std::unique_ptr<TGrupoAtendimento> copiar(const QSqlRecord& registro)
{
    auto grupo = std::make_unique<TGrupoAtendimento>();
    grupo->setCodigo(texto(registro, "codigo"));
    grupo->setDescricao(texto(registro, "descricao"));
    return grupo;
}

} // namespace

int TFirebirdGrupoAtendimentoDAO::inserirGrupoAtendimento(const TGrupoAtendimento* grupo)
{
    // A null group is answered with -1 before anything is dereferenced; otherwise the caller gets
    // the number from executarEscrita unchanged.
    if (!grupo)
        return -1;
    return executarEscrita(
        {QStringLiteral("INSERT INTO grupo_atendimento (codigo, descricao)"), QStringLiteral("VALUES"),
         QStringLiteral("(:codigo, :descricao)")},
        {{QStringLiteral(":codigo"), grupo->getCodigo()}, {QStringLiteral(":descricao"), grupo->getDescricao()}});
}

bool TFirebirdGrupoAtendimentoDAO::deletarGrupoAtendimento(const QString& codigo)
{
    // Only a number above zero counts as success, so zero and negative results both become false.
    return executarEscrita(
               {QStringLiteral("DELETE FROM grupo_atendimento"), QStringLiteral("WHERE codigo = :codigo")},
               {{QStringLiteral(":codigo"), codigo}})
        > 0;
}

std::unique_ptr<TGrupoAtendimento> TFirebirdGrupoAtendimentoDAO::buscarGrupoAtendimento(const QString& codigo)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM grupo_atendimento"),
                                       QStringLiteral("WHERE codigo = :codigo"), QStringLiteral("ORDER BY codigo")},
                                      {{QStringLiteral(":codigo"), codigo}});
    // No row becomes a null pointer, which callers must check for.
    return registro ? copiar(*registro) : nullptr;
}

bool TFirebirdGrupoAtendimentoDAO::atualizarGrupoAtendimento(const TGrupoAtendimento* grupo)
{
    if (!grupo)
        return false;
    // :codigo and :chave carry the same value, so the row keeps its code and only the description
    // can change. A group with code 05 sets codigo to 05 where codigo is already 05.
    return executarEscrita({QStringLiteral("UPDATE grupo_atendimento SET"),
                            QStringLiteral("  codigo     = :codigo,"),
                            QStringLiteral("  descricao  = :descricao"),
                            QStringLiteral("WHERE codigo = :chave")},
                           {{QStringLiteral(":codigo"), grupo->getCodigo()},
                            {QStringLiteral(":descricao"), grupo->getDescricao()},
                            {QStringLiteral(":chave"), grupo->getCodigo()}})
           > 0;
}

Lista<TGrupoAtendimento> TFirebirdGrupoAtendimentoDAO::buscarGruposAtendimentoCodigo(const QString& prefixo)
{
    // The % goes into the bound value, not into the SQL. Prefix 01 becomes 01%, which matches 01
    // and 012 but not 10; an empty prefix becomes % and matches every non-null code.
    return lerLista<TGrupoAtendimento>({QStringLiteral("SELECT * FROM grupo_atendimento"),
                                        QStringLiteral("WHERE codigo LIKE :prefixo"),
                                        QStringLiteral("ORDER BY descricao")},
                                       {{QStringLiteral(":prefixo"), prefixo + QLatin1Char('%')}}, copiar);
}

Lista<TGrupoAtendimento> TFirebirdGrupoAtendimentoDAO::buscarGruposAtendimento(const QString& codigo,
                                                                              const QString& descricao)
{
    // The description may match anywhere in the text, while the code below matches only from its
    // start. Take condicao() and ligar() from the same object: one supplies the SQL condition, the
    // other its parameter.
    const TextoLivre livre(QStringLiteral("descricao"), QStringLiteral(":descricao"),
                           QLatin1Char('%') + descricao + QLatin1Char('%'));
    Parametros parametros{{QStringLiteral(":codigo"), codigo + QLatin1Char('%')}};
    livre.ligar(parametros);
    return lerLista<TGrupoAtendimento>({QStringLiteral("SELECT * FROM grupo_atendimento"),
                                        QStringLiteral("WHERE codigo LIKE :codigo"),
                                        QStringLiteral("  AND ") + livre.condicao(), QStringLiteral("ORDER BY descricao")},
                                       parametros, copiar);
}

Lista<TGrupoAtendimento> TFirebirdGrupoAtendimentoDAO::buscarTodosGruposAtendimento()
{
    return lerLista<TGrupoAtendimento>(
        {QStringLiteral("SELECT * FROM grupo_atendimento"), QStringLiteral("ORDER BY descricao")}, {}, copiar);
}
