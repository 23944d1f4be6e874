/*
 * Keeps the usuario table and checks logins against it. Updates report a ResultadoAtualizacao: a
 * write that touches no row is followed by a read, which tells a user changed by another station
 * from one that is gone. For this, atualizarUsuario needs both the new values and the user as it
 * was first read. At login the row is fetched by login alone, and the password is compared in the
 * program, not in SQL.
 */
#include "core/firebird/unitFirebirdUsuarioDAO.h"

#include "core/platform/unitInstalacao.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitSenha.h"

#include <QRegularExpression>

namespace {

// The stored form of the password comes along because validaLogin checks against it and
// atualizarUsuario later compares it with the row.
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

// Leaves out cod_usuario, which the database assigns on insert.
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
    // The guard is needed because replacing an empty text in a QString matches at every position,
    // which would scatter asterisks through the whole message.
    if (!usuario.getSenha().isEmpty())
        mensagem.replace(usuario.getSenha(), QStringLiteral("***"));
    // Catches stored forms that the exact replacement above misses, such as one cut short in the
    // message. It runs from the prefix up to the next space or quote, so the quotes around a value
    // survive. The prefix is escaped so that its characters are taken literally, and the
    // expression is static so that it is built once.
    static const QRegularExpression hash(QRegularExpression::escape(QLatin1String(senha::prefixoHash))
                                         + QStringLiteral("[^\\s'\"]*"));
    mensagem.replace(hash, QStringLiteral("***"));
    // A new error is built from the masked text alone, so the original message does not travel on
    // with it.
    return ErroBanco(mensagem.toStdString());
}

} // namespace

int TFirebirdUsuarioDAO::inserirUsuario(const TUsuario* usuario)
{
    if (!usuario)
        return -1;
    // The key comes from the database; login is unique, so a login already
    // taken makes the insert fail instead of touching the other user.
    try {
        // Returns the number of rows written, not the key the database gave the new user.
        return executarEscrita({QStringLiteral("INSERT INTO usuario (cod_grupo, nome, login, senha, altera_senha)"),
                                QStringLiteral("VALUES (:cod_grupo, :nome, :login, :senha, :altera_senha)")},
                               valoresUsuario(*usuario));
    } catch (const ErroBanco& erro) {
        // Still an ErroBanco, so callers catch it as they would the original.
        throw semSenha(erro, *usuario);
    }
}

// Explains an update that touched nothing. If user 7 still exists, the row no longer matched what
// had been read and the answer is AlteradaEmOutraEstacao; if user 7 cannot be found, it is
// NaoEncontrada.
ResultadoAtualizacao TFirebirdUsuarioDAO::resultadoDe(int afetadas, int codigo)
{
    if (afetadas > 0)
        return ResultadoAtualizacao::Gravada;
    return buscarUsuario(codigo) ? ResultadoAtualizacao::AlteradaEmOutraEstacao : ResultadoAtualizacao::NaoEncontrada;
}

ResultadoAtualizacao TFirebirdUsuarioDAO::atualizarUsuario(const TUsuario* usuario, const TUsuario* lido)
{
    if (!usuario || !lido)
        return ResultadoAtualizacao::Falhou;
    // The password column is written only when it differs from the one read, so an ordinary edit
    // of name or group leaves it out of the SET.
    const bool novaSenha = usuario->getSenha() != lido->getSenha();
    QStringList linhas = {QStringLiteral("UPDATE usuario SET"),
                          QStringLiteral("  cod_grupo    = :cod_grupo,"),
                          QStringLiteral("  nome         = :nome,"),
                          QStringLiteral("  login        = :login,")};
    // The comma is safe here because altera_senha always follows as the last column. In the WHERE
    // built below, COALESCE is needed because a null column never equals a bound value, and a row
    // with a null name or group could not be matched.
    if (novaSenha)
        linhas << QStringLiteral("  senha        = :senha,");
    // Only the row as it was read is written over: a change made meanwhile by
    // another station (a new password, another group) makes this match nothing.
    linhas << QStringLiteral("  altera_senha = :altera_senha")
           << QStringLiteral("WHERE cod_usuario = :cod_usuario")
           << QStringLiteral("  AND COALESCE(cod_grupo, 0) = :cod_grupo_lido")
           << QStringLiteral("  AND COALESCE(nome, '') = :nome_lido")
           << QStringLiteral("  AND login = :login_lido")
           << QStringLiteral("  AND COALESCE(senha, '') = :senha_lida")
           << QStringLiteral("  AND COALESCE(altera_senha, '') = :altera_senha_lida");
    // Names ending in _lido or _lida carry the old values for the WHERE, the others the new ones
    // for the SET. The key comes from lido, the row that was actually read.
    Parametros valores = {{QStringLiteral(":cod_grupo"), usuario->getCodGrupo()},
                          {QStringLiteral(":nome"), usuario->getNome()},
                          {QStringLiteral(":login"), usuario->getLogin()},
                          {QStringLiteral(":altera_senha"), usuario->getAlteraSenha()},
                          {QStringLiteral(":cod_usuario"), lido->getCodUsuario()},
                          {QStringLiteral(":cod_grupo_lido"), lido->getCodGrupo()},
                          {QStringLiteral(":nome_lido"), lido->getNome()},
                          {QStringLiteral(":login_lido"), lido->getLogin()},
                          {QStringLiteral(":senha_lida"), lido->getSenha()},
                          {QStringLiteral(":altera_senha_lida"), lido->getAlteraSenha()}};
    // Bound under the same condition that added the placeholder, so statement and values stay in
    // step.
    if (novaSenha)
        valores.emplace_back(QStringLiteral(":senha"), usuario->getSenha());
    return resultadoDe(executarEscrita(linhas, valores), lido->getCodUsuario());
}

// Writes the two password columns by user code alone. Unlike atualizarUsuario it does not compare
// the row with an earlier reading, so a name or group changed meanwhile neither blocks it nor is
// overwritten.
ResultadoAtualizacao TFirebirdUsuarioDAO::atualizarSenha(const TUsuario* usuario)
{
    if (!usuario)
        return ResultadoAtualizacao::Falhou;
    const int afetadas = executarEscrita({QStringLiteral("UPDATE usuario SET"),
                                          QStringLiteral("  senha        = :senha,"),
                                          QStringLiteral("  altera_senha = :altera_senha"),
                                          QStringLiteral("WHERE cod_usuario = :cod_usuario")},
                                         {{QStringLiteral(":senha"), usuario->getSenha()},
                                          {QStringLiteral(":altera_senha"), usuario->getAlteraSenha()},
                                          {QStringLiteral(":cod_usuario"), usuario->getCodUsuario()}});
    return resultadoDe(afetadas, usuario->getCodUsuario());
}

bool TFirebirdUsuarioDAO::deletarUsuario(int codigo)
{
    return executarEscrita({QStringLiteral("DELETE FROM usuario"), QStringLiteral("WHERE cod_usuario = :codigo")},
                           {{QStringLiteral(":codigo"), codigo}})
           > 0;
}

// Also used by resultadoDe to see whether a user still exists; nullptr means it does not.
std::unique_ptr<TUsuario> TFirebirdUsuarioDAO::buscarUsuario(int codigo)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM usuario"),
                                       QStringLiteral("WHERE cod_usuario = :codigo")},
                                      {{QStringLiteral(":codigo"), codigo}});
    return registro ? copiarUsuario(*registro) : nullptr;
}

// Finds the text anywhere in the name, since "%" is put on both sides: "ana" also finds "Mariana".
Lista<TUsuario> TFirebirdUsuarioDAO::pesquisarUsuarios(const QString& nome)
{
    return lerLista<TUsuario>({QStringLiteral("SELECT * FROM usuario"),
                               QStringLiteral("WHERE nome LIKE :nome"),
                               QStringLiteral("ORDER BY nome")},
                              {{QStringLiteral(":nome"), QLatin1Char('%') + nome + QLatin1Char('%')}}, copiarUsuario);
}

std::unique_ptr<TUsuario> TFirebirdUsuarioDAO::validaLogin(const QString& login, const QString& senhaDigitada)
{
    // The typed password never goes into a statement: the user is read by
    // login and the password checked here against the stored form. A login
    // that does not exist is checked against nothing at the same cost.
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM usuario"),
                                       QStringLiteral("WHERE login = :login")},
                                      {{QStringLiteral(":login"), login}});
    auto usuario = registro ? copiarUsuario(*registro) : nullptr;
    const QString armazenada = usuario ? usuario->getSenha() : QString();
    // Runs before any test of usuario, because returning early for an unknown login would answer
    // faster and show which logins exist. For such a login usuario is null, so the caller gets
    // nullptr whatever the check says.
    if (senha::conferir(senhaDigitada, armazenada))
        return usuario;
    // Logs only a refusal that the installation itself may explain: the user exists, the password
    // is in the earlier form and the cipher key is not valid. The && order means the installation
    // settings are loaded only once the first two hold. The entry names the login and not the
    // typed password.
    if (usuario && senha::isFormaAnterior(armazenada) && !senha::chaveCifraValida(TInstalacao::carregar().chaveCifra))
        registrarNoLogDeErros(QStringLiteral("FrmLogin"), QStringLiteral("validaLogin"),
                     QStringLiteral("O usuário %1 tem a senha na forma anterior e a chave de cifra da instalação "
                                    "(chave_cifra) não está configurada ou não é válida: a senha não pode ser conferida.")
                         .arg(login));
    return nullptr;
}

// Leaves the ADMIN user out of the list; pesquisarUsuarios has no such filter.
Lista<TUsuario> TFirebirdUsuarioDAO::buscarTodosUsuarios()
{
    return lerLista<TUsuario>({QStringLiteral("SELECT * FROM usuario"),
                               QStringLiteral("WHERE login <> :admin"),
                               QStringLiteral("ORDER BY nome")},
                              {{QStringLiteral(":admin"), QStringLiteral("ADMIN")}}, copiarUsuario);
}

// A group without users gives 0, as COUNT returns a row even when nothing matches.
int TFirebirdUsuarioDAO::contarUsuariosDoGrupo(int codGrupo)
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) FROM usuario"), QStringLiteral("WHERE cod_grupo = :cod_grupo")},
                      {{QStringLiteral(":cod_grupo"), codGrupo}});
}
