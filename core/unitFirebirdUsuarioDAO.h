/*
 * User storage and login check on Firebird, offered to callers through TUsuarioDAO while the
 * database helpers stay private.
 */
#pragma once

#include "core/unitFirebirdDAO.h"
#include "core/unitUsuarioDAO.h"

class TFirebirdUsuarioDAO : public TUsuarioDAO, private TFirebirdDAO {
public:
    /* Throws when the database refuses the insert, whereas the update and delete below return
       false. */
    int inserirUsuario(const TUsuario* usuario) override;
    bool atualizarUsuario(const TUsuario* usuario) override;
    bool deletarUsuario(int codigo) override;
    std::unique_ptr<TUsuario> buscarUsuario(int codigo) override;
    Lista<TUsuario> pesquisarUsuarios(const QString& nome) override;
    std::unique_ptr<TUsuario> validaLogin(const QString& login, const QString& senha) override;
    Lista<TUsuario> buscarTodosUsuarios() override;
};
