// The tabulation export as the main window runs it: the wait dialog writes
// the tables into the program's "tabulacao" folder, then "tabx.exe" is
// started there with no argument.
#include "production/files/unitExportacaoTabulacao.h"
#include "production/pages/unitFrmAguardeTabulacao.h"
#include "tests/support/TesteComJanela.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>

namespace {

class AguardeTabulacao : public TesteComJanela {};

// Six calls are enough to see one full round: four steps add a dot each, the fifth returns to the
// bare word and the sixth starts again.
TEST_F(AguardeTabulacao, PontosDoAguardeVoltamAoComecoDepoisDeQuatro)
{
    TfrmAguardeTabulacao dialogo;
    auto* rotulo = dialogo.findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_TRUE(rotulo);
    QStringList vistos;
    for (int i = 0; i < 6; ++i) {
        dialogo.animarAguarde();
        vistos << rotulo->text();
    }
    EXPECT_EQ(vistos, (QStringList{"Aguarde.", "Aguarde..", "Aguarde...", "Aguarde....", "Aguarde", "Aguarde."}));
    EXPECT_TRUE(dialogo.windowFlags() & Qt::FramelessWindowHint);
}

TEST_F(AguardeTabulacao, CadaPassoCabeInteiroNaLinhaDeBaixo)
{
    // The dialog is shown before anything is measured, so that its label has its real width.
    TfrmAguardeTabulacao dialogo(janela.get());
    dialogo.show();
    auto* rotulo = dialogo.findChild<QLabel*>(QStringLiteral("Label2"));
    ASSERT_TRUE(rotulo);
    for (const PassoTabulacao& passo : passosTabulacao()) {
        rotulo->setText(passo.rotulo);
        // The text's width in the label's own font is compared with the room inside its margins.
        EXPECT_LE(QFontMetrics(rotulo->font()).horizontalAdvance(passo.rotulo), rotulo->contentsRect().width())
            << passo.rotulo.toStdString();
    }
}

TEST_F(AguardeTabulacao, ExportaNaPastaDoProgramaEIniciaOTabx)
{
    const QString pasta = QDir(plataforma().caminhoAplicacao()).filePath(QStringLiteral("tabulacao"));
    // The handler takes the place of the user at the dialog: it runs the export at once and closes
    // with Accepted. It has to be set before the click that opens the dialog.
    plataforma().aoAbrirDialogo([](QDialog& dialogo) {
        auto& aguarde = dynamic_cast<TfrmAguardeTabulacao&>(dialogo);
        aguarde.executarExportacaoTabulacao();
        return int(QDialog::Accepted);
    });
    barApoioAoSistemaItems0Click(*janela);
    EXPECT_EQ(plataforma().dialogosMostrados, QStringList{QStringLiteral("TfrmAguardeTabulacao")});
    // A sample of the tables is looked up on disk, which shows that the export wrote them to the
    // program's folder.
    for (const char* nome : {"T01.dbf", "uaal.dbf", "espec.dbf", "T09.dbf", "ategrupo.dbf"})
        EXPECT_TRUE(QFile::exists(QDir(pasta).filePath(QLatin1String(nome)))) << nome;
    ASSERT_EQ(plataforma().processosIniciados.size(), 1u);
    const ChamadaProcesso& tabx = plataforma().processosIniciados[0];
    EXPECT_EQ(tabx.programa, QDir(pasta).filePath(QStringLiteral("tabx.exe")));
    EXPECT_TRUE(tabx.argumentos.isEmpty());
    // The working folder is passed with a closing slash, while the program's path is built without
    // a doubled one.
    EXPECT_EQ(tabx.pasta, pasta + QLatin1Char('/'));
    EXPECT_EQ(permissoesAplicadas, 1);

    // On this platform the Windows program never starts: the desktop says so.
    PlataformaDesktop desktop;
    EXPECT_FALSE(desktop.iniciarProcesso(tabx));
}

} // namespace
