/*
 * Checks how the version table atualizacao_sistema is read, added to and changed by update scripts
 * through TAtualizarBanco. The first fixture empties the table so that a test sees only the rows
 * it writes, and ambiente queries the database directly to confirm results. Scripts share the
 * connection that getObterConexao gives and stay pending until its commit; a script that fails
 * undoes the pending ones before it. The second fixture keeps the rows a new database comes with
 * and compares them with the shipped about.xml.
 */
#include "core/model/unitAtualizarBanco.h"
#include "core/platform/unitUteis.h"
#include "tests/support/AmbienteTeste.h"

#include <QSqlDatabase>

namespace {

class AtualizarBanco : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // A new database already holds a version row, which would otherwise take part in the
        // highest version and code.
        ambiente->executar(QStringLiteral("DELETE FROM atualizacao_sistema"));
    }

    // Leaving banco out binds a null QVariant, so versao_banco is written as NULL and not as an
    // empty text.
    void versao(int cod, const char* sistema, const char* banco = nullptr)
    {
        ambiente->executar(QStringLiteral("INSERT INTO atualizacao_sistema (cod, versao_sistema, versao_banco) "
                                          "VALUES (?, ?, ?)"),
                           {cod, QString::fromLatin1(sistema), banco ? QVariant(QString::fromLatin1(banco)) : QVariant()});
    }
};

} // namespace

// An empty table is a normal answer, not a failure: empty text, code 0 and a null record, with no
// message box.
TEST_F(AtualizarBanco, TabelaVaziaNaoTemVersao)
{
    EXPECT_EQ(TAtualizarBanco::getVersaoAtual(), QString());
    EXPECT_EQ(TAtualizarBanco::getMaxCodigo(), 0);
    EXPECT_EQ(TAtualizarBanco::buscarUltimaAtualizacao(), nullptr);
    EXPECT_FALSE(TAtualizarBanco::isVersaoDoBancoJaEstaAtualizada(QStringLiteral("1.0.0")));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// The comparison goes character by character: '9' sorts after '1', so 9.0 beats 10.0 and is the
// current version. For the same reason 10.5 counts as already applied while 9.1 does not.
// existeVersaoBanco wants the whole text, so "10" does not find "10.0".
TEST_F(AtualizarBanco, VersoesSeComparamComoTexto)
{
    versao(1, "10.0", "10.0");
    versao(2, "9.0", "9.0");
    EXPECT_EQ(TAtualizarBanco::getVersaoAtual(), QStringLiteral("9.0"));
    EXPECT_EQ(TAtualizarBanco::getMaxCodigo(), 2);
    EXPECT_TRUE(TAtualizarBanco::isVersaoDoBancoJaEstaAtualizada(QStringLiteral("10.5")));
    EXPECT_FALSE(TAtualizarBanco::isVersaoDoBancoJaEstaAtualizada(QStringLiteral("9.1")));
    EXPECT_TRUE(TAtualizarBanco::existeVersaoBanco(QStringLiteral("10.0")));
    EXPECT_FALSE(TAtualizarBanco::existeVersaoBanco(QStringLiteral("10")));
}

TEST_F(AtualizarBanco, RegistraEBuscaAUltimaAtualizacao)
{
    versao(1, "1.0.0", "1.0.0");
    EXPECT_EQ(TAtualizarBanco::inserirAtualizacao(QStringLiteral("2"), QStringLiteral("1.0.1"),
                                                  QStringLiteral("2010-03-05")),
              1);
    const auto ultima = TAtualizarBanco::buscarUltimaAtualizacao();
    ASSERT_NE(ultima, nullptr);
    EXPECT_EQ(ultima->getVersaoSistema(), QStringLiteral("1.0.1"));
    // inserirAtualizacao takes no database version, so that field reads back empty for the new
    // row.
    EXPECT_EQ(ultima->getVersaoBanco(), QString());
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT dt_versao_sistema FROM atualizacao_sistema WHERE cod = 2"))
                  .toDate(),
              QDate(2010, 3, 5));

    // the same key twice: the box, -1 and nothing overwritten
    EXPECT_EQ(TAtualizarBanco::inserirAtualizacao(QStringLiteral("2"), QStringLiteral("9.9.9"),
                                                  QStringLiteral("2010-03-06")),
              -1);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(QStringLiteral("#Erro : unitAtualizarBanco.inserirAtualizacao")));
    // Had the refused row been written, 9.9.9 would sort above 1.0.1 and be returned here.
    EXPECT_EQ(TAtualizarBanco::getVersaoAtual(), QStringLiteral("1.0.1"));
}

TEST_F(AtualizarBanco, ScriptFicaPendenteAteOCommitEFalhaAbortaDesfazendo)
{
    TAtualizarBanco script;
    script.setScript(QStringLiteral("CREATE TABLE teste_script (id INTEGER)"));
    TAtualizarBanco::atualizarBanco(&script);
    script.setScript(QStringLiteral("INSERT INTO atualizacao_sistema (cod, versao_sistema) VALUES (7, '2.0.0')"));
    TAtualizarBanco::atualizarBanco(&script);
    // another connection does not see it before the commit
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM atualizacao_sistema")).toInt(), 0);

    script.setScript(QStringLiteral("INSERT INTO tabela_que_nao_existe VALUES (1)"));
    EXPECT_THROW(TAtualizarBanco::atualizarBanco(&script), EAbortoSilencioso);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(
        QStringLiteral("#Erro : atualizarBanco(script : TAtualizarBanco)\r\n")));
    // This commit tests the undoing: if row 7 were still pending it would be written now, and the
    // version below would be 2.0.0 instead of empty.
    TAtualizarBanco::getObterConexao()->commit();
    EXPECT_EQ(TAtualizarBanco::getVersaoAtual(), QString());

    // once committed, the statements stay
    script.setScript(QStringLiteral("INSERT INTO atualizacao_sistema (cod, versao_sistema) VALUES (8, '2.0.1')"));
    TAtualizarBanco::atualizarBanco(&script);
    ASSERT_TRUE(TAtualizarBanco::getObterConexao()->commit());
    // The query needs no WHERE because row 8 is the only one left in the table.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT versao_sistema FROM atualizacao_sistema")),
              QStringLiteral("2.0.1"));
}

// The yes/no questions answer false without the table and show no box, but getVersaoAtual lets the
// exception out, so its caller must ask first or be ready to catch.
TEST_F(AtualizarBanco, SemATabelaDeVersoes)
{
    ambiente->executar(QStringLiteral("DROP TABLE atualizacao_sistema"));
    EXPECT_FALSE(TAtualizarBanco::existeTabelaAtualizacaoSistema());
    EXPECT_FALSE(TAtualizarBanco::existeVersaoBanco(QStringLiteral("1.0.0")));
    EXPECT_FALSE(TAtualizarBanco::isVersaoDoBancoJaEstaAtualizada(QStringLiteral("1.0.0")));
    EXPECT_THROW(TAtualizarBanco::getVersaoAtual(), std::exception);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// The about.xml the program ships and the version row of a new database must
// agree, or every new installation refuses to start; both fit their columns.
class VersaoInstalada : public TesteComBanco {};

TEST_F(VersaoInstalada, SobreDoProgramaEBancoNovoTemAMesmaVersao)
{
    const QString sobre = QStringLiteral(KORVA_PASTA_PROGRAMA "/about/about.xml");
    QString versao;
    QString anterior;
    lerElementoXML(sobre, QStringLiteral("versao"), versao);
    lerElementoXML(sobre, QStringLiteral("versao_anterior"), anterior);
    // An empty versao would equal what getVersaoAtual gives for an empty table, and the comparison
    // below would pass without proving anything.
    ASSERT_FALSE(versao.isEmpty());
    // Five characters hold 1.0.1 but not 1.0.10, which has six.
    EXPECT_LE(versao.size(), 5);
    EXPECT_LE(anterior.size(), 5);
    EXPECT_EQ(TAtualizarBanco::getVersaoAtual(), versao);
    const auto ultima = TAtualizarBanco::buscarUltimaAtualizacao();
    ASSERT_NE(ultima, nullptr);
    EXPECT_EQ(ultima->getVersaoSistema(), versao);
    EXPECT_EQ(ultima->getVersaoBanco(), versao);
}
