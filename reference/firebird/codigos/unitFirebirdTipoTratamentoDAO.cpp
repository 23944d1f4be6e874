/*
 * Reads the tipo_tratamento table, either whole and sorted by cod or as one row by code, and turns
 * each row into a TTipoTratamento through copiar. There are no writes here.
 */
#include "reference/firebird/codigos/unitFirebirdTipoTratamentoDAO.h"

namespace {

std::unique_ptr<TTipoTratamento> copiar(const QSqlRecord& registro)
{
    auto linha = std::make_unique<TTipoTratamento>();
    linha->setCod(texto(registro, "cod"));
    linha->setDescricao(texto(registro, "descricao"));
    return linha;
}

} // namespace

Lista<TTipoTratamento> TFirebirdTipoTratamentoDAO::carregarTipoTratamento()
{
    return lerLista<TTipoTratamento>({QStringLiteral("SELECT * FROM tipo_tratamento "),
                                     QStringLiteral("ORDER BY cod")}, {}, copiar);
}

std::unique_ptr<TTipoTratamento> TFirebirdTipoTratamentoDAO::pesquisarTipoTratamento(const QString& cod)
{
    const auto registro = lerUmaLinha(
        {QStringLiteral("SELECT * FROM tipo_tratamento"), QStringLiteral("where tipo_tratamento.cod = :cod ")},
        {{QStringLiteral(":cod"), cod}});
    // copiar runs only when a row was found; otherwise the caller gets a null pointer and must
    // check for it.
    return registro ? copiar(*registro) : nullptr;
}
