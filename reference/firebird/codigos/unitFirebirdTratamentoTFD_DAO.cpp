/*
 * Reads the tratamento_tfd table, either whole and sorted by cod or as one row by code, and turns
 * each row into a TTratamentoTFD through copiar. There are no writes here.
 */
#include "reference/firebird/codigos/unitFirebirdTratamentoTFD_DAO.h"

namespace {

std::unique_ptr<TTratamentoTFD> copiar(const QSqlRecord& registro)
{
    auto linha = std::make_unique<TTratamentoTFD>();
    // The column is cod but the model calls it codigo.
    linha->setCodigo(texto(registro, "cod"));
    linha->setDescricao(texto(registro, "descricao"));
    return linha;
}

} // namespace

Lista<TTratamentoTFD> TFirebirdTratamentoTFD_DAO::carregarTratamentoTFD()
{
    return lerLista<TTratamentoTFD>({QStringLiteral("SELECT * FROM tratamento_tfd "),
                                     QStringLiteral("ORDER BY cod")}, {}, copiar);
}

std::unique_ptr<TTratamentoTFD> TFirebirdTratamentoTFD_DAO::pesquisarTratamentoTFD(const QString& cod)
{
    const auto registro
        = lerUmaLinha({QStringLiteral("SELECT * FROM tratamento_tfd ttfd"), QStringLiteral(" WHERE ttfd.cod = :cod")},
                      {{QStringLiteral(":cod"), cod}});
    // An unknown code gives a null pointer.
    return registro ? copiar(*registro) : nullptr;
}
