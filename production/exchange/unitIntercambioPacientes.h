#pragma once

// The group "Exportação/Importação de Pacientes" of the "Banco de Dados"
// page: the whole patient table written to and read from
// exportacao/PACIENTE.xml, an XML data packet.

#include <QObject>
#include <QString>

class QProgressBar;
class QPushButton;
class QWidget;

class TIntercambioPacientes : public QObject {
    Q_OBJECT

public:
    // The group's content: the two buttons and the gauge below them, with
    // their handlers; the program puts it into the "Banco de Dados" page.
    static QWidget* montar();

    // Every patient to <program folder>/exportacao/PACIENTE.xml; no file for
    // an empty table.
    void btnExportarPacienteClick();
    // The patients of a chosen file whose CNS is not registered here, each
    // under the next free code of this station, all in one transaction: a
    // failure leaves the table as it was. A file without records, or with a
    // record without CNS, is refused before anything is written. The gauge
    // follows the records.
    void btnImportarPacienteClick();

private:
    explicit TIntercambioPacientes(QWidget* grupo);

    QPushButton* exportar = nullptr;
    QPushButton* importar = nullptr;
    QProgressBar* progresso = nullptr;
};
