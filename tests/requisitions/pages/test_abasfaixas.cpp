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

const QString violado = u("##Error: Arquivo de \"Faixa de Requisição\" foi violado!");
const QString sucesso = u("Faixas de Requisição atualizadas com sucesso...");

QString faixa(const char* elemento, const QString& inicial, const QString& final, const QString& tipo,
              const QString& competencia, const QString& ultimo)
{
    const QString nomeUltimo = QString::fromLatin1(elemento) == QLatin1String("faixa_requisicao")
                                   ? QStringLiteral("validade")
                                   : QStringLiteral("municipio");
    return QStringLiteral("<%1><requisicao_inicial>%2</requisicao_inicial><requisicao_final>%3</requisicao_final>"
                          "<tip_requisicao>%4</tip_requisicao><competencia>%5</competencia><%6>%7</%6></%1>")
        .arg(QString::fromLatin1(elemento), inicial, final, tipo, competencia, nomeUltimo, ultimo);
}

QString documento(const QStringList& faixas)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<faixas>") + faixas.join(QString()) + QStringLiteral("</faixas>\n");
}

// Three ranges of the state.
const QString tresFaixas = documento({
    faixa("faixa_requisicao", QStringLiteral("00000011"), QStringLiteral("00000341"), QStringLiteral("P"),
          QStringLiteral("032010"), QStringLiteral("122010")),
    faixa("faixa_requisicao", QStringLiteral("00010008"), QStringLiteral("00020009"), QStringLiteral("M"),
          QStringLiteral("032010"), QStringLiteral("122010")),
    faixa("faixa_requisicao", QStringLiteral("00030004"), QStringLiteral("00030101"), QStringLiteral("A"),
          QStringLiteral("042010"), QStringLiteral("012011")),
});
const QStringList linhasTresFaixas = {
    QStringLiteral("00000011|00000341|P|032010|122010"),
    QStringLiteral("00010008|00020009|M|032010|122010"),
    QStringLiteral("00030004|00030101|A|042010|012011"),
};

class AbasFaixas : public TesteComJanela {
protected:
    AbasFaixas() { direitos = Direitos::Nenhum; }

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
        auto* abas = controle<QTabWidget>("JvgPageControl2");
        abas->setTabVisible(indice, true);
        abas->setTabEnabled(indice, true);
        QTest::mouseClick(abas->tabBar(), Qt::LeftButton, {}, abas->tabBar()->tabRect(indice).center());
        ASSERT_EQ(abas->currentIndex(), indice);
    }

    void localizar(const char* botao, const QString& arquivo)
    {
        plataforma().aoEscolher(arquivo);
        clicar(QString::fromLatin1(botao));
    }

    QStringList faixasGravadas()
    {
        return ambiente->linhas(QStringLiteral("SELECT codigo, requisicao_inicial, requisicao_final, tip_requisicao, "
                                               "competencia, validade FROM faixa_requisicao ORDER BY codigo"));
    }

    void gravarFaixaAntiga(int codigo)
    {
        ambiente->executar(QStringLiteral("INSERT INTO faixa_requisicao VALUES (?, '09000005', '09000100', 'P', "
                                          "'012009', '122009')"),
                           {codigo});
    }
};

TEST_F(AbasFaixas, AbasAcrescentadasAPaginaDeAtualizacao)
{
    auto* abas = controle<QTabWidget>("JvgPageControl2");
    // The page's own two tabs, the three of the ranges, then the Tulpe2005 restore.
    ASSERT_EQ(abas->count(), 6);
    const struct {
        const char* nome;
        const char* titulo;
        bool visivel;
    } esperadas[] = {{"TabSheet8", "Inserir Novas Faixas de Requisição", true},
                     {"TabSheet11", "Requisições Recebidas", false},
                     {"TabSheet13", "Cota de Requisições", false},
                     {"TabSheet15", "Tulpe2005", true}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(esperadas[i].nome);
        EXPECT_EQ(abas->widget(i + 2)->objectName(), QString::fromLatin1(esperadas[i].nome));
        EXPECT_EQ(abas->tabText(i + 2).trimmed(), u(esperadas[i].titulo));
        EXPECT_EQ(abas->isTabVisible(i + 2), esperadas[i].visivel);
        EXPECT_EQ(abas->isTabEnabled(i + 2), esperadas[i].visivel);
    }
}

TEST_F(AbasFaixas, GravarSubstituiAsFaixasNumerandoDeNovo)
{
    gravarFaixaAntiga(7);
    gravarFaixaAntiga(8);
    localizar("JvXPButton11", ambiente->escreverArquivo(QStringLiteral("faixas.xml"), tresFaixas));
    EXPECT_EQ(linhas(QStringLiteral("gridFaixaRequisicao")), linhasTresFaixas);
    EXPECT_TRUE(edit(QStringLiteral("edAtualizarFaixas"))->text().endsWith(QStringLiteral("faixas.xml")));
    EXPECT_TRUE(mensagensNovas().isEmpty());

    clicar(QStringLiteral("btGravarFaixas"));
    EXPECT_EQ(mensagensNovas(), QStringList{sucesso});
    QStringList esperadas;
    for (int i = 0; i < linhasTresFaixas.size(); ++i)
        esperadas << QString::number(i + 1) + QLatin1Char('|') + linhasTresFaixas[i];
    EXPECT_EQ(faixasGravadas(), esperadas);
    // The page is ready for the next file.
    EXPECT_TRUE(linhas(QStringLiteral("gridFaixaRequisicao")).isEmpty());
    EXPECT_TRUE(edit(QStringLiteral("edAtualizarFaixas"))->text().isEmpty());
    EXPECT_FALSE(controle<QPushButton>("btGravarFaixas")->isEnabled());
}

TEST_F(AbasFaixas, ArquivoRecusadoDeixaAGradeComoEstava)
{
    const QString valido = ambiente->escreverArquivo(QStringLiteral("faixas.xml"), tresFaixas);
    const QString outro = ambiente->escreverArquivo(QStringLiteral("outro.xml"), documento({}));
    const QString violadoArq = ambiente->escreverArquivo(QStringLiteral("violado.xml"), tresFaixas, false);
    QFile::copy(ambiente->caminho(QStringLiteral("outro.md5")), ambiente->caminho(QStringLiteral("violado.md5")));
    QString truncado = tresFaixas;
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
    localizar("JvXPButton11", valido);
    mensagensNovas();
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        localizar("JvXPButton11", caso.arquivo);
        EXPECT_EQ(mensagensNovas(), QStringList{caso.aviso});
        EXPECT_EQ(linhas(QStringLiteral("gridFaixaRequisicao")), linhasTresFaixas);
        EXPECT_TRUE(edit(QStringLiteral("edAtualizarFaixas"))->text().endsWith(QStringLiteral("faixas.xml")));
    }
    // "&Gravar" still writes the file that was accepted, never a part of another.
    clicar(QStringLiteral("btGravarFaixas"));
    EXPECT_EQ(faixasGravadas().size(), 3);
}

TEST_F(AbasFaixas, SegundoLocalizarEsvaziaAGradeAntes)
{
    localizar("JvXPButton11", ambiente->escreverArquivo(QStringLiteral("faixas.xml"), tresFaixas));
    const QString uma = documento({faixa("faixa_requisicao", QStringLiteral("00050003"), QStringLiteral("00050101"),
                                         QStringLiteral("M"), QStringLiteral("052010"), QStringLiteral("122010"))});
    localizar("JvXPButton11", ambiente->escreverArquivo(QStringLiteral("uma.xml"), uma));
    EXPECT_EQ(linhas(QStringLiteral("gridFaixaRequisicao")), QStringList{QStringLiteral("00050003|00050101|M|052010|122010")});
    clicar(QStringLiteral("btGravarFaixas"));
    EXPECT_EQ(faixasGravadas(), QStringList{QStringLiteral("1|00050003|00050101|M|052010|122010")});
}

TEST_F(AbasFaixas, FalhaAoGravarMantemAsFaixasAnteriores)
{
    gravarFaixaAntiga(1);
    const QStringList antes = faixasGravadas();
    // The third range's kind does not fit its column: its insert fails after
    // the deletion and the first two inserts.
    QString comErro = tresFaixas;
    comErro.replace(QStringLiteral("<tip_requisicao>A</tip_requisicao>"),
                    QStringLiteral("<tip_requisicao>AA</tip_requisicao>"));
    localizar("JvXPButton11", ambiente->escreverArquivo(QStringLiteral("erro.xml"), comErro));
    clicar(QStringLiteral("btGravarFaixas"));
    const QStringList mostradas = mensagensNovas();
    ASSERT_EQ(mostradas.size(), 2);
    EXPECT_TRUE(mostradas[0].startsWith(QStringLiteral("#Erro : unitFaixaRequisicao.substituirFaixas")));
    EXPECT_EQ(mostradas[1],
              u("As faixas de requisição não foram atualizadas: as faixas já cadastradas foram mantidas."));
    EXPECT_EQ(faixasGravadas(), antes);
    // The grid stays for another try.
    EXPECT_EQ(linhas(QStringLiteral("gridFaixaRequisicao")).size(), 3);
}

TEST_F(AbasFaixas, FaixasDistribuidasContamAsDoMunicipio)
{
    definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
    mostrarAba(3);
    const QString arquivo = ambiente->escreverArquivo(
        QStringLiteral("distribuidas.xml"),
        documento({faixa("faixa_distribuida", QStringLiteral("00000011"), QStringLiteral("00000341"),
                         QStringLiteral("P"), QStringLiteral("032010"), QStringLiteral("2704302")),
                   faixa("faixa_distribuida", QStringLiteral("00010008"), QStringLiteral("00010019"),
                         QStringLiteral("M"), QStringLiteral("032010"), QStringLiteral("1600303")),
                   faixa("faixa_distribuida", QStringLiteral("00020004"), QStringLiteral("00020004"),
                         QStringLiteral("A"), QStringLiteral("032010"), QStringLiteral("2704302"))}));
    localizar("JvXPButton36", arquivo);
    EXPECT_EQ(linhas(QStringLiteral("gridFaixaDistribuida")),
              (QStringList{QStringLiteral("00000011|00000341|P|032010|2704302"),
                           QStringLiteral("00010008|00010019|M|032010|1600303"),
                           QStringLiteral("00020004|00020004|A|032010|2704302")}));
    EXPECT_TRUE(controle<QPushButton>("btGravarDistribuidas")->isEnabled());
    mensagensNovas();

    janela->findChild<TAbaFaixasDistribuidas*>()->btGravarDistribuidasClick();
    EXPECT_EQ(mensagensNovas(),
              (QStringList{u("Faixa não importada...\rA faixa \"00010008\" a \"00010019\" não pertence ao seu "
                             "município!"),
                           u("Requisições importadas com sucesso...\rTotal de requisições lidas: 35\r"
                             "Total de novas requisições: 0")}));
    EXPECT_TRUE(linhas(QStringLiteral("gridFaixaDistribuida")).isEmpty());
    EXPECT_FALSE(controle<QPushButton>("btGravarDistribuidas")->isEnabled());
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM faixa_requisicao")), 0);
}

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
    EXPECT_EQ(linhas(QStringLiteral("KUVStringGrid1")),
              (QStringList{QStringLiteral("270430|032010|P|1|00000011|00000341"),
                           QStringLiteral("160030||A|||00070004")}));
    EXPECT_TRUE(edit(QStringLiteral("fleArquivo"))->text().endsWith(QStringLiteral("cota.xml")));
}

} // namespace
