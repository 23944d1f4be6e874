/*
 * Stores cancelled requisitions in requisicao_cancelada, where a row is addressed by requisition
 * number and type together and carries the reason for the cancellation. The pair chave and
 * porChave is the core: one supplies the values and the other the WHERE clause, and the methods
 * that address a row by number and type use both. valores extends the same key with the reason, so
 * the insert and the update share one parameter list. Rows come back through lerCancelada.
 */
#include "requisitions/firebird/unitFirebirdRequisicaoCanceladaDAO.h"

namespace {

// The placeholder names must stay equal to those in porChave and in the insert, which use this
// list through valores.
Parametros chave(const QString& codRequisicao, const QString& tipo)
{
    return {{QStringLiteral(":cod_requisicao"), codRequisicao}, {QStringLiteral(":tip_requisicao"), tipo}};
}

const QString porChave = QStringLiteral("WHERE cod_requisicao = :cod_requisicao AND tip_requisicao = :tip_requisicao");

Parametros valores(const TRequisicaoCancelada& c)
{
    // Starting from the key lets the update use this one list for both its SET and its WHERE
    // clause.
    Parametros parametros = chave(c.getCodRequisicao(), c.getTipRequisicao());
    parametros.emplace_back(QStringLiteral(":motivo_cancelamento"), c.getMotivoCancelamento());
    return parametros;
}

std::unique_ptr<TRequisicaoCancelada> lerCancelada(const QSqlRecord& r)
{
    auto c = std::make_unique<TRequisicaoCancelada>();
    c->setCodRequisicao(texto(r, "cod_requisicao"));
    c->setTipRequisicao(texto(r, "tip_requisicao"));
    c->setMotivoCancelamento(texto(r, "motivo_cancelamento"));
    return c;
}

} // namespace

int TFirebirdRequisicaoCanceladaDAO::inserirRequisicaoCancelada(const TRequisicaoCancelada* cancelada)
{
    // A missing object gives -1 here but false in atualizarRequisicaoCancelada; neither runs a
    // statement.
    if (!cancelada)
        return -1;
    return executarEscrita(
        {QStringLiteral("INSERT INTO requisicao_cancelada (cod_requisicao, tip_requisicao, motivo_cancelamento)"),
         QStringLiteral("VALUES (:cod_requisicao, :tip_requisicao, :motivo_cancelamento)")},
        valores(*cancelada));
}

bool TFirebirdRequisicaoCanceladaDAO::deletarRequisicaoCancelada(const QString& codRequisicao, const QString& tipo)
{
    return executarEscrita({QStringLiteral("DELETE FROM requisicao_cancelada"), porChave}, chave(codRequisicao, tipo))
           > 0;
}

// Searches by number alone, so the type of the row found is known only from the object returned.
// Use buscarRequisicaoCanceladaPorTipo when the type matters. A null pointer means no row.
std::unique_ptr<TRequisicaoCancelada> TFirebirdRequisicaoCanceladaDAO::buscarRequisicaoCancelada(
    const QString& codRequisicao)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM requisicao_cancelada"),
                                       QStringLiteral("WHERE cod_requisicao = :cod_requisicao"),
                                       QStringLiteral("ORDER BY cod_requisicao")},
                                      {{QStringLiteral(":cod_requisicao"), codRequisicao}});
    return registro ? lerCancelada(*registro) : nullptr;
}

std::unique_ptr<TRequisicaoCancelada> TFirebirdRequisicaoCanceladaDAO::buscarRequisicaoCanceladaPorTipo(
    const QString& codRequisicao, const QString& tipo)
{
    const auto registro = lerUmaLinha(
        {QStringLiteral("SELECT * FROM requisicao_cancelada"), porChave, QStringLiteral("ORDER BY cod_requisicao")},
        chave(codRequisicao, tipo));
    return registro ? lerCancelada(*registro) : nullptr;
}

// Only the reason can change. Number and type select the row, so an object whose type was altered
// addresses another row, or none, and then the result is false.
bool TFirebirdRequisicaoCanceladaDAO::atualizarRequisicaoCancelada(const TRequisicaoCancelada* cancelada)
{
    if (!cancelada)
        return false;
    return executarEscrita({QStringLiteral("UPDATE requisicao_cancelada SET"),
                            QStringLiteral("  motivo_cancelamento = :motivo_cancelamento"), porChave},
                           valores(*cancelada))
           > 0;
}

Lista<TRequisicaoCancelada> TFirebirdRequisicaoCanceladaDAO::buscarTodasRequisicoesCanceladas()
{
    return lerLista<TRequisicaoCancelada>(
        {QStringLiteral("SELECT * FROM requisicao_cancelada ORDER BY cod_requisicao")}, {}, lerCancelada);
}

// A prefix search: 12 is bound as 12%, which fits 12, 120 and 1234 but not 312. An empty number is
// bound as % alone.
Lista<TRequisicaoCancelada> TFirebirdRequisicaoCanceladaDAO::pesquisarRequisicoesCanceladas(const QString& codRequisicao)
{
    return lerLista<TRequisicaoCancelada>(
        {QStringLiteral("SELECT * FROM requisicao_cancelada"),
         QStringLiteral("WHERE ") + padraoLike(QStringLiteral("cod_requisicao"), QStringLiteral(":padrao")),
         QStringLiteral("ORDER BY cod_requisicao")},
        {{QStringLiteral(":padrao"), codRequisicao + QLatin1Char('%')}}, lerCancelada);
}

// The number is a prefix as in pesquisarRequisicoesCanceladas, but the type must be equal: an
// empty type does not mean all types.
Lista<TRequisicaoCancelada> TFirebirdRequisicaoCanceladaDAO::pesquisarRequisicoesCanceladasPorTipo(
    const QString& codRequisicao, const QString& tipo)
{
    return lerLista<TRequisicaoCancelada>(
        {QStringLiteral("SELECT * FROM requisicao_cancelada"),
         QStringLiteral("WHERE ") + padraoLike(QStringLiteral("cod_requisicao"), QStringLiteral(":padrao")),
         QStringLiteral("  AND tip_requisicao = :tip_requisicao"), QStringLiteral("ORDER BY cod_requisicao")},
        {{QStringLiteral(":padrao"), codRequisicao + QLatin1Char('%')}, {QStringLiteral(":tip_requisicao"), tipo}},
        lerCancelada);
}

// COUNT gives a row even when nothing matches, so a missing cancellation reads as 0 and becomes
// false.
bool TFirebirdRequisicaoCanceladaDAO::existeRequisicaoCancelada(const QString& codRequisicao, const QString& tipo)
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) FROM requisicao_cancelada"), porChave},
                      chave(codRequisicao, tipo))
           > 0;
}
