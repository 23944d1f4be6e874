/*
 * Declares the user reads and writes that the Firebird side supplies behind the TUsuarioDAO
 * interface. Both update methods answer with a ResultadoAtualizacao, for which resultadoDe takes
 * the affected row count and the user's code.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitUsuarioDAO.h"

// The database base is private, so outside code can convert this object to TUsuarioDAO but not to
// TFirebirdDAO.
class TFirebirdUsuarioDAO : public TUsuarioDAO, private TFirebirdDAO {
public:
    int inserirUsuario(const TUsuario* usuario) override;
    ResultadoAtualizacao atualizarUsuario(const TUsuario* usuario, const TUsuario* lido) override;
    ResultadoAtualizacao atualizarSenha(const TUsuario* usuario) override;
    bool deletarUsuario(int codigo) override;
    std::unique_ptr<TUsuario> buscarUsuario(int codigo) override;
    Lista<TUsuario> pesquisarUsuarios(const QString& nome) override;
    std::unique_ptr<TUsuario> validaLogin(const QString& login, const QString& senha) override;
    Lista<TUsuario> buscarTodosUsuarios() override;
    int contarUsuariosDoGrupo(int codGrupo) override;

private:
    // The result of an update that touched afetadas rows of user codigo.
    ResultadoAtualizacao resultadoDe(int afetadas, int codigo);
};
