#pragma once

#include "core/unitFirebirdDAO.h"
#include "production/unitImportacaoExportacaoProducaoDAO.h"

class TFirebirdImportacaoExportacaoProducaoDAO : public TImportacaoExportacaoProducaoDAO, private TFirebirdDAO {
public:
    int gerarArquivoXMLDaProducaoAmbulatorial(const QString& mes, const QString& ano, const QString& arquivo,
                                              const ProgressoProducao& progresso) override;
    void importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal(const std::vector<TAtendimentoXML>& documento,
                                                                      const ProgressoProducao& progresso,
                                                                      const QString& codMunicipio, const QString& mes,
                                                                      const QString& ano) override;

    // The export's statement, with its :mes and :ano: one row an attendance
    // of the competence, by code, with the columns of its patient (one
    // patient at most, whatever the register holds under that CNS).
    static QStringList instrucaoExportacao();
};
