#pragma once

#include "core/model/unitParametroCritica.h"

class TParametroCriticaDAO {
public:
    virtual ~TParametroCriticaDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row), also in the deletes, updates and checks that
    // answer bool: false only says that no row matched (or none was given).
    virtual int inserirParametroCritica(const TParametroCritica* critica) = 0;
    virtual bool deletarParametroCritica(const QString& codigo) = 0;
    virtual bool deletarTodosParametros() = 0;
    virtual std::unique_ptr<TParametroCritica> buscarParametroCriticas(const QString& codigo) = 0;
    virtual std::unique_ptr<TParametroCritica> pesquisarParametroCritica(const TParametroCritica* critica) = 0;
    virtual bool atualizarParametroCritica(const TParametroCritica* critica) = 0;
    virtual Lista<TParametroCritica> buscarParametrosCritica(const QString& codigo) = 0;
    virtual Lista<TParametroCritica> buscarTodosParametrosCritica() = 0;
};
