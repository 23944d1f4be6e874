/*
 * Runs the code-table entities and their Firebird DAOs against a test database and compares what
 * they list, find, insert, update and delete with rows read by plain SQL. Two function templates
 * turn any list of entities into its codes, so a single comparison checks both content and order.
 * Most checks go through the static entity methods, which also show messages that the tests read
 * from plataforma(); some call a DAO directly, where no message is expected and errors surface as
 * exceptions. Expected lists build on rows the tables hold at the start, such as activities 01 to
 * 03 and groups 1 to 3. Messages pile up within a test, so they are cleared before a step that
 * checks its own.
 */
#include "core/model/unitDAOFactory.h"
#include "reference/firebird/codigos/unitFirebirdAtividadeDAO.h"
#include "reference/firebird/codigos/unitFirebirdFaixaEtariaDAO.h"
#include "reference/firebird/codigos/unitFirebirdGrupoAtendimentoDAO.h"
#include "reference/firebird/codigos/unitFirebirdTipoAtendimentoDAO.h"
#include "reference/model/codigos/unitAtividade.h"
#include "reference/model/codigos/unitEstadoNutricional.h"
#include "reference/model/codigos/unitGrupoAtendimento.h"
#include "reference/model/codigos/unitRacaCor.h"
#include "reference/model/codigos/unitSaidaPaciente.h"
#include "reference/model/codigos/unitSecretariaMunicipal.h"
#include "reference/model/codigos/unitTipoAtendimento.h"
#include "reference/model/codigos/unitTipoDemanda.h"
#include "reference/model/codigos/unitTipoTratamento.h"
#include "reference/model/codigos/unitTratamentoTFD.h"
#include "reference/model/unitGrupoPrograma.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/FalhasEntidade.h"

#include <functional>

namespace {

// Takes the getter as a pointer to member because the entities do not agree on its name: some have
// getCod, others getCodigo, and TGrupoPrograma has getCodGrupo. The result keeps the order of the
// list, so comparing it also checks the ordering of the query behind it. An empty list gives an
// empty result.
template <class T, class Codigo>
QStringList lerCodigos(const Lista<T>& lista, Codigo codigo)
{
    QStringList resultado;
    // The elements are pointers, so each is dereferenced first. The outer parentheses are needed
    // because a call binds tighter than the .* operator.
    for (const auto& linha : lista)
        resultado << ((*linha).*codigo)();
    return resultado;
}

// Shorthand for entities whose getter is getCodigo. T is deduced from the list, which lets callers
// pass a search result straight in.
template <class T>
QStringList codigos(const Lista<T>& lista)
{
    return lerCodigos(lista, &T::getCodigo);
}

// A read-only member: its list of codes and the description it finds by code.
struct TabelaLeitura {
    // Doubles as the table name pasted into the SQL of the loop and as the label in failure
    // output, so it must be the exact name of the table.
    const char* nome;
    // A callable rather than a ready list: the query has to run after the loop has inserted its
    // extra row.
    std::function<QStringList()> codigosListados;
    // Holds nothing when the code is not found, which keeps a missing row apart from a row with an
    // empty description.
    std::function<std::optional<QString>(const QString&)> descricaoDe;
};

// T cannot be deduced from the argument, so callers name it. The pointer is taken by value: a
// search result moves in and stays alive until its description has been copied into the optional.
template <class T, class Unico>
std::optional<QString> descricao(Unico encontrado)
{
    if (!encontrado)
        return std::nullopt;
    return encontrado->getDescricao();
}

// Adds a counting query and a builder of attendance types to the database fixture. The tests rely
// on the starting rows of the tables, so changing that data changes the lists and counts expected
// here.
class TabelasCodigo : public TesteComBanco {
protected:
    // Reads the first value of the query as an integer. An invalid or non-numeric value converts
    // to 0, so a query given here should select a COUNT.
    int contar(const QString& sql, const QVariantList& valores = {})
    {
        return ambiente->consultar(sql, valores).toInt();
    }

    // The code is passed as text, which lets a test build a type with a code such as "1A" that is
    // not a number. The description is a QString because it may carry accents, while the codes are
    // plain ASCII.
    TTipoAtendimento tipo(const char* cod, const QString& descricao, const char* codValido)
    {
        TTipoAtendimento tipo;
        tipo.setCod(QString::fromLatin1(cod));
        tipo.setDescricao(descricao);
        tipo.setCodValido(QString::fromLatin1(codValido));
        return tipo;
    }
};

} // namespace

// One loop puts six tables through the same steps: add a row, compare the whole list with the
// table, then look up a present, an absent and a quoted code. A new read-only table needs one more
// entry in the list.
TEST_F(TabelasCodigo, TabelasDeLeituraListamPorCodigoEAchamUmCodigo)
{
    const std::vector<TabelaLeitura> tabelas{
        {"saida_paciente",
         [] { return lerCodigos(TSaidaPaciente::carregarSaidaPaciente(), &TSaidaPaciente::getCod); },
         [](const QString& c) { return descricao<TSaidaPaciente>(TSaidaPaciente::pesquisarSaidaPaciente(c)); }},
        {"tipo_tratamento",
         [] { return lerCodigos(TTipoTratamento::carregarTipoTratamento(), &TTipoTratamento::getCod); },
         [](const QString& c) { return descricao<TTipoTratamento>(TTipoTratamento::pesquisarTipoTratamento(c)); }},
        {"tipo_demanda", [] { return lerCodigos(TTipoDemanda::carregarTipoDemanda(), &TTipoDemanda::getCod); },
         [](const QString& c) { return descricao<TTipoDemanda>(TTipoDemanda::pesquisarTipoDemanda(c)); }},
        {"estado_nutricional",
         [] { return lerCodigos(TEstadoNutricional::buscarEstadoNutricional(), &TEstadoNutricional::getCod); },
         [](const QString& c) {
             // The method name is spelled this way in the entity, and the error header expected in
             // the failure test repeats the spelling.
             return descricao<TEstadoNutricional>(TEstadoNutricional::pesquisarestadonutriconal(c));
         }},
        {"tratamento_tfd", [] { return codigos(TTratamentoTFD::carregarTratamentoTFD()); },
         [](const QString& c) { return descricao<TTratamentoTFD>(TTratamentoTFD::pesquisarTratamentoTFD(c)); }},
        {"raca_cor", [] { return codigos(TRacaCor::buscarRacaCor()); },
         [](const QString& c) { return descricao<TRacaCor>(TRacaCor::pesquisarRacaCor(c)); }},
    };
    for (const TabelaLeitura& tabela : tabelas) {
        // The assertions are shared by all the tables, so a failure needs the table's name to be
        // traceable.
        SCOPED_TRACE(tabela.nome);
        const QString nome = QString::fromLatin1(tabela.nome);
        // A table name cannot be a bound parameter, hence the text substitution. The doubled quote
        // is SQL for a single one, so the stored text is D'ÁVILA, which tests an apostrophe and an
        // accent together.
        ambiente->executar(QStringLiteral("INSERT INTO %1 (cod, descricao) VALUES ('00', 'D''ÁVILA')").arg(nome));

        QStringList esperados;
        // The expected codes come from the table itself and not from a fixed list, so the check
        // holds whatever rows the table starts with.
        QSqlQuery todos(ambiente->verificacao());
        ASSERT_TRUE(todos.exec(QStringLiteral("SELECT cod FROM %1 ORDER BY cod").arg(nome)));
        while (todos.next())
            esperados << todos.value(0).toString();
        // The added row plus at least two others: with fewer, the comparison would say little
        // about order.
        ASSERT_GE(esperados.size(), 3);
        EXPECT_EQ(tabela.codigosListados(), esperados);

        EXPECT_EQ(tabela.descricaoDe(QStringLiteral("00")), QStringLiteral("D'ÁVILA"));
        EXPECT_EQ(tabela.descricaoDe(QStringLiteral("77")), std::nullopt);
        // If this text were pasted into the query, the condition would read cod = '0'OR'1'='1',
        // true for every row, and some description would come back. Finding nothing shows that it
        // is compared as a plain value.
        EXPECT_EQ(tabela.descricaoDe(QStringLiteral("0'OR'1'='1")), std::nullopt);
    }
    // A code that is not found is an ordinary answer, so no message may appear.
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Types 13 to 16 are never listed but found by their code, and count for the
// highest code.
TEST_F(TabelasCodigo, TiposDeAtendimento13A16NaoSaoListadosMasSaoAchados)
{
    // Code 20 lies outside the range 13 to 16. It is the inserted type that must show up in the
    // list, and it becomes the highest code.
    for (const char* cod : {"13", "14", "15", "16", "20"}) {
        const TTipoAtendimento novo = tipo(cod, QStringLiteral("TIPO ") + QLatin1String(cod), "99");
        EXPECT_EQ(TTipoAtendimento::inserirTipoAtendimento(&novo), 1);
    }
    // Builds a list of five equal texts, one confirmation for each insert of the loop.
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList(5, QStringLiteral("Tipo de Atendimento inserido com sucesso!")));

    // The order is numeric: sorted as text, "20" would stand between "2" and "3".
    const QStringList listados = lerCodigos(TTipoAtendimento::buscarTiposAtendimento(), &TTipoAtendimento::getCod);
    EXPECT_EQ(listados, (QStringList{"1", "2", "3", "4", "5", "6", "20"}));
    const auto quatorze = TTipoAtendimento::buscarTipoAtendimento(QStringLiteral("14"));
    ASSERT_NE(quatorze, nullptr);
    EXPECT_EQ(quatorze->getDescricao(), QStringLiteral("TIPO 14"));
    EXPECT_EQ(quatorze->getCodValido(), QStringLiteral("99"));
    EXPECT_EQ(TTipoAtendimento::buscarTipoAtendimento(QStringLiteral("77")), nullptr);
    // Also a numeric comparison, since as text "6" would be higher than "20".
    EXPECT_EQ(TTipoAtendimento::getMaxCodigo(), 20);

    // the prefix search of the DAO (no entity operation) runs on the numbered column
    TFirebirdTipoAtendimentoDAO dao;
    // The five matches are 1, 13, 14, 15 and 16, so this search returns the types that the general
    // list leaves out.
    EXPECT_EQ(lerCodigos(dao.buscarTiposAtendimentoCodigo(QStringLiteral("1")), &TTipoAtendimento::getCod).size(), 5);

    // An empty table gives 0 as its highest code, which differs from the -1 expected when the
    // query fails.
    ambiente->executar(QStringLiteral("DELETE FROM tipo_atendimento"));
    EXPECT_EQ(TTipoAtendimento::getMaxCodigo(), 0);
}

// Success is confirmed only when the update changed a row.
TEST_F(TabelasCodigo, AtualizacaoDeTipoDeAtendimentoSoConfirmaQuandoMudouUmaLinha)
{
    const TTipoAtendimento eletivo = tipo("1", QStringLiteral("ELETIVO PROGRAMADO"), "01");
    EXPECT_TRUE(TTipoAtendimento::atualizarTipoAtendimento(&eletivo));
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{"Tipo de Atendimento atualizado com sucesso!"});
    // The kind of message separates the two outcomes of an update: information when a row changed,
    // a warning when none did.
    EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Informacao);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT descricao FROM tipo_atendimento WHERE cod = 1")),
              QStringLiteral("ELETIVO PROGRAMADO"));

    plataforma().mensagens.clear();
    // Counted beforehand to prove that updating a missing code does not insert it.
    const int antes = contar(QStringLiteral("SELECT COUNT(*) FROM tipo_atendimento"));
    const TTipoAtendimento inexistente = tipo("77", QStringLiteral("NOVO"), "77");
    EXPECT_FALSE(TTipoAtendimento::atualizarTipoAtendimento(&inexistente));
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{"Tipo de Atendimento não foi atualizado!"});
    EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM tipo_atendimento")), antes);

    plataforma().mensagens.clear();
    // A delete reports its outcome by the return value alone: true for the stored row, false once
    // it is gone, and false for a code that is not a number. None of the three shows a message.
    EXPECT_TRUE(TTipoAtendimento::deletarTipoAtendimento(QStringLiteral("1")));
    EXPECT_FALSE(TTipoAtendimento::deletarTipoAtendimento(QStringLiteral("1")));
    EXPECT_FALSE(TTipoAtendimento::deletarTipoAtendimento(QStringLiteral("abc")));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// The column is numeric while the entity holds its code as text, so "1A" fails on conversion.
// Insert and search each show an error and return their own failure value, 0 and nullptr.
TEST_F(TabelasCodigo, CodigoDeTipoDeAtendimentoQueNaoENumeroMostraOErro)
{
    const TTipoAtendimento invalido = tipo("1A", QStringLiteral("X"), "01");
    EXPECT_EQ(TTipoAtendimento::inserirTipoAtendimento(&invalido), 0);
    EXPECT_EQ(TTipoAtendimento::buscarTipoAtendimento(QStringLiteral("1A")), nullptr);
    // The size must be certain before the elements are read by index: element 0 comes from the
    // insert, element 1 from the search.
    ASSERT_EQ(plataforma().mensagens.size(), 2u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
    // An error text has two parts: a header naming the unit and the method, with a blank before
    // the line break, and then the cause. For the search only the header is compared.
    EXPECT_EQ(plataforma().mensagens[0].texto,
              QStringLiteral("#Erro : unitTipoAtendimento.inserirTipoAtendimento(param1) \r\n"
                             "'1A' não é um valor inteiro válido."));
    EXPECT_TRUE(plataforma().mensagens[1].texto.startsWith(
        QStringLiteral("#Erro : unitTipoAtendimento.buscarTipoAtendimento(param1) \r\n")));
    // Runs after the two messages were checked, so whatever it shows does not disturb that count.
    EXPECT_FALSE(TTipoAtendimento::atualizarTipoAtendimento(&invalido));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM tipo_atendimento WHERE descricao = 'X'")), 0);
}

// Every insert of the code tables names its columns and runs, also where the
// table has more columns than the insert gives.
TEST_F(TabelasCodigo, TodaInsercaoDasTabelasDeCodigoRoda)
{
    const TTipoAtendimento tipoNovo = tipo("30", QStringLiteral("DOMICILIAR"), "30");
    TFirebirdTipoAtendimentoDAO daoTipo;
    EXPECT_EQ(daoTipo.inserirTipoAtendimento(&tipoNovo), 1);
    // A null entity is answered with -1, apart from the 1 that stands for one inserted row.
    EXPECT_EQ(daoTipo.inserirTipoAtendimento(nullptr), -1);

    TAtividade atividade;
    atividade.setCodigo(QStringLiteral("90"));
    atividade.setDescricao(QStringLiteral("PALESTRA"));
    TFirebirdAtividadeDAO daoAtividade;
    EXPECT_EQ(daoAtividade.inserirAtividade(&atividade), 1);

    TFaixaEtaria faixa;
    faixa.setCodigo(QStringLiteral("90"));
    faixa.setDescricao(QStringLiteral("100 ANOS OU MAIS"));
    TFirebirdFaixaEtariaDAO daoFaixa;
    EXPECT_EQ(daoFaixa.inserirFaixaEtaria(&faixa), 1);

    // Goes through the entity, yet adds no confirmation: the message list at the end of the test
    // has no text for it.
    TGrupoAtendimento grupo;
    grupo.setCodigo(QStringLiteral("90"));
    grupo.setDescricao(QStringLiteral("SAÚDE DO IDOSO"));
    EXPECT_EQ(TGrupoAtendimento::inserirGrupoAtendimento(&grupo), 1);

    // The same class carries a group and a program, and each insert needs just its own half filled
    // in. The group lands in grupo_atendimento and the program in programa.
    TGrupoPrograma grupoPrograma;
    grupoPrograma.setCodGrupo(QStringLiteral("91"));
    grupoPrograma.setDescricaoGrupo(QStringLiteral("SAÚDE MENTAL"));
    EXPECT_EQ(TGrupoPrograma::inserirGrupo(&grupoPrograma), 1);
    TGrupoPrograma programa;
    programa.setCodPrograma(QStringLiteral("90"));
    programa.setDescricaoPrograma(QStringLiteral("ACADEMIA DA SAÚDE"));
    EXPECT_EQ(TGrupoPrograma::inserirPrograma(&programa), 1);

    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM tipo_atendimento WHERE cod = 30 AND cod_valido = '30'")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM atividade WHERE codigo = '90' AND descricao = 'PALESTRA'")),
              1);
    // The insert does not give tip_requisicao, so the row keeps NULL there.
    EXPECT_EQ(
        contar(QStringLiteral("SELECT COUNT(*) FROM faixa_etaria WHERE codigo = '90' AND tip_requisicao IS NULL")), 1);
    // One code fills two columns, the numeric cod and the text codigo. The group inserted through
    // TGrupoPrograma, checked next, has to fill both as well.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM grupo_atendimento WHERE cod = 90 AND codigo = '90'")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM grupo_atendimento WHERE cod = 91 AND codigo = '91'")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM programa WHERE cod = 90")), 1);
    // The exact list also proves that the other four inserts were silent: three ran on the DAOs
    // and one on TGrupoAtendimento.
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{"Grupo inserido com sucesso!", "Programa inserido com sucesso!"}));
}

TEST_F(TabelasCodigo, AtividadesEFaixasEtariasPelosSeusDAOs)
{
    EXPECT_EQ(codigos(TAtividade::buscarTodasAtividade()), (QStringList{"01", "02", "03"}));

    TFirebirdAtividadeDAO atividades;
    TAtividade visita;
    visita.setCodigo(QStringLiteral("03"));
    visita.setDescricao(QStringLiteral("VISITA À ESCOLA"));
    EXPECT_TRUE(atividades.atualizarAtividade(&visita));
    EXPECT_EQ(atividades.buscarAtividade(QStringLiteral("03"))->getDescricao(), QStringLiteral("VISITA À ESCOLA"));
    EXPECT_EQ(codigos(atividades.buscarAtividades(QStringLiteral("0"))), (QStringList{"01", "02", "03"}));
    // The last element has quotes and a parenthesis that would close the list of codes and add a
    // condition if pasted into the SQL. As a value it matches no code.
    const QStringList escolhidos{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("1')OR('1'")};
    // Of the codes asked for, 03 drops out because its description has just become VISITA À
    // ESCOLA; that leaves 01.
    EXPECT_EQ(codigos(atividades.buscarAtividadesDescricao(QStringLiteral("ATENDIMENTO"), escolhidos)),
              QStringList{"01"});
    EXPECT_EQ(escolhidos[0], QStringLiteral("01")); // the caller's list is left as it was
    // An empty choice of codes must give an empty result, neither an SQL error nor the whole
    // table.
    EXPECT_TRUE(atividades.buscarAtividadesDescricao(QStringLiteral("A"), {}).empty());
    EXPECT_TRUE(atividades.deletarAtividade(QStringLiteral("03")));
    EXPECT_FALSE(atividades.deletarAtividade(QStringLiteral("03")));
    EXPECT_EQ(atividades.buscarAtividade(QStringLiteral("03")), nullptr);

    TFirebirdFaixaEtariaDAO faixas;
    TFaixaEtaria nova;
    nova.setCodigo(QStringLiteral("04"));
    nova.setDescricao(QStringLiteral("SEM TIPO"));
    ASSERT_EQ(faixas.inserirFaixaEtaria(&nova), 1);
    // Age range 04 was stored without a type, so the search for type P leaves it out, while the
    // search by code prefix below includes it.
    EXPECT_EQ(codigos(faixas.buscarFaixasEtariasTipo(QString(), QStringLiteral("P"))),
              (QStringList{"01", "02", "03"}));
    EXPECT_EQ(codigos(faixas.buscarFaixasEtarias(QStringLiteral("0"))), (QStringList{"01", "02", "03", "04"}));
    nova.setDescricao(QStringLiteral("RENOMEADA"));
    EXPECT_TRUE(faixas.atualizarFaixaEtaria(&nova));
    EXPECT_EQ(faixas.buscarFaixaEtaria(QStringLiteral("04"))->getDescricao(), QStringLiteral("RENOMEADA"));
    EXPECT_TRUE(faixas.deletarFaixaEtaria(QStringLiteral("04")));
    // The row is gone, so the update changes nothing and answers false; a null entity gets the
    // same answer.
    EXPECT_FALSE(faixas.atualizarFaixaEtaria(&nova));
    EXPECT_FALSE(faixas.atualizarFaixaEtaria(nullptr));
}

TEST_F(TabelasCodigo, SecretariaDoMunicipioEAUltimaDeVarias)
{
    const auto maceio = TSecretariaMunicipal::buscarSecretariaMunicipal(QStringLiteral("2704302"));
    ASSERT_NE(maceio, nullptr);
    EXPECT_EQ(maceio->getNemp2(), QStringLiteral("SECRETARIA MUNICIPAL DE SAUDE DE MACEIO"));
    EXPECT_EQ(maceio->getMunicipio()->getCodigoDv(), QStringLiteral("2704302"));
    EXPECT_EQ(TSecretariaMunicipal::buscarSecretariaMunicipal(QStringLiteral("9999999")), nullptr);

    ambiente->executar(QStringLiteral("INSERT INTO secretaria_municipal (mun_res2, nemp2) "
                                      "VALUES ('2704302', 'SECRETARIA ZETA')"));
    // Two rows now share municipality 2704302, and the search returns the one added last.
    EXPECT_EQ(TSecretariaMunicipal::buscarSecretariaMunicipal(QStringLiteral("2704302"))->getNemp2(),
              QStringLiteral("SECRETARIA ZETA"));

    // SECRETARIA ZETA does not carry the searched text, so each municipality appears once although
    // 2704302 has two rows.
    const auto lista = TSecretariaMunicipal::buscarTodasSecretariaMunicipal(QStringLiteral("SECRETARIA MUNICIPAL DE"));
    QStringList municipios;
    for (const auto& secretaria : lista)
        municipios << secretaria->getMunicipio()->getCodigoDv();
    EXPECT_EQ(municipios, (QStringList{"2700300", "2704302"}));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// One attendance group, written and read under either name of its code.
TEST_F(TabelasCodigo, GrupoDeAtendimentoRespondePorCodECodigo)
{
    TGrupoAtendimento grupo;
    grupo.setCodigo(QStringLiteral("7"));
    grupo.setDescricao(QStringLiteral("SAÚDE DO TRABALHADOR"));
    ASSERT_EQ(TGrupoAtendimento::inserirGrupoAtendimento(&grupo), 1);
    // The row was written by TGrupoAtendimento and is read here by TGrupoPrograma, which proves
    // that both work on one table.
    EXPECT_EQ(TGrupoPrograma::getMaxCodigoGrupo(), 7);
    const auto grupos = TGrupoPrograma::carregarGrupos();
    EXPECT_EQ(lerCodigos(grupos, &TGrupoPrograma::getCodGrupo), (QStringList{"1", "2", "3", "7"}));
    EXPECT_EQ(grupos.back()->getDescricaoGrupo(), QStringLiteral("SAÚDE DO TRABALHADOR"));

    // The opposite direction: written by TGrupoPrograma, read by TGrupoAtendimento.
    TGrupoPrograma peloRegistro;
    peloRegistro.setCodGrupo(QStringLiteral("8"));
    peloRegistro.setDescricaoGrupo(QStringLiteral("SAÚDE DA CRIANÇA"));
    ASSERT_EQ(TGrupoPrograma::inserirGrupo(&peloRegistro), 1);
    const auto oito = TGrupoAtendimento::buscarGrupoAtendimento(QStringLiteral("8"));
    ASSERT_NE(oito, nullptr);
    EXPECT_EQ(oito->getDescricao(), QStringLiteral("SAÚDE DA CRIANÇA"));

    EXPECT_EQ(codigos(TGrupoAtendimento::buscarGruposAtendimento(QString(), QStringLiteral("SAÚDE"))),
              (QStringList{"3", "8", "2", "7"})); // by description
    // Group 1 is missing from the search above because its description lacks SAÚDE. The full list
    // puts it first and keeps the others in the same order.
    EXPECT_EQ(codigos(TGrupoAtendimento::buscarTodosGruposAtendimento()), (QStringList{"1", "3", "8", "2", "7"}));
    TFirebirdGrupoAtendimentoDAO dao;
    EXPECT_EQ(codigos(dao.buscarGruposAtendimentoCodigo(QStringLiteral("8"))), QStringList{"8"});

    oito->setDescricao(QStringLiteral("SAÚDE DA CRIANÇA E DO ADOLESCENTE"));
    // The raw pointer is lent for the call; the test keeps ownership and uses the same object
    // again after the row is deleted.
    EXPECT_TRUE(TGrupoAtendimento::atualizarGrupoAtendimento(oito.get()));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT descricao FROM grupo_atendimento WHERE cod = 8")),
              QStringLiteral("SAÚDE DA CRIANÇA E DO ADOLESCENTE"));
    EXPECT_TRUE(TGrupoAtendimento::deletarGrupoAtendimento(QStringLiteral("8")));
    EXPECT_FALSE(TGrupoAtendimento::deletarGrupoAtendimento(QStringLiteral("8")));
    EXPECT_FALSE(TGrupoAtendimento::atualizarGrupoAtendimento(oito.get()));
    // The highest code is worked out from the rows present, so it falls from 8 back to 7 after the
    // delete.
    EXPECT_EQ(TGrupoPrograma::getMaxCodigoGrupo(), 7);

    // a code that cannot be a number is refused, and nothing is stored
    plataforma().mensagens.clear();
    grupo.setCodigo(QStringLiteral("X1"));
    EXPECT_EQ(TGrupoAtendimento::inserirGrupoAtendimento(&grupo), -1);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(
        QStringLiteral("#Erro : unitGrupoAtendimento.inserirGrupoAtendimento(param1)\r\n")));
    // Groups 1, 2 and 3 from the start plus group 7.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM grupo_atendimento")), 4);
}

// Every listed operation is run with the connection closed and must return its failure value: an
// empty list, a null pointer, 0, -1 or false, depending on the method.
TEST_F(TabelasCodigo, FalhasMostramOCabecalhoDeCadaOperacao)
{
    const TTipoAtendimento tipoNovo = tipo("40", QStringLiteral("X"), "40");
    TGrupoAtendimento grupo;
    grupo.setCodigo(QStringLiteral("40"));
    // Each entry pairs the expected header with a callable that is true when the operation gave
    // its failure value. Some callables capture tipoNovo and grupo by reference, so both must be
    // declared before the list and outlive it.
    std::vector<FalhaEsperada> casos {
        {"unitSaidaPaciente.carregarSaidaPaciente(param1) ",
         [] { return TSaidaPaciente::carregarSaidaPaciente().empty(); }},
        {"unitSaidaPaciente.pesquisarSaidaPaciente ", [] { return !TSaidaPaciente::pesquisarSaidaPaciente("01"); }},
        {"unitTipoTratamento.carregarTipoTratamento(param1) ",
         [] { return TTipoTratamento::carregarTipoTratamento().empty(); }},
        {"unitTipoTratamento.pesquisarTipoTratamento ", [] { return !TTipoTratamento::pesquisarTipoTratamento("01"); }},
        {"unitTipoDemanda.carregarTipoDemanda(param1) ", [] { return TTipoDemanda::carregarTipoDemanda().empty(); }},
        {"unitTipoDemanda.pesquisarTipoDemanda ", [] { return !TTipoDemanda::pesquisarTipoDemanda("01"); }},
        {"unitEstadoNutricional.buscarEstadoNutricional(param1) ",
         [] { return TEstadoNutricional::buscarEstadoNutricional().empty(); }},
        {"unitEstadoNutricional.pesquisarestadonutriconal ",
         [] { return !TEstadoNutricional::pesquisarestadonutriconal("01"); }},
        {"unitTratamentoTFD.carregarTratamentoTFD(param1) ",
         [] { return TTratamentoTFD::carregarTratamentoTFD().empty(); }},
        {"unitTratamentoTFD.pesquisarTratamentoTFD ", [] { return !TTratamentoTFD::pesquisarTratamentoTFD("01"); }},
        {"unitRacaCor.buscarRacaCor ", [] { return TRacaCor::buscarRacaCor().empty(); }},
        {"unitRacaCor.pesquisarRacaCor ", [] { return !TRacaCor::pesquisarRacaCor("01"); }},
        {"unitAtividade.buscarTodasAtividade ", [] { return TAtividade::buscarTodasAtividade().empty(); }},
        {"unitTipoAtendimento.inserirTipoAtendimento(param1) ",
         [&] { return TTipoAtendimento::inserirTipoAtendimento(&tipoNovo) == 0; }},
        {"unitTipoAtendimento.buscarTipoAtendimento(param1) ",
         [] { return !TTipoAtendimento::buscarTipoAtendimento("1"); }},
        {"unitTipoAtendimento.buscarTiposAtendimento(param1) ",
         [] { return TTipoAtendimento::buscarTiposAtendimento().empty(); }},
        {"unitTipoAtendimento.getMaxCodigo", [] { return TTipoAtendimento::getMaxCodigo() == -1; }},
        // the writes whose failure the entity keeps quiet return false without a message
        {"", [&] { return !TTipoAtendimento::deletarTipoAtendimento("1"); }},
        {"unitSecretariaMunicipal.buscarSecretariaMunicipal(param1)",
         [] { return !TSecretariaMunicipal::buscarSecretariaMunicipal("2704302"); }},
        {"unitSecretariaMunicipal.buscarTodasSecretariaMunicipal(param1)",
         [] { return TSecretariaMunicipal::buscarTodasSecretariaMunicipal("S").empty(); }},
        {"unitGrupoAtendimento.inserirGrupoAtendimento(param1)",
         [&] { return TGrupoAtendimento::inserirGrupoAtendimento(&grupo) == -1; }},
        {"unitGrupoAtendimento.buscarGrupoAtendimento(param1) ",
         [] { return !TGrupoAtendimento::buscarGrupoAtendimento("1"); }},
        {"unitGrupoAtendimento.buscarGruposAtendimento(param1, param2)",
         [] { return TGrupoAtendimento::buscarGruposAtendimento("", "").empty(); }},
        {"unitGrupoAtendimento.buscarTodosGruposAtendimento(param1, param2)",
         [] { return TGrupoAtendimento::buscarTodosGruposAtendimento().empty(); }},
        {"", [] { return !TGrupoAtendimento::deletarGrupoAtendimento("1"); }},
        {"", [&] { return !TGrupoAtendimento::atualizarGrupoAtendimento(&grupo); }},
    };
    ASSERT_FALSE(TRacaCor::buscarRacaCor().empty()); // opens the shared connection
    // The callables have not run yet: building the list stores them without querying, so the
    // connection can be closed at this point.
    TDAOFactory::getDAOFactory(1)->desconectar();
    conferirFalhas(plataforma(), casos);
    // an update that fails is reported like one that changed nothing
    plataforma().mensagens.clear();
    EXPECT_FALSE(TTipoAtendimento::atualizarTipoAtendimento(&tipoNovo));
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{"Tipo de Atendimento não foi atualizado!"});
    // the DAOs themselves raise, also where they answer bool
    TFirebirdAtividadeDAO atividades;
    TAtividade atividade;
    atividade.setCodigo(QStringLiteral("01"));
    TFirebirdFaixaEtariaDAO faixas;
    TFaixaEtaria faixa;
    faixa.setCodigo(QStringLiteral("01"));
    // With a working connection, false means that no row matched. The exception keeps a database
    // error from passing for that answer.
    EXPECT_THROW(atividades.atualizarAtividade(&atividade), ErroBanco);
    EXPECT_THROW(atividades.deletarAtividade(QStringLiteral("01")), ErroBanco);
    EXPECT_THROW(faixas.atualizarFaixaEtaria(&faixa), ErroBanco);
    EXPECT_THROW(faixas.deletarFaixaEtaria(QStringLiteral("01")), ErroBanco);
    // The factory is shared, so the connection is opened again and then proved usable by a real
    // query.
    TDAOFactory::getDAOFactory(1)->conectar();
    EXPECT_FALSE(TRacaCor::buscarRacaCor().empty());
}
