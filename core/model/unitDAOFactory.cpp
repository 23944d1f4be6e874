/*
 * Keeps the one installed factory maker. instalarFabrica must run before the entity operations,
 * because comDAO uses the result of getDAOFactory(1) without a null check.
 */
#include "core/model/unitDAOFactory.h"

#include <utility>

namespace {

TDAOFactory::Criador criadorInstalado = nullptr;

} // namespace

TDAOFactory::~TDAOFactory() = default;

std::unique_ptr<TDAOFactory> TDAOFactory::getDAOFactory(int tipo)
{
    if (tipo == 1 && criadorInstalado)
        return criadorInstalado();
    return nullptr;
}

TDAOFactory::Criador TDAOFactory::instalarFabrica(Criador criar)
{
    // After the swap criar holds the previous maker, nullptr on the first installation.
    std::swap(criadorInstalado, criar);
    return criar;
}
