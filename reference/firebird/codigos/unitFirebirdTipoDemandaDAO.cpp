/*
 * Reads the tipo_demanda table, either whole and sorted by cod or as one row by code, and turns
 * each row into a TTipoDemanda through copiar. There are no writes here.
 */
#include "reference/firebird/codigos/unitFirebirdTipoDemandaDAO.h"

namespace {

std::unique_ptr<TTipoDemanda> copiar(const QSqlRecord& registro)
{
    auto linha = std::make_unique<TTipoDemanda>();
    linha->setCod(texto(registro, "cod"));
    linha->setDescricao(texto(registro, "descricao"));
    return linha;
}

} // namespace

Lista<TTipoDemanda> TFirebirdTipoDemandaDAO::carregarTipoDemanda()
{
    return lerLista<TTipoDemanda>({QStringLiteral("SELECT * FROM tipo_demanda "),
                                     QStringLiteral("ORDER BY cod")}, {}, copiar);
}

std::unique_ptr<TTipoDemanda> TFirebirdTipoDemandaDAO::pesquisarTipoDemanda(const QString& cod)
{
    const auto registro
        = lerUmaLinha({QStringLiteral("SELECT * FROM tipo_demanda"), QStringLiteral("where tipo_demanda.cod = :cod ")},
                      {{QStringLiteral(":cod"), cod}});
    // A missing row is reported as a null pointer, not as an empty object, so test before use.
    return registro ? copiar(*registro) : nullptr;
}
