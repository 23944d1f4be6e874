/*
 * Checks the lookups for services with their classifications, street types and postal codes
 * against a test database, looking at both the results and the messages left in plataforma(). The
 * fixture first adds its own procedure rows to the sample data, then each test calls the finders
 * directly. A lookup that merely finds nothing is expected to stay silent, while a code that is no
 * number, or a lost connection, gives an empty result plus an error text that starts with the
 * operation's header. The tests read the message list as a running record, so the order of calls
 * within a test matters. The last test cuts the shared connection and has to restore it.
 */
#include "core/model/unitDAOFactory.h"
#include "reference/firebird/codigos/unitFirebirdTipoLogradouroDAO.h"
#include "reference/model/codigos/unitCEP.h"
#include "reference/model/codigos/unitServicoClassificacao.h"
#include "reference/model/codigos/unitTipoLogradouro.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/FalhasEntidade.h"

#include <tuple>

namespace {

// Flattens each row into one string, so a single comparison covers content, count and order:
// service 114 with classification 2 becomes "114/2 ESPECIALIDADES ODONTOLÓGICAS". An empty list
// gives an empty QStringList.
QStringList descricoes(const Lista<TServicoClassificacao>& lista)
{
    QStringList resultado;
    for (const auto& linha : lista)
        resultado << linha->getCodigoServico() + QLatin1Char('/') + linha->getCodigoClassificacao() + QLatin1Char(' ')
                         + linha->getDescricao();
    return resultado;
}

// Keeps the order of the list, so the comparisons below also fix the order in which the finders
// return the types.
QStringList descricoes(const Lista<TTipoLogradouro>& lista)
{
    QStringList resultado;
    for (const auto& linha : lista)
        resultado << linha->getDescricao();
    return resultado;
}

// Procedures of their own: 9990000003 (registered under "02") accepts the
// sample pairs 114/1 and 114/2, 9990000001 (under "01" and "02") the pair
// 159/1, 9990000002 (under "01") none. Street type 990 RUELA is inactive.
class ServicoLogradouroCEP : public TesteComBanco {
protected:
    void SetUp() override
    {
        // ambiente comes from the base class, so the base set-up has to run before the inserts
        // below use it.
        TesteComBanco::SetUp();
        const std::pair<const char*, const char*> registros[] = {
            {"9990000003", "02"}, {"9990000001", "01"}, {"9990000001", "02"}, {"9990000002", "01"}};
        for (const auto& [procedimento, registro] : registros)
            ambiente->executar(QStringLiteral("INSERT INTO procedimento_registro (cod_procedimento, cod_registro) "
                                              "VALUES (?, ?)"),
                               {QString::fromLatin1(procedimento), QString::fromLatin1(registro)});
        // These rows carry no cod_registro: a register reaches a pair only through the procedure
        // the two tables share. 9990000002 gets no row here, which leaves a registered procedure
        // without pairs.
        const std::tuple<const char*, int, int> pares[] = {
            {"9990000003", 114, 1}, {"9990000003", 114, 2}, {"9990000001", 159, 1}};
        for (const auto& [procedimento, servico, classificacao] : pares)
            ambiente->executar(QStringLiteral("INSERT INTO voq_procedimento_servicoclass (cod_procedimento, "
                                              "cod_servico, cod_classificacao) VALUES (?, ?, ?)"),
                               {QString::fromLatin1(procedimento), servico, classificacao});
    }
};

} // namespace

TEST_F(ServicoLogradouroCEP, ServicosEClassificacoesDoProcedimento)
{
    // A null description filters nothing, so both pairs of the procedure come back. The lower-case
    // "odonto" below finds ODONTOLÓGICAS in the middle of its text, so the search ignores case and
    // is not tied to the start.
    EXPECT_EQ(descricoes(TServicoClassificacao::pesquisarServicoClassificacao(QString(), QStringLiteral("9990000003"))),
              (QStringList{"114/1 ATENÇÃO BÁSICA EM SAÚDE BUCAL", "114/2 ESPECIALIDADES ODONTOLÓGICAS"}));
    EXPECT_EQ(descricoes(TServicoClassificacao::pesquisarServicoClassificacao(QStringLiteral("odonto"),
                                                                              QStringLiteral("9990000003"))),
              QStringList {"114/2 ESPECIALIDADES ODONTOLÓGICAS"});
    EXPECT_TRUE(TServicoClassificacao::pesquisarServicoClassificacao(QString(), QStringLiteral("9990000002")).empty());

    struct Caso {
        const char* registro;
        const char* procedimento;
        bool possui;
    };
    // True needs both links. 9990000003 has pairs but is registered under "02", so "01" gives
    // false; 9990000002 is registered under "01" but has no pair, so it is false there as well as
    // under "02".
    for (const Caso& caso : {Caso{"02", "9990000003", true}, Caso{"01", "9990000003", false},
                             Caso{"01", "9990000001", true}, Caso{"01", "9990000002", false},
                             Caso{"02", "9990000002", false}}) {
        SCOPED_TRACE(std::string(caso.registro) + " " + caso.procedimento);
        EXPECT_EQ(TServicoClassificacao::isProcedimentoPossueServicoClassificacao(
                      QString::fromLatin1(caso.registro), QString::fromLatin1(caso.procedimento)),
                  caso.possui);
    }

    const auto par = TServicoClassificacao::pesquisarServicoClassificacaoPorCodigoServicoIhCodigoClassificacao(
        QStringLiteral("114"), QStringLiteral("1"), QStringLiteral("9990000003"));
    // An ASSERT rather than an EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(par, nullptr);
    EXPECT_EQ(par->getDescricao(), QStringLiteral("ATENÇÃO BÁSICA EM SAÚDE BUCAL"));
    // The procedure is part of the condition: 114/1 exists, but 9990000001 accepts only 159/1, so
    // the result is null.
    EXPECT_EQ(TServicoClassificacao::pesquisarServicoClassificacaoPorCodigoServicoIhCodigoClassificacao(
                  QStringLiteral("114"), QStringLiteral("1"), QStringLiteral("9990000001")),
              nullptr);
    // Has to stand before the call with "x": the size of 1 checked after that call counts its
    // message alone.
    EXPECT_TRUE(plataforma().mensagens.empty());

    // codes that are no numbers
    EXPECT_EQ(TServicoClassificacao::pesquisarServicoClassificacaoPorCodigoServicoIhCodigoClassificacao(
                  QStringLiteral("114"), QStringLiteral("x"), QStringLiteral("9990000003")),
              nullptr);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].texto,
              QStringLiteral("#Erro : unitServicoClassificacao.pesquisarServicoClassificacaoPorCodigoServicoIhCodigo"
                             "Classificacao(codigoServico, codigoClassificacao, procedimento)\r\n"
                             "'x' não é um valor inteiro válido."));
}

TEST_F(ServicoLogradouroCEP, SoTiposDeLogradouroAtivosSaoAchados)
{
    const auto rua = TTipoLogradouro::pesquisarTiposLogradouroPorCodigo(QStringLiteral("81"));
    ASSERT_EQ(rua.size(), 1u);
    EXPECT_EQ(rua[0]->getDescricao(), QStringLiteral("RUA"));
    EXPECT_EQ(rua[0]->getAbreviacao(), QStringLiteral("R"));
    EXPECT_EQ(rua[0]->getCodigo(), QStringLiteral("81"));
    const auto avenida = TTipoLogradouro::buscarTipoLogradouroPorCodigo(QStringLiteral("8"));
    ASSERT_NE(avenida, nullptr);
    EXPECT_EQ(avenida->getAbreviacao(), QStringLiteral("AV"));

    // the inactive type is not found, not even by its code
    EXPECT_TRUE(TTipoLogradouro::pesquisarTiposLogradouroPorCodigo(QStringLiteral("990")).empty());
    EXPECT_EQ(TTipoLogradouro::buscarTipoLogradouroPorCodigo(QStringLiteral("990")), nullptr);
    // "ru" is the start of both RUA and RUELA; only RUA comes back because RUELA is inactive.
    EXPECT_EQ(descricoes(TTipoLogradouro::buscarTipoLogradouroPorDescricao(QStringLiteral("ru"))), QStringList{"RUA"});
    // The search by description matches from the start of the text: RUA, PRAÇA and TRAVESSA also
    // contain an "a" but are not expected here.
    EXPECT_EQ(descricoes(TTipoLogradouro::buscarTipoLogradouroPorDescricao(QStringLiteral("a"))),
              (QStringList{"ALAMEDA", "AVENIDA"}));
    // The lower-case "ç" has to match the capital in PRAÇA, so ignoring case must cover accented
    // letters too.
    EXPECT_EQ(descricoes(TTipoLogradouro::buscarTipoLogradouroPorDescricao(QStringLiteral("praç"))),
              QStringList{"PRAÇA"});
    TFirebirdTipoLogradouroDAO dao;
    EXPECT_EQ(descricoes(dao.buscarTodosTiposLogradouro()),
              (QStringList{"ALAMEDA", "AVENIDA", "PRAÇA", "RUA", "TRAVESSA"}));
    EXPECT_TRUE(plataforma().mensagens.empty());

    EXPECT_TRUE(TTipoLogradouro::pesquisarTiposLogradouroPorCodigo(QStringLiteral("R")).empty());
    // 8 alone is the code of AVENIDA, so a null here shows that the whole text must be a number
    // and is not cut at the first blank.
    EXPECT_EQ(TTipoLogradouro::buscarTipoLogradouroPorCodigo(QStringLiteral("8 OR 1=1")), nullptr);
    // The two messages are compared in the order of the calls above, including the blank that
    // these headers have before the line break.
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{"#Erro : unitTipoLogradouro.pesquisarTiposLogradouroPorCodigo(codigoLogradouro: String) \r\n"
                           "'R' não é um valor inteiro válido.",
                           "#Erro : unitTipoLogradouro.buscarTipoLogradouroPorCodigo(codigoLogradouro: String) \r\n"
                           "'8 OR 1=1' não é um valor inteiro válido."}));
}

TEST_F(ServicoLogradouroCEP, CEPComESemMunicipio)
{
    EXPECT_TRUE(validarCEP(QStringLiteral("57020000")));
    const auto maceio = buscarMunicipioPorCEP(QStringLiteral("57020000"));
    ASSERT_NE(maceio, nullptr);
    // The longer code is the six-digit one with a final digit added: 270430 and 2 give 2704302.
    EXPECT_EQ(maceio->getCodigoDv(), QStringLiteral("2704302"));
    EXPECT_EQ(maceio->getCodigo(), QStringLiteral("270430"));
    EXPECT_EQ(maceio->getDescricao(), QStringLiteral("MACEIO"));
    EXPECT_EQ(maceio->getSituacao(), QStringLiteral("A"));
    EXPECT_EQ(maceio->getDescricaoUf(), QStringLiteral("ALAGOAS"));

    // a CEP whose municipality this database does not hold
    ambiente->executar(QStringLiteral("INSERT INTO voq_cep_municipio (num_cep, codigo) VALUES ('99999000', '999999')"));
    // A postal code is valid once its own row exists, whereas the municipality lookup also needs
    // the municipality's row. A caller must therefore still expect null after a successful
    // validation.
    EXPECT_TRUE(validarCEP(QStringLiteral("99999000")));
    EXPECT_EQ(buscarMunicipioPorCEP(QStringLiteral("99999000")), nullptr);

    EXPECT_FALSE(validarCEP(QStringLiteral("12345678")));
    EXPECT_EQ(buscarMunicipioPorCEP(QStringLiteral("12345678")), nullptr);
    // Unlike the street type codes, a postal code with other characters in it is simply not found,
    // with no message.
    EXPECT_FALSE(validarCEP(QStringLiteral("5702'--")));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(ServicoLogradouroCEP, FalhasMostramOCabecalhoDeCadaOperacao)
{
    // Each entry pairs the header expected in the message with a call that returns true when the
    // operation fell back to its empty result: an empty list, false or null.
    const std::vector<FalhaEsperada> casos{
        {"unitServicoClassificacao.pesquisarServicoClassificacao(descClassificacao, procedimento)",
         [] { return TServicoClassificacao::pesquisarServicoClassificacao("", "9990000003").empty(); }},
        {"unitServicoClassificacao.isProcedimentoPossueServicoClassificacao(tipoRegistro, procedimento)",
         [] { return !TServicoClassificacao::isProcedimentoPossueServicoClassificacao("02", "9990000003"); }},
        {"unitTipoLogradouro.pesquisarTiposLogradouroPorCodigo(codigoLogradouro: String) ",
         [] { return TTipoLogradouro::pesquisarTiposLogradouroPorCodigo("81").empty(); }},
        {"unitTipoLogradouro.buscarTipoLogradouroPorDescricao(descricao: String) ",
         [] { return TTipoLogradouro::buscarTipoLogradouroPorDescricao("r").empty(); }},
        {"unitCEP.validarCEP(numeroCEP: String)", [] { return !validarCEP("57020000"); }},
        {"unitCEP.buscarMunicipioPorCEP(numeroCEP : String)", [] { return !buscarMunicipioPorCEP("57020000"); }},
    };
    ASSERT_TRUE(validarCEP(QStringLiteral("57020000"))); // opens the shared connection
    TDAOFactory::getDAOFactory(1)->desconectar();
    conferirFalhas(plataforma(), casos);
    // The connection is shared, so it is restored before the test ends; the same validation as
    // before the cut must then succeed again.
    TDAOFactory::getDAOFactory(1)->conectar();
    EXPECT_TRUE(validarCEP(QStringLiteral("57020000")));
}
