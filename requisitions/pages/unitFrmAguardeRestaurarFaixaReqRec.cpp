/*
 * Sets the object name alone; everything else is inherited from TfrmAguarde.
 */
#include "requisitions/pages/unitFrmAguardeRestaurarFaixaReqRec.h"

TfrmAguardeRestaurarFaixaReqRec::TfrmAguardeRestaurarFaixaReqRec(QWidget* parent)
    : TfrmAguarde(parent)
{
    setObjectName(QStringLiteral("TfrmAguardeRestaurarFaixaReqRec"));
}
