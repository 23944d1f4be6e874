/*
 * Stores and reads health units in the estabelecimento_saude table. Reads come in two kinds: those
 * built on selecaoComMunicipio join the municipality and return the unit with that name added to
 * its own, while the others read the table alone and return the name as stored. Because the join
 * is an inner one, a unit whose municipality is not found is absent from the first kind but
 * present in the second. Updating falls back to inserting inside one transaction.
 */
#include "core/firebird/unitFirebirdUnidadeSaudeDAO.h"

namespace {

// Handed to lerLista as the row copier by the searches without the join, and the base of
// copiarUnidadeComMunicipio for those with it.
std::unique_ptr<TUnidadeSaude> copiarUnidade(const QSqlRecord& registro)
{
    auto unidade = std::make_unique<TUnidadeSaude>();
    unidade->setCodCnesDv(texto(registro, "cod_cnes_dv"));
    unidade->setCodCnes(texto(registro, "cod_cnes"));
    unidade->setCodMunicipio(texto(registro, "cod_municipio"));
    unidade->setRazaoSocial(texto(registro, "razao_social"));
    unidade->setNome(texto(registro, "nome"));
    unidade->setCodSiasus(texto(registro, "cod_siasus"));
    return unidade;
}

// The unit with its municipality's name after its own: "name (municipality)".
std::unique_ptr<TUnidadeSaude> copiarUnidadeComMunicipio(const QSqlRecord& registro)
{
    auto unidade = copiarUnidade(registro);
    // "Posto Central" in the municipality "Recife" becomes "Posto Central (Recife)". The column
    // name must stay spelled exactly as the alias in selecaoComMunicipio. The longer text sits in
    // nome, the same field that valores binds to :nome.
    unidade->setNome(unidade->getNome() + QStringLiteral(" (") + texto(registro, "descricao_muncipio")
                     + QLatin1Char(')'));
    return unidade;
}

// A unit's municipality is stored by its code with check digit or by its code
// without it; the join takes either.
const QStringList selecaoComMunicipio = {
    QStringLiteral("SELECT ES.*, MU.descricao as descricao_muncipio"),
    QStringLiteral("FROM estabelecimento_saude ES"),
    QStringLiteral("INNER JOIN municipio MU ON (MU.codigo_dv = ES.cod_municipio OR MU.codigo = ES.cod_municipio)"),
};

// Used by inserirUnidadeSaude and, when the update finds no row, by atualizarUnidadeSaude.
const QStringList insercao = {
    QStringLiteral("INSERT INTO estabelecimento_saude"),
    QStringLiteral("("),
    QStringLiteral("cod_cnes_dv,"),
    QStringLiteral("cod_cnes,"),
    QStringLiteral("cod_municipio,"),
    QStringLiteral("razao_social,"),
    QStringLiteral("nome,"),
    QStringLiteral("cod_siasus"),
    QStringLiteral(")"),
    QStringLiteral("VALUES"),
    QStringLiteral("("),
    QStringLiteral(":cod_cnes_dv, :cod_cnes, :cod_municipio, :razao_social, :nome, :cod_siasus"),
    QStringLiteral(")"),
};

// Serves the insert as it is; the update adds one more entry, :chave, for its WHERE.
Parametros valores(const TUnidadeSaude& unidade)
{
    return {{QStringLiteral(":cod_cnes_dv"), unidade.getCodCnesDv()},
            {QStringLiteral(":cod_cnes"), unidade.getCodCnes()},
            {QStringLiteral(":cod_municipio"), unidade.getCodMunicipio()},
            {QStringLiteral(":razao_social"), unidade.getRazaoSocial()},
            {QStringLiteral(":nome"), unidade.getNome()},
            {QStringLiteral(":cod_siasus"), unidade.getCodSiasus()}};
}

} // namespace

int TFirebirdUnidadeSaudeDAO::inserirUnidadeSaude(const TUnidadeSaude* unidade)
{
    if (!unidade)
        return -1;
    return executarEscrita(insercao, valores(*unidade));
}

// False when no unit has this code.
bool TFirebirdUnidadeSaudeDAO::deletarUnidadeSaude(const QString& codCnesDv)
{
    return executarEscrita({QStringLiteral("DELETE FROM estabelecimento_saude"),
                            QStringLiteral("WHERE cod_cnes_dv = :cod_cnes_dv")},
                           {{QStringLiteral(":cod_cnes_dv"), codCnesDv}})
           > 0;
}

std::unique_ptr<TUnidadeSaude> TFirebirdUnidadeSaudeDAO::buscarUnidadeSaude(const QString& codCnesDv)
{
    // The shared select stops after its join, so each search appends its own condition and order
    // to it. The + builds a new list and leaves the constant untouched.
    const auto registro = lerUmaLinha(selecaoComMunicipio
                                          + QStringList{QStringLiteral("WHERE ES.cod_cnes_dv = :cod_cnes_dv"),
                                                        QStringLiteral("ORDER BY ES.nome")},
                                      {{QStringLiteral(":cod_cnes_dv"), codCnesDv}});
    return registro ? copiarUnidadeComMunicipio(*registro) : nullptr;
}

// Does without the join, so the name comes back as stored and the unit is found even when its
// municipality is not in the table.
std::unique_ptr<TUnidadeSaude> TFirebirdUnidadeSaudeDAO::buscarUnidadeSaudeCodigo(const QString& codCnesDv)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT ES.* "), QStringLiteral("FROM estabelecimento_saude ES"),
                                       QStringLiteral("WHERE ES.cod_cnes_dv = :cod_cnes_dv")},
                                      {{QStringLiteral(":cod_cnes_dv"), codCnesDv}});
    return registro ? copiarUnidade(*registro) : nullptr;
}

bool TFirebirdUnidadeSaudeDAO::atualizarUnidadeSaude(const TUnidadeSaude* unidade)
{
    if (!unidade)
        return false;
    // Update and, when no row had that code, insert: both or neither.
    return emTransacaoDoDAO([&] {
        Parametros chaveEValores = valores(*unidade);
        // The WHERE has a placeholder of its own, bound to the same code as :cod_cnes_dv. The code
        // is therefore both the key and a written value, and the row keeps the code it had.
        chaveEValores.emplace_back(QStringLiteral(":chave"), unidade->getCodCnesDv());
        // cod_SIASUS is the same column the insert calls cod_siasus, because Firebird ignores case
        // in unquoted names.
        int afetadas = executarSemConfirmar({QStringLiteral("UPDATE estabelecimento_saude SET"),
                                             QStringLiteral("  cod_cnes_dv     = :cod_cnes_dv,"),
                                             QStringLiteral("  cod_cnes        = :cod_cnes,"),
                                             QStringLiteral("  cod_municipio   = :cod_municipio,"),
                                             QStringLiteral("  razao_social    = :razao_social,"),
                                             QStringLiteral("  nome            = :nome,"),
                                             QStringLiteral("  cod_SIASUS      = :cod_siasus"),
                                             QStringLiteral("WHERE cod_cnes_dv = :chave")},
                                            chaveEValores);
        // For a code not yet stored the update touches 0 rows, the insert then adds 1 and the
        // result is true. The values are built afresh because the insert has no :chave
        // placeholder.
        if (afetadas == 0)
            afetadas = executarSemConfirmar(insercao, valores(*unidade));
        return afetadas > 0;
    });
}

// Matches the start of the code, "%" being added at the end only, and sorts by the unit's stored
// name, not by the text with the municipality.
Lista<TUnidadeSaude> TFirebirdUnidadeSaudeDAO::buscarUnidadesSaudeCodigo(const QString& codCnesDv)
{
    return lerLista<TUnidadeSaude>(selecaoComMunicipio
                                       + QStringList{QStringLiteral("WHERE ES.cod_cnes_dv LIKE :cod_cnes_dv"),
                                                     QStringLiteral("ORDER BY ES.nome")},
                                   {{QStringLiteral(":cod_cnes_dv"), codCnesDv + QLatin1Char('%')}},
                                   copiarUnidadeComMunicipio);
}

// Finds the text anywhere in the unit's name: "sul" is searched as "%sul%". The municipality's
// name, though shown in the result, is not searched.
Lista<TUnidadeSaude> TFirebirdUnidadeSaudeDAO::buscarUnidadesSaude(const QString& /*codigo*/, const QString& nome)
{
    // The name condition belongs to the join.
    const TextoLivre livre(QStringLiteral("ES.nome"), QStringLiteral(":nome"), QLatin1Char('%') + nome + QLatin1Char('%'));
    Parametros parametros;
    // The condition and its binding must come from the same livre object, so that the placeholder
    // in the statement and the bound value agree.
    livre.ligar(parametros);
    // The select ends inside the ON clause, so the condition is joined with AND, not WHERE. In an
    // inner join this filters the rows just as a WHERE would, and the parentheses around the OR
    // keep the name condition applying to both forms of the municipality's code.
    return lerLista<TUnidadeSaude>(selecaoComMunicipio
                                       + QStringList{QStringLiteral("  AND ") + livre.condicao(),
                                                     QStringLiteral("ORDER BY ES.nome")},
                                   parametros, copiarUnidadeComMunicipio);
}

// Answers 1 or 0 from the table alone, so a unit whose municipality is not found still counts as
// existing.
int TFirebirdUnidadeSaudeDAO::existiUnidadeSaude(const QString& codCnesDv)
{
    return lerUmaLinha({QStringLiteral("SELECT * FROM estabelecimento_saude"),
                        QStringLiteral("WHERE cod_cnes_dv = :cod_cnes_dv")},
                       {{QStringLiteral(":cod_cnes_dv"), codCnesDv}})
                   .has_value()
               ? 1
               : 0;
}

// Compares the whole stored name, so a name that already carries the municipality in parentheses
// does not match the plain one.
std::unique_ptr<TUnidadeSaude> TFirebirdUnidadeSaudeDAO::buscarUnidadesSaudeNome(const QString& nome)
{
    // This one reads the first row.
    auto unidades = lerLista<TUnidadeSaude>({QStringLiteral("SELECT ES.* "),
                                             QStringLiteral("FROM estabelecimento_saude ES "),
                                             QStringLiteral("where ES.nome = :nome")},
                                            {{QStringLiteral(":nome"), nome}}, copiarUnidade);
    // The empty check has to come first, since front() on an empty list is undefined. The first
    // unit is moved out to the caller and the rest are freed with the list.
    return unidades.empty() ? nullptr : std::move(unidades.front());
}

// Reads without the join: the names are the stored ones, and units with an unknown municipality
// are listed too.
Lista<TUnidadeSaude> TFirebirdUnidadeSaudeDAO::buscarTodasUnidades()
{
    return lerLista<TUnidadeSaude>({QStringLiteral("SELECT *"), QStringLiteral("FROM estabelecimento_saude"),
                                    QStringLiteral("ORDER BY cod_cnes")},
                                   {}, copiarUnidade);
}
