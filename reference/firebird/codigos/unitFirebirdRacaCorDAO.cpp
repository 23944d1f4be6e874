#include "reference/firebird/codigos/unitFirebirdRacaCorDAO.h"

#include "core/firebird/unitFirebirdDAOFactory.h"

namespace {

std::unique_ptr<TRacaCor> copiar(const QSqlRecord& registro)
{
    auto linha = std::make_unique<TRacaCor>();
    linha->setCodigo(texto(registro, "cod"));
    linha->setDescricao(texto(registro, "descricao"));
    return linha;
}

} // namespace

std::unique_ptr<TRacaCorDAO> TFirebirdDAOFactory::getRacaCorDAO()
{
    return std::make_unique<TFirebirdRacaCorDAO>();
}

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
    return registro ? copiar(*registro) : nullptr;
}
