// What the requisition families share: a number is unique only within its
// kind, procedures are written one by one, and each family's own rules
// (cancellations that repeat, the use flag, the received requisition's
// 64-bit CNS numbers and its insert message).
#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitTransacaoFirebird.h"
#include "core/model/unitDAOFactory.h"
#include "core/reports/unitDMRelatorios.h"
#include "requisitions/model/unitRequisicaoCancelada.h"
#include "requisitions/model/unitRequisicaoCanceladaDAO.h"
#include "requisitions/model/unitRequisicaoDAO.h"
#include "requisitions/model/unitRequisicaoDistribuida.h"
#include "requisitions/model/unitRequisicaoDistribuidaDAO.h"
#include "requisitions/model/unitRequisicaoRecebidaDAO.h"
#include "requisitions/model/unitRequisicaoRejeitadaDAO.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/TesteRequisicoes.h"

#include <QProgressBar>
#include <QSqlQuery>
#include <functional>

namespace {

// Puts the normal, rejected, received, cancelled and distributed requisitions through the same
// kinds of check on the test database. Most tests hold a table of cases whose lambdas call the DAO
// or the entity, and one loop runs them and compares the stored rows, read by plain SQL apart from
// the DAO. The number below is shared by the tests, which tell rows apart by kind. Message boxes
// are collected in plataforma().mensagens, where the tests look for them or check that none
// appeared.
const QString numero = QStringLiteral("00000019");

class FamiliasRequisicao : public TesteComBanco {
protected:
    int contar(const QString& sql) { return ambiente->consultar(sql).toInt(); }
    // Returns the first column of every row as text, so queries that need several columns join
    // them with ||. A query that fails marks the test as failed but does not stop it, and the list
    // comes back empty.
    QStringList valores(const QString& sql)
    {
        QSqlQuery q(ambiente->verificacao());
        EXPECT_TRUE(q.exec(sql));
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
};

// Three procedures go in and the second breaks the unique code. The normal and rejected families
// pass over it, store the first and third and answer 2. The received family goes no further than
// the failure and answers 0, yet the first row stays stored.
TEST_F(FamiliasRequisicao, ProcedimentosComOSegundoFalhando)
{
    // The second repeats the first's code, which the requisition holds once.
    const QStringList codigos = {QStringLiteral("0101010010"), QStringLiteral("0101010010"),
                                 QStringLiteral("0102010056")};
    // The lambdas below hold the factory and the three entities by reference, so these must be
    // declared before the cases and live until the loop ends.
    const auto fabrica = TDAOFactory::getDAOFactory(1);
    struct Caso {
        const char* familia;
        const char* tabela;
        std::function<int()> inserir;
        // The answer and the stored rows are checked apart because they need not agree: the
        // received family answers 0 with one row in the table.
        int resposta;
        QStringList guardados;
    };
    TRequisicao requisicao;
    requisicao.setCodigo(numero);
    requisicao.setTipRequisicao(QStringLiteral("P"));
    requisicao.setProcedimentos(procedimentosRequisicao(codigos));
    TRequisicaoRejeitada rejeitada;
    rejeitada.setCodigo(numero);
    rejeitada.setTipRequisicao(QStringLiteral("P"));
    rejeitada.getProcedimentos() = procedimentosRequisicao(codigos);
    TRequisicaoRecebida recebida;
    recebida.setCodigo(numero);
    recebida.setTipRequisicao(QStringLiteral("P"));
    recebida.getProcedimentos() = procedimentosRequisicao(codigos);
    const Caso casos[] = {
        {"requisicao", "procedimento_requisicao",
         [&] { return fabrica->getRequisicaoDAO()->inserirProcedimentosRequisicao(&requisicao); }, 2,
         {codigos[0], codigos[2]}},
        {"rejeitada", "procedimento_rejeitado",
         [&] { return fabrica->getRequisicaoRejeitadaDAO()->inserirProcedimentosRejeitados(&rejeitada); }, 2,
         {codigos[0], codigos[2]}},
        {"recebida", "procedimento_recebido",
         [&] { return fabrica->getRequisicaoRecebidaDAO()->inserirProcedimentosRecebidos(&recebida); }, 0,
         {codigos[0]}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.familia);
        EXPECT_EQ(caso.inserir(), caso.resposta);
        // A table name cannot be a bound parameter, so it is put into the text with arg. The ORDER
        // BY gives the rows a fixed order to compare with guardados.
        EXPECT_EQ(valores(QStringLiteral("SELECT cod_procedimento FROM %1 ORDER BY cod_procedimento")
                              .arg(QLatin1String(caso.tabela))),
                  caso.guardados);
    }
    // The received insert leaves the position empty; it reads as 0.
    const auto lidos = fabrica->getRequisicaoRecebidaDAO()->buscarTodosProcedimentosRecebidos(numero, QStringLiteral("P"));
    ASSERT_EQ(lidos.size(), 1u);
    EXPECT_EQ(lidos[0]->getIndProcedimento(), 0);
    // A stored 0 and a null both read as 0 through the entity, so the null is counted in SQL.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM procedimento_recebido WHERE ind_procedimento IS NULL")), 1);
}

TEST_F(FamiliasRequisicao, ONumeroDeUmTipoNaoTocaODeOutro)
{
    const auto fabrica = TDAOFactory::getDAOFactory(1);
    const QString p = QStringLiteral("P");
    const QString m = QStringLiteral("M");
    // Each of the five tables gets the same number twice, once as P and once as M, with the
    // watched column at its old value: N for the use flag, X for the others.
    for (const QString& tipo : {p, m}) {
        ambiente->executar(QStringLiteral("INSERT INTO requisicao (codigo, tip_requisicao, usuariopac) VALUES (?, ?, 'X')"),
                           {numero, tipo});
        ambiente->executar(QStringLiteral("INSERT INTO requisicao_cancelada (cod_requisicao, tip_requisicao,"
                                          " motivo_cancelamento) VALUES (?, ?, 'X')"),
                           {numero, tipo});
        ambiente->executar(QStringLiteral("INSERT INTO requisicao_distribuida (codigo, tip_requisicao, flg_usada)"
                                          " VALUES (?, ?, 'N')"),
                           {numero, tipo});
        ambiente->executar(QStringLiteral("INSERT INTO requisicao_rejeitada (codigo, tip_requisicao, motivo_nome)"
                                          " VALUES (?, ?, 'X')"),
                           {numero, tipo});
        ambiente->executar(QStringLiteral("INSERT INTO requisicao_recebida (codigo, tip_requisicao, usuariopac)"
                                          " VALUES (?, ?, 'X')"),
                           {numero, tipo});
    }
    // The entities are all of kind P and fill only the key and the watched column. An update that
    // looked at the number alone would change the M row too, and the comparison in the loop would
    // show it.
    TRequisicao requisicao;
    requisicao.setCodigo(numero);
    requisicao.setTipRequisicao(p);
    requisicao.setUsuariopac(QStringLiteral("NOVO"));
    TRequisicaoCancelada cancelada;
    cancelada.setCodRequisicao(numero);
    cancelada.setTipRequisicao(p);
    cancelada.setMotivoCancelamento(QStringLiteral("NOVO"));
    TRequisicaoDistribuida distribuida;
    distribuida.setCodigo(numero);
    distribuida.setTipRequisicao(p);
    distribuida.setFlgUsada(QStringLiteral("S"));
    TRequisicaoRejeitada rejeitada;
    rejeitada.setCodigo(numero);
    rejeitada.setTipRequisicao(p);
    rejeitada.setMotivoNome(QStringLiteral("NOVO"));
    TRequisicaoRecebida recebida;
    recebida.setCodigo(numero);
    recebida.setTipRequisicao(p);
    recebida.setUsuariopac(QStringLiteral("NOVO"));

    struct Caso {
        const char* tabela;
        const char* coluna;      // the column the update changes
        const char* antigo;      // its value before and after
        const char* novo;
        // The calls are kept as functions so that they run inside the loop, in the order update,
        // delete, delete again.
        std::function<bool()> atualizar;
        std::function<bool()> excluir;
    };
    const Caso casos[] = {
        {"requisicao", "usuariopac", "X", "NOVO", [&] { return fabrica->getRequisicaoDAO()->atualizarRequisicao(&requisicao); },
         [&] { return fabrica->getRequisicaoDAO()->deletarRequisicao(numero, p); }},
        {"requisicao_cancelada", "motivo_cancelamento", "X", "NOVO",
         [&] { return fabrica->getRequisicaoCanceladaDAO()->atualizarRequisicaoCancelada(&cancelada); },
         [&] { return fabrica->getRequisicaoCanceladaDAO()->deletarRequisicaoCancelada(numero, p); }},
        {"requisicao_distribuida", "flg_usada", "N", "S",
         [&] { return fabrica->getRequisicaoDistribuidaDAO()->alterarRequisicaoDistribuida(&distribuida); },
         [&] { return fabrica->getRequisicaoDistribuidaDAO()->deletarRequisicaoDistribuida(numero, p); }},
        {"requisicao_rejeitada", "motivo_nome", "X", "NOVO",
         [&] { return fabrica->getRequisicaoRejeitadaDAO()->atualizarRequisicaoRejeitada(&rejeitada); },
         [&] { return fabrica->getRequisicaoRejeitadaDAO()->deletarRequisicaoRejeitada(numero, p); }},
        {"requisicao_recebida", "usuariopac", "X", "NOVO",
         [&] { return fabrica->getRequisicaoRecebidaDAO()->atualizarRequisicaoRecebida(&recebida); },
         [&] { return fabrica->getRequisicaoRecebidaDAO()->deletarRequisicaoRecebida(numero, p); }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tabela);
        // Gives one line for each kind, M before P. For the distributed table the lines go from
        // M=N and P=N to M=N and P=S after the update, and only M=N is left after the delete.
        const QString linhas = QStringLiteral("SELECT tip_requisicao || '=' || %1 FROM %2 ORDER BY tip_requisicao")
                                   .arg(QLatin1String(caso.coluna), QLatin1String(caso.tabela));
        EXPECT_TRUE(caso.atualizar());
        const QString antigo = QString::fromLatin1(caso.antigo);
        const QString novo = QString::fromLatin1(caso.novo);
        EXPECT_EQ(valores(linhas), (QStringList{QStringLiteral("M=") + antigo, QStringLiteral("P=") + novo}));
        EXPECT_TRUE(caso.excluir());
        EXPECT_EQ(valores(linhas), QStringList{QStringLiteral("M=") + antigo});
        // The M row with the same number is still there, so false shows that the delete counts
        // rows of the given kind only.
        EXPECT_FALSE(caso.excluir()) << "nothing left of that kind";
    }

    // The use flag and the distribution act on one kind as well.
    ambiente->executar(QStringLiteral("INSERT INTO requisicao_distribuida (codigo, tip_requisicao, flg_usada)"
                                      " VALUES (?, 'A', 'N')"),
                       {numero});
    // The loop has removed the P row, so the table now holds the M row and the A row just added.
    // That is why the search for P further down answers 0 and the one without a kind answers 2.
    const auto distribuidas = fabrica->getRequisicaoDistribuidaDAO();
    // The flag goes from N to C here and then to S in registrarUsoRequisicao, so the final query
    // shows S.
    EXPECT_TRUE(distribuidas->atualizarRequisicaoDistribuida(numero, QStringLiteral("C"), QStringLiteral("A")));
    // The month is given with a slash and stored without it: 05/2010 becomes 052010.
    EXPECT_TRUE(distribuidas->distribuirRequisicao(numero, QStringLiteral("05/2010"), QStringLiteral("9820021"),
                                                   QStringLiteral("A")));
    EXPECT_TRUE(distribuidas->registrarUsoRequisicao(numero, QStringLiteral("S"), QStringLiteral("06/2010"),
                                                     QStringLiteral("9820011"), QStringLiteral("A")));
    // Joining a null with || makes the whole text null, so COALESCE puts a dash in its place. The
    // untouched M row, with flag N and no months, reads as MN--.
    EXPECT_EQ(valores(QStringLiteral("SELECT tip_requisicao || flg_usada || COALESCE(mes_distribuicao, '-') ||"
                                     " COALESCE(mes_usada, '-') FROM requisicao_distribuida ORDER BY tip_requisicao")),
              (QStringList{QStringLiteral("AS052010062010"), QStringLiteral("MN--")}));
    EXPECT_EQ(distribuidas->existeRequisicaoDistribuidaPorTipo(numero, QStringLiteral("P")), 0);
    EXPECT_EQ(distribuidas->existeRequisicaoDistribuida(numero), 2) << "every kind";
}

TEST_F(FamiliasRequisicao, CancelamentoRepetidoGuardaDuasLinhas)
{
    TRequisicaoCancelada cancelada;
    cancelada.setCodRequisicao(numero);
    cancelada.setTipRequisicao(QStringLiteral("M"));
    // The reason carries a line break, double quotes, an apostrophe and an accented letter, which
    // must come back exactly as they went in.
    cancelada.setMotivoCancelamento(QStringLiteral("RASURADA\r\nPELO \"PACIENTE\" D'ÁVILA"));
    EXPECT_EQ(TRequisicaoCancelada::inserirRequisicaoCancelada(&cancelada), 1);
    EXPECT_EQ(TRequisicaoCancelada::inserirRequisicaoCancelada(&cancelada), 1);
    // Null answers -1, the same value as a failed write, but shows no message box.
    EXPECT_EQ(TRequisicaoCancelada::inserirRequisicaoCancelada(nullptr), -1);
    EXPECT_TRUE(plataforma().mensagens.empty());

    const auto dao = TDAOFactory::getDAOFactory(1)->getRequisicaoCanceladaDAO();
    // The partial number 0000 finds both rows, which shows that the second insert added a row and
    // did not replace the first.
    EXPECT_EQ(dao->pesquisarRequisicoesCanceladasPorTipo(QStringLiteral("0000"), QStringLiteral("M")).size(), 2u);
    EXPECT_TRUE(dao->existeRequisicaoCancelada(numero, QStringLiteral("M")));
    EXPECT_FALSE(dao->existeRequisicaoCancelada(numero, QStringLiteral("P")));
    // The two rows are equal, so it does not matter which of them this search returns.
    const auto lida = dao->buscarRequisicaoCanceladaPorTipo(numero, QStringLiteral("M"));
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->getMotivoCancelamento(), u("RASURADA\r\nPELO \"PACIENTE\" D'ÁVILA"));
}

TEST_F(FamiliasRequisicao, EscritasDasEntidadesQueFalhamMostramACaixa)
{
    // The use flag of a number that has no form: nothing changes, and the
    // entity still answers true.
    EXPECT_TRUE(TRequisicaoDistribuida::atualizarRequisicaoDistribuida(numero, QStringLiteral("C"), QStringLiteral("P")));
    EXPECT_TRUE(plataforma().mensagens.empty());

    // Firebird can refuse to drop a table that an open connection still uses, so the program's
    // connection is closed before the drops. The checking connection is closed after them, before
    // the entities are called.
    TConexaoFirebird::finalizar();
    ambiente->executar(QStringLiteral("DROP TABLE requisicao_distribuida"));
    ambiente->executar(QStringLiteral("DROP TABLE requisicao_cancelada"));
    ambiente->fecharVerificacao();
    TRequisicaoCancelada cancelada;
    cancelada.setCodRequisicao(numero);
    cancelada.setTipRequisicao(QStringLiteral("P"));
    struct Caso {
        const char* assinatura;
        // True when the entity gave its own failure answer: false for the use flag, -1 for the
        // insert.
        std::function<bool()> falhou;
    };
    // The first lambda captures nothing because numero has namespace scope; the second needs the
    // local cancelada.
    const Caso casos[] = {
        {"#Erro : unitRequisicaoDistribuida.atualizarRequisicaoDistribuida(param1, param2)\r\n",
         [] { return !TRequisicaoDistribuida::atualizarRequisicaoDistribuida(numero, QStringLiteral("C"),
                                                                            QStringLiteral("P")); }},
        {"#Erro : unitRequisicaoCancelada.inserirRequisicaoCancelada(param1)\r\n",
         [&] { return TRequisicaoCancelada::inserirRequisicaoCancelada(&cancelada) == -1; }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.assinatura);
        // Empties the list so that the count of one covers this case alone and not the box of the
        // case before.
        plataforma().mensagens.clear();
        EXPECT_TRUE(caso.falhou());
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
        // Only the start is compared; what follows the signature in the box is left open.
        EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(QString::fromUtf8(caso.assinatura)));
    }
}

TEST_F(FamiliasRequisicao, RecebidaLidaEGravadaDeNovoSemMudarNada)
{
    const auto dao = TDAOFactory::getDAOFactory(1)->getRequisicaoRecebidaDAO();
    EXPECT_EQ(dao->getNumRegistros(), 0);
    // The exam date is left unset on purpose, to see it come back as an invalid date.
    TRequisicaoRecebida r;
    r.setCodigo(numero);
    r.setTipRequisicao(QStringLiteral("A"));
    r.setCodMunReside(QStringLiteral("2704302"));
    r.setCompetencia(QStringLiteral("032010"));
    r.setDatNascimento(QDate(1970, 5, 1));
    r.setQte(2);
    r.setTotal(1234.56);
    // These numbers have 15 digits, far above the 2147483647 that a 32-bit integer can hold. A
    // narrower type anywhere between the setter and the column would change them.
    r.setCnsUsuario(Q_INT64_C(898001160660004));
    r.setCnsProfissional(Q_INT64_C(980016287390004));
    r.setFlgCriticaNome(QStringLiteral("S"));
    ASSERT_EQ(dao->inserirRequisicaoRecebida(&r), 1);

    const auto lida = dao->buscarRequisicaoRecebida(numero, QStringLiteral("A"));
    ASSERT_TRUE(lida);
    EXPECT_FALSE(lida->getDatExame().isValid()) << "an empty exam date is null";
    EXPECT_EQ(lida->getCnsUsuario(), Q_INT64_C(898001160660004));
    EXPECT_EQ(lida->getCnsProfissional(), Q_INT64_C(980016287390004));
    EXPECT_DOUBLE_EQ(lida->getTotal(), 1234.56);
    // Writes back the object just read, with nothing changed. The checks on relida then show
    // whether reading and writing lose a value between them.
    EXPECT_TRUE(dao->atualizarRequisicaoRecebida(lida.get()));
    const auto relida = dao->buscarRequisicaoRecebida(numero, QStringLiteral("A"));
    EXPECT_EQ(relida->getCnsUsuario(), Q_INT64_C(898001160660004));
    EXPECT_EQ(relida->getDatNascimento(), QDate(1970, 5, 1));
    EXPECT_EQ(relida->getQte(), 2);
    EXPECT_EQ(relida->getFlgCriticaNome(), QStringLiteral("S"));
    // What the tabulation reads beside the columns written.
    EXPECT_EQ(valores(QStringLiteral("SELECT municipio_residencia || '|' || COALESCE(cod_faixa_etaria, '-') || '|' ||"
                                     " COALESCE(grupo_atendimento, '-') FROM requisicao_recebida")),
              QStringList{QStringLiteral("2704302|-|-")});
    EXPECT_EQ(dao->getNumRegistros(), 1);

    // The same number and kind again: the insert's own message.
    try {
        // r still has the number and kind stored above, so the insert must throw. ADD_FAILURE is
        // reached only when it does not, and an exception of another type would leave the catch
        // untouched and fail the test.
        dao->inserirRequisicaoRecebida(&r);
        ADD_FAILURE() << "the insert went through";
    } catch (const ErroBanco& erro) {
        EXPECT_EQ(QString::fromUtf8(erro.what()),
                  u("Erro ao tentar inserir requisições. \rAtualize os estabelecimentos de saúde, e tente novamente"));
    }
    // A new QProgressBar has a maximum of 100, so a maximum of 1 shows that the search set it from
    // the row count, and the value of 1 that it advanced for the one row read.
    QProgressBar medidor;
    EXPECT_EQ(dao->buscarTodasRequisicoesRecebidas(&medidor).size(), 1u);
    EXPECT_EQ(medidor.maximum(), 1);
    EXPECT_EQ(medidor.value(), 1);
}

TEST_F(FamiliasRequisicao, RelatorioPorUnidadeFiltraPeloQueFoiDado)
{
    // Each text is a complete VALUES list with its own quotes, which is why it is inserted with
    // arg and not bound.
    for (const char* linha : {"'00000019', 'P', '032010', 'N', '9820021'", "'00000027', 'M', '032010', 'S', '9820021'",
                              "'00000035', 'P', '042010', 'C', '9820011'"}) {
        ambiente->executar(QStringLiteral("INSERT INTO requisicao_distribuida (codigo, tip_requisicao, mes_recebe,"
                                          " flg_usada, unidade_distribuicao) VALUES (%1)")
                               .arg(QLatin1String(linha)));
    }
    // The first code of each unit is the one the distributed rows carry in unidade_distribuicao
    // and the one the cases filter by.
    for (const char* unidade : {"'9820021', '982002', 'POSTO'", "'9820011', '982001', 'CEO'"})
        ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_cnes, nome) VALUES (%1)")
                               .arg(QLatin1String(unidade)));
    // An empty list or text leaves that filter out, so the first case returns all three forms. The
    // order of esperado counts as well: 00000027 comes before 00000019.
    struct Caso {
        QStringList tipos;
        QStringList situacoes;
        const char* mes;
        const char* unidade;
        QStringList esperado;
    };
    // With kinds P and M and flags S and C, 00000019 drops out because its flag is N, while
    // 00000027 (S) and 00000035 (C) stay. The last month contains a quote and SQL words; it is
    // compared as plain text, equals no stored month and gives no rows.
    const Caso casos[] = {
        {{}, {}, "", "", {QStringLiteral("00000027"), QStringLiteral("00000019"), QStringLiteral("00000035")}},
        {{QStringLiteral("P")}, {}, "", "", {QStringLiteral("00000019"), QStringLiteral("00000035")}},
        {{QStringLiteral("P"), QStringLiteral("M")}, {QStringLiteral("S"), QStringLiteral("C")}, "", "",
         {QStringLiteral("00000027"), QStringLiteral("00000035")}},
        {{}, {}, "032010", "9820021", {QStringLiteral("00000027"), QStringLiteral("00000019")}},
        {{}, {}, "' OR 1=1 --", "", {}},
    };
    const auto dao = TDAOFactory::getDAOFactory(1)->getRequisicaoDistribuidaDAO();
    TDMRelatorios& dm = TDMRelatorios::instancia();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipos.join(QLatin1Char(',')).toStdString() + " " + caso.mes);
        // The DAO returns the named values and lerLinhas runs the report query with them. The
        // query is not restored between cases, so each preparation must replace the filters of the
        // one before. Inside the loop this local hides the fixture's valores method.
        const QVariantMap valores = dao->prepararRelatorioRequisicoesUnidade(
            caso.tipos, caso.situacoes, QString::fromLatin1(caso.mes), QString::fromLatin1(caso.unidade));
        QStringList lidos;
        for (const QSqlRecord& r : dm.lerLinhas(QStringLiteral("qryRequisicaoUnidadeDistribuida"), valores))
            lidos << r.value(QStringLiteral("CODIGO")).toString();
        EXPECT_EQ(lidos, caso.esperado);
    }
    // The report module is a shared instance, so the query is put back once the cases are done and
    // later users do not find it with these filters.
    dm.restaurar(QStringLiteral("qryRequisicaoUnidadeDistribuida"));
}

} // namespace
