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
