#include "core/model/unitDAOFactory.h"
#include "reference/model/unitCID.h"
#include "tests/support/AmbienteTeste.h"

#include <QSqlQuery>
#include <functional>

namespace {

QStringList codigos(const Lista<TCID>& lista)
{
    QStringList resultado;
    for (const auto& cid : lista)
        resultado << cid->getCodigo();
    return resultado;
}

// Relations of their own, apart from the sample rows: procedure 9990000001
// accepts E11, I10 and J00, procedure 9990000002 accepts I10, procedure
// 9990000003 accepts K02 and K021; occupation 999901 performs the first two,
// occupation 999902 the third. The diseases are the sample CIDs.
class CID : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        ambiente->executar(QStringLiteral("DELETE FROM procedimento_cid"));
        ambiente->executar(QStringLiteral("DELETE FROM procedimento_cbo"));
        const std::pair<const char*, const char*> cids[] = {{"9990000001", "E11"}, {"9990000001", "I10"},
                                                            {"9990000001", "J00"}, {"9990000002", "I10"},
                                                            {"9990000003", "K02"}, {"9990000003", "K021"}};
        for (const auto& [procedimento, cid] : cids)
            ambiente->executar(QStringLiteral("INSERT INTO procedimento_cid (cod_procedimento, cod_cid) VALUES (?, ?)"),
                               {QString::fromLatin1(procedimento), QString::fromLatin1(cid)});
        const std::pair<const char*, const char*> cbos[] = {
            {"9990000001", "999901"}, {"9990000002", "999901"}, {"9990000003", "999902"}};
        for (const auto& [procedimento, cbo] : cbos)
            ambiente->executar(QStringLiteral("INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES (?, ?)"),
                               {QString::fromLatin1(procedimento), QString::fromLatin1(cbo)});
    }

    // The occupation search joins the procedure table: rows for the three procedures.
    void inserirProcedimentos()
    {
        for (const char* codigo : {"9990000001", "9990000002", "9990000003"})
            ambiente->executar(QStringLiteral("INSERT INTO procedimento (codproc, nome) VALUES (?, ?)"),
                               {QString::fromLatin1(codigo), QStringLiteral("PROCEDIMENTO ") + QLatin1String(codigo)});
    }
};

} // namespace

TEST_F(CID, BuscaPorCodigoSoComOProcedimentoQueOAceita)
{
    const auto semProcedimento = TCID::buscarCIDs(QStringLiteral("I10"), QString());
    ASSERT_EQ(semProcedimento.size(), 1u);
    EXPECT_EQ(semProcedimento[0]->getCodigo(), QStringLiteral("I10"));
    EXPECT_EQ(semProcedimento[0]->getDescricao(), QStringLiteral("Hipertensão essencial (primária)"));
    EXPECT_EQ(semProcedimento[0]->getCapitulo(), 9);

    EXPECT_EQ(codigos(TCID::buscarCIDs(QStringLiteral("I10"), QStringLiteral("9990000001"))), QStringList{"I10"});
    // the code exists, but that procedure does not accept it
    EXPECT_TRUE(TCID::buscarCIDs(QStringLiteral("I10"), QStringLiteral("9990000003")).empty());
    EXPECT_TRUE(TCID::buscarCIDs(QStringLiteral("X99"), QString()).empty());
    EXPECT_TRUE(TCID::buscarCIDs(QString(), QStringLiteral("9990000001")).empty());
    // a quote is a character of the code, never part of the statement
    EXPECT_TRUE(TCID::buscarCIDs(QStringLiteral("I1' OR 1=1"), QString()).empty());

    const auto pesquisa = TCID::pesquisaremCIDs(QStringLiteral("K021"));
    ASSERT_EQ(pesquisa.size(), 1u);
    EXPECT_EQ(pesquisa[0]->getDescricao(), QStringLiteral("Cáries da dentina"));
    EXPECT_EQ(pesquisa[0]->getCapitulo(), 0); // this search leaves the chapter out
    EXPECT_TRUE(TCID::pesquisaremCIDs(QString()).empty());
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(CID, BuscaPorDescricaoEmMinusculasETodos)
{
    EXPECT_EQ(codigos(TCID::buscarCIDsPorDescricao(QStringLiteral("cárie"), QString())), (QStringList{"K02", "K021"}));
    // case and accents do not count
    for (const char* texto : {"Cárie", "CARIE", "carie"})
        EXPECT_EQ(codigos(TCID::buscarCIDsPorDescricao(QString::fromUtf8(texto), QString())),
                  (QStringList{"K02", "K021"}))
            << texto;
    EXPECT_EQ(codigos(TCID::buscarCIDsPorDescricao(QString(), QStringLiteral("9990000001"))),
              (QStringList{"E11", "I10", "J00"}));
    EXPECT_EQ(codigos(TCID::buscarCIDsPorDescricao(QStringLiteral("aguda"), QStringLiteral("9990000001"))),
              QStringList{"J00"});
    EXPECT_TRUE(TCID::buscarCIDsPorDescricao(QStringLiteral("100%"), QString()).empty());

    const auto todos = TCID::buscarTodosCIDs();
    EXPECT_EQ(codigos(todos),
              (QStringList{"A00", "A09", "B01", "E11", "I10", "J00", "K02", "K021", "K05", "Z000"}));
    ASSERT_FALSE(todos.empty());
    EXPECT_EQ(todos[0]->getCapitulo(), 1);

    // An empty text lists every CID by code, as '%%' would: one without a
    // description is left out, and each row carries its description.
    ambiente->executar(QStringLiteral("INSERT INTO cid (id, codigo, descricao) VALUES (9001, 'A000', NULL)"));
    const auto vazio = TCID::buscarCIDsPorDescricao(QString(), QString());
    EXPECT_EQ(codigos(vazio), (QStringList{"A00", "A09", "B01", "E11", "I10", "J00", "K02", "K021", "K05", "Z000"}));
    ASSERT_EQ(vazio.size(), 10u);
    EXPECT_EQ(vazio[7]->getDescricao(), QStringLiteral("Cáries da dentina"));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// The lists of the whole table come in the order of the database's code
// index, whatever order the rows were stored in: codes written last to first,
// with cases where a plain text comparison could differ (a code that begins
// another, a blank or a tab inside, lower case, accents, a character beyond
// U+FFFF beside one just below it).
TEST_F(CID, ListasDaTabelaNaOrdemDoIndiceDeCodigos)
{
    const QStringList novos{
        QStringLiteral("A0 1"), QStringLiteral("A00\t"), QStringLiteral("A0_"), QStringLiteral("K0"),
        QStringLiteral("a00"),  QStringLiteral("Z9"),     QStringLiteral("Á00"), QStringLiteral("€1"),
        QStringLiteral("\U0001D538" "1"), QStringLiteral("\uFF21"), QStringLiteral("K0210")};
    int id = 9000;
    for (auto codigo = novos.crbegin(); codigo != novos.crend(); ++codigo)
        ambiente->executar(QStringLiteral("INSERT INTO cid (id, codigo, capitulo, descricao) VALUES (?, ?, 2, ?)"),
                           {++id, *codigo, QStringLiteral("doença ") + *codigo});
    QStringList doIndice;
    QSqlQuery consulta(ambiente->verificacao());
    ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT codigo FROM cid ORDER BY codigo")));
    while (consulta.next())
        doIndice << consulta.value(0).toString();
    ASSERT_EQ(doIndice.size(), 21);

    const auto todos = TCID::buscarTodosCIDs();
    EXPECT_EQ(codigos(todos), doIndice);
    EXPECT_EQ(codigos(TCID::buscarCIDsPorDescricao(QString(), QString())), doIndice);
    // each row keeps its own columns through the ordering
    for (const auto& cid : todos)
        if (novos.contains(cid->getCodigo())) {
            EXPECT_EQ(cid->getDescricao(), QStringLiteral("doença ") + cid->getCodigo());
            EXPECT_EQ(cid->getCapitulo(), 2);
        }
    EXPECT_EQ(codigos(TCID::buscarCIDsPorDescricao(QStringLiteral("doença k0"), QString())),
              (QStringList{"K0", "K0210"}));
}

TEST_F(CID, BuscaPelosProcedimentosDaOcupacao)
{
    inserirProcedimentos();
    // I10 comes through two procedures of the occupation, and once
    EXPECT_EQ(codigos(TCID::buscarCIDCBO(QString(), QStringLiteral("999901"), QString())),
              (QStringList{"E11", "I10", "J00"}));
    EXPECT_EQ(codigos(TCID::buscarCIDCBO(QStringLiteral("dentina"), QStringLiteral("999902"), QString())),
              QStringList{"K021"});
    EXPECT_EQ(codigos(TCID::buscarCIDCBO(QString(), QStringLiteral("999902"), QStringLiteral("K02"))),
              QStringList{"K02"});
    EXPECT_TRUE(TCID::buscarCIDCBO(QString(), QStringLiteral("999902"), QStringLiteral("I10")).empty());
    EXPECT_TRUE(TCID::buscarCIDCBO(QString(), QStringLiteral("999903"), QString()).empty());
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// A failing search shows an information dialog naming the operation and its
// argument and returns nothing; an empty required argument runs nothing.
TEST_F(CID, FalhaMostraInformacaoComOperacaoEArgumento)
{
    ASSERT_FALSE(TCID::buscarTodosCIDs().empty()); // opens the shared connection
    TDAOFactory::getDAOFactory(1)->desconectar();

    struct Caso {
        std::function<Lista<TCID>()> buscar;
        QString texto; // empty: nothing runs, nothing is shown
    };
    const std::vector<Caso> casos{
        {[] { return TCID::buscarCIDs(QStringLiteral("I10"), QStringLiteral("9990000001")); },
         QStringLiteral("unitCID.buscarCIDs(I10)")},
        {[] { return TCID::pesquisaremCIDs(QStringLiteral("K02")); }, QStringLiteral("unitCID.pesquisaremCIDs(K02)")},
        {[] { return TCID::buscarCIDsPorDescricao(QStringLiteral("cárie"), QString()); },
         QStringLiteral("unitCID.buscarCIDs(cárie)")},
        {[] { return TCID::buscarTodosCIDs(); }, QStringLiteral("unitCID.buscarTodosCIDs")},
        {[] { return TCID::buscarCIDCBO(QStringLiteral("x"), QStringLiteral("999901"), QString()); },
         QStringLiteral("unitCID.buscarCIDCBO(999901)")},
        {[] { return TCID::buscarCIDs(QString(), QStringLiteral("9990000001")); }, QString()},
        {[] { return TCID::pesquisaremCIDs(QString()); }, QString()},
        {[] { return TCID::buscarCIDCBO(QStringLiteral("x"), QString(), QString()); }, QString()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        plataforma().mensagens.clear();
        EXPECT_TRUE(caso.buscar().empty());
        if (caso.texto.isEmpty()) {
            EXPECT_TRUE(plataforma().mensagens.empty());
            continue;
        }
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Informacao);
        EXPECT_EQ(plataforma().mensagens[0].texto, caso.texto);
        EXPECT_EQ(plataforma().mensagens[0].botoes, QMessageBox::Ok);
    }
    TDAOFactory::getDAOFactory(1)->conectar();
    EXPECT_FALSE(TCID::buscarTodosCIDs().empty());
}
