// Requisitions and their procedures on the real database: what an insert
// stores, the searches, the competence update, the range rule and the
// entity's delete of a requisition with its procedures.
#include "core/db/unitConexaoFirebird.h"
#include "core/model/unitDAOFactory.h"
#include "requisitions/model/unitRequisicao.h"
#include "requisitions/model/unitRequisicaoDAO.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/TesteRequisicoes.h"

#include <QSqlQuery>

namespace {

// Checks the requisition DAO and the entity's static functions against the test database. Tests
// write through the DAO or by plain SQL in ambiente and read back by the other way, so that the
// stored form and the form returned are both seen. The clock and the message boxes come from
// plataforma(). The tests of failing operations follow a fixed order: release the DAO, close the
// program's connection, change the tables, close the checking connection and only then call the
// entity.
class Requisicao : public TesteComBanco {
protected:
    void SetUp() override
    {
        // An override replaces the base's SetUp, so it has to be called by hand, and before the
        // DAO is requested.
        TesteComBanco::SetUp();
        dao = TDAOFactory::getDAOFactory(1)->getRequisicaoDAO();
    }

    // Tests that drop a table reset this pointer before they close the connection.
    std::unique_ptr<TRequisicaoDAO> dao;

    // A requisition as the entry page fills it, competence typed MM/AAAA.
    static TRequisicao requisicao(const QString& codigo, const QString& tipo,
                                  const QString& nome = QStringLiteral("MARIA D'ÁVILA"))
    {
        // The birth date and the two CNS numbers stay unset; the first test counts on that when it
        // expects a null date and zeros.
        TRequisicao r;
        r.setCodigo(codigo);
        r.setTipRequisicao(tipo);
        r.setCompetencia(QStringLiteral("03/2009"));
        r.setNumFolha(QStringLiteral("12"));
        r.setDatSolicitacao(QDate(2009, 3, 2));
        r.setNumProntuario(QStringLiteral("777"));
        r.setUsuariopac(nome);
        r.setSexo(QStringLiteral("F"));
        r.getUnidadeSaude().setCodCnesDv(QStringLiteral("9820021"));
        r.getMunicipioAtendimento().setCodigoDv(QStringLiteral("4314902"));
        r.getMunicipioResidencia().setCodigoDv(QStringLiteral("2704302"));
        r.setMfusuario(QStringLiteral("SUPERVISOR"));
        r.setDatExame(QDate(2009, 3, 20));
        r.setIdade(41);
        return r;
    }

    // A failed ASSERT here leaves only this helper, not the test that called it, so the test goes
    // on with the row missing.
    void gravar(const TRequisicao& r) { ASSERT_EQ(dao->inserirRequisicao(&r), 1); }

    int contar(const QString& sql, const QVariantList& valores = {})
    {
        return ambiente->consultar(sql, valores).toInt();
    }

    static QStringList codigos(const Lista<TRequisicao>& lista)
    {
        QStringList r;
        for (const auto& q : lista)
            r << q->getCodigo() + q->getTipRequisicao();
        return r;
    }
};

TEST_F(Requisicao, InsercaoGuardaACompetenciaSemBarraDatasNulasEOMomentoDoRelogio)
{
    TRequisicao r = requisicao(QStringLiteral("00000019"), QStringLiteral("P"));
    // The clock is set before the insert, which takes the moment of keying from it. The seconds
    // are dropped: 09:41:33 is stored as 09:41.
    plataforma().relogio = QDateTime(QDate(2010, 4, 7), QTime(9, 41, 33));
    gravar(r);

    QSqlQuery q(ambiente->verificacao());
    // Reads the columns directly, so that the checks see what was stored and not what the DAO
    // makes of it. The competence typed as 03/2009 must be there as 032009.
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT competencia, dat_nascimento, dat_digitacao, hor_digitacao, usuariopac,"
                                      " cns_usuario, cns_profissional, cod_mun_resid FROM requisicao")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("032009"));
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toDate(), QDate(2010, 4, 7));
    EXPECT_EQ(q.value(3).toTime(), QTime(9, 41));
    EXPECT_EQ(q.value(4).toString(), u("MARIA D'ÁVILA"));
    // A null converts to 0 as well, so these two checks hold for a null and for a stored 0.
    EXPECT_EQ(q.value(5).toLongLong(), 0);
    EXPECT_EQ(q.value(6).toLongLong(), 0);
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("2704302")) << "the residence under its short name";

    const auto lida = dao->buscarRequisicao(QStringLiteral("00000019"), QStringLiteral("P"));
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->getCompetencia(), QStringLiteral("032009"));
    EXPECT_FALSE(lida->getDatNascimento().isValid());
    EXPECT_EQ(lida->getDatExame(), QDate(2009, 3, 20));
    EXPECT_EQ(lida->getHorDigitacao(), QTime(9, 41));
    EXPECT_EQ(lida->getIdade(), 41);
    EXPECT_EQ(lida->getUnidadeSaude().getCodCnesDv(), QStringLiteral("9820021"));
    EXPECT_EQ(lida->getMunicipioResidencia().getCodigoDv(), QStringLiteral("2704302"));
    EXPECT_FALSE(dao->buscarRequisicao(QStringLiteral("00000019"), QStringLiteral("M")));

    // The update rewrites the fields and keeps the moment of keying.
    plataforma().relogio = QDateTime(QDate(2011, 1, 1), QTime(8, 0));
    r.setUsuariopac(QStringLiteral("JOANA"));
    r.setCompetencia(QStringLiteral("04/2009"));
    EXPECT_TRUE(dao->atualizarRequisicao(&r));
    const auto alterada = dao->buscarRequisicao(QStringLiteral("00000019"), QStringLiteral("P"));
    EXPECT_EQ(alterada->getUsuariopac(), QStringLiteral("JOANA"));
    EXPECT_EQ(alterada->getCompetencia(), QStringLiteral("042009"));
    EXPECT_EQ(alterada->getDatDigitacao(), QDate(2010, 4, 7));
}

TEST_F(Requisicao, ListasLeemAFaixaEOGrupoDeColunasDiferentes)
{
    gravar(requisicao(QStringLiteral("00000019"), QStringLiteral("P")));
    // The band and the group are set by SQL because the helper leaves them empty. Band 02 differs
    // from the age of 41, so the checks can tell which of the two columns each listing reads.
    ambiente->executar(QStringLiteral("UPDATE requisicao SET cod_faixa_etaria = '02', cod_grupo_atendimento = '5'"));

    const Lista<TRequisicao> todas = dao->buscarRequisicoes();
    ASSERT_EQ(todas.size(), 1u);
    EXPECT_EQ(todas[0]->getFaixaEtaria().getCodigo(), QStringLiteral("41")) << "the age as the band's code";
    EXPECT_EQ(todas[0]->getIdade(), 0);
    EXPECT_EQ(todas[0]->getGrupoAtendimento().getCodigo(), QStringLiteral("5"));

    // This search takes the band from its own column and gives 02, where the full listing above
    // gives 41 for the same row.
    const Lista<TRequisicao> porCodigo = dao->buscarRequisicoesTipo(QStringLiteral("0000"), QStringLiteral("P"));
    ASSERT_EQ(porCodigo.size(), 1u);
    EXPECT_EQ(porCodigo[0]->getFaixaEtaria().getCodigo(), QStringLiteral("02"));
    EXPECT_EQ(porCodigo[0]->getGrupoAtendimento().getCodigo(), QStringLiteral("5"));
    EXPECT_EQ(porCodigo[0]->getMunicipioResidencia().getCodigoDv(), QStringLiteral("2704302"));
    EXPECT_TRUE(dao->buscarRequisicoesTipo(QStringLiteral("0000"), QStringLiteral("M")).empty());
}

TEST_F(Requisicao, PesquisaPorFiltro)
{
    gravar(requisicao(QStringLiteral("12345675"), QStringLiteral("P"), QStringLiteral("ANA")));
    gravar(requisicao(QStringLiteral("12345683"), QStringLiteral("P"), QStringLiteral("BRUNO")));
    // Has the number and name of the first row but another kind. No expected list contains it, so
    // every search must respect the kind.
    gravar(requisicao(QStringLiteral("12345675"), QStringLiteral("M"), QStringLiteral("ANA")));
    struct Caso {
        const char* codigo;
        const char* nome;
        const char* competencia;
        QStringList esperado;
    };
    // In the third case both P numbers match 1234 and the name BR leaves only BRUNO. A competence
    // typed as 03/2009 still finds rows stored as 032009. The number that is too long gives an
    // empty list and no error.
    const Caso casos[] = {
        {"12345675", "", "", {QStringLiteral("12345675P")}},  // a whole number
        {"", "", "", {QStringLiteral("12345675P"), QStringLiteral("12345683P")}},
        {"1234", "BR", "", {QStringLiteral("12345683P")}},
        {"", "", "03/2009", {QStringLiteral("12345675P"), QStringLiteral("12345683P")}},
        {"", "", "04/2009", {}},
        {"123456750000000000000", "", "", {}},  // longer than any number
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo);
        TRequisicao filtro;
        filtro.setTipRequisicao(QStringLiteral("P"));
        filtro.setCodigo(QString::fromLatin1(caso.codigo));
        filtro.setUsuariopac(QString::fromLatin1(caso.nome));
        filtro.setCompetencia(QString::fromLatin1(caso.competencia));
        EXPECT_EQ(codigos(dao->pesquisarRequisicoes(&filtro)), caso.esperado);
    }
    EXPECT_TRUE(dao->pesquisarRequisicoes(nullptr).empty());
}

TEST_F(Requisicao, CompetenciaDeTodasSoMudaComUmValor)
{
    gravar(requisicao(QStringLiteral("00000019"), QStringLiteral("P")));
    gravar(requisicao(QStringLiteral("00000019"), QStringLiteral("M")));
    // The first text is the input mask with nothing typed. Neither value may reach the rows: the
    // answer is 0 and both keep 032009.
    for (const char* vazia : {"  /    ", ""}) {
        EXPECT_EQ(dao->atualizarCompetencia(QString::fromLatin1(vazia)), 0);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM requisicao WHERE competencia = '032009'")), 2);
    }
    // The update ignores the kind, so the P and the M row both change and the answer is 2.
    EXPECT_EQ(dao->atualizarCompetencia(QStringLiteral("05/2010")), 2);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM requisicao WHERE competencia = '052010'")), 2);
}

TEST_F(Requisicao, FaixaValeDaCompetenciaAteAValidadeDoSeuTipo)
{
    const auto faixa = [this](int codigo, const char* inicial, const char* final, const char* tipo,
                              const char* competencia, const char* validade) {
        ambiente->executar(QStringLiteral("INSERT INTO faixa_requisicao (codigo, requisicao_inicial, requisicao_final,"
                                          " tip_requisicao, competencia, validade) VALUES (?, ?, ?, ?, ?, ?)"),
                           {codigo, QString::fromLatin1(inicial), QString::fromLatin1(final), QString::fromLatin1(tipo),
                            QString::fromLatin1(competencia), QString::fromLatin1(validade)});
    };
    struct Caso {
        // The question comes as year and month, 200911, while the ranges store month and year,
        // 112009. Compared as stored, 112009 would come after 042010, so the years have to be put
        // first.
        const char* competencia;
        const char* tipo;
        const char* numero;
        bool valida;
    };
    // The first range covers numbers 19 to 191 from 200911 to 201004, the second 140 to 159 from
    // 201005 to 201012. In 201005 number 108 is refused, because the first range has ended and the
    // second starts at 140. In 201007 number 150 lies in both by number, but only the second is
    // still valid, so the search must not stop at the first range that holds the number.
    const Caso casos[] = {
        {"200911", "P", "00000108", true},   // the range's first competence
        {"201004", "P", "00000108", true},   // its validity
        {"200910", "P", "00000108", false},  // a month before
        {"201005", "P", "00000108", false},  // a month after
        {"201001", "M", "00000108", false},  // inside a range of another kind
        {"201001", "P", "00000205", false},  // outside every range
        {"201001", "P", "00000019", true},   // the first number
        {"201001", "P", "00000191", true},   // the last number
        {"201007", "P", "00000150", true},   // only the second range holds it in July
    };
    // Two ranges of the same kind overlap; the answer is the same in either order.
    for (bool invertida : {false, true}) {
        SCOPED_TRACE(invertida ? "second range first" : "first range first");
        // The second pass uses the codes 1 to 3 again, so the rows of the first pass must go
        // before it.
        ambiente->executar(QStringLiteral("DELETE FROM faixa_requisicao"));
        // The rows go in the same order on both passes; what changes places is the code of the two
        // P ranges.
        faixa(invertida ? 2 : 1, "00000019", "00000191", "P", "112009", "042010");
        faixa(invertida ? 1 : 2, "00000140", "00000159", "P", "052010", "122010");
        faixa(3, "00000019", "00000191", "A", "112009", "042010");
        for (const Caso& caso : casos) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(caso.competencia, caso.tipo, caso.numero).toStdString());
            EXPECT_EQ(dao->validarFaixaRequisicao(QString::fromLatin1(caso.competencia), QString::fromLatin1(caso.tipo),
                                                  QString::fromLatin1(caso.numero)),
                      caso.valida);
        }
    }
}

TEST_F(Requisicao, ProcedimentosLidosComSuaPosicaoEOsQueSumiramFicamDeFora)
{
    TRequisicao r = requisicao(QStringLiteral("00000019"), QStringLiteral("P"));
    gravar(r);
    r.setProcedimentos(procedimentosRequisicao({QStringLiteral("0101010010"), QStringLiteral("0102010056")}));
    EXPECT_EQ(dao->inserirProcedimentosRequisicao(&r), 2);
    // This third row has a procedure code the entity's read does not return: the count below gives
    // 3, while the requisition read further down has two procedures.
    ambiente->executar(QStringLiteral("INSERT INTO procedimento_requisicao (cod_requisicao, tip_requisicao,"
                                      " cod_procedimento, ind_procedimento) VALUES ('00000019', 'P', '9999999999', 3)"));
    EXPECT_EQ(dao->contarProcedimentosRequisicao(QStringLiteral("00000019"), QStringLiteral("P")), 3);
    EXPECT_TRUE(dao->existiProcedimentoRequisicao(QStringLiteral("0102010056"), QStringLiteral("00000019"),
                                                  QStringLiteral("P")));
    EXPECT_FALSE(dao->existiProcedimentoRequisicao(QStringLiteral("0102010056"), QStringLiteral("00000019"),
                                                   QStringLiteral("M")));

    const auto lida = TRequisicao::buscarRequisicao(QStringLiteral("00000019"), QStringLiteral("P"));
    ASSERT_TRUE(lida);
    ASSERT_EQ(lida->getProcedimentos().size(), 2u);
    EXPECT_EQ(lida->getProcedimento(0)->getCodproc(), QStringLiteral("0101010010"));
    // The list index starts at 0 and the stored position at 1, so element 1 has position 2.
    EXPECT_EQ(lida->getProcedimento(1)->getIndProcedimento(), 2);
    // An index past the end or below zero gives a null pointer and no message box.
    EXPECT_EQ(lida->getProcedimento(2), nullptr);
    EXPECT_EQ(lida->getProcedimento(-1), nullptr);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Requisicao, ExclusaoDaEntidadeLevaTudoOuNada)
{
    TRequisicao r = requisicao(QStringLiteral("00000019"), QStringLiteral("P"));
    gravar(r);
    r.setProcedimentos(procedimentosRequisicao({QStringLiteral("0101010010")}));
    ASSERT_EQ(dao->inserirProcedimentosRequisicao(&r), 1);
    ambiente->executar(QStringLiteral("INSERT INTO requisicao_hist (codigo, tip_requisicao) VALUES ('00000019', 'P')"));
    ambiente->executar(QStringLiteral("INSERT INTO procedimento_requisicao_hist (cod_requisicao, tip_requisicao)"
                                      " VALUES ('00000019', 'P')"));
    // Adds up the rows of three tables, one in each at this point, which makes 3. The table
    // requisicao_hist is left out because the test drops it and the query would then fail. In
    // Firebird rdb$database has a single row, so the sum comes back once.
    const auto restantes = [this] {
        return contar(QStringLiteral("SELECT (SELECT COUNT(*) FROM requisicao) + (SELECT COUNT(*) FROM"
                                     " procedimento_requisicao) + (SELECT COUNT(*) FROM procedimento_requisicao_hist)"
                                     " FROM rdb$database"));
    };

    // The requisition's delete fails after its procedures went: nothing goes.
    dao.reset();
    TConexaoFirebird::finalizar();
    // Without this table the entity's delete fails partway. The sum of 3 below shows that the
    // procedures already removed came back with the rollback.
    ambiente->executar(QStringLiteral("DROP TABLE requisicao_hist"));
    ambiente->fecharVerificacao();
    EXPECT_FALSE(TRequisicao::deletarRequisicao(QStringLiteral("00000019"), QStringLiteral("P")));
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(QStringLiteral("#Erro : unitRequisica.deletarRequisicao.?")));
    // Unlike the box of the failed read in the next test, this text has no line break after the
    // signature.
    EXPECT_FALSE(plataforma().mensagens[0].texto.contains(QStringLiteral("\r\n")));
    EXPECT_EQ(restantes(), 3);

    plataforma().mensagens.clear();
    // The table comes back empty, with the two columns the insert above filled. The delete must
    // succeed even though it finds no history row there.
    ambiente->executar(QStringLiteral("CREATE TABLE requisicao_hist (codigo VARCHAR(10), tip_requisicao VARCHAR(1))"));
    ambiente->fecharVerificacao();
    EXPECT_TRUE(TRequisicao::deletarRequisicao(QStringLiteral("00000019"), QStringLiteral("P")));
    EXPECT_EQ(restantes(), 0);
    // With nothing left the entity still answers true, whereas the DAO's own deletarRequisicao
    // answers false when it removes no row.
    EXPECT_TRUE(TRequisicao::deletarRequisicao(QStringLiteral("00000019"), QStringLiteral("P"))) << "nothing left";
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Requisicao, LeituraQueFalhaMostraACaixaDaEntidade)
{
    // The requisition itself is stored and its table stays, so the error comes from reading its
    // procedures. The entity then returns nothing at all, not a requisition without procedures.
    gravar(requisicao(QStringLiteral("00000019"), QStringLiteral("P")));
    dao.reset();
    TConexaoFirebird::finalizar();
    ambiente->executar(QStringLiteral("DROP TABLE procedimento_requisicao"));
    ambiente->fecharVerificacao();
    EXPECT_FALSE(TRequisicao::buscarRequisicao(QStringLiteral("00000019"), QStringLiteral("P")));
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(
        QStringLiteral("#Erro : unitRequisica.buscarRequisicao(param1, param2)\r\n")));
}

TEST_F(Requisicao, ContagensEExclusoesDeTodas)
{
    EXPECT_EQ(dao->getNumRegistros(), 0);
    // On an empty table the delete of all rows answers false, as it removes nothing; with two rows
    // further down it answers true.
    EXPECT_FALSE(dao->deletarTodasRequisicoes());
    gravar(requisicao(QStringLiteral("00000019"), QStringLiteral("P")));
    gravar(requisicao(QStringLiteral("00000019"), QStringLiteral("M")));
    EXPECT_EQ(dao->getNumRegistros(), 2);
    // The answer is a count for the number and kind together: 1 for M, and 0 for A although the
    // number exists.
    EXPECT_EQ(dao->existiRequisicao(QStringLiteral("00000019"), QStringLiteral("M")), 1);
    EXPECT_EQ(dao->existiRequisicao(QStringLiteral("00000019"), QStringLiteral("A")), 0);
    // The search accepts a null argument and still returns both rows.
    EXPECT_EQ(dao->buscarTodasRequisicoes(nullptr).size(), 2u);
    // Null is refused without an exception: -1 from the insert, false from the update.
    EXPECT_EQ(dao->inserirRequisicao(nullptr), -1);
    EXPECT_FALSE(dao->atualizarRequisicao(nullptr));
    EXPECT_TRUE(dao->deletarTodasRequisicoes());
    EXPECT_EQ(dao->getNumRegistros(), 0);
}

} // namespace
