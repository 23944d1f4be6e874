#pragma once

#include "core/ui/unitFrmAguarde.h"

// The wait of the state export: it keeps the two export files' paths and
// writes neither.
class TfrmAguardeExportaEstado : public TfrmAguarde {
    Q_OBJECT

public:
    explicit TfrmAguardeExportaEstado(QWidget* parent = nullptr);

    // The second export file.
    void setDiretorio(const QString& caminho) { segundoCaminho = caminho; }
    QString diretorio() const { return segundoCaminho; }

private:
    QString segundoCaminho;
};
