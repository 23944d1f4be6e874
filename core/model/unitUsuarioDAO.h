#pragma once

#include "core/model/unitUsuario.h"

class TUsuarioDAO {
public:
    virtual ~TUsuarioDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row); the results say what became of a write that
    // ran, false only that no row matched.
    virtual int inserirUsuario(const TUsuario* usuario) = 0;
    virtual ResultadoAtualizacao atualizarUsuario(const TUsuario* usuario, const TUsuario* lido) = 0;
    virtual ResultadoAtualizacao atualizarSenha(const TUsuario* usuario) = 0;
    virtual bool deletarUsuario(int codigo) = 0;
    virtual std::unique_ptr<TUsuario> buscarUsuario(int codigo) = 0;
    virtual Lista<TUsuario> pesquisarUsuarios(const QString& nome) = 0;
    virtual std::unique_ptr<TUsuario> validaLogin(const QString& login, const QString& senha) = 0;
    virtual Lista<TUsuario> buscarTodosUsuarios() = 0;
    virtual int contarUsuariosDoGrupo(int codGrupo) = 0;
};
