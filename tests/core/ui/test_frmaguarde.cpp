/*
 * Exercises a wait dialog in its two modes: one runs a work step and then closes, the other fills
 * a gauge until it is told to finish. A subclass replaces the work step with one that counts its
 * runs and, by flags set before the dialog is shown, asks to close or throws. The tests then read
 * the counter, the visibility and the messages the platform recorded. Each dialog is declared
 * after the test environment, so it is destroyed before it.
 */
#include "core/ui/unitFrmAguarde.h"
#include "tests/support/AmbienteTeste.h"

#include <QTest>
#include <algorithm>
#include <stdexcept>

namespace {

// A wait dialog whose work step counts its runs, or fails.
class AguardeContando : public TfrmAguarde {
public:
    using TfrmAguarde::TfrmAguarde;
    int execucoes = 0;
    bool falhar = false;
    bool pedirFechamento = false;
    bool visivelNoTrabalho = false;

protected:
    // The run is counted before anything can throw, so a failing step still shows as one run.
    // Visibility is read after the close request, so a true value proves that neither Esc nor
    // close() hid the dialog.
    void executarTrabalho() override
    {
        ++execucoes;
        if (pedirFechamento) {
            // The user presses Esc and closes the window while the step runs.
            QTest::keyClick(this, Qt::Key_Escape);
            close();
        }
        visivelNoTrabalho = isVisible();
        if (falhar)
            throw std::runtime_error("disco cheio");
    }
};

} // namespace

TEST(FrmAguarde, OTextoGanhaUmPontoPorVezENuncaPassaDeQuatro)
{
    const struct {
        const char* antes;
        const char* depois;
    } casos[] = {
        {"Aguarde", "Aguarde."},
        {"Aguarde.", "Aguarde.."},
        {"Aguarde..", "Aguarde..."},
        {"Aguarde...", "Aguarde...."},
        {"Aguarde....", "Aguarde"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TfrmAguarde::proximoTexto(QString::fromLatin1(caso.antes)), QString::fromLatin1(caso.depois))
            << caso.antes;

    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    AguardeContando aguarde;
    EXPECT_EQ(aguarde.texto(), QStringLiteral("Aguarde"));
    EXPECT_EQ(aguarde.progresso(), 0);
    EXPECT_EQ(aguarde.size(), QSize(312, 109));
    // At one dot a tick the text returns to "Aguarde" on ticks 5 and 10, so twelve ticks cross the
    // wrap twice.
    for (int tique = 0; tique < 12; ++tique) {
        aguarde.Timer1Timer();
        EXPECT_LE(aguarde.texto().count(QLatin1Char('.')), 4);
        EXPECT_TRUE(aguarde.texto().startsWith(QStringLiteral("Aguarde")));
    }
}

TEST(FrmAguarde, MostradoRodaSeuTrabalhoUmaVezEFechaSozinho)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    AguardeContando aguarde;
    // The call returns only after the dialog has closed by itself, so no test code has to close
    // it.
    const int resultado = Plataforma::atual().executarDialogo(aguarde);
    EXPECT_EQ(resultado, QDialog::Accepted);
    EXPECT_EQ(aguarde.execucoes, 1);
    EXPECT_TRUE(aguarde.visivelNoTrabalho);
    EXPECT_FALSE(aguarde.isVisible());
    // A stray tick after the close runs nothing again.
    aguarde.Timer2Timer();
    EXPECT_EQ(aguarde.execucoes, 1);
}

TEST(FrmAguarde, EscEFecharNaoInterrompemOTrabalho)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    AguardeContando aguarde;
    aguarde.pedirFechamento = true;
    EXPECT_EQ(Plataforma::atual().executarDialogo(aguarde), QDialog::Accepted);
    EXPECT_TRUE(aguarde.visivelNoTrabalho);
    EXPECT_FALSE(aguarde.isVisible());
    // Once the step is over, Esc closes it as any dialog.
    aguarde.show();
    QTest::keyClick(&aguarde, Qt::Key_Escape);
    EXPECT_FALSE(aguarde.isVisible());
}

TEST(FrmAguarde, UmaFalhaNoTrabalhoEMostradaEODialogoAindaFecha)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    AguardeContando aguarde;
    aguarde.falhar = true;
    Plataforma::atual().executarDialogo(aguarde);
    EXPECT_EQ(aguarde.execucoes, 1);
    EXPECT_FALSE(aguarde.isVisible());
    EXPECT_EQ(ambiente.plataforma().textosMostrados(), QStringList{QStringLiteral("disco cheio")});
}

TEST(FrmAguarde, ABarraSoFechaDepoisDeLerFinalizandoCopia)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    AguardeContando aguarde(nullptr, TfrmAguarde::Tipo::animarBarra);
    aguarde.show();
    aguarde.setTexto(QStringLiteral("Aguarde..."));
    // A whole run of the gauge (100 steps) goes by and the dialog stays.
    int maior = 0;
    // The highest value is kept apart because the gauge falls back. Having seen 100 and then a
    // value below 50 proves that it started again instead of stopping full.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        maior = std::max(maior, aguarde.progresso());
        return maior == 100 && aguarde.progresso() < 50;
    }, 8000));
    EXPECT_TRUE(aguarde.isVisible());

    // One run after the caller's word it closes; it never runs a work step.
    aguarde.setTexto(u("Finalizando cópia..."));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !aguarde.isVisible(); }, 8000));
    // The gauge is left full, so the closing came at the end of a run and not in the middle of
    // one.
    EXPECT_EQ(aguarde.progresso(), 100);
    EXPECT_EQ(aguarde.execucoes, 0);
}
