/*
 * Reads and writes the rows of mapa_morbidade, each found by its code and belonging to one month
 * and year. Writes turn a TMorbidade into named values through valoresDigitados, to which each
 * method adds what its own statement needs. Reads that return objects pass their rows to
 * lerMorbidade, which takes columns by name. Month and year are set on insert only, so an edited
 * row stays in its competence.
 */
#include "production/firebird/unitFirebirdMorbidadeDAO.h"

#include "core/platform/unitUteis.h"
#include "production/firebird/unitValoresProducao.h"

namespace {

const QStringList maximo = {QStringLiteral("SELECT MAX(cod) AS cod FROM mapa_morbidade")};

// Starts without SELECT so that a caller can put a row limit before the columns, and ends in the
// WHERE, so what follows must be an AND condition or the ORDER BY.
const QStringList colunasLista = {
    QStringLiteral("       mm.cod, mm.cnes, mm.cbo, mm.idade, mm.cid, mm.qtd_masculino, mm.qtd_feminino, mm.mes, mm.ano"),
    QStringLiteral("  FROM mapa_morbidade mm"),
    QStringLiteral(" WHERE mm.mes = :mes AND mm.ano = :ano"),
};

// The values the user typed, by placeholder.
Parametros valoresDigitados(const TMorbidade& m)
{
    // Month and year are left out because the UPDATE shares these values and has no placeholder
    // for them.
    return {{QStringLiteral(":cnes"), m.getCNES()},
            {QStringLiteral(":cbo"), m.getCBO()},
            {QStringLiteral(":cid"), m.getCID()},
            {QStringLiteral(":idade"), inteiroOuNulo(m.getIdade())},
            {QStringLiteral(":qtd_masculino"), inteiroOuNulo(m.getQtdMasculino())},
            {QStringLiteral(":qtd_feminino"), inteiroOuNulo(m.getQtdFeminino())}};
}

std::unique_ptr<TMorbidade> lerMorbidade(const QSqlRecord& r)
{
    auto m = std::make_unique<TMorbidade>();
    m->setCodigo(texto(r, "cod"));
    m->setCNES(texto(r, "cnes"));
    m->setCBO(texto(r, "cbo"));
    m->setCID(texto(r, "cid"));
    // An age not given is empty, not 0.
    m->setIdade(r.isNull(QStringLiteral("idade")) ? QString() : texto(r, "idade"));
    m->setQtdMasculino(texto(r, "qtd_masculino"));
    m->setQtdFeminino(texto(r, "qtd_feminino"));
    // The month is written as an integer, so a stored 3 is brought back to two digits, "03".
    m->setMes(completarComZeros(texto(r, "mes"), 2));
    m->setAno(texto(r, "ano"));
    return m;
}

} // namespace

int TFirebirdMorbidadeDAO::inserirMorbidade(const TMorbidade* morbidade)
{
    if (!morbidade)
        return -1;
    Parametros valores = valoresDigitados(*morbidade);
    valores.emplace_back(QStringLiteral(":mes"), converterInteiro(morbidade->getMes().trimmed()));
    valores.emplace_back(QStringLiteral(":ano"), converterInteiro(morbidade->getAno().trimmed()));
    // The statement's :cod is not among the values: it is left to this call, which gets the
    // MAX(cod) query for it.
    inserirComProximoCodigo(
        {QStringLiteral("INSERT INTO mapa_morbidade (cod, cnes, cbo, cid, idade, qtd_masculino, qtd_feminino, mes, ano)"),
         QStringLiteral("VALUES (:cod, :cnes, :cbo, :cid, :idade, :qtd_masculino, :qtd_feminino, :mes, :ano)")},
        valores, maximo);
    // A row count, not the new code; the caller's object is const and does not receive the code
    // either.
    return 1;
}

int TFirebirdMorbidadeDAO::excluirMorbidade(const TMorbidade* morbidade)
{
    if (!morbidade)
        return -1;
    return executarEscrita({QStringLiteral("DELETE FROM mapa_morbidade WHERE cod = :cod")},
                           {{QStringLiteral(":cod"), converterInteiro(morbidade->getCodigo().trimmed())}});
}

int TFirebirdMorbidadeDAO::atualizarMorbidade(const TMorbidade* morbidade)
{
    if (!morbidade)
        return -1;
    Parametros valores = valoresDigitados(*morbidade);
    valores.emplace_back(QStringLiteral(":cod"), converterInteiro(morbidade->getCodigo().trimmed()));
    return executarEscrita({QStringLiteral("UPDATE mapa_morbidade"),
                            QStringLiteral("   SET cnes = :cnes, cbo = :cbo, cid = :cid, idade = :idade,"),
                            QStringLiteral("       qtd_masculino = :qtd_masculino, qtd_feminino = :qtd_feminino"),
                            QStringLiteral(" WHERE cod = :cod")},
                           valores);
}

int TFirebirdMorbidadeDAO::getMaxCodigo()
{
    return lerInteiro(maximo);
}

Lista<TMorbidade> TFirebirdMorbidadeDAO::buscarMorbidades(int mes, int ano)
{
    // FIRST must come right after SELECT. With the descending order it keeps the newest codes: of
    // 1 to 200, the list shows 200 down to 141.
    QStringList linhas = {QStringLiteral("SELECT FIRST 60")};
    linhas << colunasLista << QStringLiteral(" ORDER BY mm.cod DESC");
    return lerLista<TMorbidade>(linhas, competencia(mes, ano), lerMorbidade);
}

Lista<TMorbidade> TFirebirdMorbidadeDAO::consultarMorbidade(int mes, int ano, const TMorbidade& filtro)
{
    QStringList linhas = {QStringLiteral("SELECT")};
    linhas << colunasLista;
    Parametros parametros = competencia(mes, ano);
    // Only these three fields filter; age and quantities in filtro are ignored. Column names are
    // literals from this list, while the typed values travel as parameters.
    for (const auto& [valor, coluna] : {std::pair{filtro.getCNES(), "cnes"}, std::pair{filtro.getCBO(), "cbo"},
                                        std::pair{filtro.getCID(), "cid"}}) {
        if (valor.isEmpty())
            continue;
        // Both %1 take the same name, so "cbo" gives "AND mm.cbo = :cbo", matching the placeholder
        // added below.
        linhas << QStringLiteral("   AND mm.%1 = :%1").arg(QLatin1String(coluna));
        parametros.emplace_back(QStringLiteral(":") + QLatin1String(coluna), valor);
    }
    linhas << QStringLiteral(" ORDER BY mm.cod");
    return lerLista<TMorbidade>(linhas, parametros, lerMorbidade);
}

std::unique_ptr<TMorbidade> TFirebirdMorbidadeDAO::carregarMorbidade(const QString& codigo)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT mm.* FROM mapa_morbidade mm WHERE mm.cod = :cod")},
                                      {{QStringLiteral(":cod"), converterInteiro(codigo.trimmed())}});
    // A code with no row gives a null pointer, which the caller must test.
    return registro ? lerMorbidade(*registro) : nullptr;
}

int TFirebirdMorbidadeDAO::getNumRegistros(const QString& mes, const QString& ano)
{
    return lerInteiro({QStringLiteral("SELECT COUNT(cod) FROM mapa_morbidade WHERE mes = :mes AND ano = :ano")},
                      competencia(mes, ano));
}

qint64 TFirebirdMorbidadeDAO::getSomaCodigos(const QString& mes, const QString& ano)
{
    const auto registro = lerUmaLinha(
        {QStringLiteral("SELECT SUM(cod) AS soma FROM mapa_morbidade WHERE mes = :mes AND ano = :ano")},
        competencia(mes, ano));
    // SUM over no rows still returns one row, holding null, which toLongLong reads as 0. The sum
    // is 64-bit because codes that each fit an int can add up past its limit.
    return registro ? registro->value(QStringLiteral("soma")).toLongLong() : 0;
}
