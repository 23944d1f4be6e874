#pragma once

#include "requisitions/model/unitRequisicaoDistribuida.h"

#include <QStringList>
#include <QVariantMap>
#include <memory>

class QProgressBar;

// The distributed requisitions. A statement that fails raises ErroBanco;
// false, 0 or an empty list only say that no row matched (or none was given).
// The writes keyed by number also name the kind.
class TRequisicaoDistribuidaDAO {
public:
    virtual ~TRequisicaoDistribuidaDAO() = default;

    // Rows inserted; -1 without a form.
    virtual int inserirRequisicaoDistribuida(const TRequisicaoDistribuida* distribuida) = 0;
    virtual bool deletarRequisicaoDistribuida(const QString& codigo, const QString& tipo) = 0;
    // A form of that number (of any kind, or of that kind).
    virtual std::unique_ptr<TRequisicaoDistribuida> buscarRequisicaoDistribuida(const QString& codigo) = 0;
    virtual std::unique_ptr<TRequisicaoDistribuida> buscarRequisicaoDistribuidaPorTipo(const QString& codigo,
                                                                                      const QString& tipo) = 0;
    // Rewrites the form of its number and kind.
    virtual bool alterarRequisicaoDistribuida(const TRequisicaoDistribuida* distribuida) = 0;
    virtual bool registrarUsoRequisicao(const QString& codigo, const QString& flgUsada, const QString& mesUsada,
                                        const QString& unidadeUsada, const QString& tipo) = 0;
    virtual bool atualizarRequisicaoDistribuida(const QString& codigo, const QString& flgUsada,
                                                const QString& tipo) = 0;
    virtual bool distribuirRequisicao(const QString& codigo, const QString& mesDistribuicao,
                                      const QString& unidadeDistribuicao, const QString& tipo) = 0;
    // Those whose number begins with codigo (of any kind, or of that kind).
    virtual Lista<TRequisicaoDistribuida> pesquisarRequisicoesDistribuidas(const QString& codigo) = 0;
    virtual Lista<TRequisicaoDistribuida> pesquisarRequisicoesDistribuidasPorTipo(const QString& codigo,
                                                                                  const QString& tipo) = 0;
    // Every form by number, the units' CNES also without check digit, the
    // gauge (when given) following the rows.
    virtual Lista<TRequisicaoDistribuida> carregarRequisicoesDistribuidas(QProgressBar* medidor) = 0;
    virtual bool existemRequisicoesDistribuidas() = 0;
    // How many forms have that number (of any kind, or of that kind).
    virtual int existeRequisicaoDistribuida(const QString& codigo) = 0;
    virtual int existeRequisicaoDistribuidaPorTipo(const QString& codigo, const QString& tipo) = 0;
    // The forms of those kinds ("P", "M", "A") and, unless empty, those use
    // flags ("N", "S", "C"), by kind.
    virtual Lista<TRequisicaoDistribuida> buscarRequisicoesPorTipoESituacao(const QStringList& tipos,
                                                                            const QStringList& situacoes) = 0;
    // Sets the report module's qryRequisicaoUnidadeDistribuida to the forms
    // with the name of the unit they went to and of the unit that used them,
    // filtered by each argument that is not empty; answers the values to
    // open it with.
    virtual QVariantMap prepararRelatorioRequisicoesUnidade(const QStringList& tipos, const QStringList& situacoes,
                                                            const QString& mesRecebe, const QString& codCnesDv) = 0;
};
