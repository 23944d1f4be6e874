/*
 * Puts a station and two establishments under the window fixture and opens the production pages
 * through their bar items. The rows go in after the window is built, because the base SetUp runs
 * first. Opening a page also checks the competence message that comes with it, then clears the
 * messages so that later reads see just what the test itself brings up.
 */
#include "tests/support/TesteMapas.h"

#include "core/ui/unitBarraNavegacao.h"
#include "reference/search/unitCamposPrincipal.h"

#include <QTabWidget>

void TesteMapas::SetUp()
{
    TesteComJanela::SetUp();
    definirEstacao(QStringLiteral("431490"), QStringLiteral("S"));
    for (const auto& [codigo, municipio, nome] : {std::tuple{cnes, QStringLiteral("431490"), QStringLiteral("POSTO CENTRO")},
                                                  std::tuple{cnesDeFora, QStringLiteral("270430"), QStringLiteral("OUTRO")}})
        ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_municipio, razao_social, "
                                          "nome, ind_ceo) VALUES (?, ?, 'PREFEITURA', ?, 'N')"),
                           {codigo, municipio, nome});
}

void TesteMapas::abrir(int item, const QString& aba)
{
    plataforma().mensagens.clear();
    TJvXPBarItem* alvo = janela->itemBarra(QStringLiteral("barProducaoMensal"), item);
    ASSERT_TRUE(alvo);
    EXPECT_FALSE(alvo->isVisivel());
    // Triggered directly: the item is hidden, so abrirItem() would stop at its visibility check.
    alvo->acionar();
    ASSERT_EQ(abaAtual(), aba);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Competência  "));
    EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Informacao);
    EXPECT_EQ(janela->competenciaAtual, plataforma().mensagens[0].texto);
    plataforma().mensagens.clear();
}

QString TesteMapas::legenda(const QString& aba) const
{
    QTabWidget* paginas = janela->JvgPageControl1();
    return paginas->tabText(paginas->indexOf(janela->findChild<QWidget*>(aba)));
}

void TesteMapas::fecharEstacao()
{
    ambiente->executar(QStringLiteral("UPDATE parametro_usuario SET competencia = NULL"));
}

QStringList TesteMapas::clicarRespondendo(const QString& botao, std::initializer_list<QMessageBox::StandardButton> respostas)
{
    plataforma().mensagens.clear();
    // Answers are queued before the click, since the questions come up while it is being handled,
    // and in the order given.
    for (const auto resposta : respostas)
        plataforma().responder(resposta);
    clicar(botao);
    return plataforma().textosMostrados();
}

void TesteMapas::preencherAte(std::initializer_list<std::pair<const char*, QString>> campos, const char* ate)
{
    for (const auto& [nome, valor] : campos) {
        // The field named is itself left untouched. A name that is not in the list stops nothing,
        // so every field is typed.
        if (QLatin1String(nome) == QLatin1String(ate))
            return;
        digitar(QLatin1String(nome), valor);
    }
}

void TesteMapas::limparPagina(const QString& aba)
{
    limparCamposAtendimento(janela->findChild<QWidget*>(aba), 0);
}
