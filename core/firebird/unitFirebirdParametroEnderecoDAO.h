/*
 * Puts address parameter storage in Firebird behind the TParametroEnderecoDAO interface, which is
 * how callers are meant to see it. TFirebirdDAO is inherited privately, so its SQL helpers stay
 * out of this class's public face. Single-object reads return a unique_ptr, which makes the caller
 * the owner of the result.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitParametroEnderecoDAO.h"

class TFirebirdParametroEnderecoDAO : public TParametroEnderecoDAO, private TFirebirdDAO {
public:
    int inserirParametroEndereco(const TParametroEndereco* endereco) override;
    bool deletarParametroEndereco(const QString& codigo) override;
    int deletarTodosParametros() override;
    std::unique_ptr<TParametroEndereco> carregarParametroEndereco(const QString& codigo) override;
    std::unique_ptr<TParametroEndereco> pesquisarParametroEndereco(const TParametroEndereco* endereco) override;
    bool atualizarParametroEndereco(const TParametroEndereco* endereco) override;
    Lista<TParametroEndereco> buscarParametrosEndereco(const QString& codigo) override;
    Lista<TParametroEndereco> buscarTodosParametrosEndereco() override;
    std::unique_ptr<TParametroEndereco> buscarParametroEndereco() override;
    int gravarParametroEndereco(const TParametroEndereco* endereco) override;
};
