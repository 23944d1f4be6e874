// The provider import page driven as the user does: the provider's file
// chosen, "&Importar dados" and "Validar" clicked; the copies in "Importados",
// the list, the totals and the validated file checked.
#include "core/platform/unitUteis.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/widgets/KUVStringGrid.h"
#include "requisitions/pages/unitFrmAguardeValidarReq.h"
#include "requisitions/pages/unitPaginaImportarDadosPrestador.h"
#include "tests/support/ArquivoIntercambioTeste.h"
#include "tests/support/TesteComJanela.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextEdit>

namespace {

// These texts are compared whole. Note the "##Error:" prefix here: the copy failure tested further
// down starts with "##Erro:", so the two are not interchangeable.
const QString violado = u("##Error: Arquivo de importação foi violado!");
const QString semMD5 = u("##Error: Arquivo de CheckSum *.md5 não existe!");
const QString invalido = u("Arquivo de importação \"Modulo Prestador\" inválido");
const QString sucesso = u("Importação realizada com sucesso!");

class PaginaImportarDadosPrestador : public TesteComJanela {
protected:
    // Set in the constructor because the rights must be in place before iniciarJanela starts the
    // window.
    PaginaImportarDadosPrestador() { direitos = Direitos::Nenhum; }

    void iniciarJanela() override
    {
        // The base call comes first because it provides the janela used on the next line. The tab
        // is then checked, so that a page which failed to open is reported here and not as a
        // puzzling failure later.
        TesteComJanela::iniciarJanela();
        janela->exibirAba(TPaginaImportarDadosPrestador::indicePagina);
        ASSERT_EQ(abaAtual(), QStringLiteral("tsImportarDadosPrestador"));
    }

    // Dereferenced without a check, so it may be called only once iniciarJanela has opened the
    // page.
    TPaginaImportarDadosPrestador& pagina()
    {
        return *janela->paginaColocada<TPaginaImportarDadosPrestador>();
    }

    // A provider's file of that competence in a folder of the provider's own.
    QString arquivoPrestador(const QString& nome, const QString& competencia = QStringLiteral("032010"))
    {
        // mkpath also succeeds when the folder already exists, so one test can create several
        // files.
        QDir().mkpath(ambiente->caminho(QStringLiteral("prestador")));
        const QString caminho = ambiente->caminho(QStringLiteral("prestador/") + nome);
        // Each entry is section, key and value. The flag starts at "false", which lets a later
        // "true" prove that validation wrote it. The .md5 sidecar is written too, unless a last
        // argument of false is passed.
        escreverArquivoIntercambio(caminho, {{QStringLiteral("configuracao"), QStringLiteral("validacao"),
                                              QStringLiteral("false")},
                                             {QStringLiteral("parametro"), QStringLiteral("competencia"), competencia}});
        return caminho;
    }

    // Only builds the path where a copy would be; the file need not exist, so it also serves to
    // check that nothing was copied.
    QString importados(const QString& nome) const
    {
        return QDir(TPaginaImportarDadosPrestador::pastaImportados(ambiente->caminho(QString()))).filePath(nome);
    }

    void importar(const QString& arquivo)
    {
        // The choice is queued before the click, because the click is what asks for a file.
        plataforma().aoEscolher(arquivo);
        clicar(QStringLiteral("btIDImportarPrestador"));
    }

    // "Arquivo de Dados" of every data row (the blank row too).
    QStringList arquivosListados() const
    {
        return coluna(QStringLiteral("gridDadosPrestador"), TPaginaImportarDadosPrestador::colArquivo);
    }
    QString rotulo(const char* nome) { return controle<QLabel>(QString::fromLatin1(nome))->text(); }
    // Qt reports a widget as visible only when its ancestors are visible too, so this answer holds
    // only while the import tab is showing.
    bool resumoVisivel() { return controle<QWidget>(QStringLiteral("plResumoValidacao"))->isVisible(); }
    // "Validar" of the data row (1 = first), as the user clicks its button.
    void validar(int linha)
    {
        TKUVStringGrid* lista = grade(QStringLiteral("gridDadosPrestador"));
        // Emits the grid's signal directly, which needs no mouse position but also does not move
        // the current row by itself.
        emit lista->cellButton(TPaginaImportarDadosPrestador::colValidar, linha);
    }
};

} // namespace

TEST_F(PaginaImportarDadosPrestador, ArquivosRecusadosNaoSaoCopiadosNemListados)
{
    const QString semSidecar = ambiente->caminho(QStringLiteral("sem.xml"));
    // The last argument, false, leaves out the sidecar; the contents are otherwise ordinary.
    escreverArquivoIntercambio(semSidecar, {{QStringLiteral("parametro"), QStringLiteral("competencia"),
                                             QStringLiteral("032010")}},
                               false);
    const QString alterado = arquivoPrestador(QStringLiteral("alterado.xml"));
    // Changed after its sidecar was written, so the stored digest no longer matches.
    violarArquivo(alterado);
    const QString deOutroModulo = ambiente->caminho(QStringLiteral("outro.xml"));
    // Its digest matches, so the refusal must come from the "prestador" value being "false".
    escreverArquivoIntercambio(deOutroModulo, {{QStringLiteral("configuracao"), QStringLiteral("prestador"),
                                                QStringLiteral("false")}});
    const QString naoXML = ambiente->caminho(QStringLiteral("quebrado.xml"));
    escreverBytes(naoXML, "isto nao e xml");
    // The digest is taken from the broken text itself. The checksum therefore passes, and the file
    // is refused for not being XML.
    gerarArquivoMD5(naoXML);
    // Cut short after its digest was taken: told as a file changed, before
    // its XML is read.
    const QString cortado = arquivoPrestador(QStringLiteral("cortado.xml"));
    {
        QFile arquivo(cortado);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadWrite));
        // Halving the file leaves the old digest in place. The enclosing block closes the file, so
        // the cut is on disk before the import reads it.
        ASSERT_TRUE(arquivo.resize(arquivo.size() / 2));
    }
    // A DTD whose entities would grow the marker: never expanded.
    const QString comDTD = ambiente->caminho(QStringLiteral("dtd.xml"));
    escreverBytes(comDTD, "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"false\">]><r><configuracao>"
                          "<prestador>&a;</prestador></configuracao></r>");
    // A matching digest takes this file past the checksum, so it is judged on its contents.
    gerarArquivoMD5(comDTD);

    // The expected messages fix the order of the checks: sidecar present, digest matching, then
    // contents. The cut file would fail both of the last two and must be reported by the digest.
    const struct {
        const char* descricao;
        QString arquivo;
        QString aviso;
    } casos[] = {
        {"sem .md5", semSidecar, semMD5},
        {"alterado depois do digesto", alterado, violado},
        {"prestador false", deOutroModulo, invalido},
        {"não carrega como XML", naoXML, invalido},
        {"cortado com o digesto do arquivo inteiro", cortado, violado},
        {"com DTD", comDTD, invalido},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        importar(caso.arquivo);
        EXPECT_EQ(mensagensNovas(), QStringList{caso.aviso});
        EXPECT_FALSE(QFileInfo::exists(importados(QFileInfo(caso.arquivo).fileName())));
        // With nothing imported the list still has one blank row, so the column reads as one empty
        // string, not as an empty list.
        EXPECT_EQ(arquivosListados(), QStringList{QString()});
        // Zero is shown as a single "0", while counts from one up are padded to two digits, as in
        // "01".
        EXPECT_EQ(rotulo("lbTotalArqNVali"), QStringLiteral("0"));
    }
}

TEST_F(PaginaImportarDadosPrestador, ImportarCopiaComSidecarEListaCadaVez)
{
    // No "prestador" marker at all: accepted.
    const QString arquivo = arquivoPrestador(QStringLiteral("producao.xml"));
    importar(arquivo);
    EXPECT_EQ(mensagensNovas(), QStringList{sucesso});
    const QString copia = importados(QStringLiteral("producao.xml"));
    EXPECT_EQ(lerBytes(copia), lerBytes(arquivo));
    // The sidecar's name swaps the extension, producao.xml to producao.md5, and its bytes are
    // carried over unchanged.
    EXPECT_EQ(lerBytes(importados(QStringLiteral("producao.md5"))), lerBytes(nomeArquivoMD5(arquivo)));
    // The columns are competence, file name, full path of the copy and the button's text. The path
    // must be that of the copy, not of the provider's original.
    EXPECT_EQ(linhas(QStringLiteral("gridDadosPrestador")),
              QStringList{QStringLiteral("032010|producao.xml|") + copia + QStringLiteral("|Validar")});
    EXPECT_EQ(rotulo("lbTotalArqNVali"), QStringLiteral("01"));

    // The same file again replaces the copies and adds a second row.
    importar(arquivo);
    EXPECT_EQ(mensagensNovas(), QStringList{sucesso});
    // Rows count imports, not distinct files, so the same name appears twice and the total becomes
    // "02".
    EXPECT_EQ(linhas(QStringLiteral("gridDadosPrestador")).size(), 2);
    EXPECT_EQ(rotulo("lbTotalArqNVali"), QStringLiteral("02"));

    // A file picked inside "Importados" is its own copy: left whole.
    const QByteArray antes = lerBytes(copia);
    importar(copia);
    EXPECT_EQ(mensagensNovas(), QStringList{sucesso});
    EXPECT_EQ(lerBytes(copia), antes);
    EXPECT_EQ(rotulo("lbTotalArqNVali"), QStringLiteral("03"));
}

TEST_F(PaginaImportarDadosPrestador, CopiaQueFalhaAvisaENaoLista)
{
    const QString arquivo = arquivoPrestador(QStringLiteral("producao.xml"));
    // Something that is no file stands where the sidecar's copy goes.
    ASSERT_TRUE(QDir().mkpath(importados(QStringLiteral("producao.md5"))));
    importar(arquivo);
    const QStringList vistas = mensagensNovas();
    // Stops the test if there is no message, since vistas[0] is read next.
    ASSERT_EQ(vistas.size(), 1);
    // Only the beginning and the chosen path are compared; whatever follows them in the message is
    // left free.
    EXPECT_TRUE(vistas[0].startsWith(u("##Erro: Ocorreu um erro ao tentar importar o arquivo: ") + arquivo))
        << vistas[0].toStdString();
    EXPECT_EQ(arquivosListados(), QStringList{QString()});
}

TEST_F(PaginaImportarDadosPrestador, ValidarSemDadosAvisa)
{
    // Row 1 is the blank row of an empty list, so its button must warn and open nothing.
    validar(1);
    EXPECT_EQ(mensagensNovas(), QStringList{u("Não existe dados importado do prestador!")});
    EXPECT_FALSE(resumoVisivel());
    EXPECT_TRUE(plataforma().dialogosMostrados.isEmpty());
}

TEST_F(PaginaImportarDadosPrestador, ValidarEConfirmarMarcaOArquivoETiraDaLista)
{
    importar(arquivoPrestador(QStringLiteral("producao.xml")));
    // A second file with another name and competence shows that only the confirmed one leaves the
    // list.
    importar(arquivoPrestador(QStringLiteral("outra.xml"), QStringLiteral("042010")));
    mensagensNovas();
    const QString copia = importados(QStringLiteral("producao.xml"));

    validar(1);
    // The list of dialogs grows through the test, so last() names the newest: the summary wait
    // here, the validation wait after confirming.
    EXPECT_EQ(plataforma().dialogosMostrados.last(), QStringLiteral("TfrmAguardeResumoReq"));
    EXPECT_TRUE(resumoVisivel());
    EXPECT_FALSE(controle<QWidget>(QStringLiteral("btConfirmaImportResu"))->isEnabled());

    // Nothing enables "&Confirmar" again: its handler is called as the program would.
    grade(QStringLiteral("gridDadosPrestador"))->setRow(1);
    pagina().btConfirmaImportResuClick();
    EXPECT_EQ(plataforma().dialogosMostrados.last(), QStringLiteral("TfrmAguardeValidarReq"));
    EXPECT_TRUE(mensagensNovas().isEmpty());
    QString validacao;
    // validacao starts empty, so a read that finds nothing also fails the comparison below.
    lerValorXML(copia, QStringLiteral("configuracao"), QStringLiteral("validacao"), validacao);
    EXPECT_EQ(validacao, QStringLiteral("true"));
    // Writing the flag changes the file's bytes, so the sidecar must be renewed with it. The old
    // digest would make the validated copy look altered.
    EXPECT_TRUE(verificarArquivoMD5(copia, nomeArquivoMD5(copia)));
    EXPECT_FALSE(resumoVisivel());
    EXPECT_EQ(arquivosListados(), QStringList{QStringLiteral("outra.xml")});
    // Two files waited before; one moves across, leaving one validated and one still to validate.
    EXPECT_EQ(rotulo("lbTotalArqVali"), QStringLiteral("01"));
    EXPECT_EQ(rotulo("lbTotalArqNVali"), QStringLiteral("01"));
}

TEST_F(PaginaImportarDadosPrestador, ValidacaoQueNaoGravaDeixaALinha)
{
    importar(arquivoPrestador(QStringLiteral("producao.xml")));
    mensagensNovas();
    const QString copia = importados(QStringLiteral("producao.xml"));

    // The cases run in order on the same copy. Each damage is a function, so it happens only when
    // its turn comes, not when the table is built.
    const struct {
        const char* descricao;
        std::function<void()> estragar;
        QString aviso;
    } casos[] = {
        {"cópia alterada depois da importação", [&] { violarArquivo(copia); }, violado},
        {"sidecar apagado", [&] { QFile::remove(nomeArquivoMD5(copia)); }, semMD5},
        {"cópia que não é XML", [&] { escreverBytes(copia, "quebrado"); gerarArquivoMD5(copia); },
         TfrmAguardeValidarReq::avisoNaoGravado},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        caso.estragar();
        // Read after the damage is done: a failed validation must leave the file exactly as it
        // found it, neither repaired nor partly written.
        const QByteArray antes = lerBytes(copia);
        validar(1);
        pagina().btConfirmaImportResuClick();
        EXPECT_EQ(mensagensNovas(), QStringList{caso.aviso});
        EXPECT_EQ(lerBytes(copia), antes);
        // The row and both totals stay as they were, so the file still counts as waiting for
        // validation.
        EXPECT_EQ(linhas(QStringLiteral("gridDadosPrestador")).size(), 1);
        EXPECT_EQ(rotulo("lbTotalArqVali"), QStringLiteral("0"));
        EXPECT_EQ(rotulo("lbTotalArqNVali"), QStringLiteral("01"));
        // The sidecar of the next case is whole again.
        escreverArquivoIntercambio(copia, {{QStringLiteral("parametro"), QStringLiteral("competencia"),
                                            QStringLiteral("032010")}});
    }
}

TEST_F(PaginaImportarDadosPrestador, ResumoSalvoImpressoECancelado)
{
    importar(arquivoPrestador(QStringLiteral("producao.xml")));
    validar(1);
    // Replaces the summary with known formatted text, so the saved bytes can be predicted.
    controle<QTextEdit>(QStringLiteral("RichEdit1"))->setHtml(QStringLiteral("<b>linha 1</b><br>linha 2"));

    const QString salvo = ambiente->caminho(QStringLiteral("relatorio.txt"));
    plataforma().aoEscolher(salvo);
    clicar(QStringLiteral("JvXPButton7"));
    EXPECT_EQ(plataforma().escolhasPedidas.back().pastaInicial, QStringLiteral("RelatorioDeImportacao.txt"));
    // Saving keeps plain text only: the bold is dropped, the line break becomes a newline and the
    // last line ends with one too.
    EXPECT_EQ(lerBytes(salvo), QByteArray("linha 1\nlinha 2\n"));

    // The first click comes before a PDF path is set and checks only that a printer was asked for
    // once. The second has a path and must produce output.
    clicar(QStringLiteral("JvXPButton1"));
    EXPECT_EQ(plataforma().impressorasPedidas, 1);
    plataforma().impressaoPDF = ambiente->caminho(QStringLiteral("impresso.pdf"));
    clicar(QStringLiteral("JvXPButton1"));
    // QFileInfo gives size 0 for a file that does not exist, so this fails for missing output as
    // well as for an empty file.
    EXPECT_GT(QFileInfo(plataforma().impressaoPDF).size(), 0);

    clicar(QStringLiteral("btCancImportResu"));
    EXPECT_FALSE(resumoVisivel());
}

TEST_F(PaginaImportarDadosPrestador, CancelarVoltaAoInicioComOItemDeParametros)
{
    // The menus are disabled first, so finding the bar item enabled afterwards proves that the
    // button did it.
    janela->desabilitarMenus();
    // Counted after the menus are disabled, so the difference of one belongs to the click alone.
    const int antes = permissoesAplicadas;
    clicar(QStringLiteral("JvXPButton2"));
    EXPECT_TRUE(janela->itemBarra(QStringLiteral("barTulpe"), 1)->isEnabled());
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    EXPECT_EQ(permissoesAplicadas, antes + 1);
}
