#pragma once

#include "core/ui/unitFrmAguarde.h"

// The wait of the restore of a local production copy: it reads nothing from the file.
class TfrmAguardeRestaurarCopiaGeral : public TfrmAguarde {
    Q_OBJECT

public:
    explicit TfrmAguardeRestaurarCopiaGeral(QWidget* parent = nullptr);
};
