/*
 * Carries out operations on user rows for the windows by handing a lambda to a helper that
 * supplies the user DAO from TDAOFactory. Reads, the insert and the delete go through
 * operacaoEntidade with a failure style and a fallback value, which is what the caller gets
 * instead of an exception. The two updates go through atualizacaoSemAviso, which turns exceptions
 * into a ResultadoAtualizacao. No state is kept between calls, and senhaAlterada touches no
 * database: it belongs after a password change that was written.
 */
#include "core/model/unitUsuario.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitUsuarioDAO.h"

#include "core/db/unitTransacaoFirebird.h"

#include <QDir>
#include <QFile>

namespace {

// A change to a user row that fails shows no box: the dialog that asked for it
// tells the user by the result.
template <class F>
ResultadoAtualizacao atualizacaoSemAviso(F&& atualizar)
{
    // Handlers are tried from top to bottom, so the general std::exception clause stays last;
    // placed higher it would take the exceptions that need an answer of their own.
    try {
        return comDAO(&TDAOFactory::getUsuarioDAO, std::forward<F>(atualizar));
    } catch (const EAbortoSilencioso&) {
        // A silent abort is no outcome of the update: it goes on to the caller, who must be ready
        // for this one exception despite the result type.
        throw;
    } catch (const ErroBloqueio&) {
        return ResultadoAtualizacao::EmUsoEmOutraEstacao;
    } catch (const std::exception&) {
        // The exception's text ends here; the caller learns only that the change failed.
        return ResultadoAtualizacao::Falhou;
    }
}

} // namespace

int TUsuario::inserirUsuario(const TUsuario* usuario)
{
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUsuario.inserirUsuario(param1)"), 0,
                            [&](TUsuarioDAO& dao) { return dao.inserirUsuario(usuario); });
}

ResultadoAtualizacao TUsuario::atualizarUsuario(const TUsuario* usuario, const TUsuario* lido)
{
    return atualizacaoSemAviso([&](TUsuarioDAO& dao) { return dao.atualizarUsuario(usuario, lido); });
}

// No row as read is passed, so unlike atualizarUsuario this gives the DAO nothing to compare the
// stored row with.
ResultadoAtualizacao TUsuario::atualizarSenha(const TUsuario* usuario)
{
    return atualizacaoSemAviso([&](TUsuarioDAO& dao) { return dao.atualizarSenha(usuario); });
}

bool TUsuario::deletarUsuario(int codigo)
{
    // A delete that fails shows no box: the page says the user was not deleted.
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::Silenciosa, QString(), false,
                            [&](TUsuarioDAO& dao) { return dao.deletarUsuario(codigo); });
}

std::unique_ptr<TUsuario> TUsuario::buscarUsuario(int codigo)
{
    // The fallback is a null pointer, so test the result before using it.
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUsuario.buscarUsuario(param1) "), nullptr,
                            [&](TUsuarioDAO& dao) { return dao.buscarUsuario(codigo); });
}

Lista<TUsuario> TUsuario::pesquisarUsuarios(const QString& nome)
{
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUsuario.pesquisarUsuarios(param1)"), Lista<TUsuario>(),
                            [&](TUsuarioDAO& dao) { return dao.pesquisarUsuarios(nome); });
}

std::unique_ptr<TUsuario> TUsuario::validaLogin(const QString& login, const QString& senha)
{
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUsuario.validaLogin(param1,param2) "), nullptr,
                            [&](TUsuarioDAO& dao) { return dao.validaLogin(login, senha); });
}

Lista<TUsuario> TUsuario::buscarTodosUsuarios()
{
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUsuario.buscarTodosUsuarios"), Lista<TUsuario>(),
                            [&](TUsuarioDAO& dao) { return dao.buscarTodosUsuarios(); });
}

int TUsuario::contarUsuariosDoGrupo(int codGrupo)
{
    // 0 is also the fallback for a failed count, so it does not by itself prove that the group is
    // empty.
    return operacaoEntidade(&TDAOFactory::getUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitUsuario.contarUsuariosDoGrupo(param1)"), 0,
                            [&](TUsuarioDAO& dao) { return dao.contarUsuariosDoGrupo(codGrupo); });
}

// Spaces around the login are ignored but case counts: " SUPERVISOR " matches, "supervisor" does
// not. The result of the removal is not looked at, so later changes, with the file already gone,
// pass quietly.
void TUsuario::senhaAlterada(const QString& login)
{
    // The initial password was printed once and kept beside the program only
    // until SUPERVISOR chose one of its own.
    if (login.trimmed() == QLatin1String("SUPERVISOR"))
        QFile::remove(QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("senha-inicial.txt")));
}
