/*
 * Declares the Firebird implementation of the number range DAO, so that callers can work through
 * TFaixaRequisicaoDAO without depending on the SQL behind it.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "requisitions/model/unitFaixaRequisicaoDAO.h"

/* The private base lends its query helpers to the methods but hides them from callers. As the
   methods are marked override, a signature changed here and not in TFaixaRequisicaoDAO stops the
   build. */
class TFirebirdFaixaRequisicaoDAO : public TFaixaRequisicaoDAO, private TFirebirdDAO {
public:
    int inserirFaixasRequisicao(const TFaixaRequisicao* faixa) override;
    bool deletarFaixaRequisicao(const QString& competencia, const QString& tipo) override;
    std::unique_ptr<TFaixaRequisicao> buscarFaixaRequisicao(const QString& codigo) override;
    bool atualizarFaixaRequisicao(const TFaixaRequisicao* faixa) override;
    Lista<TFaixaRequisicao> buscarFaixasTipo(const QString& tipo) override;
    std::unique_ptr<TFaixaRequisicao> buscarFaixaIntervalo(const QString& inicial, const QString& final) override;
    Lista<TFaixaRequisicao> buscarTodasFaixas() override;
    bool atualizarIntervaloCompetencia(const QString& competencia, const QString& inicial,
                                       const QString& final) override;
    bool getNumRegistros(const QString& competencia, const QString& tipo) override;
    bool deletarTodas() override;
    void substituirTodas(const Lista<TFaixaRequisicao>& faixas) override;
    int buscarFaixaNumero(const QString& competencia, const QString& numero, const QString& tipo,
                          const QString& naoUsado) override;
};
