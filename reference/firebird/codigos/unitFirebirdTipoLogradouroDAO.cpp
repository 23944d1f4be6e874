/*
 * Reads street types from voq_tipo_logradouro by code, by the start of the description, or all
 * together. Every query keeps only rows whose dsc_situacao_registro is 'A' and sorts by
 * description. Two row copiers exist: the description search uses the shorter one, and the other
 * searches also fill in the status.
 */
#include "reference/firebird/codigos/unitFirebirdTipoLogradouroDAO.h"

#include "core/platform/unitUteis.h"

namespace {

// Leaves the status untouched, so objects built by this copier alone keep whatever the
// TTipoLogradouro constructor set.
std::unique_ptr<TTipoLogradouro> copiarTres(const QSqlRecord& registro)
{
    auto tipo = std::make_unique<TTipoLogradouro>();
    tipo->setCodigo(texto(registro, "cod_tipo_logradouro"));
    tipo->setDescricao(texto(registro, "dsc_tipo_logradouro"));
    tipo->setAbreviacao(texto(registro, "dsc_tipo_logradouro_abreviacao"));
    return tipo;
}

// Builds on copiarTres, so a column added there reaches both kinds of result. The query must also
// return dsc_situacao_registro.
std::unique_ptr<TTipoLogradouro> copiarQuatro(const QSqlRecord& registro)
{
    auto tipo = copiarTres(registro);
    tipo->setSituacao(texto(registro, "dsc_situacao_registro"));
    return tipo;
}

} // namespace

Lista<TTipoLogradouro> TFirebirdTipoLogradouroDAO::pesquisarTiposLogradouroPorCodigo(const QString& codigo)
{
    // Returns a list even though it filters on one exact code; an unknown code or one whose status
    // is not 'A' gives no rows. The text code is converted because it is bound as an integer.
    return lerLista<TTipoLogradouro>({QStringLiteral("SELECT *"),
                                      QStringLiteral("  FROM voq_tipo_logradouro stl"),
                                      QStringLiteral(" WHERE stl.dsc_situacao_registro = 'A'"),
                                      QStringLiteral("   AND stl.cod_tipo_logradouro = :codigoTipoLogradouro"),
                                      QStringLiteral(" ORDER BY stl.dsc_tipo_logradouro")},
                                     {{QStringLiteral(":codigoTipoLogradouro"), converterInteiro(codigo)}},
                                     copiarQuatro);
}

Lista<TTipoLogradouro> TFirebirdTipoLogradouroDAO::buscarTipoLogradouroPorDescricao(const QString& descricao)
{
    // Only the end is open: "AV" becomes "AV%", so the description must start with the given text.
    const TextoLivre livre(QStringLiteral("dsc_tipo_logradouro"), QStringLiteral(":descricao"),
                           descricao + QLatin1Char('%'));
    Parametros parametros;
    // Has to run before the query, since it adds the parameter that livre.condicao() refers to.
    livre.ligar(parametros);
    // The rows are filtered on status 'A', but copiarTres does not copy it. A caller that needs
    // getSituacao() to be filled must use another search or change the copier.
    return lerLista<TTipoLogradouro>({QStringLiteral("SELECT *"),
                                      QStringLiteral("  FROM voq_tipo_logradouro"),
                                      QStringLiteral(" WHERE ") + livre.condicao(),
                                      QStringLiteral("   AND dsc_situacao_registro = 'A'"),
                                      QStringLiteral(" ORDER BY dsc_tipo_logradouro")},
                                     parametros, copiarTres);
}

Lista<TTipoLogradouro> TFirebirdTipoLogradouroDAO::buscarTodosTiposLogradouro()
{
    // The same status filter applies, so "all" means all rows marked 'A'.
    return lerLista<TTipoLogradouro>({QStringLiteral("SELECT *"),
                                      QStringLiteral("  FROM voq_tipo_logradouro"),
                                      QStringLiteral(" WHERE dsc_situacao_registro = 'A'"),
                                      QStringLiteral(" ORDER BY dsc_tipo_logradouro")},
                                     {}, copiarQuatro);
}

std::unique_ptr<TTipoLogradouro> TFirebirdTipoLogradouroDAO::buscarTipoLogradouroPorCodigo(const QString& codigo)
{
    // Applies the same filter as pesquisarTiposLogradouroPorCodigo but asks for one row instead of
    // a list.
    const auto registro = lerUmaLinha({QStringLiteral("SELECT *"),
                                       QStringLiteral("  FROM voq_tipo_logradouro"),
                                       QStringLiteral(" WHERE dsc_situacao_registro = 'A'"),
                                       QStringLiteral("   AND cod_tipo_logradouro = :codigoTipoLogradouro"),
                                       QStringLiteral(" ORDER BY dsc_tipo_logradouro")},
                                      {{QStringLiteral(":codigoTipoLogradouro"), converterInteiro(codigo)}});
    // Null covers both an unknown code and a row whose status is not 'A'; the caller cannot tell
    // them apart.
    return registro ? copiarQuatro(*registro) : nullptr;
}
