/*
 * Declares the Firebird version of the TParametroCriticaDAO interface. The names are close:
 * buscarParametroCriticas returns one record for an exact codigo, or null, while
 * buscarParametrosCritica returns a list for a prefix. Both deletions report success as a boolean.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitParametroCriticaDAO.h"

class TFirebirdParametroCriticaDAO : public TParametroCriticaDAO, private TFirebirdDAO {
public:
    int inserirParametroCritica(const TParametroCritica* critica) override;
    bool deletarParametroCritica(const QString& codigo) override;
    bool deletarTodosParametros() override;
    std::unique_ptr<TParametroCritica> buscarParametroCriticas(const QString& codigo) override;
    std::unique_ptr<TParametroCritica> pesquisarParametroCritica(const TParametroCritica* critica) override;
    bool atualizarParametroCritica(const TParametroCritica* critica) override;
    Lista<TParametroCritica> buscarParametrosCritica(const QString& codigo) override;
    Lista<TParametroCritica> buscarTodosParametrosCritica() override;
};
