/*
 * Runs the about box through TfrmSobre::exibir() against a test platform and checks the texts it
 * shows. exibirSobre() registers a handler that reads the labels, headings and grid cells while
 * the dialog is open, clicks OK and fills an Exibido; the tests compare that copy after the call
 * returns. One test first writes about/about.xml under the environment's folder, the other leaves
 * it absent and expects empty values without a message.
 */
#include "core/ui/unitSobre.h"
#include "core/widgets/KUVStringGrid.h"
#include "tests/support/AmbienteTeste.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// What the about box showed while it was open.
struct Exibido {
    QString cidade;
    QString modulo;
    QStringList titulos; // of the three columns
    // Stored row by row, so the cell at (col, row) has index (row - 1) * 3 + col: the SIA/SUS
    // version, column 1 of row 2, is entry 4.
    QStringList celulas; // rows 1 and 2, columns 0 to 2
    bool okFechou = false;
};

Exibido exibirSobre(PlataformaTeste& plataforma)
{
    Exibido exibido;
    plataforma.aoAbrirDialogo([&exibido](QDialog& dialogo) {
        exibido.cidade = dialogo.findChild<QLabel*>(QStringLiteral("lbCidade"))->text();
        exibido.modulo = dialogo.findChild<QLabel*>(QStringLiteral("lbModulo"))->text();
        auto* grade = dialogo.findChild<TKUVStringGrid*>();
        for (int col = 0; col <= 2; ++col)
            exibido.titulos << grade->model()->headerData(col, Qt::Horizontal).toString();
        for (int row = 1; row <= 2; ++row)
            for (int col = 0; col <= 2; ++col)
                exibido.celulas << grade->cells(col, row);
        // The click comes after the reads because it ends the dialog. okFechou then needs both a
        // hidden window and the Accepted result, so a dialog closed as rejected does not count.
        QTest::mouseClick(dialogo.findChild<QPushButton*>(QStringLiteral("btOK")), Qt::LeftButton);
        exibido.okFechou = !dialogo.isVisible() && dialogo.result() == QDialog::Accepted;
        return dialogo.result();
    });
    TfrmSobre::exibir();
    return exibido;
}

} // namespace

TEST(Sobre, MostraOsDadosDoAboutXml)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    // QFile creates a missing file but not a missing folder, so about has to exist before the
    // open.
    ASSERT_TRUE(QDir(ambiente.caminho(QString())).mkpath(QStringLiteral("about")));
    QFile arquivo(ambiente.caminho(QStringLiteral("about/about.xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<sobre>
  <cidade>São Vicente</cidade>
  <data>17/12/2026</data>
  <modulo>Módulo Município</modulo>
  <versao>1.0.0</versao>
  <versao_anterior>0.9.9</versao_anterior>
  <fces>
    <versao>201003</versao>
    <data>05/03/2010</data>
  </fces>
  <siasus>
    <versao>201002</versao>
    <data>20/02/2010</data>
  </siasus>
</sobre>
)");
    // Closing flushes the buffered text to disk, so the dialog finds the whole document.
    arquivo.close();

    const Exibido exibido = exibirSobre(ambiente.plataforma());

    EXPECT_EQ(ambiente.plataforma().dialogosMostrados, QStringList{QStringLiteral("TfrmSobre")});
    EXPECT_EQ(exibido.cidade, QStringLiteral("São Vicente - 17/12/2026"));
    EXPECT_EQ(exibido.modulo, QStringLiteral("Módulo Município"));
    EXPECT_EQ(exibido.titulos, (QStringList{QString(), QStringLiteral("Versão"), QStringLiteral("Data")}));
    EXPECT_EQ(exibido.celulas, (QStringList{QStringLiteral("CNES"), QStringLiteral("201003"),
                                            QStringLiteral("05/03/2010"), QStringLiteral("SIA/SUS"),
                                            QStringLiteral("201002"), QStringLiteral("20/02/2010")}));
    EXPECT_TRUE(exibido.okFechou);
    EXPECT_TRUE(ambiente.plataforma().mensagens.empty());
}

TEST(Sobre, SemAboutXmlAbreVazioESemMensagem)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);

    const Exibido exibido = exibirSobre(ambiente.plataforma());

    EXPECT_EQ(ambiente.plataforma().dialogosMostrados, QStringList{QStringLiteral("TfrmSobre")});
    EXPECT_EQ(exibido.cidade, QString());
    EXPECT_EQ(exibido.modulo, QString());
    EXPECT_EQ(exibido.celulas, (QStringList{QStringLiteral("CNES"), QString(), QString(),
                                            QStringLiteral("SIA/SUS"), QString(), QString()}));
    EXPECT_TRUE(ambiente.plataforma().mensagens.empty());
}
