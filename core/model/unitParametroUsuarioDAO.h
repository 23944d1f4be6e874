#pragma once

#include "core/model/unitParametroUsuario.h"

class TParametroUsuarioDAO {
public:
    virtual ~TParametroUsuarioDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row), also in the deletes, updates and checks that
    // answer bool: false only says that no row matched (or none was given).
    virtual int inserirParametroUsuario(const TParametroUsuario* parametro) = 0;
    virtual bool deletarParametroUsuario(const QString& codigo) = 0;
    virtual int deleteTodasParametro() = 0;
    virtual std::unique_ptr<TParametroUsuario> carregarParametroUsuario(const QString& codigo) = 0;
    virtual std::unique_ptr<TParametroUsuario> pesquisarParametroUsuario(const TParametroUsuario* parametro) = 0;
    virtual bool atualizarParametroUsuario(const TParametroUsuario* parametro) = 0;
    virtual bool atualizarCompetencia(const QString& competencia) = 0;
    virtual Lista<TParametroUsuario> buscarParametrosUsuarioCodigo(const QString& codigo) = 0;
    virtual Lista<TParametroUsuario> buscarParametrosUsuario() = 0;
    virtual std::unique_ptr<TParametroUsuario> buscarParametroUsuario() = 0;
    virtual int gravarParametroUsuario(const TParametroUsuario* parametro) = 0;
};
