/*
 * Maintains the tipo_atendimento table and reads it back as TTipoAtendimento objects. The model
 * holds cod as text, so methods that match or store an exact code first pass it through
 * converterInteiro, while the prefix search binds text. Rows reach the caller through copiar. The
 * full listing leaves out a range of codes that the other searches still return.
 */
#include "reference/firebird/codigos/unitFirebirdTipoAtendimentoDAO.h"

#include "core/platform/unitUteis.h"

namespace {

std::unique_ptr<TTipoAtendimento> copiar(const QSqlRecord& registro)
{
    auto tipo = std::make_unique<TTipoAtendimento>();
    tipo->setCod(texto(registro, "cod"));
    tipo->setDescricao(texto(registro, "descricao"));
    tipo->setCodValido(texto(registro, "cod_valido"));
    return tipo;
}

} // namespace

int TFirebirdTipoAtendimentoDAO::inserirTipoAtendimento(const TTipoAtendimento* tipo)
{
    // Checked before tipo->getCod() is evaluated for the parameters; -1 marks the null case.
    if (!tipo)
        return -1;
    // Only cod is converted to an integer; cod_valido is stored as the model's text.
    return executarEscrita({QStringLiteral("INSERT INTO tipo_atendimento (cod, descricao, cod_valido)"),
                            QStringLiteral("VALUES"),
                            QStringLiteral("(:cod, :descricao, :cod_valido)")},
                           {{QStringLiteral(":cod"), converterInteiro(tipo->getCod())},
                            {QStringLiteral(":descricao"), tipo->getDescricao()},
                            {QStringLiteral(":cod_valido"), tipo->getCodValido()}});
}

bool TFirebirdTipoAtendimentoDAO::deletarTipoAtendimento(const QString& cod)
{
    // The number from executarEscrita is reduced to a yes or no, true only above zero.
    return executarEscrita({QStringLiteral("DELETE FROM tipo_atendimento"), QStringLiteral("WHERE cod = :cod")},
                           {{QStringLiteral(":cod"), converterInteiro(cod)}})
           > 0;
}

std::unique_ptr<TTipoAtendimento> TFirebirdTipoAtendimentoDAO::buscarTipoAtendimento(const QString& cod)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM tipo_atendimento"),
                                       QStringLiteral("WHERE cod = :cod"),
                                       QStringLiteral("ORDER BY descricao")},
                                      {{QStringLiteral(":cod"), converterInteiro(cod)}});
    // Null when no row has the code. Codes left out of the full listing can still be found here.
    return registro ? copiar(*registro) : nullptr;
}

bool TFirebirdTipoAtendimentoDAO::atualizarTipoAtendimento(const TTipoAtendimento* tipo)
{
    if (!tipo)
        return false;
    // Converted once and bound twice, as the new value and as the search key, so the two cannot
    // differ and the row keeps its code. Only descricao and cod_valido can change.
    const int cod = converterInteiro(tipo->getCod());
    return executarEscrita({QStringLiteral("UPDATE tipo_atendimento SET"),
                            QStringLiteral("  cod        = :cod,"),
                            QStringLiteral("  descricao  = :descricao,"),
                            QStringLiteral("  cod_valido = :cod_valido"),
                            QStringLiteral("WHERE cod = :chave")},
                           {{QStringLiteral(":cod"), cod},
                            {QStringLiteral(":descricao"), tipo->getDescricao()},
                            {QStringLiteral(":cod_valido"), tipo->getCodValido()},
                            {QStringLiteral(":chave"), cod}})
           > 0;
}

Lista<TTipoAtendimento> TFirebirdTipoAtendimentoDAO::buscarTiposAtendimentoCodigo(const QString& prefixo)
{
    // LIKE compares the code as text, so prefix 1 becomes 1% and matches 1, 10 and 13, but not 21.
    // That is why the prefix is not converted to an integer.
    return lerLista<TTipoAtendimento>({QStringLiteral("SELECT * FROM tipo_atendimento"),
                                       QStringLiteral("WHERE cod LIKE :prefixo"),
                                       QStringLiteral("ORDER BY descricao")},
                                      {{QStringLiteral(":prefixo"), prefixo + QLatin1Char('%')}}, copiar);
}

Lista<TTipoAtendimento> TFirebirdTipoAtendimentoDAO::buscarTiposAtendimento()
{
    // BETWEEN includes both ends: codes 13, 14, 15 and 16 are left out, while 12 and 17 stay. This
    // listing is sorted by code, unlike the prefix search, which is sorted by description.
    return lerLista<TTipoAtendimento>({QStringLiteral("SELECT * FROM tipo_atendimento ta "),
                                       QStringLiteral("where ta.cod not between 13 and 16 "),
                                       QStringLiteral("ORDER BY cod")},
                                      {}, copiar);
}

int TFirebirdTipoAtendimentoDAO::getMaxCodigo()
{
    // On an empty table MAX still gives one row, holding NULL, so the result then depends on how
    // lerInteiro treats NULL. This covers every code, including those hidden from the listing.
    return lerInteiro({QStringLiteral("SELECT MAX(COD) as COD FROM TIPO_ATENDIMENTO")});
}
