/*
 * Checks the consolidated attendance lines from two sides: lines built by grouping individualized
 * rows for the BPA-C, and lines typed by the user and kept in mapa_atendimento_consolidado. The
 * grouping tests save individualized rows, ask for the lines and compare them as joined text, in
 * order, along with a count of the rows behind them. The table tests go through the static
 * operations and confirm the outcome by SQL on the environment's own connection. Both sides also
 * look at the boxes the platform recorded, which pile up during a test, so some steps clear them
 * before checking only their own.
 */
#include "core/db/unitConexaoFirebird.h"
#include "production/model/unitAtendimentoConsolidado.h"
#include "tests/support/FalhasEntidade.h"
#include "tests/support/TesteProducao.h"

namespace {

// A line as the consolidated page builds it: 03/2010, program 1.
TAtendimentoConsolidado linha(const QString& codigo, const QString& procedimento = QStringLiteral("0101010010"))
{
    // Fills every column the insert test reads back. The month is typed as "03" and comes back
    // from the table as 3.
    TAtendimentoConsolidado l;
    l.setCodigo(codigo);
    l.setCnes(QStringLiteral("9820021"));
    l.setCnsProfissional(QStringLiteral("980016287390004"));
    l.setCbo(QStringLiteral("225125"));
    l.setProcedimento(procedimento);
    l.setCodTipoAtendimento(QStringLiteral("1"));
    l.setPrograma(QStringLiteral("1"));
    l.setIdade(QStringLiteral("30"));
    l.setQuantidade(QStringLiteral("4"));
    l.setMes(QStringLiteral("03"));
    l.setAno(QStringLiteral("2010"));
    l.setCodMunicipio(QStringLiteral("431490"));
    return l;
}

// What a BPA-C line carries, as one text.
QString resumo(const TAtendimentoConsolidado& l)
{
    // Nine fields in a fixed order, as in "9820021|225125|0101010010|0|7|3|2010|431490|N". The
    // code, professional, program and attendance type are left out because grouped lines have
    // none; a separate check covers them.
    return QStringList{l.getCnes(), l.getCbo(), l.getProcedimento(), l.getIdade(), l.getQuantidade(), l.getMes(),
                       l.getAno(), l.getCodMunicipio(), l.getValidaIdade()}
        .join(QLatin1Char('|'));
}

// Keeps the order of the list, so comparing two results also checks the sorting.
QStringList resumos(const Lista<TAtendimentoConsolidado>& lista)
{
    QStringList r;
    for (const auto& l : lista)
        r << resumo(*l);
    return r;
}

// Only the codes, in list order, for the query tests where which lines came back is what matters.
QStringList codigos(const Lista<TAtendimentoConsolidado>& lista)
{
    QStringList r;
    for (const auto& l : lista)
        r << l->getCodigo();
    return r;
}

// The individualized rows the BPA-C is built from. The fixture's procedures
// get rows of the procedure table (only the "01" one is in the sample data).
class AgregacaoBPAC : public TesteProducao {
protected:
    // Puts the three procedures in a known state on top of the base data. UPDATE OR INSERT works
    // whether or not the row is already there, and sets the age rule in both cases.
    void SetUp() override
    {
        TesteProducao::SetUp();
        for (const auto& [codigo, valida] : std::vector<std::pair<QString, QString>>{
                 {procIndividualizado, "N"}, {procAmbos, "S"}, {procOdonto, "N"}})
            ambiente->executar(QStringLiteral("UPDATE OR INSERT INTO procedimento (codproc, nome, valida_idade) "
                                              "VALUES (?, 'PROCEDIMENTO DE TESTE', ?)"),
                               {codigo, valida});
    }

    // Changes whether the age of one procedure counts, without touching the attendances already
    // saved, so the same rows can be grouped under either rule.
    void validaIdade(const QString& procedimento, const QString& valor)
    {
        ambiente->executar(QStringLiteral("UPDATE procedimento SET valida_idade = ? WHERE codproc = ?"),
                           {valor, procedimento});
    }

    // An attendance of 03/2010 at the health post, CBO 225125.
    static TAtendimentoIndividualizado individual(const QString& procedimento, const QString& idade,
                                                  const QString& quantidade)
    {
        // Starts from the shared attendance and changes only what the grouping tests vary; the
        // rest stays equal, so it cannot split lines by accident.
        TAtendimentoIndividualizado a = atendimento();
        a.setProcedimento(procedimento);
        a.setIdade(idade);
        a.setQuantidade(quantidade);
        return a;
    }

    static TAtendimentoIndividualizado odonto(const QString& cnes, const QString& programa,
                                              const QString& procedimento, const QString& quantidade)
    {
        // Always age 30. Where a procedure keeps its age, a dental row therefore joins only the
        // rows of age 30.
        TAtendimentoIndividualizado a = individual(procedimento, QStringLiteral("30"), quantidade);
        a.setIsOdonto(QStringLiteral("1"));
        a.setCnes(cnes);
        a.setCodPrograma(programa);
        return a;
    }

    // The last argument true asks for lines grouped from individualized rows. With false the same
    // method reads the saved table, as RegistroDaCompetenciaEConsulta does.
    static Lista<TAtendimentoConsolidado> gerar() { return TAtendimentoConsolidado::buscarAtendimentosConsolidados(3, 2010, true); }
    // Counts the individualized rows that feed the lines, not the lines; the tests compare it with
    // the size of the list for that reason.
    static int contagem() { return TAtendimentoConsolidado::getNumRegistros(QStringLiteral("03"), QStringLiteral("2010")); }
};

TEST_F(AgregacaoBPAC, IdadeSoSeparaLinhasDeProcedimentoQueAValida)
{
    // The quantities are 1, 2, 4 and 8, so each sum tells exactly which rows went into it.
    gravar(individual(procConsolidado, QStringLiteral("30"), QStringLiteral("1")));
    gravar(individual(procConsolidado, QStringLiteral("40"), QStringLiteral("2")));
    gravar(individual(procConsolidado, QStringLiteral("40"), QStringLiteral("4")));
    TAtendimentoIndividualizado abril = individual(procConsolidado, QStringLiteral("30"), QStringLiteral("8"));
    // April, with quantity 8: it must not show in any sum of March.
    abril.setMes(QStringLiteral("4"));
    gravar(abril);

    struct Caso {
        const char* valida;
        QStringList linhas;
    };
    // With "N" the age becomes 0 and the three March rows make one line, 1 + 2 + 4 = 7. With "S"
    // age 30 keeps 1 and age 40 gets 2 + 4 = 6.
    for (const Caso& caso : {
             Caso{"N", {QStringLiteral("9820021|225125|0101010010|0|7|3|2010|431490|N")}},
             Caso{"S",
                  {QStringLiteral("9820021|225125|0101010010|30|1|3|2010|431490|S"),
                   QStringLiteral("9820021|225125|0101010010|40|6|3|2010|431490|S")}},
         }) {
        SCOPED_TRACE(caso.valida);
        validaIdade(procConsolidado, QLatin1String(caso.valida));
        // Grouped again from the same saved rows: the age rule is taken from the procedure when
        // the lines are built, not when the attendance is saved.
        const auto lista = gerar();
        EXPECT_EQ(resumos(lista), caso.linhas);
        // One line may stand for several rows, so the fields that belong to a single attendance
        // must come back empty.
        for (const auto& l : lista)
            EXPECT_EQ(QStringList({l->getCodigo(), l->getCnsProfissional(), l->getPrograma(),
                                   l->getCodTipoAtendimento()}),
                      QStringList({QString(), QString(), QString(), QString()}));
        // Rows that feed the BPA-C, not lines: three, however they group.
        EXPECT_EQ(contagem(), 3);
    }
    // A month without rows gives an empty list and a count of 0, not a failure.
    EXPECT_TRUE(TAtendimentoConsolidado::buscarAtendimentosConsolidados(5, 2010, true).empty());
    EXPECT_EQ(TAtendimentoConsolidado::getNumRegistros(QStringLiteral("5"), QStringLiteral("2010")), 0);
    // The last case left the procedure at "S", so the April line keeps its age of 30.
    EXPECT_EQ(resumos(TAtendimentoConsolidado::buscarAtendimentosConsolidados(4, 2010, true)),
              QStringList{QStringLiteral("9820021|225125|0101010010|30|8|4|2010|431490|S")});
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(AgregacaoBPAC, SoEntramAsLinhasQueOhConsolidadoPodeLevar)
{
    // Individualized: "01" alone and "01" with "02" go in, "02" alone does not.
    gravar(individual(procConsolidado, QStringLiteral("30"), QStringLiteral("1")));
    // The quantities go on doubling from 1 to 64. The expected lines show 16, 1, 2 and 64; the
    // missing 4, 8 and 32 are the rows that must stay out.
    gravar(individual(procAmbos, QStringLiteral("25"), QStringLiteral("2")));
    gravar(individual(procIndividualizado, QStringLiteral("30"), QStringLiteral("4")));
    // Odontology: the dental speciality centre's program 67 goes to the BPA-I,
    // its program 1 stays; a procedure whose only instrument is "02" stays
    // out; one with both instruments comes in.
    gravar(odonto(ceo, QStringLiteral("67"), procConsolidado, QStringLiteral("8")));
    // Same establishment and procedure as the row before; only the program differs, so only the
    // program can decide that 8 stays out and 16 comes in.
    gravar(odonto(ceo, QStringLiteral("1"), procConsolidado, QStringLiteral("16")));
    // The dental row whose procedure has "02" as its only instrument; it is the one that comes in
    // after the registers change below.
    gravar(odonto(posto, QStringLiteral("1"), procOdonto, QStringLiteral("32")));
    gravar(odonto(posto, QStringLiteral("1"), procAmbos, QStringLiteral("64")));

    // By CNES, then age, then procedure descending; the odontology lines come
    // with their own CBO.
    EXPECT_EQ(resumos(gerar()), (QStringList{
                                    QStringLiteral("9820011|225125|0101010010|0|16|3|2010|431490|N"),
                                    QStringLiteral("9820021|225125|0101010010|0|1|3|2010|431490|N"),
                                    QStringLiteral("9820021|225125|0301010080|25|2|3|2010|431490|S"),
                                    QStringLiteral("9820021|225125|0301010080|30|64|3|2010|431490|S"),
                                }));
    // Here each line has a single row behind it, so the count equals the number of lines.
    EXPECT_EQ(contagem(), 4);

    // Once no procedure is left with "02" as its only instrument, the
    // odontology row of that procedure comes in (it has a procedure row).
    ambiente->executar(QStringLiteral("DELETE FROM procedimento_registro WHERE cod_registro = '02'"));
    ambiente->executar(QStringLiteral("INSERT INTO procedimento_registro (cod_procedimento, cod_registro) VALUES (?, '01')"),
                       {procOdonto});
    // Of the seven rows, five now go in: the four from before and the dental one of quantity 32.
    // The program 67 row is still out because of its program, and the individualized-only
    // procedure has no "01" to bring it in.
    EXPECT_EQ(gerar().size(), 5u);
    EXPECT_EQ(contagem(), 5);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(AgregacaoBPAC, UmaLinhaPorChaveSomandoAsDuasPartes)
{
    // A non-odontology and an odontology row of one establishment, CBO,
    // procedure and age: one line with both quantities, as the file takes
    // one record per key; so are rows of patients of two municipalities.
    gravar(individual(procConsolidado, QStringLiteral("30"), QStringLiteral("3")));
    // Differs from the row before only in being dental and in its quantity: 3 + 5 = 8 in one line.
    gravar(odonto(posto, QStringLiteral("1"), procConsolidado, QStringLiteral("5")));
    EXPECT_EQ(resumos(gerar()), QStringList{QStringLiteral("9820021|225125|0101010010|0|8|3|2010|431490|N")});

    // The procedure does not keep the age, so 40 makes no new line and the sum becomes 8 + 1 = 9.
    // The rows now disagree on the municipality, so the line carries none.
    TAtendimentoIndividualizado outroMunicipio = individual(procConsolidado, QStringLiteral("40"), QStringLiteral("1"));
    outroMunicipio.setCodMunicipio(QStringLiteral("270430"));
    gravar(outroMunicipio);
    // another age of a procedure that keeps it is another key
    gravar(individual(procAmbos, QStringLiteral("25"), QStringLiteral("2")));
    // Dental rows are built with age 30, so this one gets a line apart from the ages 25 and 26.
    gravar(odonto(posto, QStringLiteral("1"), procAmbos, QStringLiteral("4")));
    gravar(individual(procAmbos, QStringLiteral("26"), QStringLiteral("1")));
    // Six rows make four lines. The first holds three of them, 3 + 5 + 1; each of the others holds
    // one.
    EXPECT_EQ(resumos(gerar()), (QStringList{QStringLiteral("9820021|225125|0101010010|0|9|3|2010||N"),
                                             QStringLiteral("9820021|225125|0301010080|25|2|3|2010|431490|S"),
                                             QStringLiteral("9820021|225125|0301010080|26|1|3|2010|431490|S"),
                                             QStringLiteral("9820021|225125|0301010080|30|4|3|2010|431490|S")}));
    // The rows behind the lines.
    EXPECT_EQ(contagem(), 6);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

using Consolidado = TesteProducao;

TEST_F(Consolidado, InsereAtualizaEExcluiDizendoOQueAconteceu)
{
    // An empty table gives 0, which must stay distinct from the -1 returned on failure.
    EXPECT_EQ(TAtendimentoConsolidado::getMaxCodigo(), 0);
    TAtendimentoConsolidado l = linha(QStringLiteral("1"));
    // The result is the number of lines written, so 1 is success.
    EXPECT_EQ(TAtendimentoConsolidado::inserirAtendimentoConsolidado(&l), 1);
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Atendimento inserido com sucesso!")});
    EXPECT_EQ(TAtendimentoConsolidado::getMaxCodigo(), 1);
    // In SQL a null joined with || makes the whole text null, so this one comparison also fails if
    // any column was left unfilled.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT cnes || '|' || cns_profissional || '|' || cbo || '|' || "
                                                 "procedimento || '|' || cod_programa || '|' || idade || '|' || "
                                                 "quantidade || '|' || mes || '|' || ano || '|' || cod_municipio || "
                                                 "'|' || cod_tipo_atendimento FROM mapa_atendimento_consolidado"))
                  .toString(),
              QStringLiteral("9820021|980016287390004|225125|0101010010|1|30|4|3|2010|431490|1"));

    // Read back by code: the program's code, not its description.
    auto lido = TAtendimentoConsolidado::buscarAtendimentoConsolidado(QStringLiteral("1"));
    // Fatal, because the lines below dereference the result.
    ASSERT_TRUE(lido);
    EXPECT_EQ((QStringList{lido->getCodigo(), lido->getCnes(), lido->getCnsProfissional(), lido->getCbo(),
                           lido->getProcedimento(), lido->getCodTipoAtendimento(), lido->getPrograma(),
                           lido->getIdade(), lido->getQuantidade()}),
              (QStringList{"1", "9820021", "980016287390004", "225125", "0101010010", "1", "1", "30", "4"}));

    // The update changes the typed fields; month, year and municipality stay.
    plataforma().mensagens.clear();
    // The same code with other values, both in the fields an update may change and in the three it
    // must leave alone.
    TAtendimentoConsolidado novo = linha(QStringLiteral("1"), QStringLiteral("0301010064"));
    novo.setPrograma(QStringLiteral("2"));
    // An empty age has to be stored as null, not as 0 or an empty text.
    novo.setIdade(QString());
    novo.setQuantidade(QStringLiteral("12"));
    novo.setMes(QStringLiteral("07"));
    novo.setAno(QStringLiteral("2011"));
    novo.setCodMunicipio(QStringLiteral("430000"));
    EXPECT_EQ(TAtendimentoConsolidado::atualizarAtendimentoConsolidado(&novo), 1);
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Atendimento atualizado com sucesso!")});
    // COALESCE is needed for the age alone: without it the expected null would turn the whole text
    // into null. The last three values are still those of the insert, 3, 2010 and 431490, not the
    // 07, 2011 and 430000 passed in.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT procedimento || '|' || cod_programa || '|' || "
                                                 "COALESCE(idade, 'nula') || '|' || quantidade || '|' || mes || '|' "
                                                 "|| ano || '|' || cod_municipio FROM mapa_atendimento_consolidado"))
                  .toString(),
              QStringLiteral("0301010064|2|nula|12|3|2010|431490"));
    lido = TAtendimentoConsolidado::buscarAtendimentoConsolidado(QStringLiteral("1"));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->getIdade(), QString());

    plataforma().mensagens.clear();
    // The object says 07/2011 while the stored line is of 03/2010, so the deletion has to find the
    // line by its code.
    EXPECT_EQ(TAtendimentoConsolidado::excluirAtendimentoConsolidado(&novo), 1);
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Atendimento excluido com sucesso!")});
    // Checked in the table itself, not just by the returned 1.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_consolidado")).toInt(), 0);

    // A code that names no line (another station deleted it) is no success.
    for (const auto& [nome, operacao] : std::vector<std::pair<const char*, int (*)(const TAtendimentoConsolidado*)>>{
             {"atualizar", &TAtendimentoConsolidado::atualizarAtendimentoConsolidado},
             {"excluir", &TAtendimentoConsolidado::excluirAtendimentoConsolidado}}) {
        SCOPED_TRACE(nome);
        plataforma().mensagens.clear();
        // Zero lines touched is a result of its own: 1 means done, 0 that the code was not found,
        // and -1 a failure such as the null pointer below.
        EXPECT_EQ(operacao(&novo), 0);
        EXPECT_EQ(plataforma().textosMostrados(),
                  QStringList{QStringLiteral("Nenhum atendimento com o código 1 foi encontrado.")});
        EXPECT_EQ(operacao(nullptr), -1);
    }
    EXPECT_FALSE(TAtendimentoConsolidado::buscarAtendimentoConsolidado(QStringLiteral("1")));
    EXPECT_EQ(TAtendimentoConsolidado::inserirAtendimentoConsolidado(nullptr), -1);
}

TEST_F(Consolidado, CodigoTomadoPorOutraEstacaoPassaAoSeguinte)
{
    // The line of the other station is written by SQL, so the program learns of it only when it
    // tries to insert.
    ambiente->executar(QStringLiteral("INSERT INTO mapa_atendimento_consolidado (cod, cnes, mes, ano, cod_programa) "
                                      "VALUES (5, 'OUTRA', 3, 2010, 1)"));
    TAtendimentoConsolidado l = linha(QStringLiteral("5"));
    // The taken code must not fail the insert nor overwrite the other line: the new one goes in as
    // 6 and the result is still success.
    EXPECT_EQ(TAtendimentoConsolidado::inserirAtendimentoConsolidado(&l), 1);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT cnes FROM mapa_atendimento_consolidado WHERE cod = 5")).toString(),
              QStringLiteral("OUTRA"));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT cnes FROM mapa_atendimento_consolidado WHERE cod = 6")).toString(),
              QStringLiteral("9820021"));
}

TEST_F(Consolidado, RegistroDaCompetenciaEConsulta)
{
    // 61 lines of 03/2010 (codes 1 to 61, program 2 for the even codes), one of 04/2010.
    for (int codigo = 1; codigo <= 61; ++codigo)
        ambiente->executar(QStringLiteral("INSERT INTO mapa_atendimento_consolidado (cod, cnes, cbo, procedimento, "
                                          "cod_programa, idade, quantidade, mes, ano, cod_municipio) "
                                          "VALUES (?, ?, '225125', ?, ?, 30, 1, 3, 2010, 431490)"),
                           {codigo, codigo <= 3 ? QStringLiteral("9820011") : QStringLiteral("9820021"),
                            codigo == 2 ? QStringLiteral("0301010064") : QStringLiteral("0101010010"),
                            codigo % 2 == 0 ? 2 : 1});
    // Same establishment as codes 1 to 3 but another month, so it must not show up in the March
    // filters.
    ambiente->executar(QStringLiteral("INSERT INTO mapa_atendimento_consolidado (cod, cnes, cod_programa, mes, ano) "
                                      "VALUES (62, '9820011', 1, 4, 2010)"));

    // The saved lines come newest first and stop at 60: of the 61, codes 61 down to 2 are listed
    // and code 1 is cut off.
    const auto ultimas = TAtendimentoConsolidado::buscarAtendimentosConsolidados(3, 2010, false);
    ASSERT_EQ(ultimas.size(), 60u);
    EXPECT_EQ(ultimas.front()->getCodigo(), QStringLiteral("61"));
    EXPECT_EQ(ultimas.back()->getCodigo(), QStringLiteral("2"));
    EXPECT_EQ(ultimas.front()->getPrograma(), QStringLiteral("HIPERDIA"));
    EXPECT_EQ(ultimas.front()->getValidaIdade(), QStringLiteral("N"));
    // The procedure is marked "N", but a saved line shows the age it was stored with; only the
    // grouping turns it into 0.
    EXPECT_EQ(ultimas.front()->getIdade(), QStringLiteral("30"));

    // One filter and the codes it must find. A field left empty puts no condition on the query.
    struct Caso {
        const char* nome;
        QString cnes, cbo, procedimento, programa;
        QStringList codigos;
    };
    for (const Caso& caso : {
             // The query sorts by ascending code, the reverse of the latest-lines list. Codes 1 to
             // 3 share the establishment; among them only 2 is of program 2, and only 2 has the
             // other procedure.
             Caso{"cnes", QStringLiteral("9820011"), {}, {}, {}, {"1", "2", "3"}},
             Caso{"cnes e programa", QStringLiteral("9820011"), {}, {}, QStringLiteral("2"), {"2"}},
             Caso{"procedimento", {}, {}, QStringLiteral("0301010064"), {}, {"2"}},
             Caso{"cbo sem linhas", {}, QStringLiteral("999999"), {}, {}, {}},
         }) {
        SCOPED_TRACE(caso.nome);
        TAtendimentoConsolidado filtro;
        filtro.setCnes(caso.cnes);
        filtro.setCbo(caso.cbo);
        filtro.setProcedimento(caso.procedimento);
        filtro.setPrograma(caso.programa);
        const auto lista = TAtendimentoConsolidado::consultarAtendimentosConsolidados(3, 2010, filtro);
        EXPECT_EQ(codigos(lista), caso.codigos);
    }
    TAtendimentoConsolidado filtro;
    filtro.setCnes(QStringLiteral("9820011"));
    filtro.setPrograma(QStringLiteral("2"));
    EXPECT_EQ(TAtendimentoConsolidado::consultarAtendimentosConsolidados(3, 2010, filtro).front()->getPrograma(),
              QStringLiteral("PREVENÇÃO DO CÂNCER DO COLO DO ÚTERO"));
    // Every line of the competence without a filter, all 61 of them.
    EXPECT_EQ(TAtendimentoConsolidado::consultarAtendimentosConsolidados(3, 2010, TAtendimentoConsolidado()).size(), 61u);

    // The sum of 1 to 61 is 61 * 62 / 2 = 1891. The month is accepted as "03" here and as "4"
    // below.
    EXPECT_EQ(TAtendimentoConsolidado::getSomaCodigos(QStringLiteral("03"), QStringLiteral("2010")), 61 * 62 / 2);
    EXPECT_EQ(TAtendimentoConsolidado::getSomaCodigos(QStringLiteral("4"), QStringLiteral("2010")), 62);
    // SUM over no rows is null in SQL; the method must turn it into 0, so that it is not taken for
    // the -1 of a failure.
    EXPECT_EQ(TAtendimentoConsolidado::getSomaCodigos(QStringLiteral("05"), QStringLiteral("2010")), 0);
    // The highest code of the whole table, whatever the month: 62 is the April line.
    EXPECT_EQ(TAtendimentoConsolidado::getMaxCodigo(), 62);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Consolidado, FalhasMostramACaixaEDevolvemAFalha)
{
    TAtendimentoConsolidado l = linha(QStringLiteral("1"));
    // Not a number, so the insert has to fail, and the count below checks that no partial line
    // stays in the table.
    l.setQuantidade(QStringLiteral("12a"));
    // Each entry pairs the name the failure is reported under with a function that is true when
    // the operation gave back its failure value.
    conferirFalhas(plataforma(),
                   {{QStringLiteral("unitAtendimentoConsolidado.inserirAtendimentoConsolidado"),
                     [&] { return TAtendimentoConsolidado::inserirAtendimentoConsolidado(&l) == -1; }},
                    {QStringLiteral("unitAtendimentoConsolidado.getNumRegistros"), [] {
                         return TAtendimentoConsolidado::getNumRegistros(QStringLiteral("x"), QStringLiteral("2010"))
                                == -1;
                     }}});
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_consolidado")).toInt(), 0);

    // The table is gone: every operation reports in its own style.
    TConexaoFirebird::finalizar();
    // The program's connection is closed first so that it does not hold the table during the DROP.
    // The checking connection is closed afterwards, before the program opens the database again.
    ambiente->executar(QStringLiteral("DROP TABLE mapa_atendimento_consolidado"));
    ambiente->fecharVerificacao();
    // The quantity is valid again, so the failures below can only come from the missing table.
    l = linha(QStringLiteral("1"));
    const TAtendimentoConsolidado filtro;
    // Numbers fail as -1 and lists as empty. An empty list is also what a month without lines
    // gives, so for the lists the box is the only sign of failure.
    conferirFalhas(
        plataforma(),
        {{QStringLiteral("unitAtendimentoConsolidado.inserirAtendimentoConsolidado"),
          [&] { return TAtendimentoConsolidado::inserirAtendimentoConsolidado(&l) == -1; }},
         {QStringLiteral("unitAtendimentoConsolidado.atualizarAtendimentoConsolidado"),
          [&] { return TAtendimentoConsolidado::atualizarAtendimentoConsolidado(&l) == -1; }},
         {QStringLiteral("unitAtendimentoConsolidado.excluirAtendimentoConsolidado"),
          [&] { return TAtendimentoConsolidado::excluirAtendimentoConsolidado(&l) == -1; }},
         {QStringLiteral("unitAtendimentoConsolidado.getMaxCodigo"),
          [] { return TAtendimentoConsolidado::getMaxCodigo() == -1; }},
         {QStringLiteral("unitAtendimentoConsolidado.buscarAtendimentosConsolidados"),
          [] { return TAtendimentoConsolidado::buscarAtendimentosConsolidados(3, 2010, false).empty(); }},
         {QStringLiteral("unitAtendimentoConsolidado.consultarAtendimentosConsolidados"),
          [&] { return TAtendimentoConsolidado::consultarAtendimentosConsolidados(3, 2010, filtro).empty(); }},
         {QStringLiteral("unitAtendimentoConsolidado.getSomaCodigos"),
          [] { return TAtendimentoConsolidado::getSomaCodigos(QStringLiteral("03"), QStringLiteral("2010")) == -1; }}});
    // Kept apart from the list above because this operation reports differently: a box without a
    // title and with a fixed text. The boxes are cleared first so that the count of one is its
    // own.
    plataforma().mensagens.clear();
    EXPECT_FALSE(TAtendimentoConsolidado::buscarAtendimentoConsolidado(QStringLiteral("1")));
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, QString());
    EXPECT_EQ(plataforma().mensagens[0].texto, QStringLiteral("#Atenção : Nenhum Registro selecionado!"));
}

} // namespace
