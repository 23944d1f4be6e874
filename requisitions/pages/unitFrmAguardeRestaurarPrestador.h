#pragma once

#include "core/ui/unitFrmAguarde.h"

// The wait of the restore of a provider's production: it reads nothing from the file.
class TfrmAguardeRestaurarPrestador : public TfrmAguarde {
    Q_OBJECT

public:
    explicit TfrmAguardeRestaurarPrestador(QWidget* parent = nullptr);
};
