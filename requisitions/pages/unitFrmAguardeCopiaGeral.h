#pragma once

#include "core/ui/unitFrmAguarde.h"

// Shown, not modally, while the general copy is restored: its gauge runs
// until the caller writes "Finalizando cópia..." (setTexto), then it closes
// and is freed.
class TfrmAguardeCopiaGeral : public TfrmAguarde {
    Q_OBJECT

public:
    explicit TfrmAguardeCopiaGeral(QWidget* parent = nullptr);
};
