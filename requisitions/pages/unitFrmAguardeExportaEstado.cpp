/*
 * Names the wait; the second path is handled inline in the header.
 */
#include "requisitions/pages/unitFrmAguardeExportaEstado.h"

TfrmAguardeExportaEstado::TfrmAguardeExportaEstado(QWidget* parent)
    : TfrmAguarde(parent)
{
    setObjectName(QStringLiteral("TfrmAguardeExportaEstado"));
}
