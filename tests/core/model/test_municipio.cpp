/*
 * Checks municipality searches through TMunicipio and writes made directly on
 * TFirebirdMunicipioDAO. A write that fails at the database comes out as ErroBanco, while -1 or
 * false reports a null record or, for update and delete, that no row matched. Rows carry two
 * codes: codigo_dv, which cannot repeat, and the shorter codigo, which can. The fixture's rows
 * join the sample data, so the tests select them by state codes and names of their own.
 */
#include "core/firebird/unitFirebirdMunicipioDAO.h"
#include "core/model/unitDAOFactory.h"
#include "core/model/unitMunicipio.h"
#include "tests/support/AmbienteTeste.h"

namespace {

// Keeps the order of the list, because the sorting done by the searches is part of what the tests
// compare.
QStringList descricoes(const Lista<TMunicipio>& lista)
{
    QStringList nomes;
    for (const auto& municipio : lista)
        nomes << municipio->getDescricao();
    return nomes;
}

// Two states of their own (codes 98 and 99, apart from the sample data).
class Municipio : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // The state with the higher code has the earlier name, so sorting by state name and
        // sorting by state code give different results.
        ambiente->inserirEstado(QStringLiteral("98"), QStringLiteral("BETA"));
        ambiente->inserirEstado(QStringLiteral("99"), QStringLiteral("ALFA"));
        inserir("9800011", "Zacaúbas", "980001");
        inserir("9900011", "Zaceió", "990001");
        inserir("9900021", "Arapiraca", "990002");
        inserir("9901001", "Zacapá", "990100");
    }

    // The names carry accents and the source is UTF-8; reading them as Latin-1 would split each
    // accented letter in two.
    void inserir(const char* codigoDv, const char* descricao, const char* codigo)
    {
        ambiente->inserirMunicipio(QString::fromUtf8(codigoDv), QString::fromUtf8(descricao), QString::fromUtf8(codigo));
    }
};

} // namespace

TEST_F(Municipio, BuscaPorCodigo)
{
    const auto municipio = TMunicipio::buscarMunicipio(QStringLiteral("990001"));
    ASSERT_NE(municipio, nullptr);
    EXPECT_EQ(municipio->getCodigoDv(), QStringLiteral("9900011"));
    EXPECT_EQ(municipio->getDescricao(), QStringLiteral("Zaceió"));
    EXPECT_EQ(municipio->getSituacao(), QStringLiteral("A"));
    // This lookup does not fill the state's name; the search by name further down does.
    EXPECT_TRUE(municipio->getDescricaoUf().isEmpty());

    EXPECT_EQ(TMunicipio::buscarMunicipio(QStringLiteral("000000")), nullptr);
    EXPECT_EQ(TMunicipio::buscarMunicipioCodigo(QStringLiteral("990002"))->getDescricao(), QStringLiteral("Arapiraca"));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Municipio, LeituraDeUmaLinhaFicaComASegundaQuandoHaVarias)
{
    // Three rows now share codigo 990001. In codigo_dv order the second would be Zeta, so getting
    // Zaceió shows that the rows are taken by name.
    inserir("9900031", "Zeta", "990001");
    inserir("9900041", "Beta", "990001");
    // by name: Beta, Zaceió, Zeta
    EXPECT_EQ(TMunicipio::buscarMunicipio(QStringLiteral("990001"))->getDescricao(), QStringLiteral("Zaceió"));
}

TEST_F(Municipio, BuscasDeListas)
{
    // Zacaúbas is left out because it belongs to state 98, and Zaceió comes last by name although
    // its code is the lowest of the three.
    EXPECT_EQ(descricoes(TMunicipio::buscarMunicipios(QStringLiteral("99"))),
              (QStringList{QStringLiteral("Arapiraca"), QStringLiteral("Zacapá"), QStringLiteral("Zaceió")}));
    // An empty filter means no filter. The sizes are compared because the sample data is in the
    // list too.
    EXPECT_EQ(TMunicipio::buscarMunicipios(QStringLiteral("")).size(), TMunicipio::buscarTodosMunicipios().size());
    EXPECT_TRUE(TMunicipio::buscarMunicipios(QStringLiteral("97")).empty());

    // by the state's name first, then the municipality's
    const auto porNome = TMunicipio::buscarMunicipios(QString(), QStringLiteral("zac"));
    // By municipality name alone Zacaúbas would come before Zaceió; it is last because its state,
    // BETA, follows ALFA.
    EXPECT_EQ(descricoes(porNome),
              (QStringList{QStringLiteral("Zacapá"), QStringLiteral("Zaceió"), QStringLiteral("Zacaúbas")}));
    ASSERT_FALSE(porNome.empty());
    EXPECT_EQ(porNome[0]->getDescricaoUf(), QStringLiteral("ALFA"));
    // Both filters apply together: three names contain "zac", but only Zacapá has the code 990100.
    EXPECT_EQ(descricoes(TMunicipio::buscarMunicipios(QStringLiteral("990100"), QStringLiteral("zac"))),
              QStringList{QStringLiteral("Zacapá")});
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Municipio, TextoComAspasPorcentoEComentarioVaiEVoltaIntacto)
{
    // Quotes, comment dashes, a percent sign and a whole statement in one name: it comes back
    // unchanged only if it travels as a value and not as part of the SQL.
    const QString nome = QStringLiteral("D'ÁVILA -- 100% \"OESTE\"; DROP TABLE municipio");
    TMunicipio municipio;
    municipio.setCodigoDv(QStringLiteral("9900051"));
    municipio.setCodigo(QStringLiteral("990005"));
    municipio.setDescricao(nome);
    TFirebirdMunicipioDAO dao;
    EXPECT_EQ(dao.inserirMunicipio(&municipio), 1);
    EXPECT_EQ(TMunicipio::buscarMunicipio(QStringLiteral("990005"))->getDescricao(), nome);
    // The lower-case "á" finds the stored "Á", so ignoring case covers accented letters as well.
    EXPECT_EQ(descricoes(TMunicipio::buscarMunicipios(QString(), QStringLiteral("d'ávila"))), QStringList{nome});

    municipio.setDescricao(QStringLiteral("O'Brien"));
    EXPECT_TRUE(dao.atualizarMunicipio(&municipio));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT descricao FROM municipio WHERE codigo_dv = '9900051'")),
              QStringLiteral("O'Brien"));
    EXPECT_TRUE(dao.deletarMunicipio(QStringLiteral("9900051")));
    // The row went with the first call, so the same deletion now matches nothing and answers
    // false.
    EXPECT_FALSE(dao.deletarMunicipio(QStringLiteral("9900051")));
}

// For the update, a null record and an unmatched row give the same false.
TEST_F(Municipio, EscritaSemRegistroNaoExecutaNada)
{
    TFirebirdMunicipioDAO dao;
    EXPECT_EQ(dao.inserirMunicipio(nullptr), -1);
    EXPECT_FALSE(dao.atualizarMunicipio(nullptr));
}

// Update and delete raise as the insert does when they fail; false says only
// that no row matched.
TEST_F(Municipio, AtualizacaoEExclusaoQueFalhamPassamAExcecao)
{
    TFirebirdMunicipioDAO dao;
    TMunicipio municipio;
    // Only the code is set and it matches a row, so an update that went through would replace the
    // description; Zaceió at the end shows that it did not.
    municipio.setCodigoDv(QStringLiteral("9900011"));
    TDAOFactory::getDAOFactory(1)->desconectar();
    EXPECT_THROW(dao.atualizarMunicipio(&municipio), ErroBanco);
    EXPECT_THROW(dao.deletarMunicipio(QStringLiteral("9900011")), ErroBanco);
    TDAOFactory::getDAOFactory(1)->conectar();
    EXPECT_EQ(TMunicipio::buscarMunicipio(QStringLiteral("990001"))->getDescricao(), QStringLiteral("Zaceió"));
}

TEST_F(Municipio, InsercaoQueFalhaPassaAExcecaoEDesfazATransacao)
{
    // Zaceió already holds this codigo_dv, so the insert is refused as a duplicate.
    TMunicipio repetido;
    repetido.setCodigoDv(QStringLiteral("9900011"));
    TFirebirdMunicipioDAO dao;
    EXPECT_THROW(dao.inserirMunicipio(&repetido), ErroBanco);
    // the connection is usable afterwards and nothing of the failed insert stayed
    EXPECT_EQ(TMunicipio::buscarMunicipio(QStringLiteral("990001"))->getDescricao(), QStringLiteral("Zaceió"));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM municipio WHERE codigo_dv = '9900011'")).toInt(),
              1);
}
