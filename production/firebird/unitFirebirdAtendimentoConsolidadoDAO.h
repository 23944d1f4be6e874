/*
 * Declares the Firebird implementation of the consolidated attendance interface: saving, listing
 * and generating a month's lines, plus the selection of the individualized rows behind them.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "production/model/unitAtendimentoConsolidadoDAO.h"

// TFirebirdDAO is inherited privately: its database helpers serve the methods here and stay out of
// reach for callers, who work through TAtendimentoConsolidadoDAO.
class TFirebirdAtendimentoConsolidadoDAO : public TAtendimentoConsolidadoDAO, private TFirebirdDAO {
public:
    int inserirAtendimentoConsolidado(const TAtendimentoConsolidado* linha) override;
    int excluirAtendimentoConsolidado(const TAtendimentoConsolidado* linha) override;
    int atualizarAtendimentoConsolidado(const TAtendimentoConsolidado* linha) override;
    int getMaxCodigo() override;
    Lista<TAtendimentoConsolidado> buscarAtendimentosConsolidados(int mes, int ano, bool gerar) override;
    Lista<TAtendimentoConsolidado> consultarAtendimentosConsolidados(int mes, int ano,
                                                                     const TAtendimentoConsolidado& filtro) override;
    std::unique_ptr<TAtendimentoConsolidado> buscarAtendimentoConsolidado(const QString& codigo) override;
    int getNumRegistros(const QString& mes, const QString& ano) override;
    qint64 getSomaCodigos(const QString& mes, const QString& ano) override;

    // The codes of the individualized rows the BPA-C aggregation reads, with
    // its :mes and :ano.
    static QStringList instrucaoCodigosBPAC();
};
