#pragma once

#include "core/ui/unitFrmAguarde.h"

// The wait of the import of a support station's production: it reads nothing from the file.
class TfrmAguardeImportApoio : public TfrmAguarde {
    Q_OBJECT

public:
    explicit TfrmAguardeImportApoio(QWidget* parent = nullptr);
};
