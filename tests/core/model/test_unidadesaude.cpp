/*
 * Checks how health units are read, searched, saved and deleted through the static methods of
 * TUnidadeSaude. The fixture seeds three units that refer to their municipality in three ways, and
 * this decides which reads find them. Reads that join the municipality add its name to the unit's
 * name and skip a unit without one, while the plain reads return the row as stored. SQL through
 * ambiente supplies the rows and the counts, and plataforma().mensagens shows whether an operation
 * opened a box. The last test closes the shared connection and opens it again before it ends.
 */
#include "core/model/unitDAOFactory.h"
#include "core/model/unitUnidadeSaude.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/FalhasEntidade.h"

#include <functional>

namespace {

// Keeps the order of the list, so comparing the result also checks the sorting.
QStringList nomes(const Lista<TUnidadeSaude>& lista)
{
    QStringList resultado;
    for (const auto& unidade : lista)
        resultado << unidade->getNome();
    return resultado;
}

// A municipality of its own (state 98) and three units: one holding the
// municipality by its code with check digit, one by its code without it, one
// by a code no municipality has.
class UnidadeSaude : public TesteComBanco {
protected:
    // POSTO CENTRAL goes in before POSTO BAIRRO, so the searches that expect BAIRRO first cannot
    // pass by insertion order.
    void SetUp() override
    {
        TesteComBanco::SetUp();
        ambiente->inserirEstado(QStringLiteral("98"), QStringLiteral("BETA"));
        ambiente->inserirMunicipio(QStringLiteral("9800011"), QStringLiteral("ZACAUBAS"), QStringLiteral("980001"));
        inserir("9810011", "9800011", "POSTO CENTRAL");
        inserir("9810021", "980001", "POSTO BAIRRO");
        inserir("9810031", "9899999", "POSTO SEM MUNICIPIO");
    }

    // Derives the remaining codes from the first: 9810011 gives the short code 981001, its first
    // six digits, and the cod_siasus S9810011. Arguments are read as Latin-1, so keep them plain
    // ASCII.
    void inserir(const char* codCnesDv, const char* codMunicipio, const char* nome)
    {
        const QString codigo = QString::fromLatin1(codCnesDv);
        ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_cnes, cod_municipio, "
                                          "razao_social, nome, cod_siasus) VALUES (?, ?, ?, 'SECRETARIA 98', ?, ?)"),
                           {codigo, codigo.left(6), QString::fromLatin1(codMunicipio), QString::fromLatin1(nome),
                            QStringLiteral("S") + codigo});
    }

    // Counts rows instead of asking whether one exists, so that a duplicate shows up as 2.
    int linhas(const QString& codCnesDv)
    {
        return ambiente
            ->consultar(QStringLiteral("SELECT COUNT(*) FROM estabelecimento_saude WHERE cod_cnes_dv = ?"), {codCnesDv})
            .toInt();
    }
};

} // namespace

// Compares the reads that need a municipality with the plain read by code, then goes through the
// searches by code and by name.
TEST_F(UnidadeSaude, LeiturasComMunicipioAchamAsDuasFormasDoCodigo)
{
    const auto central = TUnidadeSaude::buscarUnidadeSaude(QStringLiteral("9810011"));
    ASSERT_NE(central, nullptr);
    // The stored name is POSTO CENTRAL; the read adds the municipality in brackets. Such a name is
    // for display, and saving it back would store the addition as part of the name.
    EXPECT_EQ(central->getNome(), QStringLiteral("POSTO CENTRAL (ZACAUBAS)"));
    EXPECT_EQ(central->getCodCnes(), QStringLiteral("981001"));
    EXPECT_EQ(central->getCodMunicipio(), QStringLiteral("9800011"));
    EXPECT_EQ(central->getRazaoSocial(), QStringLiteral("SECRETARIA 98"));
    EXPECT_EQ(central->getCodSiasus(), QStringLiteral("S9810011"));

    const auto bairro = TUnidadeSaude::buscarUnidadeSaude(QStringLiteral("9810021"));
    ASSERT_NE(bairro, nullptr);
    // This unit holds the short code 980001 and still gets the municipality's name, so both forms
    // of the code lead to the same municipality.
    EXPECT_EQ(bairro->getNome(), QStringLiteral("POSTO BAIRRO (ZACAUBAS)"));

    // a unit whose municipality is unknown: only the plain read finds it
    EXPECT_EQ(TUnidadeSaude::buscarUnidadeSaude(QStringLiteral("9810031")), nullptr);
    const auto semMunicipio = TUnidadeSaude::buscarUnidadeSaudeCodigo(QStringLiteral("9810031"));
    ASSERT_NE(semMunicipio, nullptr);
    EXPECT_EQ(semMunicipio->getNome(), QStringLiteral("POSTO SEM MUNICIPIO"));
    EXPECT_EQ(semMunicipio->getCodMunicipio(), QStringLiteral("9899999"));
    EXPECT_EQ(TUnidadeSaude::buscarUnidadeSaudeCodigo(QStringLiteral("9819999")), nullptr);

    const QStringList doisPostos = {QStringLiteral("POSTO BAIRRO (ZACAUBAS)"), QStringLiteral("POSTO CENTRAL (ZACAUBAS)")};
    // The search text is the beginning of the unit code. All three units begin with 981, but
    // 9810031 is missing from the result because its municipality is unknown. The rest comes
    // sorted by name.
    EXPECT_EQ(nomes(TUnidadeSaude::buscarUnidadesSaudeCodigo(QStringLiteral("981"))), doisPostos);
    // The filter is given the short code 980001 and also finds POSTO CENTRAL, which stores
    // 9800011.
    EXPECT_EQ(nomes(TUnidadeSaude::buscarUnidadesSaude(QStringLiteral("980001"), QStringLiteral("POSTO"))), doisPostos);
    // the search dialog delivers lower case: the name is compared without case
    EXPECT_EQ(nomes(TUnidadeSaude::buscarUnidadesSaude(QString(), QStringLiteral("posto c"))),
              QStringList{QStringLiteral("POSTO CENTRAL (ZACAUBAS)")});
    // With an empty municipality the search covers all of them, and the text may lie anywhere in
    // the name: O CEN runs from the end of POSTO into CENTRAL.
    EXPECT_EQ(nomes(TUnidadeSaude::buscarUnidadesSaude(QString(), QStringLiteral("O CEN"))),
              QStringList{QStringLiteral("POSTO CENTRAL (ZACAUBAS)")});
    EXPECT_TRUE(TUnidadeSaude::buscarUnidadesSaudeCodigo(QStringLiteral("989")).empty());
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Covers the lookups that work on the unit's own row, without its municipality.
TEST_F(UnidadeSaude, ExistenciaNomeExatoETodasPorCodigo)
{
    // The check takes the code with its check digit. The short code 981003 of the same unit gives
    // 0, and the unknown municipality of 9810031 does not matter.
    EXPECT_EQ(TUnidadeSaude::existiUnidadeSaude(QStringLiteral("9810031")), 1);
    EXPECT_EQ(TUnidadeSaude::existiUnidadeSaude(QStringLiteral("981003")), 0);

    // Finds a unit by its complete name and returns that name without the municipality; the first
    // word alone finds nothing.
    const auto bairro = TUnidadeSaude::buscarUnidadesSaudeNome(QStringLiteral("POSTO BAIRRO"));
    ASSERT_NE(bairro, nullptr);
    EXPECT_EQ(bairro->getCodCnesDv(), QStringLiteral("9810021"));
    EXPECT_EQ(bairro->getNome(), QStringLiteral("POSTO BAIRRO"));
    EXPECT_EQ(TUnidadeSaude::buscarUnidadesSaudeNome(QStringLiteral("POSTO")), nullptr);

    const auto todas = TUnidadeSaude::buscarTodasUnidades();
    QStringList codigos;
    for (const auto& unidade : todas)
        codigos << unidade->getCodCnes();
    // The total is compared with the table itself and not with 3, so units from elsewhere do not
    // upset the test.
    EXPECT_EQ(todas.size(), ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM estabelecimento_saude")).toUInt());
    // Comparing the codes with a sorted copy proves the order without listing the expected codes.
    QStringList ordenados = codigos;
    ordenados.sort();
    EXPECT_EQ(codigos, ordenados);
    // A unit whose municipality is unknown must not drop out of the complete list.
    EXPECT_TRUE(codigos.contains(QStringLiteral("981003")));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// One call serves new and existing units. The code with check digit decides: the first call finds
// no row for 9810041 and inserts it, the second finds it and updates it.
TEST_F(UnidadeSaude, AtualizarInsereOuAtualizaSemDuplicar)
{
    TUnidadeSaude unidade;
    unidade.setCodCnesDv(QStringLiteral("9810041"));
    unidade.setCodCnes(QStringLiteral("981004"));
    unidade.setCodMunicipio(QStringLiteral("9800011"));
    unidade.setRazaoSocial(QStringLiteral("SECRETARIA D'ÁVILA"));
    unidade.setNome(QStringLiteral("POSTO D'ÁVILA"));
    unidade.setCodSiasus(QStringLiteral("123"));

    EXPECT_TRUE(TUnidadeSaude::atualizarUnidadeSaude(&unidade));
    EXPECT_EQ(linhas(QStringLiteral("9810041")), 1);
    EXPECT_EQ(TUnidadeSaude::buscarUnidadeSaude(QStringLiteral("9810041"))->getNome(),
              QStringLiteral("POSTO D'ÁVILA (ZACAUBAS)"));
    // the CEO indicator is not this family's to write
    EXPECT_TRUE(ambiente->consultar(QStringLiteral("SELECT ind_ceo FROM estabelecimento_saude WHERE cod_cnes_dv = '9810041'"))
                    .isNull());

    unidade.setNome(QStringLiteral("O'BRIEN"));
    // Only the name was changed in the entity, and the count stays 1. The other fields are still
    // right afterwards because the same entity carries them into the update, so a caller should
    // read a unit in full before saving it.
    EXPECT_TRUE(TUnidadeSaude::atualizarUnidadeSaude(&unidade));
    EXPECT_EQ(linhas(QStringLiteral("9810041")), 1);
    const auto lida = TUnidadeSaude::buscarUnidadeSaudeCodigo(QStringLiteral("9810041"));
    ASSERT_NE(lida, nullptr);
    EXPECT_EQ(lida->getNome(), QStringLiteral("O'BRIEN"));
    EXPECT_EQ(lida->getRazaoSocial(), QStringLiteral("SECRETARIA D'ÁVILA"));
    EXPECT_EQ(lida->getCodSiasus(), QStringLiteral("123"));

    // a failing update changes nothing and shows nothing
    unidade.setRazaoSocial(QString(101, QLatin1Char('X')));
    EXPECT_FALSE(TUnidadeSaude::atualizarUnidadeSaude(&unidade));
    // A null unit also gives false, and neither of the two failures opens a box. The bool is all
    // that a caller gets to see.
    EXPECT_FALSE(TUnidadeSaude::atualizarUnidadeSaude(nullptr));
    EXPECT_EQ(TUnidadeSaude::buscarUnidadeSaudeCodigo(QStringLiteral("9810041"))->getRazaoSocial(),
              QStringLiteral("SECRETARIA D'ÁVILA"));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Unlike the combined save, a plain insert never overwrites. It answers 1 for a new row, 0 when
// the database refuses it and -1 for a null entity.
TEST_F(UnidadeSaude, InserirEDeletar)
{
    TUnidadeSaude unidade;
    // Only the code and the name are set; the insert accepts a unit whose other fields are empty.
    unidade.setCodCnesDv(QStringLiteral("9810051"));
    unidade.setNome(QStringLiteral("NOVO"));
    EXPECT_EQ(TUnidadeSaude::inserirUnidadeSaude(&unidade), 1);
    EXPECT_EQ(TUnidadeSaude::inserirUnidadeSaude(nullptr), -1);
    EXPECT_TRUE(plataforma().mensagens.empty());

    // the same key again: the box, 0, and the first row kept
    unidade.setNome(QStringLiteral("REPETIDO"));
    EXPECT_EQ(TUnidadeSaude::inserirUnidadeSaude(&unidade), 0);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
    // The space before the line break belongs to the signature, so it has to stay when the text is
    // edited.
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(
        QStringLiteral("#Erro : unitUnidadeSaude.inserirUnidadeSaude(param1) \r\n")));
    EXPECT_EQ(TUnidadeSaude::buscarUnidadeSaudeCodigo(QStringLiteral("9810051"))->getNome(), QStringLiteral("NOVO"));

    // The first delete finds the row and answers true. The second matches nothing and answers
    // false, which is no error: the one message counted at the end is still that of the repeated
    // insert.
    EXPECT_TRUE(TUnidadeSaude::deletarUnidadeSaude(QStringLiteral("9810051")));
    EXPECT_FALSE(TUnidadeSaude::deletarUnidadeSaude(QStringLiteral("9810051")));
    EXPECT_EQ(linhas(QStringLiteral("9810051")), 0);
    EXPECT_EQ(plataforma().mensagens.size(), 1u);
}

// Runs each operation on a closed connection and expects both its failure value and its own box.
// Delete and update are listed without a signature, since they answer only false.
TEST_F(UnidadeSaude, FalhaDeCadaOperacaoMostraSuaCaixa)
{
    TUnidadeSaude unidade;
    unidade.setCodCnesDv(QStringLiteral("9810061"));
    const QString vazio;
    // The list search by code, buscarUnidadesSaudeCodigo, is listed under the signature of
    // buscarUnidadeSaude(param1), because that is the text its box shows. The entries use values
    // that match seeded units, so a null or an empty list here cannot simply mean that nothing was
    // found.
    const std::vector<FalhaEsperada> casos = {
        {QStringLiteral("unitUnidadeSaude.inserirUnidadeSaude(param1) "),
         [&] { return TUnidadeSaude::inserirUnidadeSaude(&unidade) == 0; }},
        {vazio, [] { return !TUnidadeSaude::deletarUnidadeSaude(QStringLiteral("9810011")); }},
        {vazio, [&] { return !TUnidadeSaude::atualizarUnidadeSaude(&unidade); }},
        {QStringLiteral("unitUnidadeSaude.buscarUnidadeSaude(param1) "),
         [] { return !TUnidadeSaude::buscarUnidadeSaude(QStringLiteral("9810011")); }},
        {QStringLiteral("unitUnidadeSaude.buscarUnidadeSaudeCodigo(param1) "),
         [] { return !TUnidadeSaude::buscarUnidadeSaudeCodigo(QStringLiteral("9810011")); }},
        {QStringLiteral("unitUnidadeSaude.buscarUnidadeSaude(param1) "),
         [] { return TUnidadeSaude::buscarUnidadesSaudeCodigo(QStringLiteral("981")).empty(); }},
        {QStringLiteral("unitUnidadeSaude.buscarUnidadesSaude(param1, param2) "),
         [] { return TUnidadeSaude::buscarUnidadesSaude(QString(), QStringLiteral("POSTO")).empty(); }},
        {QStringLiteral("unitUnidadeSaude.existiUnidadeSaude(param1) "),
         [] { return TUnidadeSaude::existiUnidadeSaude(QStringLiteral("9810011")) == 0; }},
        {QStringLiteral("unitUnidadeSaude.buscarUnidadesSaudeNome(param1) "),
         [] { return !TUnidadeSaude::buscarUnidadesSaudeNome(QStringLiteral("POSTO BAIRRO")); }},
        {QStringLiteral("unitUnidadeSaude.buscarTodasUnidades "),
         [] { return TUnidadeSaude::buscarTodasUnidades().empty(); }},
    };

    ASSERT_EQ(TUnidadeSaude::existiUnidadeSaude(QStringLiteral("9810011")), 1); // opens the shared connection
    TDAOFactory::getDAOFactory(1)->desconectar();
    conferirFalhas(plataforma(), casos);
    TDAOFactory::getDAOFactory(1)->conectar();
    // Shows that the connection works again and that unit 9810011 outlived the delete that failed
    // among the cases.
    EXPECT_EQ(TUnidadeSaude::existiUnidadeSaude(QStringLiteral("9810011")), 1);
}
