/*
 * Reads and inserts the rows of two tables, programa and grupo_atendimento, which share one model
 * type. A TGrupoPrograma has a group half and a program half, and each copy function fills only
 * its own, so the methods pair each table with the matching function. Codes are text in the model
 * and integers in the statements, so they pass through converterInteiro on their way to the
 * database.
 */
#include "reference/firebird/unitFirebirdGrupoProgramaDAO.h"

#include "core/platform/unitUteis.h"

namespace {

std::unique_ptr<TGrupoPrograma> copiarGrupo(const QSqlRecord& registro)
{
    // Only the group's code and description are set; the program half of the object stays as
    // constructed.
    auto grupo = std::make_unique<TGrupoPrograma>();
    grupo->setCodGrupo(texto(registro, "cod"));
    grupo->setDescricaoGrupo(texto(registro, "descricao"));
    return grupo;
}

std::unique_ptr<TGrupoPrograma> copiarPrograma(const QSqlRecord& registro)
{
    // The source columns have the same names as in copiarGrupo, so passing the wrong function
    // would still run but fill the wrong half.
    auto programa = std::make_unique<TGrupoPrograma>();
    programa->setCodPrograma(texto(registro, "cod"));
    programa->setDescricaoPrograma(texto(registro, "descricao"));
    return programa;
}

} // namespace

int TFirebirdGrupoProgramaDAO::getMaxCodigo()
{
    // The highest code in use, not the next free one. On an empty table MAX still yields one row,
    // holding a null.
    return lerInteiro({QStringLiteral("SELECT MAX(COD) as COD FROM PROGRAMA")});
}

int TFirebirdGrupoProgramaDAO::getMaxCodigoGrupo()
{
    return lerInteiro({QStringLiteral("SELECT MAX(COD) as COD FROM GRUPO_ATENDIMENTO")});
}

int TFirebirdGrupoProgramaDAO::inserirGrupo(const TGrupoPrograma* grupo)
{
    if (!grupo)
        return -1;
    // The code is converted while the values are being built, so a text that isn't a number throws
    // before any statement is run.
    return executarEscrita({QStringLiteral("INSERT INTO grupo_atendimento "), QStringLiteral("("),
                            QStringLiteral("cod, descricao"), QStringLiteral(")"), QStringLiteral(" VALUES "),
                            QStringLiteral("("), QStringLiteral(":cod, :descricao"), QStringLiteral(")")},
                           {{QStringLiteral(":cod"), converterInteiro(grupo->getCodGrupo())},
                            {QStringLiteral(":descricao"), grupo->getDescricaoGrupo()}});
}

int TFirebirdGrupoProgramaDAO::inserirPrograma(const TGrupoPrograma* programa)
{
    if (!programa)
        return -1;
    // Same form as inserirGrupo, but it takes the program half of the object: one that has only
    // its group fields set would not supply the code needed here.
    return executarEscrita({QStringLiteral("INSERT INTO programa "), QStringLiteral("("),
                            QStringLiteral("cod, descricao"), QStringLiteral(")"), QStringLiteral(" VALUES "),
                            QStringLiteral("("), QStringLiteral(":cod, :descricao"), QStringLiteral(")")},
                           {{QStringLiteral(":cod"), converterInteiro(programa->getCodPrograma())},
                            {QStringLiteral(":descricao"), programa->getDescricaoPrograma()}});
}

Lista<TGrupoPrograma> TFirebirdGrupoProgramaDAO::carregarGrupos()
{
    return lerLista<TGrupoPrograma>(
        {QStringLiteral("SELECT * FROM grupo_atendimento "), QStringLiteral("ORDER BY cod")}, {}, copiarGrupo);
}

Lista<TGrupoPrograma> TFirebirdGrupoProgramaDAO::carregarProgramasGrupo(const QString& cod)
{
    return lerLista<TGrupoPrograma>(
        {QStringLiteral("SELECT * FROM programa"), QStringLiteral("WHERE COD = :cod "), QStringLiteral("ORDER BY cod")},
        {{QStringLiteral(":cod"), converterInteiro(cod)}}, copiarPrograma);
}

Lista<TGrupoPrograma> TFirebirdGrupoProgramaDAO::pesquisarProgramas(const QString& descricao)
{
    QStringList linhas{QStringLiteral("SELECT p.* FROM programa p")};
    Parametros parametros;
    // With no text the WHERE clause is left out altogether, so programs with a null description
    // are listed too; a LIKE condition would drop them.
    if (!descricao.isEmpty()) {
        const TextoLivre livre(QStringLiteral("p.descricao"), QStringLiteral(":descricao"),
                               QLatin1Char('%') + descricao + QLatin1Char('%'));
        linhas << QStringLiteral("WHERE ") + livre.condicao();
        // condicao() puts the placeholder in the statement and ligar() adds its value, so the two
        // calls must stay together.
        livre.ligar(parametros);
    }
    linhas << QStringLiteral("ORDER BY p.cod");
    return lerLista<TGrupoPrograma>(linhas, parametros, copiarPrograma);
}
