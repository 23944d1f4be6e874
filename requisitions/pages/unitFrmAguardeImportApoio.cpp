/*
 * Names the wait and overrides none of the inherited behaviour.
 */
#include "requisitions/pages/unitFrmAguardeImportApoio.h"

TfrmAguardeImportApoio::TfrmAguardeImportApoio(QWidget* parent)
    : TfrmAguarde(parent)
{
    setObjectName(QStringLiteral("TfrmAguardeImportApoio"));
}
