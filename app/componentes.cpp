#include "app/componentes.h"

#include "core/platform/unitPlataforma.h"
#include "core/ui/unitFrmErro.h"

void instalarComponentes()
{
    Plataforma::instalarDialogoErro(&TfrmErro::exibir);
}
