/*
 * Keeps a catalogue of named report queries in memory and runs them on request, handing back
 * either an open cursor or rows copied into a vector. The catalogue is filled once from a static
 * table, and each entry holds two texts: the statement in force, which callers may replace, and
 * the default it can be put back to. Running one goes through the same steps: look up the name,
 * check that there is a statement and an open connection, prepare, bind the values and execute.
 * The catalogue is shared by the whole program, so a replaced statement stays in force for later
 * callers until it is set again or restored. Failures leave as exceptions: std::invalid_argument
 * for an unknown name, std::runtime_error for a missing statement, a closed connection or a
 * database error.
 */
#include "core/reports/unitDMRelatorios.h"

#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitFirebirdDAO.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <algorithm>
#include <stdexcept>

namespace {

// The kind of a distributed requisition as the printouts name its quota,
// trimmed (the CASE pads the shorter names to the longest).
#define KORVA_TIP_COTA                                                                                   \
    "TRIM(CASE RD.TIP_REQUISICAO WHEN 'A' THEN 'ALTA' WHEN 'P' THEN 'PATOLOGIA' WHEN 'M' THEN 'MÉDIA' " \
    "END) AS TIP_COTA"

// A month as the text MMYYYY turned into the first day of that month (null
// for an empty text); the same expression on both sides of every comparison.
#define KORVA_PRIMEIRO_DIA(mes)                                                                            \
    "CAST('01.' || SUBSTRING(NULLIF(TRIM(" mes "), '') FROM 1 FOR 2) || '.' || SUBSTRING(TRIM(" mes \
    ") FROM 3 FOR 4) AS DATE)"

// One row of the static table below. The members are pointers to string literals, so a row owns
// nothing, and the constructor of TDMRelatorios turns them into QString once. Names must stay
// unique, since lookups stop at the first match.
struct Definicao {
    const char* nome;
    // Empty for queries that no report dataset reads; several rows share that empty value, so it
    // can't serve as a key.
    const char* conjunto;
    // Empty when the statement is built at run time: such a query can't be prepared until setSql
    // has given it a text, and restaurar makes it empty again.
    const char* sql;
};

// The module's queries, with the report dataset that reads each one and its
// statement; the column names and aliases are what the printouts read.
const Definicao definicoes[] = {
    {"qryParametro", "frDBParamentro", "SELECT * FROM PARAMETRO_USUARIO"},
    {"qryProcedimento", "frDBProcedimento",
     "SELECT SUBSTRING(P.CODIGO FROM 1 FOR 2) || '.' || SUBSTRING(P.CODIGO FROM 3 FOR 3) || '.'\n"
     "       || SUBSTRING(P.CODIGO FROM 6 FOR 2) || '-' || SUBSTRING(P.CODIGO FROM 8) AS CODIGO,\n"
     "       P.DESCRICAO\n"
     "FROM PROCEDIMENTO P\n"
     "ORDER BY P.CODIGO"},
    {"qryGrupoAtendimento", "frDBGrupoAtendimento", "SELECT * FROM GRUPO_ATENDIMENTO ORDER BY CODIGO"},
    {"qryTipoAtendimento", "frDBTipoAtendimento", "SELECT * FROM TIPO_ATENDIMENTO ORDER BY CODIGO"},
    {"qryAtividades", "frDBAtividades", "SELECT * FROM ATIVIDADE ORDER BY CODIGO"},
    {"qryUnidades", "frDBUnidades",
     "SELECT COD_CNES_DV AS CODIGO, NOME FROM ESTABELECIMENTO_SAUDE ORDER BY COD_CNES_DV"},
    {"qryMunicipio", "frDBMunicipio", "SELECT * FROM MUNICIPIO WHERE CODIGO IS NOT NULL ORDER BY CODIGO"},
    {"qryGrupoProcedimento", "frDBGrupoProcedimento",
     "SELECT CODIGO, SUBSTRING(DESCRICAO FROM 13) AS DESCRICAO, FLG_PAB\n"
     "FROM GRUPO_PROCEDIMENTO\n"
     "ORDER BY CODIGO"},
    {"qrySubgrupoProcedimento", "frDBSubgrupoProcedimento",
     "SELECT CODIGO, DESCRICAO FROM SUBGRUPO_PROCEDIMENTO ORDER BY DESCRICAO, CODIGO"},
    {"qryProcedimentoOrigem", "frDBDProcedimentoOrigem",
     "SELECT O.CODIGO_ORIGEM, P.CODPROC, P.NOME\n"
     "FROM ORIGEM O JOIN PROCEDIMENTO P ON O.COD_PROCEDIMENTO = P.CODIGO\n"
     "WHERE P.COD_GRUPO = '02' AND P.COD_SUBGRUPO IN ('02', '03', '04', '05', '09', '11')\n"
     "ORDER BY P.CODPROC"},
    // Health units by municipality; the unit's municipality may be written
    // with or without its check digit.
    {"qryUnidadeMunicipio", "frDBUnidadeMunicipio",
     "SELECT COUNT(ES.COD_CNES_DV), M.CODIGO_DV AS COD_MUNICIPIO_DV, ES.COD_MUNICIPIO, M.DESCRICAO,\n"
     "       ES.COD_CNES, ES.NOME, ES.COD_CNES_DV\n"
     "FROM ESTABELECIMENTO_SAUDE ES\n"
     "JOIN MUNICIPIO M ON ES.COD_MUNICIPIO = M.CODIGO_DV OR ES.COD_MUNICIPIO = M.CODIGO\n"
     "GROUP BY M.CODIGO_DV, ES.COD_MUNICIPIO, M.DESCRICAO, ES.COD_CNES, ES.NOME, ES.COD_CNES_DV\n"
     "ORDER BY M.CODIGO_DV, ES.COD_MUNICIPIO"},
    // Requested procedures by municipality of attendance.
    {"qryMunicipioAtendimento", "frDBMunicipioAtendimento",
     "SELECT R.COD_MUN_ATEND, M.DESCRICAO AS MUNICIPIO, PR.COD_PROCEDIMENTO, P.NOME AS PROCEDIMENTO,\n"
     "       COUNT(P.VLR_TOTA) AS QTE, (COUNT(P.VLR_TOTA) * P.VLR_TOTA) AS TOTAL\n"
     "FROM PROCEDIMENTO P, PROCEDIMENTO_REQUISICAO PR, REQUISICAO R, MUNICIPIO M\n"
     "WHERE P.CODPROC = PR.COD_PROCEDIMENTO\n"
     "  AND PR.COD_REQUISICAO = R.CODIGO\n"
     "  AND PR.TIP_REQUISICAO = R.TIP_REQUISICAO\n"
     "  AND M.CODIGO_DV = R.COD_MUN_ATEND\n"
     "GROUP BY P.NOME, P.VLR_TOTA, PR.COD_PROCEDIMENTO, R.COD_MUN_ATEND, M.DESCRICAO"},
    // Requested procedures with their group and subgroup, counts and totals.
    {"qryFaturamentoProcedimento", "frDBFaturamentoProcedimento",
     "SELECT P.NOME AS DESCRICAO, P.CODPROC, P.COD_GRUPO, P.COD_SUBGRUPO, COUNT(P.CODPROC) AS QTDE,\n"
     "       P.VLR_TOTA AS VALOR, SUM(P.VLR_TOTA) AS TOTAL, GR.DESCRICAO AS DESCRICAO_GRUPO,\n"
     "       (SELECT S.DESCRICAO FROM SUBGRUPO S\n"
     "         WHERE S.CODIGO = P.COD_SUBGRUPO AND S.COD_GRUPO = P.COD_GRUPO) AS DESCRICAO_SUB\n"
     "FROM PROCEDIMENTO P\n"
     "JOIN PROCEDIMENTO_REQUISICAO PR ON PR.COD_PROCEDIMENTO = P.CODPROC\n"
     "JOIN GRUPO GR ON P.COD_GRUPO = GR.CODIGO\n"
     "GROUP BY P.CODPROC, P.COD_GRUPO, P.COD_SUBGRUPO, P.NOME, GR.DESCRICAO, P.VLR_TOTA"},
    // Distributed requisitions by kind and month of receipt, over the eight
    // months that end at the station's competence.
    {"qryResumoReqRecebida", "frDBResumo_Req_Recebida",
     "SELECT COUNT(*) AS COTA, RD.MES_RECEBE,\n"
     "       " KORVA_TIP_COTA ",\n"
     "       COUNT(CASE WHEN RD.FLG_USADA = 'S' THEN 1 END) AS USADA,\n"
     "       COUNT(CASE WHEN RD.FLG_USADA = 'N' THEN 1 END) AS NAO_USADA,\n"
     "       COUNT(CASE WHEN RD.FLG_USADA = 'C' THEN 1 END) AS CANCELADA,\n"
     "       COUNT(*) AS TOTAL,\n"
     "       COUNT(CASE WHEN RD.FLG_USADA = 'N' THEN 1 END) AS CREDITO\n"
     "FROM REQUISICAO_DISTRIBUIDA RD\n"
     "WHERE TRIM(RD.MES_RECEBE) <> ''\n"
     "  AND " KORVA_PRIMEIRO_DIA("RD.MES_RECEBE") "\n"
     "      BETWEEN (SELECT DATEADD(-7 MONTH TO " KORVA_PRIMEIRO_DIA("PU.COMPETENCIA") ")\n"
     "                 FROM PARAMETRO_USUARIO PU WHERE PU.CODIGO = '1')\n"
     "          AND (SELECT " KORVA_PRIMEIRO_DIA("PU.COMPETENCIA") "\n"
     "                 FROM PARAMETRO_USUARIO PU WHERE PU.CODIGO = '1')\n"
     "GROUP BY RD.TIP_REQUISICAO, RD.MES_RECEBE\n"
     "ORDER BY RD.TIP_REQUISICAO"},
    // Distributed numbers not used yet.
    {"qryRequisicaoNaoUsada", "frDBRequisicaoNaoUsada",
     "SELECT RD.CODIGO,\n"
     "       (SELECT COUNT(*) FROM REQUISICAO_DISTRIBUIDA T WHERE T.FLG_USADA = 'N') AS TOTAL,\n"
     "       " KORVA_TIP_COTA "\n"
     "FROM REQUISICAO_DISTRIBUIDA RD\n"
     "WHERE RD.FLG_USADA = 'N'\n"
     "ORDER BY RD.TIP_REQUISICAO, RD.CODIGO"},
    // Station and secretariat address for the control cover.
    {"qryCapadeControle", "frDBCapadeControle",
     "SELECT PU.NOME, PU.COMPETENCIA, PU.COD_MUNICIPIO, PE.SECRETARIO, PE.ENDERECO, PE.BAIRRO,\n"
     "       PE.CIDADE, PE.CEP, PE.FONE, PE.CONTATO, PE.UF\n"
     "FROM PARAMETRO_USUARIO PU, PARAMETRO_ENDERECO PE\n"
     "WHERE PU.CODIGO = PE.CODIGO"},
    {"qryValidadeFaixa", "frDBValidadeFaixa",
     "SELECT * FROM FAIXA_REQUISICAO FR ORDER BY FR.COMPETENCIA, FR.TIP_REQUISICAO"},
    // Distributed requisitions that were used, with the unit that used them.
    {"qryProducaoRequisicoesRecebidas", "frDBProducaoRequisicoesRecebidas",
     "SELECT DISTINCT RD.CODIGO, RD.TIP_REQUISICAO,\n"
     "       " KORVA_TIP_COTA ",\n"
     "       RD.MES_RECEBE, RD.FLG_USADA, RD.MES_USADA, RD.UNIDADE_USADA, RD.UNIDADE_DISTRIBUICAO,\n"
     "       RD.MES_DISTRIBUICAO, ES.NOME\n"
     "FROM REQUISICAO_DISTRIBUIDA RD, REQUISICAO RE, ESTABELECIMENTO_SAUDE ES\n"
     "WHERE RD.CODIGO = RE.CODIGO AND RD.TIP_REQUISICAO = RE.TIP_REQUISICAO\n"
     "  AND RD.UNIDADE_USADA = ES.COD_CNES_DV\n"
     "GROUP BY RD.CODIGO, RD.TIP_REQUISICAO, RD.MES_RECEBE, RD.FLG_USADA, RD.MES_USADA,\n"
     "         RD.UNIDADE_USADA, RD.UNIDADE_DISTRIBUICAO, RD.MES_DISTRIBUICAO, ES.NOME"},
    // Statements built at run time by the requisition printouts.
    {"qryConferenciaPatologia", "frDBConferenciaPatologia", ""},
    {"qryConferenciaMedia", "frDBConferenciaMedia", ""},
    {"qryConferenciaAlta", "frDBConferenciaAlta", ""},
    {"qryFaturamentoPrestador", "frDBFaturamentoPrestador", ""},
    {"qryFaturamentoResidencia", "frDBFaturamentoResidencia", ""},
    {"qryAtendimentoResidencia", "frDBAtendimentoResidencia", ""},
    {"qryReqImportadasPrestador", "frDBReqImportadasPrestador", ""},
    {"qryReqImportadasPrestadorAnalitica", "frDBReqImportadasPrestadorAnalitica", ""},
    {"qryReqRejeitadasPrestador", "frDBReqRejeitadasPrestador", ""},
    {"qryReqRejeitadasPrestadorAnalitica", "frDBReqRejeitadasPrestadorAnalitica", ""},
    {"qryBPA", "frDBDBPA", ""},
    // The morbidity and billing-estimate reports of the general reports page,
    // built at run time from the competence and filters chosen.
    {"MorbidadeAmbulatorial", "", ""},
    {"EstimativaFaturamento", "", ""},
    {"qryRequisicaoUnidadeDistribuida", "frDBRequisicaoUnidadeDistribuida", ""},
    // Work queries of their users: row counts, consults.
    {"qryCountRegistros", "", ""},
    {"qryConsulta", "", ""},
};

#undef KORVA_TIP_COTA
#undef KORVA_PRIMEIRO_DIA

// The searches of the reference listings, by the query whose statement they
// replace. :inicio is the text searched + "%", :contem "%" + the text + "%",
// both cast so that a search longer than the column is compared, not refused.
struct Pesquisa {
    // Must be equal to a name in definicoes, because pesquisar passes it on to setSql, which
    // throws for an unknown one.
    const char* consulta;
    // The pieces are joined with line breaks, not simply glued together; that is what keeps
    // "select" and "o.codigo_origem,p.codproc,p.nome" apart, as neither carries a blank at its
    // ends.
    QStringList linhas;
};

const std::vector<Pesquisa>& pesquisas()
{
    // Built on the first call and kept until the program ends. Since each call returns the same
    // vector, iterators taken from separate calls can be compared, as pesquisar does.
    static const std::vector<Pesquisa> todas = {
        {"qryProcedimento",
         {QStringLiteral(" SELECT "), QStringLiteral(" * FROM PROCEDIMENTO "),
          QStringLiteral(" WHERE (CODPROC LIKE CAST(:inicio AS VARCHAR(260))) "),
          QStringLiteral("        OR (NOME LIKE CAST(:inicio AS VARCHAR(260))) "),
          QStringLiteral(" ORDER BY  CODPROC   ")}},
        {"qryAtividades",
         {QStringLiteral(" SELECT "), QStringLiteral(" * FROM CBO "),
          QStringLiteral(" WHERE (CODIGO LIKE CAST(:inicio AS VARCHAR(260))) "),
          QStringLiteral("        OR (DESCRICAO LIKE CAST(:inicio AS VARCHAR(260))) "),
          QStringLiteral(" ORDER BY  DESCRICAO,  CODIGO   ")}},
        {"qryMunicipio",
         {QStringLiteral(" SELECT "), QStringLiteral(" codigo_dv as codigo, descricao FROM MUNICIPIO "),
          QStringLiteral(" WHERE (CODIGO_DV LIKE CAST(:inicio AS VARCHAR(260))) "),
          QStringLiteral("        OR (DESCRICAO LIKE CAST(:inicio AS VARCHAR(260))) "),
          QStringLiteral(" ORDER BY  DESCRICAO,  CODIGO_DV   ")}},
        {"qryGrupoProcedimento",
         {QStringLiteral(" SELECT "), QStringLiteral(" * FROM GRUPO "),
          QStringLiteral(" WHERE (CODIGO LIKE CAST(:inicio AS VARCHAR(260))) "),
          QStringLiteral("        OR (DESCRICAO LIKE CAST(:contem AS VARCHAR(260))) "),
          QStringLiteral(" ORDER BY  DESCRICAO,  CODIGO   ")}},
        {"qryUnidades",
         {QStringLiteral(" SELECT COD_CNES_DV as CODIGO,  NOME "), QStringLiteral(" FROM ESTABELECIMENTO_SAUDE "),
          QStringLiteral(" WHERE (COD_CNES_DV LIKE CAST(:inicio AS VARCHAR(260))) "),
          QStringLiteral("        OR (NOME LIKE CAST(:inicio AS VARCHAR(260))) "), QStringLiteral(" ORDER BY  NOME ")}},
        {"qrySubgrupoProcedimento",
         {QStringLiteral(" SELECT "), QStringLiteral(" * FROM SUBGRUPO "),
          QStringLiteral(" WHERE (CODIGO LIKE CAST(:inicio AS VARCHAR(260))) "),
          QStringLiteral("        OR (DESCRICAO LIKE CAST(:contem AS VARCHAR(260))) "),
          QStringLiteral(" ORDER BY  DESCRICAO,  CODIGO   ")}},
        {"qryProcedimentoOrigem",
         {QStringLiteral("select"), QStringLiteral("o.codigo_origem,p.codproc,p.nome"), QStringLiteral("from"),
          QStringLiteral("origem o join procedimento p"), QStringLiteral("on o.cod_procedimento = p.codigo"),
          QStringLiteral("where"), QStringLiteral("p.cod_grupo = '02'  and"),
          QStringLiteral("p.cod_subgrupo in ('02','03','04','05','09','11')"),
          QStringLiteral("and o.codigo_origem like CAST(:inicio AS VARCHAR(260))"),
          QStringLiteral("order by p.codproc")}},
    };
    return todas;
}

std::string texto(const QString& valor)
{
    // The result is UTF-8, so accented letters in names and database messages survive in the
    // std::string that the standard exceptions take.
    return valor.toStdString();
}

// Every row from where the query stands; a fetch that fails raises.
std::vector<QSqlRecord> linhasDe(QSqlQuery& query)
{
    // An empty result gives an empty vector, not an error.
    std::vector<QSqlRecord> linhas;
    // record() copies the field values of the current row, so the rows stay usable after the query
    // has moved on or been destroyed.
    lerCadaLinha(query, [&linhas](const QSqlQuery& linha) { linhas.push_back(linha.record()); });
    return linhas;
}

} // namespace

TDMRelatorios& TDMRelatorios::instancia()
{
    // Constructed on the first call; from then on everyone works on the same object, and a
    // statement changed through one reference is seen through all others.
    static TDMRelatorios modulo;
    return modulo;
}

TDMRelatorios::TDMRelatorios()
{
    for (const Definicao& definicao : definicoes) {
        // Read as UTF-8 because statements hold accented text such as 'MÉDIA', which fromLatin1
        // would garble; the names and datasets are plain ASCII.
        const QString sql = QString::fromUtf8(definicao.sql);
        // The same text goes in twice, as the statement in force and as the default. Only the
        // first is changed by setSql, which is what lets restaurar work without going back to the
        // table.
        m_consultas.push_back({QString::fromLatin1(definicao.nome), QString::fromLatin1(definicao.conjunto),
                               sql, sql});
    }
}

QStringList TDMRelatorios::nomes() const
{
    // Names come out in the order of the static table, run-time queries included.
    QStringList lista;
    for (const Consulta& item : m_consultas)
        lista << item.nome;
    return lista;
}

bool TDMRelatorios::contem(const QString& nome) const
{
    // The comparison is exact, upper and lower case included. Unlike consulta, an unknown name is
    // an ordinary answer here, so callers can test a name before using methods that throw.
    for (const Consulta& item : m_consultas) {
        if (item.nome == nome)
            return true;
    }
    return false;
}

const TDMRelatorios::Consulta& TDMRelatorios::consulta(const QString& nome) const
{
    // Returns the stored item itself, not a copy. The other methods that take a query name reach
    // their item through this lookup, so its exception is the one they raise for an unknown name.
    for (const Consulta& item : m_consultas) {
        if (item.nome == nome)
            return item;
    }
    throw std::invalid_argument("TDMRelatorios: consulta desconhecida " + texto(nome));
}

TDMRelatorios::Consulta& TDMRelatorios::consulta(const QString& nome)
{
    // Reuses the const lookup and its exception. Dropping the const is valid because this overload
    // can only be called on a non-const object; std::as_const selects the other overload, without
    // which the call would recurse forever.
    return const_cast<Consulta&>(std::as_const(*this).consulta(nome));
}

QString TDMRelatorios::conjunto(const QString& nome) const
{
    return consulta(nome).conjunto;
}

QString TDMRelatorios::consultaDoConjunto(const QString& conjunto) const
{
    // Without this test an empty dataset name would match the first query that has none,
    // MorbidadeAmbulatorial, instead of giving an empty answer.
    if (conjunto.isEmpty())
        return QString();
    for (const Consulta& item : m_consultas) {
        if (item.conjunto == conjunto)
            return item.nome;
    }
    // An unknown dataset gives an empty name rather than an exception, so the caller must test the
    // result before passing it on as a query name.
    return QString();
}

QString TDMRelatorios::sql(const QString& nome) const
{
    // The statement as it stands now, which may be one left by setSql or by an earlier search.
    return consulta(nome).sql;
}

QString TDMRelatorios::sqlPadrao(const QString& nome) const
{
    return consulta(nome).sqlPadrao;
}

void TDMRelatorios::setSql(const QString& nome, const QString& sql)
{
    // Only the text is stored: nothing is checked against the database until preparar runs, so a
    // mistake in the SQL shows up there. Queries prepared earlier keep the statement they were
    // prepared with.
    consulta(nome).sql = sql;
}

void TDMRelatorios::setSql(const QString& nome, const QStringList& linhas)
{
    // An empty list stores an empty statement, which preparar then refuses.
    setSql(nome, linhas.join(QLatin1Char('\n')));
}

void TDMRelatorios::restaurar(const QString& nome)
{
    // Must be a reference: with a copy the assignment below would leave the catalogue unchanged.
    Consulta& item = consulta(nome);
    item.sql = item.sqlPadrao;
}

void TDMRelatorios::restaurarTodas()
{
    // Also empties the queries built at run time, as their default is empty; they need a new
    // setSql before the next opening.
    for (Consulta& item : m_consultas)
        item.sql = item.sqlPadrao;
}

QSqlQuery TDMRelatorios::preparar(const QString& nome) const
{
    // The pointer is tested for null before isOpen is called on it. This happens ahead of the name
    // lookup, so without a connection even an unknown name is reported as a missing connection.
    QSqlDatabase* conexao = TConexaoFirebird::getConexao();
    if (!conexao || !conexao->isOpen())
        throw std::runtime_error("Sem conexão com o banco de dados para a consulta " + texto(nome));
    return preparar(nome, *conexao);
}

QSqlQuery TDMRelatorios::preparar(const QString& nome, const QSqlDatabase& conexao) const
{
    // The name and the statement are checked before the connection, so a caller's mistake is
    // reported as such even when the connection passed is closed.
    const Consulta& item = consulta(nome);
    // A text of blanks or line breaks alone counts as no statement.
    if (item.sql.trimmed().isEmpty())
        throw std::runtime_error("A consulta " + texto(nome) + " não tem comando SQL");
    if (!conexao.isOpen())
        throw std::runtime_error("Sem conexão com o banco de dados para a consulta " + texto(nome));

    QSqlQuery query(conexao);
    // Has to be set before the query is executed. Rows can then only be read once from first to
    // last, which spares the driver from caching them; a caller of abrir can't step back or start
    // again.
    query.setForwardOnly(true);
    // The database's message is prefixed with the query name, which tells which of the many
    // statements was refused.
    if (!query.prepare(item.sql))
        throw std::runtime_error(texto(nome) + ": " + texto(query.lastError().text()));
    return query;
}

namespace {

// Binds the values (placeholder name without ":") and runs the query; a
// failure throws the database's message after the prefix.
QSqlQuery executar(QSqlQuery query, const std::string& prefixo, const QVariantMap& valores)
{
    // Uses iterators because a range-for over a QVariantMap would give the values without their
    // keys. The key "inicio" is bound as ":inicio", and one binding serves every place where the
    // statement repeats that placeholder.
    for (auto valor = valores.cbegin(); valor != valores.cend(); ++valor)
        query.bindValue(QLatin1Char(':') + valor.key(), valor.value());
    if (!query.exec())
        throw std::runtime_error(prefixo + texto(query.lastError().text()));
    // Returned already executed and standing before the first row, so the reader has to call
    // next() before taking a value.
    return query;
}

} // namespace

QSqlQuery TDMRelatorios::abrir(const QString& nome, const QVariantMap& valores) const
{
    // preparar puts the query name into its own messages; the prefix passed here does the same for
    // failures while executing.
    return executar(preparar(nome), texto(nome) + ": ", valores);
}

QSqlQuery TDMRelatorios::abrir(const QString& nome, const QVariantMap& valores, const QSqlDatabase& conexao) const
{
    // For a connection other than the program's shared one. Qt ties a connection to the thread
    // that created it, so work in another thread needs its own and must pass it here.
    return executar(preparar(nome, conexao), texto(nome) + ": ", valores);
}

std::vector<QSqlRecord> TDMRelatorios::lerLinhas(const QString& nome, const QVariantMap& valores) const
{
    // Kept in a named variable because linhasDe takes a non-const reference. The cursor closes
    // when the method returns, after the rows have been copied.
    QSqlQuery query = abrir(nome, valores);
    return linhasDe(query);
}

std::vector<QSqlRecord> TDMRelatorios::lerLinhas(const QString& nome, const QVariantMap& valores,
                                                 const QSqlDatabase& conexao) const
{
    // The connection is needed only during this call; the rows returned don't depend on it.
    QSqlQuery query = abrir(nome, valores, conexao);
    return linhasDe(query);
}

std::vector<QSqlRecord> TDMRelatorios::lerLinhasDoComando(const QString& sql, const QVariantMap& valores)
{
    // Runs a statement given by the caller without going through the catalogue, so no stored query
    // is changed. With no query name at hand, database errors carry only the database's own text.
    QSqlDatabase* conexao = TConexaoFirebird::getConexao();
    if (!conexao || !conexao->isOpen())
        throw std::runtime_error("Sem conexão com o banco de dados.");
    QSqlQuery preparada(*conexao);
    preparada.setForwardOnly(true);
    if (!preparada.prepare(sql))
        throw std::runtime_error(texto(preparada.lastError().text()));
    // executar takes its query by value, so the prepared one is moved in and not used again; the
    // executed one comes back.
    QSqlQuery query = executar(std::move(preparada), std::string(), valores);
    return linhasDe(query);
}

std::vector<QSqlRecord> TDMRelatorios::pesquisar(const QString& nome, const QString& procurado)
{
    // Only the queries listed in pesquisas() can be searched; being in the catalogue is not
    // enough.
    const auto pesquisa = std::find_if(pesquisas().cbegin(), pesquisas().cend(),
                                       [&](const Pesquisa& item) { return nome == QLatin1String(item.consulta); });
    // Thrown before setSql, so a refused search leaves the stored statement as it was.
    if (pesquisa == pesquisas().cend())
        throw std::invalid_argument("TDMRelatorios: consulta sem pesquisa " + nome.toStdString());
    // The search replaces the listing's statement and remains there after the call, even if
    // reading fails. restaurar(nome) is needed before the full listing can be opened again.
    setSql(nome, pesquisa->linhas);
    // For the text "CON", :inicio becomes "CON%", matching what begins with it, and :contem, where
    // used, becomes "%CON%", matching it at any position. An empty text gives "%", which matches
    // every value that is not null.
    QVariantMap valores{{QStringLiteral("inicio"), procurado + QLatin1Char('%')}};
    // Reads the statement stored just above, so it must come after setSql. The group and subgroup
    // searches are the ones that use :contem, for their descriptions.
    if (sql(nome).contains(QLatin1String(":contem")))
        valores.insert(QStringLiteral("contem"), QLatin1Char('%') + procurado + QLatin1Char('%'));
    return lerLinhas(nome, valores);
}

QString TDMRelatorios::contarRegistros(const QString& tabela)
{
    const QString consulta = QStringLiteral("qryCountRegistros");
    // A table name can't be a bound value in SQL, so the statement is rebuilt for each call; the
    // last one stays stored under qryCountRegistros.
    setSql(consulta, QStringLiteral("select count(*) as registros from ") + tabela);
    const std::vector<QSqlRecord> linhas = lerLinhas(consulta);
    // The count is returned as text. The field is found although the database folds the unquoted
    // alias to REGISTROS, because QSqlRecord looks names up without regard to case.
    return linhas.empty() ? QStringLiteral("0") : linhas.front().value(QStringLiteral("registros")).toString();
}
