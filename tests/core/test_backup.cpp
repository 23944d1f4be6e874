// Backup and restore with the real gbak on the embedded database.
#include "core/unitBackup.h"
#include "core/unitFirebirdDAOFactory.h"
#include "tests/support/AmbienteTeste.h"

#include <QDir>
#include <QFile>

namespace {

// Marks the group rows with a text and reads it back, so a test can tell which state of the
// database it is looking at after a backup or a restore.
class Backup : public TesteComBanco {
protected:
    void marcar(const char* descricao)
    {
        // There is no WHERE, so every group row carries the same text afterwards.
        ambiente->executar(QStringLiteral("UPDATE grupos SET descricao = ?"), {QString::fromUtf8(descricao)});
        ambiente->fecharVerificacao();
    }

    QString marca()
    {
        // MIN brings the answer down to one row; after marcar all rows agree, so it is exactly the
        // text last written.
        const QString valor = ambiente->consultar(QStringLiteral("SELECT MIN(descricao) FROM grupos")).toString();
        ambiente->fecharVerificacao();
        return valor;
    }
};

} // namespace

TEST_F(Backup, BackupEDepoisRestauracaoDesfazAMudanca)
{
    marcar("ANTES");
    const TBackup::Resultado backup = TBackup::fazerBackup();
    ASSERT_TRUE(backup.sucesso) << backup.mensagem.toStdString();
    // the test clock says 05/03/2010 14:30
    EXPECT_EQ(backup.arquivo, ambiente->caminho(QStringLiteral("backup/Korva_05032010_1430.fbk")));
    EXPECT_TRUE(QFile::exists(backup.arquivo));
    EXPECT_EQ(QDir(ambiente->caminho(QStringLiteral("backup"))).entryList(QDir::Files),
              QStringList{QStringLiteral("Korva_05032010_1430.fbk")});

    // ANTES was written before the backup and DEPOIS after it, so reading ANTES at the end can
    // only come from the backup file.
    marcar("DEPOIS");
    const TBackup::Resultado restauracao = TBackup::restaurar(backup.arquivo);
    ASSERT_TRUE(restauracao.sucesso) << restauracao.mensagem.toStdString();
    EXPECT_EQ(marca(), QStringLiteral("ANTES"));
    // The trailing asterisk also matches names that extend the database's own, so a leftover copy
    // beside it would show up as a second entry.
    EXPECT_EQ(QDir(ambiente->caminho(QString())).entryList({QStringLiteral("Korva2011.fdb*")}),
              QStringList{QStringLiteral("Korva2011.fdb")});
}

TEST_F(Backup, ArquivoQueNaoEBackupDeixaOBancoComoEstava)
{
    marcar("INTACTO");
    const QString falso = ambiente->caminho(QStringLiteral("falso.fbk"));
    QFile arquivo(falso);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("isto não é um backup");
    // Closing flushes the text to disk before restaurar is given the file.
    arquivo.close();

    const TBackup::Resultado restauracao = TBackup::restaurar(falso);
    EXPECT_FALSE(restauracao.sucesso);
    EXPECT_FALSE(restauracao.mensagem.isEmpty());
    EXPECT_EQ(marca(), QStringLiteral("INTACTO"));
    EXPECT_EQ(QDir(ambiente->caminho(QString())).entryList({QStringLiteral("Korva2011.fdb*")}),
              QStringList{QStringLiteral("Korva2011.fdb")});
}

TEST_F(Backup, GbakRecebeAsCredenciaisPeloAmbiente)
{
    VariavelAmbiente senha("KORVA_SENHA_BANCO", "segredo-do-banco");
    // Stands in for the real gbak: the process starts but ends with code 1, and its error text
    // must come back as the message.
    plataforma().simularProcesso = [](const ChamadaProcesso&) {
        ResultadoProcesso falhou;
        falhou.iniciou = true;
        falhou.codigoSaida = 1;
        falhou.erros = "gbak: ERROR:I/O error";
        return falhou;
    };
    const TBackup::Resultado backup = TBackup::fazerBackup();
    EXPECT_FALSE(backup.sucesso);
    EXPECT_EQ(backup.mensagem, QStringLiteral("gbak: ERROR:I/O error"));
    ASSERT_EQ(plataforma().processos.size(), 1u);
    const ChamadaProcesso& chamada = plataforma().processos[0];
    // Looks for a fragment in the joined arguments, so even part of the password on the command
    // line fails the test.
    EXPECT_FALSE(chamada.argumentos.join(QLatin1Char(' ')).contains(QStringLiteral("segredo")));
    EXPECT_EQ(chamada.ambiente.value(QStringLiteral("ISC_PASSWORD")), QStringLiteral("segredo-do-banco"));
    EXPECT_EQ(chamada.ambiente.value(QStringLiteral("ISC_USER")), QStringLiteral("sysdba"));
    EXPECT_EQ(chamada.argumentos.mid(0, 3),
              (QStringList{QStringLiteral("-v"), QStringLiteral("-b"), ambiente->caminhoBanco()}));
    // nothing half-written stays behind
    EXPECT_TRUE(QDir(ambiente->caminho(QStringLiteral("backup"))).entryList(QDir::Files).isEmpty());
}

TEST_F(Backup, SemGbakDizQueNaoConseguiuExecutar)
{
    // A default result, without iniciou set, plays the program that could not be started, unlike
    // the failed run in the test above.
    plataforma().simularProcesso = [](const ChamadaProcesso&) { return ResultadoProcesso(); };
    const TBackup::Resultado backup = TBackup::fazerBackup();
    EXPECT_FALSE(backup.sucesso);
    EXPECT_TRUE(backup.mensagem.startsWith(QStringLiteral("Não foi possível executar o gbak"))) << backup.mensagem.toStdString();
}
