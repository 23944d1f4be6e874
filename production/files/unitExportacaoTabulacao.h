#pragma once

// The tabulation export: reference tables and requisition production written
// as dBase tables into the "tabulacao" folder of the program, for the
// external tabulation program that reads them there.

#include "production/files/unitTabelaDBF.h"

#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QProgressBar;

// One step: its label, its file, the fields and the writer of its records
// (none: the old file is only deleted), and what it says when it fails.
struct PassoTabulacao {
    QString rotulo;
    QString arquivo;
    std::vector<CampoDBF> campos;
    // Writes the records through `gravar`, telling the count first.
    std::function<void(const std::function<void(int total)>& iniciar,
                       const std::function<void(const QStringList&)>& gravar)>
        escritor;
    QString falha;
};

// The eight steps in order.
std::vector<PassoTabulacao> passosTabulacao();

// The folder of the tables in the program folder, made when missing.
QString pastaTabulacao();

// Runs the steps into the folder: each sets the label, deletes its old file
// and writes the new one under a temporary name, renamed when whole. A step
// that fails leaves neither file, shows its "##Error: ..." warning and ends
// the export (the later files stay as they were). False then.
bool exportarTabulacao(const QString& pasta, QProgressBar* gauge, QLabel* rotulo,
                       const std::vector<PassoTabulacao>& passos = passosTabulacao());
