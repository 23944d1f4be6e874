/*
 * Runs the user record's storage calls against a test database and checks both what they return
 * and what the table then holds. The tests share the Usuario fixture, whose helpers build and
 * store rows; they call the static methods of TUsuario, or the DAO itself for null records, and
 * read the outcome back with a new query. Boxes shown to the user are collected in
 * plataforma().mensagens, which lets a test tell a failure that opens a box from one told by the
 * return value alone.
 */
#include "core/firebird/unitFirebirdUsuarioDAO.h"
#include "core/model/unitUsuario.h"
#include "core/platform/unitSenha.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/FalhasEntidade.h"

#include <functional>

namespace {

// Keeps the order of the list, so a comparison with the result checks the sorting as well as the
// members.
QStringList logins(const Lista<TUsuario>& lista)
{
    QStringList nomes;
    for (const auto& usuario : lista)
        nomes << usuario->getLogin();
    return nomes;
}

// Adds to the database environment the group its users belong to and short cuts to build, store
// and find them. It stores no user by itself: each test inserts the rows it needs.
class Usuario : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // The query needs the environment that the base SetUp prepares, so it must come second.
        // Looking the group up by its description keeps a fixed code out of the tests.
        codAdministradores =
            ambiente->consultar(QStringLiteral("SELECT cod_grupo FROM grupos WHERE descricao = 'ADMINISTRADORES'"))
                .toInt();
    }

    // The user code stays unset, since the database gives it on insert. The password goes in
    // exactly as passed, without hashing, so a test that needs a working login must hand in a
    // stored form.
    TUsuario novo(const QString& login, const QString& nome, const QString& senhaArmazenada) const
    {
        TUsuario usuario;
        usuario.setCodGrupo(codAdministradores);
        usuario.setLogin(login);
        usuario.setNome(nome);
        usuario.setSenha(senhaArmazenada);
        usuario.setAlteraSenha(QStringLiteral("N"));
        return usuario;
    }

    // Returns void because ASSERT_EQ requires it. A failed insert leaves only this helper: the
    // calling test goes on, without the row.
    void inserir(const QString& login, const QString& nome, const QString& senhaArmazenada)
    {
        const TUsuario usuario = novo(login, nome, senhaArmazenada);
        ASSERT_EQ(TUsuario::inserirUsuario(&usuario), 1);
    }

    // The login travels as a parameter, so the apostrophe in D'ÁVILA needs no doubling.
    int codigoDe(const QString& login)
    {
        return ambiente->consultar(QStringLiteral("SELECT cod_usuario FROM usuario WHERE login = ?"), {login}).toInt();
    }

    int codAdministradores = 0;
};

} // namespace

TEST_F(Usuario, InsereBuscaAtualizaEExclui)
{
    // The apostrophe and the accent must survive both the insert and the read. The flag is then
    // set to S because novo() leaves N, which makes the later check tell the two apart.
    TUsuario ana = novo(QStringLiteral("D'ÁVILA"), QStringLiteral("Ana D'Ávila"), QStringLiteral("armazenada-1"));
    ana.setAlteraSenha(QStringLiteral("S"));
    ASSERT_EQ(TUsuario::inserirUsuario(&ana), 1);
    const int codigo = codigoDe(QStringLiteral("D'ÁVILA"));
    EXPECT_GT(codigo, 0); // given by the database

    auto lido = TUsuario::buscarUsuario(codigo);
    ASSERT_NE(lido, nullptr);
    // Copied before the edits below: atualizarUsuario takes the edited record and the record as it
    // was read, and the second must still hold the old values.
    const TUsuario comoLido = *lido;
    EXPECT_EQ(lido->getCodUsuario(), codigo);
    EXPECT_EQ(lido->getCodGrupo(), codAdministradores);
    EXPECT_EQ(lido->getNome(), QStringLiteral("Ana D'Ávila"));
    EXPECT_EQ(lido->getLogin(), QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(lido->getSenha(), QStringLiteral("armazenada-1"));
    EXPECT_EQ(lido->getAlteraSenha(), QStringLiteral("S"));

    lido->setNome(QStringLiteral("Ana Maria"));
    lido->setSenha(QStringLiteral("armazenada-2"));
    lido->setAlteraSenha(QStringLiteral("N"));
    // This test creates no group 77, yet the update is expected to be written.
    lido->setCodGrupo(77);
    EXPECT_EQ(TUsuario::atualizarUsuario(lido.get(), &comoLido), ResultadoAtualizacao::Gravada);
    const auto atualizado = TUsuario::buscarUsuario(codigo);
    EXPECT_EQ(atualizado->getNome(), QStringLiteral("Ana Maria"));
    EXPECT_EQ(atualizado->getSenha(), QStringLiteral("armazenada-2"));
    EXPECT_EQ(atualizado->getAlteraSenha(), QStringLiteral("N"));
    EXPECT_EQ(atualizado->getCodGrupo(), 77);

    // True means a row was removed; the same call further down finds none and gives false.
    EXPECT_TRUE(TUsuario::deletarUsuario(codigo));
    EXPECT_EQ(TUsuario::buscarUsuario(codigo), nullptr);
    // nothing left to update or delete
    EXPECT_EQ(TUsuario::atualizarUsuario(lido.get(), atualizado.get()), ResultadoAtualizacao::NaoEncontrada);
    EXPECT_EQ(TUsuario::atualizarSenha(lido.get()), ResultadoAtualizacao::NaoEncontrada);
    EXPECT_FALSE(TUsuario::deletarUsuario(codigo));
    // A missing row is told by the return value alone, with no box.
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// A password change writes the password and its flag, nothing else: what
// another station changed meanwhile (name, group) stays.
TEST_F(Usuario, TrocaDeSenhaSoEscreveASenhaEOAviso)
{
    inserir(QStringLiteral("ANA"), QStringLiteral("Ana"), QStringLiteral("armazenada-1"));
    // Read before the direct UPDATE, so lida keeps the name Ana and the old group while the row
    // already has Ana Souza and 77. A password change that wrote the whole record would bring the
    // old values back.
    auto lida = TUsuario::buscarUsuario(codigoDe(QStringLiteral("ANA")));
    ambiente->executar(QStringLiteral("UPDATE usuario SET nome = 'Ana Souza', cod_grupo = 77 WHERE login = 'ANA'"));
    lida->setSenha(QStringLiteral("armazenada-2"));
    lida->setAlteraSenha(QStringLiteral("S"));
    EXPECT_EQ(TUsuario::atualizarSenha(lida.get()), ResultadoAtualizacao::Gravada);
    const auto agora = TUsuario::buscarUsuario(lida->getCodUsuario());
    EXPECT_EQ(agora->getSenha(), QStringLiteral("armazenada-2"));
    EXPECT_EQ(agora->getAlteraSenha(), QStringLiteral("S"));
    EXPECT_EQ(agora->getNome(), QStringLiteral("Ana Souza"));
    EXPECT_EQ(agora->getCodGrupo(), 77);
    // the administrator's edit of the row as first read is refused
    TUsuario editada = *lida;
    editada.setNome(QStringLiteral("Ana Maria"));
    // Puts the old password back so that lida can serve as the row first read. The table now has
    // Ana Souza, 77 and armazenada-2 against its Ana, the administrators' group and armazenada-1,
    // hence the refusal.
    lida->setSenha(QStringLiteral("armazenada-1"));
    EXPECT_EQ(TUsuario::atualizarUsuario(&editada, lida.get()), ResultadoAtualizacao::AlteradaEmOutraEstacao);
    EXPECT_EQ(TUsuario::buscarUsuario(lida->getCodUsuario())->getNome(), QStringLiteral("Ana Souza"));
}

// Calls the DAO directly with null records. The insert answers -1 here, distinct from the 0 of an
// insert that the database refuses, and the final count shows that no row was written.
TEST_F(Usuario, EscritaSemRegistroNaoExecutaNada)
{
    TFirebirdUsuarioDAO dao;
    EXPECT_EQ(dao.inserirUsuario(nullptr), -1);
    EXPECT_EQ(dao.atualizarUsuario(nullptr, nullptr), ResultadoAtualizacao::Falhou);
    EXPECT_EQ(dao.atualizarSenha(nullptr), ResultadoAtualizacao::Falhou);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM usuario")).toInt(), 0);
}

TEST_F(Usuario, LoginRepetidoERecusadoSemTocarNoOutro)
{
    inserir(QStringLiteral("ANA"), QStringLiteral("Ana"), QStringLiteral("armazenada-da-ana"));
    const TUsuario outra = novo(QStringLiteral("ANA"), QStringLiteral("Outra Ana"), QStringLiteral("outra-armazenada"));
    EXPECT_EQ(TUsuario::inserirUsuario(&outra), 0);

    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    // Refers to the entry inside the list, so it is read before the later calls, which could add
    // messages.
    const Mensagem& caixa = plataforma().mensagens[0];
    EXPECT_EQ(caixa.titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(caixa.texto.startsWith(QStringLiteral("#Erro : unitUsuario.inserirUsuario(param1)\r\n")));
    EXPECT_FALSE(caixa.texto.contains(QStringLiteral("outra-armazenada")));

    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM usuario")).toInt(), 1);
    const auto ana = TUsuario::buscarUsuario(codigoDe(QStringLiteral("ANA")));
    EXPECT_EQ(ana->getNome(), QStringLiteral("Ana"));
    EXPECT_EQ(ana->getSenha(), QStringLiteral("armazenada-da-ana"));
    // renaming another user to a login already taken fails as well
    inserir(QStringLiteral("BIA"), QStringLiteral("Bia"), QStringLiteral("x"));
    auto bia = TUsuario::buscarUsuario(codigoDe(QStringLiteral("BIA")));
    const TUsuario biaLida = *bia;
    bia->setLogin(QStringLiteral("ANA"));
    // The box count stays at 1 after this: a refused update answers Falhou without a box, whereas
    // the refused insert above opened one.
    EXPECT_EQ(TUsuario::atualizarUsuario(bia.get(), &biaLida), ResultadoAtualizacao::Falhou);
    EXPECT_EQ(plataforma().mensagens.size(), 1u);
}

// A server message that quotes the offending value (here an exception raised
// by a trigger) does not carry the stored password into the box.
TEST_F(Usuario, MensagemDeErroNaoMostraASenhaArmazenada)
{
    ambiente->executar(QStringLiteral("CREATE EXCEPTION ex_teste_senha 'recusado'"));
    // Fires before the row is stored and puts NEW.senha into the exception text, so the server's
    // own message carries the password back to the program.
    ambiente->executar(QStringLiteral("CREATE TRIGGER bi_teste_senha FOR usuario ACTIVE BEFORE INSERT POSITION 5 AS "
                                      "BEGIN EXCEPTION ex_teste_senha 'recusado: ' || NEW.senha; END"));
    // A real hash is used so that the checks below can look for its prefix too: a message cut
    // short would no longer contain the whole hash but could still show its beginning.
    const QString hash = senha::gerarHash(QStringLiteral("SEGREDO"));
    const TUsuario usuario = novo(QStringLiteral("ANA"), QStringLiteral("Ana"), hash);
    EXPECT_EQ(TUsuario::inserirUsuario(&usuario), 0);

    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    const QString texto = plataforma().mensagens[0].texto;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("#Erro : unitUsuario.inserirUsuario(param1)\r\n")));
    // The asterisks stand where the trigger wrote the password; the rest of the server's text must
    // remain readable.
    EXPECT_TRUE(texto.contains(QStringLiteral("recusado: ***"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(hash));
    EXPECT_FALSE(texto.contains(QLatin1String(senha::prefixoHash)));
    EXPECT_TRUE(ambiente->linhasLog().isEmpty());
}

TEST_F(Usuario, LoginNasDuasFormasDeSenha)
{
    // Declared first so that the variable is in place before any password is stored or checked.
    VariavelAmbiente chave("KORVA_CHAVE_CIFRA", "000102030405060708090a0b0c0d0e0f");
    inserir(QStringLiteral("NOVA"), QStringLiteral("Forma atual"), senha::gerarHash(QStringLiteral("SENHA1")));
    inserir(QStringLiteral("ANTIGA"), QStringLiteral("Forma anterior"),
            senha::cifrarFormaAnterior(QStringLiteral("SENHA2")));
    inserir(QStringLiteral("SEMSENHA"), QStringLiteral("Sem senha"), QString());

    // One login attempt: entra tells whether validaLogin must return a user, and nome labels a
    // failed check.
    struct Caso {
        const char* nome;
        QString login;
        QString senha;
        bool entra;
    };
    // The wrong passwords are the other user's right ones: SENHA2 opens ANTIGA but not NOVA, and
    // SENHA1 the reverse. An empty stored password lets nobody in, even when the typed one is
    // empty too. The login with quotes must be taken as plain text, which matches no user.
    const Caso casos[] = {
        {"atual, senha certa", QStringLiteral("NOVA"), QStringLiteral("SENHA1"), true},
        {"atual, senha errada", QStringLiteral("NOVA"), QStringLiteral("SENHA2"), false},
        {"atual, senha vazia", QStringLiteral("NOVA"), QString(), false},
        {"anterior, senha certa", QStringLiteral("ANTIGA"), QStringLiteral("SENHA2"), true},
        {"anterior, senha errada", QStringLiteral("ANTIGA"), QStringLiteral("SENHA1"), false},
        {"anterior, senha vazia", QStringLiteral("ANTIGA"), QString(), false},
        {"senha armazenada vazia", QStringLiteral("SEMSENHA"), QString(), false},
        {"login desconhecido", QStringLiteral("NINGUEM"), QStringLiteral("SENHA1"), false},
        {"login que tenta escapar", QStringLiteral("NOVA' OR '1'='1"), QStringLiteral("SENHA1"), false},
    };
    for (const Caso& caso : casos) {
        // A refused login gives a null pointer whatever the reason, and the check after the loop
        // shows that it opens no box.
        const auto usuario = TUsuario::validaLogin(caso.login, caso.senha);
        EXPECT_EQ(usuario != nullptr, caso.entra) << caso.nome;
        if (usuario) {
            EXPECT_EQ(usuario->getLogin(), caso.login) << caso.nome;
        }
    }
    // the earlier form comes back as stored, for the login to rewrite it
    const auto antiga = TUsuario::validaLogin(QStringLiteral("ANTIGA"), QStringLiteral("SENHA2"));
    ASSERT_NE(antiga, nullptr);
    EXPECT_TRUE(senha::isFormaAnterior(antiga->getSenha()));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Usuario, ListaDeTodosDeixaADMINDeForaMasAPesquisaOAcha)
{
    // Inserted out of order, so the sorted results below cannot come from the order of insertion.
    inserir(QStringLiteral("ZECA"), QStringLiteral("Zeca"), QStringLiteral("x"));
    inserir(QStringLiteral("ADMIN"), QStringLiteral("Administrador"), QStringLiteral("x"));
    inserir(QStringLiteral("BETO"), QStringLiteral("Beto Admiro"), QStringLiteral("x"));

    EXPECT_EQ(logins(TUsuario::buscarTodosUsuarios()), (QStringList{QStringLiteral("BETO"), QStringLiteral("ZECA")}));
    // The text is looked for anywhere in the name: Admi begins Administrador but stands in the
    // middle of Beto Admiro.
    EXPECT_EQ(logins(TUsuario::pesquisarUsuarios(QStringLiteral("Admi"))),
              (QStringList{QStringLiteral("ADMIN"), QStringLiteral("BETO")}));
    EXPECT_EQ(logins(TUsuario::pesquisarUsuarios(QStringLiteral("eca"))), QStringList{QStringLiteral("ZECA")});
    EXPECT_TRUE(TUsuario::pesquisarUsuarios(QStringLiteral("Xavier")).empty());
    // An empty search text finds all three users, ADMIN included, unlike buscarTodosUsuarios.
    EXPECT_EQ(TUsuario::pesquisarUsuarios(QString()).size(), 3u);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Usuario, SemBancoCadaOperacaoFalhaNoSeuEstilo)
{
    // Done after SetUp, which needs the working database. Port 0 makes the configuration
    // incomplete, so the calls below have no database to reach.
    ambiente->escreverINI(ambiente->caminhoBanco(), QStringLiteral("localhost"), 0);
    const TUsuario usuario = novo(QStringLiteral("ANA"), QStringLiteral("Ana"), QStringLiteral("x"));

    // Each entry pairs the origin named in the error with a call that yields true when the method
    // returns its own failure value: 0, Falhou, false, null or an empty list. The lambdas hold
    // usuario by reference and must run before the test ends.
    const std::vector<FalhaEsperada> casos = {
        {QStringLiteral("unitUsuario.inserirUsuario(param1)"),
         [&] { return TUsuario::inserirUsuario(&usuario) == 0; }},
        {QString(),
         [&] { return TUsuario::atualizarUsuario(&usuario, &usuario) == ResultadoAtualizacao::Falhou; }},
        {QString(), [&] { return TUsuario::atualizarSenha(&usuario) == ResultadoAtualizacao::Falhou; }},
        {QString(), [&] { return !TUsuario::deletarUsuario(1); }},
        {QStringLiteral("unitUsuario.buscarUsuario(param1) "),
         [&] { return TUsuario::buscarUsuario(1) == nullptr; }},
        {QStringLiteral("unitUsuario.pesquisarUsuarios(param1)"),
         [&] { return TUsuario::pesquisarUsuarios(QStringLiteral("A")).empty(); }},
        {QStringLiteral("unitUsuario.validaLogin(param1,param2) "),
         [&] { return TUsuario::validaLogin(QStringLiteral("ANA"), QStringLiteral("X")) == nullptr; }},
        {QStringLiteral("unitUsuario.buscarTodosUsuarios"),
         [&] { return TUsuario::buscarTodosUsuarios().empty(); }},
    };
    conferirFalhas(plataforma(), casos);
}
