#pragma once

#include "requisitions/model/unitRequisicao.h"

class QProgressBar;

// The requisitions and their procedures. A statement that fails raises
// ErroBanco (ErroBloqueio when another station holds the row); false, 0 or an
// empty list only say that no row matched (or no requisition was given).
// Every write keyed by number also names the kind. Each write commits alone
// unless the caller holds a transaction (emUmaTransacao).
class TRequisicaoDAO {
public:
    virtual ~TRequisicaoDAO() = default;

    // Rows inserted (-1 without a requisition). The keying date and time are the clock's now.
    virtual int inserirRequisicao(const TRequisicao* requisicao) = 0;
    // The requisition and its history; true when the requisition was there.
    virtual bool deletarRequisicao(const QString& codigo, const QString& tipo) = 0;
    virtual std::unique_ptr<TRequisicao> buscarRequisicao(const QString& codigo, const QString& tipo) = 0;
    // Rewrites the requisition of its own number and kind (the keying moment stays).
    virtual bool atualizarRequisicao(const TRequisicao* requisicao) = 0;
    // Sets that competence on every requisition; rows changed, 0 for an empty competence.
    virtual int atualizarCompetencia(const QString& competencia) = 0;
    // Every requisition by number, the gauge (when given) following the rows.
    virtual Lista<TRequisicao> buscarTodasRequisicoes(QProgressBar* medidor) = 0;
    // Every requisition by number; the age goes into the age band's code.
    virtual Lista<TRequisicao> buscarRequisicoes() = 0;
    // Those whose number begins with codigo (every kind; the second: of one
    // kind), with the residence read under its short name, the age band
    // and the attendance group; the age is not read.
    virtual Lista<TRequisicao> buscarRequisicoesCodigo(const QString& codigo) = 0;
    virtual Lista<TRequisicao> buscarRequisicoesTipo(const QString& codigo, const QString& tipo) = 0;
    // Those of the filter's kind whose competence is the filter's (any, when
    // empty) and whose number and patient's name begin with the filter's.
    virtual Lista<TRequisicao> pesquisarRequisicoes(const TRequisicao* filtro) = 0;
    virtual int getNumRegistros() = 0;
    virtual bool deletarTodasRequisicoes() = 0;
    // How many requisitions have that number and kind.
    virtual int existiRequisicao(const QString& codigo, const QString& tipo) = 0;
    // Each procedure of the requisition on its own: one that fails is left
    // out and the rest go on. Procedures inserted.
    virtual int inserirProcedimentosRequisicao(const TRequisicao* requisicao) = 0;
    // The procedures found in the procedure table, with their positions.
    virtual Lista<TProcedimento> buscarProcedimentosRequisicao(const QString& codigo, const QString& tipo) = 0;
    // The procedures and their history, together; true when procedures were there.
    virtual bool deletarProcedimentosRequisicao(const QString& codigo, const QString& tipo) = 0;
    virtual bool existiProcedimentoRequisicao(const QString& codProcedimento, const QString& codigo,
                                              const QString& tipo) = 0;
    virtual int contarProcedimentosRequisicao(const QString& codigo, const QString& tipo) = 0;
    // The procedure, then its history; true when the history held it.
    virtual bool deletarProcedimentoRequisicao(const QString& codProcedimento, const QString& codigo,
                                               const QString& tipo) = 0;
    virtual bool deletarTodosProcedimentosRequisicao() = 0;
    // True when a range of that kind holds the number and the competence
    // (AAAAMM) lies from the range's competence to its validity.
    virtual bool validarFaixaRequisicao(const QString& competencia, const QString& tipo, const QString& numero) = 0;
};
