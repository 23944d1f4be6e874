#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// What became of a change to a user row.
enum class ResultadoAtualizacao {
    Gravada,                 // the row was written
    AlteradaEmOutraEstacao,  // the row changed since it was read: nothing written
    EmUsoEmOutraEstacao,     // another station held the row longer than a write waits
    NaoEncontrada,           // the user is gone (deleted meanwhile)
    Falhou                   // any other failure of the database
};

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
    // An administrator's edit: writes group, name, login and altera_senha, and
    // the password only when it differs from the one read (one was typed).
    // Writes nothing when the row no longer is what lido holds (another
    // station changed it since it was read); the check and the write are one
    // statement.
    static ResultadoAtualizacao atualizarUsuario(const TUsuario* usuario, const TUsuario* lido);
    // A password change: writes only senha and altera_senha.
    static ResultadoAtualizacao atualizarSenha(const TUsuario* usuario);
    static bool deletarUsuario(int codigo);
    static std::unique_ptr<TUsuario> buscarUsuario(int codigo);
    // Users whose name contains nome, by name.
    static Lista<TUsuario> pesquisarUsuarios(const QString& nome);
    // The user of that login when the typed password matches its stored one;
    // nothing otherwise.
    static std::unique_ptr<TUsuario> validaLogin(const QString& login, const QString& senha);
    // Every user but ADMIN, by name.
    static Lista<TUsuario> buscarTodosUsuarios();
    // How many users belong to the group.
    static int contarUsuariosDoGrupo(int codGrupo);

    // After a password change of the user login: the first change of
    // SUPERVISOR's password removes the file with the printed initial one.
    static void senhaAlterada(const QString& login);

private:
    int codUsuario = 0;
    int codGrupo = 0;
    QString nome;
    QString login;
    QString senha;
    QString alteraSenha;
};
