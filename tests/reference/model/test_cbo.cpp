/*
 * Checks how occupations are searched, listed and written, against a database whose occupation
 * table is replaced before each test by four known rows. Most calls go through the static methods
 * of TCBO, and a few straight to TFirebirdCBODAO for lookups and for null or empty arguments. The
 * dialogs shown are collected in plataforma().mensagens, which several tests require to be empty
 * at the end. The failure test cuts the shared connection, clears that list before each call, and
 * must connect again before it reads the table.
 */
#include "core/model/unitDAOFactory.h"
#include "reference/firebird/unitFirebirdCBODAO.h"
#include "reference/model/unitCBO.h"
#include "tests/support/AmbienteTeste.h"

namespace {

QStringList codigos(const Lista<TCBO>& lista)
{
    // Keeps the order in which the search returned the rows, so a caller that does not care about
    // order has to sort.
    QStringList resultado;
    for (const auto& cbo : lista)
        resultado << cbo->getCodigo();
    return resultado;
}

// Occupations of the test's own in place of the sample rows, and one
// professional who holds 225125 and 223208 at establishment 9820011.
class CBO : public TesteComBanco {
protected:
    void SetUp() override
    {
        // Runs first because everything below goes through ambiente.
        TesteComBanco::SetUp();
        ambiente->executar(QStringLiteral("DELETE FROM cbo"));
        for (const auto& [codigo, descricao] :
             std::vector<std::pair<QString, QString>>{{"223208", "CIRURGIÃO DENTISTA - CLÍNICO GERAL"},
                                                      {"322405", "TÉCNICO EM SAÚDE BUCAL"},
                                                      {"225125", "MÉDICO CLÍNICO"},
                                                      {"225142", "MÉDICO DA ESTRATÉGIA DE SAÚDE DA FAMÍLIA"}})
            ambiente->executar(QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES (?, ?)"), {codigo, descricao});
        ambiente->executar(QStringLiteral("INSERT INTO profissional (cod, cns, nome) "
                                          "VALUES (1, '980000000000001', 'ANA')"));
        for (const char* cbo : {"225125", "223208"})
            ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo (cod_profissional, cod_cnes, cod_cbo) "
                                              "VALUES (1, '9820011', ?)"),
                               {QString::fromLatin1(cbo)});
    }
};

// The same values that SetUp writes as literals; the two places have to change together.
const QString cnsAna = QStringLiteral("980000000000001");
const QString cnesAna = QStringLiteral("9820011");

} // namespace

TEST_F(CBO, OdontologiaPorCodigo)
{
    struct Caso {
        const char* codigo;
        const char* odonto;
        bool achado;
    };
    // "S" keeps the dental occupations, here 223208 and 322405, and "N" keeps the others. An empty
    // flag does not filter, and the "X" row shows that another letter does not act as "S". 999999
    // is not in the table.
    const std::vector<Caso> casos = {
        {"223208", "S", true},  {"223208", "N", false}, {"223208", "", true},
        {"322405", "S", true},  {"322405", "N", false}, {"322405", "", true},
        {"225125", "S", false}, {"225125", "N", true},  {"225125", "", true},
        {"225125", "X", true},  {"999999", "", false},
    };
    for (const Caso& caso : casos) {
        const QString codigo = QString::fromLatin1(caso.codigo);
        const auto lista = TCBO::buscarCBO(QString(), QString(), codigo, QString::fromLatin1(caso.odonto));
        EXPECT_EQ(codigos(lista), caso.achado ? QStringList{codigo} : QStringList{})
            << caso.codigo << " odonto " << caso.odonto;
    }
    const auto lista = TCBO::buscarCBO(QString(), QString(), QStringLiteral("322405"), QString());
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0]->getDescricao(), QStringLiteral("TÉCNICO EM SAÚDE BUCAL"));
    // With no code the search returns nothing, not the whole table.
    EXPECT_TRUE(TCBO::buscarCBO(QString(), QString(), QString(), QString()).empty());
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(CBO, SoOsDoProfissionalNoEstabelecimento)
{
    struct Caso {
        QString cns;
        QString cnes;
        const char* codigo;
        bool achado;
    };
    // The filter needs both the CNS and the CNES. The last two rows ask for 225142, which the
    // professional does not hold, so finding it proves that the filter was off.
    const std::vector<Caso> casos = {
        {cnsAna, cnesAna, "225125", true},
        {cnsAna, cnesAna, "225142", false},            // a code he does not hold
        {cnsAna, QStringLiteral("9820021"), "225125", false},  // another establishment
        {QStringLiteral("980000000000002"), cnesAna, "225125", false},
        {cnsAna, QString(), "225142", true},           // without CNES the filter is not applied
        {QString(), cnesAna, "225142", true},
    };
    for (const Caso& caso : casos) {
        const QString codigo = QString::fromLatin1(caso.codigo);
        EXPECT_EQ(codigos(TCBO::buscarCBO(caso.cns, caso.cnes, codigo, QString())),
                  caso.achado ? QStringList{codigo} : QStringList{})
            << caso.cns.toStdString() << " " << caso.cnes.toStdString() << " " << caso.codigo;
    }
    // The odontology flag with the filter.
    EXPECT_TRUE(TCBO::buscarCBO(cnsAna, cnesAna, QStringLiteral("223208"), QStringLiteral("N")).empty());
    // She holds 223208 there, so the empty result for "N" just above comes from the flag alone,
    // and "S" lets the same code through.
    EXPECT_EQ(codigos(TCBO::buscarCBO(cnsAna, cnesAna, QStringLiteral("223208"), QStringLiteral("S"))),
              QStringList{QStringLiteral("223208")});
}

TEST_F(CBO, PorDescricao)
{
    struct Caso {
        QString cns;
        QString cnes;
        const char* descricao;
        const char* odonto;
        QStringList esperados;
    };
    // "saúde" occurs in two descriptions, one dental and one not, so "S" and "N" split them:
    // 322405 and 225142. An empty description puts no limit on the text, leaving only the flag and
    // the professional to narrow the list.
    const std::vector<Caso> casos = {
        {{}, {}, "médico", "", {QStringLiteral("225125"), QStringLiteral("225142")}},
        {{}, {}, "saúde", "S", {QStringLiteral("322405")}},
        {{}, {}, "saúde", "N", {QStringLiteral("225142")}},
        {{}, {}, "", "S", {QStringLiteral("223208"), QStringLiteral("322405")}},
        {{}, {}, "", "N", {QStringLiteral("225125"), QStringLiteral("225142")}},
        {{}, {}, "cirurgião", "", {QStringLiteral("223208")}},
        // case and accents do not count
        {{}, {}, "MÉDICO", "", {QStringLiteral("225125"), QStringLiteral("225142")}},
        {{}, {}, "medico", "", {QStringLiteral("225125"), QStringLiteral("225142")}},
        {cnsAna, cnesAna, "", "", {QStringLiteral("223208"), QStringLiteral("225125")}},
        {cnsAna, cnesAna, "médico", "", {QStringLiteral("225125")}},
        {cnsAna, cnesAna, "", "S", {QStringLiteral("223208")}},
        {cnsAna, QStringLiteral("9820021"), "", "", {}},
    };
    for (const Caso& caso : casos) {
        const QString descricao = QString::fromUtf8(caso.descricao);
        QStringList achados = codigos(TCBO::buscarCBOsDescricao(caso.cns, caso.cnes, descricao,
                                                                QString::fromLatin1(caso.odonto)));
        // The order is not part of what is checked here, so the codes are sorted to match the
        // expected lists, which are written in ascending order.
        achados.sort();
        EXPECT_EQ(achados, caso.esperados) << caso.descricao << " " << caso.odonto;
    }
}

TEST_F(CBO, TodosPorDescricaoEOsDoProcedimento)
{
    // Compared without sorting, so the order of the result is part of the expectation.
    EXPECT_EQ(codigos(TCBO::buscarTodosCBOs()), (QStringList{QStringLiteral("223208"), QStringLiteral("225125"),
                                                             QStringLiteral("225142"), QStringLiteral("322405")}));
    ambiente->executar(QStringLiteral("INSERT INTO procedimento (codproc, nome) VALUES ('0399999999', 'TESTE')"));
    for (const char* cbo : {"225142", "225125", "999999"})
        ambiente->executar(QStringLiteral("INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) "
                                          "VALUES ('0399999999', ?)"),
                           {QString::fromLatin1(cbo)});
    TFirebirdCBODAO dao;
    // Occupations missing from the table are not listed.
    QStringList doProcedimento = codigos(dao.buscarCBOsProcedimento(QStringLiteral("0399999999")));
    doProcedimento.sort();
    EXPECT_EQ(doProcedimento, (QStringList{QStringLiteral("225125"), QStringLiteral("225142")}));
    EXPECT_TRUE(dao.buscarCBOsProcedimento(QString()).empty());
    EXPECT_EQ(dao.buscarCBOCodigo(QStringLiteral("225125"))->getDescricao(), QStringLiteral("MÉDICO CLÍNICO"));
    // An unknown code gives a null pointer, not an empty object, so a caller has to test the
    // result before using it.
    EXPECT_EQ(dao.buscarCBOCodigo(QStringLiteral("999999")), nullptr);
}

TEST_F(CBO, Escritas)
{
    TCBO cbo;
    cbo.setCodigo(QStringLiteral("515105"));
    // The apostrophe has to be stored and read back as an ordinary character, which a statement
    // built by pasting the text between quotes would not manage.
    cbo.setDescricao(QStringLiteral("AGENTE D'ÁGUA"));
    EXPECT_FALSE(TCBO::existiCBO(QStringLiteral("515105")));
    EXPECT_TRUE(TCBO::inserirCBO(&cbo));
    EXPECT_TRUE(TCBO::existiCBO(QStringLiteral("515105")));
    EXPECT_EQ(TCBO::buscarCBO(QString(), QString(), QStringLiteral("515105"), QString())[0]->getDescricao(),
              QStringLiteral("AGENTE D'ÁGUA"));
    // The same code again: refused silently, the stored row untouched.
    cbo.setDescricao(QStringLiteral("OUTRA"));
    EXPECT_FALSE(TCBO::inserirCBO(&cbo));

    // The object still carries "OUTRA" from the refused insert, so the same call that could not
    // add the row now changes it.
    EXPECT_TRUE(TCBO::atualizarCBO(&cbo));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT descricao FROM cbo WHERE codigo = '515105'")),
              QStringLiteral("OUTRA"));
    // The result tells whether a row was touched: the first delete finds one, while the second
    // delete and the update after it find none and return false.
    EXPECT_TRUE(TCBO::deletarCBO(&cbo));
    EXPECT_FALSE(TCBO::deletarCBO(&cbo));
    EXPECT_FALSE(TCBO::atualizarCBO(&cbo));

    TFirebirdCBODAO dao;
    // The DAO answers an insert with a number, -1 for a null object, where TCBO answers with a
    // bool.
    EXPECT_EQ(dao.inserirCBO(nullptr), -1);
    EXPECT_FALSE(dao.atualizarCBO(nullptr));
    EXPECT_FALSE(dao.deletarCBO(QString()));
    EXPECT_FALSE(TCBO::deletarCBO(nullptr));

    EXPECT_TRUE(TCBO::deletarTodosCBOs());
    EXPECT_TRUE(TCBO::buscarTodosCBOs().empty());
    // As with a single row, deleting from a table that is already empty counts as false.
    EXPECT_FALSE(TCBO::deletarTodosCBOs());
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(CBO, FalhasDasLeiturasMostramInformacaoEAsDasEscritasNada)
{
    TCBO cbo;
    cbo.setCodigo(QStringLiteral("515105"));
    struct Caso {
        QString texto; // empty: nothing shown
        // Returns true when the call gave its failure value, false or an empty list, so that calls
        // of different types fit one table.
        std::function<bool()> devolveuFalha;
    };
    // The description search reports under the name buscarCBO as well, with the searched text in
    // the parentheses instead of a code. The four writes report a failure only through their
    // result.
    const std::vector<Caso> casos = {
        {QStringLiteral("Erro ao tentar verificar a existencia do CBO!"),
         [] { return !TCBO::existiCBO(QStringLiteral("225125")); }},
        {QStringLiteral("unitCBO.buscarCBO(225125)"),
         [] { return TCBO::buscarCBO(QString(), QString(), QStringLiteral("225125"), QString()).empty(); }},
        {QStringLiteral("unitCBO.buscarCBO(médico)"),
         [] { return TCBO::buscarCBOsDescricao(QString(), QString(), QStringLiteral("médico"), QString()).empty(); }},
        {QStringLiteral("unitCBO.buscarTodosCBOs"), [] { return TCBO::buscarTodosCBOs().empty(); }},
        {QString(), [&] { return !TCBO::inserirCBO(&cbo); }},
        {QString(), [&] { return !TCBO::atualizarCBO(&cbo); }},
        {QString(), [&] { return !TCBO::deletarCBO(&cbo); }},
        {QString(), [] { return !TCBO::deletarTodosCBOs(); }},
    };
    // Proves that the code is found while connected. Without this, the negative answer expected
    // below could just mean that the row was missing.
    ASSERT_TRUE(TCBO::existiCBO(QStringLiteral("225125")));
    TDAOFactory::getDAOFactory(1)->desconectar();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        // Messages accumulate, so without this each case would also count the dialogs of those
        // before it.
        plataforma().mensagens.clear();
        EXPECT_TRUE(caso.devolveuFalha());
        if (caso.texto.isEmpty()) {
            EXPECT_TRUE(plataforma().mensagens.empty());
            continue;
        }
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Informacao);
        EXPECT_EQ(plataforma().mensagens[0].texto, caso.texto);
        EXPECT_EQ(plataforma().mensagens[0].botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // The table can only be read again once connected. The four rows of SetUp must all be there,
    // since neither the failed insert nor the failed deletes may have changed anything.
    TDAOFactory::getDAOFactory(1)->conectar();
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cbo")).toInt(), 4);
}
