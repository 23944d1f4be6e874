/*
 * Reads and writes professionals and their links to establishments and occupations. Each query is
 * a list of SQL lines plus named parameters, passed to the inherited helpers, and small mapping
 * functions turn the rows into objects. Saving is the involved path: gravarProfissional opens a
 * transaction, looks the professional up by code and by CNS, then either updates, inserts or
 * refuses. Links sit in profissional_cnes_cbo and refer to the professional's code, so that code
 * has to stay stable when a professional is saved again.
 */
#include "reference/firebird/unitFirebirdProfissionalDAO.h"

#include "core/db/unitPacoteDados.h"
#include "core/platform/unitUteis.h"

#include <QSqlDatabase>

namespace {

// cod, cns, nome, conselho and cpf of the row.
std::unique_ptr<TProfissional> copiarProfissional(const QSqlRecord& registro)
{
    // Used as the row mapper by several reads, so their SELECT has to supply all five columns,
    // which p.* and * do. The nested establishment and occupation link is left as constructed.
    auto profissional = std::make_unique<TProfissional>();
    profissional->setCodigo(texto(registro, "cod"));
    profissional->setCns(texto(registro, "cns"));
    profissional->setNome(texto(registro, "nome"));
    profissional->setConselho(texto(registro, "conselho"));
    profissional->setCpf(texto(registro, "cpf"));
    return profissional;
}

// One parameter set serves the insert, the update and the import, so a placeholder renamed here
// must be renamed in all three statements. The code is a separate argument because the row's code
// can differ from the one held by the object, for instance when the CNS is already stored.
Parametros valoresProfissional(int codigo, const TProfissional& profissional)
{
    return {{QStringLiteral(":cod"), codigo},
            {QStringLiteral(":cns"), profissional.getCns()},
            {QStringLiteral(":nome"), profissional.getNome()},
            {QStringLiteral(":conselho"), profissional.getConselho()},
            {QStringLiteral(":cpf"), profissional.getCpf()}};
}

} // namespace

int TFirebirdProfissionalDAO::getMaxCodigo()
{
    // This is the highest code in use, not the next free one. On an empty table MAX still yields
    // one row, holding NULL.
    return lerInteiro({QStringLiteral("SELECT MAX(COD) as COD FROM PROFISSIONAL")});
}

Lista<TProfissional> TFirebirdProfissionalDAO::buscarProfissionais(const QString& cnes, const QString& cns)
{
    // Without a CNES the joins and their condition are left out, and the CNS alone selects the
    // rows. With one, the joins give a row per link, so a professional with two occupations at
    // that establishment appears twice.
    QStringList linhas = {QStringLiteral("SELECT p.* FROM profissional p")};
    Parametros parametros = {{QStringLiteral(":cns"), cns}};
    if (!cnes.isEmpty())
        linhas << QStringLiteral("INNER JOIN profissional_cnes_cbo cc ON (p.cod = cc.cod_profissional)")
               << QStringLiteral("LEFT JOIN estabelecimento_saude es ON (cc.cod_cnes = es.cod_cnes_dv)");
    linhas << QStringLiteral("WHERE p.cns = :cns");
    if (!cnes.isEmpty()) {
        // Testing a column of the left-joined table also drops links that have no establishment
        // row, since NULL never equals the parameter.
        linhas << QStringLiteral("AND es.cod_cnes_dv = :cnes");
        // Bound only together with its condition, so the parameters always match the placeholders
        // in the text.
        parametros.emplace_back(QStringLiteral(":cnes"), cnes);
    }
    // Only the CNS and the name are filled in; callers that need the code or CPF must use another
    // lookup.
    return lerLista<TProfissional>(linhas, parametros, [](const QSqlRecord& registro) {
        auto profissional = std::make_unique<TProfissional>();
        profissional->setCns(texto(registro, "cns"));
        profissional->setNome(texto(registro, "nome"));
        return profissional;
    });
}

Lista<TProfissional> TFirebirdProfissionalDAO::pesquisarProfissionais(const QString& cnes, const QString& filtro)
{
    const bool comCnes = !cnes.trimmed().isEmpty();
    // The joins give a row per link, and DISTINCT folds them back: someone with three occupations
    // at the chosen establishment is listed once, because the computed ocupacao column is the same
    // on all three rows.
    QStringList linhas = {QStringLiteral("SELECT DISTINCT p.* ")};
    Parametros parametros;
    if (comCnes)
        linhas << QStringLiteral("       ,(SELECT * FROM sp_obter_cbos_profissional(p.cod, pcc.cod_cnes)) ocupacao");
    linhas << QStringLiteral("  FROM profissional p")
           << QStringLiteral(" INNER JOIN profissional_cnes_cbo pcc ON (p.cod = pcc.cod_profissional)")
           << QStringLiteral(" INNER JOIN estabelecimento_saude es ON (pcc.cod_cnes = es.cod_cnes_dv)");
    if (!filtro.trimmed().isEmpty()) {
        if (isInteiro(filtro.trimmed())) {
            // Digits are an occupation code.
            linhas << QStringLiteral(" WHERE pcc.cod_cbo = :filtro");
            parametros.emplace_back(QStringLiteral(":filtro"), filtro.trimmed());
        } else {
            // The wildcards on both ends let the text match anywhere in the name: "ana" becomes
            // "%ana%". The condition and the bound values both come from this object, so condicao
            // and ligar have to be used as a pair.
            const TextoLivre livre(QStringLiteral("p.nome"), QStringLiteral(":filtro"),
                                  QLatin1Char('%') + filtro + QLatin1Char('%'));
            linhas << QStringLiteral(" WHERE ") + livre.condicao();
            livre.ligar(parametros);
        }
        if (comCnes)
            linhas << QStringLiteral("   AND pcc.cod_cnes = :cnes");
    } else {
        // Without a filter the establishment's professionals (none without a CNES).
        linhas << QStringLiteral(" WHERE pcc.cod_cnes = :cnes");
    }
    // True in exactly the cases where :cnes was written above: a CNES with a filter, or no filter
    // at all. A filter without a CNES has no such placeholder.
    if (comCnes || filtro.trimmed().isEmpty())
        parametros.emplace_back(QStringLiteral(":cnes"), cnes);
    linhas << QStringLiteral("ORDER BY p.nome");
    return lerLista<TProfissional>(linhas, parametros, [comCnes](const QSqlRecord& registro) {
        auto profissional = copiarProfissional(registro);
        // The ocupacao column is selected only under this same flag, so reading it must stay
        // behind the same test.
        if (comCnes)
            profissional->getCnesCbo().setCodCbo(texto(registro, "ocupacao"));
        return profissional;
    });
}

std::unique_ptr<TProfissional> TFirebirdProfissionalDAO::buscarProfissional(const QString& cod)
{
    const auto registro =
        lerUmaLinha({QStringLiteral("SELECT p.* FROM profissional p"), QStringLiteral("WHERE p.COD = :cod")},
                    {{QStringLiteral(":cod"), cod}});
    // No matching row gives nullptr, which gravarProfissional relies on to tell whether a code is
    // taken.
    return registro ? copiarProfissional(*registro) : nullptr;
}

Lista<TProfissional> TFirebirdProfissionalDAO::carregarProfissionais()
{
    return lerLista<TProfissional>({QStringLiteral("SELECT * FROM profissional "), QStringLiteral("order by nome")},
                                   {}, copiarProfissional);
}

Lista<TProfissional> TFirebirdProfissionalDAO::carregarInformacaoProfissional(const QString& cod)
{
    // Gives one TProfissional per link, with only its nested link filled; the professional's own
    // code and name stay unset. The inner joins leave out links whose establishment or occupation
    // is not in its table.
    return lerLista<TProfissional>(
        {QStringLiteral("SELECT pcc.cod_profissional, pcc.cod_cnes, es.razao_social, pcc.cod_cbo, c.descricao "
                        "FROM profissional_cnes_cbo pcc"),
         QStringLiteral("INNER JOIN estabelecimento_saude es on (es.cod_cnes_dv = pcc.cod_cnes)"),
         QStringLiteral("INNER JOIN cbo c on (c.codigo = pcc.cod_cbo)"),
         QStringLiteral("WHERE cod_profissional = :cod")},
        {{QStringLiteral(":cod"), cod}}, [](const QSqlRecord& registro) {
            TProfissionalCnesCbo link;
            link.setCodProfissional(texto(registro, "cod_profissional"));
            link.setCodCnes(texto(registro, "cod_cnes"));
            link.setRazaoSocial(texto(registro, "razao_social"));
            link.setCodCbo(texto(registro, "cod_cbo"));
            link.setDescricaoCbo(texto(registro, "descricao"));
            auto profissional = std::make_unique<TProfissional>();
            profissional->setCnesCbo(link);
            return profissional;
        });
}

std::optional<int> TFirebirdProfissionalDAO::codigoDoCns(const QString& cns)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT cod FROM profissional WHERE cns = :cns")},
                                      {{QStringLiteral(":cns"), cns}});
    if (!registro)
        return std::nullopt;
    // The optional keeps "no such CNS" apart from any code value, so callers need no reserved
    // number.
    return inteiro(*registro, "cod");
}

void TFirebirdProfissionalDAO::inserirProfissional(int codigo, const TProfissional& profissional)
{
    // A step of gravarProfissional's transaction, hence executarSemConfirmar rather than the
    // executarEscrita used by the standalone writes.
    executarSemConfirmar({QStringLiteral("INSERT INTO profissional (cod, cns, nome, conselho, cpf)"),
                          QStringLiteral("VALUES (:cod, :cns, :nome, :conselho, :cpf)")},
                         valoresProfissional(codigo, profissional));
}

void TFirebirdProfissionalDAO::atualizarProfissional(int codigo, const TProfissional& profissional)
{
    // The CNS is part of the condition and never assigned, so this statement cannot change it. A
    // row whose CNS differs from the object's is left untouched.
    executarSemConfirmar({QStringLiteral("UPDATE profissional SET"), QStringLiteral("  nome     = :nome,"),
                          QStringLiteral("  conselho = :conselho,"), QStringLiteral("  cpf      = :cpf"),
                          QStringLiteral("WHERE cod = :cod AND cns = :cns")},
                         valoresProfissional(codigo, profissional));
}

// Returns the code the professional is stored under, which may not be the one supplied, or -1 for
// a null pointer. Conflicts between code and CNS are reported as std::runtime_error.
int TFirebirdProfissionalDAO::gravarProfissional(const TProfissional* profissional)
{
    if (!profissional)
        return -1;
    // A code that is not a number is refused before anything is written; an
    // empty code asks for a new one.
    const QString textoCodigo = profissional->getCodigo().trimmed();
    std::optional<int> codigoInformado;
    if (!textoCodigo.isEmpty())
        codigoInformado = converterInteiro(textoCodigo);
    return emTransacaoDoDAO([&] {
        // Started ahead of the lookups, so the reads that choose between update and insert run in
        // the same transaction as the write.
        if (conexao)
            conexao->transaction();
        if (!codigoInformado) {
            // A stored CNS keeps its row and its code (and with it its links);
            // another one is a new professional under a new code.
            return gravarComChaveNova([this] { return getMaxCodigo(); }, [&](int codigoNovo) {
                // The offered codigoNovo is used only when the CNS is unknown. If the CNS is
                // already stored under 7, row 7 is updated and 7 is returned, whatever number was
                // offered.
                if (const std::optional<int> doCns = codigoDoCns(profissional->getCns())) {
                    atualizarProfissional(*doCns, *profissional);
                    return *doCns;
                }
                inserirProfissional(codigoNovo, *profissional);
                return codigoNovo;
            });
        }
        const auto doCodigo = buscarProfissional(QString::number(*codigoInformado));
        const std::optional<int> doCns = codigoDoCns(profissional->getCns());
        // Suppose the CNS is stored under 7 and the caller supplies 12. If row 12 exists, two
        // different professionals are involved and the save is refused. If it does not, control
        // goes on to update row 7.
        if (doCns && doCodigo && *doCns != *codigoInformado)
            throw std::runtime_error(QStringLiteral("O CNS %1 já pertence a outro profissional (código %2).")
                                         .arg(profissional->getCns())
                                         .arg(*doCns)
                                         .toStdString());
        // The CNS is what identifies a professional: the code's row is never
        // turned into another professional.
        if (!doCns && doCodigo)
            throw std::runtime_error(QStringLiteral("O profissional de código %1 tem o CNS %2: o CNS de um "
                                                    "profissional cadastrado não pode ser alterado.")
                                         .arg(*codigoInformado)
                                         .arg(doCodigo->getCns())
                                         .toStdString());
        // Here the CNS either belongs to the supplied code or the supplied code is free. The
        // stored code wins in both cases, so callers should go on with the returned value.
        if (doCns) {
            atualizarProfissional(*doCns, *profissional);
            return *doCns;
        }
        // Neither the code nor the CNS is stored, so the supplied code can be taken as it is.
        inserirProfissional(*codigoInformado, *profissional);
        return *codigoInformado;
    });
}

void TFirebirdProfissionalDAO::gravarProfissionalCnesCbo(const TProfissionalCnesCbo* link)
{
    if (!link)
        return;
    // MATCHING covers all three columns, so saving an existing link again finds its row instead of
    // adding a duplicate. A different occupation at the same establishment becomes a further row.
    executarEscrita({QStringLiteral("UPDATE OR INSERT INTO profissional_cnes_cbo(cod_profissional,"),
                     QStringLiteral("  cod_cnes, cod_cbo)"),
                     QStringLiteral("VALUES(:cod_profissional, :cod_cnes, :cod_cbo)"),
                     QStringLiteral("MATCHING (cod_profissional, cod_cnes, cod_cbo)")},
                    {{QStringLiteral(":cod_profissional"), converterInteiro(link->getCodProfissional().trimmed())},
                     {QStringLiteral(":cod_cnes"), link->getCodCnes()},
                     {QStringLiteral(":cod_cbo"), link->getCodCbo()}});
}

int TFirebirdProfissionalDAO::deletarProfissionalCnesCbo(const TProfissionalCnesCbo* link)
{
    if (!link)
        return -1;
    // All three values must match, so the professional's other occupations at that establishment
    // remain. The result of executarEscrita is passed on, while -1 is kept for a null link.
    return executarEscrita({QStringLiteral("DELETE FROM profissional_cnes_cbo "),
                            QStringLiteral("WHERE cod_profissional = :cod_profissional"),
                            QStringLiteral("AND cod_cnes = :cod_cnes"), QStringLiteral("AND cod_cbo = :cod_cbo")},
                           {{QStringLiteral(":cod_profissional"), link->getCodProfissional()},
                            {QStringLiteral(":cod_cnes"), link->getCodCnes()},
                            {QStringLiteral(":cod_cbo"), link->getCodCbo()}});
}

void TFirebirdProfissionalDAO::deletarTodosProfissionais()
{
    // Has no condition and addresses only this table; the links have their own method below.
    executarEscrita({QStringLiteral("DELETE FROM profissional")});
}

void TFirebirdProfissionalDAO::deletarTodosProfissionaisCnesCbo()
{
    executarEscrita({QStringLiteral("DELETE FROM profissional_cnes_cbo")});
}

Lista<TProfissionalCnesCbo> TFirebirdProfissionalDAO::pesquisarProfissionaisCnesCbo()
{
    // Returns the bare codes; the establishment name and occupation description come only from
    // carregarInformacaoProfissional.
    return lerLista<TProfissionalCnesCbo>({QStringLiteral("SELECT * FROM profissional_cnes_cbo ")}, {},
                                          [](const QSqlRecord& registro) {
                                              auto link = std::make_unique<TProfissionalCnesCbo>();
                                              link->setCodProfissional(texto(registro, "cod_profissional"));
                                              link->setCodCnes(texto(registro, "cod_cnes"));
                                              link->setCodCbo(texto(registro, "cod_cbo"));
                                              return link;
                                          });
}

TPacoteDados TFirebirdProfissionalDAO::lerPacoteProfissionais()
{
    // The left join keeps professionals without links, with NULL in the three pcc columns. One
    // with two links takes two rows, and the ordering by code keeps those rows together. The
    // aliases become the column names of the result, so renaming one changes what its readers see.
    return lerPacote({QStringLiteral("SELECT p.cod AS codigo_profissional,  p.nome AS nome_profissional,  p.cns AS "
                                     "cns_profissional,  p.conselho AS numero_conselho_profissional,  p.cpf AS "
                                     "cpf_profissional,  pcc.cod_profissional AS codigo_profissional_cbo,  "
                                     "pcc.cod_cnes AS codigo_cnes,  pcc.cod_cbo AS codigo_cbo"),
                      QStringLiteral("   FROM profissional p"),
                      QStringLiteral("        LEFT JOIN profissional_cnes_cbo pcc ON (p.cod = pcc.cod_profissional)"),
                      QStringLiteral("  ORDER by p.cod")});
}

void TFirebirdProfissionalDAO::gravarProfissionalImportado(const TProfissional* profissional)
{
    if (!profissional)
        return;
    // Rows are matched by CNS alone, and the code is among the columns written. A professional
    // stored under 7 and imported with 12 therefore ends up under 12, whereas gravarProfissional
    // would keep 7.
    executarEscrita({QStringLiteral("UPDATE OR INSERT INTO profissional(cod,"),
                     QStringLiteral("  cns, nome, conselho, cpf)"),
                     QStringLiteral("VALUES(:cod, :cns, :nome, :conselho, :cpf)"), QStringLiteral("MATCHING (cns)")},
                    valoresProfissional(converterInteiro(profissional->getCodigo().trimmed()), *profissional));
}
