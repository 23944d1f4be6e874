#pragma once

#include "core/ui/unitFrmAguarde.h"

// The wait of the restore of the received and distributed requisition ranges: it reads nothing from the file.
class TfrmAguardeRestaurarFaixaReqRec : public TfrmAguarde {
    Q_OBJECT

public:
    explicit TfrmAguardeRestaurarFaixaReqRec(QWidget* parent = nullptr);
};
