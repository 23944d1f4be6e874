// What the program writes carries names, CNS, phones and passwords: every
// file it writes, and the folder it goes into, is for the user only, whatever
// the user's umask.
#include "core/db/unitBackup.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitCriacaoBanco.h"
#include "core/db/unitPacoteDados.h"
#include "core/platform/unitUteis.h"
#include "core/reports/unitRelatorio.h"
#include "production/files/unitArquivoBPA.h"
#include "production/files/unitPlanilha.h"
#include "tests/support/AmbienteTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <sys/stat.h>

namespace {

class ArquivosPrivados : public TesteComBanco {
protected:
    // Sets the mask only after the base fixture is up, so what the base creates follows the
    // process's own umask and what the test body writes falls under 022.
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // An ordinary user's: files 0644 and folders 0755 unless the program says otherwise.
        umaskAnterior = ::umask(022);
    }
    // The umask belongs to the whole process, so it is put back here; otherwise later tests in the
    // same run would inherit 022.
    void TearDown() override
    {
        ::umask(umaskAnterior);
        TesteComBanco::TearDown();
    }

    // umask() returns the mask it replaces, which is how SetUp obtains this value.
    mode_t umaskAnterior = 0;
};

// One kind of file to check: the name shown in a failure's trace, and the function that writes the
// file.
struct Escrita {
    const char* tipo;
    std::function<QString(AmbienteTeste&)> escrever; // the path of the file written
};

TEST_F(ArquivosPrivados, CadaArquivoEscritoESuaPastaSoODonoAcessa)
{
    // Folders an earlier version made open to everyone are closed again.
    for (const char* nome : {"relatorios", "exportacao"}) {
        ASSERT_TRUE(QDir().mkpath(ambiente->caminho(QString::fromLatin1(nome))));
        // Under 022 a new folder gets 0777 & ~022 = 0755. Unless the folders are shown to start
        // open, the "0" expected at the end would not prove that the program closed them.
        ASSERT_NE(acessoDeOutros(ambiente->caminho(QString::fromLatin1(nome))), QStringLiteral("0"));
    }

    // Nothing is written while the array is built; the loop below runs the functions in this order
    // against the same environment.
    const Escrita escritas[] = {
        {"relatório (PDF)",
         [](AmbienteTeste&) {
             TRelatorio relatorio(u("Estimativa de Faturamento"));
             relatorio.setColunas({u("Paciente"), u("CNS")});
             relatorio.adicionarLinha({u("JOSÉ DA CONCEIÇÃO"), u("898001160660004")});
             return relatorio.exibir();
         }},
        {"planilha (xlsx)",
         [](AmbienteTeste&) {
             TPlanilha planilha(u("Produção Mensal"));
             planilha.escreverTexto(1, 1, u("JOSÉ DA CONCEIÇÃO"));
             return planilha.exibir(QStringLiteral("ProducaoMensal"));
         }},
        {"pacote de dados (XML)",
         [](AmbienteTeste&) {
             TCampoPacote nome;
             nome.nome = QStringLiteral("NOME");
             nome.largura = 100;
             TPacoteDados pacote({nome});
             pacote.adicionarLinha({u("JOSÉ DA CONCEIÇÃO")});
             // Here the caller chooses the path, so it is built under the export folder and handed
             // back for the checks.
             const QString caminho = pastaExportacao() + QStringLiteral("/PACIENTE.xml");
             pacote.gravar(caminho);
             return caminho;
         }},
        {"arquivo BPA",
         [](AmbienteTeste&) {
             return TArquivoBPA::exportarIndividualizado(
                 TOrigemBPA{QStringLiteral("032010"), u("SECRETARIA"), QStringLiteral("270430"), u("MACEIÓ"),
                            QStringLiteral("12345678000195"), u("Versão 1.0.0")});
         }},
        {"cópia de segurança",
         [](AmbienteTeste& ambiente) {
             // gbak needs the embedded database free.
             ambiente.fecharVerificacao();
             TConexaoFirebird::finalizar();
             const TBackup::Resultado backup = TBackup::fazerBackup();
             // EXPECT and not ASSERT: an ASSERT returns without a value, which a function
             // returning QString cannot do.
             EXPECT_TRUE(backup.sucesso) << backup.mensagem.toStdString();
             return backup.arquivo;
         }},
        {"banco embarcado",
         [](AmbienteTeste& ambiente) {
             const QString caminho = ambiente.caminho(QStringLiteral("novo/Korva2011.fdb"));
             // This folder is made by the test itself, under 022, so its mode says nothing about
             // the program.
             QDir().mkpath(QFileInfo(caminho).path());
             criacaoBanco::criarBanco(caminho, QStringLiteral(KORVA_PASTA_SQL), TInstalacao());
             return caminho;
         }},
    };
    for (const Escrita& escrita : escritas) {
        SCOPED_TRACE(escrita.tipo);
        const QString caminho = escrita.escrever(*ambiente);
        ASSERT_TRUE(QFileInfo::exists(caminho)) << caminho.toStdString();
        EXPECT_EQ(acessoDeOutros(caminho), QStringLiteral("0"));
        // A file closed to its owner too would pass the check above, so the owner's own access is
        // checked as well.
        EXPECT_TRUE(QFileInfo(caminho).isReadable());
        // The folder "novo" is left out because the test created it; the other folders must be
        // closed.
        if (QFileInfo(caminho).dir() != QDir(ambiente->caminho(QStringLiteral("novo")))) {
            EXPECT_EQ(acessoDeOutros(QFileInfo(caminho).path()), QStringLiteral("0"));
        }
    }
}

} // namespace
