/*
 * Puts health unit storage in Firebird behind the TUnidadeSaudeDAO interface, with the SQL helpers
 * of TFirebirdDAO inherited privately. Found units belong to the caller.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitUnidadeSaudeDAO.h"

class TFirebirdUnidadeSaudeDAO : public TUnidadeSaudeDAO, private TFirebirdDAO {
public:
    int inserirUnidadeSaude(const TUnidadeSaude* unidade) override;
    bool deletarUnidadeSaude(const QString& codCnesDv) override;
    std::unique_ptr<TUnidadeSaude> buscarUnidadeSaude(const QString& codCnesDv) override;
    /* Returns the unit's name as stored, while buscarUnidadeSaude adds the municipality's name. */
    std::unique_ptr<TUnidadeSaude> buscarUnidadeSaudeCodigo(const QString& codCnesDv) override;
    /* Inserts the unit when its code is not stored yet. */
    bool atualizarUnidadeSaude(const TUnidadeSaude* unidade) override;
    Lista<TUnidadeSaude> buscarUnidadesSaudeCodigo(const QString& codCnesDv) override;
    Lista<TUnidadeSaude> buscarUnidadesSaude(const QString& codigo, const QString& nome) override;
    int existiUnidadeSaude(const QString& codCnesDv) override;
    std::unique_ptr<TUnidadeSaude> buscarUnidadesSaudeNome(const QString& nome) override;
    Lista<TUnidadeSaude> buscarTodasUnidades() override;
};
