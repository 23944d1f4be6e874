/*
 * Stores, searches and authenticates users in the table usuario. Rows become objects through
 * copiarUsuario, and objects become statement parameters through valoresUsuario, so a new column
 * has to be added to both and to the INSERT and UPDATE texts. Failures are reported differently:
 * an insert throws with the password masked, an update or delete returns false, and the reads let
 * exceptions pass to the caller.
 */
#include "core/unitFirebirdUsuarioDAO.h"

#include "core/unitSenha.h"

#include <QRegularExpression>

namespace {

// Copies the stored password as well, which validaLogin needs for its check; every user returned
// by this class therefore carries it.
std::unique_ptr<TUsuario> copiarUsuario(const QSqlRecord& registro)
{
    auto usuario = std::make_unique<TUsuario>();
    usuario->setCodUsuario(inteiro(registro, "cod_usuario"));
    usuario->setCodGrupo(inteiro(registro, "cod_grupo"));
    usuario->setNome(texto(registro, "nome"));
    usuario->setLogin(texto(registro, "login"));
    usuario->setSenha(texto(registro, "senha"));
    usuario->setAlteraSenha(texto(registro, "altera_senha"));
    return usuario;
}

// The names must match the placeholders in the statements. The key is left out because the INSERT
// has no placeholder for it; atualizarUsuario adds it.
Parametros valoresUsuario(const TUsuario& usuario)
{
    return {{QStringLiteral(":cod_grupo"), usuario.getCodGrupo()},
            {QStringLiteral(":nome"), usuario.getNome()},
            {QStringLiteral(":login"), usuario.getLogin()},
            {QStringLiteral(":senha"), usuario.getSenha()},
            {QStringLiteral(":altera_senha"), usuario.getAlteraSenha()}};
}

// The database's message of a failed write, without the stored password: a
// server that quotes the offending value (a validation error does) must not
// carry it into the error box.
ErroBanco semSenha(const ErroBanco& erro, const TUsuario& usuario)
{
    QString mensagem = QString::fromUtf8(erro.what());
    // An empty search text would match between all characters and scatter asterisks through the
    // message.
    if (!usuario.getSenha().isEmpty())
        mensagem.replace(usuario.getSenha(), QStringLiteral("***"));
    // Catches stored forms other than this user's exact value, such as one cut short. The match
    // runs from the prefix to the next space or quote, so the prefix followed by abc' becomes ***'
    // with the quote kept. The prefix is escaped so that its characters are taken literally.
    static const QRegularExpression hash(QRegularExpression::escape(QLatin1String(senha::prefixoHash))
                                         + QStringLiteral("[^\\s'\"]*"));
    mensagem.replace(hash, QStringLiteral("***"));
    return ErroBanco(mensagem.toStdString());
}

} // namespace

// Returns -1 for a null user, otherwise the result of executarEscrita. Only an ErroBanco is
// rewritten; other exceptions pass through unchanged.
int TFirebirdUsuarioDAO::inserirUsuario(const TUsuario* usuario)
{
    if (!usuario)
        return -1;
    // The key comes from the database; login is unique, so a login already
    // taken makes the insert fail instead of touching the other user.
    try {
        return executarEscrita({QStringLiteral("INSERT INTO usuario (cod_grupo, nome, login, senha, altera_senha)"),
                                QStringLiteral("VALUES (:cod_grupo, :nome, :login, :senha, :altera_senha)")},
                               valoresUsuario(*usuario));
    } catch (const ErroBanco& erro) {
        throw semSenha(erro, *usuario);
    }
}

// Writes all the columns, the password included, so the object must hold the stored password form
// even when only the name changes. A user read with buscarUsuario already does.
bool TFirebirdUsuarioDAO::atualizarUsuario(const TUsuario* usuario)
{
    if (!usuario)
        return false;
    Parametros valores = valoresUsuario(*usuario);
    // Identifies the row to change; without it the WHERE placeholder would have no value.
    valores.emplace_back(QStringLiteral(":cod_usuario"), usuario->getCodUsuario());
    try {
        return executarEscrita({QStringLiteral("UPDATE usuario SET"),
                                QStringLiteral("  cod_grupo    = :cod_grupo,"),
                                QStringLiteral("  nome         = :nome,"),
                                QStringLiteral("  login        = :login,"),
                                QStringLiteral("  senha        = :senha,"),
                                QStringLiteral("  altera_senha = :altera_senha"),
                                QStringLiteral("WHERE cod_usuario = :cod_usuario")},
                               valores)
               > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// False covers both a code that matches no row and a failed statement, for example one refused by
// the database.
bool TFirebirdUsuarioDAO::deletarUsuario(int codigo)
{
    try {
        return executarEscrita({QStringLiteral("DELETE FROM usuario"), QStringLiteral("WHERE cod_usuario = :codigo")},
                               {{QStringLiteral(":codigo"), codigo}})
               > 0;
    } catch (const std::exception&) {
        return false;
    }
}

// Gives null when no user has this code.
std::unique_ptr<TUsuario> TFirebirdUsuarioDAO::buscarUsuario(int codigo)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM usuario"),
                                       QStringLiteral("WHERE cod_usuario = :codigo")},
                                      {{QStringLiteral(":codigo"), codigo}});
    return registro ? copiarUsuario(*registro) : nullptr;
}

// Finds the text anywhere in the name: "ana" is bound as "%ana%". An empty text becomes "%%",
// which matches every name that is not null.
Lista<TUsuario> TFirebirdUsuarioDAO::pesquisarUsuarios(const QString& nome)
{
    return lerLista<TUsuario>({QStringLiteral("SELECT * FROM usuario"),
                               QStringLiteral("WHERE nome LIKE :nome"),
                               QStringLiteral("ORDER BY nome")},
                              {{QStringLiteral(":nome"), QLatin1Char('%') + nome + QLatin1Char('%')}}, copiarUsuario);
}

// Returns the full user on success, and null for an unknown login as well as for a wrong password,
// so the caller cannot tell the two apart.
std::unique_ptr<TUsuario> TFirebirdUsuarioDAO::validaLogin(const QString& login, const QString& senhaDigitada)
{
    // The typed password never goes into a statement: the user is read by
    // login and the password checked here against the stored form.
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM usuario"),
                                       QStringLiteral("WHERE login = :login")},
                                      {{QStringLiteral(":login"), login}});
    if (!registro)
        return nullptr;
    auto usuario = copiarUsuario(*registro);
    if (!senha::conferir(senhaDigitada, usuario->getSenha()))
        return nullptr;
    return usuario;
}

// Leaves out the login ADMIN, a filter that pesquisarUsuarios does not apply.
Lista<TUsuario> TFirebirdUsuarioDAO::buscarTodosUsuarios()
{
    return lerLista<TUsuario>({QStringLiteral("SELECT * FROM usuario"),
                               QStringLiteral("WHERE login <> :admin"),
                               QStringLiteral("ORDER BY nome")},
                              {{QStringLiteral(":admin"), QStringLiteral("ADMIN")}}, copiarUsuario);
}
