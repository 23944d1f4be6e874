#pragma once

#include "production/exchange/unitImportacaoExportacaoProducao.h"

class TImportacaoExportacaoProducaoDAO {
public:
    virtual ~TImportacaoExportacaoProducaoDAO() = default;

    // The attendances of the competence, as many as its file would hold.
    virtual int contarAtendimentosDaCompetencia(const QString& mes, const QString& ano) = 0;

    // Writes the competence's attendances, each with the patient of its CNS,
    // to the file; the attendances written. Raises on any failure, and then
    // no file is left behind.
    virtual int gerarArquivoXMLDaProducaoAmbulatorial(const QString& mes, const QString& ano, const QString& arquivo,
                                                      const ProgressoProducao& progresso) = 0;
    // Every attendance of the file, checked and written as it is read, and
    // the patients new here in one transaction (joining the caller's when one
    // is open); raises on any failure, with nothing written, as
    // TImportacaoExportacaoProducao's operation of the same name says. The
    // attendances written of an indigenous patient (race 05) whose register
    // holds no ethnicity (the file carries none).
    virtual int importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal(
        const QString& arquivo, const ProgressoProducao& progresso,
        const QString& codMunicipio, const QString& mes, const QString& ano) = 0;
};
