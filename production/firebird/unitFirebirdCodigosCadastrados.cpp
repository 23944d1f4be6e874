/*
 * Runs one query for each register and gathers its codes into a set, where repeated codes
 * collapse.
 */
#include "production/firebird/unitFirebirdCodigosCadastrados.h"

#include <QSqlQuery>

CodigosCarregados TFirebirdCodigosCadastrados::ler()
{
    // A null code would enter the set as an empty string.
    return CodigosCarregados(lerCodigos({QStringLiteral("SELECT codigo FROM municipio WHERE codigo IS NOT NULL")}),
                             lerCodigos({QStringLiteral("SELECT codproc FROM procedimento")}));
}

QSet<QString> TFirebirdCodigosCadastrados::lerCodigos(const QStringList& selecao)
{
    QSet<QString> codigos;
    percorrer(selecao, {}, [&](const QSqlQuery& linha) { codigos.insert(linha.value(0).toString().trimmed()); });
    return codigos;
}
