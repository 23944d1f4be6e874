/*
 * Writes and reads health establishments in estabelecimento_saude, whose rows are found by
 * cod_cnes_dv. The list readers build their SQL as lines, some adding the municipality filter of
 * doMunicipio, and give lerLista a function that turns each row into an object. Those functions
 * build on one another: copiarBasico, then copiarComCnes, then what the reader itself adds. The
 * readers thus fill different sets of fields, while atualizarEstabSaude writes all seven columns
 * from the object it receives, so an object should have them all set before it goes there.
 */
#include "core/firebird/unitFirebirdEstabelecimentoDAO.h"

#include "core/db/unitPacoteDados.h"

namespace {

// The fields every reader fills; each reader adds its own.
std::unique_ptr<TEstabelecimento> copiarBasico(const QSqlRecord& registro)
{
    auto estabelecimento = std::make_unique<TEstabelecimento>();
    estabelecimento->setCodCnesDv(texto(registro, "cod_cnes_dv"));
    estabelecimento->setRazaoSocial(texto(registro, "razao_social"));
    estabelecimento->setNome(texto(registro, "nome"));
    estabelecimento->setIndCeo(texto(registro, "ind_ceo"));
    return estabelecimento;
}

// Also passed as it stands to lerLista by buscarTodosEstabelecimento, whose objects therefore
// carry neither the SIA/SUS code nor the municipality.
std::unique_ptr<TEstabelecimento> copiarComCnes(const QSqlRecord& registro)
{
    auto estabelecimento = copiarBasico(registro);
    estabelecimento->setCodCnes(texto(registro, "cod_cnes"));
    return estabelecimento;
}

// Rows of the municipality given by its codigo or its codigo_dv, whichever
// of the two the row holds in cod_municipio; palavra is WHERE or AND.
QStringList doMunicipio(const QString& palavra)
{
    // The caller's query must name the table es and bind :cod_municipio, once for its three uses.
    // With codigo 123456 and codigo_dv 1234567, a search for 123456 fails the first test on a row
    // holding 1234567, but the EXISTS finds the municipality by codigo and matches the row by
    // codigo_dv. The first test alone keeps rows whose code is not in municipio. The outer
    // parentheses stop the OR from undoing the conditions joined to it by AND.
    return {palavra + QStringLiteral(" (es.cod_municipio = :cod_municipio"),
            QStringLiteral("       OR EXISTS (SELECT 1 FROM municipio m"),
            QStringLiteral("                  WHERE (m.codigo = :cod_municipio OR m.codigo_dv = :cod_municipio)"),
            QStringLiteral("                    AND (es.cod_municipio = m.codigo OR es.cod_municipio = m.codigo_dv)))")};
}

} // namespace

// A null object returns -1 before any SQL runs. The municipality is stored by its codigo, not its
// codigo_dv.
int TFirebirdEstabelecimentoDAO::inserirEstabelecimento(const TEstabelecimento* estabelecimento)
{
    if (!estabelecimento)
        return -1;
    return executarEscrita(
        {QStringLiteral("INSERT INTO estabelecimento_saude "), QStringLiteral("("),
         QStringLiteral("cod_cnes_dv, cod_cnes, cod_municipio, razao_social, "),
         QStringLiteral("nome, cod_siasus, ind_ceo"), QStringLiteral(")"), QStringLiteral(" VALUES "),
         QStringLiteral("("),
         QStringLiteral(":cod_cnes_dv, :cod_cnes, :cod_municipio, :razao_social, :nome, :cod_siasus, :ind_ceo"),
         QStringLiteral(")")},
        {{QStringLiteral(":cod_cnes_dv"), estabelecimento->getCodCnesDv()},
         {QStringLiteral(":cod_cnes"), estabelecimento->getCodCnes()},
         {QStringLiteral(":cod_municipio"), estabelecimento->getMunicipio().getCodigo()},
         {QStringLiteral(":razao_social"), estabelecimento->getRazaoSocial()},
         {QStringLiteral(":nome"), estabelecimento->getNome()},
         {QStringLiteral(":cod_siasus"), estabelecimento->getCodSiasus()},
         {QStringLiteral(":ind_ceo"), estabelecimento->getIndCeo()}});
}

int TFirebirdEstabelecimentoDAO::atualizarEstabSaude(const TEstabelecimento* estabelecimento,
                                                     const QString& codCnesDvAnterior)
{
    if (!estabelecimento)
        return -1;
    // The row is found by the code it had before the edit, so that the code itself can change:
    // with "A" as the previous code and "B" in the object, row A is rewritten with code B. An
    // empty previous code means the code did not change. This is why the new code and the search
    // key have separate placeholders in the UPDATE.
    const QString chave = codCnesDvAnterior.isEmpty() ? estabelecimento->getCodCnesDv() : codCnesDvAnterior;
    return executarEscrita({QStringLiteral("UPDATE estabelecimento_saude "),
                            QStringLiteral("set cod_cnes_dv   = :cod_cnes_dv, "),
                            QStringLiteral("nome          = :nome, "),
                            QStringLiteral("cod_cnes      = :cod_cnes, "),
                            QStringLiteral("razao_social  = :razao_social, "),
                            QStringLiteral("cod_siasus    = :cod_siasus, "),
                            QStringLiteral("ind_ceo       = :ind_ceo, "),
                            QStringLiteral("cod_municipio = :cod_municipio "),
                            QStringLiteral("where cod_cnes_dv = :chave")},
                           {{QStringLiteral(":nome"), estabelecimento->getNome()},
                            {QStringLiteral(":cod_cnes"), estabelecimento->getCodCnes()},
                            {QStringLiteral(":razao_social"), estabelecimento->getRazaoSocial()},
                            {QStringLiteral(":cod_siasus"), estabelecimento->getCodSiasus()},
                            {QStringLiteral(":ind_ceo"), estabelecimento->getIndCeo()},
                            {QStringLiteral(":cod_municipio"), estabelecimento->getMunicipio().getCodigo()},
                            {QStringLiteral(":cod_cnes_dv"), estabelecimento->getCodCnesDv()},
                            {QStringLiteral(":chave"), chave}});
}

// There is no WHERE: it empties the whole table.
int TFirebirdEstabelecimentoDAO::deletaEstabelecimentos()
{
    return executarEscrita({QStringLiteral("DELETE FROM estabelecimento_saude")});
}

// rdb$database is Firebird's one-row table, so the three counts come back added up in a single
// row: 2 links, 5 individual attendances and no consolidated ones give 7. A COUNT with nothing to
// count is 0, not null, so one empty table does not spoil the sum.
int TFirebirdEstabelecimentoDAO::contarVinculos(const QString& codCnesDv)
{
    // The links and the attendances name the establishment by its CNES with check digit.
    return lerInteiro({QStringLiteral("SELECT (SELECT COUNT(*) FROM profissional_cnes_cbo WHERE cod_cnes = :cnes)"),
                       QStringLiteral("     + (SELECT COUNT(*) FROM mapa_atendimento_indiv WHERE cnes = :cnes)"),
                       QStringLiteral("     + (SELECT COUNT(*) FROM mapa_atendimento_consolidado WHERE cnes = :cnes)"),
                       QStringLiteral("  FROM rdb$database")},
                      {{QStringLiteral(":cnes"), codCnesDv}});
}

Lista<TEstabelecimento> TFirebirdEstabelecimentoDAO::pesquisarEstabelecimentos(const QString& codMunicipio,
                                                                               const QString& razaoSocial)
{
    // The pattern has a % on each side, to find the text anywhere in the name; an empty
    // razaoSocial gives "%%".
    const TextoLivre livre(QStringLiteral("es.razao_social"), QStringLiteral(":razao_social"),
                           QLatin1Char('%') + razaoSocial + QLatin1Char('%'));
    QStringList linhas = {QStringLiteral("SELECT es.* FROM estabelecimento_saude es"),
                          QStringLiteral("WHERE ") + livre.condicao()};
    Parametros parametros;
    // Goes together with condicao() above: one puts the placeholder in the SQL, the other supplies
    // its value.
    livre.ligar(parametros);
    // An empty code means all municipalities. The filter and its value are added together, so the
    // SQL never has a placeholder without a value, nor the reverse.
    if (!codMunicipio.isEmpty()) {
        linhas += doMunicipio(QStringLiteral("  AND"));
        parametros.emplace_back(QStringLiteral(":cod_municipio"), codMunicipio);
    }
    linhas << QStringLiteral("ORDER BY es.razao_social");
    return lerLista<TEstabelecimento>(linhas, parametros, [](const QSqlRecord& registro) {
        auto estabelecimento = copiarComCnes(registro);
        // Here cod_municipio goes to the municipality's codigoDv; pesquisarCodDVEstabelecimento
        // puts the same column in codigo.
        estabelecimento->getMunicipio().setCodigoDv(texto(registro, "cod_municipio"));
        estabelecimento->setCodSiasus(texto(registro, "cod_siasus"));
        return estabelecimento;
    });
}

std::unique_ptr<TEstabelecimento> TFirebirdEstabelecimentoDAO::pesquisarCodDVEstabelecimento(const QString& codCnesDv)
{
    // The first row (the code is the key).
    auto estabelecimentos = lerLista<TEstabelecimento>(
        {QStringLiteral("SELECT * FROM estabelecimento_saude es"), QStringLiteral("WHERE es.cod_cnes_dv = :cod_cnes_dv")},
        {{QStringLiteral(":cod_cnes_dv"), codCnesDv}}, [](const QSqlRecord& registro) {
            auto estabelecimento = copiarComCnes(registro);
            estabelecimento->setCodSiasus(texto(registro, "cod_siasus"));
            estabelecimento->getMunicipio().setCodigo(texto(registro, "cod_municipio"));
            return estabelecimento;
        });
    // Null when no row has the code. Otherwise the object is moved out of the list, which is
    // discarded on return.
    return estabelecimentos.empty() ? nullptr : std::move(estabelecimentos.front());
}

// Returns a list even though it searches by the code. With a municipality given, an establishment
// that exists but belongs to another one is left out, and the list comes back empty.
Lista<TEstabelecimento> TFirebirdEstabelecimentoDAO::buscarEstabelecimento(const QString& codMunicipio,
                                                                           const QString& codCnesDv)
{
    QStringList linhas = {QStringLiteral("SELECT es.* FROM estabelecimento_saude es"),
                          QStringLiteral("WHERE es.cod_cnes_dv = :cod_cnes_dv")};
    Parametros parametros = {{QStringLiteral(":cod_cnes_dv"), codCnesDv}};
    if (!codMunicipio.isEmpty()) {
        linhas += doMunicipio(QStringLiteral("  AND"));
        parametros.emplace_back(QStringLiteral(":cod_municipio"), codMunicipio);
    }
    return lerLista<TEstabelecimento>(linhas, parametros, [](const QSqlRecord& registro) {
        // Starts from copiarBasico, so the code without check digit and the municipality are not
        // filled in here.
        auto estabelecimento = copiarBasico(registro);
        estabelecimento->setCodSiasus(texto(registro, "cod_siasus"));
        return estabelecimento;
    });
}

Lista<TEstabelecimento> TFirebirdEstabelecimentoDAO::buscarTodosEstabelecimento()
{
    return lerLista<TEstabelecimento>({QStringLiteral("SELECT * FROM estabelecimento_saude")}, {}, copiarComCnes);
}

// The filter is applied whatever the code: unlike in pesquisarEstabelecimentos, an empty one does
// not mean all municipalities. With no ORDER BY, the order of the rows is up to the database.
Lista<TEstabelecimento> TFirebirdEstabelecimentoDAO::pesquisarEstabelecimentoPorMunicipio(
    const QString& codigoMunicipio)
{
    return lerLista<TEstabelecimento>(QStringList{QStringLiteral("SELECT * "),
                                                  QStringLiteral("  FROM estabelecimento_saude es")}
                                          + doMunicipio(QStringLiteral(" WHERE")),
                                      {{QStringLiteral(":cod_municipio"), codigoMunicipio}},
                                      [](const QSqlRecord& registro) {
                                          // The register's grid shows the SIA/SUS code too.
                                          auto estabelecimento = copiarComCnes(registro);
                                          estabelecimento->setCodSiasus(texto(registro, "cod_siasus"));
                                          return estabelecimento;
                                      });
}

// Hands over the whole table as a TPacoteDados, without making TEstabelecimento objects. Because
// of the SELECT *, a column added to the table enters the query without a change here.
TPacoteDados TFirebirdEstabelecimentoDAO::lerPacoteEstabelecimentos()
{
    return lerPacote({QStringLiteral("SELECT * FROM ESTABELECIMENTO_SAUDE")});
}
