/*
 * Reads and writes the lines of mapa_atendimento_consolidado and computes a month's lines from the
 * rows of mapa_atendimento_indiv. The two origem lists hold the FROM and WHERE that decide which
 * individualized rows count; the aggregation, the selection of codes and the row count all build
 * on them, so a change there reaches the three together. Generated lines are only returned: they
 * enter the table when inserirAtendimentoConsolidado is called with them. Saved lines come back
 * through lerRegistro, and what Programa then holds depends on the reader.
 */
#include "production/firebird/unitFirebirdAtendimentoConsolidadoDAO.h"

#include "core/platform/unitUteis.h"
#include "production/firebird/unitValoresProducao.h"

#include <QSqlDatabase>
#include <stdexcept>

namespace {

// The values a write sets, by placeholder (the month, year and municipality
// only on insert).
Parametros valoresLinha(const TAtendimentoConsolidado& l)
{
    // The :cod pair has to stay first: inserirAtendimentoConsolidado puts the code of its second
    // attempt in through parametros.front(). These nine names are exactly the ones the UPDATE
    // uses; the INSERT has three more, which its own method appends.
    return {{QStringLiteral(":cod"), converterInteiro(l.getCodigo().trimmed())},
            {QStringLiteral(":cnes"), l.getCnes()},
            {QStringLiteral(":cns_profissional"), l.getCnsProfissional()},
            {QStringLiteral(":cbo"), l.getCbo()},
            {QStringLiteral(":procedimento"), l.getProcedimento()},
            {QStringLiteral(":cod_programa"), inteiroOuNulo(l.getPrograma())},
            {QStringLiteral(":idade"), inteiroOuNulo(l.getIdade())},
            {QStringLiteral(":quantidade"), inteiroOuNulo(l.getQuantidade())},
            {QStringLiteral(":cod_tipo_atendimento"), l.getCodTipoAtendimento()}};
}

// The individualized rows the BPA-C is built from, in two parts over
// mapa_atendimento_indiv mai and procedimento p (:mes and :ano the
// competence): non-odontology rows of procedures that may be recorded in the
// consolidated instrument ("01"), and odontology rows that belong neither to
// a dental speciality centre's programs 6, 67 and 222 nor to a procedure whose
// only instrument is the individualized one ("02").
const QStringList origemConsolidaveis = {
    QStringLiteral("  FROM mapa_atendimento_indiv mai"),
    QStringLiteral("  LEFT JOIN procedimento p ON (p.codproc = mai.procedimento)"),
    QStringLiteral(" INNER JOIN procedimento_registro pr ON (pr.cod_procedimento = mai.procedimento)"),
    QStringLiteral(" WHERE mai.mes = :mes AND mai.ano = :ano"),
    QStringLiteral("   AND pr.cod_registro = '01'"),
    QStringLiteral("   AND mai.is_odonto = '0'"),
};

// The two NOT EXISTS tests turn away what parts B and C of the BPA-I selection look for. A
// procedure registered only under 02 gives COUNT 1 and MAX 02, so its rows drop out; one
// registered under 01 and 02 gives COUNT 2 and its rows stay; one without any register forms no
// group and its rows stay too.
const QStringList origemOdonto = {
    QStringLiteral("  FROM mapa_atendimento_indiv mai"),
    QStringLiteral(" INNER JOIN procedimento p ON (p.codproc = mai.procedimento)"),
    QStringLiteral(" WHERE mai.mes = :mes AND mai.ano = :ano"),
    QStringLiteral("   AND mai.is_odonto = '1'"),
    QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM estabelecimento_saude es"),
    QStringLiteral("                    WHERE es.cod_cnes_dv = mai.cnes AND es.ind_ceo = 'S'"),
    QStringLiteral("                      AND mai.cod_programa IN ('6', '67', '222'))"),
    QStringLiteral("   AND NOT EXISTS (SELECT pru.cod_procedimento FROM procedimento_registro pru"),
    QStringLiteral("                    WHERE pru.cod_procedimento = mai.procedimento"),
    QStringLiteral("                    GROUP BY pru.cod_procedimento"),
    QStringLiteral("                   HAVING COUNT(1) = 1 AND MAX(pru.cod_registro) = '02')"),
};

// The rows of one part, each with the age its line keeps: the age only for
// procedures that validate it, 0 for the others, so that those rows fall into
// one line whatever their ages.
QStringList linhasDaParte(const QStringList& origem)
{
    // Both halves of the UNION ALL must give the same columns in the same order, which this shared
    // list ensures. In the first part a procedure may have no procedimento row: valida_idade is
    // then null, the CASE takes its ELSE and the age becomes 0.
    QStringList linhas = {
        QStringLiteral("SELECT mai.cnes, mai.cbo, mai.procedimento,"),
        QStringLiteral("       CASE WHEN p.valida_idade = 'S' THEN mai.idade ELSE 0 END AS idade,"),
        QStringLiteral("       mai.mes, mai.ano, mai.cod_municipio, p.valida_idade, mai.quantidade"),
    };
    return linhas << origem;
}

// The columns every register reader gets, with the program's description.
const QStringList colunasRegistro = {
    QStringLiteral("       mp.cod, mp.cnes, mp.cns_profissional, mp.cbo, mp.procedimento,"),
    QStringLiteral("       TRIM(mp.idade) AS idade, TRIM(mp.quantidade) AS quantidade, mp.mes, mp.ano,"),
    QStringLiteral("       mp.cod_programa, mp.cod_municipio, mp.cod_tipo_atendimento, pg.descricao"),
};

// The fields every register reader fills; Programa is left to the caller.
std::unique_ptr<TAtendimentoConsolidado> lerRegistro(const QSqlRecord& r)
{
    // Programa has no common value: the two lists put the program's description there,
    // buscarAtendimentoConsolidado its code. ValidaIdade is set only by
    // buscarAtendimentosConsolidados, because colunasRegistro does not select that column.
    auto l = std::make_unique<TAtendimentoConsolidado>();
    l->setCodigo(texto(r, "cod"));
    l->setCnes(texto(r, "cnes"));
    l->setCnsProfissional(texto(r, "cns_profissional"));
    l->setCbo(texto(r, "cbo"));
    l->setProcedimento(texto(r, "procedimento"));
    l->setCodTipoAtendimento(texto(r, "cod_tipo_atendimento"));
    l->setIdade(texto(r, "idade").trimmed());
    l->setQuantidade(texto(r, "quantidade").trimmed());
    l->setMes(texto(r, "mes"));
    l->setAno(texto(r, "ano"));
    l->setCodMunicipio(texto(r, "cod_municipio"));
    return l;
}

} // namespace

// Tries the line's own code first and, if that code is taken or locked, once more with the highest
// code plus one; a second error goes to the caller. If 120 is taken and the highest code is 123,
// the line is written as 124. The new code goes into the parameters only, and linha keeps the one
// it came with. A null linha gives -1 without touching the database.
int TFirebirdAtendimentoConsolidadoDAO::inserirAtendimentoConsolidado(const TAtendimentoConsolidado* linha)
{
    if (!linha)
        return -1;
    Parametros parametros = valoresLinha(*linha);
    parametros.emplace_back(QStringLiteral(":mes"), converterInteiro(linha->getMes().trimmed()));
    parametros.emplace_back(QStringLiteral(":ano"), converterInteiro(linha->getAno().trimmed()));
    parametros.emplace_back(QStringLiteral(":cod_municipio"), inteiroOuNulo(linha->getCodMunicipio()));
    const QStringList linhas = {
        QStringLiteral("INSERT INTO mapa_atendimento_consolidado (cod, cnes, cns_profissional, cbo, procedimento,"),
        QStringLiteral("       cod_programa, idade, quantidade, mes, ano, cod_municipio, cod_tipo_atendimento)"),
        QStringLiteral("VALUES (:cod, :cnes, :cns_profissional, :cbo, :procedimento, :cod_programa, :idade,"),
        QStringLiteral("        :quantidade, :mes, :ano, :cod_municipio, :cod_tipo_atendimento)"),
    };
    try {
        return executarEscrita(linhas, parametros);
    } catch (const ErroBanco& erro) {
        // Another station wrote a line under this code since the page read
        // the highest one (or still holds it): this line takes the next free code.
        if (!dynamic_cast<const ErroChaveDuplicada*>(&erro) && !dynamic_cast<const ErroBloqueio*>(&erro))
            throw;
        // Only the first pair changes, so the second attempt writes the same content. The maximum
        // is read again here because the code that came with the line was chosen earlier.
        parametros.front().second = getMaxCodigo() + 1;
        return executarEscrita(linhas, parametros);
    }
}

// Finds the line by its code alone, so the other fields of linha may be empty. A null linha gives
// -1.
int TFirebirdAtendimentoConsolidadoDAO::excluirAtendimentoConsolidado(const TAtendimentoConsolidado* linha)
{
    if (!linha)
        return -1;
    return executarEscrita({QStringLiteral("DELETE FROM mapa_atendimento_consolidado WHERE cod = :cod")},
                           {{QStringLiteral(":cod"), converterInteiro(linha->getCodigo().trimmed())}});
}

// Rewrites the line found by its code. Month, year and municipality are not in the SET, so an
// update cannot move a line to another competence. A null linha gives -1.
int TFirebirdAtendimentoConsolidadoDAO::atualizarAtendimentoConsolidado(const TAtendimentoConsolidado* linha)
{
    if (!linha)
        return -1;
    return executarEscrita(
        {QStringLiteral("UPDATE mapa_atendimento_consolidado"),
         QStringLiteral("   SET cnes = :cnes, cns_profissional = :cns_profissional, cbo = :cbo,"),
         QStringLiteral("       procedimento = :procedimento, cod_programa = :cod_programa, idade = :idade,"),
         QStringLiteral("       quantidade = :quantidade, cod_tipo_atendimento = :cod_tipo_atendimento"),
         QStringLiteral(" WHERE cod = :cod")},
        valoresLinha(*linha));
}

// The maximum runs over all months, since the codes are not counted per competence. Reading it
// reserves nothing: two stations can read the same number, which is the case the second attempt in
// inserirAtendimentoConsolidado handles.
int TFirebirdAtendimentoConsolidadoDAO::getMaxCodigo()
{
    return lerInteiro({QStringLiteral("SELECT MAX(cod) AS cod FROM mapa_atendimento_consolidado")});
}

// Without gerar, returns the 60 saved lines of the month with the highest codes, newest first.
// With gerar, computes the lines from the individualized rows and returns them without writing;
// lines already saved for the month play no part in the result.
Lista<TAtendimentoConsolidado> TFirebirdAtendimentoConsolidadoDAO::buscarAtendimentosConsolidados(int mes, int ano,
                                                                                                bool gerar)
{
    if (!gerar) {
        QStringList linhas = {QStringLiteral("SELECT FIRST 60")};
        // The inner join lists only lines whose cod_programa has a programa row, while the left
        // join keeps a line whose procedure is not in procedimento.
        linhas << colunasRegistro << QStringLiteral("       , p.valida_idade")
               << QStringLiteral("  FROM mapa_atendimento_consolidado mp")
               << QStringLiteral(" INNER JOIN programa pg ON (pg.cod = mp.cod_programa)")
               << QStringLiteral("  LEFT JOIN procedimento p ON (p.codproc = mp.procedimento)")
               << QStringLiteral(" WHERE mp.mes = :mes AND mp.ano = :ano")
               << QStringLiteral(" ORDER BY mp.cod DESC");
        return lerLista<TAtendimentoConsolidado>(linhas, competencia(mes, ano), [](const QSqlRecord& r) {
            auto l = lerRegistro(r);
            l->setPrograma(texto(r, "descricao"));
            l->setValidaIdade(texto(r, "valida_idade"));
            return l;
        });
    }
    // The rows of both parts (every one of them: UNION ALL) summed into one
    // line per establishment, occupation, procedure and age, the record's key
    // in the file. A line keeps the patients' municipality when its rows share one.
    QStringList linhas = {
        QStringLiteral("SELECT cnes, cbo, procedimento, idade, mes, ano,"),
        QStringLiteral("       CASE WHEN MIN(cod_municipio) = MAX(cod_municipio) THEN MIN(cod_municipio) END"),
        QStringLiteral("       AS cod_municipio, valida_idade, SUM(quantidade) AS quantidade"),
        QStringLiteral("  FROM ("),
    };
    // A plain UNION would merge rows that are equal in these columns, and two attendances of
    // quantity 1 would count as 1 instead of 2. For a procedure that does not validate age, rows
    // aged 34 and 51 with quantities 1 and 2 both carry age 0 and become one line of quantity 3.
    // The order is by establishment, then age, then procedure descending.
    linhas << linhasDaParte(origemConsolidaveis) << QStringLiteral("UNION ALL") << linhasDaParte(origemOdonto)
           << QStringLiteral("       ) partes")
           << QStringLiteral(" GROUP BY cnes, cbo, procedimento, idade, mes, ano, valida_idade")
           << QStringLiteral(" ORDER BY 1, 4, 3 DESC");
    // Code, professional, program and type of attendance are not set, because the grouping has no
    // single value for them.
    return lerLista<TAtendimentoConsolidado>(linhas, competencia(mes, ano), [](const QSqlRecord& r) {
        auto l = std::make_unique<TAtendimentoConsolidado>();
        l->setCnes(texto(r, "cnes"));
        l->setCbo(texto(r, "cbo"));
        l->setProcedimento(texto(r, "procedimento"));
        l->setIdade(texto(r, "idade").trimmed());
        l->setQuantidade(texto(r, "quantidade").trimmed());
        l->setMes(texto(r, "mes"));
        l->setAno(texto(r, "ano"));
        // Rows of several municipalities leave the line's municipality empty.
        l->setCodMunicipio(r.isNull(QStringLiteral("cod_municipio")) ? QString() : texto(r, "cod_municipio"));
        l->setValidaIdade(texto(r, "valida_idade"));
        return l;
    });
}

// Returns the saved lines of the month that match every filled field of filtro, in ascending order
// of code and without a row limit. Establishment, occupation, procedure and program are the fields
// looked at; the others in filtro have no effect.
Lista<TAtendimentoConsolidado> TFirebirdAtendimentoConsolidadoDAO::consultarAtendimentosConsolidados(
    int mes, int ano, const TAtendimentoConsolidado& filtro)
{
    QStringList linhas = {QStringLiteral("SELECT")};
    linhas << colunasRegistro << QStringLiteral("  FROM mapa_atendimento_consolidado mp")
           << QStringLiteral(" INNER JOIN programa pg ON (pg.cod = mp.cod_programa)")
           << QStringLiteral(" WHERE mp.mes = :mes AND mp.ano = :ano");
    Parametros parametros = competencia(mes, ano);
    // The condition and its parameter are added in one step, so the statement has no placeholder
    // without a value and no value without a placeholder. A filter of blanks counts as empty.
    const auto filtrar = [&](const QString& valor, const char* condicao, const char* nome, const QVariant& ligado) {
        if (valor.trimmed().isEmpty())
            return;
        linhas << QStringLiteral("   AND ") + QLatin1String(condicao);
        parametros.emplace_back(QLatin1String(nome), ligado);
    };
    filtrar(filtro.getCnes(), "mp.cnes = :cnes", ":cnes", filtro.getCnes());
    filtrar(filtro.getCbo(), "mp.cbo = :cbo", ":cbo", filtro.getCbo());
    filtrar(filtro.getProcedimento(), "mp.procedimento = :procedimento", ":procedimento", filtro.getProcedimento());
    // inteiroOuNulo runs before filtrar tests the text, so it is also called when no program is
    // given.
    filtrar(filtro.getPrograma(), "mp.cod_programa = :cod_programa", ":cod_programa",
            inteiroOuNulo(filtro.getPrograma()));
    linhas << QStringLiteral(" ORDER BY mp.cod");
    return lerLista<TAtendimentoConsolidado>(linhas, parametros, [](const QSqlRecord& r) {
        auto l = lerRegistro(r);
        l->setPrograma(texto(r, "descricao"));
        return l;
    });
}

// Gives nullptr when no line with this code and a known program exists. Unlike the lists, it
// searches all months.
std::unique_ptr<TAtendimentoConsolidado> TFirebirdAtendimentoConsolidadoDAO::buscarAtendimentoConsolidado(
    const QString& codigo)
{
    QStringList linhas = {QStringLiteral("SELECT")};
    linhas << colunasRegistro << QStringLiteral("       , pg.cod AS cod_prog")
           << QStringLiteral("  FROM mapa_atendimento_consolidado mp")
           << QStringLiteral(" INNER JOIN programa pg ON (pg.cod = mp.cod_programa)")
           << QStringLiteral(" WHERE mp.cod = :cod");
    const auto registro = lerUmaLinha(linhas, {{QStringLiteral(":cod"), converterInteiro(codigo.trimmed())}});
    if (!registro)
        return nullptr;
    auto l = lerRegistro(*registro);
    // The code goes here, not the description, because valoresLinha converts Programa to a number
    // when the line is saved again.
    l->setPrograma(texto(*registro, "cod_prog"));
    return l;
}

// Uses the same two sources as the aggregation, so the codes are those of the rows summed there.
// The parts cannot share a row, as one wants is_odonto 0 and the other 1. Both :mes and :ano occur
// twice in the text, once per part.
QStringList TFirebirdAtendimentoConsolidadoDAO::instrucaoCodigosBPAC()
{
    QStringList linhas = {QStringLiteral("SELECT mai.cod")};
    linhas << origemConsolidaveis << QStringLiteral("UNION ALL") << QStringLiteral("SELECT mai.cod") << origemOdonto;
    return linhas;
}

int TFirebirdAtendimentoConsolidadoDAO::getNumRegistros(const QString& mes, const QString& ano)
{
    // The rows of the two parts the aggregation reads, before grouping.
    QStringList linhas = {QStringLiteral("SELECT (SELECT COUNT(*)")};
    // rdb$database has exactly one row, so the outer SELECT gives a single number. With 300 rows
    // in the first part and 20 in the second the result is 320, however few lines they are grouped
    // into.
    linhas << origemConsolidaveis << QStringLiteral(") + (SELECT COUNT(*)") << origemOdonto
           << QStringLiteral(") AS num_registros FROM rdb$database");
    return lerInteiro(linhas, competencia(mes, ano));
}

// Adds the codes of the month's saved lines. The sum is 64 bits wide because it can outgrow an
// int: three codes of 1,000,000,000 already pass 2,147,483,647.
qint64 TFirebirdAtendimentoConsolidadoDAO::getSomaCodigos(const QString& mes, const QString& ano)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT SUM(mp.cod) AS soma FROM mapa_atendimento_consolidado mp"),
                                       QStringLiteral(" WHERE mp.mes = :mes AND mp.ano = :ano")},
                                      competencia(mes, ano));
    // SUM over no lines still returns one row, with a null that converts to 0, so a month without
    // lines gives 0.
    return registro ? registro->value(QStringLiteral("soma")).toLongLong() : 0;
}
