/*
 * Firebird implementation of the table writer and key reader. The database helpers are inherited
 * privately, so users reach it only through the TSIASUSDAO operations.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/unitSIASUSDAO.h"

class TFirebirdSIASUSDAO : public TSIASUSDAO, private TFirebirdDAO {
public:
    bool executarComando(const QString& tabela, const TCamposSIASUS& campos, const QString& operacao, int nCampos,
                         int nChaves) override;
    bool existeRegistro(const QString& tabela, const TCamposSIASUS& campos, int nCampos) override;
    TChavesTabela lerChaves(const QString& tabela, const QStringList& colunas) override;
};
