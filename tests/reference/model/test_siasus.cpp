/*
 * Tests the writer of the SIASUS tables: the insert, find, update and delete operations of each
 * table, and the general executarComando that builds a statement from a list of fields. casos()
 * supplies the operations of each table as closures, and one test drives them all through the same
 * cycle; the other tests cover the audit columns and key of the CID table, refused input, a
 * missing record or connection, and the reading of key sets. What was written is checked with SQL
 * run through ambiente, not only by asking the writer. Refusals come back as false, or as no value
 * from lerChaves, and the tests that look at plataforma() expect it to stay empty.
 */
#include "core/model/unitDAOFactory.h"
#include "reference/firebird/unitFirebirdSIASUSDAO.h"
#include "reference/model/unitSIASUS.h"
#include "tests/support/AmbienteTeste.h"

#include <functional>

namespace {

// The audit stamp expected in the CID rows, the same moment as the text '01.03.2008 00:00' passed
// to the builder below.
const QDateTime dataAuditoria(QDate(2008, 3, 1), QTime(0, 0));

// The value travels as text whatever the column holds; the type letter tells the writer how to
// read it. The valid rows here use "i" for integers, "s" for text and "t" for a date-time in
// quotes.
TCampoSIASUS campo(const char* coluna, const QString& valor, const char* tipo)
{
    return {QString::fromLatin1(coluna), valor, QString::fromLatin1(tipo)};
}

// Id and code are separate arguments so that a test can give a record the code of one row and the
// id of another. The description is a QString because fromLatin1 would read the UTF-8 bytes of an
// accented letter as separate characters. The sex restriction, agravo and opc set here are what a
// later test reads back as "M1S".
TCID cidTeste(int id, const char* codigo, const QString& descricao)
{
    TCID cid;
    cid.setId(id);
    cid.setCodigo(QString::fromLatin1(codigo));
    cid.setCapitulo(1);
    cid.setDescricao(descricao);
    cid.setOpc(QStringLiteral("S"));
    cid.setCategoria(QStringLiteral("N"));
    cid.setSubcategoria(QStringLiteral("S"));
    cid.setRestricaoSexo(QStringLiteral("M"));
    cid.setAgravo(QStringLiteral("1"));
    return cid;
}

// One table of the writer: its four operations over a row of the test's own
// (the "second" record differs from the first only outside the key), the
// count of rows of that key, and the column the update changes.
struct CasoTabela {
    const char* tabela;
    std::function<bool()> inserir;
    std::function<bool()> existe;
    // Takes the second record where the table has a column outside the key, otherwise the same
    // record again.
    std::function<bool()> atualizar;
    std::function<bool()> deletar;
    // Selects by the full key of the test's row, so the result is 0 or 1 whatever else the table
    // holds.
    QString contar;
    QString valorAlterado; // empty: every column is key
    QVariant esperadoDepoisDaAtualizacao;
};

// The records are static because the closures are called after this function has returned; static
// locals can also be named in a lambda without capturing them. Calling the function again sets the
// same values once more.
std::vector<CasoTabela> casos()
{
    static TCID cid = cidTeste(901, "T01", QStringLiteral("Doença de teste"));
    static TCID cid2 = cidTeste(901, "T01", QStringLiteral("Doença alterada"));
    static TCidCapitulo capitulo, capitulo2;
    capitulo.setCapitulo(QStringLiteral("91"));
    capitulo.setDescricao(QStringLiteral("Capítulo de teste"));
    // Copied after the first record is complete and before the description changes, so both share
    // the key 91 and the update finds the row that the first one inserted.
    capitulo2 = capitulo;
    capitulo2.setDescricao(QStringLiteral("Capítulo alterado"));
    static TModalidade modalidade, modalidade2;
    modalidade.setCodigo(QStringLiteral("91"));
    modalidade.setDescricao(QStringLiteral("Modalidade de teste"));
    modalidade.setStatus(QStringLiteral("A"));
    modalidade.setCodHaving(3);
    modalidade2 = modalidade;
    // Only the status moves, from A to I; the cod_having of 3 is written but not read back by this
    // case.
    modalidade2.setStatus(QStringLiteral("I"));
    static TNivelHierarquia nivel, nivel2;
    nivel.setCodigo(QStringLiteral("91"));
    nivel.setDescricao(QStringLiteral("Nível de teste"));
    nivel2 = nivel;
    nivel2.setDescricao(QStringLiteral("Nível alterado"));
    static TRegistro registro, registro2;
    registro.setCodigo(QStringLiteral("91"));
    registro.setDescricao(QStringLiteral("Registro de teste"));
    registro.setStatus(QStringLiteral("A"));
    registro.setCodHaving(1);
    registro2 = registro;
    // The update is recognised by this number: cod_having goes from 1 to 7.
    registro2.setCodHaving(7);
    // Both fields of this record are key, so there is no second record and no changed column to
    // query afterwards.
    static TProcedimentoCBO procCbo;
    procCbo.setProcedimento(QStringLiteral("9999999991"));
    procCbo.setCBO(QStringLiteral("999991"));
    static TProcedimentoCID procCid;
    procCid.setProcedimento(QStringLiteral("9999999991"));
    // The cid case has already deleted its T01 row when this link is inserted, as the cases run in
    // order and clean up after themselves. The insert must succeed all the same, so the cases rely
    // on links being accepted without that CID row.
    procCid.setCID(QStringLiteral("T01"));
    static TProcedimentoCIDSecundario procCidSec;
    procCidSec.setProcedimento(QStringLiteral("9999999991"));
    procCidSec.setCID(QStringLiteral("T02"));
    static TProcedimentoModalidade procMod, procMod2;
    procMod.setProcedimento(QStringLiteral("9999999991"));
    procMod.setModalidade(QStringLiteral("91"));
    procMod.setCodHaving(1);
    procMod2 = procMod;
    procMod2.setCodHaving(5);
    static TProcedimentoNivelHierarquia procNivel;
    procNivel.setProcedimento(QStringLiteral("9999999991"));
    procNivel.setNivelHierarquia(QStringLiteral("91"));
    static TProcedimentoRegistro procReg, procReg2;
    procReg.setProcedimento(QStringLiteral("9999999991"));
    procReg.setRegistro(QStringLiteral("91"));
    procReg.setCodHaving(1);
    procReg2 = procReg;
    procReg2.setCodHaving(9);

    // Each entry follows the field order of CasoTabela. The find and delete closures keep using
    // the first record even after the update has written the second; that works because the two
    // agree in the key, and it would fail if the operations also compared the other columns.
    return {
        {"cid", [] { return TSIASUS::inserirCID(&cid); }, [] { return TSIASUS::existeCID(&cid); },
         [] { return TSIASUS::atualizarCID(&cid2); }, [] { return TSIASUS::deletarCID(&cid); },
         QStringLiteral("SELECT COUNT(*) FROM cid WHERE codigo = 'T01'"),
         QStringLiteral("SELECT descricao FROM cid WHERE codigo = 'T01'"), QStringLiteral("Doença alterada")},
        {"cid_capitulo", [] { return TSIASUS::inserirCidCapitulo(&capitulo); },
         [] { return TSIASUS::existeCidCapitulo(&capitulo); }, [] { return TSIASUS::atualizarCidCapitulo(&capitulo2); },
         [] { return TSIASUS::deletarCidCapitulo(&capitulo); },
         QStringLiteral("SELECT COUNT(*) FROM cid_capitulo WHERE capitulo = 91"),
         QStringLiteral("SELECT descricao FROM cid_capitulo WHERE capitulo = 91"), QStringLiteral("Capítulo alterado")},
        {"modalidade", [] { return TSIASUS::inserirModalidade(&modalidade); },
         [] { return TSIASUS::existeModalidade(&modalidade); },
         [] { return TSIASUS::atualizarModalidade(&modalidade2); },
         [] { return TSIASUS::deletarModalidade(&modalidade); },
         QStringLiteral("SELECT COUNT(*) FROM modalidade WHERE codigo = '91'"),
         QStringLiteral("SELECT status FROM modalidade WHERE codigo = '91'"), QStringLiteral("I")},
        {"nivel_hierarquia", [] { return TSIASUS::inserirNivelHierarquia(&nivel); },
         [] { return TSIASUS::existeNivelHierarquia(&nivel); },
         [] { return TSIASUS::atualizarNivelHierarquia(&nivel2); },
         [] { return TSIASUS::deletarNivelHierarquia(&nivel); },
         QStringLiteral("SELECT COUNT(*) FROM nivel_hierarquia WHERE codigo = '91'"),
         QStringLiteral("SELECT descricao FROM nivel_hierarquia WHERE codigo = '91'"),
         QStringLiteral("Nível alterado")},
        {"registro", [] { return TSIASUS::inserirRegistro(&registro); },
         [] { return TSIASUS::existeRegistro(&registro); }, [] { return TSIASUS::atualizarRegistro(&registro2); },
         [] { return TSIASUS::deletarRegistro(&registro); },
         QStringLiteral("SELECT COUNT(*) FROM registro WHERE codigo = '91'"),
         QStringLiteral("SELECT cod_having FROM registro WHERE codigo = '91'"), 7},
        {"procedimento_cbo", [] { return TSIASUS::inserirProcedimentoCBO(&procCbo); },
         [] { return TSIASUS::existeProcedimentoCBO(&procCbo); },
         [] { return TSIASUS::atualizarProcedimentoCBO(&procCbo); },
         [] { return TSIASUS::deletarProcedimentoCBO(&procCbo); },
         QStringLiteral("SELECT COUNT(*) FROM procedimento_cbo WHERE cod_procedimento = '9999999991' "
                        "AND cod_cbo = '999991'"),
         QString(), QVariant()},
        // The procedure-CID delete is the builder's own statement, both fields keys.
        {"procedimento_cid", [] { return TSIASUS::inserirProcedimentoCID(&procCid); },
         [] { return TSIASUS::existeProcedimentoCID(&procCid); },
         [] { return TSIASUS::atualizarProcedimentoCID(&procCid); },
         [] {
             // The two numbers are the count of fields and the count of keys. With 2 and 2 the
             // whole list serves as the condition of the delete; a DELETE with 0 keys is refused,
             // as a later test shows.
             return TSIASUS::executarComando(QStringLiteral("procedimento_cid"),
                                             {campo("cod_procedimento", procCid.getProcedimento(), "s"),
                                              campo("cod_cid", procCid.getCID(), "s")},
                                             QStringLiteral("DELETE"), 2, 2);
         },
         QStringLiteral("SELECT COUNT(*) FROM procedimento_cid WHERE cod_procedimento = '9999999991' "
                        "AND cod_cid = 'T01'"),
         QString(), QVariant()},
        {"procedimento_cid_secundario", [] { return TSIASUS::inserirProcedimentoCIDSecundario(&procCidSec); },
         [] { return TSIASUS::existeProcedimentoCIDSecundario(&procCidSec); },
         [] { return TSIASUS::atualizarProcedimentoCIDSecundario(&procCidSec); },
         [] { return TSIASUS::deletarProcedimentoCIDSecundario(&procCidSec); },
         QStringLiteral("SELECT COUNT(*) FROM procedimento_cid_secundario WHERE cod_procedimento = '9999999991' "
                        "AND cod_cid = 'T02'"),
         QString(), QVariant()},
        {"procedimento_modalidade", [] { return TSIASUS::inserirProcedimentoModalidade(&procMod); },
         [] { return TSIASUS::existeProcedimentoModalidade(&procMod); },
         [] { return TSIASUS::atualizarProcedimentoModalidade(&procMod2); },
         [] { return TSIASUS::deletarProcedimentoModalidade(&procMod); },
         QStringLiteral("SELECT COUNT(*) FROM procedimento_modalidade WHERE cod_procedimento = '9999999991' "
                        "AND cod_modalidade = '91'"),
         QStringLiteral("SELECT cod_having FROM procedimento_modalidade WHERE cod_procedimento = '9999999991'"), 5},
        {"procedimento_nivel_hierarquia", [] { return TSIASUS::inserirProcedimentoNivelHierarquia(&procNivel); },
         [] { return TSIASUS::existeProcedimentoNivelHierarquia(&procNivel); },
         [] { return TSIASUS::atualizarProcedimentoNivelHierarquia(&procNivel); },
         [] { return TSIASUS::deletarProcedimentoNivelHierarquia(&procNivel); },
         QStringLiteral("SELECT COUNT(*) FROM procedimento_nivel_hierarquia WHERE cod_procedimento = '9999999991' "
                        "AND cod_nivel_hierarquia = '91'"),
         QString(), QVariant()},
        {"procedimento_registro", [] { return TSIASUS::inserirProcedimentoRegistro(&procReg); },
         [] { return TSIASUS::existeProcedimentoRegistro(&procReg); },
         [] { return TSIASUS::atualizarProcedimentoRegistro(&procReg2); },
         [] { return TSIASUS::deletarProcedimentoRegistro(&procReg); },
         QStringLiteral("SELECT COUNT(*) FROM procedimento_registro WHERE cod_procedimento = '9999999991' "
                        "AND cod_registro = '91'"),
         QStringLiteral("SELECT cod_having FROM procedimento_registro WHERE cod_procedimento = '9999999991'"), 9},
    };
}

class SIASUS : public TesteComBanco {
protected:
    // Also used to read a single number such as an id. toInt gives 0 for a value that is not a
    // number, so an expected 0 is only telling when the query is a COUNT.
    int contar(const QString& sql) { return ambiente->consultar(sql).toInt(); }
    // A table name cannot be bound as a parameter, so it is joined into the SQL text; the tests
    // pass only names written as literals in their own code.
    int linhasDaTabela(const char* tabela)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela));
    }
};

} // namespace

// Every write says whether it changed a row: an update or delete of a row
// that is not there, or an insert of one that is, reports false.
TEST_F(SIASUS, CadaTabelaInsereAchaAtualizaEExcluiPelaSuaChave)
{
    for (const CasoTabela& caso : casos()) {
        SCOPED_TRACE(caso.tabela);
        // The sample data may already hold rows, so the later checks are relative: antes + 1 after
        // the insert and antes again after the delete. A write that touched rows of another key
        // would show in these totals.
        const int antes = linhasDaTabela(caso.tabela);
        EXPECT_FALSE(caso.existe());
        // Tried while the row is still missing: an update must not turn into an insert, and the
        // total taken above would reveal it if it did.
        EXPECT_FALSE(caso.atualizar());
        EXPECT_FALSE(caso.deletar());

        EXPECT_TRUE(caso.inserir());
        EXPECT_EQ(contar(caso.contar), 1);
        EXPECT_TRUE(caso.existe());
        // The second insert meets an existing key. It has to report false, and the count below
        // must stay at 1 rather than go to 2.
        EXPECT_FALSE(caso.inserir());
        EXPECT_EQ(contar(caso.contar), 1);

        // a row whose fields are all key is rewritten with the same values and counts as changed
        EXPECT_TRUE(caso.atualizar());
        // Tables whose columns are all key hand over a null QString, which counts as empty, so
        // only the return value of their update is checked.
        if (!caso.valorAlterado.isEmpty()) {
            EXPECT_EQ(ambiente->consultar(caso.valorAlterado), caso.esperadoDepoisDaAtualizacao);
        }
        EXPECT_EQ(linhasDaTabela(caso.tabela), antes + 1);

        // Leaves the table as it was found, which the later cases and their row totals build on.
        EXPECT_TRUE(caso.deletar());
        EXPECT_EQ(contar(caso.contar), 0);
        EXPECT_FALSE(caso.existe());
        EXPECT_EQ(linhasDaTabela(caso.tabela), antes);
    }
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(SIASUS, CIDGravaOsValoresDeAuditoriaDaTabelaNacional)
{
    const TCID cid = cidTeste(902, "T02", QStringLiteral("D'Ávila, doença de teste"));
    // The apostrophe in the description has to survive the insert: it is read back below as a
    // single one, neither doubled nor cut off there.
    ASSERT_TRUE(TSIASUS::inserirCID(&cid));

    // the same row through the builder, with the date-time quoted as the national file has it
    const QString quotado = QStringLiteral("'01.03.2008 00:00'");
    // The single quotes belong to the value of a "t" field, and the order is day, month, year. The
    // five flags left empty are accepted because they are of type "s"; an empty "i" is refused. An
    // insert has no condition, hence 13 fields and 0 keys.
    ASSERT_TRUE(TSIASUS::executarComando(
        QStringLiteral("cid"),
        {campo("id", QStringLiteral("903"), "i"), campo("capitulo", QStringLiteral("1"), "i"),
         campo("codigo", QStringLiteral("T03"), "s"), campo("descricao", QStringLiteral("Pela tripla"), "s"),
         campo("opc", QString(), "s"), campo("categoria", QString(), "s"), campo("restricao_sexo", QString(), "s"),
         campo("subcategoria", QString(), "s"), campo("agravo", QString(), "s"),
         campo("usuario_inc", QStringLiteral("SYSDBA"), "s"), campo("usuario_alt", QStringLiteral("SYSDBA"), "s"),
         campo("datahora_inc", quotado, "t"), campo("datahora_alt", quotado, "t")},
        QStringLiteral("INSERT"), 13, 0));

    // T02 went in through inserirCID, whose record had no user or date set by cidTeste, and T03
    // through the builder with these values spelled out. Both rows must end up with the same audit
    // columns.
    for (const char* codigo : {"T02", "T03"}) {
        SCOPED_TRACE(codigo);
        // A query of its own, because four columns of one row are needed with their types, not a
        // single value.
        QSqlQuery linha(ambiente->verificacao());
        linha.prepare(QStringLiteral("SELECT usuario_inc, usuario_alt, datahora_inc, datahora_alt FROM cid "
                                     "WHERE codigo = ?"));
        linha.addBindValue(QString::fromLatin1(codigo));
        ASSERT_TRUE(linha.exec());
        // Stops the test if the row is missing, since the values below can only be read once
        // next() has reached a row.
        ASSERT_TRUE(linha.next());
        EXPECT_EQ(linha.value(0).toString(), QStringLiteral("SYSDBA"));
        EXPECT_EQ(linha.value(1).toString(), QStringLiteral("SYSDBA"));
        EXPECT_EQ(linha.value(2).toDateTime(), dataAuditoria);
        EXPECT_EQ(linha.value(3).toDateTime(), dataAuditoria);
    }
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT descricao FROM cid WHERE codigo = 'T02'")),
              QStringLiteral("D'Ávila, doença de teste"));
    // Joining the columns checks three at once. In SQL a null in the chain makes the whole result
    // null, so "M1S" also shows that none of them was left null.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT restricao_sexo || agravo || opc FROM cid WHERE id = 902")),
              QStringLiteral("M1S"));
}

// The CID row is found, updated and deleted by its code; the id an item
// carries never picks another row.
TEST_F(SIASUS, CIDAchadoAtualizadoEExcluidoPeloCodigo)
{
    // sample rows A00 (id 1) and A09 (id 2)
    TCID a00ComIdDaA09 = cidTeste(2, "A00", QStringLiteral("Cólera"));
    // The record has the code of A00 and the id of A09; it is found through the code.
    EXPECT_TRUE(TSIASUS::existeCID(&a00ComIdDaA09));

    // a record of a code the table lacks deletes nothing, whatever its id
    TCID outroCodigoIdDaA09 = cidTeste(2, "T99", QStringLiteral("Outra"));
    EXPECT_FALSE(TSIASUS::existeCID(&outroCodigoIdDaA09));
    // If the id took part in choosing the row, this delete would remove A09, which holds id 2. The
    // count of 2 below shows that both sample rows are still there.
    EXPECT_FALSE(TSIASUS::deletarCID(&outroCodigoIdDaA09));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM cid WHERE codigo IN ('A00', 'A09')")), 2);

    EXPECT_TRUE(TSIASUS::deletarCID(&a00ComIdDaA09));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM cid WHERE codigo = 'A00'")), 0);
    // A09 must survive the delete above, although the deleted record carried its id.
    EXPECT_EQ(contar(QStringLiteral("SELECT id FROM cid WHERE codigo = 'A09'")), 2);

    // an update by code writes the record's id into the row
    TCID a09ComOutroId = cidTeste(999, "A09", QStringLiteral("Diarréia"));
    EXPECT_TRUE(TSIASUS::atualizarCID(&a09ComOutroId));
    // The id is an ordinary written column here: the row is chosen by the code A09, and its id
    // goes from 2 to 999.
    EXPECT_EQ(contar(QStringLiteral("SELECT id FROM cid WHERE codigo = 'A09'")), 999);
}

// A value that is not of its field's type never reaches a statement: the
// operation reports false and nothing is written or removed.
TEST_F(SIASUS, ValorForaDoTipoETabelaOuColunaDesconhecidaSaoRecusados)
{
    const int capitulos = linhasDaTabela("cid_capitulo");
    TCidCapitulo capitulo;
    // The record holds the chapter as text while the table holds a number. Read as SQL, this value
    // would match every row, and cut at the blank it would hit chapter 1; the unchanged total and
    // the description of chapter 1 checked below rule out both.
    capitulo.setCapitulo(QStringLiteral("1 OR 1=1"));
    capitulo.setDescricao(QStringLiteral("Injeção"));
    EXPECT_FALSE(TSIASUS::inserirCidCapitulo(&capitulo));
    EXPECT_FALSE(TSIASUS::existeCidCapitulo(&capitulo));
    EXPECT_FALSE(TSIASUS::atualizarCidCapitulo(&capitulo));
    EXPECT_FALSE(TSIASUS::deletarCidCapitulo(&capitulo));
    EXPECT_EQ(linhasDaTabela("cid_capitulo"), capitulos);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT descricao FROM cid_capitulo WHERE capitulo = 1")),
              QStringLiteral("Algumas doenças infecciosas e parasitárias"));

    // One refused call: a label for the trace, then the arguments of executarComando in their
    // order.
    struct Recusa {
        const char* caso;
        QString tabela;
        TCamposSIASUS campos;
        QString operacao;
        int nCampos;
        int nChaves;
    };
    // Correct on its own, so in the entries that use it the refusal can only come from the table
    // name, the operation or the two counts.
    const TCamposSIASUS capituloValido{campo("capitulo", QStringLiteral("92"), "i"),
                                       campo("descricao", QStringLiteral("x"), "s")};
    // Each entry has one thing wrong. 31.02.2008 has the right pattern but no such day exists,
    // while 2008-03-01 is a real day in the wrong order. A count of 3 over two fields would read
    // past the list, and a DELETE with 0 keys would have no condition and so empty the table.
    const std::vector<Recusa> recusas {
        {"tabela fora da lista", QStringLiteral("usuario"), capituloValido, QStringLiteral("INSERT"), 2, 0},
        {"coluna fora da lista",
         QStringLiteral("cid_capitulo"),
         {campo("capitulo", QStringLiteral("92"), "i"), campo("descricao; DROP TABLE cid", QStringLiteral("x"), "s")},
         QStringLiteral("INSERT"),
         2,
         0},
        {"operação desconhecida", QStringLiteral("cid_capitulo"), capituloValido, QStringLiteral("MERGE"), 2, 0},
        {"tipo desconhecido",
         QStringLiteral("cid_capitulo"),
         {campo("capitulo", QStringLiteral("92"), "x"), campo("descricao", QStringLiteral("x"), "s")},
         QStringLiteral("INSERT"),
         2,
         0},
        {"inteiro vazio",
         QStringLiteral("cid_capitulo"),
         {campo("capitulo", QString(), "i"), campo("descricao", QStringLiteral("x"), "s")},
         QStringLiteral("INSERT"),
         2,
         0},
        {"data inexistente",
         QStringLiteral("cid"),
         {campo("codigo", QStringLiteral("T05"), "s"),
          campo("datahora_inc", QStringLiteral("'31.02.2008 00:00'"), "t")},
         QStringLiteral("INSERT"),
         2,
         0},
        {"data em outro formato",
         QStringLiteral("cid"),
         {campo("codigo", QStringLiteral("T05"), "s"),
          campo("datahora_inc", QStringLiteral("'2008-03-01 00:00'"), "t")},
         QStringLiteral("INSERT"),
         2,
         0},
        {"mais campos que os dados", QStringLiteral("cid_capitulo"), capituloValido, QStringLiteral("INSERT"), 3, 0},
        {"exclusão sem chave", QStringLiteral("cid_capitulo"), capituloValido, QStringLiteral("DELETE"), 2, 0},
    };
    for (const Recusa& recusa : recusas) {
        SCOPED_TRACE(recusa.caso);
        // The same call is made on both layers, because they signal a refusal differently: the
        // model returns false and the DAO throws. Code that uses the DAO directly has to catch.
        EXPECT_FALSE(TSIASUS::executarComando(recusa.tabela, recusa.campos, recusa.operacao, recusa.nCampos,
                                              recusa.nChaves));
        TFirebirdSIASUSDAO dao;
        EXPECT_ANY_THROW(
            dao.executarComando(recusa.tabela, recusa.campos, recusa.operacao, recusa.nCampos, recusa.nChaves));
    }
    EXPECT_EQ(linhasDaTabela("cid_capitulo"), capitulos);
    // Neither of the two date entries may leave a row behind, so T05 must be absent.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cid WHERE codigo = 'T05'")).toInt(), 0);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(SIASUS, OperacoesSemRegistroOuSemConexaoDevolvemFalsoSemMensagem)
{
    // A null record is answered with false before any connection is cut, so these calls are not to
    // be confused with the connection failures below.
    EXPECT_FALSE(TSIASUS::inserirCID(nullptr));
    EXPECT_FALSE(TSIASUS::existeModalidade(nullptr));
    EXPECT_FALSE(TSIASUS::deletarProcedimentoRegistro(nullptr));

    TModalidade modalidade;
    // Only the key is set, as the search needs nothing else.
    modalidade.setCodigo(QStringLiteral("01"));
    ASSERT_TRUE(TSIASUS::existeModalidade(&modalidade)); // opens the shared connection
    TDAOFactory::getDAOFactory(1)->desconectar();
    EXPECT_FALSE(TSIASUS::existeModalidade(&modalidade));
    EXPECT_FALSE(TSIASUS::deletarModalidade(&modalidade));
    TDAOFactory::getDAOFactory(1)->conectar();
    // Serves two checks: the connection works again, and the delete tried while it was cut has not
    // removed modality 01.
    EXPECT_TRUE(TSIASUS::existeModalidade(&modalidade));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// The keys a table holds, as the database compares them: the blanks at the
// end of a stored code dropped, chapters as numbers; only the key columns of
// the tables the national update tests are read.
TEST_F(SIASUS, ChavesDaTabelaComoOBancoAsCompara)
{
    // Has to run before the cases are built, because they take their row totals at that moment;
    // inserted later, this row would make the total of procedimento_registro one too low.
    ambiente->executar(QStringLiteral("INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) "
                                      "VALUES ('0909 ', '7', 1)"));
    // Joins the columns of a composite key into one string, in the order in which they are
    // requested: procedure 0909 and register 7 become 0909, the separator, 7.
    const QChar sep = TChavesTabela::separador;
    struct Caso {
        const char* tabela;
        QStringList colunas;
        QString presente;   // empty: the read is refused
        // Compared with the size of the key set, so it also shows that no two rows fell together
        // into one key. Not used for the refused reads.
        int linhas;
    };
    // The last three entries are refused for different reasons: a table outside the permitted
    // ones, a column of cbo that is not a key, and an empty list of columns.
    const Caso casos[] = {
        {"cid_capitulo", {QStringLiteral("capitulo")}, QStringLiteral("21"), linhasDaTabela("cid_capitulo")},
        {"procedimento_registro",
         {QStringLiteral("cod_procedimento"), QStringLiteral("cod_registro")},
         QStringLiteral("0909") + sep + QStringLiteral("7"),
         linhasDaTabela("procedimento_registro")},
        {"subgrupo_procedimento",
         {QStringLiteral("cod_grupo"), QStringLiteral("codigo")},
         QStringLiteral("01") + sep + QStringLiteral("02"),
         linhasDaTabela("subgrupo_procedimento")},
        {"usuario", {QStringLiteral("login")}, QString(), 0},
        {"cbo", {QStringLiteral("descricao")}, QString(), 0},
        {"cbo", {}, QString(), 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tabela);
        // A refused read gives no value at all, which keeps it distinct from a permitted table
        // that has no rows.
        const std::optional<TChavesTabela> chaves = TSIASUS::lerChaves(QString::fromLatin1(caso.tabela), caso.colunas);
        EXPECT_EQ(chaves.has_value(), !caso.presente.isEmpty());
        // A refused read has no keys to look into, and chaves must not be dereferenced without a
        // value.
        if (!chaves)
            continue;
        EXPECT_TRUE(chaves->chaves.contains(caso.presente));
        EXPECT_EQ(chaves->chaves.size(), caso.linhas);
    }
    EXPECT_TRUE(plataforma().mensagens.empty());
}
