/*
 * Maintains the cbo table and searches it by code, description, procedure or professional. The two
 * filtered searches assemble their SQL step by step: optional joins first, then a WHERE clause,
 * then extra conditions whose parameters are added alongside. Rows become TCBO objects through
 * copiarCBO, while the export skips the objects and returns the rows as a TPacoteDados.
 */
#include "reference/firebird/unitFirebirdCBODAO.h"

namespace {

std::unique_ptr<TCBO> copiarCBO(const QSqlRecord& registro)
{
    auto cbo = std::make_unique<TCBO>();
    cbo->setCodigo(texto(registro, "codigo"));
    cbo->setDescricao(texto(registro, "descricao"));
    return cbo;
}

// The two filters are opposites for any non-null code: 223208 passes only the first, 322205 only
// the second. Change them together, or a code could fall into both groups or neither. They need
// the cbo table under the alias c.
const QString soOdontologia = QStringLiteral("((c.codigo like '2232%') or (c.codigo like '3224%'))");
const QString semOdontologia = QStringLiteral("((c.codigo not like '2232%') and (c.codigo not like '3224%'))");

// The professional's filter applies only when both are given.
bool filtraProfissional(const QString& cns, const QString& cnes)
{
    return !cns.isEmpty() && !cnes.isEmpty();
}

} // namespace

int TFirebirdCBODAO::inserirCBO(const TCBO* cbo)
{
    if (!cbo)
        return -1;
    return executarEscrita({QStringLiteral("INSERT INTO cbo"), QStringLiteral("(codigo,descricao) values"),
                            QStringLiteral("(:codigo, :descricao)")},
                           {{QStringLiteral(":codigo"), cbo->getCodigo()},
                            {QStringLiteral(":descricao"), cbo->getDescricao()}});
}

bool TFirebirdCBODAO::atualizarCBO(const TCBO* cbo)
{
    if (!cbo)
        return false;
    // The code serves only as the search key, so an update cannot rename a CBO.
    return executarEscrita({QStringLiteral("UPDATE cbo set"), QStringLiteral("descricao     =       :descricao "),
                            QStringLiteral("WHERE  codigo        =       :codigo")},
                           {{QStringLiteral(":descricao"), cbo->getDescricao()},
                            {QStringLiteral(":codigo"), cbo->getCodigo()}})
           > 0;
}

bool TFirebirdCBODAO::deletarCBO(const QString& codigo)
{
    // An empty code returns false without touching the database.
    if (codigo.isEmpty())
        return false;
    return executarEscrita({QStringLiteral("DELETE FROM cbo"), QStringLiteral("WHERE codigo = :codigo")},
                           {{QStringLiteral(":codigo"), codigo}})
           > 0;
}

int TFirebirdCBODAO::deletarTodosCBOs()
{
    // No WHERE clause: this empties the whole table and returns the number from executarEscrita.
    return executarEscrita({QStringLiteral("DELETE FROM cbo")});
}

std::unique_ptr<TCBO> TFirebirdCBODAO::buscarCBOCodigo(const QString& codigo)
{
    // The first row.
    auto lista = lerLista<TCBO>({QStringLiteral("select * from cbo"), QStringLiteral("WHERE codigo = :codigo")},
                                {{QStringLiteral(":codigo"), codigo}}, copiarCBO);
    // The list owns its elements, so the first must be moved out; it would otherwise be destroyed
    // with the list.
    return lista.empty() ? nullptr : std::move(lista.front());
}

Lista<TCBO> TFirebirdCBODAO::buscarCBO(const QString& cns, const QString& cnes, const QString& codigo,
                                       const QString& odonto)
{
    // The exact code is required here; without it the answer is an empty list and no query runs.
    if (codigo.isEmpty())
        return {};
    const bool doProfissional = filtraProfissional(cns, cnes);
    QStringList linhas = {QStringLiteral("SELECT c.* FROM cbo c")};
    Parametros parametros = {{QStringLiteral(":codigo"), codigo}};
    // The joins must come before the WHERE clause, so the matching conditions on p and cc are
    // added further down under the same flag. Changing one test without the other would leave
    // conditions on aliases that were never joined.
    if (doProfissional)
        linhas << QStringLiteral("INNER JOIN profissional_cnes_cbo cc ON (c.codigo = cc.cod_cbo)")
               << QStringLiteral("LEFT JOIN profissional p ON (cc.cod_profissional = p.cod)");
    // Every branch has to open the WHERE clause, because the lines that follow begin with "and".
    // With neither S nor N, LIKE '%' fills that place and lets every non-null code through. The
    // comparison is case-sensitive, so a lowercase s applies no filter.
    if (odonto == QLatin1String("S"))
        linhas << QStringLiteral("WHERE ") + soOdontologia;
    else if (odonto == QLatin1String("N"))
        linhas << QStringLiteral("WHERE ") + semOdontologia;
    else
        linhas << QStringLiteral("WHERE c.codigo like '%' ");
    linhas << QStringLiteral("and c.codigo = :codigo");
    if (doProfissional) {
        linhas << QStringLiteral("AND p.cns = :cns") << QStringLiteral("AND cc.cod_cnes = :cnes");
        // Bound only when the lines that mention :cns and :cnes were added, keeping parameters and
        // SQL in step.
        parametros.emplace_back(QStringLiteral(":cns"), cns);
        parametros.emplace_back(QStringLiteral(":cnes"), cnes);
    }
    linhas << QStringLiteral("ORDER BY c.codigo");
    return lerLista<TCBO>(linhas, parametros, copiarCBO);
}

Lista<TCBO> TFirebirdCBODAO::buscarCBOsDescricao(const QString& cns, const QString& cnes, const QString& descricao,
                                                 const QString& odonto)
{
    // If just one of cns and cnes is given, it is ignored and the search covers all professionals.
    const bool doProfissional = filtraProfissional(cns, cnes);
    QStringList linhas = {QStringLiteral("SELECT c.* FROM cbo c")};
    Parametros parametros;
    if (doProfissional)
        linhas << QStringLiteral("INNER JOIN profissional_cnes_cbo cc ON (cc.cod_cbo = c.codigo)")
               << QStringLiteral("LEFT JOIN profissional p ON (p.cod = cc.cod_profissional)");
    // With % on both sides, the text may appear anywhere in the description.
    const TextoLivre livre(QStringLiteral("c.descricao"), QStringLiteral(":descricao"),
                           QLatin1Char('%') + descricao + QLatin1Char('%'));
    // This condition always opens the WHERE clause, so no placeholder branch is needed here and
    // every later condition can start with AND.
    linhas << QStringLiteral("WHERE ") + livre.condicao();
    livre.ligar(parametros);
    if (doProfissional) {
        linhas << QStringLiteral("AND p.cns = :cns") << QStringLiteral("AND cc.cod_cnes = :cnes");
        parametros.emplace_back(QStringLiteral(":cns"), cns);
        parametros.emplace_back(QStringLiteral(":cnes"), cnes);
    }
    // Any value other than S or N adds nothing. No ORDER BY follows, so the order of the rows is
    // not defined.
    if (odonto == QLatin1String("S"))
        linhas << QStringLiteral(" AND ") + soOdontologia;
    else if (odonto == QLatin1String("N"))
        linhas << QStringLiteral(" AND ") + semOdontologia;
    return lerLista<TCBO>(linhas, parametros, copiarCBO);
}

Lista<TCBO> TFirebirdCBODAO::buscarTodosCBOs()
{
    return lerLista<TCBO>({QStringLiteral("SELECT * FROM cbo "), QStringLiteral("ORDER BY descricao asc")}, {},
                          copiarCBO);
}

Lista<TCBO> TFirebirdCBODAO::buscarCBOsProcedimento(const QString& codproc)
{
    // An empty procedure code gives an empty list without running a query.
    if (codproc.isEmpty())
        return {};
    // Goes from cbo through the link table procedimento_cbo to procedimento. The inner joins mean
    // a link whose procedure is absent from procedimento gives no row.
    return lerLista<TCBO>({QStringLiteral("SELECT c.codigo, c.descricao"),
                           QStringLiteral("FROM cbo c JOIN procedimento_cbo pc"), QStringLiteral("ON c.codigo = pc.cod_cbo"),
                           QStringLiteral("join procedimento p"), QStringLiteral("on p.codproc = pc.cod_procedimento"),
                           QStringLiteral("where p.codproc = :codproc")},
                          {{QStringLiteral(":codproc"), codproc}}, copiarCBO);
}

bool TFirebirdCBODAO::existiCBO(const QString& codigo)
{
    // True only when the count is exactly 1; a count of 0 or 2 gives false. Unquoted names are
    // folded to upper case by Firebird, so CBO here is the same table as cbo elsewhere.
    return lerInteiro({QStringLiteral("select COUNT(*) from CBO where codigo = :codigo")},
                      {{QStringLiteral(":codigo"), codigo}})
           == 1;
}

TPacoteDados TFirebirdCBODAO::exportarCBOs()
{
    // Takes every column, not just the two that copiarCBO reads, so a column added to the table is
    // selected too.
    return lerPacote({QStringLiteral("SELECT * FROM CBO")});
}
