#pragma once

#include "requisitions/model/unitRequisicaoRejeitada.h"

#include <memory>

class QProgressBar;

// The rejected requisitions and their procedures. A statement that fails
// raises ErroBanco; false, 0 or an empty list only say that no row matched
// (or none was given). The writes keyed by number also name the kind.
class TRequisicaoRejeitadaDAO {
public:
    virtual ~TRequisicaoRejeitadaDAO() = default;

    // Rows inserted; -1 without a requisition.
    virtual int inserirRequisicaoRejeitada(const TRequisicaoRejeitada* rejeitada) = 0;
    virtual bool deletarRequisicaoRejeitada(const QString& codigo, const QString& tipo) = 0;
    // Without its procedures.
    virtual std::unique_ptr<TRequisicaoRejeitada> buscarRequisicaoRejeitada(const QString& codigo,
                                                                            const QString& tipo) = 0;
    // Rewrites the requisition of its number and kind.
    virtual bool atualizarRequisicaoRejeitada(const TRequisicaoRejeitada* rejeitada) = 0;
    // Each procedure on its own: one that fails is left out and the rest go
    // on. Procedures inserted.
    virtual int inserirProcedimentosRejeitados(const TRequisicaoRejeitada* rejeitada) = 0;
    // The procedures found in the procedure table, with their positions
    // (the second in the order of their positions).
    virtual Lista<TProcedimento> buscarProcedimentosRejeitados(const QString& codigo, const QString& tipo) = 0;
    virtual bool deletarProcedimentosRejeitados(const QString& codigo, const QString& tipo) = 0;
    virtual bool existeRequisicaoRejeitada(const QString& codigo, const QString& tipo) = 0;
    // Every one by number, the gauge (when given) following the rows.
    virtual Lista<TRequisicaoRejeitada> carregarRequisicoesRejeitadas(QProgressBar* medidor) = 0;
    virtual int getTotalRequisicoesRejeitadas() = 0;
    virtual Lista<TProcedimento> buscarProcedimentosRejeitadosOrdenados(const QString& codigo,
                                                                        const QString& tipo) = 0;
};
