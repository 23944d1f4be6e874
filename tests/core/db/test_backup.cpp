/*
 * Exercises backup and restore from end to end on a real embedded database, comparing what is on
 * disk and in the tables before and after each operation. The tests write a mark into a table,
 * take a backup, change the mark and restore, so the mark read afterwards tells which state the
 * database is in. Refused restores must report failure, say the database is intact and leave the
 * current mark readable. Two tests replace the process call with a simulated one, and one puts a
 * script in place of gbak. The helper connection has to be closed before a restore, because an
 * open attachment makes the restore refuse.
 */
#include "core/platform/unitInstalacao.h"
// Backup and restore with the real gbak on the embedded database.
#include "core/db/unitBackup.h"
#include "core/firebird/unitFirebirdDAOFactory.h"
#include "tests/support/AmbienteTeste.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <pty.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Fixture for a database that can be backed up and restored: it has a program version and one
// user, both of which a restore checks. Its helpers close the verification connection after use,
// so a test can call them right before a restore.
class Backup : public TesteComBanco {
protected:
    void SetUp() override
    {
        // The base class comes first, since the lines below already use ambiente.
        TesteComBanco::SetUp();
        // A restore takes only a backup of this system's database at this version.
        ambiente->escreverSobre(AmbienteTeste::versaoDoPrograma());
        // A backup without any user is refused on restore, so one user has to exist before the
        // tests take theirs.
        ambiente->inserirUsuario(QStringLiteral("SUPERVISOR"), QStringLiteral("SENHA"));
        // Left open, this connection would count as another program using the database and the
        // restore would be refused.
        ambiente->fecharVerificacao();
    }

    void TearDown() override
    {
        // The limit is static and outlives the test. The silent gbak test lowers it to 1 s, and
        // the credentials test expects 120 s again, whichever order they run in.
        TBackup::limiteSilencio = std::chrono::seconds(120);
        TesteComBanco::TearDown();
    }

    // Lists whatever in the program folder begins with the database's name, so a working copy left
    // beside the database shows up as an extra entry. The listing does not descend into "backup",
    // where the dated copies are kept.
    QStringList arquivosDoBanco() const
    {
        return QDir(ambiente->caminho(QString())).entryList({QStringLiteral("Korva2011*")});
    }

    // Writes the first half of a file under a new name and returns its path. The division is
    // whole: 1001 bytes give a copy of 500. The copy is flushed and closed when metade goes out of
    // scope, before the caller uses the path. The checks are EXPECT because ASSERT cannot be used
    // in a function that returns a value.
    QString copiarCortado(const QString& origem, const QString& nome)
    {
        QFile inteiro(origem);
        EXPECT_TRUE(inteiro.open(QIODevice::ReadOnly));
        const QByteArray bytes = inteiro.readAll();
        QFile metade(ambiente->caminho(nome));
        EXPECT_TRUE(metade.open(QIODevice::WriteOnly));
        metade.write(bytes.left(bytes.size() / 2));
        return metade.fileName();
    }

    // Stamps the same text on each row of grupos, so that the single value read by marca stands
    // for the whole table. It closes the connection so that the next restore finds the file free.
    void marcar(const char* descricao)
    {
        ambiente->executar(QStringLiteral("UPDATE grupos SET descricao = ?"), {QString::fromUtf8(descricao)});
        ambiente->fecharVerificacao();
    }

    // Reads the mark back. MIN reduces the rows to one value, which is exact because marcar gives
    // them all the same text. The value is copied out before the connection is closed.
    QString marca()
    {
        const QString valor = ambiente->consultar(QStringLiteral("SELECT MIN(descricao) FROM grupos")).toString();
        ambiente->fecharVerificacao();
        return valor;
    }
};

} // namespace

// The full round trip: mark ANTES, back up, mark DEPOIS, restore, and expect ANTES. It also checks
// file names, permissions and the copy kept of the replaced database.
TEST_F(Backup, BackupEDepoisRestauracaoDesfazAMudanca)
{
    marcar("ANTES");
    const TBackup::Resultado backup = TBackup::fazerBackup();
    ASSERT_TRUE(backup.sucesso) << backup.mensagem.toStdString();
    // the test clock says 05/03/2010 14:30
    EXPECT_EQ(backup.arquivo, ambiente->caminho(QStringLiteral("backup/Korva_05032010_1430.fbk")));
    EXPECT_TRUE(QFile::exists(backup.arquivo));
    // Comparing the whole listing, not just the expected name, also proves that no partial file is
    // left beside the finished backup.
    EXPECT_EQ(QDir(ambiente->caminho(QStringLiteral("backup"))).entryList(QDir::Files),
              QStringList{QStringLiteral("Korva_05032010_1430.fbk")});

    // only the user reads backups
    EXPECT_EQ(QFile::permissions(ambiente->caminho(QStringLiteral("backup"))) & 0x0077, 0);
    // In Qt's permission bits 0x0070 is the group and 0x0007 is everyone else, so a zero result
    // means neither has any access.
    EXPECT_EQ(QFile::permissions(backup.arquivo) & 0x0077, 0);
    EXPECT_EQ(QFile::permissions(backup.arquivo) & QFile::ReadOwner, QFile::ReadOwner);

    marcar("DEPOIS");
    // Group access is added on purpose, to give the file a mode that a newly created private file
    // would not have by chance. In Qt's bits this is 0x4000 + 0x2000 + 0x0040 + 0x0020 = 0x6060.
    const auto modoAntes = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup;
    ASSERT_TRUE(QFile::setPermissions(ambiente->caminhoBanco(), modoAntes));
    const TBackup::Resultado restauracao = TBackup::restaurar(backup.arquivo);
    ASSERT_TRUE(restauracao.sucesso) << restauracao.mensagem.toStdString();
    EXPECT_EQ(marca(), QStringLiteral("ANTES"));
    EXPECT_EQ(arquivosDoBanco(), QStringList{QStringLiteral("Korva2011.fdb")});
    // The mask keeps owner, group and others and drops 0x0700, the bits for the current user,
    // which Qt fills in when it reads a file but which modoAntes does not contain. Both sides must
    // come to 0x6060.
    EXPECT_EQ(QFile::permissions(ambiente->caminhoBanco()) & 0x7077, modoAntes & 0x7077)
        << "the restored file keeps the mode of the one it replaced";

    // the replaced database is kept, dated, in "backup"
    const QString anterior = ambiente->caminho(QStringLiteral("backup/Korva2011_05032010_1430.fdb"));
    EXPECT_EQ(restauracao.copiaAnterior, anterior);
    // A second environment without a database of its own, because QFile::copy fails if the target
    // already exists.
    AmbienteTeste outra(AmbienteTeste::Banco::Nenhum);
    ASSERT_TRUE(QFile::copy(anterior, outra.caminhoBanco()));
    // The kept copy must open as a database and hold the state from just before the restore, not
    // the one from the backup.
    EXPECT_EQ(outra.consultar(QStringLiteral("SELECT MIN(descricao) FROM grupos")).toString(), QStringLiteral("DEPOIS"));
}

// Three backups under a clock that stands still. The first takes the plain name and the next ones
// add _2 and _3, so a later backup does not overwrite an earlier one.
TEST_F(Backup, BackupsNoMesmoMinutoTemNomesPropriosENenhumESubstituido)
{
    // the test clock stays at 05/03/2010 14:30
    QStringList nomes;
    for (const char* descricao : {"PRIMEIRO", "SEGUNDO", "TERCEIRO"}) {
        marcar(descricao);
        const TBackup::Resultado backup = TBackup::fazerBackup();
        ASSERT_TRUE(backup.sucesso) << backup.mensagem.toStdString();
        nomes << QFileInfo(backup.arquivo).fileName();
    }
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("Korva_05032010_1430.fbk"), QStringLiteral("Korva_05032010_1430_2.fbk"),
                                  QStringLiteral("Korva_05032010_1430_3.fbk")}));
    // The listing is sorted by name and "." sorts before "_", so it comes out in the order the
    // backups were made and can be compared directly.
    EXPECT_EQ(QDir(ambiente->caminho(QStringLiteral("backup"))).entryList(QDir::Files), nomes);

    // the first one still holds what it was taken from
    marcar("DEPOIS");
    // Restoring the oldest file shows that its content, and not just its name, survived the two
    // later backups.
    const TBackup::Resultado restauracao =
        TBackup::restaurar(ambiente->caminho(QStringLiteral("backup/Korva_05032010_1430.fbk")));
    ASSERT_TRUE(restauracao.sucesso) << restauracao.mensagem.toStdString();
    EXPECT_EQ(marca(), QStringLiteral("PRIMEIRO"));
}

// A database that declares a shadow: gbak's plain restore would write a whole
// copy of the database at the shadow's path, anywhere on the disk, and the
// restored file, renamed into place, then fails to open ("I/O error during
// \"open\" ... .restaurando": the shadow names the file it was made for).
TEST_F(Backup, BackupDeBancoComSombraEhRecusadoENadaEhCriadoForaDaPasta)
{
    // Stands for any place on the disk outside the program folder. It starts empty, so whatever
    // appears in it later was put there by the shadow or by the restore.
    QTemporaryDir fora(QDir::tempPath() + QStringLiteral("/korva-fora-XXXXXX"));
    ASSERT_TRUE(fora.isValid());
    const QString sombra = fora.filePath(QStringLiteral("sombra.shd"));
    marcar("COM SOMBRA");
    // The backup is taken while the shadow exists, which puts the declaration inside the backup
    // file.
    ambiente->executar(QStringLiteral("CREATE SHADOW 1 '%1'").arg(sombra));
    ambiente->fecharVerificacao();
    ASSERT_TRUE(QFileInfo::exists(sombra));
    const TBackup::Resultado backup = TBackup::fazerBackup();
    ASSERT_TRUE(backup.sucesso) << backup.mensagem.toStdString();
    // Now the shadow goes from the live database, so the backup is the one place that still
    // declares it.
    ambiente->executar(QStringLiteral("DROP SHADOW 1"));
    ambiente->fecharVerificacao();
    // The path has to be free before the restore, otherwise the check below could not tell a new
    // file from the old shadow.
    QFile::remove(sombra);
    marcar("ATUAL");

    const TBackup::Resultado restauracao = TBackup::restaurar(backup.arquivo);
    EXPECT_FALSE(restauracao.sucesso);
    EXPECT_TRUE(restauracao.bancoIntacto);
    EXPECT_EQ(restauracao.mensagem,
              QStringLiteral("O arquivo escolhido não é um backup do Banco de Dados desta versão do KORVA: o Banco de "
                             "Dados dele declara arquivos fora dele (sombras ou arquivos secundários: %1), que a "
                             "restauração não cria.")
                  .arg(sombra));
    EXPECT_FALSE(QFileInfo::exists(sombra));
    // The whole folder is checked as well, in case something was written there under another name.
    EXPECT_EQ(QDir(fora.path()).entryList(QDir::Files), QStringList());
    // The database is the one before, and opens.
    EXPECT_EQ(marca(), QStringLiteral("ATUAL"));
    EXPECT_EQ(arquivosDoBanco(), QStringList{QStringLiteral("Korva2011.fdb")});
}

// Partial files of interrupted backups are cleared by the next successful one, while files of
// other origin in the same folder stay.
TEST_F(Backup, SobraDeBackupInterrompidoSaiNoBackupSeguinte)
{
    ASSERT_TRUE(QDir().mkpath(ambiente->caminho(QStringLiteral("backup"))));
    // One leftover from another day and one with the very name the coming backup will use, since
    // the clock stands at 05/03/2010 14:30. The second must neither block that name nor push the
    // backup to _2.
    const QStringList sobras = {QStringLiteral("Korva_01022010_0900.fbk.parcial"),
                                QStringLiteral("Korva_05032010_1430.fbk.parcial")};
    for (const QString& sobra : sobras) {
        QFile arquivo(ambiente->caminho(QStringLiteral("backup/") + sobra));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("metade de um backup");
    }
    // Same ending, but not a backup's name: cleaning by the .parcial ending alone would delete the
    // user's file.
    const QString alheio = ambiente->caminho(QStringLiteral("backup/anotacoes.parcial"));
    {
        QFile arquivo(alheio);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    }
    const TBackup::Resultado backup = TBackup::fazerBackup();
    ASSERT_TRUE(backup.sucesso) << backup.mensagem.toStdString();
    QStringList ficaram = QDir(ambiente->caminho(QStringLiteral("backup"))).entryList(QDir::Files);
    // This sort is case-sensitive and puts "K" before "a", while QDir's own order ignores case and
    // would list anotacoes first.
    ficaram.sort();
    EXPECT_EQ(ficaram, (QStringList{QStringLiteral("Korva_05032010_1430.fbk"), QStringLiteral("anotacoes.parcial")}));
}

// Runs three unusable backups through the restore: one cut short, one of another version, one
// without users. After each refusal the mark and the list of database files must be unchanged. The
// terminal test further down runs this test by its name, so a rename has to be made there too.
TEST_F(Backup, BackupQueNaoServeEhRecusadoENadaMuda)
{
    marcar("ORIGINAL");
    const TBackup::Resultado backup = TBackup::fazerBackup();
    ASSERT_TRUE(backup.sucesso) << backup.mensagem.toStdString();
    // The users are removed after the good backup was taken, so only the second backup lacks them.
    ambiente->executar(QStringLiteral("DELETE FROM usuario"));
    ambiente->fecharVerificacao();
    // Moves the clock to 14:31, which gives the second backup a minute of its own.
    plataforma().relogio = plataforma().relogio.addSecs(60);
    const TBackup::Resultado semUsuarios = TBackup::fazerBackup();
    ASSERT_TRUE(semUsuarios.sucesso) << semUsuarios.mensagem.toStdString();
    const QString cortado = copiarCortado(backup.arquivo, QStringLiteral("cortado.fbk"));
    // Set after both backups. If a refused restore had replaced the database anyway, the mark
    // would read ORIGINAL.
    marcar("ATUAL");

    struct Caso {
        const char* descricao;
        QString arquivo;
        // The version the program claims during the case, set before the restore. With 1.0.2 the
        // otherwise good backup becomes one of another version.
        const char* versaoPrograma;
        QString mensagem; // empty: gbak's own words
    };
    const Caso casos[] = {
        {"backup cortado ao meio", cortado, "1.0.1", QString()},
        {"outra versao", backup.arquivo, "1.0.2",
         QStringLiteral("O arquivo escolhido não é um backup do Banco de Dados desta versão do KORVA: "
                        "é da versão 1.0.1 do KORVA, e esta é a versão 1.0.2.")},
        {"sem usuarios", semUsuarios.arquivo, "1.0.1",
         QStringLiteral("O arquivo escolhido não é um backup do Banco de Dados desta versão do KORVA: "
                        "não tem nenhum usuário.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // Written anew for each case, so the 1.0.2 of the second does not carry over into the
        // third, which must fail for its missing users.
        ambiente->escreverSobre(QString::fromLatin1(caso.versaoPrograma));
        const TBackup::Resultado restauracao = TBackup::restaurar(caso.arquivo);
        EXPECT_FALSE(restauracao.sucesso);
        EXPECT_TRUE(restauracao.bancoIntacto);
        // gbak's exact words are not fixed here; its ERROR marker is enough to show that they
        // reached the user.
        if (caso.mensagem.isEmpty())
            EXPECT_TRUE(restauracao.mensagem.contains(QStringLiteral("ERROR"))) << restauracao.mensagem.toStdString();
        else
            EXPECT_EQ(restauracao.mensagem.toStdString(), caso.mensagem.toStdString());
        EXPECT_EQ(marca(), QStringLiteral("ATUAL"));
        EXPECT_EQ(arquivosDoBanco(), QStringList{QStringLiteral("Korva2011.fdb")});
    }
}

namespace {

// How one test of this program ended when run again in a process of its own.
struct ExecucaoSobTerminal {
    bool terminou = false; // false: still running at the limit, and stopped
    int status = 0;        // as waitpid gives it
    std::string saida;     // everything it wrote to its terminal
};

// Runs one test of this program again in a new session whose controlling
// terminal is a pseudo-terminal, as when the suite is started from a terminal.
// Nobody answers on the terminal: a program that waits for it stops there.
ExecucaoSobTerminal executarSobTerminal(const std::string& teste, std::chrono::seconds limite)
{
    // Both strings are built before the fork, leaving the child nothing to do but exec.
    const std::string programa = QCoreApplication::applicationFilePath().toStdString();
    const std::string filtro = "--gtest_filter=" + teste;
    ExecucaoSobTerminal execucao;
    int mestre = -1;
    // The child starts in a new session with the pseudo-terminal as its input, output and errors.
    // The parent keeps the other end in mestre.
    const pid_t filho = ::forkpty(&mestre, nullptr, nullptr, nullptr);
    if (filho == 0) {
        ::execl(programa.c_str(), programa.c_str(), filtro.c_str(), "--gtest_color=no", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    // No child to wait for. terminou stays false, so the caller's check fails and prints this
    // text.
    if (filho < 0) {
        execucao.saida = "forkpty falhou";
        return execucao;
    }
    // One deadline for the whole run, on a clock that changes to the system time do not move.
    const auto fim = std::chrono::steady_clock::now() + limite;
    char bloco[4096];
    for (;;) {
        // Recomputed on each pass, so output that keeps trickling in does not extend the limit.
        // After 45 s of a 60 s limit, poll waits 15 s at most.
        const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fim - std::chrono::steady_clock::now());
        if (resta.count() <= 0)
            break;
        pollfd espera{mestre, POLLIN, 0};
        // A timeout or an interrupted wait goes back to the deadline check, which decides whether
        // to stop.
        if (::poll(&espera, 1, int(resta.count())) <= 0)
            continue;
        const ssize_t lidos = ::read(mestre, bloco, sizeof bloco);
        // On Linux, reading after the other side has closed gives an error (EIO) rather than zero,
        // so both count as the end.
        if (lidos <= 0) { // the terminal's last holder closed it
            execucao.terminou = true;
            break;
        }
        execucao.saida.append(bloco, size_t(lidos));
    }
    // The child leads its own group, so its negated pid addresses the group. The kill must come
    // before waitpid, which would otherwise block on a program still waiting at the terminal.
    if (!execucao.terminou)
        ::kill(-filho, SIGKILL); // the test's whole process group, whatever it started there
    ::waitpid(filho, &execucao.status, 0);
    ::close(mestre);
    return execucao;
}

} // namespace

TEST(BackupSobTerminal, BackupCortadoEhRecusadoSemEsperarPeloTerminal)
{
    // gbak asks for the next volume of a cut backup on the terminal it was started
    // from; the restore must fail at once with gbak's own words, never wait there.
    const ExecucaoSobTerminal execucao =
        executarSobTerminal("Backup.BackupQueNaoServeEhRecusadoENadaMuda", std::chrono::seconds(60));
    ASSERT_TRUE(execucao.terminou) << "still waiting after 60 s:\n" << execucao.saida;
    // The status alone would also catch a failed exec, which ends with 127.
    EXPECT_TRUE(WIFEXITED(execucao.status) && WEXITSTATUS(execucao.status) == 0) << execucao.saida;
    // By default a filter that matches no test also exits with 0, so the summary has to confirm
    // that one test really ran and passed.
    EXPECT_NE(execucao.saida.find("[  PASSED  ] 1 test"), std::string::npos) << execucao.saida;
}

TEST_F(Backup, RestauracaoComOBancoAbertoPorOutroEhRecusada)
{
    const TBackup::Resultado backup = TBackup::fazerBackup();
    ASSERT_TRUE(backup.sucesso) << backup.mensagem.toStdString();
    // Marked after the backup, so a restore that went ahead would lose this text.
    marcar("EM USO");
    // another attachment to the file, as another program would have
    ASSERT_TRUE(ambiente->verificacao().isOpen());
    const TBackup::Resultado restauracao = TBackup::restaurar(backup.arquivo);
    EXPECT_FALSE(restauracao.sucesso);
    EXPECT_TRUE(restauracao.bancoIntacto);
    EXPECT_EQ(restauracao.mensagem, QStringLiteral("O Banco de Dados está aberto por outro programa (outra cópia do "
                                                   "KORVA ou uma ferramenta do Firebird). Feche-o e tente novamente."));
    // The refusal has to come before gbak is started for the restore; a second recorded process
    // would mean it came too late.
    EXPECT_TRUE(plataforma().processos.size() == 1u) << "only the backup ran gbak";
    EXPECT_EQ(marca(), QStringLiteral("EM USO"));
}

TEST_F(Backup, GbakCaladoEhInterrompido)
{
    // A stand-in gbak in the program folder (preferred over the system's) that
    // says one line and then nothing more.
    QFile lento(ambiente->caminho(QStringLiteral("gbak")));
    ASSERT_TRUE(lento.open(QIODevice::WriteOnly));
    // The one line shows that output was seen before the silence. With exec, sleep takes the
    // shell's place, so stopping the process stops the sleep too.
    lento.write("#!/bin/sh\necho 'gbak: readied database for backup'\nexec sleep 600\n");
    // Closed before it is run: Linux refuses to execute a file that is still open for writing.
    lento.close();
    lento.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Far below the script's 600 s sleep, which keeps the test short. The same value appears in
    // the expected message as "1 s".
    TBackup::limiteSilencio = std::chrono::seconds(1);

    const TBackup::Resultado backup = TBackup::fazerBackup();
    EXPECT_FALSE(backup.sucesso);
    EXPECT_EQ(backup.mensagem, QStringLiteral("O gbak ficou 1 s sem dar sinal de progresso e foi interrompido."));
    // An interrupted backup must also clear the running state.
    EXPECT_FALSE(TBackup::emAndamento());
    EXPECT_TRUE(QDir(ambiente->caminho(QStringLiteral("backup"))).entryList(QDir::Files).isEmpty());
}

TEST_F(Backup, ArquivoQueNaoEBackupDeixaOBancoComoEstava)
{
    marcar("INTACTO");
    const QString falso = ambiente->caminho(QStringLiteral("falso.fbk"));
    QFile arquivo(falso);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("isto não é um backup");
    arquivo.close();

    const TBackup::Resultado restauracao = TBackup::restaurar(falso);
    EXPECT_FALSE(restauracao.sucesso);
    EXPECT_FALSE(restauracao.mensagem.isEmpty());
    EXPECT_EQ(marca(), QStringLiteral("INTACTO"));
    // The pattern also catches names that continue after .fdb, such as a working file left by the
    // failed restore.
    EXPECT_EQ(QDir(ambiente->caminho(QString())).entryList({QStringLiteral("Korva2011.fdb*")}),
              QStringList{QStringLiteral("Korva2011.fdb")});
}

// Replaces the gbak run with a recorded failure and inspects the call itself: the password travels
// in the child's environment and not in its arguments, which other users of the machine could see
// in the process list.
TEST_F(Backup, GbakRecebeAsCredenciaisPeloAmbiente)
{
    VariavelAmbiente senha("KORVA_SENHA_BANCO", "segredo-do-banco");
    // Started but ended with code 1 and a text on its error output, which must become the message
    // unchanged.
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
    // Searching for the first word of the password also finds it when it is joined to something
    // else or cut.
    EXPECT_FALSE(chamada.argumentos.join(QLatin1Char(' ')).contains(QStringLiteral("segredo")));
    EXPECT_EQ(chamada.ambiente.value(QStringLiteral("ISC_PASSWORD")), QStringLiteral("segredo-do-banco"));
    EXPECT_EQ(chamada.ambiente.value(QStringLiteral("ISC_USER")), QStringLiteral("sysdba"));
    // -b asks for a backup and -v for progress lines, which the silence limit depends on to tell a
    // working gbak from a stuck one.
    EXPECT_EQ(chamada.argumentos.mid(0, 3),
              (QStringList{QStringLiteral("-v"), QStringLiteral("-b"), ambiente->caminhoBanco()}));
    // The default 120 s in milliseconds: 120 x 1000.
    EXPECT_EQ(chamada.limiteSilencioMs, 120000);
    EXPECT_TRUE(chamada.arquivosPrivados);
    // once read, the password is out of the program's own environment (which
    // the document opener and any other program started get) and still known
    EXPECT_FALSE(qEnvironmentVariableIsSet("KORVA_SENHA_BANCO"));
    EXPECT_FALSE(QProcessEnvironment::systemEnvironment().toStringList().join(QLatin1Char(' '))
                     .contains(QStringLiteral("segredo-do-banco")));
    EXPECT_EQ(TInstalacao::carregar().senha, QStringLiteral("segredo-do-banco"));
    // nothing half-written stays behind
    EXPECT_TRUE(QDir(ambiente->caminho(QStringLiteral("backup"))).entryList(QDir::Files).isEmpty());
}

TEST_F(Backup, SemGbakDizQueNaoConseguiuExecutar)
{
    // A default result, without the iniciou = true that the credentials test sets, stands for a
    // gbak that could not be started.
    plataforma().simularProcesso = [](const ChamadaProcesso&) { return ResultadoProcesso(); };
    const TBackup::Resultado backup = TBackup::fazerBackup();
    EXPECT_FALSE(backup.sucesso);
    EXPECT_TRUE(backup.mensagem.startsWith(QStringLiteral("Não foi possível executar o gbak"))) << backup.mensagem.toStdString();
}

// A machine without a UTF-8 locale (a fresh Debian's: LANG unset) and a
// program folder whose name has accents: gbak backs the database up and
// restores it all the same.
TEST(BackupSemLocalidadeUtf8, PastaComAcentosFazBackupERestaura)
{
    // Built here instead of by the fixture, because the folder needs a name of its own with
    // accents.
    AmbienteTeste ambiente(AmbienteTeste::Banco::Modelo, u("Produção de Março"));
    ambiente.escreverSobre(AmbienteTeste::versaoDoPrograma());
    ambiente.inserirUsuario(QStringLiteral("SUPERVISOR"), QStringLiteral("SENHA"));
    const auto marcar = [&](const char* descricao) {
        ambiente.executar(QStringLiteral("UPDATE grupos SET descricao = ?"), {QString::fromUtf8(descricao)});
        ambiente.fecharVerificacao();
    };
    marcar("ANTES");
    // LC_ALL overrides LANG and the other LC_ variables, so this gives the plain C locale whatever
    // the machine has set. It is in force for both the backup and the restore.
    const VariavelAmbiente semLocalidade("LC_ALL", "C");

    const TBackup::Resultado backup = TBackup::fazerBackup();
    ASSERT_TRUE(backup.sucesso) << backup.mensagem.toStdString();
    EXPECT_TRUE(QFile::exists(backup.arquivo));
    marcar("DEPOIS");
    const TBackup::Resultado restauracao = TBackup::restaurar(backup.arquivo);
    ASSERT_TRUE(restauracao.sucesso) << restauracao.mensagem.toStdString();
    EXPECT_EQ(ambiente.consultar(QStringLiteral("SELECT MIN(descricao) FROM grupos")).toString(),
              QStringLiteral("ANTES"));
}
