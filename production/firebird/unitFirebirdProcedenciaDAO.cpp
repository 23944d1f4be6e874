/*
 * Keeps the rows of mapa_procedencia through the statement helpers inherited from TFirebirdDAO.
 * Writes start from valoresDigitados and add the key or the competence that their own statement
 * needs. The two list reads share colunasLista, and list and single reads alike turn their records
 * into objects through lerProcedencia. The entity holds codes, months and years as text, so they
 * are trimmed and converted to numbers before they are bound.
 */
#include "production/firebird/unitFirebirdProcedenciaDAO.h"

#include "core/platform/unitUteis.h"
#include "production/firebird/unitValoresProducao.h"

namespace {

// Read by getMaxCodigo and also handed to the insert, so both take the highest code from the same
// statement.
const QStringList maximo = {QStringLiteral("SELECT MAX(cod) AS cod FROM mapa_procedencia")};

// The columns of the list reads, with the municipality's name.
const QStringList colunasLista = {
    QStringLiteral("       mp.cod, mp.cod_municipio_origem, m.descricao AS descricao_municipio, mp.cnes, mp.cbo,"),
    QStringLiteral("       mp.procedimento, mp.quantidade, mp.mes, mp.ano"),
    QStringLiteral("  FROM mapa_procedencia mp"),
    QStringLiteral("  LEFT JOIN municipio m ON (mp.cod_municipio_origem = m.codigo)"),
    QStringLiteral(" WHERE mp.mes = :mes AND mp.ano = :ano"),
};

// The values the user typed, by placeholder.
Parametros valoresDigitados(const TProcedencia& p)
{
    // Only the fields the INSERT and the UPDATE have in common: each caller adds :mes and :ano, or
    // :cod. A blank quantity is bound as null, while the other four go as the text they hold.
    return {{QStringLiteral(":cod_municipio_origem"), p.getMunicipioOrigem()},
            {QStringLiteral(":cnes"), p.getCNES()},
            {QStringLiteral(":cbo"), p.getCBO()},
            {QStringLiteral(":procedimento"), p.getProcedimento()},
            {QStringLiteral(":quantidade"), inteiroOuNulo(p.getQuantidade())}};
}

std::unique_ptr<TProcedencia> lerProcedencia(const QSqlRecord& r)
{
    auto p = std::make_unique<TProcedencia>();
    p->setCodigo(texto(r, "cod"));
    p->setMunicipioOrigem(texto(r, "cod_municipio_origem"));
    // Only the list reads join municipio. The record of carregarProcedencia has mapa_procedencia's
    // columns alone, so without this test a field that is not there would be asked for.
    if (r.contains(QStringLiteral("descricao_municipio")))
        p->setDescricaoMunicipio(texto(r, "descricao_municipio"));
    p->setCNES(texto(r, "cnes"));
    p->setCBO(texto(r, "cbo"));
    p->setProcedimento(texto(r, "procedimento"));
    p->setQuantidade(texto(r, "quantidade"));
    // The column is bound as a number, so month 5 is brought back to the two-digit form "05"; the
    // writes and counts convert that text to a number again.
    p->setMes(completarComZeros(texto(r, "mes"), 2));
    p->setAno(texto(r, "ano"));
    return p;
}

} // namespace

int TFirebirdProcedenciaDAO::inserirProcedencia(const TProcedencia* procedencia)
{
    if (!procedencia)
        return -1;
    Parametros valores = valoresDigitados(*procedencia);
    // A month or year that holds no number raises here, before the INSERT is run.
    valores.emplace_back(QStringLiteral(":mes"), converterInteiro(procedencia->getMes().trimmed()));
    valores.emplace_back(QStringLiteral(":ano"), converterInteiro(procedencia->getAno().trimmed()));
    // :cod is the one placeholder missing from valores: the helper supplies it, working from the
    // maximo statement.
    inserirComProximoCodigo(
        {QStringLiteral("INSERT INTO mapa_procedencia (cod, cod_municipio_origem, cnes, cbo, procedimento, quantidade,"),
         QStringLiteral("       mes, ano)"),
         QStringLiteral("VALUES (:cod, :cod_municipio_origem, :cnes, :cbo, :procedimento, :quantidade, :mes, :ano)")},
        valores, maximo);
    // Reached only when the insert did not raise, so this is a fixed 1 and not a count taken from
    // the database.
    return 1;
}

int TFirebirdProcedenciaDAO::excluirProcedencia(const TProcedencia* procedencia)
{
    if (!procedencia)
        return -1;
    return executarEscrita({QStringLiteral("DELETE FROM mapa_procedencia WHERE cod = :cod")},
                           {{QStringLiteral(":cod"), converterInteiro(procedencia->getCodigo().trimmed())}});
}

int TFirebirdProcedenciaDAO::atualizarProcedencia(const TProcedencia* procedencia)
{
    if (!procedencia)
        return -1;
    Parametros valores = valoresDigitados(*procedencia);
    valores.emplace_back(QStringLiteral(":cod"), converterInteiro(procedencia->getCodigo().trimmed()));
    // mes and ano are not in the SET list: an edited row stays in the competence it was inserted
    // under, whatever the object holds.
    return executarEscrita(
        {QStringLiteral("UPDATE mapa_procedencia"),
         QStringLiteral("   SET cod_municipio_origem = :cod_municipio_origem, cnes = :cnes, cbo = :cbo,"),
         QStringLiteral("       procedimento = :procedimento, quantidade = :quantidade"),
         QStringLiteral(" WHERE cod = :cod")},
        valores);
}

int TFirebirdProcedenciaDAO::getMaxCodigo()
{
    return lerInteiro(maximo);
}

Lista<TProcedencia> TFirebirdProcedenciaDAO::buscarProcedencias(int mes, int ano)
{
    // colunasLista has no SELECT of its own, so each caller puts its own head before it. With
    // codes 1 to 200 in the competence, the descending order makes FIRST 60 return 200 down to
    // 141.
    QStringList linhas = {QStringLiteral("SELECT FIRST 60")};
    linhas << colunasLista << QStringLiteral(" ORDER BY mp.cod DESC");
    return lerLista<TProcedencia>(linhas, competencia(mes, ano), lerProcedencia);
}

Lista<TProcedencia> TFirebirdProcedenciaDAO::consultarProcedencia(int mes, int ano, const TProcedencia& filtro)
{
    QStringList linhas = {QStringLiteral("SELECT")};
    linhas << colunasLista;
    Parametros parametros = competencia(mes, ano);
    for (const auto& [valor, coluna] : {std::pair{filtro.getMunicipioOrigem(), "cod_municipio_origem"},
                                        std::pair{filtro.getCNES(), "cnes"}, std::pair{filtro.getCBO(), "cbo"},
                                        std::pair{filtro.getProcedimento(), "procedimento"}}) {
        // An empty field sets no condition, so a filter with all four empty lists the whole
        // competence, here without the limit of buscarProcedencias.
        if (valor.isEmpty())
            continue;
        // colunasLista ends in its WHERE clause, so conditions can simply be appended with AND.
        // arg() replaces both %1 marks: "cnes" gives "AND mp.cnes = :cnes". The column names come
        // from the fixed list above, and the filter's values are bound.
        linhas << QStringLiteral("   AND mp.%1 = :%1").arg(QLatin1String(coluna));
        parametros.emplace_back(QStringLiteral(":") + QLatin1String(coluna), valor);
    }
    linhas << QStringLiteral(" ORDER BY mp.cod");
    return lerLista<TProcedencia>(linhas, parametros, lerProcedencia);
}

std::unique_ptr<TProcedencia> TFirebirdProcedenciaDAO::carregarProcedencia(const QString& codigo)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT mp.* FROM mapa_procedencia mp WHERE mp.cod = :cod")},
                                      {{QStringLiteral(":cod"), converterInteiro(codigo.trimmed())}});
    // A code that no row has gives a null pointer, which the caller must test.
    return registro ? lerProcedencia(*registro) : nullptr;
}

int TFirebirdProcedenciaDAO::getNumRegistros(const QString& mes, const QString& ano)
{
    return lerInteiro({QStringLiteral("SELECT COUNT(cod) FROM mapa_procedencia WHERE mes = :mes AND ano = :ano")},
                      competencia(mes, ano));
}

qint64 TFirebirdProcedenciaDAO::getSomaCodigos(const QString& mes, const QString& ano)
{
    const auto registro = lerUmaLinha(
        {QStringLiteral("SELECT SUM(cod) AS soma FROM mapa_procedencia WHERE mes = :mes AND ano = :ano")},
        competencia(mes, ano));
    // SUM over no rows is null, which toLongLong turns into 0. The sum needs 64 bits: codes 1 to
    // 70000 already add up to 2450035000, above the int maximum of 2147483647.
    return registro ? registro->value(QStringLiteral("soma")).toLongLong() : 0;
}
