/*
 * Stores and queries distributed requisitions in the requisicao_distribuida table. Rows become
 * objects through lerDistribuida, and objects become named parameters through valores, while the
 * inherited helpers run the SQL. Statements aimed at one requisition join porNumeroETipo with the
 * parameters of chaveRequisicao, so code and type together pick the row. The narrower updates
 * write just the columns of one step, such as distribution or use, and leave the rest of the row
 * alone. The unit report works differently: its SQL text goes to TDMRelatorios and the values for
 * its placeholders go back to the caller.
 */
#include "requisitions/firebird/unitFirebirdRequisicaoDistribuidaDAO.h"

#include "core/reports/unitDMRelatorios.h"

#include <map>

namespace {


// Builds a new object from one row, which must carry all the columns read here, hence the SELECT *
// in the queries that use it. The two units receive just their cod_cnes_dv; names and the shorter
// code are not filled in at this point.
std::unique_ptr<TRequisicaoDistribuida> lerDistribuida(const QSqlRecord& r)
{
    auto d = std::make_unique<TRequisicaoDistribuida>();
    d->setCodigo(texto(r, "codigo"));
    d->setTipRequisicao(texto(r, "tip_requisicao"));
    d->setMesRecebe(texto(r, "mes_recebe"));
    d->setFlgUsada(texto(r, "flg_usada"));
    d->setMesUsada(texto(r, "mes_usada"));
    d->getUnidadeUsada().setCodCnesDv(texto(r, "unidade_usada"));
    d->getUnidadeDistribuicao().setCodCnesDv(texto(r, "unidade_distribuicao"));
    d->setMesDistribuicao(texto(r, "mes_distribuicao"));
    return d;
}

// Turns the whole object into named parameters, the key pair first. The insert and the full update
// share this list, so a new column has to be added here and in both statements. The three months
// go through semBarras before they are written, as they do in the partial updates, which keeps one
// stored form.
Parametros valores(const TRequisicaoDistribuida& d)
{
    Parametros parametros = chaveRequisicao(d.getCodigo(), d.getTipRequisicao());
    parametros.insert(parametros.end(),
                      {{QStringLiteral(":mes_recebe"), semBarras(d.getMesRecebe())},
                       {QStringLiteral(":flg_usada"), d.getFlgUsada()},
                       {QStringLiteral(":mes_usada"), semBarras(d.getMesUsada())},
                       {QStringLiteral(":unidade_usada"), d.getUnidadeUsada().getCodCnesDv()},
                       {QStringLiteral(":unidade_distribuicao"), d.getUnidadeDistribuicao().getCodCnesDv()},
                       {QStringLiteral(":mes_distribuicao"), semBarras(d.getMesDistribuicao())}});
    return parametros;
}

// "coluna IN (:prefixo0, :prefixo1, ...)" (each cast wide) for the codes, whose values go into
// valores under those names; no code matches nothing.
template <class Valores, class Nome>
QString emLista(const QString& coluna, const QString& prefixo, const QStringList& codigos, Valores& valores,
                Nome nome)
{
    // An empty list would produce "IN ()", which is not valid SQL, so a condition that is false
    // for every row takes its place. Callers that want "no filter" for an empty list must skip
    // this function.
    if (codigos.isEmpty())
        return QStringLiteral("1 = 0");
    QStringList marcadores;
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        // Numbering makes each placeholder unique: prefix "tipo" with two codes gives tipo0 and
        // tipo1. Two lists that share one valores need different prefixes, or the second would
        // overwrite the values of the first.
        const QString marcador = prefixo + QString::number(i);
        // The wide cast gives the parameter its own type. Otherwise Firebird sizes it by the
        // compared column, and a longer value raises a truncation error instead of simply not
        // matching.
        marcadores << QStringLiteral("CAST(:") + marcador + QStringLiteral(" AS VARCHAR(200))");
        // The SQL text needs the colon in front of the name, but the key in valores may not, so
        // nome decides its form: ":tipo0" for the direct query, "tipo0" for the report.
        valores[nome(marcador)] = codigos[i];
    }
    // For column tip_requisicao, prefix "tipo" and two codes this gives "tip_requisicao IN
    // (CAST(:tipo0 AS VARCHAR(200)), CAST(:tipo1 AS VARCHAR(200)))". The codes themselves stay out
    // of the SQL text.
    return coluna + QStringLiteral(" IN (") + marcadores.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

// A null pointer yields -1 without running any SQL; otherwise the result of executarEscrita is
// passed on unchanged.
int TFirebirdRequisicaoDistribuidaDAO::inserirRequisicaoDistribuida(const TRequisicaoDistribuida* distribuida)
{
    if (!distribuida)
        return -1;
    return executarEscrita(
        {QStringLiteral("INSERT INTO requisicao_distribuida (codigo, tip_requisicao, mes_recebe, flg_usada,"),
         QStringLiteral("       mes_usada, unidade_usada, unidade_distribuicao, mes_distribuicao)"),
         QStringLiteral("VALUES (:codigo, :tip_requisicao, :mes_recebe, :flg_usada, :mes_usada, :unidade_usada,"),
         QStringLiteral("        :unidade_distribuicao, :mes_distribuicao)")},
        valores(*distribuida));
}

// True means that executarEscrita reported more than zero; a code and type that match no row give
// false.
bool TFirebirdRequisicaoDistribuidaDAO::deletarRequisicaoDistribuida(const QString& codigo, const QString& tipo)
{
    return executarEscrita({QStringLiteral("DELETE FROM requisicao_distribuida"), porNumeroETipo}, chaveRequisicao(codigo, tipo)) > 0;
}

// Filters by code alone, so requisitions of different types that share the code all qualify. Use
// buscarRequisicaoDistribuidaPorTipo when the type matters.
std::unique_ptr<TRequisicaoDistribuida> TFirebirdRequisicaoDistribuidaDAO::buscarRequisicaoDistribuida(
    const QString& codigo)
{
    const auto registro =
        lerUmaLinha({QStringLiteral("SELECT * FROM requisicao_distribuida WHERE codigo = :codigo ORDER BY codigo")},
                    {{QStringLiteral(":codigo"), codigo}});
    // No matching row becomes nullptr, so callers must test the result before using it. They own
    // the object they get.
    return registro ? lerDistribuida(*registro) : nullptr;
}

std::unique_ptr<TRequisicaoDistribuida> TFirebirdRequisicaoDistribuidaDAO::buscarRequisicaoDistribuidaPorTipo(
    const QString& codigo, const QString& tipo)
{
    const auto registro = lerUmaLinha(
        {QStringLiteral("SELECT * FROM requisicao_distribuida"), porNumeroETipo, QStringLiteral("ORDER BY codigo")},
        chaveRequisicao(codigo, tipo));
    return registro ? lerDistribuida(*registro) : nullptr;
}

// Code and type serve to find the row and are absent from the SET list, so this cannot renumber a
// requisition or change its type. All the other columns are overwritten with what the object
// holds, so a partly filled object would blank stored data; the narrower updates below avoid that.
bool TFirebirdRequisicaoDistribuidaDAO::alterarRequisicaoDistribuida(const TRequisicaoDistribuida* distribuida)
{
    if (!distribuida)
        return false;
    return executarEscrita({QStringLiteral("UPDATE requisicao_distribuida SET"),
                            QStringLiteral("  mes_recebe = :mes_recebe, flg_usada = :flg_usada,"),
                            QStringLiteral("  mes_usada = :mes_usada, unidade_usada = :unidade_usada,"),
                            QStringLiteral("  unidade_distribuicao = :unidade_distribuicao,"),
                            QStringLiteral("  mes_distribuicao = :mes_distribuicao"),
                            porNumeroETipo},
                           valores(*distribuida))
           > 0;
}

// Writes the three usage columns in one statement, so flag, month and unit change together. The
// distribution and receipt columns keep their values.
bool TFirebirdRequisicaoDistribuidaDAO::registrarUsoRequisicao(const QString& codigo, const QString& flgUsada,
                                                               const QString& mesUsada, const QString& unidadeUsada,
                                                               const QString& tipo)
{
    Parametros parametros = chaveRequisicao(codigo, tipo);
    parametros.insert(parametros.end(), {{QStringLiteral(":flg_usada"), flgUsada},
                                         {QStringLiteral(":mes_usada"), semBarras(mesUsada)},
                                         {QStringLiteral(":unidade_usada"), unidadeUsada}});
    return executarEscrita({QStringLiteral("UPDATE requisicao_distribuida SET"),
                            QStringLiteral("  flg_usada = :flg_usada, mes_usada = :mes_usada,"),
                            QStringLiteral("  unidade_usada = :unidade_usada"),
                            porNumeroETipo},
                           parametros)
           > 0;
}

// Changes the flag alone; the month and unit of use stay as they were, even when the new flag no
// longer describes a used requisition.
bool TFirebirdRequisicaoDistribuidaDAO::atualizarRequisicaoDistribuida(const QString& codigo, const QString& flgUsada,
                                                                       const QString& tipo)
{
    Parametros parametros = chaveRequisicao(codigo, tipo);
    parametros.emplace_back(QStringLiteral(":flg_usada"), flgUsada);
    return executarEscrita(
               {QStringLiteral("UPDATE requisicao_distribuida SET flg_usada = :flg_usada"), porNumeroETipo}, parametros)
           > 0;
}

// Records where and when the requisition was distributed. The row must already exist, as this is
// an update and gives false when nothing matches; flg_usada is not touched.
bool TFirebirdRequisicaoDistribuidaDAO::distribuirRequisicao(const QString& codigo, const QString& mesDistribuicao,
                                                             const QString& unidadeDistribuicao, const QString& tipo)
{
    Parametros parametros = chaveRequisicao(codigo, tipo);
    parametros.insert(parametros.end(), {{QStringLiteral(":mes_distribuicao"), semBarras(mesDistribuicao)},
                                         {QStringLiteral(":unidade_distribuicao"), unidadeDistribuicao}});
    return executarEscrita({QStringLiteral("UPDATE requisicao_distribuida SET"),
                            QStringLiteral("  mes_distribuicao = :mes_distribuicao,"),
                            QStringLiteral("  unidade_distribuicao = :unidade_distribuicao"),
                            porNumeroETipo},
                           parametros)
           > 0;
}

// Searches by the beginning of the code: "12" is bound as "12%", which fits 12, 120 and 1234. An
// empty code leaves "%" alone, which sets no limit on the code.
Lista<TRequisicaoDistribuida> TFirebirdRequisicaoDistribuidaDAO::pesquisarRequisicoesDistribuidas(
    const QString& codigo)
{
    return lerLista<TRequisicaoDistribuida>(
        {QStringLiteral("SELECT * FROM requisicao_distribuida"),
         QStringLiteral("WHERE ") + padraoLike(QStringLiteral("codigo"), QStringLiteral(":padrao")),
         QStringLiteral("ORDER BY codigo")},
        {{QStringLiteral(":padrao"), codigo + QLatin1Char('%')}}, lerDistribuida);
}

// The code is matched by its beginning as in pesquisarRequisicoesDistribuidas, but the type must
// be equal, so an empty type does not mean "all types".
Lista<TRequisicaoDistribuida> TFirebirdRequisicaoDistribuidaDAO::pesquisarRequisicoesDistribuidasPorTipo(
    const QString& codigo, const QString& tipo)
{
    return lerLista<TRequisicaoDistribuida>(
        {QStringLiteral("SELECT * FROM requisicao_distribuida"),
         QStringLiteral("WHERE ") + padraoLike(QStringLiteral("codigo"), QStringLiteral(":padrao")),
         QStringLiteral("  AND tip_requisicao = :tip_requisicao"), QStringLiteral("ORDER BY codigo")},
        {{QStringLiteral(":padrao"), codigo + QLatin1Char('%')}, {QStringLiteral(":tip_requisicao"), tipo}},
        lerDistribuida);
}

// Loads the whole table. The progress bar is prepared with the table name before the query and
// advanced once for each row converted.
Lista<TRequisicaoDistribuida> TFirebirdRequisicaoDistribuidaDAO::carregarRequisicoesDistribuidas(QProgressBar* medidor)
{
    prepararMedidor(medidor, QStringLiteral("requisicao_distribuida"));
    return lerLista<TRequisicaoDistribuida>(
        {QStringLiteral("SELECT * FROM requisicao_distribuida ORDER BY codigo")}, {}, [medidor](const QSqlRecord& r) {
            auto d = lerDistribuida(r);
            // lerDistribuida leaves the short code unset, so it is derived here as the first six
            // characters: "1234567" gives "123456", and a shorter or empty code is copied whole.
            // The pointers refer to the units inside d, so the changes reach the returned object.
            for (TUnidadeSaude* unidade : {&d->getUnidadeUsada(), &d->getUnidadeDistribuicao()})
                unidade->setCodCnes(unidade->getCodCnesDv().left(6));
            avancarMedidor(medidor);
            return d;
        });
}

bool TFirebirdRequisicaoDistribuidaDAO::existemRequisicoesDistribuidas()
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) AS total FROM requisicao_distribuida")}) > 0;
}

// Counts the code across all types, so the result can exceed 1. It is a number, not a flag.
int TFirebirdRequisicaoDistribuidaDAO::existeRequisicaoDistribuida(const QString& codigo)
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) FROM requisicao_distribuida WHERE codigo = :codigo")},
                      {{QStringLiteral(":codigo"), codigo}});
}

int TFirebirdRequisicaoDistribuidaDAO::existeRequisicaoDistribuidaPorTipo(const QString& codigo, const QString& tipo)
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) FROM requisicao_distribuida"), porNumeroETipo}, chaveRequisicao(codigo, tipo));
}

// The two lists treat emptiness differently: no types gives an empty result through the "1 = 0"
// condition, while no situations drops that filter and accepts any flg_usada.
Lista<TRequisicaoDistribuida> TFirebirdRequisicaoDistribuidaDAO::buscarRequisicoesPorTipoESituacao(
    const QStringList& tipos, const QStringList& situacoes)
{
    // The map orders its entries as text, so ":tipo10" comes before ":tipo2". That does no harm,
    // because each value travels with its placeholder name.
    std::map<QString, QVariant> valores;
    const auto nome = [](const QString& marcador) { return QLatin1Char(':') + marcador; };
    QStringList linhas = {QStringLiteral("SELECT * FROM requisicao_distribuida"),
                          QStringLiteral("WHERE ") + emLista(QStringLiteral("tip_requisicao"), QStringLiteral("tipo"),
                                                             tipos, valores, nome)};
    if (!situacoes.isEmpty())
        linhas << QStringLiteral("  AND ")
                      + emLista(QStringLiteral("flg_usada"), QStringLiteral("situacao"), situacoes, valores, nome);
    linhas << QStringLiteral("ORDER BY tip_requisicao, codigo");
    return lerLista<TRequisicaoDistribuida>(linhas, Parametros(valores.begin(), valores.end()), lerDistribuida);
}

// Prepares the report without running it here: the SQL is registered under
// qryRequisicaoUnidadeDistribuida, and the returned map holds the values its placeholders need.
// Each empty argument removes its filter, including tipos, unlike in
// buscarRequisicoesPorTipoESituacao.
QVariantMap TFirebirdRequisicaoDistribuidaDAO::prepararRelatorioRequisicoesUnidade(const QStringList& tipos,
                                                                                  const QStringList& situacoes,
                                                                                  const QString& mesRecebe,
                                                                                  const QString& codCnesDv)
{
    QVariantMap valores;
    const auto nome = [](const QString& marcador) { return marcador; };
    // The join on the distributing unit leaves out requisitions whose unidade_distribuicao has no
    // row in ESTABELECIMENTO_SAUDE. The using unit is looked up by a subquery instead, so a
    // requisition not yet used still appears, with a null NOME_USADA.
    QStringList linhas = {
        QStringLiteral("SELECT ES.COD_CNES_DV, ES.NOME, RD.*,"),
        QStringLiteral("       (SELECT U.NOME FROM ESTABELECIMENTO_SAUDE U WHERE U.COD_CNES_DV = RD.UNIDADE_USADA)"),
        QStringLiteral("       AS NOME_USADA"),
        QStringLiteral("FROM REQUISICAO_DISTRIBUIDA RD, ESTABELECIMENTO_SAUDE ES"),
        QStringLiteral("WHERE RD.UNIDADE_DISTRIBUICAO = ES.COD_CNES_DV"),
    };
    if (!tipos.isEmpty())
        linhas << QStringLiteral("  AND ")
                      + emLista(QStringLiteral("RD.TIP_REQUISICAO"), QStringLiteral("tipo"), tipos, valores, nome);
    if (!situacoes.isEmpty())
        linhas << QStringLiteral("  AND ")
                      + emLista(QStringLiteral("RD.FLG_USADA"), QStringLiteral("situacao"), situacoes, valores, nome);
    // Condition and value are added together, so the map holds exactly the names that occur in the
    // SQL. Keep them paired when adding a filter.
    if (!mesRecebe.isEmpty()) {
        linhas << QStringLiteral("  AND RD.MES_RECEBE = CAST(:mes_recebe AS VARCHAR(200))");
        valores[QStringLiteral("mes_recebe")] = mesRecebe;
    }
    if (!codCnesDv.isEmpty()) {
        linhas << QStringLiteral("  AND ES.COD_CNES_DV = CAST(:cod_cnes_dv AS VARCHAR(200))");
        valores[QStringLiteral("cod_cnes_dv")] = codCnesDv;
    }
    linhas << QStringLiteral("ORDER BY RD.TIP_REQUISICAO, RD.CODIGO");
    TDMRelatorios::instancia().setSql(QStringLiteral("qryRequisicaoUnidadeDistribuida"), linhas);
    return valores;
}
