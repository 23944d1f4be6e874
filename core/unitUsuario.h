#pragma once

#include "core/unitFirebirdDAO.h"

#include <QString>
#include <memory>

// A user of the program (table usuario). senha holds the stored form of the
// password (unitSenha), never the password itself.
class TUsuario {
public:
    int getCodUsuario() const { return codUsuario; }
    int getCodGrupo() const { return codGrupo; }
    QString getNome() const { return nome; }
    QString getLogin() const { return login; }
    QString getSenha() const { return senha; }
    QString getAlteraSenha() const { return alteraSenha; }
    void setCodUsuario(int valor) { codUsuario = valor; }
    void setCodGrupo(int valor) { codGrupo = valor; }
    void setNome(const QString& valor) { nome = valor; }
    void setLogin(const QString& valor) { login = valor; }
    void setSenha(const QString& valor) { senha = valor; }
    void setAlteraSenha(const QString& valor) { alteraSenha = valor; }

    // Rows affected; 0 when the insert failed (a login already taken, for one).
    static int inserirUsuario(const TUsuario* usuario);
    static bool atualizarUsuario(const TUsuario* usuario);
    static bool deletarUsuario(int codigo);
    static std::unique_ptr<TUsuario> buscarUsuario(int codigo);
    // Users whose name contains nome, by name.
    static Lista<TUsuario> pesquisarUsuarios(const QString& nome);
    // The user of that login when the typed password matches its stored one;
    // nothing otherwise.
    static std::unique_ptr<TUsuario> validaLogin(const QString& login, const QString& senha);
    // Every user but ADMIN, by name.
    static Lista<TUsuario> buscarTodosUsuarios();

private:
    int codUsuario = 0;
    int codGrupo = 0;
    QString nome;
    QString login;
    QString senha;
    QString alteraSenha;
};
