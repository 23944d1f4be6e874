// The range tabs of "Atualização do Sistema" driven as the user does: range
// files written by the test (with their .md5 digest), "&Localizar" and
// "&Gravar" clicked; the grids, the messages and the rows of faixa_requisicao
// checked.
#include "core/platform/unitUteis.h"
#include "core/widgets/KUVStringGrid.h"
#include "reference/pages/unitPaginaAtualizacaoSistema.h"
#include "requisitions/pages/unitAbaFaixasDistribuidas.h"
#include "tests/support/TesteComJanela.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// Shown both for a file without its .md5 and for one whose .md5 holds another file's digest; the
// tests compare the whole text, so a change of wording in the page has to be repeated here.
const QString violado = u("##Error: Arquivo de \"Faixa de Requisição\" foi violado!");
const QString sucesso = u("Faixas de Requisição atualizadas com sucesso...");

// Builds one range as XML. Values go in as they are, without escaping, so a test can pass
// malformed numbers but must not pass markup. The last argument changes meaning with the element:
// for "faixa_requisicao" it is written as <validade>, for another name as <municipio>.
QString faixa(const char* elemento, const QString& inicial, const QString& final, const QString& tipo,
              const QString& competencia, const QString& ultimo)
{
    // For example, "122010" in a faixa_requisicao becomes <validade>122010</validade>, while
    // "2704302" in a faixa_distribuida becomes <municipio>2704302</municipio>.
    const QString nomeUltimo = QString::fromLatin1(elemento) == QLatin1String("faixa_requisicao")
                                   ? QStringLiteral("validade")
                                   : QStringLiteral("municipio");
    // The seven values are given to one arg() call, which replaces the markers in a single pass: a
    // "%" inside a value is not taken for another marker.
    return QStringLiteral("<%1><requisicao_inicial>%2</requisicao_inicial><requisicao_final>%3</requisicao_final>"
                          "<tip_requisicao>%4</tip_requisicao><competencia>%5</competencia><%6>%7</%6></%1>")
        .arg(QString::fromLatin1(elemento), inicial, final, tipo, competencia, nomeUltimo, ultimo);
}

// Wraps the ranges in the root element. An empty list gives a well-formed document with no range,
// which serves below as a file with a different digest.
QString documento(const QStringList& faixas)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<faixas>") + faixas.join(QString()) + QStringLiteral("</faixas>\n");
}

// Three ranges of the state.
const QString tresFaixas = documento({
    faixa("faixa_requisicao", QStringLiteral("00000011"), QStringLiteral("00000341"), QStringLiteral("P"),
          QStringLiteral("032010"), QStringLiteral("122010")),
    faixa("faixa_requisicao", QStringLiteral("00010000"), QStringLiteral("00020009"), QStringLiteral("M"),
          QStringLiteral("032010"), QStringLiteral("122010")),
    faixa("faixa_requisicao", QStringLiteral("00030008"), QStringLiteral("00030107"), QStringLiteral("A"),
          QStringLiteral("042010"), QStringLiteral("012011")),
});
// The same ranges as the grid shows them, the columns joined by "|" in the order of faixa()'s
// arguments. With the code and a "|" in front, a line equals a row of faixasGravadas(), so one
// list serves for both the grid and the table.
const QStringList linhasTresFaixas = {
    QStringLiteral("00000011|00000341|P|032010|122010"),
    QStringLiteral("00010000|00020009|M|032010|122010"),
    QStringLiteral("00030008|00030107|A|042010|012011"),
};

// Fixture that opens the system update page on its first range tab (index 2). A test writes a
// file, hands it to localizar(), then reads the messages and the grid; the save button is clicked
// separately, because loading fills the grid and saving is what changes the table.
// mensagensNovas() gives what was shown since its last call, so a test calls it once and drops the
// result when earlier messages don't matter.
class AbasFaixas : public TesteComJanela {
protected:
    // Set in the constructor, which GoogleTest runs before the set-up, so the value is in place by
    // the time the window is started.
    AbasFaixas() { direitos = Direitos::Nenhum; }

    // The order matters: the version is written before the base class starts the window, and
    // janela is used only after that call.
    void iniciarJanela() override
    {
        ambiente->escreverSobre(AmbienteTeste::versaoDoPrograma());
        TesteComJanela::iniciarJanela();
        janela->exibirAba(TPaginaAtualizacaoSistema::indicePagina);
        mostrarAba(2);
    }

    // The tab clicked, after the tabs that are hidden are shown and enabled.
    void mostrarAba(int indice)
    {
        // A hidden tab has a null rectangle in tabRect() and a disabled one ignores the mouse, so
        // both states are changed before the click is aimed at the tab's centre.
        auto* abas = controle<QTabWidget>("JvgPageControl2");
        abas->setTabVisible(indice, true);
        abas->setTabEnabled(indice, true);
        QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(indice).center());
        // ASSERT_EQ needs a function returning void and leaves only this one: after a failure here
        // the calling test still goes on to its next line.
        ASSERT_EQ(abas->currentIndex(), indice);
    }

    // Loads a file through the button named. The name decides the tab: JvXPButton11 is used for
    // the state's ranges, JvXPButton36 for the distributed ones and JvXPButton43 for the quota.
    void localizar(const char* botao, const QString& arquivo)
    {
        // The answer of the file chooser has to be prepared first, since the chooser is opened
        // from within the click.
        plataforma().aoEscolher(arquivo);
        clicar(QString::fromLatin1(botao));
    }

    // The stored ranges as "codigo|inicial|final|tipo|competencia|validade". The ORDER BY makes
    // the lists comparable, as SQL promises no order without it.
    QStringList faixasGravadas()
    {
        return ambiente->linhas(QStringLiteral("SELECT codigo, requisicao_inicial, requisicao_final, tip_requisicao, "
                                               "competencia, validade FROM faixa_requisicao ORDER BY codigo"));
    }

    // Puts a range straight into the table, past the page and its checks. Its numbers appear in
    // none of the files written here, so a row left behind or lost shows up in the comparison.
    void gravarFaixaAntiga(int codigo)
    {
        // No column names are given, so the values follow the order of the table's columns; a
        // column added to faixa_requisicao needs a value here too.
        ambiente->executar(QStringLiteral("INSERT INTO faixa_requisicao VALUES (?, '09000005', '09000100', 'P', "
                                          "'012009', '122009')"),
                           {codigo});
    }
};

// Fixes the order of the tabs, on which the other tests depend: they reach them by index, 2 for
// the state's ranges, 3 for the distributed ones and 4 for the quota.
TEST_F(AbasFaixas, AbasAcrescentadasAPaginaDeAtualizacao)
{
    auto* abas = controle<QTabWidget>("JvgPageControl2");
    // The page's own two tabs, the three of the ranges, then the Tulpe2005 restore.
    ASSERT_EQ(abas->count(), 6);
    const struct {
        const char* nome;
        const char* titulo;
        // Expected for both visibility and enabling. Tabs 3 and 4 are not touched by
        // iniciarJanela(), so they are seen here as the page left them: hidden and disabled.
        bool visivel;
    } esperadas[] = {{"TabSheet8", "Inserir Novas Faixas de Requisição", true},
                     {"TabSheet11", "Requisições Recebidas", false},
                     {"TabSheet13", "Cota de Requisições", false},
                     {"TabSheet15", "Tulpe2005", true}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(esperadas[i].nome);
        // The table starts at the page's third tab, hence the offset: entry 0 is compared with tab
        // 2 and entry 3 with tab 5, the last of the six.
        EXPECT_EQ(abas->widget(i + 2)->objectName(), QString::fromLatin1(esperadas[i].nome));
        EXPECT_EQ(abas->tabText(i + 2).trimmed(), u(esperadas[i].titulo));
        EXPECT_EQ(abas->isTabVisible(i + 2), esperadas[i].visivel);
        EXPECT_EQ(abas->isTabEnabled(i + 2), esperadas[i].visivel);
    }
}

// The old rows have codes 7 and 8 and the new ones must come out as 1, 2 and 3. That shows two
// things at once: the old rows are deleted, and the numbering starts again instead of going on
// from 9.
TEST_F(AbasFaixas, GravarSubstituiAsFaixasNumerandoDeNovo)
{
    gravarFaixaAntiga(7);
    gravarFaixaAntiga(8);
    localizar("JvXPButton11", ambiente->escreverArquivo(QStringLiteral("faixas.xml"), tresFaixas));
    EXPECT_EQ(linhas(QStringLiteral("gridFaixaRequisicao")), linhasTresFaixas);
    EXPECT_TRUE(edit(QStringLiteral("edAtualizarFaixas"))->text().endsWith(QStringLiteral("faixas.xml")));
    // Loading a good file is silent. Reading the messages here also makes the check after the save
    // see the save's message alone.
    EXPECT_TRUE(mensagensNovas().isEmpty());

    clicar(QStringLiteral("btGravarFaixas"));
    EXPECT_EQ(mensagensNovas(), QStringList{sucesso});
    QStringList esperadas;
    // The code is the position in the file counted from 1, so the first row expected is
    // "1|00000011|00000341|P|032010|122010".
    for (int i = 0; i < linhasTresFaixas.size(); ++i)
        esperadas << QString::number(i + 1) + QLatin1Char('|') + linhasTresFaixas[i];
    EXPECT_EQ(faixasGravadas(), esperadas);
    // The page is ready for the next file.
    EXPECT_TRUE(linhas(QStringLiteral("gridFaixaRequisicao")).isEmpty());
    EXPECT_TRUE(edit(QStringLiteral("edAtualizarFaixas"))->text().isEmpty());
    EXPECT_FALSE(controle<QPushButton>("btGravarFaixas")->isEnabled());
}

// A good file is loaded first, then several bad ones. Each must give exactly its own message and
// leave the grid and the path of the good file as they were, so that a later save still writes the
// three ranges.
TEST_F(AbasFaixas, ArquivoRecusadoDeixaAGradeComoEstava)
{
    const QString valido = ambiente->escreverArquivo(QStringLiteral("faixas.xml"), tresFaixas);
    // Wanted for its digest only: its text differs from tresFaixas, so its .md5 can't match a file
    // holding the three ranges.
    const QString outro = ambiente->escreverArquivo(QStringLiteral("outro.xml"), documento({}));
    const QString violadoArq = ambiente->escreverArquivo(QStringLiteral("violado.xml"), tresFaixas, false);
    // QFile::copy does not overwrite. That is why violado.xml was written with false, without a
    // digest of its own: an existing violado.md5 would stay, match the file and let it through.
    QFile::copy(ambiente->caminho(QStringLiteral("outro.md5")), ambiente->caminho(QStringLiteral("violado.md5")));
    QString truncado = tresFaixas;
    // The closing "</faixas>" and its line break take 10 characters, so 12 also cut the end of the
    // last "</faixa_requisicao>". Two ranges remain whole, yet none may be loaded. The .md5 is
    // made from the shortened text, so the digest agrees and it is the reading that fails.
    truncado.chop(12);
    const struct {
        const char* descricao;
        QString arquivo;
        QString aviso;
    } casos[] = {
        {"digesto de outro arquivo", violadoArq, violado},
        {"sem .md5", ambiente->escreverArquivo(QStringLiteral("sem.xml"), tresFaixas, false), violado},
        {"não é .xml", ambiente->escreverArquivo(QStringLiteral("faixas.txt"), tresFaixas),
         u("Tipo de arquivo inválido para importação")},
        {"lido em parte", ambiente->escreverArquivo(QStringLiteral("truncado.xml"), truncado),
         u("O arquivo \"%1\" não pôde ser lido por inteiro: nenhuma faixa foi carregada.")
             .arg(QDir::toNativeSeparators(ambiente->caminho(QStringLiteral("truncado.xml"))))},
    };
    // Fills the grid before the loop; with an empty grid the loop could not tell "kept" from
    // "never filled".
    localizar("JvXPButton11", valido);
    mensagensNovas();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        localizar("JvXPButton11", caso.arquivo);
        EXPECT_EQ(mensagensNovas(), QStringList{caso.aviso});
        EXPECT_EQ(linhas(QStringLiteral("gridFaixaRequisicao")), linhasTresFaixas);
        // The path must go on naming the file whose ranges are in the grid, not the one just
        // refused.
        EXPECT_TRUE(edit(QStringLiteral("edAtualizarFaixas"))->text().endsWith(QStringLiteral("faixas.xml")));
    }
    // "&Gravar" still writes the file that was accepted, never a part of another.
    clicar(QStringLiteral("btGravarFaixas"));
    EXPECT_EQ(faixasGravadas().size(), 3);
}

// Each bad file holds a good range followed by a faulty one, so the message has to name range 2
// and the good range must not be loaded either. The digests are right, which leaves the content as
// the reason for the refusal.
TEST_F(AbasFaixas, ArquivoComFaixaInvalidaERecusadoInteiro)
{
    gravarFaixaAntiga(1);
    const QStringList antes = faixasGravadas();
    const QString p = QStringLiteral("P");
    const QString c = QStringLiteral("032010");
    const QString v = QStringLiteral("122010");
    const QString boa = faixa("faixa_requisicao", QStringLiteral("00000011"), QStringLiteral("00000341"), p, c, v);
    // Puts the range under test second, after boa; the overlap case depends on this, as it is boa
    // that the new range collides with.
    const auto uma = [&](const QString& inicial, const QString& final, const QString& tipo, const QString& competencia,
                         const QString& validade) {
        return documento({boa, faixa("faixa_requisicao", inicial, final, tipo, competencia, validade)});
    };
    // In the numbers accepted here the last digit is the remainder of the first seven divided by
    // 11, with 10 written as 0. 5010 leaves 5, so 00050105 passes and 00050104 is refused.
    const QString regraNumero = u("deve ter 8 algarismos, o último o dígito verificador dos outros.");
    const QString regraCompetencia = u("deve ser um mês e ano no formato MMAAAA.");
    // The first case is wrong in all fields but reports only requisicao_inicial: the first fault
    // found ends the check. In the inverted case both numbers are valid alone, and the final one
    // gets the blame. The overlap is counted without the check digit: 1 to 34 and 20 to 50, both
    // of type P, share 20 to 34. The repeated element is written by hand because faixa() gives
    // each element once.
    const struct {
        const char* descricao;
        QString conteudo;
        // The second line of the message; the first, with the path, is the same for all cases and
        // is added in the loop.
        QString motivo;
    } casos[] = {
        {"nada nos números",
         uma(QStringLiteral("ABCDEFGH"), QStringLiteral("XYZ"), QStringLiteral("Q"), QStringLiteral("AB2026"),
             QStringLiteral("ZZZZZZ")),
         u("A faixa 2 (\"ABCDEFGH\" a \"XYZ\") tem o campo \"requisicao_inicial\" inválido: ") + regraNumero},
        {"dígito verificador errado", uma(QStringLiteral("00050006"), QStringLiteral("00050104"), p, c, v),
         u("A faixa 2 (\"00050006\" a \"00050104\") tem o campo \"requisicao_final\" inválido: ") + regraNumero},
        {"maior que a coluna", uma(QStringLiteral("000500060"), QStringLiteral("00050105"), p, c, v),
         u("A faixa 2 (\"000500060\" a \"00050105\") tem o campo \"requisicao_inicial\" inválido: ") + regraNumero},
        {"invertida", uma(QStringLiteral("00050105"), QStringLiteral("00050006"), p, c, v),
         u("A faixa 2 (\"00050105\" a \"00050006\") tem o campo \"requisicao_final\" inválido: é menor que a "
           "requisição inicial.")},
        {"tipo", uma(QStringLiteral("00050006"), QStringLiteral("00050105"), QStringLiteral("Q"), c, v),
         u("A faixa 2 (\"00050006\" a \"00050105\") tem o campo \"tip_requisicao\" inválido: deve ser P, M ou A.")},
        {"competência", uma(QStringLiteral("00050006"), QStringLiteral("00050105"), p, QStringLiteral("132010"), v),
         u("A faixa 2 (\"00050006\" a \"00050105\") tem o campo \"competencia\" inválido: ") + regraCompetencia},
        {"validade longa", uma(QStringLiteral("00050006"), QStringLiteral("00050105"), p, c, QStringLiteral("0120100")),
         u("A faixa 2 (\"00050006\" a \"00050105\") tem o campo \"validade\" inválido: ") + regraCompetencia},
        {"faixas do mesmo tipo sobrepostas", uma(QStringLiteral("00000209"), QStringLiteral("00000506"), p, c, v),
         u("A faixa 1 (\"00000011\" a \"00000341\") e a faixa 2 (\"00000209\" a \"00000506\"), do tipo P, têm "
           "requisições em comum.")},
        {"elemento repetido",
         documento({boa, QStringLiteral("<faixa_requisicao><requisicao_inicial>00050006</requisicao_inicial>"
                                        "<requisicao_final>00050105</requisicao_final><tip_requisicao>P"
                                        "</tip_requisicao><requisicao_final>00059998</requisicao_final>"
                                        "<competencia>032010</competencia><validade>122010</validade>"
                                        "</faixa_requisicao>")}),
         u("A faixa 2 do arquivo traz o elemento \"requisicao_final\" mais de uma vez.")},
    };
    localizar("JvXPButton11", ambiente->escreverArquivo(QStringLiteral("faixas.xml"), tresFaixas));
    mensagensNovas();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // The same name is written again on each turn, together with a new .md5, so the digest
        // check passes and the ranges themselves are examined.
        const QString arquivo = ambiente->escreverArquivo(QStringLiteral("recusado.xml"), caso.conteudo);
        localizar("JvXPButton11", arquivo);
        // The path is filled in before the reason is appended, so arg() works on the first line
        // alone.
        EXPECT_EQ(mensagensNovas(),
                  QStringList{u("O arquivo \"%1\" foi recusado: nenhuma faixa foi carregada.\r\n")
                                  .arg(QDir::toNativeSeparators(arquivo))
                              + caso.motivo});
        // The file accepted before stays in the grid; the stored ranges are untouched.
        EXPECT_EQ(linhas(QStringLiteral("gridFaixaRequisicao")), linhasTresFaixas);
        // The row stored before the loop must survive, since a refused file may not reach the
        // table.
        EXPECT_EQ(faixasGravadas(), antes);
    }
    // A range of each kind may share its numbers with one of another kind.
    localizar("JvXPButton11",
              ambiente->escreverArquivo(QStringLiteral("tipos.xml"),
                                        documento({boa, faixa("faixa_requisicao", QStringLiteral("00000011"),
                                                              QStringLiteral("00000341"), QStringLiteral("M"), c, v)})));
    // Both ranges run from 00000011 to 00000341, one of type P and the other M: overlap is judged
    // within a type, so the file is accepted without a message.
    EXPECT_EQ(mensagensNovas(), QStringList());
    EXPECT_EQ(linhas(QStringLiteral("gridFaixaRequisicao")).size(), 2);
}

// Both documents must end in one refusal message, with nothing loaded. They are written with a
// matching digest, so they get past that check and reach the reader.
TEST_F(AbasFaixas, ArquivoHostilRecusadoSemTravarNemCrescer)
{
    // 200,000 elements nested in a range's first number; a DTD whose entity
    // would grow the file a hundred thousand times.
    QString aninhado;
    // 200,000 times "<a>" is 600,000 characters, well within the space reserved, so the string is
    // not reallocated while it grows.
    aninhado.reserve(2000000);
    aninhado += QStringLiteral("<?xml version=\"1.0\"?>\n<faixas><faixa_requisicao><requisicao_inicial>");
    for (int i = 0; i < 200000; ++i)
        aninhado += QStringLiteral("<a>");
    QString entidade = QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE faixas [<!ENTITY x \"")
                       + QString(4000, QLatin1Char('x')) + QStringLiteral("\">]>\n<faixas><faixa_requisicao>"
                                                                           "<requisicao_inicial>");
    // 1,000 references to an entity of 4,000 characters stand for 4,000,000 characters of text, in
    // a file of little more than 7,000.
    for (int i = 0; i < 1000; ++i)
        entidade += QStringLiteral("&x;");
    entidade += QStringLiteral("</requisicao_inicial></faixa_requisicao></faixas>\n");
    // std::pair deduces const char* for the first member, so the two names, though of different
    // lengths, give pairs of one type, as the braced list requires.
    for (const auto& [nome, conteudo] : {std::pair{"aninhado.xml", aninhado}, std::pair{"entidade.xml", entidade}}) {
        SCOPED_TRACE(nome);
        const QString arquivo = ambiente->escreverArquivo(QString::fromLatin1(nome), conteudo);
        localizar("JvXPButton11", arquivo);
        const QStringList mostradas = mensagensNovas();
        // Fatal on purpose: the next check reads mostradas[0], which must exist.
        ASSERT_EQ(mostradas.size(), 1);
        // Only the first line of the message is fixed here; the reason after it is left open and
        // is printed if the check fails.
        EXPECT_TRUE(mostradas[0].startsWith(u("O arquivo \"%1\" foi recusado: nenhuma faixa foi carregada.\r\n")
                                                .arg(QDir::toNativeSeparators(arquivo))))
            << mostradas[0].toStdString();
        // No file was accepted before in this test, so the grid must be empty and saving disabled,
        // unlike the refusals that follow a good file.
        EXPECT_TRUE(linhas(QStringLiteral("gridFaixaRequisicao")).isEmpty());
        EXPECT_FALSE(controle<QPushButton>("btGravarFaixas")->isEnabled());
    }
}

// The distributed ranges follow the same rule as the state's: the second range has a letter in
// place of the check digit ("0001000A"), so the first, though correct, is not shown either and the
// save button stays disabled.
TEST_F(AbasFaixas, FaixaDistribuidaQueNaoSeContaRecusaOArquivo)
{
    definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
    mostrarAba(3);
    const QString arquivo = ambiente->escreverArquivo(
        QStringLiteral("distribuidas.xml"),
        documento({faixa("faixa_distribuida", QStringLiteral("00000011"), QStringLiteral("00000341"),
                         QStringLiteral("P"), QStringLiteral("032010"), QStringLiteral("2704302")),
                   faixa("faixa_distribuida", QStringLiteral("0001000A"), QStringLiteral("00010010"),
                         QStringLiteral("M"), QStringLiteral("032010"), QStringLiteral("2704302"))}));
    localizar("JvXPButton36", arquivo);
    EXPECT_EQ(mensagensNovas(),
              QStringList{u("O arquivo \"%1\" foi recusado: nenhuma faixa foi carregada.\r\nA faixa 2 (\"0001000A\" a "
                            "\"00010010\") tem o campo \"requisicao_inicial\" inválido: deve ter 8 algarismos, o "
                            "último o dígito verificador dos outros.")
                              .arg(QDir::toNativeSeparators(arquivo))});
    EXPECT_TRUE(linhas(QStringLiteral("gridFaixaDistribuida")).isEmpty());
    EXPECT_FALSE(controle<QPushButton>("btGravarDistribuidas")->isEnabled());
}

// A second file replaces the first instead of being added to it: after three rows and then one,
// the grid holds one, and the save stores it with code 1.
TEST_F(AbasFaixas, SegundoLocalizarEsvaziaAGradeAntes)
{
    localizar("JvXPButton11", ambiente->escreverArquivo(QStringLiteral("faixas.xml"), tresFaixas));
    const QString uma = documento({faixa("faixa_requisicao", QStringLiteral("00050006"), QStringLiteral("00050105"),
                                         QStringLiteral("M"), QStringLiteral("052010"), QStringLiteral("122010"))});
    localizar("JvXPButton11", ambiente->escreverArquivo(QStringLiteral("uma.xml"), uma));
    EXPECT_EQ(linhas(QStringLiteral("gridFaixaRequisicao")), QStringList{QStringLiteral("00050006|00050105|M|052010|122010")});
    clicar(QStringLiteral("btGravarFaixas"));
    EXPECT_EQ(faixasGravadas(), QStringList{QStringLiteral("1|00050006|00050105|M|052010|122010")});
}

// Replacing the ranges is all or nothing. The save deletes the old row and inserts two new ones
// before the third insert fails, and the old row must be back afterwards.
TEST_F(AbasFaixas, FalhaAoGravarMantemAsFaixasAnteriores)
{
    gravarFaixaAntiga(1);
    const QStringList antes = faixasGravadas();
    // The database refuses the third range once the file was accepted: its
    // insert fails after the deletion and the first two inserts.
    localizar("JvXPButton11", ambiente->escreverArquivo(QStringLiteral("erro.xml"), tresFaixas));
    // Only the third range is of type A, so P and M are still inserted. The old row is of type P
    // and meets the constraint, without which the ALTER TABLE itself would fail. It comes after
    // the loading so that the failure belongs to the save.
    ambiente->executar(QStringLiteral("ALTER TABLE faixa_requisicao ADD CONSTRAINT ck_teste CHECK (tip_requisicao <> 'A')"));
    ambiente->fecharVerificacao();
    clicar(QStringLiteral("btGravarFaixas"));
    const QStringList mostradas = mensagensNovas();
    ASSERT_EQ(mostradas.size(), 2);
    // Only the start of the first message is compared; what follows it is not fixed by this test.
    // The second message is the one that tells the user what became of the ranges.
    EXPECT_TRUE(mostradas[0].startsWith(QStringLiteral("#Erro : unitFaixaRequisicao.substituirFaixas")));
    EXPECT_EQ(mostradas[1],
              u("As faixas de requisição não foram atualizadas: as faixas já cadastradas foram mantidas."));
    EXPECT_EQ(faixasGravadas(), antes);
    // The grid stays for another try.
    EXPECT_EQ(linhas(QStringLiteral("gridFaixaRequisicao")).size(), 3);
}

// The grid shows the three ranges of the file, but the save counts only those of the station's
// municipality. The station has the code 270430 and the file the seven-digit 2704302; the range of
// 1600303 is reported and left out.
TEST_F(AbasFaixas, FaixasDistribuidasContamAsDoMunicipio)
{
    definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
    mostrarAba(3);
    const QString arquivo = ambiente->escreverArquivo(
        QStringLiteral("distribuidas.xml"),
        documento({faixa("faixa_distribuida", QStringLiteral("00000011"), QStringLiteral("00000341"),
                         QStringLiteral("P"), QStringLiteral("032010"), QStringLiteral("2704302")),
                   faixa("faixa_distribuida", QStringLiteral("00010000"), QStringLiteral("00010010"),
                         QStringLiteral("M"), QStringLiteral("032010"), QStringLiteral("1600303")),
                   faixa("faixa_distribuida", QStringLiteral("00020009"), QStringLiteral("00020009"),
                         QStringLiteral("A"), QStringLiteral("032010"), QStringLiteral("2704302"))}));
    localizar("JvXPButton36", arquivo);
    EXPECT_EQ(linhas(QStringLiteral("gridFaixaDistribuida")),
              (QStringList{QStringLiteral("00000011|00000341|P|032010|2704302"),
                           QStringLiteral("00010000|00010010|M|032010|1600303"),
                           QStringLiteral("00020009|00020009|A|032010|2704302")}));
    EXPECT_TRUE(controle<QPushButton>("btGravarDistribuidas")->isEnabled());
    mensagensNovas();

    janela->findChild<TAbaFaixasDistribuidas*>()->btGravarDistribuidasClick();
    // Without the check digit the first range goes from 1 to 34, which is 34 requisitions, and the
    // third holds one: 35 in all. The two of the other municipality, 1000 and 1001, are not
    // counted.
    EXPECT_EQ(mensagensNovas(),
              (QStringList{u("Faixa não importada...\rA faixa \"00010000\" a \"00010010\" não pertence ao seu "
                             "município!"),
                           u("Requisições importadas com sucesso...\rTotal de requisições lidas: 35\r"
                             "Total de novas requisições: 0")}));
    EXPECT_TRUE(linhas(QStringLiteral("gridFaixaDistribuida")).isEmpty());
    EXPECT_FALSE(controle<QPushButton>("btGravarDistribuidas")->isEnabled());
    // Saving distributed ranges must not write to the table of the state's ranges.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM faixa_requisicao")), 0);
}

// Unlike the ranges, the quota is loaded without a .md5 and as far as it can be read: the last
// <faixa> is never closed, and the two before it are still shown.
TEST_F(AbasFaixas, CotaLidaPorPosicao)
{
    mostrarAba(4);
    const QString cota = QStringLiteral("<cota>\n"
                                        "  <faixa>\n"
                                        "    <cod_municipio>270430</cod_municipio>\n"
                                        "    <competencia>032010</competencia>\n"
                                        "    <tip_requisicao>P</tip_requisicao>\n"
                                        "    <serie_requisicao>1</serie_requisicao>\n"
                                        "    <req_inicial>00000011</req_inicial>\n"
                                        "    <req_final>00000341</req_final>\n"
                                        "  </faixa>\n"
                                        "  <faixa>\n"
                                        "    <req_final>00070004</req_final>\n"
                                        "    <cod_municipio>160030</cod_municipio>\n"
                                        "    <tip_requisicao>A</tip_requisicao>\n"
                                        "  </faixa>\n"
                                        "  <faixa>\n"
                                        "    <cod_municipio>999999</cod_municipio>\n"
                                        "</cota>\n");
    localizar("JvXPButton43", ambiente->escreverArquivo(QStringLiteral("cota.xml"), cota, false));
    EXPECT_EQ(coluna(QStringLiteral("KUVStringGrid1"), 0), (QStringList{QStringLiteral("270430"), QStringLiteral("160030")}));
    // The element name decides the column, not its order within <faixa>. The second one starts
    // with req_final, which still goes to the last column, and the elements it lacks leave empty
    // cells: "160030||A|||00070004".
    EXPECT_EQ(linhas(QStringLiteral("KUVStringGrid1")),
              (QStringList{QStringLiteral("270430|032010|P|1|00000011|00000341"),
                           QStringLiteral("160030||A|||00070004")}));
    EXPECT_TRUE(edit(QStringLiteral("fleArquivo"))->text().endsWith(QStringLiteral("cota.xml")));
}

} // namespace
