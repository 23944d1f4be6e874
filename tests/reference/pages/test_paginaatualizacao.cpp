// The "Atualização do Sistema" page driven as the user does: update files
// written by the test (with their .md5 digest), "&Localizar" and "&Gravar"
// clicked on each tab; the grids, the messages, the rows and about.xml checked.
#include "core/platform/unitUteis.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/widgets/KUVStringGrid.h"
#include "reference/pages/unitPaginaAtualizacaoSistema.h"
#include "tests/support/ArquivoNacionalTeste.h"
#include "tests/support/TesteComJanela.h"

#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// Expected for a missing digest and for one that does not match. The text names the health units,
// yet the national tables tab must show the same one.
const QString violado = u("##Error: Arquivo de \"Unidades de Saúde\" foi violado!");

// Builds the window with the update page open and gives the tests the user's steps: pick a tab,
// choose a file, click, then read messages, grids, about.xml and rows. A typical test calls
// localizar, checks what was loaded, clicks "Gravar" and checks the database. The health-unit tab
// has index 0 and is the one shown first; tests of the national tables call mostrarAba(1) before
// anything else.
class PaginaAtualizacao : public TesteComJanela {
protected:
    // The rights only counted.
    PaginaAtualizacao() { direitos = Direitos::Nenhum; }

    // The version of about.xml in place before the window is built.
    void iniciarJanela() override
    {
        // Supplies the starting versions the tests compare with, 12 under fces and 34 under
        // siasus. A value still equal to these proves that an update did not touch about.xml.
        ambiente->escreverSobre(AmbienteTeste::versaoDoPrograma());
        TesteComJanela::iniciarJanela();
        // No navigation item opens the page: the window's page routine does.
        janela->exibirAba(TPaginaAtualizacaoSistema::indicePagina);
        // Confirms that the page is really the current one before a test starts looking for its
        // controls.
        ASSERT_EQ(janela->JvgPageControl1()->currentWidget()->objectName(), QStringLiteral("TabSheet3"));
    }

    void TearDown() override
    {
        // The window goes first, while the environment it works with is still there; the base
        // class takes that down afterwards.
        janela.reset();
        // The default locale belongs to the whole process. One test switches it to Brazilian
        // Portuguese, and without this reset the tests after it would inherit that choice.
        QLocale::setDefault(QLocale::c());
        TesteComJanela::TearDown();
    }

    QPushButton* botao(const char* nome) { return controle<QPushButton>(nome); }

    // Clicks the middle of the tab as a user would, instead of setting the index, so a tab that
    // does not react to the mouse makes the check fail. A failed ASSERT here ends this helper but
    // not the test that called it.
    void mostrarAba(int indice)
    {
        auto* abas = controle<QTabWidget>("JvgPageControl2");
        QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(indice).center());
        ASSERT_EQ(abas->currentIndex(), indice);
    }

    // "&Localizar" of the tab with the file chosen.
    void localizar(const char* botaoLocalizar, const QString& arquivo)
    {
        // The answer has to be set before the click, because the file chooser is asked for while
        // the click is being handled. An empty name stands for a cancelled choice.
        plataforma().aoEscolher(arquivo);
        clicar(botaoLocalizar);
    }

    // Gives everything shown since the list was last cleared, so a test with several steps clears
    // plataforma().mensagens between them.
    QStringList mensagens() { return plataforma().textosMostrados(); }

    // Reads the file on disk at each call and not a copy held by the page, so it shows what was
    // really written.
    QString sobre(const char* grupo, const char* filho)
    {
        QString valor;
        lerValorXML(ambiente->caminho(QStringLiteral("about/about.xml")), QString::fromLatin1(grupo),
                    QString::fromLatin1(filho), valor);
        return valor;
    }

    // A missing row and an empty text both come out as an empty string. Where absence is the
    // point, the tests call consultar and check isValid() instead.
    QString linha(const QString& sql, const QVariantList& valores = {})
    {
        return ambiente->consultar(sql, valores).toString();
    }
};

// ---------------------------------------------------------------------------
// Files refused before anything is read, on both tabs

TEST_F(PaginaAtualizacao, ArquivosRecusadosAntesDeLer)
{
    // Has a unit and a CBO, so the same content could serve either tab. What gets the files
    // refused is the digest or the extension, not the content.
    const QString xml = QStringLiteral("<?xml version=\"1.0\"?><raiz><versao>9</versao><data>03/2010</data>"
                                       "<unidade><cod_cnes>1</cod_cnes></unidade>"
                                       "<cbos><cbo insert=\"true\"><codigo>1</codigo></cbo></cbos></raiz>");
    // The last argument suppresses the .md5 file; the other two files get one.
    const QString semDigesto = ambiente->escreverArquivo(QStringLiteral("sem.xml"), xml, false);
    const QString violadoArq = ambiente->escreverArquivo(QStringLiteral("alterado.xml"), xml);
    {
        // One blank added after the digest was written is enough to make it wrong. The inner block
        // closes the file, and so flushes the blank, before the page reads it.
        QFile arquivo(violadoArq);
        ASSERT_TRUE(arquivo.open(QIODevice::Append));
        arquivo.write(" ");
    }
    // Has a correct digest, which leaves the .txt extension as the reason for refusal.
    const QString texto = ambiente->escreverArquivo(QStringLiteral("dados.txt"), xml);

    struct Caso {
        const char* descricao;
        QString arquivo;
        QString aviso;   // empty: nothing shown (the chooser was cancelled)
    };
    const Caso casos[] = {
        {"sem .md5", semDigesto, violado},
        {"digesto de outro conteúdo", violadoArq, violado},
        {"não é .xml", texto, u("Tipo de arquivo inválido para importação")},
        {"escolha cancelada", QString(), QString()},
    };
    // Names the controls that play the same part on each tab, so the four cases run on both
    // without being written twice.
    const struct {
        int aba;
        const char* localizar;
        const char* gravar;
        const char* edit;
    } abas[] = {{0, "JvXPButton26", "btGravarUnidadeSaude", "edAtualizarUnidadeSaude"},
                {1, "JvXPButton34", "btGravarSIASUS", "edAtualizarProcedimento"}};
    for (const auto& aba : abas) {
        mostrarAba(aba.aba);
        for (const Caso& caso : casos) {
            SCOPED_TRACE(std::string(caso.descricao) + " / " + aba.localizar);
            // Each case must be judged by its own message alone.
            plataforma().mensagens.clear();
            localizar(aba.localizar, caso.arquivo);
            // Compares the whole list: a refusal shows exactly one text and a cancelled choice
            // shows none.
            EXPECT_EQ(mensagens(), caso.aviso.isEmpty() ? QStringList() : QStringList{caso.aviso});
            // A refused file must leave nothing to save: the button stays off and the field with
            // the file name stays empty.
            EXPECT_FALSE(botao(aba.gravar)->isEnabled());
            EXPECT_TRUE(controle<QLineEdit>(aba.edit)->text().isEmpty());
        }
    }
    // The untouched grids differ: the health-unit grid has a blank first row, while the national
    // grid shows its kinds with zero counts.
    EXPECT_EQ(grade("gridUnidadeSaude")->cells(0, 1), QString());
    EXPECT_EQ(grade("gridSIASUS")->cells(1, 1), QStringLiteral("0"));
    // The chooser asked for update files.
    ASSERT_FALSE(plataforma().escolhasPedidas.empty());
    EXPECT_EQ(plataforma().escolhasPedidas.front().titulo, QStringLiteral("Importar Dados"));
}

// ---------------------------------------------------------------------------
// Health units

const QString unidadesXML = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<unidades>
  <versao>2.5</versao>
  <data>04/2010</data>
  <unidade insert="true">
    <cod_cnes>888001</cod_cnes><cod_municipio>270030</cod_municipio>
    <razao_social>SMS ARAPIRACA</razao_social><nome>POSTO NOVO</nome><cod_cnes_dv>8880011</cod_cnes_dv>
  </unidade>
  <unidade>
    <cod_cnes>888002</cod_cnes><cod_municipio>355030</cod_municipio>
    <razao_social>SMS SAO PAULO</razao_social><nome>POSTO SEM MARCA</nome><cod_cnes_dv>8880021</cod_cnes_dv>
  </unidade>
  <unidade insert="true" update="true">
    <cod_cnes>999001</cod_cnes><cod_municipio>270030</cod_municipio>
    <razao_social>SMS ARAPIRACA</razao_social><nome>UBS CENTRO RENOMEADA</nome><cod_cnes_dv>9990011</cod_cnes_dv>
  </unidade>
  <unidade delete="true">
    <cod_cnes>999003</cod_cnes><cod_municipio>270030</cod_municipio>
    <razao_social>X</razao_social><nome>X</nome><cod_cnes_dv>9990031</cod_cnes_dv>
  </unidade>
  <unidade>
    <cod_cnes>999004</cod_cnes><cod_municipio>355030</cod_municipio>
    <razao_social>OUTRA</razao_social><nome>JA EXISTE, SEM MARCA</nome><cod_cnes_dv>9990041</cod_cnes_dv>
  </unidade>
  <unidade insert="true">
    <cod_cnes>888003</cod_cnes><cod_municipio>999999</cod_municipio>
    <razao_social>SMS DESCONHECIDA</razao_social><nome>MUNICIPIO INEXISTENTE</nome><cod_cnes_dv>8880031</cod_cnes_dv>
  </unidade>
  <unidade update="true" delete="false">
    <cod_cnes>999002</cod_cnes><cod_municipio>270430</cod_municipio>
    <razao_social>SMS MACEIO</razao_social><nome>CEO ATUALIZADO</nome><cod_cnes_dv>9990021</cod_cnes_dv>
  </unidade>
</unidades>
)");

// Joins the columns into one text so that a whole row is compared at once. COALESCE is needed
// because joining a NULL with || would make the entire result NULL. The parameter is the code with
// its check digit, the cod_cnes_dv of the file.
const QString linhaUnidade = QStringLiteral(
    "SELECT cod_cnes || '|' || cod_municipio || '|' || razao_social || '|' || nome || '|' || COALESCE(cod_siasus, '-') "
    "FROM estabelecimento_saude WHERE cod_cnes_dv = ?");

// Seven units cover the combinations of mark and database state: new, existing, missing from the
// database, unmarked and with an unknown municipality. Loading shows all seven; what "Gravar" does
// with each depends on the mark and on the rows already stored.
TEST_F(PaginaAtualizacao, UnidadesDeSaudeCarregadasEAplicadas)
{
    localizar("JvXPButton26", ambiente->escreverArquivo(QStringLiteral("unidades.xml"), unidadesXML));
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(controle<QLineEdit>("edAtualizarUnidadeSaude")->text(),
              QDir::toNativeSeparators(ambiente->caminho(QStringLiteral("unidades.xml"))));

    // One row a unit: CNES, name, municipality, corporate name, CNES_DV and the hidden mark.
    TKUVStringGrid* g = grade("gridUnidadeSaude");
    // One heading row plus the seven units of the file.
    ASSERT_EQ(g->rowCount(), 8);
    // The last column is the mark derived from the attributes. Without any attribute it is I, even
    // right after a deleted unit, as 999004 shows, so marks do not carry over from unit to unit
    // here. With insert and update both true, as in 999001, update wins, and delete="false" on
    // 999002 has no effect.
    const QStringList esperadas[] = {
        {"888001", "POSTO NOVO", "270030", "SMS ARAPIRACA", "8880011", "I"},
        {"888002", "POSTO SEM MARCA", "355030", "SMS SAO PAULO", "8880021", "I"},
        {"999001", "UBS CENTRO RENOMEADA", "270030", "SMS ARAPIRACA", "9990011", "U"},
        {"999003", "X", "270030", "X", "9990031", "D"},
        {"999004", u("JA EXISTE, SEM MARCA"), "355030", "OUTRA", "9990041", "I"},
        {"888003", "MUNICIPIO INEXISTENTE", "999999", "SMS DESCONHECIDA", "8880031", "I"},
        {"999002", "CEO ATUALIZADO", "270430", "SMS MACEIO", "9990021", "U"},
    };
    // Grid row 0 is the heading, so grid row n matches element n - 1 of the expected rows.
    for (int linhaGrade = 1; linhaGrade <= 7; ++linhaGrade) {
        QStringList lida;
        for (int col = 0; col < 6; ++col)
            lida << g->cells(col, linhaGrade);
        EXPECT_EQ(lida, esperadas[linhaGrade - 1]) << linhaGrade;
    }
    // The mark is there for "Gravar" to use and is kept out of the user's sight.
    EXPECT_FALSE(g->columns()[5]->visible());
    EXPECT_EQ(g->columns()[2]->title().caption(), u("Munícipio"));

    clicar("btGravarUnidadeSaude");
    // The warning comes before the totals. Of the seven units, 888001 and 888002 are inserted,
    // 999001 and 999002 updated and 999003 deleted. 888003 is refused because municipality 999999
    // is unknown, and 999004 exists already, so neither is counted.
    EXPECT_EQ(mensagens(),
              (QStringList{u("Unidade(s) de Saúde não gravada(s), município não encontrado - CNES (município): "
                             "888003 (999999)"),
                           u("Atualização realizada com sucesso...\r\n\r\nRegistros inseridos  : 2 Unidade(s) de "
                             "Saúde\r\nRegistros atualizados: 2 Unidade(s) de Saúde\r\nRegistros excluidos  : 1 "
                             "Unidade(s) de Saúde")}));

    // Inserted and updated rows hold the municipality with its check digit;
    // an update keeps the stored SIA/SUS code; a unit already there without a
    // mark stays as it was.
    EXPECT_EQ(linha(linhaUnidade, {"8880011"}), QStringLiteral("888001|2700300|SMS ARAPIRACA|POSTO NOVO|"));
    // This unit had no mark and was new, so it was inserted like the marked one. Its municipality
    // 355030 became 3550308.
    EXPECT_EQ(linha(linhaUnidade, {"8880021"}), QStringLiteral("888002|3550308|SMS SAO PAULO|POSTO SEM MARCA|"));
    // The trailing 9990011 is the SIA/SUS code already stored: the file does not give one, and the
    // update must not blank it.
    EXPECT_EQ(linha(linhaUnidade, {"9990011"}),
              QStringLiteral("999001|2700300|SMS ARAPIRACA|UBS CENTRO RENOMEADA|9990011"));
    EXPECT_EQ(linha(linhaUnidade, {"9990021"}), QStringLiteral("999002|2704302|SMS MACEIO|CEO ATUALIZADO|9990021"));
    // No valid value means that no row was found: the unit was deleted.
    EXPECT_FALSE(ambiente->consultar(linhaUnidade, {"9990031"}).isValid());
    // The file brought another name and corporate name for this unit; the stored ones must
    // survive.
    EXPECT_EQ(linha(linhaUnidade, {"9990041"}),
              QStringLiteral("999004|3550308|SECRETARIA MUNICIPAL DA SAUDE DE SAO PAULO|HOSPITAL MUNICIPAL MODELO|"
                             "9990041"));
    EXPECT_FALSE(ambiente->consultar(linhaUnidade, {"8880031"}).isValid());

    // Saving records the version and date of the file under the tab's own group, and the group of
    // the other tab keeps its 34.
    EXPECT_EQ(sobre("fces", "versao"), QStringLiteral("2.5"));
    EXPECT_EQ(sobre("fces", "data"), QStringLiteral("04/2010"));
    EXPECT_EQ(sobre("siasus", "versao"), QStringLiteral("34"));
    // After a success the tab returns to its empty state, so the same file cannot be saved again
    // by a second click.
    EXPECT_TRUE(controle<QLineEdit>("edAtualizarUnidadeSaude")->text().isEmpty());
    EXPECT_EQ(g->cells(0, 1), QString());
    EXPECT_FALSE(botao("btGravarUnidadeSaude")->isEnabled());

    // Nothing is applied twice: a cancelled "Localizar" leaves "Gravar" off,
    // and its handler run again applies, counts and writes nothing.
    ambiente->escreverSobre(AmbienteTeste::versaoDoPrograma());
    plataforma().mensagens.clear();
    localizar("JvXPButton26", QString());
    EXPECT_FALSE(botao("btGravarUnidadeSaude")->isEnabled());
    // A disabled button does not react to clicks, so the handler is called directly to prove that
    // it also copes with having nothing loaded.
    janela->findChild<TPaginaAtualizacaoSistema*>()->btGravarUnidadeSaudeClick();
    EXPECT_TRUE(mensagens().isEmpty());
    // about.xml was put back to its starting versions just before, so a second application would
    // show here as 2.5.
    EXPECT_EQ(sobre("fces", "versao"), QStringLiteral("12"));
}

// Both units are valid items that find nothing to do: 999001 is already stored and 7770011 is not
// there to delete. The second gives no field but cod_cnes_dv, and the file is still accepted.
TEST_F(PaginaAtualizacao, UnidadesSemAlteracaoAvisamComExclamacao)
{
    // Only an insert of a unit that exists and a delete of one that does not.
    localizar("JvXPButton26",
              ambiente->escreverArquivo(QStringLiteral("nada.xml"),
                              QStringLiteral("<u><versao>3</versao><data>05/2010</data>"
                                             "<unidade insert=\"true\"><cod_cnes>999001</cod_cnes>"
                                             "<cod_municipio>270430</cod_municipio><cod_cnes_dv>9990011</cod_cnes_dv>"
                                             "</unidade><unidade delete=\"true\"><cod_cnes_dv>7770011</cod_cnes_dv>"
                                             "</unidade></u>")));
    clicar("btGravarUnidadeSaude");
    EXPECT_EQ(mensagens(), QStringList{u("Nenhum registro foi(foram) atualizado(s)!")});
    // The version is recorded although no row changed: the file counts as applied.
    EXPECT_EQ(sobre("fces", "versao"), QStringLiteral("3"));
}

// ---------------------------------------------------------------------------
// National tables

const QString siasusXML = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<siasus>
  <versao>2010.04</versao>
  <data>04/2010</data>
  <tabelas>
    <procedimentos>
      <procedimento insert="true">
        <admAnestesia>N</admAnestesia><id>77</id><codigo>0301010099</codigo><nome>CONSULTA NOVA</nome>
        <codigoGrupo>03</codigoGrupo><codigoSubgrupo>01</codigoSubgrupo><modoAtendimento>01</modoAtendimento>
        <complexidade>1</complexidade><valorAmbulatorial>12.34</valorAmbulatorial>
        <valorHospitalar>0.5</valorHospitalar><valorTotal>12.84</valorTotal>
        <idadeMinima>0</idadeMinima><idadeMaxima>1560</idadeMaxima><tipoFinanciamento>01</tipoFinanciamento>
        <sexo>I</sexo><exige_autorizacao>N</exige_autorizacao><especial>N</especial>
        <adm_trat_continuado>N</adm_trat_continuado><cnrac>N</cnrac>
      </procedimento>
      <procedimento update="true">
        <admAnestesia>N</admAnestesia><id>5</id><codigo>0202010473</codigo><nome>DOSAGEM DE GLICOSE NOVA</nome>
        <codigoGrupo>02</codigoGrupo><codigoSubgrupo>02</codigoSubgrupo><modoAtendimento>01</modoAtendimento>
        <complexidade>2</complexidade><valorAmbulatorial>2.5</valorAmbulatorial>
        <valorHospitalar>0</valorHospitalar><valorTotal>2.5</valorTotal>
        <idadeMinima>0</idadeMinima><idadeMaxima>1560</idadeMaxima><tipoFinanciamento>06</tipoFinanciamento>
        <sexo>I</sexo><exige_autorizacao>N</exige_autorizacao><especial>N</especial>
        <adm_trat_continuado>N</adm_trat_continuado><cnrac>N</cnrac>
      </procedimento>
      <procedimento delete="true">
        <id>0</id><codigo>0102010056</codigo><valorAmbulatorial>0</valorAmbulatorial>
        <valorHospitalar>0</valorHospitalar><valorTotal>0</valorTotal><idadeMinima>0</idadeMinima>
        <idadeMaxima>0</idadeMaxima>
      </procedimento>
    </procedimentos>
    <cbos>
      <cbo><codigo>999990</codigo><descricao>SEM MARCA: IGNORADO</descricao></cbo>
      <cbo update="true"><codigo>223505</codigo><descricao>ENFERMEIRO ATUALIZADO</descricao></cbo>
      <cbo><codigo>225125</codigo><descricao>MEDICO CLINICO ATUALIZADO</descricao></cbo>
      <cbo insert="true"><codigo>999991</codigo><descricao>OCUPACAO NOVA</descricao></cbo>
      <cbo update="true"><codigo>999992</codigo><descricao>NAO EXISTE: NADA</descricao></cbo>
      <cbo delete="true"><codigo>515105</codigo><descricao>X</descricao></cbo>
    </cbos>
    <cids>
      <cid insert="true"><id>90</id><capitulo>1</capitulo><codigo>A01</codigo><descricao>FEBRES TIFOIDE</descricao>
        <categoria>S</categoria><subcategoria>N</subcategoria><opc></opc><agravo>0</agravo>
        <restricao_sexo>I</restricao_sexo></cid>
      <cid delete="true"><id>3</id><capitulo>1</capitulo><codigo>B01</codigo></cid>
      <cid insert="true"><id>1</id><capitulo>1</capitulo><codigo>A00</codigo><descricao>JA EXISTE</descricao></cid>
    </cids>
    <grupos>
      <grupo insert="true"><codigo>09</codigo><descricao>GRUPO NOVO</descricao><id>9</id></grupo>
      <grupo update="true"><codigo>04</codigo><descricao>CIRURGICOS</descricao><id>4</id></grupo>
    </grupos>
    <subgrupos>
      <subgrupo delete="true"><codigo>07</codigo><descricao>X</descricao><cod_grupo>03</cod_grupo><id>6</id></subgrupo>
      <subgrupo insert="true"><codigo>01</codigo><descricao>SUB NOVO</descricao><cod_grupo>09</cod_grupo><id>99</id></subgrupo>
    </subgrupos>
    <procedimento_cbos>
      <procedimento_cbo insert="true"><cod_cbo>999991</cod_cbo><cod_procedimento>0301010099</cod_procedimento></procedimento_cbo>
      <procedimento_cbo delete="true"><cod_cbo>515105</cod_cbo><cod_procedimento>0101010010</cod_procedimento></procedimento_cbo>
    </procedimento_cbos>
  </tabelas>
</siasus>
)");

// Builds one block of the success report in its exact form, double blanks included. bloco("CBO",
// 1, 2, 1) gives the title line and then "  - Registros: inseridos(1),  atualizados(2)  e
// excluidos(1)". The name is read as UTF-8 because one title has an accent.
QString bloco(const char* nome, int i, int a, int e)
{
    return QString::fromUtf8(nome) + QStringLiteral(": \r\n  - Registros: inseridos(%1),  atualizados(%2)  e  excluidos(%3)")
                                         .arg(i)
                                         .arg(a)
                                         .arg(e);
}

// Follows one file through the whole tab: the summary after loading, the report after saving, the
// rows of each table, about.xml and the cleared tab. A second file then checks the warning for no
// changes. The counts before and after saving differ on purpose, since the summary counts marks
// and the report counts changed rows.
TEST_F(PaginaAtualizacao, TabelasNacionaisCarregadasEAplicadas)
{
    // Decimals read the same under the Brazilian locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    mostrarAba(1);
    const QString arquivo = ambiente->escreverArquivo(QStringLiteral("siasus.xml"), siasusXML);
    localizar("JvXPButton34", arquivo);
    // Stops the test if the file was refused, since everything below depends on it. The texts
    // shown are added to the failure output.
    ASSERT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('\n')).toStdString();
    // Two fields show the chosen file, and both must have the path in the form native to the
    // platform.
    EXPECT_EQ(controle<QLineEdit>("edAtualizarProcedimento")->text(), QDir::toNativeSeparators(arquivo));
    EXPECT_EQ(controle<QLineEdit>("FlatEdit4")->text(), QDir::toNativeSeparators(arquivo));

    // The summary: the file's items by kind and mark (the unmarked first CBO not counted).
    TKUVStringGrid* g = grade("gridSIASUS");
    // The kinds fill rows 1 to 15.
    ASSERT_EQ(g->rowCount(), 16);
    // Each text gives inserts, updates and deletes in that order. CBO has 1|3|1: 999991 is
    // inserted, 515105 is deleted, and the updates are 223505, 999992 and 225125, which has no
    // mark and takes the one of the item before it. CID has two inserts, though one of them will
    // turn out to exist.
    const struct {
        int linha;
        const char* titulo;
        const char* contagens;
    } resumo[] = {{1, "Procedimentos", "1|1|1"}, {2, "CBO", "1|3|1"}, {4, "CID", "2|0|1"},
                  {6, "Grupos", "1|1|0"},        {7, "Subgrupos", "1|0|1"}, {10, "Procedimento CBO", "1|0|1"},
                  {3, "CID capitulos", "0|0|0"}, {15, "Procedimento Registro", "0|0|0"}};
    // Checks title and counts together, so a count placed in the row of another kind is noticed.
    for (const auto& r : resumo) {
        EXPECT_EQ(g->cells(0, r.linha), u(r.titulo));
        EXPECT_EQ(g->cells(1, r.linha) + '|' + g->cells(2, r.linha) + '|' + g->cells(3, r.linha),
                  QString::fromLatin1(r.contagens))
            << r.titulo;
    }

    clicar("btGravarSIASUS");
    // Only rows the marks apply to were changed: an insert of a CID that
    // exists and an update of a missing CBO are not counted.
    const QStringList blocos = {
        bloco("Procedimento", 1, 1, 1),        bloco("CBO", 1, 2, 1),
        bloco("Grupo Procedimento", 1, 1, 0),  bloco("Tipo de Atendimento", 0, 0, 0),
        bloco("Subgrupo de Procedimento", 1, 0, 1), bloco("CID", 1, 0, 1),
        bloco("Modalidades", 0, 0, 0),         bloco("Procedimento CBO", 1, 0, 1),
        bloco("Nivel Hierarquia", 0, 0, 0),    bloco("Procedimento CID", 0, 0, 0),
        bloco("Procedimento CID Secundário", 0, 0, 0), bloco("Procedimento Modalidade", 0, 0, 0),
        bloco("Procedimento Registros", 0, 0, 0), bloco("Procedimento Nivel Hierarquia", 0, 0, 0),
        bloco("Registros", 0, 0, 0),           bloco("CID capitulos", 0, 0, 0),
    };
    // Every kind gets a block, in this fixed order, even with three zeros. CBO falls from the
    // three updates of the summary to two because 999992 is not in the table, and CID falls from
    // two inserts to one because A00 is already there.
    EXPECT_EQ(mensagens(),
              QStringList{u("Atualização realizada com sucesso...\r\n\r\n") + blocos.join(QStringLiteral("\r\n"))});

    // The id is taken from the file along with the name.
    EXPECT_EQ(linha("SELECT nome || '|' || id FROM procedimento WHERE codproc = '0301010099'"),
              QStringLiteral("CONSULTA NOVA|77"));
    // The three prices of the file go to three columns: valorAmbulatorial to vlr_sa,
    // valorHospitalar to vlr_sh and valorTotal to vlr_tota. Different amounts, 12.34, 0.5 and
    // 12.84, would reveal a swap. Under the locale set above the decimal sign is a comma, so a
    // parser that followed it would misread the point.
    EXPECT_DOUBLE_EQ(ambiente->consultar("SELECT vlr_sa FROM procedimento WHERE codproc = '0301010099'").toDouble(),
                     12.34);
    EXPECT_DOUBLE_EQ(ambiente->consultar("SELECT vlr_sh FROM procedimento WHERE codproc = '0301010099'").toDouble(),
                     0.5);
    EXPECT_DOUBLE_EQ(ambiente->consultar("SELECT vlr_tota FROM procedimento WHERE codproc = '0301010099'").toDouble(),
                     12.84);
    EXPECT_EQ(linha("SELECT nome FROM procedimento WHERE codproc = '0202010473'"),
              QStringLiteral("DOSAGEM DE GLICOSE NOVA"));
    EXPECT_DOUBLE_EQ(ambiente->consultar("SELECT vlr_tota FROM procedimento WHERE codproc = '0202010473'").toDouble(),
                     2.5);
    EXPECT_FALSE(ambiente->consultar("SELECT 1 FROM procedimento WHERE codproc = '0102010056'").isValid());
    EXPECT_EQ(linha("SELECT descricao FROM cbo WHERE codigo = '223505'"), QStringLiteral("ENFERMEIRO ATUALIZADO"));
    // This row had no mark of its own; it was updated with the mark of 223505.
    EXPECT_EQ(linha("SELECT descricao FROM cbo WHERE codigo = '225125'"),
              QStringLiteral("MEDICO CLINICO ATUALIZADO"));
    EXPECT_EQ(linha("SELECT descricao FROM cbo WHERE codigo = '999991'"), QStringLiteral("OCUPACAO NOVA"));
    // Three codes are absent for three reasons: 999990 came first without a mark and was ignored,
    // 999992 was an update of a missing row, and 515105 was deleted.
    EXPECT_EQ(ambiente->consultar("SELECT COUNT(*) FROM cbo WHERE codigo IN ('999990', '999992', '515105')").toInt(),
              0);
    EXPECT_EQ(linha("SELECT descricao FROM cid WHERE codigo = 'A01'"), QStringLiteral("FEBRES TIFOIDE"));
    // The file tried to insert A00 with another description. An insert does not overwrite, so the
    // stored text remains.
    EXPECT_EQ(linha("SELECT descricao FROM cid WHERE codigo = 'A00'"), u("Cólera"));
    EXPECT_FALSE(ambiente->consultar("SELECT 1 FROM cid WHERE codigo = 'B01'").isValid());
    EXPECT_EQ(linha("SELECT descricao FROM grupo WHERE codigo = '09'"), QStringLiteral("GRUPO NOVO"));
    EXPECT_EQ(linha("SELECT descricao FROM grupo WHERE codigo = '04'"), QStringLiteral("CIRURGICOS"));
    // Subgroups are known by group and code: 07 of group 03 went, 01 of group 09 came.
    EXPECT_FALSE(ambiente->consultar("SELECT 1 FROM subgrupo_procedimento WHERE cod_grupo = '03' AND codigo = '07'")
                     .isValid());
    EXPECT_EQ(linha("SELECT descricao FROM subgrupo_procedimento WHERE cod_grupo = '09' AND codigo = '01'"),
              QStringLiteral("SUB NOVO"));
    // This subgroup has the same code, 01, as the one just inserted under group 09. Its unchanged
    // description proves that the two are kept apart by their group.
    EXPECT_EQ(linha("SELECT descricao FROM subgrupo_procedimento WHERE cod_grupo = '01' AND codigo = '01'"),
              u("Ações coletivas/individuais em saúde"));
    // Both ends of this link, the procedure and the occupation, were inserted by the same file.
    EXPECT_TRUE(ambiente->consultar("SELECT 1 FROM procedimento_cbo WHERE cod_procedimento = '0301010099' "
                                    "AND cod_cbo = '999991'")
                    .isValid());
    EXPECT_FALSE(ambiente->consultar("SELECT 1 FROM procedimento_cbo WHERE cod_procedimento = '0101010010' "
                                     "AND cod_cbo = '515105'")
                     .isValid());

    // The mirror of the health-unit test: saving here writes under siasus and leaves fces at its
    // starting 12.
    EXPECT_EQ(sobre("siasus", "versao"), QStringLiteral("2010.04"));
    EXPECT_EQ(sobre("siasus", "data"), QStringLiteral("04/2010"));
    EXPECT_EQ(sobre("fces", "versao"), QStringLiteral("12"));
    // The summary back to zeros, the older edit emptied, "Gravar" off.
    EXPECT_EQ(g->cells(0, 1), QStringLiteral("Procedimentos"));
    // The titles stay and the counts return to zero, unlike the health-unit grid, whose rows are
    // blanked.
    EXPECT_EQ(g->cells(1, 1), QStringLiteral("0"));
    EXPECT_EQ(g->cells(2, 2), QStringLiteral("0"));
    EXPECT_TRUE(controle<QLineEdit>("FlatEdit4")->text().isEmpty());
    EXPECT_FALSE(botao("btGravarSIASUS")->isEnabled());

    // A file that changes nothing: this tab's warning ends in "."
    plataforma().mensagens.clear();
    // The file inserts a CBO that exists and deletes one that does not. It has no version or date
    // either, and is still accepted.
    localizar("JvXPButton34", ambiente->escreverArquivo(QStringLiteral("nada.xml"),
                                              QStringLiteral("<s><cbos><c insert=\"true\"><codigo>223505</codigo>"
                                                             "</c><c delete=\"true\"><codigo>777777</codigo></c>"
                                                             "</cbos></s>")));
    clicar("btGravarSIASUS");
    EXPECT_EQ(mensagens(), QStringList{u("Nenhum registro foi(foram) atualizado(s).")});
}

// Items of every kind over rows the database has and lacks: marks carried
// from item to item, a key the file writes, deletes and writes again, codes
// with blanks at the end, a chapter written "01", a chapter and a group code
// the tables could not hold.
const QString siasusMistoXML = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<siasus><versao>2011.02</versao><data>02/2011</data>
<procedimentos>
  <p><id>1</id><codigo>0301010064</codigo><nome>SEM MARCA</nome><valorAmbulatorial>0</valorAmbulatorial><valorHospitalar>0</valorHospitalar><valorTotal>0</valorTotal><idadeMinima>0</idadeMinima><idadeMaxima>10</idadeMaxima></p>
  <p insert="true"><id>2</id><codigo>0301010064</codigo><nome>JA EXISTE</nome><valorAmbulatorial>0</valorAmbulatorial><valorHospitalar>0</valorHospitalar><valorTotal>0</valorTotal><idadeMinima>0</idadeMinima><idadeMaxima>10</idadeMaxima></p>
  <p insert="true"><id>3</id><codigo>0909090909</codigo><nome>NOVO</nome><codigoGrupo>05</codigoGrupo><codigoSubgrupo>01</codigoSubgrupo><valorAmbulatorial>1.5</valorAmbulatorial><valorHospitalar>0</valorHospitalar><valorTotal>1.5</valorTotal><idadeMinima>0</idadeMinima><idadeMaxima>10</idadeMaxima><sexo>F</sexo></p>
  <p update="true"><id>4</id><codigo>0909090909</codigo><nome>NOVO ALTERADO</nome><valorAmbulatorial>2.5</valorAmbulatorial><valorHospitalar>0</valorHospitalar><valorTotal>2.5</valorTotal><idadeMinima>1</idadeMinima><idadeMaxima>20</idadeMaxima></p>
  <p delete="true"><id>5</id><codigo>0909090909</codigo><valorAmbulatorial>0</valorAmbulatorial><valorHospitalar>0</valorHospitalar><valorTotal>0</valorTotal><idadeMinima>0</idadeMinima><idadeMaxima>0</idadeMaxima></p>
  <p insert="true"><id>6</id><codigo>0909090909</codigo><nome>NOVO DE NOVO</nome><valorAmbulatorial>3</valorAmbulatorial><valorHospitalar>0</valorHospitalar><valorTotal>3</valorTotal><idadeMinima>0</idadeMinima><idadeMaxima>30</idadeMaxima></p>
  <p update="true"><id>7</id><codigo>0202010473 </codigo><nome>BRANCO NO FIM</nome><valorAmbulatorial>4</valorAmbulatorial><valorHospitalar>0</valorHospitalar><valorTotal>4</valorTotal><idadeMinima>0</idadeMinima><idadeMaxima>40</idadeMaxima></p>
  <p delete="true"><id>8</id><codigo>0000000000</codigo><valorAmbulatorial>0</valorAmbulatorial><valorHospitalar>0</valorHospitalar><valorTotal>0</valorTotal><idadeMinima>0</idadeMinima><idadeMaxima>0</idadeMaxima></p>
</procedimentos>
<cbos>
  <c insert="true"><codigo>223505</codigo><descricao>JA EXISTE</descricao></c>
  <c update="true"><codigo>999999</codigo><descricao>NAO EXISTE</descricao></c>
  <c update="true"><codigo>225125</codigo><descricao>CLINICO ALTERADO</descricao></c>
  <c delete="true"><codigo>515105</codigo></c>
  <c insert="true"><codigo>515105</codigo><descricao>DE VOLTA</descricao></c>
</cbos>
<cid_capitulos>
  <c insert="true"><codigo>01</codigo><descricao>JA EXISTE</descricao></c>
  <c update="true"><codigo>x1</codigo><descricao>NAO E NUMERO</descricao></c>
  <c update="true"><codigo>4</codigo><descricao>CAPITULO ALTERADO</descricao></c>
  <c insert="true"><codigo>22</codigo><descricao>CAPITULO NOVO</descricao></c>
</cid_capitulos>
<cids>
  <c insert="true"><id>1</id><capitulo>1</capitulo><codigo>A00</codigo><descricao>JA EXISTE</descricao></c>
  <c delete="true"><id>3</id><capitulo>1</capitulo><codigo>B01</codigo></c>
  <c insert="true"><id>99</id><capitulo>22</capitulo><codigo>Z99</codigo><descricao>CID NOVO</descricao><categoria>S</categoria><subcategoria>N</subcategoria><opc>X</opc><agravo>0</agravo><restricao_sexo>I</restricao_sexo></c>
</cids>
<modalidades>
  <m update="true"><codigo>02</codigo><descricao>HOSPITALAR ALTERADA</descricao><status>I</status><cod_having>2</cod_having></m>
  <m insert="true"><codigo>04</codigo><descricao>MODALIDADE NOVA</descricao><status>A</status><cod_having>1</cod_having></m>
  <m delete="true"><codigo>09</codigo><cod_having>0</cod_having></m>
</modalidades>
<grupos>
  <g update="true"><codigo>040404040404</codigo><descricao>CODIGO LONGO</descricao><id>4</id></g>
  <g insert="true"><codigo>05</codigo><descricao>GRUPO NOVO</descricao><id>5</id></g>
  <g delete="true"><codigo>03</codigo><id>3</id></g>
</grupos>
<subgrupos>
  <s insert="true"><codigo>01</codigo><descricao>JA EXISTE</descricao><cod_grupo>01</cod_grupo><id>1</id></s>
  <s insert="true"><codigo>01</codigo><descricao>SUBGRUPO NOVO</descricao><cod_grupo>05</cod_grupo><id>50</id></s>
  <s update="true"><codigo>02</codigo><descricao>VIGILANCIA ALTERADA</descricao><cod_grupo>01</cod_grupo><id>2</id></s>
  <s delete="true"><codigo>01</codigo><cod_grupo>02</cod_grupo><id>3</id></s>
</subgrupos>
<nivel_hierarquias>
  <n update="true"><codigo>01</codigo><descricao>BASICA ALTERADA</descricao></n>
  <n insert="true"><codigo>04</codigo><descricao>NIVEL NOVO</descricao></n>
</nivel_hierarquias>
<registros>
  <r insert="true"><codigo>01</codigo><descricao>JA EXISTE</descricao><status>A</status><cod_having>1</cod_having></r>
  <r insert="true"><codigo>04</codigo><descricao>REGISTRO NOVO</descricao><status>A</status><cod_having>1</cod_having></r>
  <r delete="true"><codigo>03</codigo><cod_having>0</cod_having></r>
</registros>
<procedimento_cbos>
  <r insert="true"><cod_cbo>515105</cod_cbo><cod_procedimento>0101010010</cod_procedimento></r>
  <r delete="true"><cod_cbo>515105</cod_cbo><cod_procedimento>0101010010</cod_procedimento></r>
  <r insert="true"><cod_cbo>223505</cod_cbo><cod_procedimento>0909090909</cod_procedimento></r>
</procedimento_cbos>
<procedimento_cids>
  <r delete="true"><cod_procedimento>0301010064</cod_procedimento><cod_cid>E11</cod_cid></r>
  <r insert="true"><cod_procedimento>0301010064</cod_procedimento><cod_cid>E11</cod_cid></r>
  <r insert="true"><cod_procedimento>0307010031</cod_procedimento><cod_cid>K02</cod_cid></r>
  <r insert="true"><cod_procedimento>0909090909</cod_procedimento><cod_cid>Z99</cod_cid></r>
</procedimento_cids>
<procedimento_cid_secundarios>
  <r insert="true"><cod_procedimento>0301010064</cod_procedimento><cod_cid>A00</cod_cid></r>
  <r delete="true"><cod_procedimento>0000000000</cod_procedimento><cod_cid>A00</cod_cid></r>
</procedimento_cid_secundarios>
<procedimento_modalidades>
  <r update="true"><cod_procedimento>0301010064</cod_procedimento><cod_modalidade>01</cod_modalidade><cod_having>2</cod_having></r>
  <r insert="true"><cod_procedimento>0909090909</cod_procedimento><cod_modalidade>02</cod_modalidade><cod_having>1</cod_having></r>
</procedimento_modalidades>
<procedimento_nivel_hierarquias>
  <r insert="true"><cod_procedimento>0909090909</cod_procedimento><cod_nivel_hierarquia>01</cod_nivel_hierarquia></r>
  <r delete="true"><cod_procedimento>0301010064</cod_procedimento><cod_nivel_hierarquia>01</cod_nivel_hierarquia></r>
</procedimento_nivel_hierarquias>
<procedimento_registros>
  <r insert="true"><cod_having>1</cod_having><cod_procedimento>0909090909</cod_procedimento><cod_registro>01</cod_registro></r>
  <r update="true"><cod_having>2</cod_having><cod_procedimento>0301010064</cod_procedimento><cod_registro>01 </cod_registro></r>
</procedimento_registros>
</siasus>
)");

// What applying files through the page leaves: the messages shown and every
// row of the national tables, as the update left them before its existence
// tests read each table's keys once (tests/data/atualizacao-nacional).
struct CasoComoAntes {
    // Serves three times: as the name of the test instance, as the printed parameter and as the
    // name of the file with the expected lines. It may have only letters, digits and underscores,
    // the characters GoogleTest allows in a test name.
    const char* nome;
    // The tables are compared once, after the last of these files, while the messages of each file
    // are kept.
    std::vector<QString> arquivos;   // applied one after the other
};

// GoogleTest finds this function through the type of its argument. Without it, a failure would
// print the raw bytes of the structure.
void PrintTo(const CasoComoAntes& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

// Combines the page fixture with a parameter, so each case starts from a newly built window.
class AtualizacaoNacionalComoAntes : public PaginaAtualizacao, public testing::WithParamInterface<CasoComoAntes> {};

// Compares the result with a stored text file, line by line. The lines are first the messages, in
// the order shown, and then the rows of the national tables. Any intended change in a message or
// in what an update stores means changing those files too.
TEST_P(AtualizacaoNacionalComoAntes, MensagensETabelas)
{
    mostrarAba(1);
    QStringList obtido;
    for (const QString& conteudo : GetParam().arquivos) {
        // Keeps the messages of an earlier file from being collected a second time.
        plataforma().mensagens.clear();
        // Every file is written under the same name, so each replaces the one before it on disk.
        localizar("JvXPButton34", ambiente->escreverArquivo(QStringLiteral("siasus.xml"), conteudo));
        clicar("btGravarSIASUS");
        // Copied by value because replace() changes the text in place. The line breaks become
        // visible characters so that a message of several lines takes one line in the comparison.
        for (QString mensagem : mensagens())
            obtido << QStringLiteral("mensagem|") + mensagem.replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
    }
    obtido << linhasTabelasNacionais(*ambiente);

    // The folder is a string literal defined at compile time; the compiler joins it with the
    // literal beside it.
    QFile arquivo(QStringLiteral(KORVA_PASTA_DADOS_TESTE "/atualizacao-nacional/%1.txt")
                      .arg(QLatin1String(GetParam().nome)));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
    // Dropping empty parts gets rid of the one left by the line break at the end of the file.
    const QStringList esperado = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // An empty data file is reported as such, before any line is compared.
    ASSERT_FALSE(esperado.isEmpty());
    // Runs to the end of the longer list. value(i) gives an empty text past the end of the shorter
    // one, so a missing or surplus line fails as well. The first difference ends the test, and the
    // number shown counts from 1, as a text editor does.
    for (qsizetype i = 0; i < std::max(esperado.size(), obtido.size()); ++i)
        ASSERT_EQ(obtido.value(i), esperado.value(i)) << "linha " << i + 1;
}

// The four cases are chosen for their starting state: plain inserts, the same inserts over the
// rows they have just made, a file mixing all the marks, and inserts after that mix. The last
// argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Arquivos, AtualizacaoNacionalComoAntes,
    testing::Values(CasoComoAntes{"inclusoes", {arquivoNacionalDeInclusoes(25)}},
                    CasoComoAntes{"inclusoes_duas_vezes", {arquivoNacionalDeInclusoes(25), arquivoNacionalDeInclusoes(25)}},
                    CasoComoAntes{"misto", {siasusMistoXML}},
                    CasoComoAntes{"misto_e_inclusoes", {siasusMistoXML, arquivoNacionalDeInclusoes(25)}}),
    [](const testing::TestParamInfo<CasoComoAntes>& info) { return std::string(info.param.nome); });

// Saving is all or nothing. The first three items succeed and the fourth fails, and then none of
// the three may remain: an insert, an update and a delete each have to be undone.
TEST_F(PaginaAtualizacao, LinhaQueFalhaNoMeioDesfazOArquivoInteiro)
{
    mostrarAba(1);
    // The 300 characters make the insert fail in the database. Reading the file does not reject
    // them, which is what brings the failure into the middle of the saving.
    const QString nomeLongo = QString(300, QLatin1Char('X'));
    localizar("JvXPButton34",
              ambiente->escreverArquivo(QStringLiteral("falha.xml"),
                              QStringLiteral("<s><versao>9</versao><data>09/2010</data>"
                                             "<cbos><cbo insert=\"true\"><codigo>999991</codigo><descricao>A</descricao></cbo>"
                                             "<cbo update=\"true\"><codigo>223505</codigo><descricao>B</descricao></cbo></cbos>"
                                             "<grupos><grupo delete=\"true\"><codigo>04</codigo><id>4</id></grupo></grupos>"
                                             "<cbos><cbo insert=\"true\"><codigo>999993</codigo><descricao>%1</descricao>"
                                             "</cbo></cbos></s>")
                                  .arg(nomeLongo)));
    // Proves that the file was accepted on loading, so the error below comes from saving it.
    ASSERT_TRUE(botao("btGravarSIASUS")->isEnabled());
    clicar("btGravarSIASUS");

    ASSERT_FALSE(mensagens().isEmpty());
    // The item number counts through the whole file and not within its collection: 999991 is 1,
    // 223505 is 2, group 04 is 3 and 999993 is 4. The second cbos element shows that a collection
    // may appear more than once. The last message is taken because others may come before it.
    EXPECT_EQ(mensagens().last(),
              u("A atualização do SIA/SUS não foi realizada: nenhum registro do arquivo foi gravado.\r\n"
                "O registro 4 do arquivo (CBO, código 999993) não pôde ser gravado."));
    EXPECT_FALSE(ambiente->consultar("SELECT 1 FROM cbo WHERE codigo = '999991'").isValid());
    // The updated row has its old description again, and the deleted group checked next is back.
    EXPECT_EQ(linha("SELECT descricao FROM cbo WHERE codigo = '223505'"), QStringLiteral("ENFERMEIRO"));
    EXPECT_TRUE(ambiente->consultar("SELECT 1 FROM grupo WHERE codigo = '04'").isValid());
    // The version is recorded for a file that was applied, so a failed one leaves the 34.
    EXPECT_EQ(sobre("siasus", "versao"), QStringLiteral("34"));
    // Nothing cleared as on success: the summary still shows the file.
    EXPECT_EQ(grade("gridSIASUS")->cells(1, 2), QStringLiteral("2"));
    // The file remains loaded and may be saved again, unlike after a success, which turns the
    // button off.
    EXPECT_TRUE(botao("btGravarSIASUS")->isEnabled());
}

// A CID deleted by the file is the one of its code, whatever id the item
// carries; an item for a code the table lacks deletes nothing and is not counted.
TEST_F(PaginaAtualizacao, CidExcluidoEOdoCodigoDoItem)
{
    mostrarAba(1);
    // The ids are crossed on purpose: the item for A00 carries the id of A09, and the item for
    // T99, a code the table lacks, carries id 1. A delete that went by id would take the wrong
    // rows.
    localizar("JvXPButton34",
              ambiente->escreverArquivo(QStringLiteral("cids.xml"),
                              QStringLiteral("<s><cids>"
                                             "<cid delete=\"true\"><id>2</id><capitulo>1</capitulo><codigo>A00</codigo></cid>"
                                             "<cid delete=\"true\"><id>1</id><capitulo>1</capitulo><codigo>T99</codigo></cid>"
                                             "</cids></s>")));
    clicar("btGravarSIASUS");
    ASSERT_EQ(mensagens().size(), 1);
    // One deletion for two items. The blanks and line breaks belong to the report and have to
    // match exactly.
    EXPECT_TRUE(mensagens().first().contains(u("\r\nCID: \r\n  - Registros: inseridos(0),  atualizados(0)  e  excluidos(1)\r\n")))
        << mensagens().first().toStdString();
    EXPECT_FALSE(ambiente->consultar(QStringLiteral("SELECT 1 FROM cid WHERE codigo = 'A00'")).isValid());
    // A09 owns id 2, the id written in the item for A00. Its survival proves that the id was not
    // used to choose the row.
    EXPECT_EQ(linha(QStringLiteral("SELECT id || '|' || descricao FROM cid WHERE codigo = 'A09'")),
              u("2|Diarréia e gastroenterite de origem infecciosa presumível"));
    // One row fewer than at the start, so nothing else was deleted.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cid")).toInt(), 9);
}

// A file is read and checked as a whole before the page takes any of it. One bad value, even after
// good items, refuses all: a single message, no counts in the summary, "Gravar" off and nothing in
// the database.
TEST_F(PaginaAtualizacao, ArquivoQueNaoSeLeInteiroNaoEAplicado)
{
    mostrarAba(1);
    // Several cases put a valid insert of CBO 999991 before or beside the bad part, to show that
    // good items do not get through. Decimals need a point, so 1,5 is refused, and so are nan, inf
    // and negative amounts. The version of 100000 digits is quoted with its first 20 characters,
    // which keeps the message short. The ages are also checked against each other: a minimum of 24
    // with a maximum of 12 is refused although each is valid alone.
    const struct {
        const char* descricao;
        QString conteudo;
        QString mensagem;   // its end
    } casos[] = {
        {"inteiro que não é número",
         QStringLiteral("<s><cbos><cbo insert=\"true\"><codigo>999991</codigo></cbo></cbos>"
                        "<grupos><grupo insert=\"true\"><codigo>08</codigo><id>x8</id></grupo></grupos></s>"),
         u("campo \"id\": 'x8' não é um valor inteiro válido.")},
        {"decimal com vírgula",
         QStringLiteral("<s><procedimentos><p insert=\"true\"><id>1</id><codigo>1</codigo>"
                        "<valorAmbulatorial>1,5</valorAmbulatorial></p></procedimentos></s>"),
         u("campo \"valorAmbulatorial\": '1,5' não é um valor decimal válido.")},
        {"documento com DTD e entidade externa",
         QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                        "<s><cbos><cbo insert=\"true\"><codigo>999991</codigo><descricao>&x;</descricao></cbo>"
                        "</cbos></s>"),
         u("O arquivo traz uma declaração de tipo de documento (DTD), que não é aceita (linha 1).")},
        {"XML malformado", QStringLiteral("<s><cbos><cbo insert=\"true\"><codigo>1</cbo></s>"), QString()},
        {"campo dado duas vezes",
         QStringLiteral("<s><cbos><cbo insert=\"true\"><codigo>999990</codigo></cbo><cbo insert=\"true\">"
                        "<codigo>999991</codigo><descricao>A</descricao><codigo>999992</codigo></cbo></cbos></s>"),
         u("o item 2 da coleção \"cbos\" traz o campo \"codigo\" duas vezes.")},
        {"versão de 100 KB",
         QStringLiteral("<s><versao>") + QString(100000, QLatin1Char('9')) + QStringLiteral("</versao></s>"),
         u("\"99999999999999999999...\" não é uma versão (algarismos separados por pontos, até 20 caracteres).")},
        {"versão dada duas vezes", QStringLiteral("<s><versao>35</versao><versao>36</versao></s>"),
         u("o elemento \"versao\" aparece duas vezes.")},
        {"data que não é data", QStringLiteral("<s><versao>35</versao><data>ontem</data></s>"),
         u("\"ontem\" não é uma data (algarismos separados por barras, até 10 caracteres).")},
        {"preço nan", QStringLiteral("<s><procedimentos><p insert=\"true\"><id>1</id><codigo>1</codigo><valorAmbulatorial>nan</valorAmbulatorial><valorHospitalar>0</valorHospitalar><valorTotal>0</valorTotal><idadeMinima>0</idadeMinima><idadeMaxima>0</idadeMaxima></p></procedimentos></s>"), u("campo \"valorAmbulatorial\": 'nan' não é um valor decimal válido.")},
        {"preço inf", QStringLiteral("<s><procedimentos><p insert=\"true\"><id>1</id><codigo>1</codigo><valorAmbulatorial>0</valorAmbulatorial><valorHospitalar>0</valorHospitalar><valorTotal>inf</valorTotal><idadeMinima>0</idadeMinima><idadeMaxima>0</idadeMaxima></p></procedimentos></s>"), u("campo \"valorTotal\": 'inf' não é um valor decimal válido.")},
        {"preço negativo", QStringLiteral("<s><procedimentos><p insert=\"true\"><id>1</id><codigo>1</codigo><valorAmbulatorial>0</valorAmbulatorial><valorHospitalar>-3.5</valorHospitalar><valorTotal>0</valorTotal><idadeMinima>0</idadeMinima><idadeMaxima>0</idadeMaxima></p></procedimentos></s>"), u("campo \"valorHospitalar\": '-3.5' é negativo.")},
        {"idade negativa", QStringLiteral("<s><procedimentos><p insert=\"true\"><id>1</id><codigo>1</codigo><valorAmbulatorial>0</valorAmbulatorial><valorHospitalar>0</valorHospitalar><valorTotal>0</valorTotal><idadeMinima>-1</idadeMinima><idadeMaxima>0</idadeMaxima></p></procedimentos></s>"), u("campo \"idadeMinima\": '-1' é negativo.")},
        {"idade mínima acima da máxima", QStringLiteral("<s><procedimentos><p insert=\"true\"><id>1</id><codigo>1</codigo><valorAmbulatorial>0</valorAmbulatorial><valorHospitalar>0</valorHospitalar><valorTotal>0</valorTotal><idadeMinima>24</idadeMinima><idadeMaxima>12</idadeMaxima></p></procedimentos></s>"),
         u("procedimento 1: idade mínima 24 maior que a idade máxima 12.")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        plataforma().mensagens.clear();
        localizar("JvXPButton34", ambiente->escreverArquivo(QStringLiteral("ruim.xml"), caso.conteudo));
        // The first message is read below, so the test stops here if there is none.
        ASSERT_EQ(mensagens().size(), 1);
        // The message opens by naming the file and closes with the cause; what stands between them
        // is not compared. The malformed XML has no expected ending, and an empty ending matches
        // any text, so there just the opening counts.
        EXPECT_TRUE(mensagens().first().startsWith(u("O arquivo \"")));
        EXPECT_TRUE(mensagens().first().endsWith(caso.mensagem)) << mensagens().first().toStdString();
        EXPECT_FALSE(botao("btGravarSIASUS")->isEnabled());
        // Row 2 holds the CBO counts. The accepted insert that came before an error must not be
        // shown.
        EXPECT_EQ(grade("gridSIASUS")->cells(1, 2), QStringLiteral("0"));
    }
    // Checked once after all the cases, since none of them may have stored the code.
    EXPECT_FALSE(ambiente->consultar("SELECT 1 FROM cbo WHERE codigo = '999991'").isValid());
    EXPECT_EQ(sobre("siasus", "versao"), QStringLiteral("34"));
}

// A unit without its key or with a municipality that is no code refuses the
// file before anything is shown or written.
TEST_F(PaginaAtualizacao, UnidadeSemChaveOuMunicipioInvalidoRecusaOArquivo)
{
    // Builds a file with a single unit in which just the municipality and the code with check
    // digit vary. Both values go in through one arg() call, which fills the two places in a single
    // pass.
    const auto unidade = [](const char* municipio, const char* cnesDv) {
        return QStringLiteral("<u><versao>9</versao><data>01/01/2011</data><unidade insert=\"true\">"
                              "<cod_cnes>888009</cod_cnes><cod_municipio>%1</cod_municipio><razao_social>R</razao_social>"
                              "<nome>N</nome><cod_cnes_dv>%2</cod_cnes_dv></unidade></u>")
            .arg(QLatin1String(municipio), QLatin1String(cnesDv));
    };
    // The second municipality has the letter O where zeros belong, hard to see but not a number.
    // The third case starts from a valid unit and slips in a second cod_cnes ahead of the name,
    // because a field given twice would leave it open which value counts.
    const struct {
        const char* descricao;
        QString conteudo;
        QString mensagem;   // its end
    } casos[] = {
        {"CNES com dígito vazio", unidade("270030", ""), u("campo \"cod_cnes_dv\": '' não é um CNES de 7 dígitos.")},
        {"município com letra O", unidade("27O43O", "8880091"),
         u("campo \"cod_municipio\": '27O43O' não é um código de município.")},
        {"CNES dado duas vezes", unidade("270030", "8880091").replace(QStringLiteral("<nome>"),
                                                                        QStringLiteral("<cod_cnes>1</cod_cnes><nome>")),
         u("a unidade 1 do arquivo traz o campo \"cod_cnes\" duas vezes.")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        plataforma().mensagens.clear();
        localizar("JvXPButton26", ambiente->escreverArquivo(QStringLiteral("unidades.xml"), caso.conteudo));
        // Exactly one message for a refused file, also where more than one thing could be said
        // about it.
        ASSERT_EQ(mensagens().size(), 1);
        EXPECT_TRUE(mensagens().first().endsWith(caso.mensagem)) << mensagens().first().toStdString();
        // With the button off the refused unit cannot be saved, so no row needs to be looked up
        // here.
        EXPECT_FALSE(botao("btGravarUnidadeSaude")->isEnabled());
    }
    // The same unit with both codes right is shown.
    plataforma().mensagens.clear();
    // The counterpart of the refusals: it proves that the template is sound and that the altered
    // values alone caused them.
    localizar("JvXPButton26", ambiente->escreverArquivo(QStringLiteral("unidades.xml"), unidade("270030", "8880091")));
    EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(botao("btGravarUnidadeSaude")->isEnabled());
}

// Two files are loaded one after the other without saving. The first checks how marks pass between
// items, the second that loading again starts from zero.
TEST_F(PaginaAtualizacao, MarcasSeguemDeItemEmItemEArquivoNovoSubstituiOAnterior)
{
    mostrarAba(1);
    // The first item without a mark is ignored; an unmarked item takes the
    // mark of the one before it, and the first "true" attribute counts.
    localizar("JvXPButton34",
              ambiente->escreverArquivo(QStringLiteral("a.xml"),
                              QStringLiteral("<s><modalidades>"
                                             "<m><codigo>01</codigo><cod_having>1</cod_having></m>"
                                             "<m delete=\"true\" insert=\"true\"><codigo>02</codigo><cod_having>1</cod_having></m>"
                                             "<m><codigo>03</codigo><cod_having>1</cod_having></m>"
                                             "<m insert=\"false\" update=\"true\"><codigo>04</codigo><cod_having>1</cod_having></m>"
                                             "</modalidades><registros>"
                                             "<r><codigo>01</codigo><cod_having>1</cod_having></r></registros></s>")));
    // Row 5 counts the modalities. 01 has no mark before it and is ignored; 02 has delete first,
    // so its insert is not considered; 03 takes the delete of 02; 04 skips the false insert and is
    // an update. That makes no inserts, one update and two deletes.
    TKUVStringGrid* g = grade("gridSIASUS");
    EXPECT_EQ(g->cells(1, 5) + '|' + g->cells(2, 5) + '|' + g->cells(3, 5), QStringLiteral("0|1|2"));
    // Row 9 counts the registros. The collection begins with an unmarked item right after an
    // update in the one before, and it is ignored: a mark does not pass from one collection to the
    // next.
    EXPECT_EQ(g->cells(1, 9) + '|' + g->cells(2, 9) + '|' + g->cells(3, 9), QStringLiteral("0|0|0"));

    // A second file shows its own counts only.
    localizar("JvXPButton34",
              ambiente->escreverArquivo(QStringLiteral("b.xml"),
                              QStringLiteral("<s><registros><r insert=\"true\"><codigo>09</codigo>"
                                             "<cod_having>1</cod_having></r></registros></s>")));
    // The counts of the first file are gone and not added to.
    EXPECT_EQ(g->cells(1, 5) + '|' + g->cells(2, 5) + '|' + g->cells(3, 5), QStringLiteral("0|0|0"));
    EXPECT_EQ(g->cells(1, 9), QStringLiteral("1"));
}

// While the national file is applied the message loop runs, but nothing else
// can start: the page (both tabs, "Cancelar"), the bars and the menu are
// disabled; the health-unit file loaded before is applied only when asked.
TEST_F(PaginaAtualizacao, DuranteAAplicacaoNadaMaisComeca)
{
    mostrarAba(0);
    // Loaded and left unsaved, so that there is real work that a stray click could start during
    // the national update.
    localizar("JvXPButton26", ambiente->escreverArquivo(QStringLiteral("unidades.xml"), unidadesXML));
    ASSERT_TRUE(botao("btGravarUnidadeSaude")->isEnabled());
    mostrarAba(1);
    localizar("JvXPButton34", ambiente->escreverArquivo(QStringLiteral("siasus.xml"), siasusXML));
    // The page itself is watched along with its buttons: Qt reports a child as disabled when its
    // parent is, so turning the page off covers both tabs.
    QWidget* pagina = janela->paginaColocada(TPaginaAtualizacaoSistema::indicePagina);
    // Lists the names of those watched controls that are enabled at the moment of the call. An
    // empty list therefore means that everything is blocked. It is called three times: before,
    // during and after saving.
    const auto habilitados = [&] {
        QStringList nomes;
        for (QWidget* controle : QList<QWidget*>{pagina, botao("btGravarUnidadeSaude"), botao("JvXPButton6"),
                                                 botao("JvXPButton34"), janela->menuBar()})
            if (controle->isEnabled())
                nomes << controle->objectName();
        for (TJvXPBar* barra : janela->barras())
            if (barra->isEnabled())
                nomes << barra->objectName();
        return nomes;
    };
    const QStringList antes = habilitados();
    // Five controls and five bars, all enabled. Without this check, an empty list during the
    // update could just mean that the controls were disabled from the beginning.
    ASSERT_EQ(antes.size(), 10);
    QStringList durante;
    // Queued before the click and run when the message loop next turns, which happens while the
    // file is being applied. The captured variables are locals of the test, so they are alive
    // while the click below is still being handled.
    QTimer::singleShot(0, [&] {
        durante = habilitados();
        // The health-unit tab and its "Gravar" clicked.
        auto* abas = controle<QTabWidget>("JvgPageControl2");
        // The clicks a hurried user could make: change to the other tab and save the units loaded
        // there. They are sent while the page is disabled, and the checks after saving prove that
        // they had no effect.
        QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(0).center());
        QTest::mouseClick(botao("btGravarUnidadeSaude"), Qt::LeftButton);
    });
    // Returns when the whole update is finished, with the queued step already run inside it.
    clicar("btGravarSIASUS");
    EXPECT_EQ(durante, QStringList());
    // Everything is enabled again exactly as before. The national "Gravar" is not among the
    // watched controls, because a success turns it off.
    EXPECT_EQ(habilitados(), antes);
    // Only the national file's success was told; the units wait for their own "Gravar".
    ASSERT_EQ(mensagens().size(), 1);
    // This title belongs to the national report, so the single message cannot be that of the
    // health units.
    EXPECT_TRUE(mensagens().first().contains(QStringLiteral("Procedimento CBO")));
    // The unit file would have inserted this unit, and its version 2.5 would have replaced the 12
    // checked next.
    EXPECT_FALSE(ambiente->consultar(QStringLiteral("SELECT 1 FROM estabelecimento_saude WHERE cod_cnes_dv = '8880011'"))
                     .isValid());
    EXPECT_EQ(sobre("fces", "versao"), QStringLiteral("12"));
}

// Leaving the page has two effects to check: the window shows its initial page, and the user's
// rights are applied again, exactly once. The fixture asks for no rights, so the count is all
// there is to see of them.
TEST_F(PaginaAtualizacao, CancelarVoltaAPaginaInicial)
{
    clicar("JvXPButton6");
    EXPECT_EQ(janela->JvgPageControl1()->currentIndex(), TfrmPrincipal::paginaInicial);
    EXPECT_EQ(permissoesAplicadas, 1);
}

} // namespace
