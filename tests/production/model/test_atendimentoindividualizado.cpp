/*
 * Exercises how individualized attendance rows are saved, numbered, read, selected, counted and
 * deleted, against a live Firebird test database. The tests call the static functions of
 * TAtendimentoIndividualizado and check the outcome from two sides: the value or objects returned,
 * and the table mapa_atendimento_indiv queried directly through ambiente or counted with contar.
 * The message boxes gathered by plataforma() are a third result, so successful paths mostly end by
 * requiring that list to be empty. Literal codes in the expectations rely on each test starting
 * with an empty table and on the order of its saves. The last tests cover refused input, a dropped
 * table and a transaction opened by the caller.
 */
#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitFirebirdDAO.h"
#include "production/model/unitAtendimentoIndividualizado.h"
#include "production/model/unitPaciente.h"
#include "tests/support/FalhasEntidade.h"
#include "tests/support/TesteProducao.h"

namespace {

using Atendimento = TesteProducao;

// Keeps the order of the list, so comparing the result checks the sorting of a query as well as
// which rows it chose.
QStringList codigos(const Lista<TAtendimentoIndividualizado>& lista)
{
    QStringList resultado;
    for (const auto& a : lista)
        resultado << a->getCodigo();
    return resultado;
}

TEST_F(Atendimento, TabelaVaziaDaZeroENovosRecebemOsCodigosSeguintes)
{
    // An empty table must answer 0 and not the -1 that the failure tests expect, otherwise the
    // first save would not get code 1.
    EXPECT_EQ(TAtendimentoIndividualizado::getMaxCodigo(), 0);
    // A sum over no rows is NULL in SQL; the function has to turn that into 0.
    EXPECT_EQ(TAtendimentoIndividualizado::getSomaCodigos(QStringLiteral("03"), QStringLiteral("2010")), 0);
    EXPECT_EQ(gravar(atendimento(QStringLiteral("ANA"))), 1);
    EXPECT_EQ(gravar(atendimento(QStringLiteral("BIA"))), 2);
    EXPECT_EQ(TAtendimentoIndividualizado::getMaxCodigo(), 2);
    // The codes 1 and 2 add up to 3. The month is passed as "03" although the column holds the
    // number 3, so the leading zero must not matter.
    EXPECT_EQ(TAtendimentoIndividualizado::getSomaCodigos(QStringLiteral("03"), QStringLiteral("2010")), 3);
    // The same two rows must not count for another month of the same year.
    EXPECT_EQ(TAtendimentoIndividualizado::getSomaCodigos(QStringLiteral("04"), QStringLiteral("2010")), 0);
    // Reads the row past the class under test, which proves that code 2 was stored for the second
    // attendance and not merely returned.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT nome FROM mapa_atendimento_indiv WHERE cod = 2")).toString(),
              QStringLiteral("BIA"));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Atendimento, NovoNaoSobrescreveCodigoJaGravadoPorOutraEstacao)
{
    // Codes 1 and 3 are taken; the highest-plus-one rule gives 4, and a row
    // keeps what it was saved with.
    ambiente->executar(QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, nome, mes, ano, is_odonto) "
                                      "VALUES (3, 'OUTRA ESTACAO', 3, 2010, '0')"));
    // The table holds just row 3 at this point, so 3 + 1 = 4. A counter that ignored rows written
    // by others would start at 1 and run into code 3 two saves later.
    EXPECT_EQ(gravar(atendimento()), 4);
    // Saving under an existing code replaces that row, so a wrongly chosen code would show up here
    // as a changed name.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT nome FROM mapa_atendimento_indiv WHERE cod = 3")).toString(),
              QStringLiteral("OUTRA ESTACAO"));
}

TEST_F(Atendimento, LeituraDevolveOsTrintaEOitoCamposEARacaComoCodigoEDescricao)
{
    // The accents check the character set on the way in and out, and the apostrophe checks that
    // the name reaches the database as a value and not as part of the statement text.
    TAtendimentoIndividualizado a = atendimento(QStringLiteral("JOSÉ D'ÁVILA"));
    // The optional fields are filled as well, because a column forgotten in the write or in the
    // read would go unnoticed if both sides were empty.
    a.setEtnia(QStringLiteral("X"));
    a.setRecSolicitadoOu(QStringLiteral("4"));
    a.setLocalTfd(QStringLiteral("1234567"));
    a.setCodTratamentoTfd(QStringLiteral("2"));
    a.setQtdSessoesTfd(QStringLiteral("6"));
    a.setTipoTratamento(QStringLiteral("1"));
    a.setTipoDemanda(QStringLiteral("2"));
    a.setDiagAltMucosa(QStringLiteral("1"));
    a.setIsOdonto(QStringLiteral("1"));
    const int codigo = gravar(a);
    const auto lido = TAtendimentoIndividualizado::buscarAtendimentoIndividualizado(QString::number(codigo));
    ASSERT_TRUE(lido);
    // The comparison below includes the code, which the local object does not have until it is set
    // here.
    a.setCodigo(QString::number(codigo));
    // This reader returns the race as code, "-" and description, while the save takes the code
    // alone. The expected side is therefore rewritten to "03-PARDA" before comparing.
    a.setRacaCor(QStringLiteral("03-PARDA"));
    // Flattens an attendance into its 38 fields in a fixed order, so that one comparison covers
    // them all and a mismatch points to a position in the list. A field added to the class needs
    // its getter added here, or it stays untested.
    const auto campos = [](const TAtendimentoIndividualizado& x) {
        return QStringList{x.getCodigo(), x.getCodServico(), x.getCodClassificacao(), x.getCnes(), x.getNome(),
                           x.getDataNascimento(), x.getIdade(), x.getSexo(), x.getRacaCor(), x.getEtnia(),
                           x.getProcedimento(), x.getCnsProfissional(), x.getCnsPaciente(), x.getCid(), x.getCbo(),
                           x.getQuantidade(), x.getNumAutorizacao(), x.getCodMunicipio(), x.getCodPrograma(),
                           x.getCodTipoAtendimento(), x.getMes(), x.getAno(), x.getCodMunicipioComp(),
                           x.getCodEstNutricional(), x.getCodSaidaPaciente(), x.getRecSolicitadoPc(),
                           x.getRecSolicitadoRd(), x.getRecSolicitadoCco(), x.getRecSolicitadoUso(),
                           x.getRecSolicitadoOu(), x.getDataAtendimento(), x.getTipoTratamento(),
                           x.getTipoDemanda(), x.getDiagAltMucosa(), x.getIsOdonto(), x.getLocalTfd(),
                           x.getCodTratamentoTfd(), x.getQtdSessoesTfd()};
    };
    EXPECT_EQ(campos(*lido), campos(a));
    // An unknown code gives an empty pointer and, as the next check shows, no message box. Callers
    // must test the pointer.
    EXPECT_FALSE(TAtendimentoIndividualizado::buscarAtendimentoIndividualizado(QStringLiteral("99")));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Saving an attendance that carries a code updates that row. Fields with text overwrite the stored
// value, while the three cleared ones must leave the stored value alone.
TEST_F(Atendimento, GravarComCodigoSubstituiALinhaECamposVaziosGuardamOsValores)
{
    const int codigo = gravar(atendimento(QStringLiteral("ANA")));
    TAtendimentoIndividualizado carregado = atendimento(QStringLiteral("ANA MARIA"));
    carregado.setCodigo(QString::number(codigo));
    // An empty text here means "not supplied". If the save wrote it as NULL or 0, the stored 30,
    // 115 and 2 checked at the end would be lost.
    carregado.setIdade(QString());
    carregado.setCodServico(QString());
    carregado.setCodClassificacao(QString());
    carregado.setQuantidade(QStringLiteral("3"));
    EXPECT_EQ(gravar(carregado), codigo);
    // One row proves the second save was an update and not an insert under a new code.
    EXPECT_EQ(contar(), 1);
    const auto lido = TAtendimentoIndividualizado::buscarAtendimentoIndividualizado(QString::number(codigo));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->getNome(), QStringLiteral("ANA MARIA"));
    EXPECT_EQ(lido->getQuantidade(), QStringLiteral("3"));
    EXPECT_EQ(lido->getIdade(), QStringLiteral("30"));
    EXPECT_EQ(lido->getCodServico(), QStringLiteral("115"));
    EXPECT_EQ(lido->getCodClassificacao(), QStringLiteral("2"));
}

// Individualized rows: A1 ("02" procedure, unknown race), an "01"-only one
// (never BPA-I). Odontology rows: B (CEO, program 67, "01" procedure), BC
// (CEO, program 6, "02"-only procedure: parts B and C), C (health post,
// "02"-only procedure), C? (as C with an unknown race: left out), and a
// row of another competence.
class SelecaoBPAI : public TesteProducao {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the saves below need the database it prepares.
        TesteProducao::SetUp();
        // Builds an odontology row from the values that decide its place in the selection. The
        // flag and the CBO are the same for all of them, so differences in the result come from
        // the establishment, program, procedure and race passed in.
        const auto odonto = [](const QString& nome, const QString& cnes, const QString& programa,
                               const QString& procedimento, const QString& raca) {
            TAtendimentoIndividualizado a = atendimento(nome);
            a.setIsOdonto(QStringLiteral("1"));
            a.setCnes(cnes);
            a.setCodPrograma(programa);
            a.setProcedimento(procedimento);
            a.setRacaCor(raca);
            a.setCbo(QStringLiteral("223208"));
            return a;
        };
        TAtendimentoIndividualizado a1 = atendimento(QStringLiteral("A1"));
        // "99" stands for a race code without a description. Here the row must still be selected,
        // unlike the odontology row saved with the same code further down.
        a1.setRacaCor(QStringLiteral("99"));
        a1.setCnsProfissional(QStringLiteral("980016287390005"));
        codigoA1 = gravar(a1);
        TAtendimentoIndividualizado so01 = atendimento(QStringLiteral("SO 01"));
        // The procedure is the only change from a default attendance, so it alone explains why
        // this row is missing from the selection.
        so01.setProcedimento(procConsolidado);
        gravar(so01);
        codigoB = gravar(odonto(QStringLiteral("B"), ceo, QStringLiteral("67"), procConsolidado, QStringLiteral("01")));
        codigoBC = gravar(odonto(QStringLiteral("BC"), ceo, QStringLiteral("6"), procOdonto, QStringLiteral("01")));
        codigoC = gravar(odonto(QStringLiteral("C"), posto, QStringLiteral("0"), procOdonto, QStringLiteral("03")));
        // Its code is not kept because no expected list contains it, but it still counts in the
        // plain listings of the month.
        gravar(odonto(QStringLiteral("C SEM RACA"), posto, QStringLiteral("0"), procOdonto, QStringLiteral("99")));
        TAtendimentoIndividualizado outraCompetencia = atendimento(QStringLiteral("ABRIL"));
        // Same year, next month: it reveals any query that forgets to filter by month.
        outraCompetencia.setMes(QStringLiteral("4"));
        gravar(outraCompetencia);
    }

    // The saves run in a fixed order, giving A1 = 1, SO 01 = 2, B = 3, BC = 4, C = 5, C SEM RACA =
    // 6 and ABRIL = 7. Inserting another save between them shifts these codes, and the
    // expectations follow because they use the fields.
    int codigoA1 = 0;
    int codigoB = 0;
    int codigoBC = 0;
    int codigoC = 0;
};

// BC meets the conditions of two parts of the selection, so joining the parts without removing
// duplicates would list it twice. The separate count must agree with the list, which guards
// against the two queries drifting apart.
TEST_F(SelecaoBPAI, DevolveCadaLinhaUmaVezEAContagemIgualaAsLinhas)
{
    const auto lista = TAtendimentoIndividualizado::buscarAtendimentosIndividualizados(3, 2010, true);
    // Ordered by CNES, then professional, then code.
    const QStringList esperados = {QString::number(codigoB), QString::number(codigoBC), QString::number(codigoC),
                                   QString::number(codigoA1)};
    // A1 has the lowest code yet comes last, which shows that establishment and professional are
    // sorted before the code. The check is an ASSERT because the lines below index into the list.
    ASSERT_EQ(codigos(lista), esperados);
    // In this selection the race is the description alone: "01" becomes BRANCA here, and C's "03"
    // becomes PARDA.
    EXPECT_EQ(lista[0]->getRacaCor(), QStringLiteral("BRANCA"));
    EXPECT_EQ(lista[2]->getRacaCor(), QStringLiteral("PARDA"));
    // The part A row whose race code is unknown comes with an empty description.
    EXPECT_EQ(lista[3]->getRacaCor(), QString());
    EXPECT_EQ(lista[3]->getNome(), QStringLiteral("A1"));
    EXPECT_EQ(lista[3]->getCodServico(), QStringLiteral("115"));
    EXPECT_EQ(lista[3]->getIdade(), QStringLiteral("30"));
    EXPECT_EQ(lista[3]->getRecSolicitadoPc(), QStringLiteral("2"));
    EXPECT_EQ(lista[3]->getIsOdonto(), QString());

    // Four rows out of the six saved for March: SO 01 and C SEM RACA must be left out of the count
    // too.
    EXPECT_EQ(TAtendimentoIndividualizado::getNumRegistros(QStringLiteral("03"), QStringLiteral("2010")),
              int(lista.size()));
    // A month without rows gives 0, which stays distinct from the -1 of a failed count.
    EXPECT_EQ(TAtendimentoIndividualizado::getNumRegistros(QStringLiteral("05"), QStringLiteral("2010")), 0);
    EXPECT_TRUE(TAtendimentoIndividualizado::buscarAtendimentosIndividualizados(5, 2010, true).empty());

    // The short form: the same rows, newest first.
    const auto recentes = TAtendimentoIndividualizado::buscarAtendimentosIndividualizados(3, 2010, false);
    // Newest first means descending code: 5, 4, 3, 1.
    EXPECT_EQ(codigos(recentes), (QStringList{QString::number(codigoC), QString::number(codigoBC),
                                             QString::number(codigoB), QString::number(codigoA1)}));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(SelecaoBPAI, ListagensDaCompetencia)
{
    // Every attendance of 03/2010 but none of April, by code.
    TAtendimentoIndividualizado filtro;
    // A filter whose fields are all empty restricts nothing, so every row of the month comes back:
    // seven saved less the one of April.
    const auto todos = TAtendimentoIndividualizado::consultarAtendimentosIndividualizados(3, 2010, filtro);
    EXPECT_EQ(todos.size(), 6u);
    // "SEM" stands in the middle of "C SEM RACA", so the name is matched by any part of it.
    filtro.setNome(QStringLiteral("SEM"));
    const auto porNome = TAtendimentoIndividualizado::consultarAtendimentosIndividualizados(3, 2010, filtro);
    ASSERT_EQ(porNome.size(), 1u);
    EXPECT_EQ(porNome[0]->getNome(), QStringLiteral("C SEM RACA"));
    // The conditions add up. With the name left in, the next query would look for "SEM" at the
    // other establishment and find nothing.
    filtro.setNome(QString());
    filtro.setCnes(ceo);
    // B and BC share the establishment, and B has program "67". Getting BC alone shows that the
    // program is compared whole and not by its beginning.
    filtro.setCodPrograma(QStringLiteral("6"));
    const auto porCnes = TAtendimentoIndividualizado::consultarAtendimentosIndividualizados(3, 2010, filtro);
    EXPECT_EQ(codigos(porCnes), QStringList{QString::number(codigoBC)});
    EXPECT_EQ(porCnes[0]->getRacaCor(), QStringLiteral("BRANCA"));

    // The newest of the competence carry the race code.
    const auto ultimos = TAtendimentoIndividualizado::buscarUltimosAtendimentosIndividualizados(3, 2010);
    ASSERT_EQ(ultimos.size(), 6u);
    // ABRIL has a higher code, but it belongs to another month, so the newest of March is C SEM
    // RACA.
    EXPECT_EQ(ultimos[0]->getNome(), QStringLiteral("C SEM RACA"));
    EXPECT_EQ(ultimos[0]->getRacaCor(), QStringLiteral("99"));
    // Raises March to twelve rows, two more than the list returns, to show that it stops at ten
    // and drops the oldest.
    for (int i = 0; i < 6; ++i)
        gravar(atendimento(QStringLiteral("MAIS %1").arg(i)));
    const auto dez = TAtendimentoIndividualizado::buscarUltimosAtendimentosIndividualizados(3, 2010);
    ASSERT_EQ(dez.size(), 10u);
    EXPECT_EQ(dez[0]->getNome(), QStringLiteral("MAIS 5"));

    EXPECT_TRUE(TAtendimentoIndividualizado::isJaExisteRegistroParaOhEstabelecimentoDeSaudeIhCompetencia(
        ceo, QStringLiteral("03"), QStringLiteral("2010")));
    // April does have a row, but at another establishment, so the check must combine establishment
    // and month.
    EXPECT_FALSE(TAtendimentoIndividualizado::isJaExisteRegistroParaOhEstabelecimentoDeSaudeIhCompetencia(
        ceo, QStringLiteral("04"), QStringLiteral("2010")));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(SelecaoBPAI, ExclusoesApagamSoOQueDevem)
{
    // Nothing but the code is set, which is enough to identify the row to delete.
    TAtendimentoIndividualizado um;
    um.setCodigo(QString::number(codigoB));
    TAtendimentoIndividualizado::excluirAtendimentoIndividualizado(&um);
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Atendimento excluido com sucesso!")});
    EXPECT_EQ(contar(QStringLiteral("cod = %1").arg(codigoB)), 0);

    // Gone already: no success message.
    plataforma().mensagens.clear();
    // Deleting a row that no longer exists does not throw. It shows one warning, and the test pins
    // its type but not its wording.
    TAtendimentoIndividualizado::excluirAtendimentoIndividualizado(&um);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_NE(plataforma().mensagens[0].texto, QStringLiteral("Atendimento excluido com sucesso!"));
    EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Aviso);

    // One competence only.
    EXPECT_EQ(TAtendimentoIndividualizado::excluirAtendimentosDaCompetencia(QStringLiteral("03"),
                                                                            QStringLiteral("2010")),
              5);
    // March held six rows and B is already gone, so five were deleted and ABRIL is the one left.
    EXPECT_EQ(contar(), 1);
    EXPECT_EQ(contar(QStringLiteral("mes = 4")), 1);
    // Takes no month or year, so it clears the April row as well.
    TAtendimentoIndividualizado::deletarTodosAtendimentosIndividualizados();
    EXPECT_EQ(contar(), 0);
}

TEST_F(Atendimento, GravacaoRecusadaMostraACaixaENadaGrava)
{
    // A row that exists beforehand lets each case below prove two things: nothing was added, and
    // nothing already stored was changed.
    gravar(atendimento(QStringLiteral("JA GRAVADO")));
    // Starts from a valid attendance and spoils one field, so the refusal can have no other cause.
    const auto com = [](auto alterar) {
        TAtendimentoIndividualizado a = atendimento(QStringLiteral("NOVO"));
        alterar(a);
        return a;
    };
    // One refused save: the label for the failure trace, the attendance to save and the text
    // expected after the common prefix.
    struct Caso {
        const char* nome;
        TAtendimentoIndividualizado atendimento;
        QString mensagem; // empty: the database's own
    };
    // The cases separate texts that are not numbers from numbers out of range: "mar" and "13" are
    // both bad months but give different messages. Likewise, 31/02/1980 is well formed but no
    // calendar day, and one CNS has 15 characters ending in a letter while the other has just 11
    // digits.
    const std::vector<Caso> casos = {
        {"quantidade não numérica", com([](auto& a) { a.setQuantidade(QStringLiteral("1a")); }),
         QStringLiteral("'1a' não é um valor inteiro válido.")},
        {"mês não numérico", com([](auto& a) { a.setMes(QStringLiteral("mar")); }),
         QStringLiteral("'mar' não é um valor inteiro válido.")},
        {"mês 13", com([](auto& a) { a.setMes(QStringLiteral("13")); }),
         QStringLiteral("Mês da competência inválido: \"13\".")},
        {"CNS do paciente com letras", com([](auto& a) { a.setCnsPaciente(QStringLiteral("89800116066000A")); }),
         QStringLiteral("CNS do paciente inválido: \"89800116066000A\" (15 dígitos).")},
        {"CNS do profissional curto", com([](auto& a) { a.setCnsProfissional(QStringLiteral("98001628739")); }),
         QStringLiteral("CNS do profissional inválido: \"98001628739\" (15 dígitos).")},
        {"data que não existe", com([](auto& a) { a.setDataNascimento(QStringLiteral("31/02/1980")); }),
         QStringLiteral("Data de nascimento inválida: \"31/02/1980\" (dia/mês/ano).")},
        {"código não numérico", com([](auto& a) { a.setCodigo(QStringLiteral("1x")); }),
         QStringLiteral("'1x' não é um valor inteiro válido.")},
        {"recusada pelo banco", com([](auto& a) { a.setNome(QString(101, QLatin1Char('N'))); }), QString()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The list of boxes keeps growing, and each case requires exactly one, so it is emptied
        // before every attempt.
        plataforma().mensagens.clear();
        // A refused save shows its box and then throws EAbortoSilencioso, so the caller learns
        // that nothing was saved without a second box appearing.
        EXPECT_THROW(TAtendimentoIndividualizado::gravarAtendimentoIndividualizado(&caso.atendimento),
                     EAbortoSilencioso);
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
        const QString inicio =
            QStringLiteral("#Erro : unitAtendimentoIndividualizado.gravarAtendimentoIndividualizado\r\n");
        // The wording of a database error is not ours to fix, so that case checks the prefix with
        // the unit and function name and leaves the rest open.
        if (caso.mensagem.isEmpty())
            EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(inicio))
                << plataforma().mensagens[0].texto.toStdString();
        else
            EXPECT_EQ(plataforma().mensagens[0].texto, inicio + caso.mensagem);
        EXPECT_EQ(contar(), 1);
        EXPECT_EQ(contar(QStringLiteral("nome = 'JA GRAVADO'")), 1);
    }
}

TEST_F(Atendimento, NumerosDaCompetenciaQueNaoSaoNumerosMostramACaixa)
{
    // The quotes and the OR would change the meaning of a condition built by joining texts. The
    // value has to be refused as a number before it gets that far.
    EXPECT_THROW(TAtendimentoIndividualizado::isJaExisteRegistroParaOhEstabelecimentoDeSaudeIhCompetencia(
                     posto, QStringLiteral("03' OR '1'='1"), QStringLiteral("2010")),
                 EAbortoSilencioso);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(
        QStringLiteral("#Erro : unitAtendimentoIndividualizado."
                       "isJaExisteRegistroParaOhEstabelecimentoDeSaudeIhCompetencia\r\n")));
    // Unlike the check above, these two do not throw: they answer -1. Each entry pairs the
    // function named in the report with a call that is true when that failure value comes back. An
    // empty year is refused just like "x".
    conferirFalhas(plataforma(),
                   {{QStringLiteral("unitAtendimentoIndividualizado.getNumRegistros"),
                     [] { return TAtendimentoIndividualizado::getNumRegistros(QStringLiteral("x"),
                                                                              QStringLiteral("2010"))
                                 == -1; }},
                    {QStringLiteral("unitAtendimentoIndividualizado.getSomaCodigos"), [] {
                         return TAtendimentoIndividualizado::getSomaCodigos(QStringLiteral("03"), QString()) == -1;
                     }}});
}

TEST_F(Atendimento, FalhasDoBancoNasLeituras)
{
    // The table is gone: every read reports in its own style.
    TConexaoFirebird::finalizar();
    ambiente->executar(QStringLiteral("DROP TABLE mapa_atendimento_indiv"));
    ambiente->fecharVerificacao();
    const TAtendimentoIndividualizado filtro;
    // Lists fail as empty and numbers as -1. An empty list alone therefore does not tell a caller
    // whether the month has no rows or the read failed; the message box does.
    conferirFalhas(
        plataforma(),
        {{QStringLiteral("unitAtendimentoIndividualizado.getMaxCodigo"),
          [] { return TAtendimentoIndividualizado::getMaxCodigo() == -1; }},
         {QStringLiteral("unitAtendimentoIndividualizado.buscarAtendimentosIndividualizados"),
          [] { return TAtendimentoIndividualizado::buscarAtendimentosIndividualizados(3, 2010, true).empty(); }},
         {QStringLiteral("unitAtendimentoIndividualizado.buscarUltimosAtendimentosIndividualizados"),
          [] { return TAtendimentoIndividualizado::buscarUltimosAtendimentosIndividualizados(3, 2010).empty(); }},
         {QStringLiteral("unitAtendimentoIndividualizado.consultarAtendimentosIndividualizados"),
          [&] { return TAtendimentoIndividualizado::consultarAtendimentosIndividualizados(3, 2010, filtro).empty(); }},
         {QStringLiteral("unitAtendimentoIndividualizado.getNumRegistros"),
          [] { return TAtendimentoIndividualizado::getNumRegistros(QStringLiteral("3"), QStringLiteral("2010")) == -1; }}});
    plataforma().mensagens.clear();
    // The single read has its own style: an empty pointer and an untitled notice that nothing was
    // selected. An unknown code in an intact table gives the same empty pointer without any
    // notice.
    EXPECT_FALSE(TAtendimentoIndividualizado::buscarAtendimentoIndividualizado(QStringLiteral("1")));
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, QString());
    EXPECT_EQ(plataforma().mensagens[0].texto, QStringLiteral("#Atenção : Nenhum Registro selecionado!"));
}

// The saves must join a transaction the caller has already opened instead of committing on their
// own. Otherwise the second half of this test would leave an attendance behind without its
// patient.
TEST_F(Atendimento, TransacaoDoChamadorGravaTudoOuNada)
{
    TPaciente paciente;
    paciente.setCNS(QStringLiteral("898001160660008"));
    paciente.setNome(QStringLiteral("MARIA DA SILVA"));
    paciente.getMunicipio().setCodigo(QStringLiteral("431490"));

    // Two attendances of one new patient in one transaction, as the import
    // saves them: each attendance its own code, the patient once.
    const auto [primeiro, segundo] = emUmaTransacao([&] {
        const TAtendimentoIndividualizado novo = atendimento();
        const int a = TAtendimentoIndividualizado::gravarAtendimentoIndividualizado(&novo);
        EXPECT_EQ(TPaciente::inserirPaciente(&paciente), 1);
        const int b = TAtendimentoIndividualizado::gravarAtendimentoIndividualizado(&novo);
        // Saving the same patient again returns code 1 once more. The second call has to find the
        // row written moments earlier in this still open transaction.
        EXPECT_EQ(TPaciente::inserirPaciente(&paciente), 1);
        return std::pair{a, b};
    });
    EXPECT_EQ(primeiro, 1);
    EXPECT_EQ(segundo, 2);
    EXPECT_EQ(contar(), 2);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM paciente")).toInt(), 1);

    // The patient fails after the attendance was written: neither stays.
    paciente.setCNS(QStringLiteral("89800116066000X"));
    EXPECT_THROW(emUmaTransacao([&] {
                     const TAtendimentoIndividualizado novo = atendimento();
                     TAtendimentoIndividualizado::gravarAtendimentoIndividualizado(&novo);
                     TPaciente::inserirPaciente(&paciente);
                 }),
                 EAbortoSilencioso);
    // Still the two rows from the first transaction: the third had been written and was undone
    // when the exception left the callback.
    EXPECT_EQ(contar(), 2);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM paciente")).toInt(), 1);
    // One box in all: passing through the transaction must not report the same failure again.
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(QStringLiteral("#Erro : unitPaciente.inserirPaciente\r\n")));
    // And the next save works on its own, under a code of its own: the one
    // the undone save was handed is never handed again.
    EXPECT_EQ(gravar(atendimento()), 4);
}

} // namespace
