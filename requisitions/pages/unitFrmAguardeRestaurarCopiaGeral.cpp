/*
 * Sets the object name alone and overrides nothing of the base wait.
 */
#include "requisitions/pages/unitFrmAguardeRestaurarCopiaGeral.h"

TfrmAguardeRestaurarCopiaGeral::TfrmAguardeRestaurarCopiaGeral(QWidget* parent)
    : TfrmAguarde(parent)
{
    setObjectName(QStringLiteral("TfrmAguardeRestaurarCopiaGeral"));
}
