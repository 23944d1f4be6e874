// Two stations on one real Firebird server: the administrator's user dialog
// never writes over what the other station changed meanwhile, and a row the
// other station holds ends the save with a message within seconds.
#include "core/model/unitUsuario.h"
#include "core/platform/unitSenha.h"
#include "core/ui/unitFrmCadUsuario.h"
#include "tests/support/ServidorFirebird.h"
#include "tests/support/TesteComJanela.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

const QString senhaSysdba = QStringLiteral("Teste-2010");
const QString nomeEstacaoB = QStringLiteral("estacao-b");

class DuasEstacoes : public ::testing::Test {
protected:
    void SetUp() override
    {
        servidor = std::make_unique<ServidorFirebird>(senhaSysdba);
        ASSERT_TRUE(servidor->falha().isEmpty()) << servidor->falha().toStdString();
        ambiente = std::make_unique<AmbienteTeste>();
        ambiente->escreverINI(ambiente->caminhoBanco(), QStringLiteral("127.0.0.1"), servidor->porta());
        {
            QSqlDatabase b = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nomeEstacaoB);
            b.setHostName(QStringLiteral("127.0.0.1"));
            b.setPort(servidor->porta());
            b.setDatabaseName(ambiente->caminhoBanco());
            b.setUserName(QStringLiteral("SYSDBA"));
            b.setPassword(senhaSysdba);
            b.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            ASSERT_TRUE(b.open()) << b.lastError().text().toStdString();
        }
        estacaoB("INSERT INTO grupos (cod_grupo, descricao) VALUES (50, 'RECEPCAO')");
        estacaoB(QStringLiteral("INSERT INTO usuario (cod_grupo, nome, login, senha, altera_senha) "
                                "VALUES (1, 'Maria', 'MARIA', '%1', 'N')")
                     .arg(senha::gerarHash(QStringLiteral("ANTIGA"))));
    }

    void TearDown() override
    {
        cadastro.reset();
        QSqlDatabase::database(nomeEstacaoB, false).close();
        QSqlDatabase::removeDatabase(nomeEstacaoB);
        ambiente.reset();
        servidor.reset();
    }

    // A statement of the other station, committed at once.
    void estacaoB(const QString& sql)
    {
        QSqlDatabase b = QSqlDatabase::database(nomeEstacaoB);
        b.transaction();
        QSqlQuery consulta(b);
        ASSERT_TRUE(consulta.exec(sql)) << consulta.lastError().text().toStdString();
        consulta.finish();
        ASSERT_TRUE(b.commit());
    }

    // MARIA's row as the other station reads it (the server holds the file).
    QVariant lerMaria(const char* coluna)
    {
        QSqlQuery consulta(QSqlDatabase::database(nomeEstacaoB));
        consulta.exec(QStringLiteral("SELECT %1 FROM usuario WHERE login = 'MARIA'").arg(QLatin1String(coluna)));
        return consulta.next() ? consulta.value(0) : QVariant();
    }

    // The administrator opens MARIA in the user dialog.
    void abrirMaria()
    {
        cadastro = std::make_unique<TFrmCadUsuario>(QStringLiteral("SUPERVISOR"));
        cadastro->modo = QStringLiteral("EDITAR");
        cadastro->usuario = TUsuario::buscarUsuario(lerMaria("cod_usuario").toInt());
        ASSERT_NE(cadastro->usuario, nullptr);
        cadastro->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(cadastro.get()));
    }

    void mudarNomeEGravar(const QString& nome)
    {
        digitar(*cadastro, QStringLiteral("edtNome"), nome, Saida::Fica);
        clicar(*cadastro, QStringLiteral("BitBtn1"));
    }

    std::unique_ptr<ServidorFirebird> servidor;
    std::unique_ptr<AmbienteTeste> ambiente;
    std::unique_ptr<TFrmCadUsuario> cadastro;
    VariavelAmbiente modo{"KORVA_MODO_BANCO", "servidor"};
    VariavelAmbiente usuarioBanco{"KORVA_USUARIO_BANCO", "SYSDBA"};
    VariavelAmbiente senhaBanco{"KORVA_SENHA_BANCO", senhaSysdba.toUtf8()};
};

} // namespace

TEST_F(DuasEstacoes, EdicaoDoAdministradorNaoDesfazOQueAOutraEstacaoGravou)
{
    abrirMaria();
    // meanwhile MARIA changes her password and is moved to another group
    const QString novaSenha = senha::gerarHash(QStringLiteral("NOVA"));
    estacaoB(QStringLiteral("UPDATE usuario SET senha = '%1', cod_grupo = 50 WHERE login = 'MARIA'").arg(novaSenha));

    mudarNomeEGravar(QStringLiteral("Maria da Silva"));
    EXPECT_EQ(ambiente->plataforma().textosMostrados(),
              QStringList{QStringLiteral("O usuário foi alterado em outra estação; abra-o novamente.")});
    EXPECT_EQ(lerMaria("nome").toString(), QStringLiteral("Maria"));
    EXPECT_EQ(lerMaria("senha").toString(), novaSenha);
    EXPECT_EQ(lerMaria("cod_grupo").toInt(), 50);

    // opened again, the name change goes through and keeps what MARIA chose
    ambiente->plataforma().mensagens.clear();
    abrirMaria();
    mudarNomeEGravar(QStringLiteral("Maria da Silva"));
    EXPECT_EQ(ambiente->plataforma().textosMostrados(), QStringList{QStringLiteral("Registro atualizado com sucesso.")});
    EXPECT_EQ(lerMaria("nome").toString(), QStringLiteral("Maria da Silva"));
    EXPECT_EQ(lerMaria("senha").toString(), novaSenha);
    EXPECT_EQ(lerMaria("cod_grupo").toInt(), 50);
}

TEST_F(DuasEstacoes, LinhaPresaNaOutraEstacaoTerminaComMensagemEmSegundos)
{
    abrirMaria();
    // the other station is in the middle of a change to MARIA's row
    QSqlDatabase b = QSqlDatabase::database(nomeEstacaoB);
    ASSERT_TRUE(b.transaction());
    QSqlQuery presa(b);
    ASSERT_TRUE(presa.exec(QStringLiteral("UPDATE usuario SET altera_senha = 'N' WHERE login = 'MARIA'")));

    mudarNomeEGravar(QStringLiteral("Maria da Silva"));
    EXPECT_EQ(ambiente->plataforma().textosMostrados(),
              QStringList{QStringLiteral(
                  "O registro está sendo alterado em outra estação. Tente novamente em alguns instantes.")});
    // a password change meets the same wait and says so by its result alone
    ambiente->plataforma().mensagens.clear();
    TUsuario comNovaSenha = *cadastro->usuario;
    comNovaSenha.setSenha(senha::gerarHash(QStringLiteral("OUTRA")));
    EXPECT_EQ(TUsuario::atualizarSenha(&comNovaSenha), ResultadoAtualizacao::EmUsoEmOutraEstacao);
    EXPECT_TRUE(ambiente->plataforma().mensagens.empty());
    presa.finish();
    ASSERT_TRUE(b.rollback());
    EXPECT_EQ(lerMaria("nome").toString(), QStringLiteral("Maria"));

    // once the other station let go, the same save goes through
    ambiente->plataforma().mensagens.clear();
    clicar(*cadastro, QStringLiteral("BitBtn1"));
    EXPECT_EQ(ambiente->plataforma().textosMostrados(), QStringList{QStringLiteral("Registro atualizado com sucesso.")});
    EXPECT_EQ(lerMaria("nome").toString(), QStringLiteral("Maria da Silva"));
}
