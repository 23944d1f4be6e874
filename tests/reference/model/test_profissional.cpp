/*
 * Tests that save, read, search and delete professionals and their links to an establishment and
 * an occupation, run against a database through the static functions of TProfissional and
 * TProfissionalCnesCbo. The fixture fills the occupation and establishment tables first, and the
 * tests add rows through its small helpers. Results are judged by return values, by row counts
 * read with plain SQL and by the message boxes that plataforma() has recorded. That message list
 * grows until it is cleared, so a test that checks several failures empties it between them. The
 * last test closes the connection to see how the operations fail, then opens it again.
 */
#include "core/model/unitDAOFactory.h"
#include "reference/firebird/unitFirebirdProfissionalDAO.h"
#include "reference/model/unitProfissional.h"
#include "reference/model/unitProfissionalCnesCbo.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/FalhasEntidade.h"

#include <QSqlQuery>

namespace {

// These three numbers identify the professionals in the tests. Some expected messages and case
// tables spell the same digits out as literals, so a change here has to be made there too.
const QString cnsAna = QStringLiteral("980000000000001");
const QString cnsBia = QStringLiteral("980000000000002");
const QString cnsCid = QStringLiteral("980000000000003");
const QString clinica = QStringLiteral("9820011");
const QString posto = QStringLiteral("9820021");

// Keeps the order of the list, so a comparison with an expected list also checks the order in
// which the professionals came back.
QStringList nomes(const Lista<TProfissional>& lista)
{
    QStringList resultado;
    for (const auto& profissional : lista)
        resultado << profissional->getNome();
    return resultado;
}

// Professional code, CNES and CBO of each link listed.
QStringList vinculos(const Lista<TProfissional>& lista)
{
    QStringList resultado;
    for (const auto& profissional : lista) {
        const TProfissionalCnesCbo& link = profissional->getCnesCbo();
        resultado << link.getCodProfissional() + QLatin1Char('/') + link.getCodCnes() + QLatin1Char('/')
                         + link.getCodCbo();
    }
    // Sorted so that the expected lists don't depend on the order of the rows: Ana's links compare
    // as 223208 then 225125, whichever was saved first.
    resultado.sort();
    return resultado;
}

// Two establishments and three occupations of the test's own.
class Profissional : public TesteComBanco {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the statements below already use ambiente.
        TesteComBanco::SetUp();
        // Emptied so that the three occupations below are the whole table. One test relies on
        // 999999 not being in it.
        ambiente->executar(QStringLiteral("DELETE FROM cbo"));
        for (const auto& [codigo, descricao] :
             std::vector<std::pair<QString, QString>>{{"223208", "CIRURGIÃO DENTISTA - CLÍNICO GERAL"},
                                                      {"225125", "MÉDICO CLÍNICO"},
                                                      {"223505", "ENFERMEIRO"}})
            ambiente->executar(QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES (?, ?)"), {codigo, descricao});
        ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, razao_social, nome) "
                                          "VALUES (?, 'CLINICA DA FAMILIA', 'CLINICA')"),
                           {clinica});
        ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, razao_social, nome) "
                                          "VALUES (?, 'POSTO CENTRAL', 'POSTO')"),
                           {posto});
    }

    // Saves one professional and returns what gravarProfissional answers: the code he is stored
    // under, or -1 when nothing was saved. That code can differ from the one passed in, for
    // instance 9 passed and 3 returned when the CNS is already stored under 3. The default CPF is
    // the same for everyone, so the tests also depend on a repeated CPF being accepted.
    static int gravar(const QString& codigo, const QString& cns, const QString& nome,
                      const QString& conselho = QString(), const QString& cpf = QStringLiteral("123.456.789-09"))
    {
        TProfissional profissional;
        profissional.setCodigo(codigo);
        profissional.setCns(cns);
        profissional.setNome(nome);
        profissional.setConselho(conselho);
        profissional.setCpf(cpf);
        return TProfissional::gravarProfissional(&profissional);
    }

    static TProfissionalCnesCbo link(const QString& codigo, const QString& cnes, const QString& cbo)
    {
        TProfissionalCnesCbo link;
        link.setCodProfissional(codigo);
        link.setCodCnes(cnes);
        link.setCodCbo(cbo);
        return link;
    }

    // Gives no result back. A test learns whether the link was stored from the row count, the
    // listings or the recorded messages.
    static void vincular(const QString& codigo, const QString& cnes, const QString& cbo)
    {
        const TProfissionalCnesCbo novo = link(codigo, cnes, cbo);
        TProfissionalCnesCbo::gravarProfissionalCnesCbo(&novo);
    }

    int linhas(const char* tabela)
    {
        // A table name can't be bound as a query parameter, so it is joined to the text. The
        // callers pass fixed literals.
        return ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
    }

    // Ana (3) at the clinic as physician and dentist, Bia (4) as nurse at
    // both establishments, Cid (5) without links.
    void cadastrarTres()
    {
        // ASSERT_EQ needs a function that returns void, and a failure here leaves this helper, not
        // the test that called it. The codes are given explicitly because the links below refer to
        // them.
        ASSERT_EQ(gravar(QStringLiteral("3"), cnsAna, QStringLiteral("ANA D'ÁVILA")), 3);
        ASSERT_EQ(gravar(QStringLiteral("4"), cnsBia, QStringLiteral("BIA SOUZA")), 4);
        ASSERT_EQ(gravar(QStringLiteral("5"), cnsCid, QStringLiteral("CID ALVES")), 5);
        // Ana's links are saved with 225125 before 223208, the reverse of numeric order. The
        // search test expects "223208, 225125", so it would notice a text built in the order of
        // saving.
        vincular(QStringLiteral("3"), clinica, QStringLiteral("225125"));
        vincular(QStringLiteral("3"), clinica, QStringLiteral("223208"));
        vincular(QStringLiteral("4"), clinica, QStringLiteral("223505"));
        vincular(QStringLiteral("4"), posto, QStringLiteral("223505"));
    }
};

} // namespace

TEST_F(Profissional, NovoCodigoEReleitura)
{
    // An empty table gives 0, not -1, which is kept for failure. The first new code is therefore
    // 1.
    EXPECT_EQ(TProfissional::getMaxCodigo(), 0);
    // An empty code asks for the next one.
    EXPECT_EQ(gravar(QString(), cnsAna, QStringLiteral("ANA D'ÁVILA"), QStringLiteral("CRM 123")), 1);
    // An explicit code may leave a gap. After 1 and 7 the highest is 7, so the next empty code
    // becomes 8 and the free numbers 2 to 6 are not filled.
    EXPECT_EQ(gravar(QStringLiteral("7"), cnsBia, QStringLiteral("BIA")), 7);
    EXPECT_EQ(TProfissional::getMaxCodigo(), 7);
    EXPECT_EQ(gravar(QString(), cnsCid, QStringLiteral("CID")), 8);

    const auto ana = TProfissional::buscarProfissional(QStringLiteral("1"));
    ASSERT_NE(ana, nullptr);
    EXPECT_EQ(ana->getCodigo(), QStringLiteral("1"));
    EXPECT_EQ(ana->getCns(), cnsAna);
    EXPECT_EQ(ana->getNome(), QStringLiteral("ANA D'ÁVILA"));
    EXPECT_EQ(ana->getConselho(), QStringLiteral("CRM 123"));
    EXPECT_EQ(ana->getCpf(), QStringLiteral("123.456.789-09"));
    // A code no one has gives a null pointer and no message box, as the check at the end confirms.
    // With the connection closed the same call does show a box.
    EXPECT_EQ(TProfissional::buscarProfissional(QStringLiteral("2")), nullptr);
    // Here the order by code (1, 7, 8) and the order by name agree, so this check doesn't tell
    // which of the two the listing uses.
    EXPECT_EQ(nomes(TProfissional::carregarProfissionais()),
              (QStringList{QStringLiteral("ANA D'ÁVILA"), QStringLiteral("BIA"), QStringLiteral("CID")}));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Saving a CNS that is already stored updates that professional and returns the code he had,
// whatever code came with the request. Keeping the code matters because the links refer to
// professionals by it.
TEST_F(Profissional, OCnsIdentificaOProfissionalEOCodigoFica)
{
    struct Caso {
        const char* descricao;
        const char* codigo;       // code saved with the professional's CNS
        const char* cns;
        int codigoMantido;
    };
    const std::vector<Caso> casos = {
        {"the same CNS again under its code", "3", "980000000000001", 3},
        {"the same CNS under a code no one has", "9", "980000000000001", 3},
        {"the same CNS without a code", "", "980000000000001", 3},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // Every case starts again from Ana under code 3 with one link, so an update made by one
        // case can't help the next to pass.
        ambiente->executar(QStringLiteral("DELETE FROM profissional"));
        ambiente->executar(QStringLiteral("DELETE FROM profissional_cnes_cbo"));
        ASSERT_EQ(gravar(QStringLiteral("3"), cnsAna, QStringLiteral("ANA")), 3);
        vincular(QStringLiteral("3"), clinica, QStringLiteral("225125"));

        EXPECT_EQ(gravar(QString::fromLatin1(caso.codigo), QString::fromLatin1(caso.cns), QStringLiteral("ANA MARIA"),
                         QStringLiteral("CRM 9")),
                  caso.codigoMantido);
        // One row shows that the save changed the stored professional. An insert under code 9 or
        // under a new code would leave two.
        EXPECT_EQ(linhas("profissional"), 1);
        const auto lido = TProfissional::buscarProfissional(QString::number(caso.codigoMantido));
        ASSERT_NE(lido, nullptr);
        EXPECT_EQ(lido->getCns(), QString::fromLatin1(caso.cns));
        EXPECT_EQ(lido->getNome(), QStringLiteral("ANA MARIA"));
        EXPECT_EQ(lido->getConselho(), QStringLiteral("CRM 9"));
        // His links still belong to him.
        EXPECT_EQ(vinculos(TProfissional::carregarInformacaoProfissional(QString::number(caso.codigoMantido))),
                  QStringList{QStringLiteral("3/9820011/225125")});
    }
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// A code and a CNS that are two different professionals' are refused;
// nothing changes.
TEST_F(Profissional, CodigoECnsDeProfissionaisDiferentesSaoRecusados)
{
    ASSERT_EQ(gravar(QStringLiteral("3"), cnsAna, QStringLiteral("ANA")), 3);
    ASSERT_EQ(gravar(QStringLiteral("4"), cnsBia, QStringLiteral("BIA")), 4);
    vincular(QStringLiteral("4"), clinica, QStringLiteral("223505"));
    struct Caso {
        const char* codigo;
        QString cns;
        QString mensagem;
    };
    // In the first case the CNS is Ana's, so the message names her code 3. In the second the CNS
    // is free, but code 4 is Bia's, so the message names her code and the CNS she already has.
    const Caso casos[] = {
        {"4", cnsAna, QStringLiteral("O CNS 980000000000001 já pertence a outro profissional (código 3).")},
        // The code of a stored professional with a CNS no one has: never
        // turned into another professional.
        {"4", cnsCid,
         QStringLiteral("O profissional de código 4 tem o CNS 980000000000002: o CNS de um profissional cadastrado não "
                        "pode ser alterado.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cns.toStdString());
        // Cleared before each attempt, so that the size of 1 below counts the box of this case
        // alone.
        plataforma().mensagens.clear();
        EXPECT_EQ(gravar(QString::fromLatin1(caso.codigo), caso.cns, QStringLiteral("OUTRO NOME")), -1);
        // An ASSERT rather than an EXPECT, since the next lines index element 0 and must not run
        // on an empty list.
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
        EXPECT_EQ(plataforma().mensagens[0].texto,
                  QStringLiteral("#Erro : unitProfissional.gravarProfissional\r\n") + caso.mensagem);
        EXPECT_EQ(TProfissional::buscarProfissional(QStringLiteral("3"))->getNome(), QStringLiteral("ANA"));
        const auto bia = TProfissional::buscarProfissional(QStringLiteral("4"));
        EXPECT_EQ(bia->getNome(), QStringLiteral("BIA"));
        EXPECT_EQ(bia->getCns(), cnsBia);
        EXPECT_EQ(linhas("profissional"), 2);
        EXPECT_EQ(vinculos(TProfissional::carregarInformacaoProfissional(QStringLiteral("4"))),
                  QStringList{QStringLiteral("4/9820011/223505")});
    }
}

// A new professional never takes the code of one that another station is
// saving: his row goes under the next code and both stay.
TEST_F(Profissional, NovoProfissionalNaoTomaOCodigoDeOutraEstacao)
{
    ASSERT_EQ(gravar(QStringLiteral("3"), cnsAna, QStringLiteral("ANA")), 3);
    QSqlDatabase outraEstacao = ambiente->verificacao();
    // The transaction stays open while the new professional is saved below. Committing it earlier
    // would make row 4 visible and the test would no longer cover two stations saving at once.
    ASSERT_TRUE(outraEstacao.transaction());
    QSqlQuery insercao(outraEstacao);
    ASSERT_TRUE(insercao.exec(QStringLiteral("INSERT INTO profissional (cod, cns, nome) "
                                             "VALUES (4, '980000000000009', 'DA OUTRA ESTACAO')")));

    // The highest committed code is 3, which would make 4 the next one, but the open transaction
    // holds 4. The save has to end at 5, and without showing a message for the collision.
    EXPECT_EQ(gravar(QString(), cnsBia, QStringLiteral("BIA")), 5);
    EXPECT_TRUE(plataforma().mensagens.empty());
    // The other station's commit must still succeed, which shows that the save above neither took
    // its code nor blocked it.
    ASSERT_TRUE(outraEstacao.commit());
    EXPECT_EQ(TProfissional::buscarProfissional(QStringLiteral("4"))->getNome(), QStringLiteral("DA OUTRA ESTACAO"));
    EXPECT_EQ(TProfissional::buscarProfissional(QStringLiteral("5"))->getCns(), cnsBia);
}

TEST_F(Profissional, CodigoQueNaoEhNumeroNaoGravaNada)
{
    // The code is checked as a whole: "12a" is refused, not read as 12, and no row is written.
    EXPECT_EQ(gravar(QStringLiteral("12a"), cnsAna, QStringLiteral("ANA")), -1);
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{QStringLiteral("#Erro : unitProfissional.gravarProfissional\r\n"
                                         "'12a' não é um valor inteiro válido.")});
    EXPECT_EQ(linhas("profissional"), 0);

    plataforma().mensagens.clear();
    const TProfissionalCnesCbo invalido = link(QStringLiteral("x"), clinica, QStringLiteral("225125"));
    // Returns nothing, so the refusal is seen in the message and in the empty table.
    TProfissionalCnesCbo::gravarProfissionalCnesCbo(&invalido);
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{QStringLiteral("#Erro : unitProfissionalCnesCbo.gravarProfissionalCnesCbo\r\n"
                                         "'x' não é um valor inteiro válido.")});
    EXPECT_EQ(linhas("profissional_cnes_cbo"), 0);

    // The DAO is called directly here to pass null pointers. The two functions with a result
    // answer -1, and the link save in between just has to return.
    TFirebirdProfissionalDAO dao;
    EXPECT_EQ(dao.gravarProfissional(nullptr), -1);
    dao.gravarProfissionalCnesCbo(nullptr);
    EXPECT_EQ(dao.deletarProfissionalCnesCbo(nullptr), -1);
}

TEST_F(Profissional, VinculosGravadosUmaVezEListados)
{
    cadastrarTres();
    // The same link twice leaves one.
    vincular(QStringLiteral("3"), clinica, QStringLiteral("225125"));
    // Still the four links of cadastrarTres: the repeated save added no row.
    EXPECT_EQ(linhas("profissional_cnes_cbo"), 4);

    const auto daAna = TProfissional::carregarInformacaoProfissional(QStringLiteral("3"));
    EXPECT_EQ(vinculos(daAna), (QStringList{QStringLiteral("3/9820011/223208"), QStringLiteral("3/9820011/225125")}));
    ASSERT_FALSE(daAna.empty());
    EXPECT_EQ(daAna[0]->getCnesCbo().getRazaoSocial(), QStringLiteral("CLINICA DA FAMILIA"));
    EXPECT_FALSE(daAna[0]->getCnesCbo().getDescricaoCbo().isEmpty());
    // This listing is about the links and leaves the professional's name empty. Code that needs
    // the name has to read the professional separately.
    EXPECT_TRUE(daAna[0]->getNome().isEmpty());
    // Cid exists but has no links, and that gives an empty list, the same as the link with an
    // unknown occupation below.
    EXPECT_TRUE(TProfissional::carregarInformacaoProfissional(QStringLiteral("5")).empty());
    // A link to an occupation the table does not have is not listed.
    vincular(QStringLiteral("5"), clinica, QStringLiteral("999999"));
    EXPECT_TRUE(TProfissional::carregarInformacaoProfissional(QStringLiteral("5")).empty());

    const auto todos = TProfissionalCnesCbo::pesquisarProfissionaisCnesCbo();
    // Four links from cadastrarTres plus the one with occupation 999999. This listing includes
    // that link, although the one by professional leaves it out.
    EXPECT_EQ(todos.size(), 5u);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// The filter matches part of the name without regard to case, accented letters included, or an
// occupation code. With a CNES it is limited to professionals linked there, and each comes back
// once with his occupation codes there joined in one text.
TEST_F(Profissional, PesquisaPorNomeOcupacaoEEstabelecimento)
{
    cadastrarTres();
    struct Caso {
        QString cnes;
        const char* filtro;
        QStringList esperados;
        QStringList ocupacoes;   // the occupation text of each, with a CNES
    };
    // The filter "a" also occurs in CID ALVES, who is left out for having no link. "d'á" checks
    // that an apostrophe goes through the query as ordinary text. An empty filter finds nothing
    // alone, but with a CNES it lists everyone linked there. Filtering the clinic by 225125 still
    // gives "223208, 225125" for Ana: the filter picks the professionals, not the occupations
    // shown.
    const std::vector<Caso> casos = {
        {QString(), "a", {QStringLiteral("ANA D'ÁVILA"), QStringLiteral("BIA SOUZA")}, {}},
        {QString(), "ÁVILA", {QStringLiteral("ANA D'ÁVILA")}, {}},
        {QString(), "souza", {QStringLiteral("BIA SOUZA")}, {}},
        {QString(), "d'á", {QStringLiteral("ANA D'ÁVILA")}, {}},
        {QString(), "cid", {}, {}},                      // no link: never found
        {QString(), "223505", {QStringLiteral("BIA SOUZA")}, {}},
        {QString(), "225125", {QStringLiteral("ANA D'ÁVILA")}, {}},
        {QString(), "", {}, {}},                         // both empty: nothing
        {clinica,
         "",
         {QStringLiteral("ANA D'ÁVILA"), QStringLiteral("BIA SOUZA")},
         {QStringLiteral("223208, 225125"), QStringLiteral("223505")}},
        {posto, "", {QStringLiteral("BIA SOUZA")}, {QStringLiteral("223505")}},
        {posto, "ana", {}, {}},
        {clinica, "225125", {QStringLiteral("ANA D'ÁVILA")}, {QStringLiteral("223208, 225125")}},
        {QStringLiteral("9820031"), "", {}, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cnes.toStdString() + "|" + caso.filtro);
        // The filters hold accented letters, so they are converted as UTF-8. The Latin-1
        // conversion used for the digit strings in other tests would break "ÁVILA".
        const auto lista = TProfissional::pesquisarProfissionais(caso.cnes, QString::fromUtf8(caso.filtro));
        EXPECT_EQ(nomes(lista), caso.esperados);
        QStringList ocupacoes;
        for (const auto& profissional : lista) {
            // Occupation texts are compared just for searches with a CNES. For the others the list
            // stays empty, as their cases expect.
            if (!caso.cnes.isEmpty())
                ocupacoes << profissional->getCnesCbo().getCodCbo();
            EXPECT_FALSE(profissional->getCns().isEmpty());
        }
        EXPECT_EQ(ocupacoes, caso.ocupacoes);
    }
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Looking up by CNS gives one row per link when a CNES is passed, unlike the search by name, which
// joins the occupations. Ana has two links at the clinic and so two rows there, but a single row
// when no CNES is given.
TEST_F(Profissional, BuscaPorCnsNoEstabelecimento)
{
    cadastrarTres();
    struct Caso {
        QString cnes;
        QString cns;
        int linhas;
    };
    const std::vector<Caso> casos = {
        {QString(), cnsCid, 1},   // without a CNES, linked or not
        {QString(), cnsAna, 1},
        {clinica, cnsAna, 2},     // once per link there
        {posto, cnsAna, 0},
        {posto, cnsBia, 1},
        {clinica, cnsCid, 0},
        {QString(), QStringLiteral("980000000000099"), 0},
    };
    for (const Caso& caso : casos) {
        const auto lista = TProfissional::buscarProfissionais(caso.cnes, caso.cns);
        // The count is an ASSERT with both keys in its text, because this loop sets no trace to
        // tell which case failed.
        ASSERT_EQ(static_cast<int>(lista.size()), caso.linhas) << caso.cnes.toStdString() << " " << caso.cns.toStdString();
        for (const auto& profissional : lista) {
            EXPECT_EQ(profissional->getCns(), caso.cns);
            EXPECT_FALSE(profissional->getNome().isEmpty());
        }
    }
}

// The result is the number of links removed: 1 the first time and 0 when the same link is already
// gone. Each outcome has its own message, so a missing link is neither reported as a success nor
// treated as the error value -1.
TEST_F(Profissional, ExclusaoDeVinculoSoDizSucessoQuandoExcluiu)
{
    cadastrarTres();
    const TProfissionalCnesCbo existente = link(QStringLiteral("3"), clinica, QStringLiteral("225125"));
    EXPECT_EQ(TProfissionalCnesCbo::deletarProfissionalCnesCbo(&existente), 1);
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{QStringLiteral("Informação Profissional excluida com sucesso!")});
    EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Informacao);
    // Ana's other link at the same clinic stays: the occupation is part of what identifies a link,
    // not just the professional and the establishment.
    EXPECT_EQ(vinculos(TProfissional::carregarInformacaoProfissional(QStringLiteral("3"))),
              QStringList{QStringLiteral("3/9820011/223208")});

    plataforma().mensagens.clear();
    EXPECT_EQ(TProfissionalCnesCbo::deletarProfissionalCnesCbo(&existente), 0);
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{QStringLiteral("Nenhuma Informação Profissional foi excluida: o registro não existe mais.")});
    EXPECT_EQ(linhas("profissional_cnes_cbo"), 3);
}

// Removing all links leaves the three professionals in place. The links go first here, and the
// code count is back to 0 at the end, so numbering would start from 1 again. Neither call shows a
// box on success, unlike the deletion of a single link.
TEST_F(Profissional, ExclusoesDeTudo)
{
    cadastrarTres();
    TProfissionalCnesCbo::deletarTodosProfissionaisCnesCbo();
    EXPECT_EQ(linhas("profissional_cnes_cbo"), 0);
    EXPECT_EQ(linhas("profissional"), 3);
    TProfissional::deletarTodosProfissionais();
    EXPECT_EQ(linhas("profissional"), 0);
    EXPECT_EQ(TProfissional::getMaxCodigo(), 0);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Profissional, FalhaDeCadaOperacao)
{
    cadastrarTres();
    // Code 6 and its CNS belong to no one in cadastrarTres, and the link below isn't stored
    // either. Had either save gone through, the counts at the end would show it.
    TProfissional profissional;
    profissional.setCodigo(QStringLiteral("6"));
    profissional.setCns(QStringLiteral("980000000000006"));
    const TProfissionalCnesCbo novo = link(QStringLiteral("5"), posto, QStringLiteral("225125"));
    // Each entry pairs an operation's name with a check that is true when the call gave its
    // failure value: -1 or an empty list. The checks with [&] refer to profissional and novo,
    // which must live until the list has been used.
    const std::vector<FalhaEsperada> casos = {
        {"unitProfissional.getMaxCodigo", [] { return TProfissional::getMaxCodigo() == -1; }},
        {"unitProfissional.buscarProfissionais",
         [] { return TProfissional::buscarProfissionais(QString(), cnsAna).empty(); }},
        {"unitProfissional.pesquisarProfissionais",
         [] { return TProfissional::pesquisarProfissionais(clinica, QString()).empty(); }},
        {"unitProfissional.carregarProfissionais", [] { return TProfissional::carregarProfissionais().empty(); }},
        {"unitProfissional.carregarInformacaoProfissional",
         [] { return TProfissional::carregarInformacaoProfissional(QStringLiteral("3")).empty(); }},
        {"unitProfissional.gravarProfissional", [&] { return TProfissional::gravarProfissional(&profissional) == -1; }},
        {"unitProfissionalCnesCbo.gravarProfissionalCnesCbo",
         [&] {
             // This save returns nothing to compare, so the check is simply true once the call has
             // come back.
             TProfissionalCnesCbo::gravarProfissionalCnesCbo(&novo);
             return true;
         }},
        {"unitProfissionalCnesCbo.deletarProfissionalCnesCbo",
         [&] { return TProfissionalCnesCbo::deletarProfissionalCnesCbo(&novo) == -1; }},
        {"unitProfissionalCnesCbo.pesquisarProfissionaisCnesCbo",
         [] { return TProfissionalCnesCbo::pesquisarProfissionaisCnesCbo().empty(); }},
    };
    // Disconnected after the rows are saved and the checks are prepared. Building the list runs
    // none of them, so they all meet a closed connection.
    TDAOFactory::getDAOFactory(1)->desconectar();
    conferirFalhas(plataforma(), casos);

    // The single read shows the "nothing selected" box instead.
    plataforma().mensagens.clear();
    EXPECT_EQ(TProfissional::buscarProfissional(QStringLiteral("3")), nullptr);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    // The empty title sets this box apart from the error boxes of a refused save, whose title is
    // "Erro".
    EXPECT_TRUE(plataforma().mensagens[0].titulo.isEmpty());
    EXPECT_EQ(plataforma().mensagens[0].texto, QStringLiteral("#Atenção : Nenhum Registro selecionado!"));

    // The delete-alls end the running handler after their box.
    for (const auto& [assinatura, excluir] : std::vector<std::pair<QString, std::function<void()>>>{
             {QStringLiteral("unitProfissional.deletarTodosProfissionais"), &TProfissional::deletarTodosProfissionais},
             {QStringLiteral("unitProfissionalCnesCbo.deletarTodosProfissionaisCnesCbo"),
              &TProfissionalCnesCbo::deletarTodosProfissionaisCnesCbo}}) {
        plataforma().mensagens.clear();
        // Stays false if excluir() leaves the handler before the next statement. The call goes
        // through executarTratador so that ending the handler doesn't end the test as well.
        bool continuou = false;
        executarTratador([&] {
            excluir();
            continuou = true;
        });
        EXPECT_FALSE(continuou) << assinatura.toStdString();
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(QStringLiteral("#Erro : ") + assinatura
                                                               + QStringLiteral("\r\n")));
    }
    // The connection is opened again before the final counts. They must equal what cadastrarTres
    // stored, 3 professionals and 4 links, showing that none of the failed saves and deletions
    // changed the tables.
    TDAOFactory::getDAOFactory(1)->conectar();
    EXPECT_EQ(linhas("profissional"), 3);
    EXPECT_EQ(linhas("profissional_cnes_cbo"), 4);
}
