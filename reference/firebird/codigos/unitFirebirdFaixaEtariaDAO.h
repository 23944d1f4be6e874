/*
 * Declares Firebird access to TFaixaEtaria records behind the TFaixaEtariaDAO interface. The
 * private base TFirebirdDAO keeps the shared database helpers out of reach of callers, who see
 * just the overridden operations.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitFaixaEtariaDAO.h"

class TFirebirdFaixaEtariaDAO : public TFaixaEtariaDAO, private TFirebirdDAO {
public:
    int inserirFaixaEtaria(const TFaixaEtaria* faixa) override;
    bool deletarFaixaEtaria(const QString& codigo) override;
    std::unique_ptr<TFaixaEtaria> buscarFaixaEtaria(const QString& codigo) override;
    bool atualizarFaixaEtaria(const TFaixaEtaria* faixa) override;
    Lista<TFaixaEtaria> buscarFaixasEtariasTipo(const QString& prefixo, const QString& tipo) override;
    Lista<TFaixaEtaria> buscarFaixasEtarias(const QString& prefixo) override;
};
