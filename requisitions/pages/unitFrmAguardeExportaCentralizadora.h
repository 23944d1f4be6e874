#pragma once

#include "core/ui/unitFrmAguarde.h"

// The wait of the export to the centralizing machine: it writes no file.
class TfrmAguardeExportaCentralizadora : public TfrmAguarde {
    Q_OBJECT

public:
    explicit TfrmAguardeExportaCentralizadora(QWidget* parent = nullptr);
};
