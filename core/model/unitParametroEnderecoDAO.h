#pragma once

#include "core/model/unitParametroEndereco.h"

class TParametroEnderecoDAO {
public:
    virtual ~TParametroEnderecoDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row), also in the deletes, updates and checks that
    // answer bool: false only says that no row matched (or none was given).
    virtual int inserirParametroEndereco(const TParametroEndereco* endereco) = 0;
    virtual bool deletarParametroEndereco(const QString& codigo) = 0;
    virtual int deletarTodosParametros() = 0;
    virtual std::unique_ptr<TParametroEndereco> carregarParametroEndereco(const QString& codigo) = 0;
    virtual std::unique_ptr<TParametroEndereco> pesquisarParametroEndereco(const TParametroEndereco* endereco) = 0;
    virtual bool atualizarParametroEndereco(const TParametroEndereco* endereco) = 0;
    virtual Lista<TParametroEndereco> buscarParametrosEndereco(const QString& codigo) = 0;
    virtual Lista<TParametroEndereco> buscarTodosParametrosEndereco() = 0;
    virtual std::unique_ptr<TParametroEndereco> buscarParametroEndereco() = 0;
    virtual int gravarParametroEndereco(const TParametroEndereco* endereco) = 0;
};
