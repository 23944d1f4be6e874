/*
 * Reads the estado_nutricional table, either whole in order of cod or one row by its cod; nothing
 * here writes to it. Both methods build their objects through copiar.
 */
#include "reference/firebird/codigos/unitFirebirdEstadoNutricionalDAO.h"

namespace {

// Takes two columns by name; others that SELECT * brings are ignored.
std::unique_ptr<TEstadoNutricional> copiar(const QSqlRecord& registro)
{
    auto linha = std::make_unique<TEstadoNutricional>();
    linha->setCod(texto(registro, "cod"));
    linha->setDescricao(texto(registro, "descricao"));
    return linha;
}

} // namespace

Lista<TEstadoNutricional> TFirebirdEstadoNutricionalDAO::buscarEstadoNutricional()
{
    return lerLista<TEstadoNutricional>({QStringLiteral("SELECT * FROM estado_nutricional "),
                                     QStringLiteral("ORDER BY cod")}, {}, copiar);
}

std::unique_ptr<TEstadoNutricional> TFirebirdEstadoNutricionalDAO::pesquisarestadonutriconal(const QString& cod)
{
    const auto registro = lerUmaLinha(
        {QStringLiteral("SELECT * FROM estado_nutricional"), QStringLiteral("where estado_nutricional.cod = :cod ")},
        {{QStringLiteral(":cod"), cod}});
    // An unknown cod gives a null pointer.
    return registro ? copiar(*registro) : nullptr;
}
