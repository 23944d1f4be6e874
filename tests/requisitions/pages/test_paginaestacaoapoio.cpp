// The support-station page and the "Restauração" page driven as the user
// does: files chosen, "OK" clicked; the messages, the wait dialogs shown (with
// the path they were given) and the buttons afterwards checked.
#include "core/platform/unitUteis.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitFrmAguarde.h"
#include "reference/pages/unitPaginaAtualizacaoSistema.h"
#include "requisitions/exchange/unitApoioAoSistema.h"
#include "requisitions/pages/unitPaginaEstacaoApoio.h"
#include "requisitions/pages/unitPaginaRestauracao.h"
#include "tests/support/ArquivoIntercambioTeste.h"
#include "tests/support/TesteComJanela.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Shared by the import and the three restorations, which must all show this same text when the
// .md5 is absent.
const QString semMD5 = u("##Error: Arquivo de CheckSum *.md5 não existe!");

// Fixture in which a click goes as far as the wait dialog but the dialog's work is not done. The
// test writes a file with arquivo(), clicks through one of the two methods below and then compares
// the messages, dialogoMostrado and arquivoDoDialogo. Both fields describe the last click only.
class PaginasEstacaoApoio : public TesteComJanela {
protected:
    PaginasEstacaoApoio() { direitos = Direitos::Nenhum; }

    // An exchange file in the program folder with those markers (and its sidecar).
    QString arquivo(const QString& nome, const std::vector<MarcadorIntercambio>& marcadores, bool comMD5 = true)
    {
        // The full path is returned, as this is what the wait dialog must later report having
        // received.
        const QString caminho = ambiente->caminho(nome);
        escreverArquivoIntercambio(caminho, marcadores, comMD5);
        return caminho;
    }

    // The button clicked with the file chosen (empty: the user gives up).
    void clicarComArquivo(int pagina, const QString& botao, const QString& caminho)
    {
        plataforma().aoEscolher(caminho);
        clicarRegistrandoDialogo(pagina, botao);
    }

    // The button of the page clicked; the wait dialog it ran (its class and
    // the path it was given) is recorded without waiting for it. A script
    // left over by a click that ran no dialog records the next one the same way.
    void clicarRegistrandoDialogo(int pagina, const QString& botao)
    {
        janela->exibirAba(pagina);
        // The button may lie on a tab that is hidden or not current, so its tabs are brought up
        // before the click.
        mostrarAbasDe(*controle<QWidget>(botao));
        // The path is read here, while the dialog exists; after the click it may be gone.
        // Returning Accepted makes the page go on as if the work had ended well. A dialog of
        // another class leaves the path empty.
        plataforma().aoAbrirDialogo([this](QDialog& dialogo) {
            if (const auto* aguarde = qobject_cast<TfrmAguarde*>(&dialogo))
                arquivoDoDialogo = aguarde->arquivo();
            return int(QDialog::Accepted);
        });
        // Without this, a click that opens no dialog would seem to have passed on the path of the
        // click before.
        arquivoDoDialogo.clear();
        const qsizetype antes = plataforma().dialogosMostrados.size();
        clicar(botao);
        // Only the entries added by this click are taken. With none the text is empty; with two
        // the names are joined by a comma, so a comparison with a single name fails.
        dialogoMostrado = plataforma().dialogosMostrados.mid(antes).join(QLatin1Char(','));
    }

    QString arquivoDoDialogo;
    QString dialogoMostrado;
};

// The mark that the import looks for, as parent element, child element and value.
const MarcadorIntercambio estacaoDeApoio{QStringLiteral("configuracao"), QStringLiteral("exp_centralizadora"),
                                         QStringLiteral("TRUE")};

} // namespace

// The cases depart from the accepted file in one point each: extension, content, mark, competence
// or digest. This ties each message to its cause.
TEST_F(PaginasEstacaoApoio, ImportarDadosDeEstacaoDeApoio)
{
    definirEstacao(QStringLiteral("123456"), QStringLiteral("S"));   // competence 032010
    const MarcadorIntercambio marco{QStringLiteral("parametro"), QStringLiteral("competencia"), QStringLiteral("032010")};
    const QString certo = arquivo(QStringLiteral("apoio.xml"), {estacaoDeApoio, marco});
    const QString alterado = arquivo(QStringLiteral("alterado.xml"), {estacaoDeApoio, marco});
    // Changed after its .md5 was written, so the digest exists but no longer agrees.
    violarArquivo(alterado);
    const QString texto = ambiente->caminho(QStringLiteral("apoio.txt"));
    // The same bytes under another extension, so that the name alone can be the reason for the
    // refusal.
    escreverBytes(texto, lerBytes(certo));
    const QString naoXML = ambiente->caminho(QStringLiteral("quebrado.xml"));
    escreverBytes(naoXML, "quebrado");
    // Given a correct digest, so the file is not turned away as altered; it must be refused
    // because no mark can be read from it.
    gerarArquivoMD5(naoXML);

    const struct {
        const char* descricao;
        QString arquivo;
        QString aviso;   // empty: the wait dialog runs with the file
    } casos[] = {
        {"marcado TRUE", certo, QString()},
        {"não é .xml", texto, u("Tipo de arquivo inválido para importação")},
        {"não carrega como XML", naoXML, u("O arquivo de importação não foi gerado por uma estação de apoio.")},
        {"sem marca de estação", arquivo(QStringLiteral("sem.xml"), {marco}),
         u("O arquivo de importação não foi gerado por uma estação de apoio.")},
        {"marcado false", arquivo(QStringLiteral("falso.xml"), {{estacaoDeApoio.pai, estacaoDeApoio.filho,
                                                                 QStringLiteral("false")}, marco}),
         u("O arquivo de importação não foi gerado por uma estação de apoio.")},
        {"outra competência", arquivo(QStringLiteral("abril.xml"), {estacaoDeApoio, {marco.pai, marco.filho,
                                                                                     QStringLiteral("042010")}}),
         u("As competência das máquinas de apoio e centralizadora estão diferentes.\r\nPara realizar a importação "
           "é necessario que a competência das \"Máquinas de Apoio\" e \"Centralizadora\" sejam iguais.")},
        {"sem .md5", arquivo(QStringLiteral("semmd5.xml"), {estacaoDeApoio, marco}, false), semMD5},
        {"alterado", alterado, u("##Error: Arquivo de \" Importação de estação de apoio\" foi violado!")},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        clicarComArquivo(TPaginaEstacaoApoio::indicePagina, QStringLiteral("boImportarDadosApoio"), caso.arquivo);
        // An empty aviso changes three expectations together: no message, the dialog shown, and
        // the file's path passed to it. With a message there must be no dialog and no path.
        EXPECT_EQ(mensagensNovas(), caso.aviso.isEmpty() ? QStringList() : QStringList{caso.aviso});
        EXPECT_EQ(dialogoMostrado, caso.aviso.isEmpty() ? QStringLiteral("TfrmAguardeImportApoio") : QString());
        EXPECT_EQ(arquivoDoDialogo, caso.aviso.isEmpty() ? caso.arquivo : QString());
        // The import is never locked.
        EXPECT_TRUE(controle<QPushButton>(QStringLiteral("boImportarDadosApoio"))->isEnabled());
    }
}

// The April file, refused above against a station in 032010, is accepted here: with no row in
// parametro_usuario there is no competence to compare it with.
TEST_F(PaginasEstacaoApoio, SemParametrosQualquerCompetenciaPassa)
{
    ambiente->executar(QStringLiteral("DELETE FROM parametro_usuario"));
    const QString abril = arquivo(QStringLiteral("abril.xml"),
                                  {estacaoDeApoio, {QStringLiteral("parametro"), QStringLiteral("competencia"),
                                                    QStringLiteral("042010")}});
    clicarComArquivo(TPaginaEstacaoApoio::indicePagina, QStringLiteral("boImportarDadosApoio"), abril);
    EXPECT_TRUE(mensagensNovas().isEmpty());
    EXPECT_EQ(dialogoMostrado, QStringLiteral("TfrmAguardeImportApoio"));
}

// The three restorations make the same checks with their own texts. A refusal or a cancelled
// choice leaves the button enabled for another try; only a restoration that ran its dialog
// disables it.
TEST_F(PaginasEstacaoApoio, RestauracoesConferemOArquivoEDesabilitamOBotao)
{
    // SpeedButton4 asks for this mark, so the same marked file can be used for all three buttons.
    const MarcadorIntercambio copia{QStringLiteral("configuracao"), QStringLiteral("backup"), QStringLiteral("True")};
    const struct {
        const char* botao;
        int pagina;
        const char* dialogo;
        const char* avisoExtensao;
        const char* avisoViolado;
    } restauracoes[] = {
        {"SpeedButton4", TPaginaRestauracao::indicePagina, "TfrmAguardeRestaurarCopiaGeral",
         "Tipo de arquivo inválido para restaurar de produção local!",
         "##Error: Arquivo de \"Copia de Produção Local\" foi violado!"},
        {"SpeedButton6", TPaginaRestauracao::indicePagina, "TfrmAguardeRestaurarPrestador",
         "Tipo de arquivo inválido para produção do prestador!",
         "##Error: Arquivo de \"Produção do Prestador\" foi violado!"},
        {"SpeedButton5", TPaginaEstacaoApoio::indicePagina, "TfrmAguardeRestaurarFaixaReqRec",
         "Tipo de arquivo inválido para faixas requisições recebidas e distribuidas!",
         "##Error: Arquivo de \"Faixa de Requisições Recebidas e Distribuidas\" foi violado!"},
    };
    for (const auto& restauracao : restauracoes) {
        SCOPED_TRACE(restauracao.botao);
        const QString botao = QString::fromLatin1(restauracao.botao);
        // Written anew for each button, so the state of the files does not depend on the button
        // before.
        const QString alterado = arquivo(QStringLiteral("alterado.xml"), {copia});
        violarArquivo(alterado);
        const QString texto = arquivo(QStringLiteral("copia.txt"), {copia});
        const QString certo = arquivo(QStringLiteral("COPIA.XML"), {copia});
        const struct {
            QString arquivo;
            QString aviso;
        } casos[] = {
            {texto, u(restauracao.avisoExtensao)},
            {arquivo(QStringLiteral("semmd5.xml"), {copia}, false), semMD5},
            {alterado, u(restauracao.avisoViolado)},
            {QString(), QString()},   // the chooser cancelled
        };
        // The failing choices come first because the accepted one disables the button, after which
        // it could not be clicked again.
        for (const auto& caso : casos) {
            clicarComArquivo(restauracao.pagina, botao, caso.arquivo);
            EXPECT_EQ(mensagensNovas(), caso.aviso.isEmpty() ? QStringList() : QStringList{caso.aviso});
            EXPECT_TRUE(dialogoMostrado.isEmpty());
            EXPECT_TRUE(controle<QPushButton>(botao)->isEnabled());
        }
        // A capitalised extension passes; the button is then done with.
        clicarComArquivo(restauracao.pagina, botao, certo);
        EXPECT_TRUE(mensagensNovas().isEmpty());
        EXPECT_EQ(dialogoMostrado, QString::fromLatin1(restauracao.dialogo));
        EXPECT_EQ(arquivoDoDialogo, certo);
        EXPECT_FALSE(controle<QPushButton>(botao)->isEnabled());
    }
}

// The mark is present but its value is "no": finding the element is not enough, the value counts
// too. The digest is correct, so the message can only come from the mark.
TEST_F(PaginasEstacaoApoio, CopiaDeProducaoLocalPedeAMarcaDeCopia)
{
    const QString semMarca = arquivo(QStringLiteral("producao.xml"),
                                     {{QStringLiteral("configuracao"), QStringLiteral("backup"), QStringLiteral("no")}});
    clicarComArquivo(TPaginaRestauracao::indicePagina, QStringLiteral("SpeedButton4"), semMarca);
    EXPECT_EQ(mensagensNovas(), QStringList{u("O arquivo escolhido não é um arquivo de cópia.")});
    EXPECT_TRUE(dialogoMostrado.isEmpty());
}

// The restore tab must be the last one of the page, and its button must run the same dialog as
// SpeedButton5 of the support-station page.
TEST_F(PaginasEstacaoApoio, AbaTulpe2005NaAtualizacaoDoSistema)
{
    janela->exibirAba(TPaginaAtualizacaoSistema::indicePagina);
    auto* abas = controle<QTabWidget>(QStringLiteral("JvgPageControl2"));
    QWidget* aba = controle<QWidget>(QStringLiteral("TabSheet15"));
    // Looked up by its widget, so the test needs no fixed index and the next check is what ties
    // the tab to the last place.
    const int indice = abas->indexOf(aba);
    ASSERT_EQ(indice, abas->count() - 1);
    EXPECT_EQ(abas->tabText(indice), QStringLiteral("Tulpe2005"));
    EXPECT_TRUE(abas->isTabVisible(indice));

    // Written without a single marker and still accepted: this restoration asks for no mark in the
    // file.
    const QString certo = arquivo(QStringLiteral("faixas.xml"), {});
    clicarComArquivo(TPaginaAtualizacaoSistema::indicePagina, QStringLiteral("RestaurarTulpe2005"), certo);
    EXPECT_EQ(dialogoMostrado, QStringLiteral("TfrmAguardeRestaurarFaixaReqRec"));
    EXPECT_FALSE(controle<QPushButton>(QStringLiteral("RestaurarTulpe2005"))->isEnabled());
}

// The export chooses its own file name, so the click is made without a chooser. The name joins the
// competence and the seven-digit code of the municipality, found through the station's six-digit
// one: 123456 leads to 1234567.
TEST_F(PaginasEstacaoApoio, ExportarParaCentralizadoraNomeiaOArquivoENaoDizQueExportou)
{
    ambiente->inserirMunicipio(QStringLiteral("1234567"), QStringLiteral("TESTE"), QStringLiteral("123456"));
    definirEstacao(QStringLiteral("123456"), QStringLiteral("N"));
    // Comes after definirEstacao(), which sets the competence to 032010; in the other order this
    // value would be lost and the name would carry the wrong month.
    ambiente->executar(QStringLiteral("UPDATE parametro_usuario SET competencia = '032009'"));
    clicarRegistrandoDialogo(TPaginaEstacaoApoio::indicePagina, QStringLiteral("boExportarMaqCentr"));
    EXPECT_EQ(dialogoMostrado, QStringLiteral("TfrmAguardeExportaCentralizadora"));
    EXPECT_EQ(arquivoDoDialogo,
              QDir(janela->caminhoAplicacao).filePath(QStringLiteral("exportacao/exporta-centralizadora-tulpe-mm-032009-1234567.xml")));
    EXPECT_EQ(mensagensNovas(), QStringList{TApoioAoSistema::avisoCentralizadoraIndisponivel});
    // The dialog was given a path, but no file may be there, in keeping with the message, which
    // must not claim that the export was made.
    EXPECT_FALSE(QFileInfo::exists(arquivoDoDialogo));

    // Without parameters there is no competence to put in the name, so the export stops with its
    // message before the dialog.
    ambiente->executar(QStringLiteral("DELETE FROM parametro_usuario"));
    clicarRegistrandoDialogo(TPaginaEstacaoApoio::indicePagina, QStringLiteral("boExportarMaqCentr"));
    EXPECT_EQ(mensagensNovas(), QStringList{TApoioAoSistema::avisoSemParametros});
    EXPECT_TRUE(dialogoMostrado.isEmpty());
}

// The cancel buttons of both pages must go back to TabSheet1 and apply the permissions again, once
// per click; the first two menu items are enabled with the state 'A' and not with 'F'.
TEST_F(PaginasEstacaoApoio, CancelarHabilitaOsDoisPrimeirosItensComEstacaoAberta)
{
    const struct {
        int pagina;
        const char* botao;
    } paginas[] = {{TPaginaEstacaoApoio::indicePagina, "JvXPButton14"}, {TPaginaRestauracao::indicePagina, "JvXPButton19"}};
    for (const auto& pagina : paginas) {
        for (const QChar estado : {QLatin1Char('A'), QLatin1Char('F')}) {
            SCOPED_TRACE(std::string(pagina.botao) + " " + QString(estado).toStdString());
            janela->exibirAba(pagina.pagina);
            // Starts from disabled menus, so that an item found enabled afterwards can only be the
            // effect of the click. The state is set before the click because its effect is decided
            // there.
            janela->desabilitarMenus();
            janela->estadoSistema = estado;
            // The counter goes on over the four rounds, so the difference is compared and not the
            // total.
            const int antes = permissoesAplicadas;
            clicar(QString::fromLatin1(pagina.botao));
            EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
            EXPECT_EQ(permissoesAplicadas, antes + 1);
            for (int item : {0, 1})
                EXPECT_EQ(janela->itemBarra(QStringLiteral("barTulpe"), item)->isEnabled(), estado == QLatin1Char('A'));
        }
    }
}
