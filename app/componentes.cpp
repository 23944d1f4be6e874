#include "app/componentes.h"

#include "core/firebird/unitFirebirdDAOFactory.h"
#include "core/platform/unitPlataforma.h"
#include "core/ui/unitFrmErro.h"

// Here rather than in core: its virtual table comes with it (see the declaration).
TFirebirdDAOFactory::~TFirebirdDAOFactory() = default;

namespace {

std::unique_ptr<TDAOFactory> criarFabricaFirebird()
{
    return std::make_unique<TFirebirdDAOFactory>();
}

} // namespace

void instalarComponentes()
{
    Plataforma::instalarDialogoErro(&TfrmErro::exibir);
    TDAOFactory::instalarFabrica(&criarFabricaFirebird);
}
