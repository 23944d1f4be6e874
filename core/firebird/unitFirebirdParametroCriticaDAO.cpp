/*
 * Stores and reads the rows of parametro_critica, keyed by codigo. Data goes in through valores,
 * which turns an object into named parameters for both the insert and the update, and comes out
 * through copiarCritica, which does the reverse. The two functions and the SQL texts list the same
 * eight columns, so a new column has to be added to each of them.
 */
#include "core/firebird/unitFirebirdParametroCriticaDAO.h"

namespace {

// All eight fields are read as text, the flg_ columns too, so nothing here turns a flag into a
// boolean.
std::unique_ptr<TParametroCritica> copiarCritica(const QSqlRecord& registro)
{
    auto critica = std::make_unique<TParametroCritica>();
    critica->setCodigo(texto(registro, "codigo"));
    critica->setCompetencia(texto(registro, "competencia"));
    critica->setMunRes(texto(registro, "mun_res"));
    critica->setFlgProntuario(texto(registro, "flg_prontuario"));
    critica->setFlgNome(texto(registro, "flg_nome"));
    critica->setFlgNascimento(texto(registro, "flg_nascimento"));
    critica->setFlgSexo(texto(registro, "flg_sexo"));
    critica->setFlgProcedimento(texto(registro, "flg_procedimento"));
    return critica;
}

// The names must match the placeholders in the SQL exactly. Binding by name lets one list serve
// two statements: :codigo stands first in the insert but last in the update, where it picks the
// row.
Parametros valores(const TParametroCritica& critica)
{
    return {{QStringLiteral(":codigo"), critica.getCodigo()},
            {QStringLiteral(":competencia"), critica.getCompetencia()},
            {QStringLiteral(":mun_res"), critica.getMunRes()},
            {QStringLiteral(":flg_prontuario"), critica.getFlgProntuario()},
            {QStringLiteral(":flg_nome"), critica.getFlgNome()},
            {QStringLiteral(":flg_nascimento"), critica.getFlgNascimento()},
            {QStringLiteral(":flg_sexo"), critica.getFlgSexo()},
            {QStringLiteral(":flg_procedimento"), critica.getFlgProcedimento()}};
}

} // namespace

int TFirebirdParametroCriticaDAO::inserirParametroCritica(const TParametroCritica* critica)
{
    // Checked before valores, which takes a reference and so needs a real object.
    if (!critica)
        return -1;
    // Column names and placeholders follow the same order in both halves, since SQL pairs them by
    // position.
    return executarEscrita({QStringLiteral("INSERT INTO parametro_critica"),
                            QStringLiteral("("),
                            QStringLiteral("codigo, competencia, mun_res,"),
                            QStringLiteral("flg_prontuario, flg_nome, flg_nascimento,"),
                            QStringLiteral("flg_sexo, flg_procedimento"),
                            QStringLiteral(")"),
                            QStringLiteral("VALUES"),
                            QStringLiteral("("),
                            QStringLiteral(":codigo, :competencia, :mun_res,"),
                            QStringLiteral(":flg_prontuario, :flg_nome, :flg_nascimento,"),
                            QStringLiteral(":flg_sexo, :flg_procedimento"),
                            QStringLiteral(")")},
                           valores(*critica));
}

// False when no row carries this codigo, so a caller can tell a deletion from a miss.
bool TFirebirdParametroCriticaDAO::deletarParametroCritica(const QString& codigo)
{
    return executarEscrita({QStringLiteral("DELETE FROM parametro_critica"), QStringLiteral("WHERE codigo = :codigo")},
                           {{QStringLiteral(":codigo"), codigo}})
           > 0;
}

// Without a WHERE clause this empties the table. On a table that is already empty no row is
// deleted and the result is false, so false does not by itself mean that rows remain.
bool TFirebirdParametroCriticaDAO::deletarTodosParametros()
{
    return executarEscrita({QStringLiteral("DELETE FROM parametro_critica")}) > 0;
}

std::unique_ptr<TParametroCritica> TFirebirdParametroCriticaDAO::buscarParametroCriticas(const QString& codigo)
{
    const auto registro =
        lerUmaLinha({QStringLiteral("SELECT * FROM parametro_critica"), QStringLiteral("WHERE codigo = :codigo")},
                    {{QStringLiteral(":codigo"), codigo}});
    // Ownership of the new object passes to the caller, and a missing codigo gives null.
    return registro ? copiarCritica(*registro) : nullptr;
}

std::unique_ptr<TParametroCritica> TFirebirdParametroCriticaDAO::pesquisarParametroCritica(
    const TParametroCritica* critica)
{
    if (!critica)
        return nullptr;
    // Only the codigo of the given object takes part in the search; its other fields are ignored
    // and the object is not changed.
    return buscarParametroCriticas(critica->getCodigo());
}

bool TFirebirdParametroCriticaDAO::atualizarParametroCritica(const TParametroCritica* critica)
{
    if (!critica)
        return false;
    // The SET list leaves out codigo, because that value finds the row; a record therefore keeps
    // its key through an update. The other seven columns are all written, so an object should be
    // loaded in full before it is changed and saved.
    return executarEscrita({QStringLiteral("UPDATE parametro_critica SET"),
                            QStringLiteral("  competencia      = :competencia,"),
                            QStringLiteral("  mun_res          = :mun_res,"),
                            QStringLiteral("  flg_prontuario   = :flg_prontuario,"),
                            QStringLiteral("  flg_nome         = :flg_nome,"),
                            QStringLiteral("  flg_nascimento   = :flg_nascimento,"),
                            QStringLiteral("  flg_sexo         = :flg_sexo,"),
                            QStringLiteral("  flg_procedimento = :flg_procedimento"),
                            QStringLiteral("WHERE codigo = :codigo")},
                           valores(*critica))
           > 0;
}

// Finds codes by their beginning: "12" is bound as "12%" and matches "12" itself as well as "123".
// There is no ORDER BY, so callers cannot count on any order of the rows.
Lista<TParametroCritica> TFirebirdParametroCriticaDAO::buscarParametrosCritica(const QString& codigo)
{
    return lerLista<TParametroCritica>(
        {QStringLiteral("SELECT * FROM parametro_critica"), QStringLiteral("WHERE codigo LIKE :codigo")},
        {{QStringLiteral(":codigo"), codigo + QLatin1Char('%')}}, copiarCritica);
}

Lista<TParametroCritica> TFirebirdParametroCriticaDAO::buscarTodosParametrosCritica()
{
    // As in the prefix search, the order of the rows is left to the server.
    return lerLista<TParametroCritica>({QStringLiteral("SELECT * FROM parametro_critica")}, {}, copiarCritica);
}
