/*
 * Exercises TProcedimento and its Firebird DAO on procedure tables that are emptied before each
 * test, so the results depend on the rows a test inserts. Procedures are stored through the model,
 * while their instruments, occupations and CIDs are added with SQL. The searches are then run with
 * tables of filter values, and their results are reduced to lists of codes for comparison. Three
 * searches take similar filters but differ in order, in the treatment of sex and in how a code is
 * matched, and the cases record those differences. The last test closes the shared connection to
 * see how the operations report failure.
 */
#include "core/model/unitDAOFactory.h"
#include "reference/firebird/unitFirebirdProcedimentoDAO.h"
#include "reference/model/unitProcedimento.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/FalhasEntidade.h"

#include <QLocale>

namespace {

// Keeps the order and the repeated rows of the list, so a comparison also checks sorting and
// duplicates.
QStringList codigos(const Lista<TProcedimento>& lista)
{
    QStringList resultado;
    for (const auto& procedimento : lista)
        resultado << procedimento->getCodproc();
    return resultado;
}

// Code and instrument of each row.
QStringList codigosERegistros(const Lista<TProcedimento>& lista)
{
    QStringList resultado;
    for (const auto& procedimento : lista)
        resultado << procedimento->getCodproc() + QLatin1Char('/') + procedimento->getCodRegistro();
    return resultado;
}

// Sorts a copy, for comparisons in which the order of the search does not matter. Where a test
// compares without it, the search itself must deliver the order listed.
QStringList ordenados(QStringList lista)
{
    lista.sort();
    return lista;
}

// The national tables emptied of the sample rows; each test brings its own.
class Procedimento : public TesteComBanco {
protected:
    // The base SetUp runs first because the deletes go through ambiente. The table names are
    // joined into the statement, since SQL cannot bind a table name as a parameter.
    void SetUp() override
    {
        TesteComBanco::SetUp();
        for (const char* tabela : {"procedimento", "procedimento_registro", "procedimento_cbo", "procedimento_cid"})
            ambiente->executar(QStringLiteral("DELETE FROM ") + QLatin1String(tabela));
    }

    // A procedure written by the insert (group and subgroup from the code),
    // recorded in the given instruments and allowed to the given occupations.
    void inserir(const QString& codigo, const QString& nome, const QString& sexo = QStringLiteral("I"),
                 int idadeMin = 9999, int idadeMax = 9999, const QStringList& registros = {QStringLiteral("01")},
                 const QStringList& cbos = {QStringLiteral("225125")})
    {
        // With the defaults a procedure is open to both sexes, has no age limit (9999 at both
        // ends), and has instrument 01 and occupation 225125. A test then states just what it
        // wants to vary. Group and subgroup stay unset so that the insert takes them from the
        // code.
        TProcedimento procedimento;
        procedimento.setCodproc(codigo);
        procedimento.setNome(nome);
        procedimento.setSexo(sexo);
        procedimento.setIdadeMin(idadeMin);
        procedimento.setIdadeMax(idadeMax);
        // A failed ASSERT leaves this helper but not the calling test. The procedure would then
        // have no instruments or occupations, and the test would go on to its own checks.
        ASSERT_EQ(TProcedimento::inserirProcedimento(&procedimento), 1);
        for (const QString& registro : registros)
            ambiente->executar(QStringLiteral("INSERT INTO procedimento_registro (cod_procedimento, cod_registro) "
                                              "VALUES (?, ?)"),
                               {codigo, registro});
        // An empty list writes no rows, which is how a test gets a procedure without an
        // occupation.
        for (const QString& cbo : cbos)
            ambiente->executar(QStringLiteral("INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES (?, ?)"),
                               {codigo, cbo});
    }

    // Adds one CID to a procedure. Repeated calls give it several, and a procedure for which this
    // is not called has none, a case the compatibility check treats in its own way.
    void cid(const QString& codigo, const QString& cid)
    {
        ambiente->executar(QStringLiteral("INSERT INTO procedimento_cid (cod_procedimento, cod_cid) VALUES (?, ?)"),
                           {codigo, cid});
    }
};

} // namespace

TEST_F(Procedimento, InsercaoGravaGrupoESubgrupoEValoresComoNumeros)
{
    // A workstation that writes decimals with a comma.
    const QLocale anterior;
    // The default locale belongs to the whole process, so it is put back right after the insert.
    // Written in this locale, 10.35 becomes 10,35, which an SQL statement would take for two
    // values.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TProcedimento procedimento;
    procedimento.setCodproc(QStringLiteral("0102010056"));
    // The apostrophe would end a quoted SQL text, so the name must come back unchanged to show
    // that it was passed on whole.
    procedimento.setNome(QStringLiteral("ATIVIDADES EDUCATIVAS D'ÁGUA"));
    procedimento.setComplexidade(QStringLiteral("1"));
    // The parts add up to the total: 10.35 + 1.15 + 0.29 = 11.79. The sum made by the database is
    // allowed to be 0.001 off either way, for rounding.
    procedimento.setVlrSa(10.35);
    procedimento.setVlrSh(1.15);
    procedimento.setVlrSp(0.29);
    procedimento.setVlrTota(11.79);
    procedimento.setIdadeMin(0);
    procedimento.setIdadeMax(1200);
    procedimento.setSexo(QStringLiteral("I"));
    procedimento.setTpFinanciamento(QStringLiteral("06"));
    procedimento.setDiasPermanencia(3);
    EXPECT_EQ(TProcedimento::inserirProcedimento(&procedimento), 1);
    QLocale::setDefault(anterior);

    // Neither part was set on the object. The insert takes the group from the first two digits of
    // 0102010056 and the subgroup from the next two, which gives 01 and 02.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT cod_grupo || '/' || cod_subgrupo FROM procedimento")),
              QStringLiteral("01/02"));
    // Stored as numbers: the database's own arithmetic sees them.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM procedimento WHERE vlr_sa = 10.35 "
                                                 "AND vlr_sh = 1.15 AND vlr_sp = 0.29 AND vlr_tota = 11.79 "
                                                 "AND vlr_sa + vlr_sh + vlr_sp BETWEEN 11.789 AND 11.791"))
                  .toInt(),
              1);

    const auto lido = TProcedimento::buscarProcedimento(QStringLiteral("0102010056"));
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(lido->getNome(), QStringLiteral("ATIVIDADES EDUCATIVAS D'ÁGUA"));
    EXPECT_EQ(lido->getCodGrupo(), QStringLiteral("01"));
    EXPECT_EQ(lido->getCodSubgrupo(), QStringLiteral("02"));
    EXPECT_DOUBLE_EQ(lido->getVlrSa(), 10.35);
    EXPECT_DOUBLE_EQ(lido->getVlrSh(), 1.15);
    EXPECT_DOUBLE_EQ(lido->getVlrTota(), 11.79);
    EXPECT_EQ(lido->getIdadeMax(), 1200);
    EXPECT_EQ(lido->getTpFinanciamento(), QStringLiteral("06"));
    EXPECT_EQ(lido->getComplexidade(), QStringLiteral("1"));
    // This code differs from the stored one in its last digit. A miss gives a null pointer and
    // opens no box.
    EXPECT_EQ(TProcedimento::buscarProcedimento(QStringLiteral("0102010057")), nullptr);

    // Group and subgroup given by the national file are written as given.
    procedimento.setCodproc(QStringLiteral("0301010064"));
    // The code begins with 03 and 01, so reading back group 09 shows that a value already set wins
    // over the one taken from the code.
    procedimento.setCodGrupo(QStringLiteral("09"));
    procedimento.setCodSubgrupo(QStringLiteral("08"));
    EXPECT_EQ(TProcedimento::inserirProcedimento(&procedimento), 1);
    EXPECT_EQ(TProcedimento::buscarProcedimento(QStringLiteral("0301010064"))->getCodGrupo(), QStringLiteral("09"));

    // An inserted procedure of group 01, subgroup 02 is offered without an occupation.
    ambiente->executar(QStringLiteral("INSERT INTO procedimento_registro (cod_procedimento, cod_registro) "
                                      "VALUES ('0102010056', '01')"));
    // With no filter given, just group 01, subgroup 02 is offered. The second procedure was stored
    // under 09 and 08 and has no instrument, so one code comes back.
    EXPECT_EQ(codigos(TProcedimento::buscarProcedimentos(QString(), QString(), QString(), QString())),
              QStringList{QStringLiteral("0102010056")});
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Procedimento, AtualizacaoGravaOTotalComAsParcelas)
{
    // Starts from the helper's default values. The update below changes name, amounts, ages and
    // sex, so the reads cannot pass on the old data.
    inserir(QStringLiteral("0301010064"), QStringLiteral("CONSULTA"));
    TProcedimento procedimento;
    procedimento.setCodproc(QStringLiteral("0301010064"));
    procedimento.setNome(QStringLiteral("CONSULTA D'ÁVILA"));
    procedimento.setVlrSa(2.5);
    procedimento.setVlrSh(1.25);
    procedimento.setVlrTota(3.75);
    procedimento.setIdadeMin(12);
    procedimento.setIdadeMax(600);
    procedimento.setSexo(QStringLiteral("F"));
    EXPECT_TRUE(TProcedimento::atualizarProcedimento(&procedimento));
    const auto lido = TProcedimento::buscarProcedimento(QStringLiteral("0301010064"));
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(lido->getNome(), QStringLiteral("CONSULTA D'ÁVILA"));
    EXPECT_DOUBLE_EQ(lido->getVlrSa(), 2.5);
    EXPECT_DOUBLE_EQ(lido->getVlrSh(), 1.25);
    EXPECT_DOUBLE_EQ(lido->getVlrTota(), 3.75);
    EXPECT_EQ(lido->getIdadeMin(), 12);
    EXPECT_EQ(lido->getSexo(), QStringLiteral("F"));
    // No group was set on the object used for the update, and the row must still belong to group
    // 03.
    EXPECT_EQ(lido->getCodGrupo(), QStringLiteral("03"));

    procedimento.setCodproc(QStringLiteral("0301010099"));
    EXPECT_FALSE(TProcedimento::atualizarProcedimento(&procedimento));
    // A null pointer is answered with false by the update and with -1 by the insert. Like the
    // unknown code above, it opens no box.
    EXPECT_FALSE(TProcedimento::atualizarProcedimento(nullptr));
    EXPECT_EQ(TProcedimento::inserirProcedimento(nullptr), -1);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Procedimento, ExistenciaEExclusao)
{
    inserir(QStringLiteral("0301010064"), QStringLiteral("CONSULTA"));
    inserir(QStringLiteral("0301010030"), QStringLiteral("CONSULTA NIVEL SUPERIOR"));
    EXPECT_TRUE(TProcedimento::existiProcedimento(QStringLiteral("0301010064")));
    EXPECT_FALSE(TProcedimento::existiProcedimento(QStringLiteral("0301010065")));

    EXPECT_TRUE(TProcedimento::deletarProcedimento(QStringLiteral("0301010064")));
    EXPECT_FALSE(TProcedimento::existiProcedimento(QStringLiteral("0301010064")));
    // The second delete finds nothing and returns false. The other procedure shares the first
    // eight digits, so its survival shows that the whole code was compared.
    EXPECT_FALSE(TProcedimento::deletarProcedimento(QStringLiteral("0301010064")));
    EXPECT_TRUE(TProcedimento::existiProcedimento(QStringLiteral("0301010030")));

    EXPECT_TRUE(TProcedimento::deletarTodosProcedimentos());
    EXPECT_TRUE(TProcedimento::carregarProcedimentos().empty());
    // The result tells whether rows were removed: true while 0301010030 was still there, false on
    // the empty table.
    EXPECT_FALSE(TProcedimento::deletarTodosProcedimentos());
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Procedimento, CarregarTodosPorCodigo)
{
    inserir(QStringLiteral("0301010064"), QStringLiteral("CONSULTA"), QStringLiteral("M"), 0, 1560);
    // Stored second but expected first, so the order must come from the code and not from the
    // insertion.
    inserir(QStringLiteral("0101010010"), QStringLiteral("ATIVIDADE"));
    const auto todos = TProcedimento::carregarProcedimentos();
    EXPECT_EQ(codigos(todos), (QStringList{QStringLiteral("0101010010"), QStringLiteral("0301010064")}));
    ASSERT_EQ(todos.size(), 2u);
    EXPECT_EQ(todos[1]->getSexo(), QStringLiteral("M"));
    EXPECT_EQ(todos[1]->getIdadeMax(), 1560);
}

TEST_F(Procedimento, IdadeEmAnosComparadaEmMeses)
{
    // The value 9999 at both ends stands for no limit. Taken as months, it would shut out age 0 at
    // the lower end and age 900, which is 10800 months, at the upper end, yet both ages must find
    // this procedure.
    inserir(QStringLiteral("0301010001"), QStringLiteral("sem limite"));
    inserir(QStringLiteral("0301010002"), QStringLiteral("ate cem anos"), QStringLiteral("I"), 0, 1200);
    inserir(QStringLiteral("0301010003"), QStringLiteral("dois a cinco anos"), QStringLiteral("I"), 24, 60);
    const QString cbo = QStringLiteral("225125");

    struct Caso {
        const char* idade;
        QStringList esperados;
    };
    const QStringList todos = {QStringLiteral("0301010001"), QStringLiteral("0301010002"), QStringLiteral("0301010003")};
    // The age is given in years, multiplied by 12 and compared with limits in months, both ends
    // included. For 24 to 60 months, age 1 gives 12 and is too low, 2 gives 24 and 5 gives 60 and
    // both fit, and 6 gives 72 and is too high. For 0 to 1200, age 100 gives 1200 and fits, while
    // 101 gives 1212 and does not. An empty age applies no filter.
    const std::vector<Caso> casos = {
        {"", todos},
        {"0", {QStringLiteral("0301010001"), QStringLiteral("0301010002")}},
        {"1", {QStringLiteral("0301010001"), QStringLiteral("0301010002")}},
        {"2", todos},
        {"5", todos},
        {"6", {QStringLiteral("0301010001"), QStringLiteral("0301010002")}},
        {"100", {QStringLiteral("0301010001"), QStringLiteral("0301010002")}},
        {"101", {QStringLiteral("0301010001")}},
        {"900", {QStringLiteral("0301010001")}},
    };
    for (const Caso& caso : casos) {
        const QString idade = QString::fromLatin1(caso.idade);
        // Adds the age to the failure message, since the same checks run for each row of the
        // table.
        SCOPED_TRACE(caso.idade);
        EXPECT_EQ(ordenados(codigos(TProcedimento::buscarProcedimentos(QString(), cbo, QString(), idade))),
                  caso.esperados);
        // Compared without sorting, so the CID search must itself return the codes in ascending
        // order.
        EXPECT_EQ(codigos(TProcedimento::buscarTodosProcedimentosCID(QString(), QString(), cbo, QString(), QString(),
                                                                     idade)),
                  caso.esperados);
        // This search orders by name, which would put 0301010002 (ate cem anos) first and
        // 0301010001 (sem limite) last. The codes are sorted so that one expected list serves the
        // three searches.
        EXPECT_EQ(ordenados(codigos(
                      TProcedimento::buscarTodosProcedimentos(QString(), QString(), QString(), cbo, QString(), idade))),
                  caso.esperados);
    }
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Procedimento, SexoDeCadaBusca)
{
    inserir(QStringLiteral("0301010001"), QStringLiteral("masculino"), QStringLiteral("M"));
    inserir(QStringLiteral("0301010002"), QStringLiteral("feminino"), QStringLiteral("F"));
    inserir(QStringLiteral("0301010003"), QStringLiteral("indiferente"), QStringLiteral("I"));
    inserir(QStringLiteral("0301010004"), QStringLiteral("nao se aplica"), QStringLiteral("N"));
    const QString cbo = QStringLiteral("225125");

    struct Caso {
        const char* sexo;
        QStringList porCodigo;   // buscarProcedimentos and buscarTodosProcedimentosCID
        QStringList porNome;     // buscarTodosProcedimentos
    };
    const std::vector<Caso> casos = {
        {"M",
         {QStringLiteral("0301010001"), QStringLiteral("0301010003"), QStringLiteral("0301010004")},
         {QStringLiteral("0301010001"), QStringLiteral("0301010003")}},
        {"F",
         {QStringLiteral("0301010002"), QStringLiteral("0301010003"), QStringLiteral("0301010004")},
         {QStringLiteral("0301010002"), QStringLiteral("0301010003")}},
        {"",
         {QStringLiteral("0301010001"), QStringLiteral("0301010002"), QStringLiteral("0301010003"),
          QStringLiteral("0301010004")},
         {QStringLiteral("0301010001"), QStringLiteral("0301010002"), QStringLiteral("0301010003"),
          QStringLiteral("0301010004")}},
    };
    for (const Caso& caso : casos) {
        const QString sexo = QString::fromLatin1(caso.sexo);
        SCOPED_TRACE(caso.sexo);
        EXPECT_EQ(ordenados(codigos(TProcedimento::buscarProcedimentos(QString(), cbo, sexo, QString()))),
                  caso.porCodigo);
        EXPECT_EQ(codigos(TProcedimento::buscarTodosProcedimentosCID(QString(), QString(), cbo, QString(), sexo,
                                                                     QString())),
                  caso.porCodigo);
        EXPECT_EQ(ordenados(codigos(
                      TProcedimento::buscarTodosProcedimentos(QString(), QString(), QString(), cbo, sexo, QString()))),
                  caso.porNome);
    }
}

TEST_F(Procedimento, InstrumentosDeRegistro)
{
    inserir(QStringLiteral("0301010001"), QStringLiteral("bpa consolidado e individualizado"), QStringLiteral("I"),
            9999, 9999, {QStringLiteral("01"), QStringLiteral("02")});
    inserir(QStringLiteral("0301010002"), QStringLiteral("so aih"), QStringLiteral("I"), 9999, 9999,
            {QStringLiteral("03")});
    inserir(QStringLiteral("0301010003"), QStringLiteral("so individualizado"), QStringLiteral("I"), 9999, 9999,
            {QStringLiteral("02"), QStringLiteral("03")});
    const QString cbo = QStringLiteral("225125");

    // Instruments 01 and 02 are offered here and 03 is not, with one row for each instrument that
    // matches. So 0301010001 appears twice, 0301010003 appears once with 02, and 0301010002,
    // recorded in 03 alone, is missing.
    const QStringList esperados = {QStringLiteral("0301010001/01"), QStringLiteral("0301010001/02"),
                                   QStringLiteral("0301010003/02")};
    EXPECT_EQ(ordenados(codigosERegistros(TProcedimento::buscarProcedimentos(QString(), cbo, QString(), QString()))),
              esperados);
    EXPECT_EQ(ordenados(codigosERegistros(TProcedimento::buscarTodosProcedimentosCID(QString(), QString(), cbo, QString(),
                                                                                   QString(), QString()))),
              esperados);
    // By name: two equal rows for the procedure of both instruments.
    EXPECT_EQ(codigos(TProcedimento::buscarTodosProcedimentos(QString(), QString(), QString(), cbo, QString(), QString())),
              (QStringList{QStringLiteral("0301010001"), QStringLiteral("0301010001"), QStringLiteral("0301010003")}));
    // The code filter of the lookup by code is a prefix.
    EXPECT_EQ(codigosERegistros(TProcedimento::buscarProcedimentos(QStringLiteral("0301010003"), cbo, QString(),
                                                                   QString())),
              QStringList{QStringLiteral("0301010003/02")});
    // The 3 counts rows, not procedures: two for 0301010001 and one for 0301010003. The prefix
    // fits 0301010002 as well, but its instrument keeps it out.
    EXPECT_EQ(codigos(TProcedimento::buscarProcedimentos(QStringLiteral("03010100"), cbo, QString(), QString())).size(),
              3);
    // Even the complete code does not bring back a procedure whose sole instrument is 03.
    EXPECT_TRUE(TProcedimento::buscarProcedimentos(QStringLiteral("0301010002"), cbo, QString(), QString()).empty());
}

TEST_F(Procedimento, SemOcupacaoSoGrupo01Subgrupo02)
{
    // The empty braces at the end replace the default occupation, so this procedure and the next
    // have none. They differ in subgroup, 02 against 01, and that decides which one is offered.
    inserir(QStringLiteral("0102010056"), QStringLiteral("vigilancia"), QStringLiteral("N"), 9999, 9999,
            {QStringLiteral("01")}, {});
    inserir(QStringLiteral("0101010010"), QStringLiteral("atividade educativa"), QStringLiteral("I"), 9999, 9999,
            {QStringLiteral("01")}, {});
    // This one keeps the default occupation 225125. It must stay out of the searches that name no
    // occupation and be the single result when 225125 is given.
    inserir(QStringLiteral("0301010064"), QStringLiteral("consulta"));
    const QStringList vigilancia = {QStringLiteral("0102010056")};
    // An empty occupation does not mean any occupation: it narrows the search to group 01,
    // subgroup 02. The sex N of this procedure does no harm, as no sex is asked for.
    EXPECT_EQ(codigos(TProcedimento::buscarProcedimentos(QString(), QString(), QString(), QString())), vigilancia);
    EXPECT_EQ(codigos(TProcedimento::buscarTodosProcedimentosCID(QString(), QString(), QString(), QString(), QString(),
                                                                 QString())),
              vigilancia);
    EXPECT_EQ(codigos(TProcedimento::buscarTodosProcedimentos(QString(), QString(), QString(), QString(), QString(),
                                                              QString())),
              vigilancia);
    // With an occupation, what it is allowed to do.
    EXPECT_EQ(codigos(TProcedimento::buscarProcedimentos(QString(), QStringLiteral("225125"), QString(), QString())),
              QStringList{QStringLiteral("0301010064")});
}

TEST_F(Procedimento, PorNomeComCIDOuCodigo)
{
    inserir(QStringLiteral("0301010110"), QStringLiteral("consulta pre-natal"), QStringLiteral("F"));
    inserir(QStringLiteral("0301010064"), QStringLiteral("consulta medica"));
    inserir(QStringLiteral("0307010031"), QStringLiteral("restauracao d'ente"));
    // The procedure 0301010064 gets no CID, so a search with Z340 must leave it out although its
    // name also contains consulta.
    cid(QStringLiteral("0301010110"), QStringLiteral("Z340"));
    cid(QStringLiteral("0307010031"), QStringLiteral("K021"));
    const QString cbo = QStringLiteral("225125");

    struct Caso {
        const char* codigo;
        const char* nome;
        const char* cid;
        QStringList esperados;
    };
    // The filters must hold together: consulta with K021 finds nothing, because K021 belongs to
    // the procedure with d'ente in its name. The name may match in the middle, as natal does in
    // pre-natal. The code must be complete in this search, so 03010100 finds nothing, whereas
    // buscarProcedimentos takes it as a prefix.
    const std::vector<Caso> casos = {
        {"", "", "", {QStringLiteral("0301010064"), QStringLiteral("0301010110"), QStringLiteral("0307010031")}},
        {"", "consulta", "", {QStringLiteral("0301010064"), QStringLiteral("0301010110")}},
        {"", "natal", "", {QStringLiteral("0301010110")}},
        {"", "consulta", "Z340", {QStringLiteral("0301010110")}},
        {"", "", "K021", {QStringLiteral("0307010031")}},
        {"", "consulta", "K021", {}},
        {"", "d'ente", "", {QStringLiteral("0307010031")}},
        {"0301010064", "", "", {QStringLiteral("0301010064")}},
        {"0301010064", "natal", "", {}},
        {"03010100", "", "", {}},
    };
    for (const Caso& caso : casos) {
        // The first part is made a std::string so that + joins text, as two plain char pointers
        // cannot be added.
        SCOPED_TRACE(std::string(caso.codigo) + "|" + caso.nome + "|" + caso.cid);
        EXPECT_EQ(codigos(TProcedimento::buscarTodosProcedimentosCID(
                      QString::fromLatin1(caso.codigo), QString::fromLatin1(caso.nome), cbo,
                      QString::fromLatin1(caso.cid), QString(), QString())),
                  caso.esperados);
    }
    // The search by name (without CID) finds the same, ordered by name.
    EXPECT_EQ(codigos(TProcedimento::buscarTodosProcedimentos(QString(), QStringLiteral("consulta"), QString(), cbo,
                                                              QString(), QString())),
              (QStringList{QStringLiteral("0301010064"), QStringLiteral("0301010110")}));
    // Combines an apostrophe in the name with an age of 30 years, or 360 months. The procedure has
    // no age limit, so it must still be found.
    EXPECT_EQ(codigos(TProcedimento::buscarTodosProcedimentos(QString(), QStringLiteral("d'ente"), QString(), cbo,
                                                              QString(), QStringLiteral("30"))),
              QStringList{QStringLiteral("0307010031")});
}

TEST_F(Procedimento, FiltrosDoTipoDeRequisicao)
{
    // This is not the helper's default occupation, so it is passed to each insert below and again
    // to the search.
    const QString cbo = QStringLiteral("221205");
    const QStringList semOutros = {QStringLiteral("01")};
    inserir(QStringLiteral("0202020380"), QStringLiteral("hemograma"), QStringLiteral("I"), 9999, 9999, semOutros, {cbo});
    inserir(QStringLiteral("0202110052"), QStringLiteral("exame alto custo a"), QStringLiteral("I"), 9999, 9999,
            semOutros, {cbo});
    inserir(QStringLiteral("0203010019"), QStringLiteral("citopatologico"), QStringLiteral("F"), 9999, 9999, semOutros,
            {cbo});
    inserir(QStringLiteral("0204030153"), QStringLiteral("mamografia"), QStringLiteral("F"), 9999, 9999, semOutros,
            {cbo});
    inserir(QStringLiteral("0205020046"), QStringLiteral("ultrassonografia"), QStringLiteral("I"), 9999, 9999,
            semOutros, {cbo});

    struct Caso {
        const char* tipo;
        const char* codigo;
        QStringList esperados;
    };
    // Kind P takes 0202020380, M takes the codes under 0204 and 0205, and A takes 0203010019 and
    // 0202110052. P with 0202110052 is empty because code and kind must both hold. X matches no
    // kind and filters nothing. The lists are in the order of the names, so citopatologico
    // (0203010019) comes before exame alto custo a (0202110052).
    const std::vector<Caso> casos = {
        {"P", "", {QStringLiteral("0202020380")}},
        {"M", "", {QStringLiteral("0204030153"), QStringLiteral("0205020046")}},
        {"A", "", {QStringLiteral("0203010019"), QStringLiteral("0202110052")}},
        {"A", "0203010019", {QStringLiteral("0203010019")}},
        {"P", "0202110052", {}},
        {"X",
         "",
         {QStringLiteral("0203010019"), QStringLiteral("0202110052"), QStringLiteral("0202020380"),
          QStringLiteral("0204030153"), QStringLiteral("0205020046")}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + "|" + caso.codigo);
        const QString tipo = QString::fromLatin1(caso.tipo);
        // With the occupation, by name.
        EXPECT_EQ(codigos(TProcedimento::buscarTodosProcedimentos(
                      QString::fromLatin1(caso.codigo), QString(), tipo, cbo, QString(), QString())),
                  caso.esperados);
    }
    // Without an occupation kinds P and M also demand group 01: nothing.
    for (const char* tipo : {"P", "M"})
        EXPECT_TRUE(TProcedimento::buscarTodosProcedimentos(QString(), QString(), QString::fromLatin1(tipo), QString(),
                                                            QString(), QString())
                        .empty())
            << tipo;

    // The lookup by kind alone, by name.
    TFirebirdProcedimentoDAO dao;
    // Called on the DAO, this lookup takes a code and a kind but no occupation. Kind P therefore
    // finds the procedure here, although the search above without an occupation gave nothing for
    // P.
    EXPECT_EQ(codigos(dao.buscarProcedimentosPorTipoRequisicao(QString(), QStringLiteral("P"))),
              QStringList{QStringLiteral("0202020380")});
    // The first four digits are enough to find 0205020046, so the code need not be complete here.
    EXPECT_EQ(codigos(dao.buscarProcedimentosPorTipoRequisicao(QStringLiteral("0205"), QStringLiteral("M"))),
              QStringList{QStringLiteral("0205020046")});
    EXPECT_EQ(codigos(dao.buscarProcedimentosPorTipoRequisicao(QString(), QStringLiteral("A"))),
              (QStringList{QStringLiteral("0203010019"), QStringLiteral("0202110052")}));
    // An unknown kind filters nothing in this lookup either, and the five procedures come back.
    EXPECT_EQ(dao.buscarProcedimentosPorTipoRequisicao(QString(), QStringLiteral("X")).size(), 5u);
}

TEST_F(Procedimento, IdadeQueNaoEhNumeroMostraOErroENaoDevolveNada)
{
    inserir(QStringLiteral("0301010001"), QStringLiteral("sem limite"));
    const QString cbo = QStringLiteral("225125");
    // The end of the box quotes the age as it was given, after the line break that closes the
    // header.
    const QString mensagem = QStringLiteral("\r\n'abc' não é um valor inteiro válido.");
    // The same bad age goes to the three searches. The stored procedure has no age limit and would
    // match a proper age, so an empty result comes from the failed conversion.
    const std::vector<FalhaEsperada> casos = {
        {"unitProcedimento.buscarProcedimentos(param1)",
         [&] { return TProcedimento::buscarProcedimentos(QString(), cbo, QString(), QStringLiteral("abc")).empty(); }},
        {"unitProcedimento.buscarTodosProcedimentosCID(param1, param2, param3)",
         [&] {
             return TProcedimento::buscarTodosProcedimentosCID(QString(), QString(), cbo, QString(), QString(),
                                                               QStringLiteral("abc"))
                 .empty();
         }},
        {"unitProcedimento.buscarTodosProcedimentos(param1, param2, param3)",
         [&] {
             return TProcedimento::buscarTodosProcedimentos(QString(), QString(), QString(), cbo, QString(),
                                                            QStringLiteral("abc"))
                 .empty();
         }},
    };
    conferirFalhas(plataforma(), casos);
    // The table above gives just the headers, so the text about the number is checked here, on the
    // last box shown, which belongs to buscarTodosProcedimentos.
    EXPECT_TRUE(plataforma().mensagens.back().texto.endsWith(mensagem)) << plataforma().mensagens.back().texto.toStdString();
}

TEST_F(Procedimento, CompatibilidadeComCIDEProcedimentosDaOcupacao)
{
    inserir(QStringLiteral("0301010110"), QStringLiteral("pre-natal"));
    inserir(QStringLiteral("0301010064"), QStringLiteral("consulta"));
    cid(QStringLiteral("0301010110"), QStringLiteral("Z340"));
    cid(QStringLiteral("0301010110"), QStringLiteral("Z348"));

    TFirebirdProcedimentoDAO dao;
    struct Caso {
        const char* codproc;
        const char* cid;
        bool compativel;
    };
    // A procedure with CIDs listed accepts those alone: 0301010110 has Z340 and Z348 and refuses
    // A009. A procedure with none listed is not restricted, so 0301010064 accepts A009 and even an
    // empty CID. The search by CID differs here, as it leaves out a procedure with no CID.
    for (const Caso& caso : std::vector<Caso>{{"0301010110", "Z340", true},
                                              {"0301010110", "Z348", true},
                                              {"0301010110", "A009", false},
                                              {"0301010064", "A009", true},
                                              {"0301010064", "", true}})
        EXPECT_EQ(dao.isProcedimentoCompativelComCID(QString::fromLatin1(caso.codproc), QString::fromLatin1(caso.cid)),
                  caso.compativel)
            << caso.codproc << " " << caso.cid;

    // The table is emptied first so that the two inserts cannot meet a sample row with the same
    // code.
    ambiente->executar(QStringLiteral("DELETE FROM cbo"));
    ambiente->executar(QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES ('225125', 'MEDICO CLINICO')"));
    ambiente->executar(QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES ('223505', 'ENFERMEIRO')"));
    TCBO cbo;
    cbo.setCodigo(QStringLiteral("225125"));
    // Both occupations exist in cbo, but the helper linked the procedures to 225125 alone. The
    // result thus tells whether procedures were found for the occupation, not whether the
    // occupation is known. A null pointer also gives false.
    EXPECT_TRUE(dao.buscarProcedimentosCBO(&cbo));
    cbo.setCodigo(QStringLiteral("223505"));
    EXPECT_FALSE(dao.buscarProcedimentosCBO(&cbo));
    EXPECT_FALSE(dao.buscarProcedimentosCBO(nullptr));
}

TEST_F(Procedimento, FalhaDeCadaOperacao)
{
    // This row must exist, so that a null lookup or a false from existiProcedimento below comes
    // from the closed connection and not from a missing procedure.
    inserir(QStringLiteral("0301010064"), QStringLiteral("consulta"));
    TProcedimento procedimento;
    // This code is not stored, so the insert would not meet a duplicate, and its -1 must come from
    // the closed connection.
    procedimento.setCodproc(QStringLiteral("0301010065"));
    const QString vazio;
    // With empty filters, the three searches would find nothing even when connected, because the
    // one stored procedure is not in group 01, subgroup 02. For them the header of the box is what
    // shows the failure. The lambdas with [&] use procedimento and vazio when they run, so both
    // must still exist then.
    const std::vector<FalhaEsperada> casos = {
        {"unitProcedimento.buscarProcedimento(param1)",
         [] { return !TProcedimento::buscarProcedimento(QStringLiteral("0301010064")); }},
        {"unitProcedimento.buscarProcedimentos(param1)",
         [&] { return TProcedimento::buscarProcedimentos(vazio, vazio, vazio, vazio).empty(); }},
        {"unitProcedimento.buscarTodosProcedimentosCID(param1, param2, param3)",
         [&] { return TProcedimento::buscarTodosProcedimentosCID(vazio, vazio, vazio, vazio, vazio, vazio).empty(); }},
        {"unitProcedimento.buscarTodosProcedimentos(param1, param2, param3)",
         [&] { return TProcedimento::buscarTodosProcedimentos(vazio, vazio, vazio, vazio, vazio, vazio).empty(); }},
        {"unitProcedimento.buscarTodosProcedimentos(param1, param2, param3)",
         [] { return TProcedimento::carregarProcedimentos().empty(); }},
        {"unitProcedimento.inserirProcedimento(param1)",
         [&] { return TProcedimento::inserirProcedimento(&procedimento) == -1; }},
        // These catch the failure at the DAO: False without a box.
        {"", [] { return !TProcedimento::existiProcedimento(QStringLiteral("0301010064")); }},
        {"", [&] { return !TProcedimento::atualizarProcedimento(&procedimento); }},
        {"", [] { return !TProcedimento::deletarProcedimento(QStringLiteral("0301010064")); }},
        {"", [] { return !TProcedimento::deletarTodosProcedimentos(); }},
    };
    // The connection is closed after the row has been stored and opened again once the cases have
    // run, because the connection is shared.
    TDAOFactory::getDAOFactory(1)->desconectar();
    conferirFalhas(plataforma(), casos);
    TDAOFactory::getDAOFactory(1)->conectar();
    // One row is left, so the deletes removed nothing and the insert added nothing while the
    // connection was closed.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM procedimento")).toInt(), 1);
}
