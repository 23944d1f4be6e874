/*
 * Exercises the group, subgroup and program classes of the reference model against a test
 * database. Rows are written through the static model methods and read back by the same methods,
 * by the Firebird DAOs, or by plain SQL run through ambiente, which shows what the tables hold
 * independently of the model. Message boxes are collected in plataforma().mensagens, and the tests
 * check that list for an expected text or for staying empty. Expected figures such as 4 groups, 6
 * subgroups and highest program code 3 depend on the sample rows, so a change to those rows
 * changes the results here.
 */
#include "core/model/unitDAOFactory.h"
#include "reference/firebird/unitFirebirdGrupoProcedimentoDAO.h"
#include "reference/firebird/unitFirebirdSubgrupoProcedimentoDAO.h"
#include "reference/model/unitGrupoProcedimento.h"
#include "reference/model/unitGrupoPrograma.h"
#include "reference/model/unitSubgrupoProcedimento.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/FalhasEntidade.h"

#include <QSqlQuery>

namespace {

// Builds a subgroup in memory; nothing is stored until it is passed to an insert or update. The
// codes are plain ASCII, but the description is a QString because it may hold accented letters,
// whose UTF-8 bytes fromLatin1 would turn into wrong characters.
TSubgrupoProcedimento subgrupo(const char* grupo, const char* codigo, const QString& descricao, int id)
{
    TSubgrupoProcedimento novo;
    novo.setCodGrupo(QString::fromLatin1(grupo));
    novo.setCodigo(QString::fromLatin1(codigo));
    novo.setDescricao(descricao);
    novo.setId(id);
    return novo;
}

// Joins code and description with a space, as in "1 HIPERDIA", so that one comparison checks both
// fields, the number of rows and their order.
QStringList programas(const Lista<TGrupoPrograma>& lista)
{
    QStringList resultado;
    for (const auto& programa : lista)
        resultado << programa->getCodPrograma() + QLatin1Char(' ') + programa->getDescricaoPrograma();
    return resultado;
}

class Grupos : public TesteComBanco {
protected:
    // Selects by group and code together, because a code such as 01 occurs in several groups. The
    // bound values follow the order of the question marks.
    QString descricaoSubgrupo(const char* grupo, const char* codigo)
    {
        return ambiente
            ->consultar(
                QStringLiteral("SELECT descricao FROM subgrupo_procedimento WHERE cod_grupo = ? AND codigo = ?"),
                {QString::fromLatin1(grupo), QString::fromLatin1(codigo)})
            .toString();
    }
};

} // namespace

// Takes one group through insert, lookup, update, search and delete, then tries a duplicate. The
// steps share one object and row 09, so their order matters.
TEST_F(Grupos, GrupoInseridoLevaOsValoresDeAuditoriaFixos)
{
    TGrupoProcedimento grupo;
    grupo.setCodigo(QStringLiteral("09"));
    grupo.setDescricao(QStringLiteral("Procedimentos para doação de órgãos"));
    grupo.setId(9);
    ASSERT_EQ(TGrupoProcedimento::inserirGrupoProcedimento(&grupo), 1);

    // The object was given a code, a description and an id, but no audit data. The audit columns
    // are therefore read with SQL, to see what the insert itself put there.
    QSqlQuery linha(ambiente->verificacao());
    ASSERT_TRUE(linha.exec(QStringLiteral("SELECT id, usuario_inc, datahora_inc, usuario_alt, datahora_alt "
                                          "FROM grupo WHERE codigo = '09'")));
    ASSERT_TRUE(linha.next());
    // The same fixed moment is expected in both time columns, so an insert that wrote the current
    // time would fail here.
    const QDateTime auditoria(QDate(2008, 1, 1), QTime(0, 0));
    EXPECT_EQ(linha.value(0).toInt(), 9);
    EXPECT_EQ(linha.value(1).toString(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(linha.value(2).toDateTime(), auditoria);
    EXPECT_EQ(linha.value(3).toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(linha.value(4).toDateTime(), auditoria);

    const auto lido = TGrupoProcedimento::buscarGrupoProcedimento(QStringLiteral("09"));
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(lido->getDescricao(), QStringLiteral("Procedimentos para doação de órgãos"));
    EXPECT_EQ(lido->getId(), 9);

    grupo.setDescricao(QStringLiteral("Órteses, próteses e materiais"));
    EXPECT_TRUE(TGrupoProcedimento::atualizarGrupoProcedimento(&grupo));
    // the prefix search reads the view
    TFirebirdGrupoProcedimentoDAO dao;
    const auto pelaVisao = dao.pesquisarGruposProcedimento(QStringLiteral("09"));
    ASSERT_EQ(pelaVisao.size(), 1u);
    EXPECT_EQ(pelaVisao[0]->getDescricao(), QStringLiteral("Órteses, próteses e materiais"));
    // The prefix 0 matches the four sample groups and the new 09, which makes 5. This must run
    // before 09 is deleted.
    EXPECT_EQ(dao.pesquisarGruposProcedimento(QStringLiteral("0")).size(), 5u);

    EXPECT_TRUE(TGrupoProcedimento::deletarGrupoProcedimento(QStringLiteral("09")));
    // The first delete removed the row, so a second delete and an update find nothing and return
    // false, and the lookup gives a null pointer.
    EXPECT_FALSE(TGrupoProcedimento::deletarGrupoProcedimento(QStringLiteral("09")));
    EXPECT_FALSE(TGrupoProcedimento::atualizarGrupoProcedimento(&grupo));
    EXPECT_EQ(TGrupoProcedimento::buscarGrupoProcedimento(QStringLiteral("09")), nullptr);
    // A missing row is an ordinary answer and opens no box. The empty list also ensures that the
    // one message counted below comes from the duplicate insert.
    EXPECT_TRUE(plataforma().mensagens.empty());

    // a group that exists already is refused by its key, with the error box
    grupo.setCodigo(QStringLiteral("01"));
    EXPECT_EQ(TGrupoProcedimento::inserirGrupoProcedimento(&grupo), -1);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(
        QStringLiteral("#Erro : unitGrupoProcedimento.inserirGrupoProcedimento(param1) \r\n")));
    // The object still carries the description from the update, so finding the sample text shows
    // that the refused insert left row 01 as it was.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT descricao FROM grupo WHERE codigo = '01'")),
              QStringLiteral("Ações de promoção e prevenção em saúde"));
}

// Subgroup 01 exists in groups 01, 02 and 03; subgroup 01 of group 04 is a
// subgroup of its own.
TEST_F(Grupos, SubgrupoEConhecidoPeloGrupoEPeloCodigo)
{
    // Code 01 is in use in three other groups, so a lookup by code alone would wrongly find a row
    // here.
    EXPECT_EQ(TSubgrupoProcedimento::buscarSubgrupoProcedimento(QStringLiteral("04"), QStringLiteral("01")), nullptr);
    const auto doGrupo2 = TSubgrupoProcedimento::buscarSubgrupoProcedimento(QStringLiteral("02"), QStringLiteral("01"));
    ASSERT_NE(doGrupo2, nullptr);
    EXPECT_EQ(doGrupo2->getDescricao(), QStringLiteral("Coleta de material"));
    EXPECT_EQ(doGrupo2->getCodGrupo(), QStringLiteral("02"));
    EXPECT_EQ(doGrupo2->getId(), 3);

    const TSubgrupoProcedimento novo = subgrupo("04", "01", QStringLiteral("Pequenas cirurgias"), 7);
    ASSERT_EQ(TSubgrupoProcedimento::inserirSubgrupoProcedimento(&novo), 1);
    EXPECT_EQ(
        TSubgrupoProcedimento::buscarSubgrupoProcedimento(QStringLiteral("04"), QStringLiteral("01"))->getDescricao(),
        QStringLiteral("Pequenas cirurgias"));

    const TSubgrupoProcedimento alterado
        = subgrupo("04", "01", QStringLiteral("Pequenas cirurgias e cirurgias de pele"), 7);
    // The update must match group and code together. The checks on groups 01, 02 and 03 would fail
    // if it matched the code alone.
    EXPECT_TRUE(TSubgrupoProcedimento::atualizarSubgrupoProcedimento(&alterado));
    EXPECT_EQ(descricaoSubgrupo("04", "01"), QStringLiteral("Pequenas cirurgias e cirurgias de pele"));
    EXPECT_EQ(descricaoSubgrupo("01", "01"), QStringLiteral("Ações coletivas/individuais em saúde"));
    EXPECT_EQ(descricaoSubgrupo("02", "01"), QStringLiteral("Coleta de material"));
    EXPECT_EQ(descricaoSubgrupo("03", "01"), QStringLiteral("Consultas / Atendimentos / Acompanhamentos"));

    EXPECT_TRUE(TSubgrupoProcedimento::deletarSubgrupoProcedimento(QStringLiteral("04"), QStringLiteral("01")));
    EXPECT_FALSE(TSubgrupoProcedimento::deletarSubgrupoProcedimento(QStringLiteral("04"), QStringLiteral("01")));
    EXPECT_FALSE(TSubgrupoProcedimento::atualizarSubgrupoProcedimento(&alterado));
    // The rows of groups 01, 02 and 03 remain, so the delete was confined to group 04.
    EXPECT_EQ(
        ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM subgrupo_procedimento WHERE codigo = '01'")).toInt(),
        3);

    TFirebirdSubgrupoProcedimentoDAO dao;
    EXPECT_EQ(dao.pesquisarSubgruposProcedimento(QStringLiteral("01")).size(), 3u);
    EXPECT_TRUE(plataforma().mensagens.empty());

    // the same group and code twice is refused
    const TSubgrupoProcedimento repetido = subgrupo("02", "01", QStringLiteral("Outro"), 99);
    // The id 99 differs from the stored 3, so the clash lies in the pair of group and code.
    EXPECT_EQ(TSubgrupoProcedimento::inserirSubgrupoProcedimento(&repetido), -1);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(
        QStringLiteral("#Erro : unitSubgruposProcedimento.inserirSubgrupoProcedimento(param1) \r\n")));
    EXPECT_EQ(descricaoSubgrupo("02", "01"), QStringLiteral("Coleta de material"));
}

// The statements of the listings that read the two views and the two names
// of the attendance group's code.
TEST_F(Grupos, VisoesEONomeCodDoGrupoDeAtendimentoServemAsConsultas)
{
    EXPECT_EQ(ambiente->consultar(QStringLiteral("select count(*) as registros from subgrupo")).toInt(), 6);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("select count(*) as registros from grupo")).toInt(), 4);
    // Both names must give the same count, since one shows the groups held under the other.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM grupo_procedimento")).toInt(), 4);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT s.descricao FROM subgrupo s WHERE s.codigo = '07' "
                                                 "AND s.cod_grupo = '03'")),
              QStringLiteral("Tratamentos odontológicos"));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT CODIGO || DESCRICAO FROM GRUPO_ATENDIMENTO WHERE COD = 2")),
              QStringLiteral("2SAÚDE DA MULHER"));
    // The value is written under the name cod and read back under codigo: 12 goes in as a number
    // and comes out as the text 12. Both names must therefore lead to the same value.
    ambiente->executar(QStringLiteral("UPDATE grupo_atendimento SET cod = 12 WHERE codigo = '2'"));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT codigo FROM grupo_atendimento WHERE cod = 12")),
              QStringLiteral("12"));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM tipo_atendimento WHERE codigo = 2")).toInt(), 1);
}

TEST_F(Grupos, ProgramaPeloCodigoEAteUmSo)
{
    EXPECT_EQ(programas(TGrupoPrograma::carregarProgramasGrupo(QStringLiteral("1"))), QStringList{"1 HIPERDIA"});
    EXPECT_TRUE(TGrupoPrograma::carregarProgramasGrupo(QStringLiteral("99")).empty());
    // A null text applies no filter, and the programs come back in the order of their codes.
    EXPECT_EQ(programas(TGrupoPrograma::pesquisarProgramas(QString())),
              (QStringList{"1 HIPERDIA", "2 PREVENÇÃO DO CÂNCER DO COLO DO ÚTERO", "3 BRASIL SORRIDENTE"}));
    // The search text is in lower case and the stored name in upper case, so the match must ignore
    // case, for the accented letter as well.
    EXPECT_EQ(programas(TGrupoPrograma::pesquisarProgramas(QStringLiteral("câncer"))),
              QStringList{"2 PREVENÇÃO DO CÂNCER DO COLO DO ÚTERO"});
    EXPECT_EQ(TGrupoPrograma::getMaxCodigo(), 3);
    EXPECT_TRUE(plataforma().mensagens.empty());

    TGrupoPrograma novo;
    // The next free code is the highest one plus one, here 3 + 1 = 4.
    novo.setCodPrograma(QString::number(TGrupoPrograma::getMaxCodigo() + 1));
    novo.setDescricaoPrograma(QStringLiteral("SAÚDE NA ESCOLA"));
    EXPECT_EQ(TGrupoPrograma::inserirPrograma(&novo), 1);
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{"Programa inserido com sucesso!"});
    EXPECT_EQ(programas(TGrupoPrograma::carregarProgramasGrupo(QStringLiteral("4"))),
              QStringList {"4 SAÚDE NA ESCOLA"});

    // the same code again: the error box, no success message, nothing overwritten
    plataforma().mensagens.clear();
    novo.setDescricaoPrograma(QStringLiteral("OUTRO"));
    EXPECT_EQ(TGrupoPrograma::inserirPrograma(&novo), -1);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_TRUE(
        plataforma().mensagens[0].texto.startsWith(QStringLiteral("#Erro : unitGrupoPrograma.inserirPrograma\r\n")));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT descricao FROM programa WHERE cod = 4")),
              QStringLiteral("SAÚDE NA ESCOLA"));

    // a program code that is no number
    plataforma().mensagens.clear();
    // The code is converted to a number before the lookup. This text fails the conversion, so the
    // result is empty and the box quotes the input, where a condition pasted into the SQL would
    // have matched every program.
    EXPECT_TRUE(TGrupoPrograma::carregarProgramasGrupo(QStringLiteral("1 OR 1=1")).empty());
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].texto,
              QStringLiteral("#Erro : unitGrupoPrograma.carregarProgramasGrupo(param1)\r\n"
                             "'1 OR 1=1' não é um valor inteiro válido."));
}

TEST_F(Grupos, FalhasMostramOCabecalhoDeCadaOperacao)
{
    TGrupoProcedimento grupo;
    grupo.setCodigo(QStringLiteral("08"));
    const TSubgrupoProcedimento novo = subgrupo("08", "01", QStringLiteral("x"), 1);
    TGrupoPrograma programa;
    programa.setCodPrograma(QStringLiteral("8"));
    programa.setCodGrupo(QStringLiteral("8"));
    // Each entry pairs the header expected in the error box with a call that yields true when the
    // operation reports failure. An empty header marks the updates and deletes, which return false
    // without a box. The lambdas run later, in conferirFalhas, and those with [&] refer to the
    // objects above, which must still exist then.
    const std::vector<FalhaEsperada> casos{
        {"unitGrupoProcedimento.inserirGrupoProcedimento(param1) ",
         [&] { return TGrupoProcedimento::inserirGrupoProcedimento(&grupo) == -1; }},
        {"unitGrupoProcedimento.buscarGrupoProcedimento(param1) ",
         [] { return !TGrupoProcedimento::buscarGrupoProcedimento("01"); }},
        {"", [] { return !TGrupoProcedimento::deletarGrupoProcedimento("01"); }},
        {"", [&] { return !TGrupoProcedimento::atualizarGrupoProcedimento(&grupo); }},
        {"unitSubgruposProcedimento.inserirSubgrupoProcedimento(param1) ",
         [&] { return TSubgrupoProcedimento::inserirSubgrupoProcedimento(&novo) == -1; }},
        {"unitSubgrupoProcedimento.buscarSubgrupoProcedimento(param1) ",
         [] { return !TSubgrupoProcedimento::buscarSubgrupoProcedimento("01", "01"); }},
        {"", [] { return !TSubgrupoProcedimento::deletarSubgrupoProcedimento("01", "01"); }},
        {"", [&] { return !TSubgrupoProcedimento::atualizarSubgrupoProcedimento(&novo); }},
        {"unitGrupoPrograma.getMaxCodigo", [] { return TGrupoPrograma::getMaxCodigo() == -1; }},
        {"unitGrupoPrograma.getMaxCodigoGrupo", [] { return TGrupoPrograma::getMaxCodigoGrupo() == -1; }},
        {"unitGrupoPrograma.carregarGrupos", [] { return TGrupoPrograma::carregarGrupos().empty(); }},
        {"unitGrupoPrograma.carregarProgramasGrupo(param1)",
         [] { return TGrupoPrograma::carregarProgramasGrupo("1").empty(); }},
        {"unitGrupoPrograma.pesquisarProgramas(param1)", [] { return TGrupoPrograma::pesquisarProgramas("").empty(); }},
        {"unitGrupoPrograma.inserirPrograma", [&] { return TGrupoPrograma::inserirPrograma(&programa) == -1; }},
        {"unitGrupoPrograma.inserirGrupo", [&] { return TGrupoPrograma::inserirGrupo(&programa) == -1; }},
    };
    ASSERT_EQ(TGrupoPrograma::getMaxCodigo(), 3); // opens the shared connection
    TDAOFactory::getDAOFactory(1)->desconectar();
    conferirFalhas(plataforma(), casos);
    // The connection is shared, so it is opened again before anything else needs it. The lookup
    // that follows must give 3 as before, which also shows that no program was added.
    TDAOFactory::getDAOFactory(1)->conectar();
    EXPECT_EQ(TGrupoPrograma::getMaxCodigo(), 3);
}
