/*
 * Builds the SQL of the production, morbidity, billing and free-column reports and returns the
 * rows read. The helpers produce statement text with named placeholders, and the values travel
 * beside it in a map, so the names in both have to agree. Most queries go straight to
 * TDMRelatorios::lerLinhasDoComando. The two printed reports pass through lerParaRelatorio
 * instead, which hands the statement to a named query and reads it over a temporary connection to
 * the database the caller gives.
 */
#include "production/reports/unitConsultasRelatorios.h"

#include "core/db/unitConexaoFirebird.h"
#include "core/reports/unitDMRelatorios.h"

#include <QSqlError>
#include <QVariantMap>

#include <stdexcept>

namespace {

// The connection the printed reports read through, apart from the shared one.
const QString conexaoRelatorios = QStringLiteral("SQLConnection");

// Serves as both the select list and the GROUP BY list, because Firebird rejects a selected column
// that is neither grouped nor aggregated. Adding a column here therefore also splits the sums more
// finely.
const char* const colunasMorbidade =
    "mm.CODIGO_MUNIC, mm.DESCRICAO_MUNICIPIO, mm.CNES, mm.NOME_ESTABELECIMENTO, mm.CBO, mm.DESCRICAO_CBO, "
    "mm.CID, mm.DESCRICAO_CID, mm.MES, mm.ANO";

// The morbidity statement shared by the workbook and the printed report,
// with the CNES and CBO conditions when asked for; binds :mes, :ano and
// :cnes / :cbo.
QString sqlMorbidade(bool comCnes, bool comCbo)
{
    // Each band becomes one summed column. UM_A_QUATRO, for example, gives
    // SUM(COALESCE(mm.UM_A_QUATRO_M, 0) + COALESCE(mm.UM_A_QUATRO_F, 0)) AS UM_A_QUATRO; a row
    // with 3 in _M and null in _F adds 3, where a plain addition would give null and lose the 3.
    QStringList somas;
    // A band's sum stays a number when one sex has no count.
    for (const TConsultasRelatorios::Banda& banda : TConsultasRelatorios::bandas())
        somas << QStringLiteral("SUM(COALESCE(mm.%1_M, 0) + COALESCE(mm.%1_F, 0)) AS %1")
                     .arg(QString::fromLatin1(banda.coluna));
    QStringList linhas = {QStringLiteral("SELECT ") + QString::fromLatin1(colunasMorbidade) + QStringLiteral(","),
                          QStringLiteral("       ") + somas.join(QStringLiteral(",\n       ")),
                          QStringLiteral("FROM VW_MAPA_MORBIDADE mm"),
                          QStringLiteral("WHERE mm.mes = :mes AND mm.ano = :ano")};
    // A condition is added only on request, since a placeholder in the text needs a bound value.
    if (comCnes)
        linhas << QStringLiteral("AND mm.cnes = :cnes");
    if (comCbo)
        linhas << QStringLiteral("AND mm.cbo = :cbo");
    // Has to follow the optional conditions, as SQL wants WHERE complete before GROUP BY.
    linhas << QStringLiteral("GROUP BY ") + QString::fromLatin1(colunasMorbidade);
    return linhas.join(QLatin1Char('\n'));
}

// The keys carry no colon, although the placeholders in the text do. Both :mes and :ano must
// appear in a statement that uses this map.
QVariantMap competencia(int mes, int ano)
{
    return {{QStringLiteral("mes"), mes}, {QStringLiteral("ano"), ano}};
}

// A statement and the values it binds.
struct Comando {
    // Text with named placeholders such as :mes.
    QString sql;
    // One entry for each placeholder in sql, under the same name without the colon.
    QVariantMap valores;
};

// An empty CNES or CBO means no restriction. The same emptiness tests choose the conditions and
// the bound values, so the two stay in step; with a CNES and no CBO, the text has :cnes and the
// map holds mes, ano and cnes.
Comando morbidadeFiltrada(int mes, int ano, const QString& cnes, const QString& cbo)
{
    Comando comando{sqlMorbidade(!cnes.isEmpty(), !cbo.isEmpty()), competencia(mes, ano)};
    if (!cnes.isEmpty())
        comando.valores.insert(QStringLiteral("cnes"), cnes);
    if (!cbo.isEmpty())
        comando.valores.insert(QStringLiteral("cbo"), cbo);
    return comando;
}

// A code kept as text matched with a numeric key: compared as a number when
// it is one, never compared when it is not (an empty or odd code finds no row
// instead of stopping the statement with a conversion error).
QString numeroDoTexto(const QString& coluna)
{
    // Both %1 marks take the same column. A text of " 12 " gives 12, while "" or "1A" gives null
    // because the CASE has no ELSE, and a null never equals a key. Nine digits is the limit
    // because 999999999 still fits a 32-bit INTEGER, whereas ten digits might not.
    return QStringLiteral("CASE WHEN TRIM(%1) SIMILAR TO '[0-9]{1,9}' THEN CAST(TRIM(%1) AS INTEGER) END").arg(coluna);
}

// The municipality of an establishment is written with or without its check digit.
const char* const juncaoMunicipio = "LEFT JOIN municipio m ON es.cod_municipio = m.codigo OR es.cod_municipio = m.codigo_dv";

// Totals quantity and value per establishment and procedure for one competence. A vlr_sa of 1050
// with a quantity of 3 gives 10.50 * 3 = 31.50; the divisor is 100.0 because Firebird drops the
// fraction when both operands are integers. The joins are LEFT joins, so a procedure missing from
// its table still gives a row, with a null total.
QString sqlFaturamento(bool relatorio)
{
    QStringList linhas;
    linhas << QStringLiteral("SELECT m.descricao AS municipio, mi.cnes AS cnes_dv,");
    // The alias descricao_cnes changes meaning here: the printed report gets the razao_social
    // under it and the nome separately, while the other variant gets the nome under it.
    if (relatorio)
        linhas << QStringLiteral("       es.razao_social AS descricao_cnes, es.nome AS nome,");
    else
        linhas << QStringLiteral("       es.nome AS descricao_cnes,");
    // vlr_sa is kept in hundredths of a real.
    linhas << QStringLiteral("       mi.procedimento AS proc, p.nome AS descricao_proc,")
           << QStringLiteral("       SUM(mi.quantidade) AS quantidade,")
           << QStringLiteral("       SUM((p.vlr_sa / 100.0) * mi.quantidade) AS total")
           << QStringLiteral("FROM mapa_atendimento_indiv mi")
           << QStringLiteral("LEFT JOIN procedimento p ON mi.procedimento = p.codproc")
           << QStringLiteral("LEFT JOIN estabelecimento_saude es ON mi.cnes = es.cod_cnes_dv")
           << QString::fromLatin1(juncaoMunicipio)
           << QStringLiteral("WHERE mi.mes = :mes AND mi.ano = :ano");
    // Each branch groups exactly the plain columns selected by the matching branch above; a column
    // added to one belongs in the other too.
    if (relatorio)
        linhas << QStringLiteral("GROUP BY m.descricao, mi.cnes, es.razao_social, es.nome, mi.procedimento, p.nome");
    else
        linhas << QStringLiteral("GROUP BY m.descricao, mi.cnes, es.nome, mi.procedimento, p.nome");
    return linhas.join(QLatin1Char('\n'));
}

// Lists the attendances of a competence with patient, professional, service and TFD details. A new
// plain column in the SELECT must be added to agrupados as well, or Firebird refuses the
// statement.
QString sqlProducao()
{
    // Every selected value but the quantity is grouped: attendances that agree
    // in all of them are one line with their quantities summed.
    const QStringList agrupados = {
        QStringLiteral("m.descricao"), QStringLiteral("mi.cnes"), QStringLiteral("es.nome"),
        QStringLiteral("mi.cns_profissional"), QStringLiteral("pf.nome"), QStringLiteral("mi.cbo"),
        QStringLiteral("c.descricao"), QStringLiteral("mi.cns_paciente"), QStringLiteral("mi.nome"),
        QStringLiteral("mi.data_nascimento"), QStringLiteral("mi.sexo"), QStringLiteral("rc.descricao"),
        QStringLiteral("mi.cod_programa"), QStringLiteral("pm.descricao"), QStringLiteral("mi.rec_solicitado_pc"),
        QStringLiteral("mi.rec_solicitado_rd"), QStringLiteral("mi.rec_solicitado_cco"),
        QStringLiteral("mi.rec_solicitado_uso"), QStringLiteral("mi.rec_solicitado_ou"), QStringLiteral("ta.descricao"),
        QStringLiteral("mi.procedimento"), QStringLiteral("p.nome"), QStringLiteral("mi.cid"),
        QStringLiteral("ci.descricao"), QStringLiteral("en.descricao"), QStringLiteral("sp.descricao"),
        QStringLiteral("mi.data_atendimento"), QStringLiteral("mi.num_autorizacao"), QStringLiteral("ssc.cod_servico"),
        QStringLiteral("ssc.cod_classificacao"), QStringLiteral("ssc.dsc_classificacao"),
        QStringLiteral("stl.cod_tipo_logradouro"), QStringLiteral("stl.dsc_tipo_logradouro"),
        QStringLiteral("pac.dsc_endereco"), QStringLiteral("pac.dsc_bairro"), QStringLiteral("pac.num_numero"),
        QStringLiteral("pac.dsc_complemento"), QStringLiteral("pac.num_cep"), QStringLiteral("pac.num_telefone"),
        QStringLiteral("pac.dsc_email"), QStringLiteral("mi.local_tfd"), QStringLiteral("estfd.nome"),
        QStringLiteral("tfd.descricao"), QStringLiteral("mi.qtd_sessoes_tfd")};
    // Procedure code and name are selected twice, under different aliases, so rows can be read by
    // either name. In servico_classificacao the || gives null when either part is null, so an
    // attendance without a matching service shows no lone slash. The establishment table is joined
    // twice: es by the attendance's CNES and estfd by local_tfd. numeroDoTexto wraps whichever
    // side holds text: the attendance's column for ta and pm, the lookup table's key for en, sp
    // and tfd.
    QStringList linhas = {
        QStringLiteral("SELECT m.descricao AS municipio, mi.cnes AS cnes_dv, es.nome AS nome_cnes,"),
        QStringLiteral("       mi.cns_profissional, pf.nome AS nome_profissional, mi.cbo, c.descricao AS dsc_cbo,"),
        QStringLiteral("       mi.cns_paciente, mi.nome, mi.data_nascimento, mi.sexo, rc.descricao AS racacor,"),
        QStringLiteral("       mi.cod_programa AS programa, pm.descricao AS dsc_programa,"),
        QStringLiteral("       mi.rec_solicitado_pc, mi.rec_solicitado_rd, mi.rec_solicitado_cco,"),
        QStringLiteral("       mi.rec_solicitado_uso, mi.rec_solicitado_ou, ta.descricao AS atendimento,"),
        QStringLiteral("       mi.procedimento, p.nome AS dsc_procedimento, mi.cid, ci.descricao AS cid_descricao,"),
        QStringLiteral("       mi.procedimento AS proc, p.nome AS descricao_proc,"),
        QStringLiteral("       en.descricao AS estnutricional, sp.descricao AS saidapaciente,"),
        QStringLiteral("       SUM(mi.quantidade) AS quantidade, mi.data_atendimento, mi.num_autorizacao,"),
        QStringLiteral("       ssc.cod_servico || '/' || ssc.cod_classificacao AS servico_classificacao,"),
        QStringLiteral("       ssc.dsc_classificacao AS descricao_servico_classificacao,"),
        QStringLiteral("       stl.cod_tipo_logradouro, stl.dsc_tipo_logradouro, pac.dsc_endereco, pac.dsc_bairro,"),
        QStringLiteral("       pac.num_numero, pac.dsc_complemento, pac.num_cep, pac.num_telefone, pac.dsc_email,"),
        QStringLiteral("       mi.local_tfd, estfd.nome AS nome_estabelecimento_tfd, tfd.descricao AS descricao_tfd,"),
        QStringLiteral("       mi.qtd_sessoes_tfd"),
        QStringLiteral("FROM mapa_atendimento_indiv mi"),
        QStringLiteral("LEFT JOIN procedimento p ON mi.procedimento = p.codproc"),
        QStringLiteral("LEFT JOIN estabelecimento_saude es ON mi.cnes = es.cod_cnes_dv"),
        QString::fromLatin1(juncaoMunicipio),
        QStringLiteral("LEFT JOIN profissional pf ON mi.cns_profissional = pf.cns"),
        QStringLiteral("LEFT JOIN raca_cor rc ON mi.raca_cor = rc.cod"),
        QStringLiteral("LEFT JOIN tipo_atendimento ta ON ta.cod = ") + numeroDoTexto(QStringLiteral("mi.cod_tipo_atendimento")),
        QStringLiteral("LEFT JOIN programa pm ON pm.cod = ") + numeroDoTexto(QStringLiteral("mi.cod_programa")),
        QStringLiteral("LEFT JOIN cbo c ON mi.cbo = c.codigo"),
        QStringLiteral("LEFT JOIN cid ci ON mi.cid = ci.codigo"),
        QStringLiteral("LEFT JOIN estado_nutricional en ON ") + numeroDoTexto(QStringLiteral("en.cod"))
            + QStringLiteral(" = mi.cod_est_nutricional"),
        QStringLiteral("LEFT JOIN saida_paciente sp ON ") + numeroDoTexto(QStringLiteral("sp.cod"))
            + QStringLiteral(" = mi.cod_saida_paciente"),
        QStringLiteral("LEFT JOIN voq_servico_classificacao ssc ON ssc.cod_servico = mi.cod_servico"),
        QStringLiteral("       AND ssc.cod_classificacao = mi.cod_classificacao"),
        QStringLiteral("LEFT JOIN voq_procedimento_servicoclass sps ON sps.cod_servico = ssc.cod_servico"),
        QStringLiteral("       AND sps.cod_classificacao = ssc.cod_classificacao AND sps.cod_procedimento = mi.procedimento"),
        QStringLiteral("LEFT JOIN paciente pac ON pac.cns = mi.cns_paciente"),
        QStringLiteral("LEFT JOIN voq_tipo_logradouro stl ON stl.cod_tipo_logradouro = pac.cod_tipo_logradouro"),
        QStringLiteral("LEFT JOIN tratamento_tfd tfd ON ") + numeroDoTexto(QStringLiteral("tfd.cod"))
            + QStringLiteral(" = mi.cod_tratamento_tfd"),
        QStringLiteral("LEFT JOIN estabelecimento_saude estfd ON estfd.cod_cnes_dv = mi.local_tfd"),
        QStringLiteral("WHERE mi.mes = :mes AND mi.ano = :ano"),
        QStringLiteral("GROUP BY ") + agrupados.join(QStringLiteral(", "))};
    // Line breaks between the pieces also keep the keywords of neighbouring pieces apart.
    return linhas.join(QLatin1Char('\n'));
}

// A printed report's rows: its query of the report data module given the
// statement, and read on a connection of the report's own.
TConsultasRelatorios::Linhas lerParaRelatorio(const QString& nome, const QString& sql, const QVariantMap& valores,
                                              const TConsultasRelatorios::Banco& origem)
{
    // The module is a shared instance, and lerLinhas is given only the query's name, so the
    // statement has to be set under that name before the read. Each run replaces the text set by
    // the previous one.
    TDMRelatorios& modulo = TDMRelatorios::instancia();
    modulo.setSql(nome, sql);
    // Opened for this run only and closed once the rows are read, so no
    // attachment of the reports outlives it.
    struct Conexao {
        // The only handle to the connection in this function; the destructor gives it up.
        QSqlDatabase banco;
        ~Conexao()
        {
            // The order matters: Qt expects no QSqlDatabase handle to the connection to remain
            // when removeDatabase is called, so the member is overwritten with an empty one first.
            // Being a destructor, this runs on an exception too.
            banco.close();
            banco = QSqlDatabase();
            QSqlDatabase::removeDatabase(conexaoRelatorios);
        }
    } conexao{TConexaoFirebird::abrirConexaoAvulsa(conexaoRelatorios, origem.database, origem.hostname,
                                                      origem.porta)};
    // The error text is copied into the exception before unwinding closes and removes the
    // connection, so the message survives it.
    if (!conexao.banco.isOpen())
        throw std::runtime_error(conexao.banco.lastError().text().toStdString());
    // The result is built before conexao is destroyed, so the connection is still open while the
    // rows are read.
    return modulo.lerLinhas(nome, valores, conexao.banco);
}

} // namespace

// The age bands in output order, which is also the order of the summed columns in sqlMorbidade.
// The table is built once on first use and returned by reference.
const std::vector<TConsultasRelatorios::Banda>& TConsultasRelatorios::bandas()
{
    // The first text is the stem of the view's _M and _F columns and goes into the SQL as it
    // stands, so spellings such as SESEENTA_CINCO_ACIMA must match the view. The second text does
    // not enter the SQL.
    static const std::vector<Banda> todas = {
        {"MENOR_UM_QUATRO", "< 1 Ano"},
        {"UM_A_QUATRO", "1 - 4 Anos"},
        {"CINCO_A_NOVE", "5 - 9 Anos"},
        {"DEZ_A_DEZENOVE", "10 - 19 Anos"},
        {"VINTE_A_QUARENTA_NOVE", "20 - 49 Anos"},
        {"CINQUENTA_A_SESENTA_QUANTRO", "50 - 64 Anos"},
        {"SESEENTA_CINCO_ACIMA", "> 65 Anos"},
    };
    return todas;
}

TConsultasRelatorios::Linhas TConsultasRelatorios::producaoMensal(int mes, int ano)
{
    return TDMRelatorios::lerLinhasDoComando(sqlProducao(), competencia(mes, ano));
}

// Uses the same statement as relatorioMorbidade but reads it without a separate connection; an
// empty cnes or cbo covers all of them.
TConsultasRelatorios::Linhas TConsultasRelatorios::morbidade(int mes, int ano, const QString& cnes,
                                                             const QString& cbo)
{
    const Comando comando = morbidadeFiltrada(mes, ano, cnes, cbo);
    return TDMRelatorios::lerLinhasDoComando(comando.sql, comando.valores);
}

// Takes the variant without razao_social, where descricao_cnes holds the establishment's nome.
TConsultasRelatorios::Linhas TConsultasRelatorios::estimativaFaturamento(int mes, int ano)
{
    return TDMRelatorios::lerLinhasDoComando(sqlFaturamento(false), competencia(mes, ano));
}

// Throws std::runtime_error when the given database cannot be opened, which morbidade, having no
// connection of its own to open, does not do here.
TConsultasRelatorios::Linhas TConsultasRelatorios::relatorioMorbidade(const Banco& banco, int mes, int ano,
                                                                      const QString& cnes, const QString& cbo)
{
    const Comando comando = morbidadeFiltrada(mes, ano, cnes, cbo);
    return lerParaRelatorio(QStringLiteral("MorbidadeAmbulatorial"), comando.sql, comando.valores, banco);
}

// Takes the variant that carries both razao_social and nome, and fails like relatorioMorbidade
// when the connection does not open.
TConsultasRelatorios::Linhas TConsultasRelatorios::relatorioEstimativaFaturamento(const Banco& banco, int mes,
                                                                                  int ano)
{
    return lerParaRelatorio(QStringLiteral("EstimativaFaturamento"), sqlFaturamento(true), competencia(mes, ano),
                            banco);
}

// Puts the statement together from the chosen columns and filters. Column names cannot be bound as
// parameters, so colunas enters the text directly and must hold real column names of the chosen
// table; filter values are bound.
TConsultasRelatorios::Linhas TConsultasRelatorios::relatorioDinamico(bool consolidado, const QStringList& colunas,
                                                                     const FiltrosDinamico& filtros)
{
    // With cod always first, every chosen column can simply be preceded by a comma, and an empty
    // list still gives a valid SELECT. Columns cnes and sexo give "select cod ,cnes ,sexo", with
    // line breaks between the parts.
    QStringList linhas = {QStringLiteral("select cod")};
    for (const QString& coluna : colunas)
        linhas << QLatin1Char(',') + coluna;
    linhas << (consolidado ? QStringLiteral("from mapa_atendimento_consolidado")
                           : QStringLiteral("from mapa_atendimento_indiv"));
    linhas << QStringLiteral("where ano = :ano");
    QVariantMap valores = {{QStringLiteral("ano"), filtros.ano}};
    // The year is required, the month is not: without it the rows of the whole year are returned.
    if (filtros.mes) {
        linhas << QStringLiteral("and mes = :mes");
        valores.insert(QStringLiteral("mes"), *filtros.mes);
    }
    // The text filters, in this order, each left out when empty.
    struct Filtro {
        const char* condicao;
        const char* nome;
        // A reference into filtros, not a copy; it holds because the array does not outlive the
        // call.
        const QString& valor;
    };
    // The second text has to equal the placeholder in the condition, not the column: cod_programa
    // is bound as programa.
    const Filtro textos[] = {
        {"and cnes = :cnes", "cnes", filtros.cnes},
        {"and cod_programa = :programa", "programa", filtros.programa},
        {"and procedimento = :procedimento", "procedimento", filtros.procedimento},
        {"and sexo = :sexo", "sexo", filtros.sexo},
    };
    for (const Filtro& filtro : textos) {
        // Skipping here leaves out both the condition and its value, so no placeholder goes
        // unbound.
        if (filtro.valor.isEmpty())
            continue;
        linhas << QString::fromLatin1(filtro.condicao);
        valores.insert(QString::fromLatin1(filtro.nome), filtro.valor);
    }
    // With another value of ordem no ORDER BY is added, and SQL then promises no particular row
    // order.
    if (filtros.ordem == Ordem::Crescente)
        linhas << QStringLiteral("order by cod asc");
    else if (filtros.ordem == Ordem::Decrescente)
        linhas << QStringLiteral("order by cod desc");
    return TDMRelatorios::lerLinhasDoComando(linhas.join(QLatin1Char('\n')), valores);
}
