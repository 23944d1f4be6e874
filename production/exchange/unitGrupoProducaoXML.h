#pragma once

// The group "Exportação/Importação da Produção" of the "Banco de Dados" page:
// the station exports the competence's production to an XML file (an
// auxiliary station then starts the next month empty); the centralizing
// station imports the files of its auxiliary stations. The permissions enable
// the import on a centralizing station only.

#include "production/exchange/unitImportacaoExportacaoProducao.h"

#include <QWidget>
#include <memory>

class QProgressBar;
class TfrmPrincipal;

// The gauge of the group's export and import: its maximum the rows, its
// value moved only when the percentage it shows changes (moving it repaints
// the bar); the window handles its events after every row.
ProgressoProducao progressoNaBarra(QProgressBar* barra);

namespace Ui {
class TGrupoProducaoXML;
}

class TGrupoProducaoXML : public QWidget {
    Q_OBJECT

public:
    explicit TGrupoProducaoXML(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TGrupoProducaoXML() override;

    // A competence without attendances is only told; otherwise the questions
    // of confirmarExportacao, the backup (a failed one stops here), then the
    // file of the station's competence; on an auxiliary station, once the file
    // has been read back whole, the professionals, their links and the
    // competence's attendances are deleted.
    void btnExportarProducaoClick();
    // A file chosen that does not end in ".xml" is refused.
    void btnLocalizarArquivoXMLDaProducaoAmbulatorialClick();
    // The chosen VOQ_ file, all or nothing; once per unit and competence.
    void btnImportarArquivoXMLDaProducaoAmbulatorialClick();

private:
    // Whether the export goes on: the competence has attendances (else the
    // user is told), a file there holding more attendances is replaced only
    // when the user says so, and an auxiliary station's user agrees to the
    // deletes. Every question defaults to "Não".
    static bool confirmarExportacao(const QString& mes, const QString& ano, const QString& arquivo, bool auxiliar);

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TGrupoProducaoXML> ui;
    bool importando = false;
};
