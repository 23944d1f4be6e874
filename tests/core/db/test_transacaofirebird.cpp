// The write transaction of the DAOs, started through the client library on
// the attachment of the shared connection: values of each kind bound by name,
// placeholders only outside quoted text, commit and rollback.
#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitTransacaoFirebird.h"
#include "tests/support/AmbienteTeste.h"

#include <QDate>
#include <QSqlDatabase>

namespace {

class TransacaoFirebird : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        ambiente->executar(QStringLiteral("CREATE TABLE teste_valores (i INTEGER, v VARCHAR(40), d DATE, "
                                          "n NUMERIC(12,2), b BLOB SUB_TYPE TEXT, w VARCHAR(40))"));
        conexao = TConexaoFirebird::getConexao();
        ASSERT_NE(conexao, nullptr);
    }

    QString linha(const QString& sql) { return ambiente->consultar(sql).toString(); }

    QSqlDatabase* conexao = nullptr;
};

} // namespace

TEST_F(TransacaoFirebird, ValoresDeCadaTipoPorNome)
{
    {
        TTransacaoFirebird transacao(*conexao, 5);
        const int inseridas = transacao.executar(
            QStringLiteral("INSERT INTO teste_valores (i, v, d, n, b, w) VALUES (:i, :v, :d, :n, :b, :v) -- :z"),
            {{QStringLiteral(":i"), 42},
             {QStringLiteral(":v"), QStringLiteral("D'Ávila :nome")},
             {QStringLiteral(":d"), QDate(2010, 3, 31)},
             {QStringLiteral(":n"), 1234.5},
             {QStringLiteral(":b"), QStringLiteral("texto longo ção")}});
        EXPECT_EQ(inseridas, 1);
        EXPECT_EQ(transacao.executar(QStringLiteral("INSERT INTO teste_valores (i, v, w) VALUES (:i, :v, ':i')"),
                                     {{QStringLiteral(":i"), QVariant()}, {QStringLiteral(":v"), QString()}}),
                  1);
        transacao.confirmar();
    }
    EXPECT_EQ(linha(QStringLiteral("SELECT i || '|' || v || '|' || d || '|' || n || '|' || b || '|' || w "
                                   "FROM teste_valores WHERE i = 42")),
              QStringLiteral("42|D'Ávila :nome|2010-03-31|1234.50|texto longo ção|D'Ávila :nome"));
    // a null value is null; a null text is an empty text; a quoted ':i' stays text
    EXPECT_EQ(linha(QStringLiteral("SELECT COALESCE(CAST(i AS VARCHAR(5)), 'nulo') || '|' || v || '|' || w "
                                   "FROM teste_valores WHERE i IS NULL")),
              QStringLiteral("nulo||:i"));
}

TEST_F(TransacaoFirebird, SemConfirmarNadaFicaEErroDizOMotivo)
{
    {
        TTransacaoFirebird transacao(*conexao, 5);
        EXPECT_EQ(transacao.executar(QStringLiteral("INSERT INTO teste_valores (i) VALUES (:i)"),
                                     {{QStringLiteral(":i"), 1}}),
                  1);
        EXPECT_EQ(transacao.executar(QStringLiteral("UPDATE teste_valores SET i = 2 WHERE i = :i"),
                                     {{QStringLiteral(":i"), 1}}),
                  1);
    } // rolled back
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM teste_valores")).toInt(), 0);

    TTransacaoFirebird transacao(*conexao, 5);
    try {
        transacao.executar(QStringLiteral("INSERT INTO tabela_que_nao_existe (i) VALUES (:i)"),
                           {{QStringLiteral(":i"), 1}});
        ADD_FAILURE() << "sem erro";
    } catch (const ErroBloqueio&) {
        ADD_FAILURE() << "não é bloqueio";
    } catch (const ErroBanco& erro) {
        EXPECT_TRUE(QString::fromUtf8(erro.what()).contains(QStringLiteral("TABELA_QUE_NAO_EXISTE")));
    }
    EXPECT_THROW(transacao.executar(QStringLiteral("INSERT INTO teste_valores (i) VALUES (:i)"), {}), ErroBanco);
}

// A transaction runs the same statement again with other values, values of
// other kinds (null, a number as text), its names in another order, after a
// refusal, and with a name short: each run writes what it was given.
TEST_F(TransacaoFirebird, MesmaInstrucaoDeNovoComOutrosValores)
{
    ambiente->executar(QStringLiteral("ALTER TABLE teste_valores ADD CONSTRAINT uq_teste_i UNIQUE (i)"));
    const QString insercao = QStringLiteral("INSERT INTO teste_valores (i, v, n) VALUES (:i, :v, :n)");
    {
        TTransacaoFirebird transacao(*conexao, 5);
        const struct {
            Parametros valores;
        } execucoes[] = {
            {{{QStringLiteral(":i"), 1}, {QStringLiteral(":v"), QStringLiteral("um")}, {QStringLiteral(":n"), 1.25}}},
            {{{QStringLiteral(":i"), 2}, {QStringLiteral(":v"), QVariant()}, {QStringLiteral(":n"), QVariant()}}},
            {{{QStringLiteral(":i"), QStringLiteral("3")}, {QStringLiteral(":v"), 33}, {QStringLiteral(":n"), 7}}},
            {{{QStringLiteral(":n"), 4.5}, {QStringLiteral(":v"), QStringLiteral("quatro ção")}, {QStringLiteral(":i"), 4}}},
        };
        for (const auto& execucao : execucoes)
            EXPECT_EQ(transacao.executar(insercao, execucao.valores), 1);
        // Refused (the value is taken), then run again with a new one.
        EXPECT_THROW(transacao.executar(insercao, execucoes[0].valores), ErroChaveDuplicada);
        EXPECT_EQ(transacao.executar(insercao, {{QStringLiteral(":i"), 5},
                                                {QStringLiteral(":v"), QStringLiteral("cinco")},
                                                {QStringLiteral(":n"), 5}}),
                  1);
        EXPECT_THROW(transacao.executar(insercao, {{QStringLiteral(":i"), 6}, {QStringLiteral(":v"), QString()}}),
                     ErroBanco);
        EXPECT_EQ(transacao.executar(QStringLiteral("UPDATE teste_valores SET v = :v WHERE i = :i"),
                                     {{QStringLiteral(":v"), QStringLiteral("dois")}, {QStringLiteral(":i"), 2}}),
                  1);
        EXPECT_EQ(transacao.executar(QStringLiteral("UPDATE teste_valores SET v = :v WHERE i = :i"),
                                     {{QStringLiteral(":v"), QStringLiteral("nenhum")}, {QStringLiteral(":i"), 99}}),
                  0);
        transacao.confirmar();
    }
    EXPECT_EQ(linha(QStringLiteral("SELECT LIST(i || '=' || COALESCE(v, 'nulo') || '/' || COALESCE(n, 'nulo'), ' ') "
                                   "FROM (SELECT i, v, n FROM teste_valores ORDER BY i)")),
              QStringLiteral("1=um/1.25 2=dois/nulo 3=33/7.00 4=quatro ção/4.50 5=cinco/5.00"));
}

// A write run row after row: prepared once in each transaction, its values
// bound by position whatever their length from one row to the next, a name a
// row leaves out written as null; a value out of the order of its names is
// refused before anything is run.
TEST_F(TransacaoFirebird, EscritaPreparadaPorPosicao)
{
    ambiente->executar(QStringLiteral("ALTER TABLE teste_valores ADD CONSTRAINT uq_teste_i UNIQUE (i)"));
    TTransacaoFirebird::Escrita escrita(QStringLiteral("INSERT INTO teste_valores (n, i, v) VALUES (:n, :i, :v)"),
                                        {QStringLiteral(":i"), QStringLiteral(":v"), QStringLiteral(":n")});
    const auto i = [](const QVariant& valor) { return std::pair{QStringLiteral(":i"), valor}; };
    const auto v = [](const QVariant& valor) { return std::pair{QStringLiteral(":v"), valor}; };
    const auto n = [](const QVariant& valor) { return std::pair{QStringLiteral(":n"), valor}; };
    {
        TTransacaoFirebird transacao(*conexao, 5);
        transacao.executar(escrita, {i(1), v(QStringLiteral("um texto bem mais longo, com ção")), n(1.5)});
        transacao.executar(escrita, {i(2), v(QStringLiteral("dois"))});
        transacao.executar(escrita, {i(3), v(QString()), n(3)});
        transacao.executar(escrita, {i(QStringLiteral("4")), n(4)});
        EXPECT_THROW(transacao.executar(escrita, {i(1), v(QStringLiteral("de novo"))}), ErroChaveDuplicada);
        EXPECT_THROW(transacao.executar(escrita, {n(6), i(6)}), ErroBanco);
        EXPECT_THROW(transacao.executar(escrita, {i(6), {QStringLiteral(":w"), 1}}), ErroBanco);
        transacao.confirmar();
    }
    {
        // Prepared again in the next transaction.
        TTransacaoFirebird transacao(*conexao, 5);
        transacao.executar(escrita, {i(5), v(QStringLiteral("cinco"))});
        transacao.confirmar();
    }
    {
        TTransacaoFirebird transacao(*conexao, 5);
        transacao.executar(escrita, {i(7), v(QStringLiteral("desfeito"))});
    }
    EXPECT_EQ(linha(QStringLiteral("SELECT LIST(i || '=' || COALESCE(v, 'nulo') || '/' || COALESCE(n, 'nulo'), ' ') "
                                   "FROM (SELECT i, v, n FROM teste_valores ORDER BY i)")),
              QStringLiteral("1=um texto bem mais longo, com ção/1.50 2=dois/nulo 3=/3.00 4=nulo/4.00 5=cinco/nulo"));
}

// A read inside the transaction sees what it wrote and what another one
// committed meanwhile, never what another one has not committed; a null or
// no row reads as 0.
TEST_F(TransacaoFirebird, LeituraDentroDaTransacao)
{
    const QString maximo = QStringLiteral("SELECT MAX(i) FROM teste_valores WHERE i < :limite");
    const Parametros semLimite = {{QStringLiteral(":limite"), 1000}};
    TTransacaoFirebird transacao(*conexao, 5);
    EXPECT_EQ(transacao.lerInteiro(maximo, semLimite), 0);
    transacao.executar(QStringLiteral("INSERT INTO teste_valores (i) VALUES (:i)"), {{QStringLiteral(":i"), 7}});
    EXPECT_EQ(transacao.lerInteiro(maximo, semLimite), 7);
    {
        TTransacaoFirebird outra(*conexao, 5);
        outra.executar(QStringLiteral("INSERT INTO teste_valores (i) VALUES (:i)"), {{QStringLiteral(":i"), 9}});
        EXPECT_EQ(transacao.lerInteiro(maximo, semLimite), 7);
        outra.executar(QStringLiteral("INSERT INTO teste_valores (i) VALUES (:i)"), {{QStringLiteral(":i"), 8}});
        outra.confirmar();
    }
    EXPECT_EQ(transacao.lerInteiro(maximo, semLimite), 9);
    EXPECT_EQ(transacao.lerInteiro(maximo, {{QStringLiteral(":limite"), 9}}), 8);
    EXPECT_EQ(transacao.lerInteiro(QStringLiteral("SELECT i FROM teste_valores WHERE i = :i"),
                                   {{QStringLiteral(":i"), 5}}),
              0);
    EXPECT_EQ(transacao.lerInteiro(QStringLiteral("SELECT COUNT(*) FROM teste_valores"), {}), 3);
    EXPECT_THROW(transacao.lerInteiro(QStringLiteral("SELECT i FROM teste_valores"), {}), ErroBanco);
}
