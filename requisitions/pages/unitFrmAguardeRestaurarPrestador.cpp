/*
 * Sets the object name alone; the base class does the waiting.
 */
#include "requisitions/pages/unitFrmAguardeRestaurarPrestador.h"

TfrmAguardeRestaurarPrestador::TfrmAguardeRestaurarPrestador(QWidget* parent)
    : TfrmAguarde(parent)
{
    setObjectName(QStringLiteral("TfrmAguardeRestaurarPrestador"));
}
