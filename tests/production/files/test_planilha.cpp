// The workbook itself: a failure while the rows are written leaves no sheet to
// show, and a file that cannot be written leaves nothing.
#include "production/files/unitPlanilha.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/PlanilhaLida.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <stdexcept>

namespace {

// Adds nothing to the base; it gives these tests a suite name of their own.
class Planilha : public TesteComBanco {};

TEST_F(Planilha, FalhaAoEscreverMostraOErroENaoDaPlanilhaParaExibir)
{
    QSqlQuery query(ambiente->verificacao());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT codigo_dv FROM municipio ORDER BY codigo_dv")));
    std::vector<QSqlRecord> registros;
    while (query.next())
        registros.push_back(query.record());
    // The function below throws on its third call, so with fewer than three records the failure
    // would not happen.
    ASSERT_GE(registros.size(), 3u);
    TPlanilha planilha(QStringLiteral("Teste"));
    planilha.escreverTexto(5, 1, QStringLiteral("MUNICIPIO"));
    int chamadas = 0;
    const auto escrever = [&](const QSqlRecord& registro, int linha) {
        // The counter goes up before the throw, so it ends at 3 when the third record fails and no
        // later record is tried.
        if (++chamadas == 3)
            throw std::runtime_error("falhou na terceira");
        planilha.escreverTexto(linha, 1, registro.value(0).toString());
    };
    // The exception does not leave preencher: it comes back as false, with one box carrying the
    // exception's text after "#Erro:".
    EXPECT_FALSE(planilha.preencher(registros, 7, escrever));
    EXPECT_EQ(chamadas, 3);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens.front().titulo, QStringLiteral("Erro"));
    EXPECT_EQ(plataforma().mensagens.front().texto, QStringLiteral("#Erro:\r\nfalhou na terceira"));

    // Every row written: the sheet may be shown.
    chamadas = 10;
    // With the counter at 10 the next call is number 11, past the 3 that throws, so the same
    // function now writes every row. The message count stays at 1 because success shows nothing.
    EXPECT_TRUE(planilha.preencher(registros, 7, escrever));
    EXPECT_EQ(plataforma().mensagens.size(), 1u);
}

TEST_F(Planilha, ArquivoQueNaoPodeSerGravadoNaoDeixaNada)
{
    TPlanilha planilha;
    // A text that looks like a formula. Read back below, it must still be a text cell with the
    // same characters.
    planilha.escreverTexto(1, 1, QStringLiteral("=HYPERLINK(\"x\")"));
    const QString pasta = ambiente->caminho(QStringLiteral("nao-existe"));
    // The folder was never created: gravar has to throw and must not create it on the way.
    EXPECT_THROW(planilha.gravar(pasta + QStringLiteral("/p.xlsx")), std::runtime_error);
    EXPECT_FALSE(QDir(pasta).exists());

    // Written again over an earlier file: the new content replaces it whole.
    const QString caminho = ambiente->caminho(QStringLiteral("p.xlsx"));
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    // Six bytes that are no workbook, so anything left of them would spoil the reading below.
    antigo.write("antigo");
    antigo.close();
    planilha.gravar(caminho);
    const PlanilhaLida lida(caminho);
    ASSERT_TRUE(lida.falha().isEmpty());
    EXPECT_TRUE(lida.celula(QStringLiteral("A1")).texto);
    EXPECT_FALSE(lida.celula(QStringLiteral("A1")).formula);
    EXPECT_EQ(lida.valor(QStringLiteral("A1")), QStringLiteral("=HYPERLINK(\"x\")"));
    // No file with "parcial" in its name may stay behind, after the failed write or the good one.
    EXPECT_EQ(QDir(ambiente->caminho(QString())).entryList(QDir::Files).filter(QStringLiteral("parcial")),
              QStringList());
}

} // namespace
