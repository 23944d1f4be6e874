/*
 * Picks the animated-bar wait; closing deletes it, so create it with new.
 */
#include "requisitions/pages/unitFrmAguardeCopiaGeral.h"

TfrmAguardeCopiaGeral::TfrmAguardeCopiaGeral(QWidget* parent)
    : TfrmAguarde(parent, Tipo::animarBarra)
{
    setObjectName(QStringLiteral("TfrmAguardeCopiaGeral"));
    setAttribute(Qt::WA_DeleteOnClose);
}
