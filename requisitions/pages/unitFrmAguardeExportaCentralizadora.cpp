/*
 * Adds only an object name; the behaviour stays that of TfrmAguarde.
 */
#include "requisitions/pages/unitFrmAguardeExportaCentralizadora.h"

TfrmAguardeExportaCentralizadora::TfrmAguardeExportaCentralizadora(QWidget* parent)
    : TfrmAguarde(parent)
{
    setObjectName(QStringLiteral("TfrmAguardeExportaCentralizadora"));
}
