/*
 * Builds the requisition printouts from queries held under names by TDMRelatorios. Each public
 * function describes its printout in an Impressao and passes it to imprimir, which reads the rows,
 * breaks them into groups, adds up the sums and fills a TRelatorio. Printouts with optional
 * filters first compose their statement and store it with setSql under the name that imprimir then
 * reads, so the order of those two calls matters. emitir is the common way out: it runs one of
 * these functions and shows the result.
 */
#include "requisitions/reports/unitRelatoriosRequisicoes.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/reports/unitDMRelatorios.h"

#include <QLocale>
#include <QSqlRecord>
#include <QVariantMap>
#include <algorithm>
#include <vector>

namespace relatoriosRequisicoes {

namespace {

// Header text of a printout whose rows are not limited to one competence.
const QString todas = QStringLiteral("todas");

// One printed column; the order in the vector is the order on paper.
struct Coluna {
    // Field name in the query's result. It is read as Latin-1, while the titles are read as UTF-8
    // because they carry accents.
    const char* campo;
    const char* titulo;
    // Right-aligns the column; it does not change how the value is formatted.
    bool numero = false;
};

// A column summed into the footer.
struct Soma {
    // Compared by text with the columns' field names to place a subtotal. A sum without a column
    // of that name appears only in the footer.
    const char* campo;
    const char* rotulo;
    // Two decimals when true, a whole number otherwise.
    bool dinheiro = false;
};

// Rows grouped by fields the statement orders by: each group opens with its
// heading (the label and the fields' values) and, when the printout sums
// columns, closes with their subtotals.
struct Grupo {
    // Null means that the printout has no groups; this pointer, not the list of fields, is what
    // imprimir tests.
    const char* rotulo = nullptr;
    std::vector<const char*> campos;
};

// The description of one printout, filled by position in the functions below. Moving a member
// would shift the values of those lists, so a new one belongs at the end with a default.
struct Impressao {
    QString titulo;
    // The name of a query in TDMRelatorios, not the statement itself.
    const char* consulta;
    std::vector<Coluna> colunas;
    // Totals for the footer and, in a grouped printout, for the subtotals; empty for a list that
    // only counts its lines.
    std::vector<Soma> somas;
    bool paisagem = false;
    Grupo grupo = {};
    // The competence the rows are of, as the header shows it.
    QString competencia = todas;
};

// Puts the slash back for reading: "032024" becomes "03/2024". Text of another length is returned
// only trimmed.
QString competenciaLegivel(const QString& competencia)
{
    const QString c = competencia.trimmed();
    return c.size() == 6 ? c.left(2) + QLatin1Char('/') + c.mid(2) : c;
}

// The competence as the requisitions keep it (MMAAAA); empty when blank.
QString semBarra(const QString& competencia)
{
    // "03/2024" becomes "032024". An unfilled mask such as "  /    " leaves only spaces and so
    // counts as blank.
    QString c = competencia;
    c.remove(QLatin1Char('/'));
    return c.trimmed().isEmpty() ? QString() : c;
}

// The header's competence of a printout filtered by that one: "todas" when blank.
QString competenciaDoFiltro(const QString& competencia)
{
    // The slash is removed and put back, so the header reads the same whether the caller passed
    // "032024" or "03/2024".
    const QString c = semBarra(competencia);
    return c.isEmpty() ? todas : competenciaLegivel(c);
}

std::vector<QSqlRecord> lerEstacao()
{
    return TDMRelatorios::instancia().lerLinhas(QStringLiteral("qryParametro"));
}

// The station's name above every printout, and the competence its rows are of.
void cabecalhoDaEstacao(TRelatorio& relatorio, const QString& competencia)
{
    const std::vector<QSqlRecord> parametros = lerEstacao();
    // Without a station row neither line is added, so the competence is missing from the header
    // too.
    if (parametros.empty())
        return;
    relatorio.adicionarCabecalho(QStringLiteral("Estação: ")
                                 + TRelatorio::formatarValor(parametros.front().value(QStringLiteral("NOME"))));
    relatorio.adicionarCabecalho(QStringLiteral("Competência: ") + competencia);
}

QString formatarSoma(const Soma& soma, double valor)
{
    // The Brazilian locale is fixed, so the output does not follow the machine's settings: 1234.5
    // prints as "1.234,50" when it is money, and a count of 1234 as "1.234". The cast to an
    // integer suits counts, which have no fraction to lose.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    return soma.dinheiro ? brasil.toString(valor, 'f', 2) : brasil.toString(qint64(valor));
}

// The sums of one group, or of the whole printout.
class Somas {
public:
    // Keeps a reference to the list and not a copy, so the list must outlive this object. imprimir
    // meets this by passing the sums of its own argument. The totals run parallel to the list by
    // index.
    explicit Somas(const std::vector<Soma>& somas)
        : somas(somas)
        , totais(somas.size(), 0.0)
    {
    }

    void somar(const QSqlRecord& registro)
    {
        // A NULL field converts to 0 and leaves the total as it was.
        for (size_t i = 0; i < somas.size(); ++i)
            totais[i] += registro.value(QString::fromLatin1(somas[i].campo)).toDouble();
    }
    // "Subtotal" in the first column, each sum under its own column.
    QStringList linhaSubtotal(const std::vector<Coluna>& colunas) const
    {
        // The label takes the first column, so the search for sums starts at the second. In the
        // billing by provider the line reads "Subtotal", two blanks, the quantity, a blank under
        // the unit value, which is not summed, and the total.
        QStringList linha{QStringLiteral("Subtotal")};
        for (size_t c = 1; c < colunas.size(); ++c) {
            QString celula;
            for (size_t i = 0; i < somas.size(); ++i)
                if (qstrcmp(somas[i].campo, colunas[c].campo) == 0)
                    celula = formatarSoma(somas[i], totais[i]);
            linha << celula;
        }
        return linha;
    }
    QStringList linhasRodape() const
    {
        // One line for each sum, in the order of the list, such as "Quantidade: 12".
        QStringList linhas;
        for (size_t i = 0; i < somas.size(); ++i)
            linhas << QString::fromUtf8(somas[i].rotulo) + QStringLiteral(": ") + formatarSoma(somas[i], totais[i]);
        return linhas;
    }
    // Clears the values but keeps the size, which must go on matching the list of sums.
    void zerar() { std::fill(totais.begin(), totais.end(), 0.0); }

private:
    const std::vector<Soma>& somas;
    std::vector<double> totais;
};

// The group a row belongs to: the label and the values of its fields.
QString cabecalhoGrupo(const Grupo& grupo, const QSqlRecord& registro)
{
    // The text is both the printed heading and the key by which imprimir detects a new group, so
    // two rows belong together when their formatted values are equal. Fields "123" and "Posto"
    // under the label "Prestador" give "Prestador: 123 - Posto".
    QStringList valores;
    for (const char* campo : grupo.campos)
        valores << TRelatorio::formatarValor(registro.value(QString::fromLatin1(campo)));
    return QString::fromUtf8(grupo.rotulo) + QStringLiteral(": ") + valores.join(QStringLiteral(" - "));
}

// Makes one pass over the rows, keeping two sets of sums: one for the open group and one for the
// whole printout. The values are bound to the placeholders of the named query. With quantities 2
// and 3 in one group and 4 in the next, the subtotals are 5 and 4, the footer shows 9 and the line
// count is 3.
TRelatorio imprimir(const Impressao& impressao, const QVariantMap& valores = {})
{
    TRelatorio relatorio(impressao.titulo);
    relatorio.setPaisagem(impressao.paisagem);
    cabecalhoDaEstacao(relatorio, impressao.competencia);
    QStringList titulos;
    for (const Coluna& coluna : impressao.colunas)
        titulos << QString::fromUtf8(coluna.titulo);
    relatorio.setColunas(titulos);
    for (int i = 0; i < int(impressao.colunas.size()); ++i)
        if (impressao.colunas[size_t(i)].numero)
            relatorio.setAlinhamento(i, Qt::AlignRight);

    const bool agrupado = impressao.grupo.rotulo != nullptr;
    // A grouped list without sums still gets its headings, but no subtotal lines.
    const bool comSubtotal = agrupado && !impressao.somas.empty();
    Somas total(impressao.somas);
    Somas doGrupo(impressao.somas);
    QString grupoAtual;
    int quantidade = 0;
    // Groups are found only by comparing each row with the one before. The query must therefore
    // return the rows of a group together, or the same heading would open more than once.
    for (const QSqlRecord& registro :
         TDMRelatorios::instancia().lerLinhas(QString::fromLatin1(impressao.consulta), valores)) {
        if (agrupado) {
            const QString grupo = cabecalhoGrupo(impressao.grupo, registro);
            // The first row opens a group with none before it to close, hence the two tests on the
            // row count.
            if (quantidade == 0 || grupo != grupoAtual) {
                if (quantidade > 0 && comSubtotal)
                    relatorio.adicionarSubtotal(doGrupo.linhaSubtotal(impressao.colunas));
                // Cleared after the old subtotal has been written and before the new group's first
                // row is added.
                doGrupo.zerar();
                relatorio.adicionarGrupo(grupo);
                grupoAtual = grupo;
            }
        }
        QStringList linha;
        for (const Coluna& coluna : impressao.colunas)
            linha << TRelatorio::formatarValor(registro.value(QString::fromLatin1(coluna.campo)));
        relatorio.adicionarLinha(linha);
        // The grand total is summed from the rows themselves, not from the subtotals, so it also
        // works without groups.
        total.somar(registro);
        doGrupo.somar(registro);
        ++quantidade;
    }
    // An empty printout is returned without subtotal or footer, so the caller can tell it has
    // nothing to show.
    if (relatorio.isVazio())
        return relatorio;
    // The loop closes a group only when the next one begins, so the last group is closed here.
    if (comSubtotal)
        relatorio.adicionarSubtotal(doGrupo.linhaSubtotal(impressao.colunas));
    for (const QString& linha : total.linhasRodape())
        relatorio.adicionarRodape(linha);
    relatorio.adicionarRodape(QStringLiteral("Linhas: ") + QString::number(quantidade));
    return relatorio;
}

// Shared by the billing printouts whose statements name these fields QTE and TOTAL.
const Soma somaQuantidade{"QTE", "Quantidade"};
const Soma somaValor{"TOTAL", "Valor total", true};

} // namespace

// Lists requisitions of one kind by unit, with their procedures. 'P' is clinical pathology, with
// four procedure columns; 'M' is medium complexity, and another letter is titled high complexity,
// both with one. The kind decides the query name, the title and the columns, while the letter
// itself is the value filtered on.
TRelatorio conferencia(QChar tipo, const QString& folha)
{
    const bool patologia = tipo == QLatin1Char('P');
    QStringList sql = {
        QStringLiteral("SELECT R.COD_UNIDADE, E.NOME, R.CODIGO, R.DAT_SOLICITACAO, R.NUM_PRONTUARIO, R.USUARIOPAC,"),
        QStringLiteral("       R.DAT_NASCIMENTO, R.SEXO, R.COD_MUN_ATEND, R.COD_MUN_RESIDE, R.NUM_FOLHA, R.COMPETENCIA,"),
        QStringLiteral("       R.MFUSUARIO, R.DAT_DIGITACAO, R.HOR_DIGITACAO,")};
    // A subselect that brings the procedure at one position of the requisition into a column of
    // its own, or NULL when that position is not used. Each line ends in a comma because the
    // counts always follow. The position is filled in first, then the column name, as in
    // "PROCEDIMENTO2".
    const auto procedimento = [](int posicao, const QString& nome) {
        return QStringLiteral("       (SELECT A.COD_PROCEDIMENTO FROM PROCEDIMENTO_REQUISICAO A"
                              " WHERE A.COD_REQUISICAO = R.CODIGO AND A.TIP_REQUISICAO = R.TIP_REQUISICAO"
                              " AND A.IND_PROCEDIMENTO = %1) AS %2,")
            .arg(posicao)
            .arg(nome);
    };
    if (patologia) {
        for (int posicao = 1; posicao <= 4; ++posicao)
            sql << procedimento(posicao, QStringLiteral("PROCEDIMENTO%1").arg(posicao));
    } else {
        sql << procedimento(1, QStringLiteral("PROCEDIMENTO"));
    }
    // The join repeats a requisition for each of its procedures, hence the DISTINCT. A requisition
    // with three procedures gives one row with NUM_PROCEDIMENTO 3 and NUM_REQUISICAO 1, so adding
    // up the rows gives the right number of both.
    sql << QStringLiteral("       COUNT(PR.COD_PROCEDIMENTO) AS NUM_PROCEDIMENTO, COUNT(DISTINCT R.CODIGO) AS NUM_REQUISICAO")
        << QStringLiteral("FROM ESTABELECIMENTO_SAUDE E, REQUISICAO R, PROCEDIMENTO_REQUISICAO PR, PROCEDIMENTO P")
        << QStringLiteral("WHERE PR.COD_REQUISICAO = R.CODIGO AND R.COD_UNIDADE = E.COD_CNES_DV")
        << QStringLiteral("  AND P.CODPROC = PR.COD_PROCEDIMENTO AND PR.TIP_REQUISICAO = R.TIP_REQUISICAO")
        << QStringLiteral("  AND R.TIP_REQUISICAO = :tipo");
    QVariantMap valores{{QStringLiteral("tipo"), QString(tipo)}};
    // The condition must be added while the WHERE clause is still open, before the GROUP BY. A
    // blank sheet adds neither condition nor value, and every sheet is printed.
    if (!folha.trimmed().isEmpty()) {
        sql << QStringLiteral("  AND R.NUM_FOLHA = :folha");
        valores.insert(QStringLiteral("folha"), folha.trimmed());
    }
    // The plain columns of the SELECT are all repeated here, as grouping demands; the
    // requisition's code and kind also serve the procedure subselects. Ordering by unit first
    // keeps each unit's rows together for the group headings.
    sql << QStringLiteral("GROUP BY R.COD_UNIDADE, E.NOME, R.CODIGO, R.DAT_SOLICITACAO, R.NUM_PRONTUARIO, R.USUARIOPAC,")
        << QStringLiteral("         R.DAT_NASCIMENTO, R.SEXO, R.COD_MUN_ATEND, R.COD_MUN_RESIDE, R.NUM_FOLHA,")
        << QStringLiteral("         R.COMPETENCIA, R.MFUSUARIO, R.DAT_DIGITACAO, R.HOR_DIGITACAO, R.TIP_REQUISICAO")
        << QStringLiteral("ORDER BY R.COD_UNIDADE, R.NUM_FOLHA, R.CODIGO");

    const char* consulta = patologia                      ? "qryConferenciaPatologia"
                           : tipo == QLatin1Char('M') ? "qryConferenciaMedia"
                                                          : "qryConferenciaAlta";
    // The statement is stored before imprimir reads it by the same name. Each kind has its own
    // name, so composing one leaves the other two as they were.
    TDMRelatorios::instancia().setSql(QString::fromLatin1(consulta), sql);
    // NUM_REQUISICAO is summed but has no column, so it shows in the footer and not in the
    // subtotals.
    Impressao impressao{patologia                      ? QStringLiteral("Conferência - Patologia Clínica")
                        : tipo == QLatin1Char('M') ? QStringLiteral("Conferência - Média Complexidade")
                                                       : QStringLiteral("Conferência - Alta Complexidade"),
                        consulta,
                        {{"NUM_FOLHA", "Folha"},
                         {"CODIGO", "Requisição"},
                         {"USUARIOPAC", "Paciente"},
                         {"DAT_NASCIMENTO", "Nascimento"},
                         {"SEXO", "Sexo"},
                         {"DAT_SOLICITACAO", "Solicitação"}},
                        {{"NUM_PROCEDIMENTO", "Procedimentos"}, {"NUM_REQUISICAO", "Requisições"}},
                        true,
                        {"Unidade", {"COD_UNIDADE", "NOME"}}};
    // Added after the fixed columns so that the quantity stays last: eleven columns for pathology,
    // eight for the others.
    if (patologia) {
        for (const char* campo : {"PROCEDIMENTO1", "PROCEDIMENTO2", "PROCEDIMENTO3", "PROCEDIMENTO4"})
            impressao.colunas.push_back({campo, "Procedimento"});
    } else {
        impressao.colunas.push_back({"PROCEDIMENTO", "Procedimento"});
    }
    impressao.colunas.push_back({"NUM_PROCEDIMENTO", "Qtde.", true});
    return imprimir(impressao, valores);
}

namespace {

// The competence condition of the billing printouts, when one is given.
QVariantMap filtroCompetencia(QStringList& sql, const QString& competencia)
{
    // Changes the statement and returns the value to bind, so the two always go together: a blank
    // competence gives neither. Callers must use it after the WHERE lines and before the GROUP BY.
    const QString c = semBarra(competencia);
    if (c.isEmpty())
        return {};
    sql << QStringLiteral("  AND R.COMPETENCIA = :competencia");
    return {{QStringLiteral("competencia"), c}};
}

} // namespace

TRelatorio faturamentoPrestador(const QString& competencia)
{
    // The unit value is part of the grouping, so the count times that value is exact for each row:
    // 3 procedures at 10,50 give 31,50. COUNT skips NULL, so a procedure without a value has
    // quantity 0 and a NULL total, which adds nothing to the sums.
    QStringList sql = {
        QStringLiteral("SELECT E.COD_CNES_DV, E.NOME, M.DESCRICAO AS MUNICIPIO, PR.COD_PROCEDIMENTO, P.NOME AS PROCEDIMENTO,"),
        QStringLiteral("       COUNT(P.VLR_TOTA) AS QTE, P.VLR_TOTA AS VALOR, COUNT(P.VLR_TOTA) * P.VLR_TOTA AS TOTAL"),
        QStringLiteral("FROM PROCEDIMENTO P, PROCEDIMENTO_REQUISICAO PR, REQUISICAO R, MUNICIPIO M, ESTABELECIMENTO_SAUDE E"),
        QStringLiteral("WHERE P.CODPROC = PR.COD_PROCEDIMENTO AND PR.COD_REQUISICAO = R.CODIGO"),
        QStringLiteral("  AND PR.TIP_REQUISICAO = R.TIP_REQUISICAO AND M.CODIGO_DV = R.COD_MUN_ATEND"),
        QStringLiteral("  AND R.COD_UNIDADE = E.COD_CNES_DV")};
    const QVariantMap valores = filtroCompetencia(sql, competencia);
    // The order starts with the provider's code and name, the same fields that form the group
    // below.
    sql << QStringLiteral("GROUP BY E.COD_CNES_DV, E.NOME, P.NOME, P.VLR_TOTA, PR.COD_PROCEDIMENTO, R.COD_MUN_ATEND, M.DESCRICAO")
        << QStringLiteral("ORDER BY E.COD_CNES_DV, E.NOME, P.NOME, P.VLR_TOTA, PR.COD_PROCEDIMENTO, R.COD_MUN_ATEND, M.DESCRICAO");
    TDMRelatorios::instancia().setSql(QStringLiteral("qryFaturamentoPrestador"), sql);
    return imprimir({QStringLiteral("Faturamento Apresentado - Por Prestador"),
                     "qryFaturamentoPrestador",
                     {{"MUNICIPIO", "Município"},
                      {"COD_PROCEDIMENTO", "Código"},
                      {"PROCEDIMENTO", "Procedimento"},
                      {"QTE", "Qtde.", true},
                      {"VALOR", "Valor", true},
                      {"TOTAL", "Total", true}},
                     {somaQuantidade, somaValor},
                     true,
                     {"Prestador", {"COD_CNES_DV", "NOME"}},
                     competenciaDoFiltro(competencia)},
                    valores);
}

TRelatorio faturamentoResidencia(const QString& competencia)
{
    // The municipality is joined by residence here, not by attendance. The value is grouped by but
    // not selected, so a procedure with two different values would take two rows.
    QStringList sql = {
        QStringLiteral("SELECT R.COD_MUN_RESIDE, M.DESCRICAO AS MUNICIPIO, PR.COD_PROCEDIMENTO, P.NOME AS PROCEDIMENTO,"),
        QStringLiteral("       COUNT(P.VLR_TOTA) AS QTE, COUNT(P.VLR_TOTA) * P.VLR_TOTA AS TOTAL"),
        QStringLiteral("FROM PROCEDIMENTO P, PROCEDIMENTO_REQUISICAO PR, REQUISICAO R, MUNICIPIO M"),
        QStringLiteral("WHERE P.CODPROC = PR.COD_PROCEDIMENTO AND PR.COD_REQUISICAO = R.CODIGO"),
        QStringLiteral("  AND PR.TIP_REQUISICAO = R.TIP_REQUISICAO AND M.CODIGO_DV = R.COD_MUN_RESIDE")};
    const QVariantMap valores = filtroCompetencia(sql, competencia);
    // Residence leads the order because it is the group; the code alone is enough to keep a
    // municipality's rows together.
    sql << QStringLiteral("GROUP BY PR.COD_PROCEDIMENTO, P.NOME, P.VLR_TOTA, R.COD_MUN_RESIDE, M.DESCRICAO")
        << QStringLiteral("ORDER BY R.COD_MUN_RESIDE, PR.COD_PROCEDIMENTO, P.NOME, P.VLR_TOTA, M.DESCRICAO");
    TDMRelatorios::instancia().setSql(QStringLiteral("qryFaturamentoResidencia"), sql);
    return imprimir({QStringLiteral("Faturamento Apresentado - Por Residência"),
                     "qryFaturamentoResidencia",
                     {{"COD_PROCEDIMENTO", "Código"},
                      {"PROCEDIMENTO", "Procedimento"},
                      {"QTE", "Qtde.", true},
                      {"TOTAL", "Total", true}},
                     {somaQuantidade, somaValor},
                     false,
                     {"Município de residência", {"COD_MUN_RESIDE", "MUNICIPIO"}},
                     competenciaDoFiltro(competencia)},
                    valores);
}

TRelatorio faturamentoProcedimento()
{
    // No statement is composed here: the query already held under this name is read as it is. It
    // calls its quantity QTDE and not QTE, so it needs a sum of its own in place of the shared
    // one.
    return imprimir({QStringLiteral("Faturamento Apresentado - Por Procedimento"),
                     "qryFaturamentoProcedimento",
                     {{"DESCRICAO_GRUPO", "Grupo"},
                      {"DESCRICAO_SUB", "Subgrupo"},
                      {"CODPROC", "Código"},
                      {"DESCRICAO", "Procedimento"},
                      {"QTDE", "Qtde.", true},
                      {"VALOR", "Valor", true},
                      {"TOTAL", "Total", true}},
                     {{"QTDE", "Quantidade"}, somaValor},
                     true});
}

TRelatorio municipioAtendimento()
{
    // Reads its stored query unchanged and has no groups, so the two sums appear only in the
    // footer. The competence keeps its default, "todas".
    return imprimir({QStringLiteral("Faturamento por Município de Atendimento"),
                     "qryMunicipioAtendimento",
                     {{"COD_MUN_ATEND", "Município"},
                      {"MUNICIPIO", "Nome"},
                      {"COD_PROCEDIMENTO", "Código"},
                      {"PROCEDIMENTO", "Procedimento"},
                      {"QTE", "Qtde.", true},
                      {"TOTAL", "Total", true}},
                     {somaQuantidade, somaValor}});
}

TRelatorio atendimentoResidencia(const QString& municipioResidencia)
{
    // Two municipalities appear in each row. The join to MUNICIPIO is used for the residence, so
    // the name of the place of attendance comes from a subselect.
    QStringList sql = {
        QStringLiteral("SELECT R.COD_MUN_ATEND,"),
        QStringLiteral("       (SELECT MA.DESCRICAO FROM MUNICIPIO MA WHERE MA.CODIGO_DV = R.COD_MUN_ATEND) AS MUNICIPIO_ATENDIMENTO,"),
        QStringLiteral("       R.COD_MUN_RESIDE, M.DESCRICAO AS MUNICIPIO_RESIDENCIA, PR.COD_PROCEDIMENTO, P.NOME AS PROCEDIMENTO,"),
        QStringLiteral("       COUNT(P.VLR_TOTA) AS QTE, COUNT(P.VLR_TOTA) * P.VLR_TOTA AS TOTAL"),
        QStringLiteral("FROM PROCEDIMENTO P, PROCEDIMENTO_REQUISICAO PR, REQUISICAO R, MUNICIPIO M"),
        QStringLiteral("WHERE P.CODPROC = PR.COD_PROCEDIMENTO AND PR.COD_REQUISICAO = R.CODIGO"),
        QStringLiteral("  AND PR.TIP_REQUISICAO = R.TIP_REQUISICAO AND M.CODIGO_DV = R.COD_MUN_RESIDE")};
    QVariantMap valores;
    // Filters by the residence only; a blank code prints every residence. As in the other
    // statements, the condition has to come before the GROUP BY.
    if (!municipioResidencia.trimmed().isEmpty()) {
        sql << QStringLiteral("  AND R.COD_MUN_RESIDE = :residencia");
        valores.insert(QStringLiteral("residencia"), municipioResidencia.trimmed());
    }
    // The attendance code comes first since the headings are by municipality of attendance, with
    // the residences listed inside each.
    sql << QStringLiteral("GROUP BY R.COD_MUN_ATEND, R.COD_MUN_RESIDE, P.NOME, P.VLR_TOTA, PR.COD_PROCEDIMENTO, M.DESCRICAO")
        << QStringLiteral("ORDER BY R.COD_MUN_ATEND, R.COD_MUN_RESIDE, PR.COD_PROCEDIMENTO");
    TDMRelatorios::instancia().setSql(QStringLiteral("qryAtendimentoResidencia"), sql);
    return imprimir({QStringLiteral("Faturamento Município Atendimento x Residência"),
                     "qryAtendimentoResidencia",
                     {{"COD_MUN_RESIDE", "Residência"},
                      {"MUNICIPIO_RESIDENCIA", "Município de residência"},
                      {"COD_PROCEDIMENTO", "Código"},
                      {"PROCEDIMENTO", "Procedimento"},
                      {"QTE", "Qtde.", true},
                      {"TOTAL", "Total", true}},
                     {somaQuantidade, somaValor},
                     true,
                     {"Município de atendimento", {"COD_MUN_ATEND", "MUNICIPIO_ATENDIMENTO"}}},
                    valores);
}

TRelatorio unidadesMunicipio()
{
    // Grouped but without sums: each municipality gets a heading and no subtotal, and the footer
    // holds only the number of lines.
    return imprimir({QStringLiteral("Relação Unidades/Municípios"),
                     "qryUnidadeMunicipio",
                     {{"COD_CNES_DV", "CNES"}, {"NOME", "Unidade de Saúde"}},
                     {},
                     false,
                     {"Município", {"COD_MUNICIPIO_DV", "DESCRICAO"}}});
}

TRelatorio resumoReqRecebidas()
{
    // CREDITO is printed as a number but is not in the list of sums, so the footer totals the
    // other four quantities only.
    return imprimir({QStringLiteral("Resumo de Requisições Recebidas"),
                     "qryResumoReqRecebida",
                     {{"TIP_COTA", "Tipo"},
                      {"MES_RECEBE", "Mês recebe"},
                      {"COTA", "Cota", true},
                      {"USADA", "Usadas", true},
                      {"NAO_USADA", "Não usadas", true},
                      {"CANCELADA", "Canceladas", true},
                      {"CREDITO", "Crédito", true}},
                     {{"COTA", "Cota"}, {"USADA", "Usadas"}, {"NAO_USADA", "Não usadas"}, {"CANCELADA", "Canceladas"}}});
}

TRelatorio requisicoesNaoUsadas()
{
    // With no sums, the line count in the footer is the number of requisitions listed.
    return imprimir({QStringLiteral("Requisições Não Utilizadas"),
                     "qryRequisicaoNaoUsada",
                     {{"TIP_COTA", "Tipo"}, {"CODIGO", "Requisição"}},
                     {}});
}

TRelatorio capaDeControle()
{
    // The cover is of the station's own competence.
    const std::vector<QSqlRecord> estacao = lerEstacao();
    // The stored "032024" is shown as "03/2024". Without a station row it stays empty, and the
    // header then leaves the competence out anyway.
    const QString competencia =
        estacao.empty() ? QString()
                        : competenciaLegivel(TRelatorio::formatarValor(estacao.front().value(QStringLiteral("COMPETENCIA"))));
    // The empty braces before the competence stand for no group; they are needed because the
    // members are filled by position.
    TRelatorio relatorio = imprimir({QStringLiteral("Capa de Controle"),
                                     "qryCapadeControle",
                                     {{"NOME", "Órgão"},
                                      {"COMPETENCIA", "Competência"},
                                      {"COD_MUNICIPIO", "Município"},
                                      {"SECRETARIO", "Secretário"},
                                      {"ENDERECO", "Endereço"},
                                      {"BAIRRO", "Bairro"},
                                      {"CIDADE", "Cidade"},
                                      {"UF", "UF"},
                                      {"CEP", "CEP"},
                                      {"FONE", "Telefone"},
                                      {"CONTATO", "Contato"}},
                                     {},
                                     true,
                                     {},
                                     competencia});
    // Set on the finished report, since Impressao has no member for the number of copies.
    relatorio.setCopias(2);
    return relatorio;
}

TRelatorio validadeFaixa()
{
    // A plain list read from its stored query, with neither sums nor groups, in portrait.
    return imprimir({QStringLiteral("Faixas de Requisições"),
                     "qryValidadeFaixa",
                     {{"COMPETENCIA", "Competência"},
                      {"TIP_REQUISICAO", "Tipo"},
                      {"REQUISICAO_INICIAL", "Requisição inicial"},
                      {"REQUISICAO_FINAL", "Requisição final"},
                      {"VALIDADE", "Validade"}},
                     {}});
}

TRelatorio producaoReqRecebidas()
{
    // Nine columns, hence the landscape page; the last member given is that flag.
    return imprimir({QStringLiteral("Produção por Requisições Recebidas e Distribuídas"),
                     "qryProducaoRequisicoesRecebidas",
                     {{"TIP_COTA", "Tipo"},
                      {"CODIGO", "Requisição"},
                      {"MES_RECEBE", "Mês recebe"},
                      {"FLG_USADA", "Usada"},
                      {"MES_USADA", "Mês usada"},
                      {"UNIDADE_USADA", "Unidade usada"},
                      {"NOME", "Nome da unidade"},
                      {"UNIDADE_DISTRIBUICAO", "Unidade distribuição"},
                      {"MES_DISTRIBUICAO", "Mês distribuição"}},
                     {},
                     true});
}

// Both forms print the procedures of received requisitions and share the filters; they differ in
// columns, query name and grouping. The detailed one names the patient and both municipalities and
// is grouped by provider, while the summary shows the provider in columns of its own.
TRelatorio reqImportadasPrestador(bool analitico, const QString& prestador, const QString& competencia)
{
    QStringList sql;
    if (analitico) {
        // MUNICIPIO is joined for the place of attendance, so the residence's name needs a
        // subselect with its own alias.
        sql << QStringLiteral("SELECT RR.CODIGO, RR.TIP_REQUISICAO, RR.COD_UNID_ATENDIMENTO, RR.COD_MUN_ATEND, RR.NUM_PRONTUARIO,")
            << QStringLiteral("       M.DESCRICAO AS DESCMUNATEND, RR.COD_MUN_RESIDE,")
            << QStringLiteral("       (SELECT MR.DESCRICAO FROM MUNICIPIO MR WHERE MR.CODIGO_DV = RR.COD_MUN_RESIDE) AS DESCMUNRESID,")
            << QStringLiteral("       RR.DAT_EXAME, RR.COMPETENCIA, RR.USUARIOPAC, RR.DAT_NASCIMENTO, RR.SEXO, RR.IDADE, ES.NOME,")
            << QStringLiteral("       PR.COD_PROCEDIMENTO, P.NOME AS NOME_PROCEDIMENTO")
            << QStringLiteral("FROM REQUISICAO_RECEBIDA RR, ESTABELECIMENTO_SAUDE ES, PROCEDIMENTO_RECEBIDO PR, PROCEDIMENTO P, MUNICIPIO M")
            << QStringLiteral("WHERE RR.COD_UNID_ATENDIMENTO IS NOT NULL AND RR.COD_UNID_ATENDIMENTO = ES.COD_CNES_DV")
            << QStringLiteral("  AND RR.CODIGO = PR.COD_REQUISICAO AND RR.TIP_REQUISICAO = PR.TIP_REQUISICAO")
            << QStringLiteral("  AND PR.COD_PROCEDIMENTO = P.CODPROC AND M.CODIGO_DV = RR.COD_MUN_ATEND");
    } else {
        sql << QStringLiteral("SELECT RR.COD_UNID_ATENDIMENTO, ES.NOME, RR.COMPETENCIA, PR.COD_PROCEDIMENTO, P.NOME AS NOME_PROCEDIMENTO")
            << QStringLiteral("FROM REQUISICAO_RECEBIDA RR, ESTABELECIMENTO_SAUDE ES, PROCEDIMENTO_RECEBIDO PR, PROCEDIMENTO P")
            << QStringLiteral("WHERE RR.COD_UNID_ATENDIMENTO IS NOT NULL AND RR.COD_UNID_ATENDIMENTO = ES.COD_CNES_DV")
            << QStringLiteral("  AND RR.CODIGO = PR.COD_REQUISICAO AND RR.TIP_REQUISICAO = PR.TIP_REQUISICAO")
            << QStringLiteral("  AND PR.COD_PROCEDIMENTO = P.CODPROC");
    }
    QVariantMap valores;
    // Each filter is independent: with both blank everything is printed, with both given a row
    // must meet the two. The WHERE clause is still open here in either form, so each condition can
    // begin with AND.
    if (!prestador.trimmed().isEmpty()) {
        sql << QStringLiteral("  AND RR.COD_UNID_ATENDIMENTO = :prestador");
        valores.insert(QStringLiteral("prestador"), prestador.trimmed());
    }
    // "03/2024" from the page is compared as "032024", the form in which the rows keep it.
    const QString c = semBarra(competencia);
    if (!c.isEmpty()) {
        sql << QStringLiteral("  AND RR.COMPETENCIA = :competencia");
        valores.insert(QStringLiteral("competencia"), c);
    }
    // Added after the filters because ORDER BY must end the statement. The detailed form depends
    // on it: its headings need each provider's rows side by side.
    if (analitico)
        sql << QStringLiteral("ORDER BY RR.COD_UNID_ATENDIMENTO, RR.CODIGO");
    const char* consulta = analitico ? "qryReqImportadasPrestadorAnalitica" : "qryReqImportadasPrestador";
    // The two forms have separate query names, so the statement stored here is the one the
    // matching imprimir call reads.
    TDMRelatorios::instancia().setSql(QString::fromLatin1(consulta), sql);
    if (analitico)
        return imprimir({QStringLiteral("Requisições Importadas - Prestador (Analítico)"),
                         consulta,
                         {{"CODIGO", "Requisição"},
                          {"TIP_REQUISICAO", "Tipo"},
                          {"USUARIOPAC", "Paciente"},
                          {"DAT_EXAME", "Exame"},
                          {"DESCMUNATEND", "Mun. atendimento"},
                          {"DESCMUNRESID", "Mun. residência"},
                          {"COD_PROCEDIMENTO", "Código"},
                          {"NOME_PROCEDIMENTO", "Procedimento"}},
                         {},
                         true,
                         {"Prestador", {"COD_UNID_ATENDIMENTO", "NOME"}},
                         competenciaDoFiltro(competencia)},
                        valores);
    return imprimir({QStringLiteral("Requisições Importadas - Prestador (Sintético)"),
                     consulta,
                     {{"COD_UNID_ATENDIMENTO", "Prestador"},
                      {"NOME", "Nome"},
                      {"COMPETENCIA", "Competência"},
                      {"COD_PROCEDIMENTO", "Código"},
                      {"NOME_PROCEDIMENTO", "Procedimento"}},
                     {},
                     false,
                     {},
                     competenciaDoFiltro(competencia)},
                    valores);
}

// Builds and shows a report within the common handler, and returns the path that exibir gave. The
// function passed in runs before this returns, so callers may capture their locals by reference.
QString emitir(const std::function<TRelatorio()>& montar)
{
    // Stays empty when the work inside stops before the assignment, so callers can test it to see
    // whether something came out.
    QString caminho;
    executarTratador([&] {
        // Lives to the end of the block, so it covers both the building and the showing, and it is
        // also destroyed if either throws.
        CursorEspera espera;
        caminho = montar().exibir();
    });
    return caminho;
}

} // namespace relatoriosRequisicoes
