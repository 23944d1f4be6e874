/*
 * Looks up service classifications tied to a procedure and checks whether a procedure has one
 * under a given record type. The two classification searches share the opening of their SELECT and
 * add their own WHERE clause, then pass the rows to copiar. The check needs no object, so it only
 * asks whether a row came back.
 */
#include "reference/firebird/codigos/unitFirebirdServicoClassificacaoDAO.h"

#include "core/platform/unitUteis.h"

namespace {

std::unique_ptr<TServicoClassificacao> copiar(const QSqlRecord& registro)
{
    auto servico = std::make_unique<TServicoClassificacao>();
    servico->setCodigoServico(texto(registro, "cod_servico"));
    servico->setCodigoClassificacao(texto(registro, "cod_classificacao"));
    servico->setDescricao(texto(registro, "dsc_classificacao"));
    return servico;
}

// Callers append their WHERE clause directly, using the aliases sc and ps. Both also test
// ps.cod_procedimento there, which drops the rows the LEFT JOIN would keep without a linked
// procedure. Only sc columns are selected, so ps serves purely as a filter.
const QStringList selecaoComProcedimento = {
    QStringLiteral("SELECT sc.*"),
    QStringLiteral("  FROM voq_servico_classificacao sc"),
    QStringLiteral("       LEFT JOIN voq_procedimento_servicoclass ps ON (ps.cod_servico = sc.cod_servico) "
                   "AND (ps.cod_classificacao = sc.cod_classificacao)"),
};

} // namespace

Lista<TServicoClassificacao> TFirebirdServicoClassificacaoDAO::pesquisarServicoClassificacao(
    const QString& descClassificacao, const QString& procedimento)
{
    const TextoLivre livre(QStringLiteral("sc.dsc_classificacao"), QStringLiteral(":descricao"),
                           QLatin1Char('%') + descClassificacao + QLatin1Char('%'));
    // The procedure is bound here and the description by ligar(); both must be in the list before
    // the query runs.
    Parametros parametros{{QStringLiteral(":procedimento"), procedimento}};
    livre.ligar(parametros);
    return lerLista<TServicoClassificacao>(
        selecaoComProcedimento
            + QStringList{QStringLiteral(" WHERE ") + livre.condicao(),
                          QStringLiteral("   AND ps.cod_procedimento = :procedimento"),
                          QStringLiteral(" ORDER BY sc.dsc_classificacao")},
        parametros, copiar);
}

bool TFirebirdServicoClassificacaoDAO::isProcedimentoPossueServicoClassificacao(const QString& tipoRegistro,
                                                                                const QString& procedimento)
{
    // The inner query yields at most one value, because it filters on the code it selects and
    // DISTINCT folds repeats: a procedure with three links gives its code once, not three rows,
    // which a scalar subquery would reject. With no link it yields NULL, the comparison matches
    // nothing and the result is false.
    return lerUmaLinha({QStringLiteral("SELECT 1"),
                        QStringLiteral("  FROM procedimento_registro pr"),
                        QStringLiteral(" WHERE pr.cod_procedimento = (SELECT DISTINCT sps.cod_procedimento"),
                        QStringLiteral(" FROM voq_procedimento_servicoclass sps"),
                        QStringLiteral(" WHERE sps.cod_procedimento = :procedimento)"),
                        QStringLiteral("   AND pr.cod_registro = :tipoRegistro")},
                       {{QStringLiteral(":procedimento"), procedimento},
                        {QStringLiteral(":tipoRegistro"), tipoRegistro}})
        .has_value();
}

std::unique_ptr<TServicoClassificacao>
TFirebirdServicoClassificacaoDAO::pesquisarServicoClassificacaoPorCodigoServicoIhCodigoClassificacao(
    const QString& codigoServico, const QString& codigoClassificacao, const QString& procedimento)
{
    // The service and classification codes are bound as integers, the procedure code as text.
    auto lista = lerLista<TServicoClassificacao>(
        selecaoComProcedimento
            + QStringList{QStringLiteral(" WHERE sc.cod_servico = :cod_servico"),
                          QStringLiteral("   AND sc.cod_classificacao = :cod_classificacao"),
                          QStringLiteral("   AND ps.cod_procedimento = :cod_procedimento")},
        {{QStringLiteral(":cod_servico"), converterInteiro(codigoServico)},
         {QStringLiteral(":cod_classificacao"), converterInteiro(codigoClassificacao)},
         {QStringLiteral(":cod_procedimento"), procedimento}},
        copiar);
    if (lista.empty())
        return nullptr;
    // The element must be moved out because a unique_ptr cannot be copied. The query has no ORDER
    // BY, so if several rows matched, which one comes first is not defined.
    return std::move(lista.front());
}
