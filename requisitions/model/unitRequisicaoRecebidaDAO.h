#pragma once

#include "requisitions/model/unitRequisicaoRecebida.h"

#include <memory>

class QProgressBar;

// The received requisitions and their procedures. A statement that fails
// raises ErroBanco; false, 0 or an empty list only say that no row matched
// (or none was given). The writes keyed by number also name the kind.
class TRequisicaoRecebidaDAO {
public:
    virtual ~TRequisicaoRecebidaDAO() = default;

    // Rows inserted; -1 without a requisition. A failure raises ErroBanco
    // "Erro ao tentar inserir requisições. " + CR + "Atualize os
    // estabelecimentos de saúde, e tente novamente".
    virtual int inserirRequisicaoRecebida(const TRequisicaoRecebida* recebida) = 0;
    virtual bool deletarRequisicaoRecebida(const QString& codigo, const QString& tipo) = 0;
    // Without its procedures.
    virtual std::unique_ptr<TRequisicaoRecebida> buscarRequisicaoRecebida(const QString& codigo,
                                                                          const QString& tipo) = 0;
    // Rewrites the requisition of its number and kind.
    virtual bool atualizarRequisicaoRecebida(const TRequisicaoRecebida* recebida) = 0;
    // Each procedure on its own, in order, until one fails: then 0, and those
    // before it stay. Else the procedures inserted.
    virtual int inserirProcedimentosRecebidos(const TRequisicaoRecebida* recebida) = 0;
    // The procedures found in the procedure table, with their positions (0
    // where none was written; the second in the order of their positions).
    virtual Lista<TProcedimento> buscarProcedimentosRecebidos(const QString& codigo, const QString& tipo) = 0;
    virtual bool deletarProcedimentosRecebidos(const QString& codigo, const QString& tipo) = 0;
    virtual bool existiRequisicaoRecebida(const QString& codigo, const QString& tipo) = 0;
    virtual int getNumRegistros() = 0;
    // Every one by number, the gauge (when given) following the rows.
    virtual Lista<TRequisicaoRecebida> buscarTodasRequisicoesRecebidas(QProgressBar* medidor) = 0;
    virtual Lista<TProcedimento> buscarTodosProcedimentosRecebidos(const QString& codigo, const QString& tipo) = 0;
};
