// The "Atendimento Individualizado" page driven as the user does: opened from
// the "Produção Mensal" bar of a window with its pages, codes typed and left
// with Tab, F10 pressed; the messages and what the controls show checked.
#include "app/paginas.h"
#include "core/unitBarraNavegacao.h"
#include "core/unitPrincipal.h"
#include "production/unitPaginaAtendimentoIndividualizado.h"
#include "tests/support/AmbienteTeste.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

QString u(const char* texto)
{
    return QString::fromUtf8(texto);
}

class PaginaAtendimento : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        prepararEstacao(QStringLiteral("S"));
        janela = std::make_unique<TfrmPrincipal>();
        // Stands in for the permissions: every item of the bars given back.
        janela->aplicadorPermissoes = [this](TfrmPrincipal& principal) {
            ++permissoesAplicadas;
            for (TJvXPBar* barra : principal.barras())
                for (TJvXPBarItem* item : barra->items())
                    item->setEnabled(true);
        };
        montarPaginas(*janela);
        janela->aplicarPermissoesUsuario();
        permissoesAplicadas = 0;
        janela->ConfigurarStatusSistema();
        janela->resize(1366, 768);
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }

    void TearDown() override
    {
        janela.reset();
        TesteComBanco::TearDown();
    }

    // The station's row: competence 03/2010, Maceió, the health unit 9990011, the role given.
    void prepararEstacao(const QString& centralizadora)
    {
        ambiente->executar(QStringLiteral("DELETE FROM parametro_usuario"));
        ambiente->executar(
            QStringLiteral("INSERT INTO parametro_usuario (codigo, nome, competencia, cod_municipio, cod_cnes_dv, "
                           "flg_centralizadora) VALUES ('1', 'SECRETARIA', '032010', '270430', '9990011', ?)"),
            {centralizadora});
    }

    template <class T>
    T* controle(const char* nome)
    {
        T* encontrado = janela->findChild<T*>(u(nome));
        EXPECT_NE(encontrado, nullptr) << nome;
        return encontrado;
    }
    QLineEdit* edit(const char* nome) { return controle<QLineEdit>(nome); }
    QComboBox* combo(const char* nome) { return controle<QComboBox>(nome); }

    QString abaAtual() const { return janela->JvgPageControl1()->currentWidget()->objectName(); }
    QString legendaPagina() const
    {
        return janela->JvgPageControl1()->tabText(TPaginaAtendimentoIndividualizado::indicePagina);
    }

    // "Atendimento Individualizado" of the "Produção Mensal" bar.
    void abrir()
    {
        TJvXPBarItem* item = janela->itemBarra(QStringLiteral("barProducaoMensal"), 1);
        ASSERT_TRUE(item && item->isVisible() && item->isEnabled());
        QTest::mouseClick(item, Qt::LeftButton);
        ASSERT_EQ(abaAtual(), QStringLiteral("TabSheet17"));
    }

    std::unique_ptr<TfrmPrincipal> janela;
    int permissoesAplicadas = 0;
};

TEST_F(PaginaAtendimento, AberturaMostraACompetenciaNaLegendaECancelarDevolveTudo)
{
    const QString legendaOriginal = legendaPagina();
    ASSERT_EQ(legendaOriginal, QStringLiteral("Atendimento Individualizado"));

    abrir();
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, u("Competência  "));
    EXPECT_EQ(plataforma().mensagens[0].texto, QStringLiteral("03/2010"));
    EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Informacao);
    EXPECT_EQ(legendaPagina(), QStringLiteral("Atendimento Individualizado  (03/2010)"));
    // the navigation is locked but for this item
    EXPECT_FALSE(janela->itemBarra(QStringLiteral("barTulpe"), 0)->isEnabled());
    EXPECT_TRUE(janela->itemBarra(QStringLiteral("barProducaoMensal"), 1)->isEnabled());
    // the code-table combos are filled
    EXPECT_GT(combo("cbTipoAtendimento")->count(), 0);
    EXPECT_GT(combo("cbRacaCor")->count(), 0);
    // a centralizing station types its CNES
    EXPECT_TRUE(edit("edPSCnesInd")->isEnabled());
    EXPECT_FALSE(combo("cbCnesInd")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edit("edPSCnesInd"));

    // opened again while on show: one competence in the caption
    abrir();
    EXPECT_EQ(legendaPagina(), QStringLiteral("Atendimento Individualizado  (03/2010)"));

    QTest::keyClicks(edit("edPSCnsPaciente"), QStringLiteral("123"));
    QTest::mouseClick(controle<QPushButton>("btnAiCancelar"), Qt::LeftButton);
    EXPECT_EQ(legendaPagina(), legendaOriginal);
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    EXPECT_EQ(permissoesAplicadas, 1);
    EXPECT_TRUE(janela->itemBarra(QStringLiteral("barTulpe"), 0)->isEnabled());
    EXPECT_TRUE(edit("edPSCnsPaciente")->text().isEmpty());
    EXPECT_FALSE(edit("edPSNomeInd")->isEnabled());
}

} // namespace
