// The reads of one step of a handler in one transaction of the connection:
// the same transaction for every read while it is open (an inner one leaves
// it so), a new one for each read after it ends, and what a write committed
// meanwhile is read once a new one opens.
#include "core/db/unitFirebirdDAO.h"
#include "tests/support/AmbienteTeste.h"

namespace {

class DAOLeitura : public TFirebirdDAO {
public:
    int transacao() { return lerInteiro({QStringLiteral("SELECT CURRENT_TRANSACTION FROM rdb$database")}); }
    int contarTeste()
    {
        return lerInteiro({QStringLiteral("SELECT COUNT(*) FROM cbo WHERE descricao = 'TESTE'")});
    }
    void inserirCBO(const QString& codigo)
    {
        executarSemConfirmar({QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES (:codigo, 'TESTE')")},
                             {{QStringLiteral(":codigo"), codigo}});
    }
};

using LeiturasEmUmaTransacao = TesteComBanco;

} // namespace

TEST_F(LeiturasEmUmaTransacao, MesmaTransacaoEnquantoAbertaENovaDepois)
{
    DAOLeitura dao;
    const int avulsa = dao.transacao();
    EXPECT_NE(dao.transacao(), avulsa);

    int aberta = 0;
    {
        const TLeiturasEmUmaTransacao leituras;
        aberta = dao.transacao();
        EXPECT_NE(aberta, avulsa);
        {
            const TLeiturasEmUmaTransacao interna;
            EXPECT_EQ(dao.transacao(), aberta);
        }
        EXPECT_EQ(dao.transacao(), aberta);

        // A write in the caller's transaction, committed while it is open, is
        // not among what it reads.
        emUmaTransacao([&] { dao.inserirCBO(QStringLiteral("900001")); });
        EXPECT_EQ(dao.contarTeste(), 0);
        EXPECT_EQ(dao.transacao(), aberta);
    }
    const int depois = dao.transacao();
    EXPECT_GT(depois, aberta);
    EXPECT_NE(dao.transacao(), depois);
    EXPECT_EQ(dao.contarTeste(), 1);
    const TLeiturasEmUmaTransacao seguinte;
    EXPECT_EQ(dao.contarTeste(), 1);
}

// The reads of a step that writes afterwards, in its write transaction: they
// run in it (what it wrote is read), each sees what another committed before
// it ran, and ending them leaves the transaction to write and commit.
TEST_F(LeiturasEmUmaTransacao, LeiturasNaTransacaoDeGravacao)
{
    DAOLeitura dao;
    int gravacao = 0;
    {
        TTransacaoDoChamador chamador;
        {
            const TLeiturasEmUmaTransacao leituras(*TTransacaoDoChamador::atual());
            gravacao = dao.transacao();
            EXPECT_EQ(dao.transacao(), gravacao);
            EXPECT_EQ(dao.contarTeste(), 0);
            dao.inserirCBO(QStringLiteral("900001"));
            EXPECT_EQ(dao.contarTeste(), 1) << "what the transaction wrote";
            ambiente->executar(QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES ('900002', 'TESTE')"));
            EXPECT_EQ(dao.contarTeste(), 2) << "committed by another after the transaction began";
        }
        EXPECT_NE(dao.transacao(), gravacao) << "a read after them runs on its own";
        dao.inserirCBO(QStringLiteral("900003"));
        chamador.confirmar();
    }
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cbo WHERE descricao = 'TESTE'")).toInt(), 3);
}
