// The requisition ranges on the real database: the next code, the searches
// and their order, the updates and the deletes.
#include "core/model/unitDAOFactory.h"
#include "requisitions/model/unitFaixaRequisicaoDAO.h"
#include "tests/support/AmbienteTeste.h"

namespace {

// Stores requisition ranges through the DAO on the test database and compares what comes back as
// short texts. SetUp takes a DAO from the factory for the test, faixa builds a range in memory and
// resumo turns a list into strings that keep its order. The helper sets no code: the insert gives
// it, so the expected codes 1 to 4 hold only while the table starts empty and the ranges go in one
// after another.
class FaixaRequisicao : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        dao = TDAOFactory::getDAOFactory(1)->getFaixaRequisicaoDAO();
    }

    static TFaixaRequisicao faixa(const QString& inicial, const QString& tipo, const QString& competencia)
    {
        TFaixaRequisicao f;
        f.setRequisicaoInicial(inicial);
        // The end keeps the first seven digits of the start and changes the eighth to 9, so
        // 00000028 ends at 00000029.
        f.setRequisicaoFinal(inicial.left(7) + QStringLiteral("9"));
        f.setTipRequisicao(tipo);
        f.setCompetencia(competencia);
        f.setValidade(QStringLiteral("122011"));
        return f;
    }

    static QStringList resumo(const Lista<TFaixaRequisicao>& lista)
    {
        QStringList r;
        for (const auto& f : lista)
            r << f->getCodigo() + QLatin1Char(':') + f->getTipRequisicao() + f->getCompetencia();
        return r;
    }

    std::unique_ptr<TFaixaRequisicaoDAO> dao;
};

TEST_F(FaixaRequisicao, GravaLeEOrdena)
{
    // A null range is refused with -1 and uses up no code, since the first real insert still gets
    // 1.
    EXPECT_EQ(dao->inserirFaixasRequisicao(nullptr), -1);
    const TFaixaRequisicao faixas[] = {
        faixa(QStringLiteral("00000011"), QStringLiteral("A"), QStringLiteral("122009")),
        faixa(QStringLiteral("00000028"), QStringLiteral("M"), QStringLiteral("032010")),
        faixa(QStringLiteral("00000035"), QStringLiteral("P"), QStringLiteral("122009")),
        faixa(QStringLiteral("00000042"), QStringLiteral("P"), QStringLiteral("032010")),
    };
    for (const auto& f : faixas)
        ASSERT_EQ(dao->inserirFaixasRequisicao(&f), 1);
    // Newest competence first (December 2009 sorts after March 2010 as text),
    // then the kinds P, M, A.
    EXPECT_EQ(resumo(dao->buscarTodasFaixas()),
              (QStringList{"4:P032010", "2:M032010", "3:P122009", "1:A122009"}));
    // Within one kind December 2009 comes before March 2010, the reverse of the full listing
    // above.
    EXPECT_EQ(resumo(dao->buscarFaixasTipo(QStringLiteral("P"))), (QStringList{"3:P122009", "4:P032010"}));
    const auto lida = dao->buscarFaixaIntervalo(QStringLiteral("00000028"), QStringLiteral("00000029"));
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->getCodigo(), QStringLiteral("2"));
    EXPECT_EQ(lida->getValidade(), QStringLiteral("122011"));
    // The start is that of range 2, but its end is 00000029; both ends must match.
    EXPECT_FALSE(dao->buscarFaixaIntervalo(QStringLiteral("00000028"), QStringLiteral("00000028")));
    EXPECT_TRUE(dao->getNumRegistros(QStringLiteral("032010"), QStringLiteral("M")));
    EXPECT_FALSE(dao->getNumRegistros(QStringLiteral("032010"), QStringLiteral("A")));
    EXPECT_EQ(dao->buscarFaixaNumero(QStringLiteral("032010"), QStringLiteral("00000028"), QStringLiteral("M"), {}), 0);
}

TEST_F(FaixaRequisicao, AtualizaEApaga)
{
    for (const char* inicial : {"00000011", "00000028"}) {
        const TFaixaRequisicao f = faixa(QString::fromLatin1(inicial), QStringLiteral("P"), QStringLiteral("032010"));
        ASSERT_EQ(dao->inserirFaixasRequisicao(&f), 1);
    }
    auto f = dao->buscarFaixaRequisicao(QStringLiteral("2"));
    ASSERT_TRUE(f);
    f->setValidade(QStringLiteral("062010"));
    EXPECT_TRUE(dao->atualizarFaixaRequisicao(f.get()));
    // Reads the row again, so that the value comes from the database and not from the changed
    // object.
    EXPECT_EQ(dao->buscarFaixaRequisicao(QStringLiteral("2"))->getValidade(), QStringLiteral("062010"));
    EXPECT_FALSE(dao->atualizarFaixaRequisicao(nullptr));

    // Each range of the competence takes the given start and end, so both rows end up as 1 and 2.
    EXPECT_TRUE(dao->atualizarIntervaloCompetencia(QStringLiteral("032010"), QStringLiteral("1"), QStringLiteral("2")));
    EXPECT_EQ(ambiente->linhas(QStringLiteral("SELECT requisicao_inicial, requisicao_final FROM faixa_requisicao")),
              (QStringList{"1|2", "1|2"}));
    // No row has kind M, so the delete answers false; for P it removes both rows in one call.
    EXPECT_FALSE(dao->deletarFaixaRequisicao(QStringLiteral("032010"), QStringLiteral("M")));
    EXPECT_TRUE(dao->deletarFaixaRequisicao(QStringLiteral("032010"), QStringLiteral("P")));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM faixa_requisicao")).toInt(), 0);

    // The table is empty by now, so deletarTodas needs a new row to remove.
    const TFaixaRequisicao nova = faixa(QStringLiteral("00000011"), QStringLiteral("P"), QStringLiteral("032010"));
    ASSERT_EQ(dao->inserirFaixasRequisicao(&nova), 1);
    EXPECT_TRUE(dao->deletarTodas());
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM faixa_requisicao")).toInt(), 0);
}

} // namespace
