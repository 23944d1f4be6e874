/*
 * Runs the establishment operations against a real database: the calls go through
 * TEstabelecimento, and ambiente prepares and inspects rows directly. The fixture stores the
 * municipality code in two forms, six and seven digits, and the searches have to find a row
 * whichever form is stored or asked for. A failing operation does not throw to its caller; it
 * records a message box in plataforma() and returns -1, null or an empty list. That is why the
 * tests of successful paths finish by checking that no box was recorded.
 */
#include "core/firebird/unitFirebirdEstabelecimentoDAO.h"
#include "core/model/unitDAOFactory.h"
#include "core/model/unitEstabelecimento.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/FalhasEntidade.h"

#include <functional>

namespace {

// Reduces a list to its codes, so one comparison covers both content and order. Set ordenar only
// where the order of the rows is not under test, since sorting hides a wrong one.
QStringList codigos(const Lista<TEstabelecimento>& lista, bool ordenar = false)
{
    QStringList resultado;
    for (const auto& estabelecimento : lista)
        resultado << estabelecimento->getCodCnesDv();
    if (ordenar)
        resultado.sort();
    return resultado;
}

// Two municipalities of their own (state 98) and three establishments: ALFA
// holds ZACAUBAS by its codigo (as the register writes), BETA by its
// codigo_dv (as the health-unit list writes), GAMA belongs to ZETA.
class Estabelecimento : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        ambiente->inserirEstado(QStringLiteral("98"), QStringLiteral("BETA"));
        ambiente->inserirMunicipio(QStringLiteral("9800011"), QStringLiteral("ZACAUBAS"), QStringLiteral("980001"));
        ambiente->inserirMunicipio(QStringLiteral("9800021"), QStringLiteral("ZETA"), QStringLiteral("980002"));
        // GAMA goes in first although its code and its name sort last, so rows returned in
        // insertion order cannot pass for sorted ones.
        inserir("9820031", "980002", "CLINICA GAMA", "N");
        inserir("9820011", "980001", "CLINICA ALFA", "S");
        inserir("9820021", "9800011", "CLINICA BETA", "N");
    }

    // The other columns derive from the code: 9820031 gives cod_cnes 982003, nome "NOME 9820031"
    // and cod_siasus "S9820031". Each column gets a different text, so a reader that swaps two of
    // them is caught.
    void inserir(const char* codCnesDv, const char* codMunicipio, const char* razaoSocial, const char* indCeo)
    {
        const QString codigo = QString::fromLatin1(codCnesDv);
        ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_cnes, cod_municipio, "
                                          "razao_social, nome, cod_siasus, ind_ceo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {codigo, codigo.left(6), QString::fromLatin1(codMunicipio), QString::fromLatin1(razaoSocial),
                            QStringLiteral("NOME ") + codigo, QStringLiteral("S") + codigo, QString::fromLatin1(indCeo)});
    }

    // Counts the whole table, including rows present before the fixture added its three, so tests
    // compare with this value and not with 3.
    int totalLinhas() { return ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM estabelecimento_saude")).toInt(); }
};

} // namespace

TEST_F(Estabelecimento, GravaComOCodigoDoMunicipioELeDeVolta)
{
    TMunicipio municipio;
    municipio.setCodigoDv(QStringLiteral("9800011"));
    municipio.setCodigo(QStringLiteral("980001"));
    municipio.setDescricao(QStringLiteral("ZACAUBAS"));
    municipio.setDescricaoUf(QStringLiteral("BETA"));
    TEstabelecimento estabelecimento;
    // Both forms of the code are set on the municipality; the query after the insert shows that
    // the six-digit codigo is the one stored.
    estabelecimento.setMunicipio(municipio);
    EXPECT_TRUE(estabelecimento.getMunicipio().getDescricaoUf().isEmpty()); // not copied
    estabelecimento.setCodCnesDv(QStringLiteral("9820041"));
    estabelecimento.setCodCnes(QStringLiteral("982004"));
    estabelecimento.setRazaoSocial(QStringLiteral("CLÍNICA D'ÁVILA"));
    estabelecimento.setNome(QStringLiteral("D'ÁVILA"));
    estabelecimento.setCodSiasus(QStringLiteral("77"));
    estabelecimento.setIndCeo(QStringLiteral("S"));
    EXPECT_EQ(TEstabelecimento::inserirEstabelecimento(&estabelecimento), 1);
    EXPECT_EQ(ambiente->consultar(
                  QStringLiteral("SELECT cod_municipio FROM estabelecimento_saude WHERE cod_cnes_dv = '9820041'")),
              QStringLiteral("980001"));

    auto lido = TEstabelecimento::pesquisarCodDVEstabelecimento(QStringLiteral("9820041"));
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(lido->getCodCnes(), QStringLiteral("982004"));
    EXPECT_EQ(lido->getRazaoSocial(), QStringLiteral("CLÍNICA D'ÁVILA"));
    EXPECT_EQ(lido->getNome(), QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(lido->getCodSiasus(), QStringLiteral("77"));
    EXPECT_EQ(lido->getIndCeo(), QStringLiteral("S"));
    EXPECT_EQ(lido->getMunicipio().getCodigo(), QStringLiteral("980001"));

    lido->setNome(QStringLiteral("O'BRIEN"));
    lido->setIndCeo(QStringLiteral("N"));
    // getMunicipio gives access to the establishment's own municipality, so this change reaches
    // the update below. If it returned a copy, the row would keep 980001.
    lido->getMunicipio().setCodigo(QStringLiteral("980002"));
    EXPECT_EQ(TEstabelecimento::atualizarEstabSaude(lido.get()), 1);
    const auto atualizado = TEstabelecimento::pesquisarCodDVEstabelecimento(QStringLiteral("9820041"));
    EXPECT_EQ(atualizado->getNome(), QStringLiteral("O'BRIEN"));
    EXPECT_EQ(atualizado->getIndCeo(), QStringLiteral("N"));
    EXPECT_EQ(atualizado->getMunicipio().getCodigo(), QStringLiteral("980002"));

    // No row has this code. The update answers 0, which is not a failure, and does not create the
    // row.
    lido->setCodCnesDv(QStringLiteral("9829999"));
    EXPECT_EQ(TEstabelecimento::atualizarEstabSaude(lido.get()), 0);
    EXPECT_EQ(TEstabelecimento::pesquisarCodDVEstabelecimento(QStringLiteral("9829999")), nullptr);
    // Called directly, the DAO answers -1 to a null pointer without raising and without a box, as
    // the last check confirms.
    TFirebirdEstabelecimentoDAO dao;
    EXPECT_EQ(dao.inserirEstabelecimento(nullptr), -1);
    EXPECT_EQ(dao.atualizarEstabSaude(nullptr), -1);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Estabelecimento, EscritaQueFalhaMostraACaixaEDevolveMenosUm)
{
    TEstabelecimento repetido;
    // ALFA already holds this code, so the insert breaks the key.
    repetido.setCodCnesDv(QStringLiteral("9820011"));
    EXPECT_EQ(TEstabelecimento::inserirEstabelecimento(&repetido), -1);

    TEstabelecimento longo;
    longo.setCodCnesDv(QStringLiteral("9820011"));
    // The fixture's rows hold one letter in this column; these three make the update fail. The
    // code does match a row, so the -1 cannot be confused with the 0 of an unmatched update.
    longo.setIndCeo(QStringLiteral("SIM"));
    EXPECT_EQ(TEstabelecimento::atualizarEstabSaude(&longo), -1);

    // Stops the test here if a box is missing, because the lines below index both entries.
    ASSERT_EQ(plataforma().mensagens.size(), 2u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(
        QStringLiteral("#Erro : unitEstabelecimento.inserirEstabelecimento\r\n")));
    EXPECT_TRUE(
        plataforma().mensagens[1].texto.startsWith(QStringLiteral("#Erro : unitEstabelecimento.atualizarEstabSaude\r\n")));
    // The stored indicator is still the S the fixture wrote, so the failed update left the row
    // alone.
    EXPECT_EQ(TEstabelecimento::pesquisarCodDVEstabelecimento(QStringLiteral("9820011"))->getIndCeo(), QStringLiteral("S"));
}

TEST_F(Estabelecimento, BuscaPorCodigoDentroDoMunicipioEmQualquerFormaDoCodigo)
{
    // no municipality: every establishment of that exact code, with fewer fields
    const auto semMunicipio = TEstabelecimento::buscarEstabelecimento(QString(), QStringLiteral("9820021"));
    ASSERT_EQ(semMunicipio.size(), 1u);
    EXPECT_EQ(semMunicipio[0]->getRazaoSocial(), QStringLiteral("CLINICA BETA"));
    EXPECT_EQ(semMunicipio[0]->getNome(), QStringLiteral("NOME 9820021"));
    EXPECT_EQ(semMunicipio[0]->getCodSiasus(), QStringLiteral("S9820021"));
    EXPECT_EQ(semMunicipio[0]->getIndCeo(), QStringLiteral("N"));
    // This search leaves the six-digit code and the municipality unfilled. Empty here does not
    // mean empty in the table: BETA's row holds both.
    EXPECT_TRUE(semMunicipio[0]->getCodCnes().isEmpty());
    EXPECT_TRUE(semMunicipio[0]->getMunicipio().getCodigo().isEmpty());
    EXPECT_TRUE(semMunicipio[0]->getMunicipio().getCodigoDv().isEmpty());

    struct Caso {
        const char* municipio;
        const char* codigo;
        bool achado;
    };
    // The pairs cross the form stored with the form asked: ALFA is stored as 980001 and found by
    // 9800011, BETA is stored as 9800011 and found by 980001. The misses are a row of the other
    // municipality, a code cut to six digits, which must not match as a prefix, and a code nobody
    // has.
    const Caso casos[] = {
        {"980001", "9820011", true},  {"980001", "9820021", true},  {"980002", "9820011", false},
        {"980002", "9820031", true},  {"9800011", "9820011", true}, {"9800011", "9820021", true},
        {"", "982001", false},        {"980001", "9829999", false},
    };
    for (const Caso& caso : casos) {
        // Every pass of the loop fails on the same line, so the trace names the pair in question.
        SCOPED_TRACE(std::string(caso.municipio) + " " + caso.codigo);
        EXPECT_EQ(TEstabelecimento::buscarEstabelecimento(QString::fromLatin1(caso.municipio),
                                                          QString::fromLatin1(caso.codigo))
                      .size(),
                  caso.achado ? 1u : 0u);
    }
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Estabelecimento, PesquisasPorRazaoSocialEPorMunicipio)
{
    const auto clinicas = TEstabelecimento::pesquisarEstabelecimentos(QString(), QStringLiteral("clinica"));
    EXPECT_EQ(codigos(clinicas), (QStringList{QStringLiteral("9820011"), QStringLiteral("9820021"),
                                              QStringLiteral("9820031")}));
    // The comparison above lets the test go on after a mismatch; this one stops it before the list
    // is indexed.
    ASSERT_EQ(clinicas.size(), 3u);
    // the stored municipality code lands in codigo_dv, whatever form it has
    EXPECT_EQ(clinicas[0]->getMunicipio().getCodigoDv(), QStringLiteral("980001"));
    EXPECT_EQ(clinicas[1]->getMunicipio().getCodigoDv(), QStringLiteral("9800011"));
    EXPECT_EQ(clinicas[0]->getCodCnes(), QStringLiteral("982001"));
    EXPECT_EQ(clinicas[0]->getCodSiasus(), QStringLiteral("S9820011"));
    EXPECT_EQ(codigos(TEstabelecimento::pesquisarEstabelecimentos(QStringLiteral("980001"), QStringLiteral("clinica"))),
              (QStringList{QStringLiteral("9820011"), QStringLiteral("9820021")}));
    // "a g" occurs in the middle of CLINICA GAMA, across the space, so the text may match anywhere
    // in the name and not only at its start.
    EXPECT_EQ(codigos(TEstabelecimento::pesquisarEstabelecimentos(QStringLiteral("980002"), QStringLiteral("a g"))),
              QStringList{QStringLiteral("9820031")});
    // what is typed is found whatever its case
    EXPECT_EQ(codigos(TEstabelecimento::pesquisarEstabelecimentos(QString(), QStringLiteral("CLINICA"))), codigos(clinicas));

    // Sorted before comparing, so this check fixes which rows come back but not their order.
    EXPECT_EQ(codigos(TEstabelecimento::pesquisarEstabelecimentoPorMunicipio(QStringLiteral("980001")), true),
              (QStringList{QStringLiteral("9820011"), QStringLiteral("9820021")}));
    // GAMA's row stores 980002, yet the seven-digit 9800021 finds it.
    EXPECT_EQ(codigos(TEstabelecimento::pesquisarEstabelecimentoPorMunicipio(QStringLiteral("9800021"))),
              QStringList{QStringLiteral("9820031")});
    EXPECT_TRUE(TEstabelecimento::pesquisarEstabelecimentoPorMunicipio(QStringLiteral("989999")).empty());

    const auto todos = TEstabelecimento::buscarTodosEstabelecimento();
    EXPECT_EQ(static_cast<int>(todos.size()), totalLinhas());
    EXPECT_TRUE(codigos(todos).contains(QStringLiteral("9820031")));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// The result is the number of rows removed. A second run on the empty table gives 0, not -1,
// because having nothing to delete is a success.
TEST_F(Estabelecimento, DeletaTodos)
{
    const int antes = totalLinhas();
    EXPECT_EQ(TEstabelecimento::deletaEstabelecimentos(), antes);
    EXPECT_EQ(totalLinhas(), 0);
    EXPECT_EQ(TEstabelecimento::deletaEstabelecimentos(), 0);
    EXPECT_TRUE(TEstabelecimento::buscarTodosEstabelecimento().empty());
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Estabelecimento, FalhaDeCadaOperacaoMostraSuaCaixa)
{
    TEstabelecimento estabelecimento;
    // The code of an existing row, so with a working connection the update would match and the
    // insert would be refused as a duplicate.
    estabelecimento.setCodCnesDv(QStringLiteral("9820011"));
    // Each entry pairs the operation named in the box with a call that is true when the failure
    // value came back. pesquisarEstabelecimentos and buscarEstabelecimento report the same name,
    // so the box alone does not tell which of the two failed.
    const std::vector<FalhaEsperada> casos = {
        {"unitEstabelecimento.inserirEstabelecimento",
         [&] { return TEstabelecimento::inserirEstabelecimento(&estabelecimento) == -1; }},
        {"unitEstabelecimento.atualizarEstabSaude",
         [&] { return TEstabelecimento::atualizarEstabSaude(&estabelecimento) == -1; }},
        {"unitEstabelecimento.deletaEstabelecimentos", [] { return TEstabelecimento::deletaEstabelecimentos() == -1; }},
        {"unitEstabelecimento.buscarEstabelecimento(param1)",
         [] { return TEstabelecimento::pesquisarEstabelecimentos(QString(), QStringLiteral("clinica")).empty(); }},
        {"unitEstabelecimento.pesquisarCodDVEstabelecimento(param1)",
         [] { return !TEstabelecimento::pesquisarCodDVEstabelecimento(QStringLiteral("9820011")); }},
        {"unitEstabelecimento.buscarEstabelecimento(param1)",
         [] { return TEstabelecimento::buscarEstabelecimento(QString(), QStringLiteral("9820011")).empty(); }},
        {"unitEstabelecimento.buscarTodosEstabelecimento",
         [] { return TEstabelecimento::buscarTodosEstabelecimento().empty(); }},
        {"unitEstabelecimento.pesquisarEstabelecimentoPorMunicipio(codigoMunicipio)",
         [] { return TEstabelecimento::pesquisarEstabelecimentoPorMunicipio(QStringLiteral("980001")).empty(); }},
    };

    // Shows that the row can be found while connected; otherwise the null expected from the same
    // search below could merely mean that there is no such row.
    ASSERT_NE(TEstabelecimento::pesquisarCodDVEstabelecimento(QStringLiteral("9820011")), nullptr);
    const int antes = totalLinhas();
    // Closing the shared connection is what makes all the listed operations fail, without touching
    // the data.
    TDAOFactory::getDAOFactory(1)->desconectar();
    conferirFalhas(plataforma(), casos);
    // The connection is restored before the count, which then shows that neither the insert nor
    // the delete in the list changed the table's size.
    TDAOFactory::getDAOFactory(1)->conectar();
    EXPECT_EQ(totalLinhas(), antes);
}
