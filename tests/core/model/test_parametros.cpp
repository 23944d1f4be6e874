/*
 * Checks how the station's user, address and critique parameters are saved, read and deleted
 * against the test database. Before each test the fixture seeds one municipality and one health
 * unit, which the user parameters point to by code. Rows get in either through the entities'
 * static methods or through plain SQL on ambiente, and results are checked by entity reads, by SQL
 * counts, or both. Error boxes gather in plataforma().mensagens, so a test also states whether an
 * operation stayed silent or showed its box. The last two tests close the shared connection of
 * TDAOFactory and must open it again before they end.
 */
#include "core/firebird/unitFirebirdParametroCriticaDAO.h"
#include "core/firebird/unitFirebirdParametroEnderecoDAO.h"
#include "core/firebird/unitFirebirdParametroUsuarioDAO.h"
#include "core/model/unitDAOFactory.h"
#include "core/model/unitParametroCritica.h"
#include "core/model/unitParametroEndereco.h"
#include "core/model/unitParametroUsuario.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/FalhasEntidade.h"

#include <functional>

namespace {

// A municipality (state 98) and a health unit of their own for the station.
class ParametrosEstacao : public TesteComBanco {
protected:
    // The base SetUp has to come first because the inserts go through ambiente. The municipality
    // carries two codes, 9800011 with its check digit and 980001 without. The station built by
    // estacao() refers to it by the short one, the health unit by the long one.
    void SetUp() override
    {
        TesteComBanco::SetUp();
        ambiente->inserirEstado(QStringLiteral("98"), QStringLiteral("BETA"));
        ambiente->inserirMunicipio(QStringLiteral("9800011"), QStringLiteral("ZACAUBAS"), QStringLiteral("980001"));
        // The unit gets a cod_siasus on purpose: the station read is expected to leave that field
        // empty, which would prove nothing if the column held no value.
        ambiente->executar(QStringLiteral(
            "INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_cnes, cod_municipio, razao_social, nome, cod_siasus) "
            "VALUES ('9810011', '981001', '9800011', 'SECRETARIA 98', 'POSTO CENTRAL', '555')"));
    }

    // Builds a complete station whose code is fixed at "1", so two stations from here compete for
    // the same row and differ only in their competence. The name holds an apostrophe and an
    // accented letter, so the round trip also shows that quoting and encoding leave the text
    // intact.
    static TParametroUsuario estacao(const QString& competencia)
    {
        TParametroUsuario parametro;
        parametro.setCodigo(QStringLiteral("1"));
        parametro.setNome(QStringLiteral("SECRETARIA D'ÁVILA"));
        parametro.setUf(QStringLiteral("AL"));
        parametro.setCompetencia(competencia);
        parametro.setFlgCentralizadora(QStringLiteral("N"));
        // Only the codes of the municipality and the unit are set. Their names must come from
        // their own tables when the station is read back.
        parametro.getMunicipio().setCodigo(QStringLiteral("980001"));
        parametro.getUnidadeSaude().setCodCnesDv(QStringLiteral("9810011"));
        parametro.setCnpj(QStringLiteral("11.222.333/0001-81"));
        return parametro;
    }

    // Builds an address row with the fixed code "1". City and telephone stay unset, and the save
    // test relies on that when it expects an empty telephone.
    static TParametroEndereco endereco(const QString& secretario)
    {
        TParametroEndereco endereco;
        endereco.setCodigo(QStringLiteral("1"));
        endereco.setSecretario(secretario);
        endereco.setEndereco(QStringLiteral("RUA 1"));
        endereco.setUf(QStringLiteral("AL"));
        endereco.setEmail(QStringLiteral("A@B.GOV"));
        endereco.setHome(QStringLiteral("WWW.B.GOV"));
        return endereco;
    }

    // Writes a station row by SQL, past the entity, so that tests can set up several rows or codes
    // that match no municipality or unit. The name ANTIGO marks such rows as older than whatever a
    // test then saves. Arguments are read as Latin-1, so keep them plain ASCII.
    void inserirLinha(const char* codigo, const char* competencia, const char* codMunicipio, const char* codCnesDv)
    {
        ambiente->executar(QStringLiteral("INSERT INTO parametro_usuario (codigo, competencia, cod_municipio, "
                                          "cod_cnes_dv, nome) VALUES (?, ?, ?, ?, 'ANTIGO')"),
                           {QString::fromLatin1(codigo), QString::fromLatin1(competencia),
                            QString::fromLatin1(codMunicipio), QString::fromLatin1(codCnesDv)});
    }

    // Fills only the code and the secretary, enough for a row that a later save has to replace or
    // keep.
    void inserirEndereco(const char* codigo)
    {
        ambiente->executar(QStringLiteral("INSERT INTO parametro_endereco (codigo, secretario) VALUES (?, 'ANTIGO')"),
                           {QString::fromLatin1(codigo)});
    }

    // The table name is joined into the statement because SQL takes no parameter in that place;
    // pass only literal table names.
    int contar(const QString& tabela)
    {
        return ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
    }

    // Expects exactly one box since the test began, because nothing here clears the list. Call it
    // after the first failure only, and check beforehand that the list is empty. The size check is
    // an ASSERT, so element 0 is not touched when there is none, but it leaves this helper only
    // and the calling test goes on.
    void esperarUmaCaixa(const QString& assinatura)
    {
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
        // The line break straight after the signature makes the match exact up to that point: a
        // signature with one more character, even a trailing space, would not pass. What follows
        // the break is left unchecked and is printed when the test fails.
        EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(QStringLiteral("#Erro : ") + assinatura
                                                                + QStringLiteral("\r\n")))
            << plataforma().mensagens[0].texto.toStdString();
    }
};

} // namespace

// Empty tables count as a normal state, not as an error. Single reads answer null, the list read
// answers an empty list, and the deletes run without a box.
TEST_F(ParametrosEstacao, EstacaoSemLinhasNadaEncontra)
{
    EXPECT_EQ(TParametroUsuario::buscarParametroUsuario(), nullptr);
    EXPECT_TRUE(TParametroUsuario::buscarParametrosUsuario().empty());
    EXPECT_EQ(TParametroEndereco::buscarParametroEndereco(), nullptr);
    EXPECT_EQ(TParametroCritica::buscarParametroCriticas(QStringLiteral("1")), nullptr);
    // These two deletes return nothing that is checked, so the empty message list at the end is
    // the only evidence that they succeeded. The critique's delete answers a row count, here 0.
    TParametroUsuario::deleteTodasParametro();
    TParametroEndereco::deletarTodosParametros();
    EXPECT_EQ(TParametroCritica::deletarTodosParametros(), 0);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Saves a full station and reads it back with the data of its municipality and unit, then covers
// an entity with no field set and a null pointer.
TEST_F(ParametrosEstacao, InsereELeAEstacaoComMunicipioEUnidade)
{
    const TParametroUsuario parametro = estacao(QStringLiteral("032010"));
    EXPECT_EQ(TParametroUsuario::inserirParametroUsuario(&parametro), 1);

    const auto lido = TParametroUsuario::buscarParametroUsuario();
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(lido->getCodigo(), QStringLiteral("1"));
    EXPECT_EQ(lido->getNome(), QStringLiteral("SECRETARIA D'ÁVILA"));
    EXPECT_EQ(lido->getUf(), QStringLiteral("AL"));
    EXPECT_EQ(lido->getCompetencia(), QStringLiteral("032010"));
    EXPECT_EQ(lido->getFlgCentralizadora(), QStringLiteral("N"));
    EXPECT_EQ(lido->getCnpj(), QStringLiteral("11.222.333/0001-81"));
    // The station was saved with 980001 only. Getting 9800011 and the description back shows that
    // the read looked the municipality up by its short code.
    EXPECT_EQ(lido->getMunicipio().getCodigoDv(), QStringLiteral("9800011"));
    EXPECT_EQ(lido->getMunicipio().getDescricao(), QStringLiteral("ZACAUBAS"));
    // the plain unit, without its cod_siasus
    EXPECT_EQ(lido->getUnidadeSaude().getNome(), QStringLiteral("POSTO CENTRAL"));
    // This is the code as the unit's own row holds it, with the check digit, and not the short
    // code that the station carries.
    EXPECT_EQ(lido->getUnidadeSaude().getCodMunicipio(), QStringLiteral("9800011"));
    EXPECT_EQ(lido->getUnidadeSaude().getRazaoSocial(), QStringLiteral("SECRETARIA 98"));
    EXPECT_TRUE(lido->getUnidadeSaude().getCodSiasus().isEmpty());

    // an entity as built stores empty texts, not nulls
    TFirebirdParametroUsuarioDAO dao;
    // The bool says whether a row matched: true for the first call, false for the second, when the
    // row is already gone. The table is empty again before the next insert.
    EXPECT_TRUE(dao.deletarParametroUsuario(QStringLiteral("1")));
    EXPECT_FALSE(dao.deletarParametroUsuario(QStringLiteral("1")));
    const TParametroUsuario vazio;
    EXPECT_EQ(TParametroUsuario::inserirParametroUsuario(&vazio), 1);
    // In SQL a null column compared with '' is not true, so a row holding nulls would not be
    // counted. The result 1 therefore proves that each of the four columns holds an empty text.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM parametro_usuario WHERE codigo = '' AND "
                                                 "cnpj = '' AND cod_municipio = '' AND tipo_orgao = ''"))
                  .toInt(),
              1);
    // A null entity is answered with -1 before any box is shown, as the empty message list below
    // confirms.
    EXPECT_EQ(dao.inserirParametroUsuario(nullptr), -1);
    EXPECT_EQ(dao.gravarParametroUsuario(nullptr), -1);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Fixes which row the single read picks when the table holds more than one, and what it does with
// codes that lead nowhere. Row 1 points to the seeded municipality and unit, row 2 to codes that
// the fixture does not create.
TEST_F(ParametrosEstacao, ComVariasLinhasLeASegundaESemCorrespondenciaDeixaVazio)
{
    inserirLinha("1", "012010", "980001", "9810011");
    inserirLinha("2", "", "989999", "9819999");

    const auto lido = TParametroUsuario::buscarParametroUsuario();
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(lido->getCodigo(), QStringLiteral("2"));
    EXPECT_TRUE(lido->getCompetencia().isEmpty());
    // Row 2 stores 989999, yet the entity's code is empty: the field comes from the municipality
    // that was found, not from the station's column. The same holds for the unit code 9819999.
    EXPECT_TRUE(lido->getMunicipio().getCodigo().isEmpty());
    EXPECT_TRUE(lido->getMunicipio().getDescricao().isEmpty());
    EXPECT_TRUE(lido->getUnidadeSaude().getCodCnesDv().isEmpty());

    const auto todos = TParametroUsuario::buscarParametrosUsuario();
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[0]->getCodigo(), QStringLiteral("1"));
    EXPECT_EQ(todos[0]->getMunicipio().getDescricao(), QStringLiteral("ZACAUBAS"));
    // Row 1 names the existing unit 9810011, but the list read leaves the unit empty. Only the
    // single read fills it, so code that needs the unit cannot take it from this list.
    EXPECT_TRUE(todos[0]->getUnidadeSaude().getCodCnesDv().isEmpty());
    EXPECT_EQ(todos[1]->getCodigo(), QStringLiteral("2"));
    EXPECT_TRUE(todos[1]->getMunicipio().getCodigo().isEmpty());
    EXPECT_TRUE(plataforma().mensagens.empty());

    // the competence of every row, without its "/"
    TFirebirdParametroUsuarioDAO dao;
    // The update names no station, so it reaches both rows, including row 2 whose competence was
    // empty. The text 04/2010 is stored as 042010.
    EXPECT_TRUE(dao.atualizarCompetencia(QStringLiteral("04/2010")));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM parametro_usuario WHERE competencia = '042010'"))
                  .toInt(),
              2);
}

// A save deletes the old row and inserts the new one as one unit: either both take effect or
// neither does. The test saves 022010, replaces it with 032010, then lets a save of 042010 fail
// and expects 032010 to be still there.
TEST_F(ParametrosEstacao, GravarSubstituiALinhaOuNadaMuda)
{
    // first save, then a save over it
    const TParametroUsuario primeira = estacao(QStringLiteral("022010"));
    // There is no row to replace yet, and the save still answers 1, so a delete that matches
    // nothing does not stop the insert.
    EXPECT_EQ(TParametroUsuario::gravarParametroUsuario(&primeira), 1);
    const TParametroUsuario segunda = estacao(QStringLiteral("032010"));
    EXPECT_EQ(TParametroUsuario::gravarParametroUsuario(&segunda), 1);
    EXPECT_EQ(contar(QStringLiteral("parametro_usuario")), 1);
    EXPECT_EQ(TParametroUsuario::buscarParametroUsuario()->getCompetencia(), QStringLiteral("032010"));
    EXPECT_TRUE(plataforma().mensagens.empty());

    // an insert that fails (flag too long) takes the delete back with it
    TParametroUsuario invalida = estacao(QStringLiteral("042010"));
    invalida.setFlgCentralizadora(QStringLiteral("SIM"));
    EXPECT_EQ(TParametroUsuario::gravarParametroUsuario(&invalida), -1);
    // The box names the insert although the save was called, because the insert is the step that
    // fails and reports. Changing that text in the entity would break this check.
    esperarUmaCaixa(QStringLiteral("unitParametroUsuario.inserirParametroUsuario(param1)"));
    // the station's own connection still reads the old row, and so does another one
    const auto mantida = TParametroUsuario::buscarParametroUsuario();
    ASSERT_NE(mantida, nullptr);
    EXPECT_EQ(mantida->getCompetencia(), QStringLiteral("032010"));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT competencia FROM parametro_usuario")), QStringLiteral("032010"));

    // nothing of the failed save is left pending for a later commit
    TParametroEndereco::deletarTodosParametros();
    EXPECT_EQ(contar(QStringLiteral("parametro_usuario")), 1);
}

// An address save leaves one row whatever was there before, and a failed one leaves the table as
// it was.
TEST_F(ParametrosEstacao, GravarEnderecoDeixaSoALinhaNova)
{
    // Four starting points: no row, the row with the same code, a row with another code, and both.
    // The case with only "7" is the telling one, since a save that deleted just its own code "1"
    // would leave two rows.
    const std::vector<std::vector<const char*>> anteriores = {{}, {"1"}, {"7"}, {"1", "7"}};
    for (const auto& codigos : anteriores) {
        SCOPED_TRACE(codigos.size());
        // Clears the row saved by the previous pass, so that each pass starts with exactly the
        // codes listed for it.
        ambiente->executar(QStringLiteral("DELETE FROM parametro_endereco"));
        for (const char* codigo : codigos)
            inserirEndereco(codigo);
        const TParametroEndereco novo = endereco(QStringLiteral("JOÃO D'ÁVILA"));
        EXPECT_EQ(TParametroEndereco::gravarParametroEndereco(&novo), 1);
        EXPECT_EQ(contar(QStringLiteral("parametro_endereco")), 1);
        EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT codigo FROM parametro_endereco")), QStringLiteral("1"));
    }

    // Reads what the last pass left, the single row saved over "1" and "7".
    const auto lido = TParametroEndereco::buscarParametroEndereco();
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(lido->getCodigo(), QStringLiteral("1"));
    EXPECT_EQ(lido->getSecretario(), QStringLiteral("JOÃO D'ÁVILA"));
    EXPECT_EQ(lido->getEndereco(), QStringLiteral("RUA 1"));
    EXPECT_EQ(lido->getUf(), QStringLiteral("AL"));
    EXPECT_EQ(lido->getEmail(), QStringLiteral("A@B.GOV"));
    EXPECT_EQ(lido->getHome(), QStringLiteral("WWW.B.GOV"));
    EXPECT_TRUE(lido->getFone().isEmpty());
    EXPECT_TRUE(plataforma().mensagens.empty());

    // a failing insert: the box, -1, and the row that was there stays
    TParametroEndereco invalido = endereco(QStringLiteral("OUTRO"));
    // The state takes two letters in the valid rows, and three make the insert fail after the old
    // row was already due for deletion. The read at the end finds the old secretary, so that
    // deletion was undone.
    invalido.setUf(QStringLiteral("ALA"));
    EXPECT_EQ(TParametroEndereco::gravarParametroEndereco(&invalido), -1);
    esperarUmaCaixa(QStringLiteral("unitParametroEndereco.inserirParametroEndereco"));
    EXPECT_EQ(TParametroEndereco::buscarParametroEndereco()->getSecretario(), QStringLiteral("JOÃO D'ÁVILA"));
}

// Unlike a save, a plain insert keeps the rows that are there. With "1" and "2" in the table the
// single read answers the second, which can be told by its city because the first row never got
// one.
TEST_F(ParametrosEstacao, InsercaoDoEnderecoComDuasLinhasLeASegunda)
{
    inserirEndereco("1");
    // The lambda is called on the spot, so the entity can be filled through its setters and still
    // be const in the test.
    const TParametroEndereco outro = [] {
        TParametroEndereco endereco;
        endereco.setCodigo(QStringLiteral("2"));
        endereco.setCidade(QStringLiteral("ZACAUBAS"));
        return endereco;
    }();
    EXPECT_EQ(TParametroEndereco::inserirParametroEndereco(&outro), 1);
    EXPECT_EQ(TParametroEndereco::buscarParametroEndereco()->getCidade(), QStringLiteral("ZACAUBAS"));

    // The same code a second time is refused, with -1 and the first box of this test.
    EXPECT_EQ(TParametroEndereco::inserirParametroEndereco(&outro), -1);
    esperarUmaCaixa(QStringLiteral("unitParametroEndereco.inserirParametroEndereco"));
    // The delete runs right after the failed insert, so it also shows that the connection is still
    // usable. Both rows go.
    TParametroEndereco::deletarTodosParametros();
    EXPECT_EQ(contar(QStringLiteral("parametro_endereco")), 0);
}

// The critique row is written by SQL here, then read by its code and deleted through the entity.
TEST_F(ParametrosEstacao, CriticaLidaPorCodigoEExcluida)
{
    ambiente->executar(QStringLiteral("INSERT INTO parametro_critica (codigo, competencia, mun_res, flg_prontuario, "
                                      "flg_nome, flg_nascimento, flg_sexo, flg_procedimento) "
                                      "VALUES ('1', '032010', '980001', 'S', 'N', 'S', 'N', 'S')"));
    const auto critica = TParametroCritica::buscarParametroCriticas(QStringLiteral("1"));
    ASSERT_NE(critica, nullptr);
    EXPECT_EQ(critica->getCompetencia(), QStringLiteral("032010"));
    EXPECT_EQ(critica->getMunRes(), QStringLiteral("980001"));
    // The five flags are joined in the order of the insert. As S and N alternate, a read that
    // swapped two neighbouring columns would give a different text from SNSNS.
    EXPECT_EQ(critica->getFlgProntuario() + critica->getFlgNome() + critica->getFlgNascimento() + critica->getFlgSexo()
                  + critica->getFlgProcedimento(),
              QStringLiteral("SNSNS"));
    EXPECT_EQ(TParametroCritica::buscarParametroCriticas(QStringLiteral("2")), nullptr);

    // The delete answers how many rows it removed: 1 for the row above, then 0 for the empty
    // table, which is no error.
    EXPECT_EQ(TParametroCritica::deletarTodosParametros(), 1);
    EXPECT_EQ(contar(QStringLiteral("parametro_critica")), 0);
    EXPECT_EQ(TParametroCritica::deletarTodosParametros(), 0);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Runs each operation on a closed connection. A case pairs the signature expected in the box with
// a function that returns true when the operation gave its failure value, such as null, an empty
// list or -1.
TEST_F(ParametrosEstacao, FalhaDeCadaOperacaoMostraSuaCaixa)
{
    const TParametroUsuario parametro = estacao(QStringLiteral("032010"));
    const TParametroEndereco novoEndereco = endereco(QStringLiteral("X"));
    const QString nenhuma;
    // The signatures must match to the last character, and several end in a space. Both saves are
    // listed under the signature of their insert. The deletes are listed without a signature
    // because they fail silently. The functions capture the entities above by reference, so those
    // must stay declared before this list.
    const std::vector<FalhaEsperada> casos = {
        {QStringLiteral("unitParametroUsuario.buscarParametroUsuario "),
         [] { return !TParametroUsuario::buscarParametroUsuario(); }},
        {QStringLiteral("unitParametroUsuario.buscarParametrosUsuario "),
         [] { return TParametroUsuario::buscarParametrosUsuario().empty(); }},
        {QStringLiteral("unitParametroUsuario.inserirParametroUsuario(param1)"),
         [&] { return TParametroUsuario::inserirParametroUsuario(&parametro) == -1; }},
        {QStringLiteral("unitParametroUsuario.inserirParametroUsuario(param1)"),
         [&] { return TParametroUsuario::gravarParametroUsuario(&parametro) == -1; }},
        {nenhuma, [] { TParametroUsuario::deleteTodasParametro(); return true; }},
        {QStringLiteral("unitParametroEndereco.inserirParametroEndereco"),
         [&] { return TParametroEndereco::inserirParametroEndereco(&novoEndereco) == -1; }},
        {QStringLiteral("unitParametroEndereco.inserirParametroEndereco"),
         [&] { return TParametroEndereco::gravarParametroEndereco(&novoEndereco) == -1; }},
        {QStringLiteral("unitParametroEndereco.buscarParametroEndereco "),
         [] { return !TParametroEndereco::buscarParametroEndereco(); }},
        {nenhuma, [] { TParametroEndereco::deletarTodosParametros(); return true; }},
        {QStringLiteral("unitParametroCritica.buscarParametroCriticas(param1) "),
         [] { return !TParametroCritica::buscarParametroCriticas(QStringLiteral("1")); }},
        {nenhuma, [] { return TParametroCritica::deletarTodosParametros() == 0; }},
    };

    // With a row in each table, an empty list or a null from these reads can only come from the
    // failure and not from an empty table.
    inserirLinha("1", "012010", "980001", "9810011");
    inserirEndereco("1");
    ASSERT_NE(TParametroUsuario::buscarParametroUsuario(), nullptr); // opens the shared connection
    TDAOFactory::getDAOFactory(1)->desconectar();
    conferirFalhas(plataforma(), casos);
    TDAOFactory::getDAOFactory(1)->conectar();
    // One row in each table makes 2, so none of the failed deletes and saves changed anything. The
    // connection has to be open again first, since other users of the shared factory expect it.
    EXPECT_EQ(contar(QStringLiteral("parametro_usuario")) + contar(QStringLiteral("parametro_endereco")), 2);
}

// The DAOs' writes raise when they fail, also those that answer bool or a
// count (false or 0 says only that no row matched): the failure reaches
// whoever decides what the user sees.
TEST_F(ParametrosEstacao, EscritaDoDAOQueFalhaLevantaOErro)
{
    // The DAOs are called directly here, past the entities that turn an error into a box or a
    // failure value.
    TFirebirdParametroUsuarioDAO usuarios;
    TFirebirdParametroCriticaDAO criticas;
    TFirebirdParametroEnderecoDAO enderecos;
    const TParametroUsuario parametro = estacao(QStringLiteral("032010"));
    TParametroCritica critica;
    critica.setCodigo(QStringLiteral("1"));
    const TParametroEndereco novoEndereco = endereco(QStringLiteral("X"));
    // The text only labels the case in the test output. Wrapping each call in a function without a
    // result drops the bool or the count, because the exception alone matters here.
    const std::pair<const char*, std::function<void()>> escritas[] = {
        {"deletarParametroUsuario", [&] { usuarios.deletarParametroUsuario(QStringLiteral("1")); }},
        {"deleteTodasParametro", [&] { usuarios.deleteTodasParametro(); }},
        {"atualizarParametroUsuario", [&] { usuarios.atualizarParametroUsuario(&parametro); }},
        {"atualizarCompetencia", [&] { usuarios.atualizarCompetencia(QStringLiteral("04/2010")); }},
        {"deletarParametroCritica", [&] { criticas.deletarParametroCritica(QStringLiteral("1")); }},
        {"deletarTodosParametros da crítica", [&] { criticas.deletarTodosParametros(); }},
        {"atualizarParametroCritica", [&] { criticas.atualizarParametroCritica(&critica); }},
        {"deletarParametroEndereco", [&] { enderecos.deletarParametroEndereco(QStringLiteral("1")); }},
        {"deletarTodosParametros do endereço", [&] { enderecos.deletarTodosParametros(); }},
        {"atualizarParametroEndereco", [&] { enderecos.atualizarParametroEndereco(&novoEndereco); }},
    };
    TDAOFactory::getDAOFactory(1)->desconectar();
    for (const auto& [nome, escrita] : escritas) {
        SCOPED_TRACE(nome);
        EXPECT_THROW(escrita(), ErroBanco);
    }
    TDAOFactory::getDAOFactory(1)->conectar();
    // The DAOs throw without showing a box of their own; otherwise the user would see one failure
    // twice once the entity reported it.
    EXPECT_TRUE(plataforma().mensagens.empty());
}
