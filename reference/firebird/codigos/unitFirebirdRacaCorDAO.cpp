/*
 * Reads the raca_cor table, either whole and sorted by cod or as one row by code, and turns each
 * row into a TRacaCor through copiar. There are no writes here.
 */
#include "reference/firebird/codigos/unitFirebirdRacaCorDAO.h"

namespace {

std::unique_ptr<TRacaCor> copiar(const QSqlRecord& registro)
{
    auto linha = std::make_unique<TRacaCor>();
    linha->setCodigo(texto(registro, "cod"));
    linha->setDescricao(texto(registro, "descricao"));
    return linha;
}

} // namespace

Lista<TRacaCor> TFirebirdRacaCorDAO::buscarRacaCor()
{
    return lerLista<TRacaCor>({QStringLiteral("SELECT * FROM raca_cor"),
                                     QStringLiteral("order by cod")}, {}, copiar);
}

std::unique_ptr<TRacaCor> TFirebirdRacaCorDAO::pesquisarRacaCor(const QString& cod)
{
    const auto registro
        = lerUmaLinha({QStringLiteral("SELECT * FROM raca_cor rc"), QStringLiteral(" WHERE rc.cod = :cod")},
                      {{QStringLiteral(":cod"), cod}});
    // The optional row is dereferenced only when present; an unknown code gives a null pointer.
    return registro ? copiar(*registro) : nullptr;
}
