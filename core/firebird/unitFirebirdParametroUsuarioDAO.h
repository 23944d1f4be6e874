/*
 * Puts user parameter storage in Firebird behind the TParametroUsuarioDAO interface, with the SQL
 * helpers of TFirebirdDAO kept private. Reads give the caller ownership of what they return, and a
 * single read without a match returns nullptr.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitParametroUsuarioDAO.h"

class TFirebirdParametroUsuarioDAO : public TParametroUsuarioDAO, private TFirebirdDAO {
public:
    int inserirParametroUsuario(const TParametroUsuario* parametro) override;
    bool deletarParametroUsuario(const QString& codigo) override;
    int deleteTodasParametro() override;
    std::unique_ptr<TParametroUsuario> carregarParametroUsuario(const QString& codigo) override;
    std::unique_ptr<TParametroUsuario> pesquisarParametroUsuario(const TParametroUsuario* parametro) override;
    bool atualizarParametroUsuario(const TParametroUsuario* parametro) override;
    bool atualizarCompetencia(const QString& competencia) override;
    Lista<TParametroUsuario> buscarParametrosUsuarioCodigo(const QString& codigo) override;
    Lista<TParametroUsuario> buscarParametrosUsuario() override;
    std::unique_ptr<TParametroUsuario> buscarParametroUsuario() override;
    /* Empties the table before inserting, unlike inserirParametroUsuario, which leaves the other
       rows alone. */
    int gravarParametroUsuario(const TParametroUsuario* parametro) override;
};
