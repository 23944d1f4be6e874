// The main window as a newcomer meets it on a small screen: it fits, every
// page built so far fits its slot, and the bars offer only pages that exist.
#include "app/paginas.h"
#include "core/ui/unitBarraNavegacao.h"
#include "tests/support/TesteComJanela.h"

#include <QLabel>
#include <QLayout>
#include <QTabWidget>
#include <QTest>

namespace {

// A screen of 1024 x 768 less room for a panel.
const QSize telaPequena(1024, 740);

class Janela : public TesteComJanela {
protected:
    Janela() { direitos = Direitos::DoUsuario; }

    // Each test shows the window at the size it is about.
    void iniciarJanela() override { montarJanela(); }
};

} // namespace

TEST_F(Janela, CabeEmTelaDe1024x740ComCadaPagina)
{
    // The window's layout gives way down to that size; every page built so far
    // has room for its own minimum in its slot.
    janela->resize(telaPequena);
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    EXPECT_LE(janela->minimumWidth(), telaPequena.width());
    EXPECT_LE(janela->minimumHeight(), telaPequena.height());
    EXPECT_EQ(janela->size(), telaPequena);
    int construidas = 0;
    for (int i = 0; i < TfrmPrincipal::totalPaginas; ++i) {
        if (!janela->paginaConstruida(i))
            continue;
        ++construidas;
        janela->exibirAba(i);
        QWidget* vaga = janela->pagina(i);
        QWidget* conteudo = vaga->layout()->itemAt(0)->widget();
        ASSERT_NE(conteudo, nullptr);
        const QSize pedido = conteudo->minimumSizeHint().expandedTo(conteudo->minimumSize());
        EXPECT_LE(pedido.width(), vaga->width()) << qPrintable(vaga->objectName());
        EXPECT_LE(pedido.height(), vaga->height()) << qPrintable(vaga->objectName());
    }
    EXPECT_GE(construidas, 3);
}

TEST_F(Janela, TextosDeSituacaoNaoAlarganAPaginaDoBanco)
{
    // While a backup or an update runs, the database page says so (a backup
    // also runs before a production export); the page keeps to its slot, so
    // the window does not grow past a small screen.
    janela->resize(telaPequena);
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    const int indice = janela->indicePagina(QStringLiteral("tsConfiguracoes"));
    janela->exibirAba(indice);
    QWidget* vaga = janela->pagina(indice);
    QWidget* conteudo = vaga->layout()->itemAt(0)->widget();
    const int larguraVaga = vaga->width();
    const QString caminhoLongo = QStringLiteral("/home/secretaria/korva/atualizacoes/") + QString(80, QLatin1Char('x'));
    const std::pair<const char*, QString> textos[] = {
        {"lblSituacaoBackup", QStringLiteral("Realizando o backup do Banco de Dados... Aguarde.")},
        {"lblSituacaoBackup", QStringLiteral("Restaurando o Banco de Dados... Aguarde.")},
        {"lblArquivoAtualizacao", QStringLiteral("Script utilizado: ") + caminhoLongo},
    };
    for (const auto& [nome, texto] : textos) {
        SCOPED_TRACE(nome);
        auto* rotulo = conteudo->findChild<QLabel*>(QLatin1String(nome));
        ASSERT_NE(rotulo, nullptr);
        rotulo->setText(texto);
        // Each level of the page settles its layout on its own posted request.
        for (int nivel = 0; nivel < 8; ++nivel)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(janela->width(), telaPequena.width());
        EXPECT_EQ(vaga->width(), larguraVaga);
        rotulo->clear();
    }
}

TEST_F(Janela, ItemDePaginaAindaNaoConstruidaNaoAparece)
{
    ocultarItensSemPagina(*janela);
    QStringList visiveis;
    for (TJvXPBar* barra : janela->barras()) {
        bool algum = false;
        for (TJvXPBarItem* item : barra->items()) {
            if (!item->isVisivel())
                continue;
            algum = true;
            visiveis << item->objectName();
            EXPECT_TRUE(item->tag() < 0 || janela->paginaConstruida(item->tag())) << qPrintable(item->objectName());
        }
        EXPECT_EQ(barra->isVisibleTo(janela.get()), algum) << qPrintable(barra->objectName());
    }
    // the pages built so far keep their items
    for (const char* nome : {"paginaInicial", "parametrosDoSistema", "configurarBancoDeDados"})
        EXPECT_TRUE(visiveis.contains(QLatin1String(nome))) << nome;

    // the rights decide only whether items are enabled: a hidden item stays as they left it
    TJvXPBarItem* profissional = janela->itemBarra(QStringLiteral("barCadastro"), 0);
    if (!janela->paginaConstruida(profissional->tag())) {
        EXPECT_FALSE(profissional->isVisivel());
        janela->desabilitarMenus();
        profissional->setEnabled(true);
        EXPECT_TRUE(profissional->isEnabled());
        EXPECT_FALSE(profissional->isVisivel());
    }
}

