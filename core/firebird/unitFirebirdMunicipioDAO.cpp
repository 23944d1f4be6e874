/*
 * Stores and reads the rows of the municipio table. Two columns act as keys: updates and deletes
 * find their row by codigo_dv, while the lookups and prefix searches go by codigo, so callers must
 * not swap the two values. Rows become objects in copiarMunicipio, and the search by description
 * adds the state's description from a join with estado.
 */
#include "core/firebird/unitFirebirdMunicipioDAO.h"

namespace {

// Leaves the state description unset, since the plain municipio queries do not join estado;
// buscarMunicipiosPorDescricao fills it in afterwards.
std::unique_ptr<TMunicipio> copiarMunicipio(const QSqlRecord& registro)
{
    auto municipio = std::make_unique<TMunicipio>();
    municipio->setCodigoDv(texto(registro, "codigo_dv"));
    municipio->setDescricao(texto(registro, "descricao"));
    municipio->setCodigo(texto(registro, "codigo"));
    municipio->setSituacao(texto(registro, "situacao"));
    return municipio;
}

// The ordering settles which row comes first should several share a codigo.
const QStringList selecaoPorCodigo = {
    QStringLiteral("SELECT * FROM municipio"),
    QStringLiteral("WHERE codigo = :codigo"),
    QStringLiteral("ORDER BY descricao"),
};

} // namespace

int TFirebirdMunicipioDAO::inserirMunicipio(const TMunicipio* municipio)
{
    if (!municipio)
        return -1;
    // The column list and the VALUES list must keep the same order, here with codigo last; the
    // bindings are tied by name instead.
    return executarEscrita({QStringLiteral("INSERT INTO municipio (codigo_dv, descricao, situacao, codigo)"),
                            QStringLiteral("VALUES"),
                            QStringLiteral("(:codigo_dv, :descricao, :situacao, :codigo)")},
                           {{QStringLiteral(":codigo_dv"), municipio->getCodigoDv()},
                            {QStringLiteral(":descricao"), municipio->getDescricao()},
                            {QStringLiteral(":situacao"), municipio->getSituacao()},
                            {QStringLiteral(":codigo"), municipio->getCodigo()}});
}

// Expects the codigo_dv value, not the codigo that buscarMunicipio takes. False means that no row
// was deleted.
bool TFirebirdMunicipioDAO::deletarMunicipio(const QString& codigoDv)
{
    return executarEscrita({QStringLiteral("DELETE FROM municipio"), QStringLiteral("WHERE codigo_dv = :codigo_dv")},
                           {{QStringLiteral(":codigo_dv"), codigoDv}})
           > 0;
}

std::unique_ptr<TMunicipio> TFirebirdMunicipioDAO::buscarMunicipio(const QString& codigo)
{
    const auto registro = lerUmaLinha(selecaoPorCodigo, {{QStringLiteral(":codigo"), codigo}});
    return registro ? copiarMunicipio(*registro) : nullptr;
}

// Gives the same result as buscarMunicipio; both names belong to the interface.
std::unique_ptr<TMunicipio> TFirebirdMunicipioDAO::buscarMunicipioCodigo(const QString& codigo)
{
    return buscarMunicipio(codigo);
}

bool TFirebirdMunicipioDAO::atualizarMunicipio(const TMunicipio* municipio)
{
    if (!municipio)
        return false;
    // The row is found by the same codigo_dv that is written back, so this method cannot change
    // that key. The other three columns, codigo included, take the object's values, which means a
    // partly filled object overwrites stored data.
    return executarEscrita({QStringLiteral("UPDATE municipio SET"),
                            QStringLiteral("  codigo_dv  = :codigo_dv,"),
                            QStringLiteral("  descricao  = :descricao,"),
                            QStringLiteral("  codigo     = :codigo,"),
                            QStringLiteral("  situacao   = :situacao"),
                            QStringLiteral("WHERE codigo_dv = :chave")},
                           {{QStringLiteral(":codigo_dv"), municipio->getCodigoDv()},
                            {QStringLiteral(":descricao"), municipio->getDescricao()},
                            {QStringLiteral(":codigo"), municipio->getCodigo()},
                            {QStringLiteral(":situacao"), municipio->getSituacao()},
                            {QStringLiteral(":chave"), municipio->getCodigoDv()}})
           > 0;
}

// A prefix search: "35" is bound as "35%" and finds the codes that begin with 35. An empty prefix
// becomes "%" and matches any code that is not null.
Lista<TMunicipio> TFirebirdMunicipioDAO::buscarMunicipios(const QString& codigo)
{
    return lerLista<TMunicipio>({QStringLiteral("SELECT * FROM municipio"),
                                 QStringLiteral("WHERE codigo LIKE :codigo"),
                                 QStringLiteral("ORDER BY descricao")},
                                {{QStringLiteral(":codigo"), codigo + QLatin1Char('%')}}, copiarMunicipio);
}

// The description is matched through a condition built by TextoLivre, with the wildcard added at
// the end of the text. The code, when given, must match in full rather than as a prefix.
Lista<TMunicipio> TFirebirdMunicipioDAO::buscarMunicipiosPorDescricao(const QString& codigo, const QString& descricao)
{
    // An empty code matches every code.
    const TextoLivre livre(QStringLiteral("m.descricao"), QStringLiteral(":descricao"), descricao + QLatin1Char('%'));
    Parametros parametros{{QStringLiteral(":codigo"), codigo}};
    // The condition text and its parameters come from the same object, so this binding has to be
    // done before the query runs.
    livre.ligar(parametros);
    // The inner join leaves out municipalities whose cod_uf has no row in estado. The cast gives
    // the parameter a type for the comparison with a literal, and one bound code serves both
    // halves of the OR.
    return lerLista<TMunicipio>(
        {QStringLiteral("select * from municipio m"),
         QStringLiteral("Inner Join estado e on m.cod_uf = e.cod_uf "),
         QStringLiteral("WHERE ") + livre.condicao(),
         QStringLiteral("  AND (CAST(:codigo AS VARCHAR(20)) = '' OR codigo = :codigo)"),
         QStringLiteral("ORDER BY descricao_uf, descricao")},
        parametros,
        [](const QSqlRecord& registro) {
            auto municipio = copiarMunicipio(registro);
            municipio->setDescricaoUf(texto(registro, "descricao_uf"));
            return municipio;
        });
}

Lista<TMunicipio> TFirebirdMunicipioDAO::buscarTodosMunicipios()
{
    return lerLista<TMunicipio>({QStringLiteral("SELECT * FROM municipio"), QStringLiteral("ORDER BY descricao")}, {},
                                copiarMunicipio);
}
