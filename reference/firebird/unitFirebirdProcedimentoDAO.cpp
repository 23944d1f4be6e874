/*
 * Keeps the procedure table in Firebird and answers the searches that filter it by code, name,
 * occupation, CID, sex, age and kind of requisition. The helpers at the top hold pieces of SQL and
 * the row copies; each search joins the pieces it needs into a list of lines and collects the
 * named values beside it, so a condition and its value must be added together. An age turns a
 * search into two parts joined by UNION ALL. The writes share one set of values, and the import
 * methods read the known codes, then store or delete procedures.
 */
#include "reference/firebird/unitFirebirdProcedimentoDAO.h"

#include "core/platform/unitUteis.h"

namespace {

// The fields every full read copies.
std::unique_ptr<TProcedimento> copiarProcedimento(const QSqlRecord& registro)
{
    // The statement must return every column named here, so its callers select the whole procedure
    // row. Fields not copied, such as vlr_sp and dias_permanencia, stay as constructed: writing
    // back an object read this way would not carry their stored values.
    auto procedimento = std::make_unique<TProcedimento>();
    procedimento->setCodproc(texto(registro, "codproc"));
    procedimento->setNome(texto(registro, "nome"));
    procedimento->setCodGrupo(texto(registro, "cod_grupo"));
    procedimento->setCodSubgrupo(texto(registro, "cod_subgrupo"));
    procedimento->setModAtendimento(texto(registro, "mod_atendimento"));
    procedimento->setComplexidade(texto(registro, "complexidade"));
    // A null price reads as 0.0, since a null QVariant converts to zero, so a missing price and a
    // price of zero look the same afterwards.
    procedimento->setVlrSa(registro.value(QStringLiteral("vlr_sa")).toDouble());
    procedimento->setVlrSh(registro.value(QStringLiteral("vlr_sh")).toDouble());
    procedimento->setVlrTota(registro.value(QStringLiteral("vlr_tota")).toDouble());
    procedimento->setIdadeMin(inteiro(registro, "idade_min"));
    procedimento->setIdadeMax(inteiro(registro, "idade_max"));
    procedimento->setTpFinanciamento(texto(registro, "tp_financiamento"));
    procedimento->setSexo(texto(registro, "sexo"));
    return procedimento;
}

std::unique_ptr<TProcedimento> copiarCodigoENome(const QSqlRecord& registro)
{
    // The base of the lighter reads: callers add the few extra fields they selected, and
    // everything else stays as constructed.
    auto procedimento = std::make_unique<TProcedimento>();
    procedimento->setCodproc(texto(registro, "codproc"));
    procedimento->setNome(texto(registro, "nome"));
    return procedimento;
}

// The age filter: whole years as text, compared in months. A text that is
// not a number throws.
int meses(const QString& idade)
{
    // The age limits are compared in months, so "30" becomes 360 and matches a procedure with
    // limits 240 to 720.
    return converterInteiro(idade) * 12;
}

// Procedures without age limit (the first part of an age search).
const QString semLimiteDeIdade = QStringLiteral("AND p.idade_min = 9999 AND p.idade_max = 9999");
// No procedure passes both this and semLimiteDeIdade: limits of 9999 and 9999 would need an age of
// exactly 9999 months, which is not a multiple of 12 and so can't come from meses(). That is why
// UNION ALL can join the two parts without repeating a row.
const QString idadeEntreOsLimites = QStringLiteral("AND :meses BETWEEN p.idade_min AND p.idade_max");

// Without an occupation only the procedures of group 01, subgroup 02.
const QStringList grupoSemOcupacao = {QStringLiteral("AND p.cod_grupo = '01'"),
                                      QStringLiteral("AND p.cod_subgrupo = '02'")};

// The code's condition. An empty code (or one of blanks alone, which the
// database compares equal to it) matches every procedure: no condition,
// rather than one every row is tested against.
QStringList doCodigoInformado(const QString& codproc)
{
    // Counts blanks against the length: "" gives 0 and 0, "  " gives 2 and 2, and both mean no
    // condition. "02 " gives 1 and 3, so it is compared as a code. The comparison is for the whole
    // code, not a prefix.
    if (codproc.count(QLatin1Char(' ')) == codproc.size())
        return {};
    return {QStringLiteral("AND p.codproc = :codproc")};
}

// Where a search starts. With an occupation, from its links: written as a
// LEFT JOIN, Firebird keeps that order whatever its index statistics say (a
// national table just reloaded has none), so the search reads the hundred or
// so procedures of the occupation instead of the whole table. The conditions
// on p and on the instruments make it an inner join.
QStringList origem(bool comOcupacao)
{
    // The alias pc exists only on this branch, so callers must add the pc.cod_cbo condition on
    // exactly the same test, a non-empty occupation. Otherwise they add grupoSemOcupacao, which
    // names only p.
    if (comOcupacao)
        return {QStringLiteral("FROM procedimento_cbo pc"),
                QStringLiteral("LEFT JOIN procedimento p ON (p.codproc = pc.cod_procedimento)")};
    return {QStringLiteral("FROM procedimento p")};
}

// The instruments of the procedure read after it, by the first column of
// their key alone: written as a LEFT JOIN, the procedure's own order (its
// name's index, for a search by name) stays the engine's way through. The
// instrument's condition (doisInstrumentos) makes it an inner join; its
// column is compared as an expression, so that the two codes are checked in
// the procedure's one or two rows read instead of being looked up one by
// one in the key, each lookup building a key of its own.
const QString instrumentosDoProcedimento =
    QStringLiteral("LEFT JOIN procedimento_registro pr ON (pr.cod_procedimento = p.codproc)");
const QString doisInstrumentos = QStringLiteral("pr.cod_registro || '' IN ('01','02')");

// The high-complexity exams: asked for by requisitions of kind "A" only.
const QStringList examesAltaComplexidade = {QStringLiteral("0202110052"), QStringLiteral("0202110060"),
                                            QStringLiteral("0203010019"), QStringLiteral("0203020022"),
                                            QStringLiteral("0203010035")};

// The conditions of a requisition kind; empty for any other text.
QStringList doTipoRequisicao(const QString& tipo)
{
    // The two codes left out of "P" and the three left out of "M" are the five in
    // examesAltaComplexidade, which keeps the kinds apart. A code added to that list must also be
    // excluded here from the kind whose group and subgroup it falls in.
    if (tipo == QLatin1String("P"))
        return {QStringLiteral("AND p.cod_grupo = '02'"), QStringLiteral("AND p.cod_subgrupo = '02'"),
                QStringLiteral("AND p.codproc <> '0202110052'"), QStringLiteral("AND p.codproc <> '0202110060'")};
    if (tipo == QLatin1String("M"))
        return {QStringLiteral("AND p.cod_grupo = '02'"),
                QStringLiteral("AND p.cod_subgrupo in ('03','04','05','09','11')"),
                QStringLiteral("AND p.codproc <> '0203010019'"), QStringLiteral("AND p.codproc <> '0203020022'"),
                QStringLiteral("AND p.codproc <> '0203010035'")};
    if (tipo == QLatin1String("A")) {
        // Gives "((p.codproc = '0202110052') OR (p.codproc = '0202110060') OR ...)". The outer
        // parentheses matter: without them the ORs would escape the AND conditions around them and
        // let in rows the other filters reject.
        QStringList codigos;
        for (const QString& codigo : examesAltaComplexidade)
            codigos << QStringLiteral("(p.codproc = '%1')").arg(codigo);
        // This kind alone carries a :codproc placeholder of its own, so a caller must bind that
        // value even when it adds no code condition itself. The first line is a bare AND because
        // buscarProcedimentosPorTipoRequisicao rewrites its first three characters.
        return {QStringLiteral("AND"), QStringLiteral("(") + codigos.join(QStringLiteral(" OR ")) + QLatin1Char(')'),
                QStringLiteral("AND p.codproc STARTING WITH :codproc")};
    }
    return {};
}

// One value for each placeholder of the full INSERT. The update starts from the same list and
// removes what it doesn't use, so a column added here must go into the INSERT and either into the
// UPDATE or into its list of removed names.
Parametros valoresEscrita(const TProcedimento& procedimento)
{
    const QString& codigo = procedimento.getCodproc();
    // Group and subgroup come from the code when not given.
    const QString grupo = procedimento.getCodGrupo().isEmpty() ? codigo.left(2) : procedimento.getCodGrupo();
    // For code "0203010019" the group is "02", the first two characters, and the subgroup "03",
    // the next two. Each is derived on its own, so a given group is kept even when the subgroup is
    // missing.
    const QString subgrupo = procedimento.getCodSubgrupo().isEmpty() ? codigo.mid(2, 2) : procedimento.getCodSubgrupo();
    return {{QStringLiteral(":id"), procedimento.getId()},
            {QStringLiteral(":codproc"), codigo},
            {QStringLiteral(":adm_anestesia"), procedimento.getAdmAnestesia()},
            {QStringLiteral(":nome"), procedimento.getNome()},
            {QStringLiteral(":cod_grupo"), grupo},
            {QStringLiteral(":cod_subgrupo"), subgrupo},
            {QStringLiteral(":mod_atendimento"), procedimento.getModAtendimento()},
            {QStringLiteral(":complexidade"), procedimento.getComplexidade()},
            {QStringLiteral(":vlr_sa"), procedimento.getVlrSa()},
            {QStringLiteral(":vlr_sh"), procedimento.getVlrSh()},
            {QStringLiteral(":vlr_sp"), procedimento.getVlrSp()},
            {QStringLiteral(":vlr_tota"), procedimento.getVlrTota()},
            {QStringLiteral(":idade_min"), procedimento.getIdadeMin()},
            {QStringLiteral(":idade_max"), procedimento.getIdadeMax()},
            {QStringLiteral(":tp_financiamento"), procedimento.getTpFinanciamento()},
            {QStringLiteral(":sexo"), procedimento.getSexo()},
            {QStringLiteral(":exige_autorizacao"), procedimento.getExigeAutorizacao()},
            {QStringLiteral(":cnrac"), procedimento.getCnrac()},
            {QStringLiteral(":adm_trat_continuado"), procedimento.getAdmTratContinuado()},
            {QStringLiteral(":especial"), procedimento.getEspecial()},
            {QStringLiteral(":dias_permanencia"), procedimento.getDiasPermanencia()},
            {QStringLiteral(":ptos_ato"), procedimento.getPtosAto()},
            {QStringLiteral(":valida_idade"), procedimento.getValidaIdade()}};
}

} // namespace

int TFirebirdProcedimentoDAO::inserirProcedimento(const TProcedimento* procedimento)
{
    // -1 stands for a missing object and is returned before the pointer is dereferenced for its
    // values.
    if (!procedimento)
        return -1;
    // The column list and the placeholder list run in the same order, line by line; a column added
    // to one must take the same place in the other.
    return executarEscrita(
        {QStringLiteral("INSERT INTO procedimento"), QStringLiteral("("),
         QStringLiteral("id, codproc, adm_anestesia, nome, cod_grupo, cod_subgrupo, "),
         QStringLiteral("mod_atendimento, complexidade, vlr_sa,"),
         QStringLiteral("vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max,"),
         QStringLiteral("tp_financiamento, sexo, exige_autorizacao, cnrac,"),
         QStringLiteral("adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)"),
         QStringLiteral("VALUES"), QStringLiteral("("),
         QStringLiteral(":id, :codproc, :adm_anestesia, :nome, :cod_grupo, :cod_subgrupo, "),
         QStringLiteral(":mod_atendimento, :complexidade, :vlr_sa,"),
         QStringLiteral(":vlr_sh, :vlr_sp, :vlr_tota, :idade_min, :idade_max,"),
         QStringLiteral(":tp_financiamento, :sexo, :exige_autorizacao, :cnrac,"),
         QStringLiteral(":adm_trat_continuado, :especial, :dias_permanencia, :ptos_ato, :valida_idade)")},
        valoresEscrita(*procedimento));
}

bool TFirebirdProcedimentoDAO::deletarProcedimento(const QString& codigo)
{
    return executarEscrita({QStringLiteral("DELETE FROM procedimento"), QStringLiteral("WHERE codproc = :codigo")},
                           {{QStringLiteral(":codigo"), codigo}})
           > 0;
}

// True only when at least one row was deleted: a table that was already empty gives false, which
// is not an error.
bool TFirebirdProcedimentoDAO::deletarTodosProcedimentos()
{
    return executarEscrita({QStringLiteral("DELETE FROM procedimento")}) > 0;
}

std::unique_ptr<TProcedimento> TFirebirdProcedimentoDAO::buscarProcedimento(const QString& codproc)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM procedimento"),
                                       QStringLiteral("WHERE codproc = :codproc"), QStringLiteral("ORDER BY nome")},
                                      {{QStringLiteral(":codproc"), codproc}});
    // A null pointer means that no procedure has this code.
    return registro ? copiarProcedimento(*registro) : nullptr;
}

// Finds the row by the object's code, so the code itself can't be changed here. True means that a
// row was matched; false covers both a missing object and an unknown code. An empty group or
// subgroup is written as the one derived from the code, not as an empty text.
bool TFirebirdProcedimentoDAO::atualizarProcedimento(const TProcedimento* procedimento)
{
    if (!procedimento)
        return false;
    const QStringList linhas = {QStringLiteral("UPDATE procedimento SET"),
                                QStringLiteral("codproc = :codproc,"),
                                QStringLiteral("nome = :nome,"),
                                QStringLiteral("cod_grupo = :cod_grupo,"),
                                QStringLiteral("cod_subgrupo = :cod_subgrupo,"),
                                QStringLiteral("mod_atendimento = :mod_atendimento,"),
                                QStringLiteral("complexidade = :complexidade,"),
                                QStringLiteral("vlr_sa = :vlr_sa,"),
                                QStringLiteral("vlr_sh = :vlr_sh,"),
                                // The total goes with its parts, so it never goes stale.
                                QStringLiteral("vlr_tota = :vlr_tota,"),
                                QStringLiteral("idade_min = :idade_min,"),
                                QStringLiteral("idade_max = :idade_max,"),
                                QStringLiteral("exige_autorizacao = :exige_autorizacao,"),
                                QStringLiteral("adm_trat_continuado = :adm_trat_continuado,"),
                                QStringLiteral("cnrac = :cnrac,"),
                                QStringLiteral("especial = :especial,"),
                                QStringLiteral("tp_financiamento = :tp_financiamento,"),
                                QStringLiteral("sexo = :sexo"),
                                QStringLiteral("WHERE codproc = :codproc")};
    // The update leaves the columns the national file does not refresh.
    Parametros valores = valoresEscrita(*procedimento);
    // These six placeholders are in the shared list but not in this UPDATE, so their values are
    // taken out before it runs: 23 values become the 17 that the statement names. If one of these
    // columns is added to the UPDATE, its name must leave this list.
    const QStringList naoAtualizados = {QStringLiteral(":id"),       QStringLiteral(":adm_anestesia"),
                                        QStringLiteral(":vlr_sp"),   QStringLiteral(":dias_permanencia"),
                                        QStringLiteral(":ptos_ato"), QStringLiteral(":valida_idade")};
    std::erase_if(valores, [&](const auto& valor) { return naoAtualizados.contains(valor.first); });
    return executarEscrita(linhas, valores) > 0;
}

// Searches by code prefix, occupation, sex and age, where an empty argument drops its filter,
// except that no occupation restricts the search to grupoSemOcupacao. A procedure linked to both
// instruments comes back twice, once with each cod_registro. No ORDER BY is given, so callers
// can't rely on the order of the list.
Lista<TProcedimento> TFirebirdProcedimentoDAO::buscarProcedimentos(const QString& codproc, const QString& cbo,
                                                                   const QString& sexo, const QString& idade)
{
    Parametros parametros;
    // pr.cod_registro is selected beside the procedure's own columns because the copy at the end
    // reads it by name.
    QStringList parte = QStringList{QStringLiteral("SELECT p.*, pr.cod_registro")} + origem(!cbo.isEmpty());
    parte << instrumentosDoProcedimento << QStringLiteral("WHERE ") + doisInstrumentos;
    // Codes beginning with the one given (an empty code begins every code:
    // no condition, which also keeps the optimizer off a scan of the key).
    if (!codproc.isEmpty()) {
        parte << QStringLiteral("AND p.codproc STARTING WITH :codproc");
        parametros.emplace_back(QStringLiteral(":codproc"), codproc);
    }
    if (!cbo.isEmpty()) {
        parte << QStringLiteral("AND pc.cod_cbo = :cbo");
        parametros.emplace_back(QStringLiteral(":cbo"), cbo);
    } else {
        parte << grupoSemOcupacao;
    }
    if (!sexo.isEmpty()) {
        // A procedure marked 'I' or 'N' passes whatever sex is asked for; any other must equal the
        // value given.
        parte << QStringLiteral("AND p.sexo IN ('I','N',:sexo)");
        parametros.emplace_back(QStringLiteral(":sexo"), sexo);
    }
    // From here on parte stays as it is, because with an age it is needed again as the second half
    // of the union.
    QStringList linhas = parte;
    if (!idade.isEmpty()) {
        parametros.emplace_back(QStringLiteral(":meses"), meses(idade));
        // Builds part + no limit, UNION ALL, part + limits. The shared placeholders, such as :cbo,
        // then stand twice in the statement, while each has a single entry in parametros; :meses
        // stands only in the second half.
        linhas << semLimiteDeIdade << QStringLiteral("UNION ALL") << parte << idadeEntreOsLimites;
    }
    return lerLista<TProcedimento>(linhas, parametros, [](const QSqlRecord& registro) {
        auto procedimento = copiarProcedimento(registro);
        // Added here rather than in copiarProcedimento, which also serves statements that don't
        // select this column.
        procedimento->setCodRegistro(texto(registro, "cod_registro"));
        return procedimento;
    });
}

// Lists the procedures of one kind of requisition whose code begins with codproc. For a kind other
// than "P", "M" or "A" there are no conditions at all: the code is ignored too, and the statement
// reads the whole table.
Lista<TProcedimento> TFirebirdProcedimentoDAO::buscarProcedimentosPorTipoRequisicao(const QString& codproc,
                                                                                    const QString& tipo)
{
    QStringList linhas = {QStringLiteral("SELECT * FROM procedimento p")};
    Parametros parametros;
    QStringList condicoes = doTipoRequisicao(tipo);
    if (!condicoes.isEmpty()) {
        // The kind's conditions become the WHERE clause.
        condicoes[0].replace(0, 3, QStringLiteral("WHERE"));
        linhas << condicoes;
        // Kind "A" already has this condition in its own lines, so it is added only for "P" and
        // "M". In the three cases :codproc is in the statement once and is bound below.
        if (tipo != QLatin1String("A"))
            linhas << QStringLiteral("AND p.codproc STARTING WITH :codproc");
        parametros.emplace_back(QStringLiteral(":codproc"), codproc);
    }
    linhas << QStringLiteral("ORDER BY descricao");
    return lerLista<TProcedimento>(linhas, parametros, copiarProcedimento);
}

// Searches for code, name and instrument, with an optional CID. Each filter left empty is dropped,
// except the occupation, which falls back to grupoSemOcupacao. The code is matched whole here,
// while buscarProcedimentos takes it as a prefix.
Lista<TProcedimento> TFirebirdProcedimentoDAO::buscarTodosProcedimentosCID(const QString& codproc,
                                                                           const QString& nome, const QString& cbo,
                                                                           const QString& cid, const QString& sexo,
                                                                           const QString& idade)
{
    Parametros parametros = {{QStringLiteral(":codproc"), codproc}};
    // distinct works on the three columns together, so a procedure with both instruments still
    // gives two rows, one for each cod_registro, and only full repeats are removed.
    QStringList parte =
        QStringList{QStringLiteral("SELECT distinct p.codproc, p.nome, pr.cod_registro ")} + origem(!cbo.isEmpty());
    // The join has to come before the WHERE line, so the CID is tested twice: here for the table
    // and further down for its condition and value. Without a CID the table stays out, and
    // procedures with no CID links can be found.
    if (!cid.isEmpty())
        parte << QStringLiteral("INNER JOIN procedimento_cid pd ON (p.codproc = pd.cod_procedimento)");
    parte << instrumentosDoProcedimento << QStringLiteral("WHERE ") + doisInstrumentos;
    if (!nome.isEmpty()) {
        // The name is looked for anywhere in the text. With an empty name this block is skipped,
        // so no row is tested against a pattern.
        const TextoLivre livre(QStringLiteral("p.nome"), QStringLiteral(":nome"), QLatin1Char('%') + nome + QLatin1Char('%'));
        parte << QStringLiteral("AND ") + livre.condicao();
        livre.ligar(parametros);
    }
    if (!cid.isEmpty()) {
        parte << QStringLiteral("AND pd.cod_cid = :cid");
        parametros.emplace_back(QStringLiteral(":cid"), cid);
    }
    if (!cbo.isEmpty()) {
        parte << QStringLiteral("AND pc.cod_cbo = :cbo");
        parametros.emplace_back(QStringLiteral(":cbo"), cbo);
    } else {
        parte << grupoSemOcupacao;
    }
    if (!sexo.isEmpty()) {
        parte << QStringLiteral("AND p.sexo IN ('I','N',:sexo)");
        parametros.emplace_back(QStringLiteral(":sexo"), sexo);
    }
    // Placed before the copy into linhas, so with an age both halves of the union are restricted
    // to the code.
    parte << doCodigoInformado(codproc);
    QStringList linhas = parte;
    if (!idade.isEmpty()) {
        parametros.emplace_back(QStringLiteral(":meses"), meses(idade));
        linhas << semLimiteDeIdade << QStringLiteral("UNION ALL") << parte << idadeEntreOsLimites;
    }
    // Comes after both halves, so it sorts the joined result; 1 is the position of codproc in the
    // select list.
    linhas << QStringLiteral("ORDER BY 1");
    return lerLista<TProcedimento>(linhas, parametros, [](const QSqlRecord& registro) {
        auto procedimento = copiarCodigoENome(registro);
        procedimento->setCodRegistro(texto(registro, "cod_registro"));
        return procedimento;
    });
}

// The search that also takes the kind of requisition; it returns only code and name, ordered by
// name. Unlike the CID search it applies the name condition even to an empty text, and its sex
// filter doesn't let 'N' through.
Lista<TProcedimento> TFirebirdProcedimentoDAO::buscarTodosProcedimentos(const QString& codproc, const QString& nome,
                                                                        const QString& tipoRequisicao,
                                                                        const QString& cbo, const QString& sexo,
                                                                        const QString& idade)
{
    // Bound whatever the code is, since the conditions of kind "A" name :codproc even when
    // doCodigoInformado adds nothing.
    Parametros parametros = {{QStringLiteral(":codproc"), codproc}};
    const TextoLivre livre(QStringLiteral("p.nome"), QStringLiteral(":nome"), QLatin1Char('%') + nome + QLatin1Char('%'));
    livre.ligar(parametros);
    QStringList parte = QStringList{QStringLiteral("SELECT p.codproc, p.nome")} + origem(!cbo.isEmpty());
    // The name condition opens the WHERE clause, so it can't be made optional without giving that
    // place to another one.
    parte << instrumentosDoProcedimento << QStringLiteral("WHERE ") + livre.condicao()
          << QStringLiteral("AND ") + doisInstrumentos;
    if (!cbo.isEmpty()) {
        parte << QStringLiteral("and pc.cod_cbo = :cbo");
        parametros.emplace_back(QStringLiteral(":cbo"), cbo);
    } else {
        parte << grupoSemOcupacao;
    }
    if (!sexo.isEmpty()) {
        // Here only "I" passes beside the patient's sex.
        parte << QStringLiteral("and p.sexo in ('I',:sexo)");
        parametros.emplace_back(QStringLiteral(":sexo"), sexo);
    }
    parte << doCodigoInformado(codproc);
    QStringList linhas = parte;
    if (!idade.isEmpty()) {
        parametros.emplace_back(QStringLiteral(":meses"), meses(idade));
        // The second half is left open at its end on purpose: the lines of doTipoRequisicao all
        // begin with AND and are appended straight to it.
        linhas << semLimiteDeIdade << QStringLiteral("union all") << parte << idadeEntreOsLimites;
    }
    // The kind restricts what comes last: with an age, only the second part.
    linhas << doTipoRequisicao(tipoRequisicao) << QStringLiteral("ORDER BY 2");
    // The whole table may come (a search without a text): read by position,
    // through the statement kept prepared from the search before.
    Lista<TProcedimento> lista;
    // Positions count from 0 here, while the ORDER BY counts from 1: the name is column 1 for the
    // reader and 2 for the statement. Changing the select list means changing both.
    percorrerPorPosicao(linhas, parametros, [&lista](const TLeituraFirebird::Linha& linha) {
        auto procedimento = std::make_unique<TProcedimento>();
        procedimento->setCodproc(linha.texto(0));
        procedimento->setNome(linha.texto(1));
        lista.push_back(std::move(procedimento));
    });
    return lista;
}

bool TFirebirdProcedimentoDAO::existiProcedimento(const QString& codigo)
{
    // COUNT returns one row even when nothing matches, so an unknown code reads as 0 and gives
    // false.
    return lerInteiro({QStringLiteral("SELECT COUNT(*) FROM procedimento"), QStringLiteral("WHERE codproc = :codigo")},
                      {{QStringLiteral(":codigo"), codigo}})
           > 0;
}

// Loads the whole table in code order with only part of the fields. Group, subgroup, financing and
// the total price stay as constructed, so these objects are not fit for a full update.
Lista<TProcedimento> TFirebirdProcedimentoDAO::carregarProcedimentos()
{
    return lerLista<TProcedimento>({QStringLiteral("SELECT *"), QStringLiteral("FROM procedimento"),
                                    QStringLiteral("ORDER BY codproc")},
                                   {}, [](const QSqlRecord& registro) {
                                       auto procedimento = copiarCodigoENome(registro);
                                       procedimento->setComplexidade(texto(registro, "complexidade"));
                                       procedimento->setVlrSa(registro.value(QStringLiteral("vlr_sa")).toDouble());
                                       procedimento->setVlrSh(registro.value(QStringLiteral("vlr_sh")).toDouble());
                                       procedimento->setIdadeMin(inteiro(registro, "idade_min"));
                                       procedimento->setIdadeMax(inteiro(registro, "idade_max"));
                                       procedimento->setSexo(texto(registro, "sexo"));
                                       return procedimento;
                                   });
}

bool TFirebirdProcedimentoDAO::buscarProcedimentosCBO(const TCBO* cbo)
{
    if (!cbo)
        return false;
    // Answers only whether some procedure is linked to the occupation; no list is loaded. The join
    // also requires the occupation to exist in cbo, so links left without their occupation don't
    // count.
    return lerUmaLinha({QStringLiteral("SELECT pc.cod_procedimento FROM procedimento_cbo pc"),
                        QStringLiteral("JOIN cbo ON (pc.cod_cbo = cbo.codigo)"),
                        QStringLiteral("WHERE cbo.codigo = :codigo")},
                       {{QStringLiteral(":codigo"), cbo->getCodigo()}})
        .has_value();
}

// Decides in two steps: first whether the procedure has CID links at all, then whether this CID is
// among them. A code with no links gives true, and so does one that is not in the procedure table,
// as that table is never consulted.
bool TFirebirdProcedimentoDAO::isProcedimentoCompativelComCID(const QString& codproc, const QString& cid)
{
    const bool temCIDs = lerUmaLinha({QStringLiteral("SELECT * FROM procedimento_cid"),
                                      QStringLiteral("WHERE cod_procedimento = :codproc")},
                                     {{QStringLiteral(":codproc"), codproc}})
                             .has_value();
    // A procedure without CIDs of its own accepts any CID.
    if (!temCIDs)
        return true;
    // Reached only when the procedure has links, so an absent pair here means that the CID is not
    // accepted.
    return lerUmaLinha({QStringLiteral("SELECT cod_procedimento from procedimento_cid"),
                        QStringLiteral("WHERE cod_cid = :cid AND"), QStringLiteral("cod_procedimento = :codproc")},
                       {{QStringLiteral(":cid"), cid}, {QStringLiteral(":codproc"), codproc}})
        .has_value();
}

TPacoteDados TFirebirdProcedimentoDAO::exportarProcedimentos()
{
    // The columns are named one by one, so a column added to the table doesn't change the exported
    // packet by itself.
    return lerPacote({QStringLiteral("SELECT CODPROC, NOME, COMPLEXIDADE, DIAS_PERMANENCIA, PTOS_ATO, VLR_SA, VLR_SH, "
                                     "VLR_SP, IDADE_MIN, IDADE_MAX, SEXO, VALIDA_IDADE FROM PROCEDIMENTO")});
}

// Reads the codes once into a set, so testing many procedures for existence needs no query for
// each; the answer is a snapshot and can be out of date by the time a procedure is stored.
QSet<QString> TFirebirdProcedimentoDAO::buscarCodigosProcedimentos()
{
    QSet<QString> codigos;
    percorrer({QStringLiteral("SELECT codproc FROM procedimento")}, {},
              [&](const QSqlQuery& consulta) { codigos.insert(consulta.value(0).toString()); });
    return codigos;
}

// Stores one procedure, with existente telling whether the caller believes its code is in the
// table. False goes straight to the insert, with no check; true tries the update and inserts if no
// row was matched. A null procedure is ignored, and nothing is returned to tell which path was
// taken.
void TFirebirdProcedimentoDAO::gravarProcedimentoImportado(const TProcedimento* procedimento, bool existente)
{
    if (!procedimento)
        return;
    if (!existente) {
        inserirProcedimento(procedimento);
        return;
    }
    // Run without confirming, because the row count decides what follows. Unlike
    // atualizarProcedimento it writes vlr_sp, dias_permanencia, ptos_ato and valida_idade, and it
    // leaves group and subgroup alone, so those are derived from the code only on the insert path.
    const int atualizados = executarSemConfirmar(
        {QStringLiteral("UPDATE procedimento SET"),
         QStringLiteral("nome = :nome, complexidade = :complexidade, dias_permanencia = :dias_permanencia,"),
         QStringLiteral("ptos_ato = :ptos_ato, vlr_sa = :vlr_sa, vlr_sh = :vlr_sh, vlr_sp = :vlr_sp,"),
         QStringLiteral("idade_min = :idade_min, idade_max = :idade_max, sexo = :sexo, valida_idade = :valida_idade"),
         QStringLiteral("WHERE codproc = :codproc")},
        {{QStringLiteral(":nome"), procedimento->getNome()},
         {QStringLiteral(":complexidade"), procedimento->getComplexidade()},
         {QStringLiteral(":dias_permanencia"), procedimento->getDiasPermanencia()},
         {QStringLiteral(":ptos_ato"), procedimento->getPtosAto()},
         {QStringLiteral(":vlr_sa"), procedimento->getVlrSa()},
         {QStringLiteral(":vlr_sh"), procedimento->getVlrSh()},
         {QStringLiteral(":vlr_sp"), procedimento->getVlrSp()},
         {QStringLiteral(":idade_min"), procedimento->getIdadeMin()},
         {QStringLiteral(":idade_max"), procedimento->getIdadeMax()},
         {QStringLiteral(":sexo"), procedimento->getSexo()},
         {QStringLiteral(":valida_idade"), procedimento->getValidaIdade()},
         {QStringLiteral(":codproc"), procedimento->getCodproc()}});
    // Gone meanwhile (another station): inserted as a new one.
    if (atualizados == 0)
        inserirProcedimento(procedimento);
    else
        confirmar();
}

// Returns the number of rows deleted, which can be less than the number of codes: an unknown or
// repeated code adds 0, and an empty list gives 0.
int TFirebirdProcedimentoDAO::deletarProcedimentos(const QStringList& codigos)
{
    // The deletes are run without confirming one by one; the whole loop runs inside
    // emTransacaoDoDAO, which also passes its total back. Calling deletarProcedimento in the loop
    // would bring in executarEscrita, the write used outside such a block.
    return emTransacaoDoDAO([&] {
        int deletados = 0;
        for (const QString& codigo : codigos)
            deletados += executarSemConfirmar({QStringLiteral("DELETE FROM procedimento"),
                                               QStringLiteral("WHERE codproc = :codigo")},
                                              {{QStringLiteral(":codigo"), codigo}});
        return deletados;
    });
}
