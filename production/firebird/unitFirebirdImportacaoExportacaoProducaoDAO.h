#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "production/model/unitImportacaoExportacaoProducaoDAO.h"

#include <QHash>

class TFirebirdImportacaoExportacaoProducaoDAO : public TImportacaoExportacaoProducaoDAO, private TFirebirdDAO {
public:
    int contarAtendimentosDaCompetencia(const QString& mes, const QString& ano) override;
    int gerarArquivoXMLDaProducaoAmbulatorial(const QString& mes, const QString& ano, const QString& arquivo,
                                              const ProgressoProducao& progresso) override;
    int importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal(const QString& arquivo,
                                                                      const ProgressoProducao& progresso,
                                                                      const QString& codMunicipio, const QString& mes,
                                                                      const QString& ano) override;

    // The export's statement, with its :mes and :ano: the competence's
    // attendances by code, each with the columns of the patient of its CNS
    // (a CNS registered twice gives two rows in a row, by patient code), and
    // the attendance's code last.
    static QStringList instrucaoExportacao();

private:
    // Whether the competence's attendances of the unit stored here are more
    // than the `gravados` that the import wrote of it (read inside the write
    // transaction): another import of the unit's production.
    bool producaoJaImportada(const QString& cnes, int gravados, const Parametros& competencia);
};
