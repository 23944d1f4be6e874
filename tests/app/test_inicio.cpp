// The program's start as a user meets it: the main window with its pages,
// created, shown and activated.
#include "app/paginas.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/platform/unitInstanciaUnica.h"
#include "core/ui/unitBarraNavegacao.h"
#include "tests/support/TesteComJanela.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

class Inicio : public TesteComJanela {
protected:
    Inicio() { direitos = Direitos::DoUsuario; }

    // The window built; each test runs the creation steps and shows it as it needs.
    void iniciarJanela() override
    {
        ambiente->escreverSobre(AmbienteTeste::versaoDoPrograma());
        montarJanela();
    }

    void parametros(const char* competencia, const char* papel)
    {
        ambiente->executar(QStringLiteral("INSERT INTO parametro_usuario (codigo, nome, competencia, flg_centralizadora) "
                                          "VALUES ('1', 'SECRETARIA MUNICIPAL DE SAUDE', ?, ?)"),
                           {QString::fromLatin1(competencia), QString::fromLatin1(papel)});
    }

    QString texto(const char* rotulo) const { return janela->findChild<QLabel*>(QLatin1String(rotulo))->text(); }

    QStringList itensHabilitados() const
    {
        QStringList nomes;
        for (TJvXPBar* barra : janela->barras())
            for (int i = 0; i < barra->count(); ++i)
                if (barra->item(i)->isEnabled())
                    nomes << barra->item(i)->objectName();
        return nomes;
    }
};

// What a user meets of a window: each named control and menu action, whether it
// acts and whether it shows.
// Each control of `janela` as it is in `referencia`; names only where they differ.
void mesmosControles(const TfrmPrincipal& janela, const TfrmPrincipal& referencia);

QStringList controles(const TfrmPrincipal& janela)
{
    QStringList estado;
    // (Qt's own parts of scroll areas come when Qt makes them, not with the page.)
    for (const QWidget* controle : janela.findChildren<QWidget*>())
        if (!controle->objectName().isEmpty() && !controle->objectName().startsWith(QLatin1String("qt_")))
            estado << QStringLiteral("%1 %2 %3").arg(controle->objectName()).arg(controle->isEnabled())
                          .arg(controle->isVisibleTo(&janela));
    for (const QAction* acao : janela.findChildren<QAction*>())
        estado << QStringLiteral("%1 %2").arg(acao->objectName()).arg(acao->isEnabled());
    for (const TJvXPBar* barra : janela.barras())
        for (const TJvXPBarItem* item : barra->items())
            estado << QStringLiteral("%1 %2 %3").arg(item->objectName()).arg(item->isEnabled()).arg(item->isVisivel());
    return estado;
}

void mesmosControles(const TfrmPrincipal& janela, const TfrmPrincipal& referencia)
{
    const QStringList obtidos = controles(janela);
    const QStringList esperados = controles(referencia);
    ASSERT_EQ(obtidos.size(), esperados.size());
    for (qsizetype i = 0; i < obtidos.size(); ++i)
        EXPECT_EQ(obtidos[i], esperados[i]);
}

const QStringList itensDoKorva = {QStringLiteral("paginaInicial"), QStringLiteral("parametrosDoSistema"),
                                  QStringLiteral("configurarBancoDeDados")};

} // namespace

TEST_F(Inicio, EstacaoSemParametrosAbreFechadaEPedeOLogin)
{
    ambiente->inserirUsuario(QStringLiteral("SUPERVISOR"), QStringLiteral("SENHA"));
    ambiente->fecharVerificacao();
    plataforma().aoAbrirDialogo([](QDialog& login) {
        entrarNoLogin(login, QStringLiteral("SUPERVISOR"), QStringLiteral("SENHA"));
        return login.result();
    });
    janela->FormCreate();
    mostrarJanela();
    EXPECT_EQ(janela->loginUsuario, QStringLiteral("SUPERVISOR"));

    EXPECT_TRUE(janela->configurado);
    EXPECT_EQ(plataforma().dialogosMostrados, QStringList{QStringLiteral("TFrmLogin")});
    EXPECT_TRUE(plataforma().mensagens.empty());
    EXPECT_FALSE(plataforma().encerrada);
    EXPECT_EQ(janela->estadoSistema, QLatin1Char('F'));
    // a closed station: the "KORVA" items and the consults
    const QStringList consultas = {QStringLiteral("procedimento"), QStringLiteral("cbo"), QStringLiteral("cid"),
                                   QStringLiteral("grupoAtendimento")};
    EXPECT_EQ(itensHabilitados(), itensDoKorva + consultas);
    EXPECT_EQ(janela->findChild<QPlainTextEdit*>(QStringLiteral("mmDescricaoStatus"))->toPlainText(),
              QStringLiteral("O KORVA está fechado\naguardando abertura de nova\ncompetência para cadastrar\n"
                             "produção mensal (informe os Parâmetros do Sistema)."));
    EXPECT_EQ(texto("lbModulo"), QStringLiteral("Módulo Município"));
    EXPECT_EQ(texto("lbPrincipalVersao"), QStringLiteral("Versão ") + AmbienteTeste::versaoDoPrograma());
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    EXPECT_EQ(janela->caminhoAplicacao, ambiente->caminho(QString()) + QLatin1Char('/'));
}

TEST_F(Inicio, EstacaoAbertaMostraCompetenciaEPapel)
{
    struct Caso {
        const char* competencia;
        const char* papel;
        QChar estado;
        const char* rotulo;
    };
    const Caso casos[] = {
        {"032010", "S", QLatin1Char('A'), ":: Maquina Centralizadora - 03/2010 ::"},
        {"112009", "n", QLatin1Char('A'), ":: Máquina Auxiliar - 11/2009 ::"},
        // closed: the role label is left as it was
        {"      ", "S", QLatin1Char('F'), ":: Máquina Auxiliar - 11/2009 ::"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.competencia);
        ambiente->executar(QStringLiteral("DELETE FROM parametro_usuario"));
        parametros(caso.competencia, caso.papel);
        janela->ConfigurarStatusSistema();
        EXPECT_EQ(janela->estadoSistema, caso.estado);
        EXPECT_EQ(texto("lbStatusMaqCentralizadora"), QString::fromUtf8(caso.rotulo));
    }
    // the last one closed the station: "Banco de Dados" goes too
    EXPECT_EQ(itensHabilitados(), itensDoKorva.mid(0, 2));
    // the test clock says Friday 05/03/2010
    EXPECT_EQ(texto("lbCabecalhoDescricaoUnidade"),
              QStringLiteral("SECRETARIA MUNICIPAL DE SAUDE") + QString(50, QLatin1Char(' '))
                  + QStringLiteral("sexta-feira, 05/03/2010"));
}

TEST_F(Inicio, CompetenciaEmMesBarraAno)
{
    parametros("032010", "S");
    janela->ConfigurarStatusSistema();
    EXPECT_EQ(janela->competenciaAtual, QStringLiteral("03/2010"));
    EXPECT_EQ(janela->findChild<QPlainTextEdit*>(QStringLiteral("mmDescricaoStatus"))->toPlainText(),
              QStringLiteral("O KORVA está aberto,\ndisponível para cadastro\nda produção mensal."));
}

TEST_F(Inicio, FigurasDoProgramaMostramOEstadoDaEstacao)
{
    // the pictures the program ships in its folder
    for (const char* nome : {"aberto.bmp", "fechado.bmp"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(KORVA_PASTA_PROGRAMA "/") + QLatin1String(nome),
                                ambiente->caminho(QLatin1String(nome))))
            << nome;
    const QImage aberto(ambiente->caminho(QStringLiteral("aberto.bmp")));
    const QImage fechado(ambiente->caminho(QStringLiteral("fechado.bmp")));
    ASSERT_FALSE(aberto.isNull());
    ASSERT_FALSE(fechado.isNull());
    ASSERT_NE(aberto, fechado);
    const auto* figura = janela->findChild<QLabel*>(QStringLiteral("imgStatus"));
    ASSERT_NE(figura, nullptr);
    const auto mostrada = [&] { return figura->pixmap().toImage().convertToFormat(aberto.format()); };

    janela->ConfigurarStatusSistema();
    EXPECT_EQ(mostrada(), fechado);
    parametros("032010", "S");
    janela->ConfigurarStatusSistema();
    EXPECT_EQ(mostrada(), aberto);
}

TEST_F(Inicio, VersaoDiferenteDoBancoEncerraOPrograma)
{
    const QString versao = AmbienteTeste::versaoDoPrograma();
    ambiente->escreverSobre(versao + QLatin1Char(' '));
    janela->FormCreate();
    janela->show();
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{QStringLiteral("Não é possível utilizar a versão %1  do KORVA. Favor instalar a versão %1").arg(versao),
                           QStringLiteral("O sistema será encerrado.")}));
    EXPECT_TRUE(plataforma().encerrada);
    // the window closes without a backup
    EXPECT_TRUE(QTest::qWaitFor([this] { return !janela->isVisible(); }));
    plataforma().concluirEncerramento();
    EXPECT_TRUE(plataforma().processos.empty());
}

// The login box is on the screen when the first database access fails: the
// failure closes it, shows the error and ends the program.
TEST_F(Inicio, BancoInalcancavelComOLoginNaTelaFechaOLoginEEncerra)
{
    ambiente->escreverINI(ambiente->caminho(QStringLiteral("nao-existe.fdb")), QStringLiteral("127.0.0.1"), 3050);
    TConexaoFirebird::finalizar();
    bool fechado = false;
    plataforma().aoAbrirDialogo([&](QDialog& login) {
        fechado = QTest::qWaitFor([&] { return !login.isVisible(); });
        return login.result();
    });
    EXPECT_THROW(janela->FormCreate(), EAbortoSilencioso);
    EXPECT_TRUE(fechado);
    EXPECT_EQ(plataforma().dialogosMostrados, (QStringList{QStringLiteral("TFrmLogin"), QStringLiteral("TfrmErro")}));
    EXPECT_TRUE(plataforma().encerrada);
    EXPECT_TRUE(janela->loginUsuario.isEmpty());
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(Inicio, SemINIFicaNaPaginaBancoDeDados)
{
    QFile::remove(ambiente->caminhoINI());
    janela->FormCreate();
    EXPECT_FALSE(janela->configurado);
    ASSERT_EQ(ambiente->linhasLog().size(), 1);
    EXPECT_TRUE(ambiente->linhasLog()[0].contains(QStringLiteral("TfrmPrincipal,FormCreate,Arquivo não existe: ")));
    EXPECT_TRUE(plataforma().dialogosMostrados.contains(QStringLiteral("TfrmErro")));
    EXPECT_FALSE(plataforma().dialogosMostrados.contains(QStringLiteral("TFrmLogin")));

    mostrarJanela();
    EXPECT_EQ(abaAtual(), QStringLiteral("tsConfiguracoes"));
    EXPECT_FALSE(janela->findChild<QWidget*>(QStringLiteral("JvXPButton40"))->isEnabled());
    // nobody is logged in: only what sets the connection right or restores a backup
    const auto habilitado = [this](const char* nome) { return janela->findChild<QWidget*>(QLatin1String(nome))->isEnabled(); };
    for (const char* nome : {"edDatabase", "btGravarINI", "btTestarConexao", "btRestaurarDatabase"})
        EXPECT_TRUE(habilitado(nome)) << nome;
    for (const char* nome : {"btBackupDatabase", "btAtualizaBancoDados", "btLocalizaScriptAtualizacao"})
        EXPECT_FALSE(habilitado(nome)) << nome;
    for (const char* menu : {"ManutencaodeUsuario", "AlterarSenha"})
        EXPECT_FALSE(janela->findChild<QAction*>(QLatin1String(menu))->isEnabled()) << menu;
    EXPECT_EQ(itensHabilitados(), QStringList{QStringLiteral("configurarBancoDeDados")});
    // leaving for another page and coming back to the window brings the page back
    janela->exibirAba(TfrmPrincipal::paginaInicial);
    QWidget outra;
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    EXPECT_EQ(abaAtual(), QStringLiteral("tsConfiguracoes"));
}

// The program's start builds the window's controls and its pages once the login
// box is on the screen, before anyone logs in. Once the window is created it is
// the same as one built whole beforehand, its pages, rights and bar items.
TEST_F(Inicio, PaginasDepoisDoLoginComoAsConstruidasAntes)
{
    ambiente->inserirUsuario(QStringLiteral("SUPERVISOR"), QStringLiteral("SENHA"));
    parametros("032010", "S");
    ambiente->fecharVerificacao();
    const auto entrar = [](QDialog& login) {
        entrarNoLogin(login, QStringLiteral("SUPERVISOR"), QStringLiteral("SENHA"));
        return login.result();
    };
    plataforma().aoAbrirDialogo(entrar);
    janela->FormCreate();

    TfrmPrincipal comoOPrograma(nullptr, TfrmPrincipal::Montagem::Adiada);
    montarPaginasAoIniciar(comoOPrograma);
    QList<int> construidasNoLogin;
    plataforma().aoAbrirDialogo([&](QDialog& login) {
        // the home page filled: the box has been on the screen
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const auto* versao = comoOPrograma.findChild<QLabel*>(QStringLiteral("lbPrincipalVersao"));
            return versao && !versao->text().isEmpty();
        }));
        for (int i = 0; i < TfrmPrincipal::totalPaginas; ++i)
            if (comoOPrograma.paginaConstruida(i))
                construidasNoLogin << i;
        return entrar(login);
    });
    // nothing of the window before the box is on the screen
    EXPECT_TRUE(comoOPrograma.findChildren<QWidget*>().isEmpty());
    comoOPrograma.FormCreate();

    EXPECT_EQ(plataforma().dialogosMostrados, (QStringList{QStringLiteral("TFrmLogin"), QStringLiteral("TFrmLogin")}));
    EXPECT_EQ(comoOPrograma.loginUsuario, QStringLiteral("SUPERVISOR"));
    QList<int> todas;
    for (int i = 0; i < TfrmPrincipal::totalPaginas; ++i)
        if (janela->paginaConstruida(i))
            todas << i;
    EXPECT_EQ(construidasNoLogin, todas);
    for (int i = 0; i < TfrmPrincipal::totalPaginas; ++i)
        EXPECT_EQ(comoOPrograma.paginaConstruida(i), janela->paginaConstruida(i)) << i;
    mesmosControles(comoOPrograma, *janela);
}

TEST_F(Inicio, SemINIAsPaginasVemSemLogin)
{
    QFile::remove(ambiente->caminhoINI());
    janela->FormCreate();
    TfrmPrincipal comoOPrograma(nullptr, TfrmPrincipal::Montagem::Adiada);
    montarPaginasAoIniciar(comoOPrograma);
    comoOPrograma.FormCreate();
    EXPECT_FALSE(plataforma().dialogosMostrados.contains(QStringLiteral("TFrmLogin")));
    for (int i = 0; i < TfrmPrincipal::totalPaginas; ++i)
        EXPECT_EQ(comoOPrograma.paginaConstruida(i), janela->paginaConstruida(i)) << i;
    mesmosControles(comoOPrograma, *janela);
}

// The built program, copied into a program folder of the test's own (not the
// build's, which may hold a real INI and database), with a runtime folder of
// its own for the instance socket.
class ProgramaCopiado {
public:
    ProgramaCopiado()
        : ambiente(AmbienteTeste::Banco::Nenhum)
        , runtime(QDir::tempPath() + QStringLiteral("/korva-teste-XXXXXX"))
    {
        EXPECT_TRUE(runtime.isValid());
        programa = ambiente.caminho(QStringLiteral("Korva2011"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(KORVA_PASTA_PROGRAMA "/Korva2011"), programa));
        variaveis = QProcessEnvironment::systemEnvironment();
        variaveis.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        variaveis.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    }

    void iniciar(QProcess& processo) const
    {
        processo.setProcessEnvironment(variaveis);
        processo.setWorkingDirectory(ambiente.caminho(QString()));
        processo.start(programa);
    }

    QString soquete() const { return runtime.filePath(QStringLiteral("Korva2011ModuloMunicipio")); }

    AmbienteTeste ambiente;
    QTemporaryDir runtime;
    QString programa;
    QProcessEnvironment variaveis;
};

TEST(Programa, SegundoInicioChamaOPrimeiroETerminaComZero)
{
    ProgramaCopiado copia;

    // The first start of the program holds the instance socket...
    QProcess primeiro;
    copia.iniciar(primeiro);
    ASSERT_TRUE(primeiro.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(copia.soquete()); }, 20000));
    QProcess segundo;
    copia.iniciar(segundo);
    ASSERT_TRUE(segundo.waitForFinished(20000));
    EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segundo.exitCode(), 0);
    EXPECT_EQ(primeiro.state(), QProcess::Running);
    primeiro.kill();
    primeiro.waitForFinished();

    // ...and a later start asks whoever holds it to come forward, then ends.
    VariavelAmbiente runtime("XDG_RUNTIME_DIR", QFile::encodeName(copia.runtime.path()));
    TInstanciaUnica primeira;
    ASSERT_FALSE(primeira.outraEmExecucao());
    QSignalSpy chamadas(&primeira, &TInstanciaUnica::trazerParaFrente);
    QProcess terceiro;
    copia.iniciar(terceiro);
    ASSERT_TRUE(terceiro.waitForStarted());
    EXPECT_TRUE(chamadas.wait(20000));
    ASSERT_TRUE(terceiro.waitForFinished(20000));
    EXPECT_EQ(terceiro.exitCode(), 0);
    EXPECT_EQ(chamadas.count(), 1);
}

// Started on the X display (Qt's default) when DISPLAY is missing or names a
// display that does not answer, the program says so in Portuguese and ends
// with 1, before Qt would abort.
TEST(Programa, SemTelaQueRespondaDizEmPortuguesETerminaComUm)
{
    // a display number nobody serves
    int numero = 90;
    while (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(numero))
           || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(numero)))
        ++numero;
    const QString semResposta = QStringLiteral(":%1").arg(numero);
    struct Caso {
        const char* nome;
        QString plataforma; // QT_QPA_PLATFORM (empty: none)
        QString display;    // DISPLAY (empty: none)
        QString mensagem;
    };
    const QString semDisplay = QString::fromUtf8("Não há tela para abrir o KORVA: a variável DISPLAY não está definida.");
    const QString naoResponde = QString::fromUtf8("A tela %1 (DISPLAY) não responde: o KORVA não consegue abrir a sua "
                                                  "janela.")
                                    .arg(semResposta);
    const Caso casos[] = {
        {"sem DISPLAY", QString(), QString(), semDisplay},
        {"xcb pedido, sem DISPLAY", QStringLiteral("xcb"), QString(), semDisplay},
        {"DISPLAY que não responde", QString(), semResposta, naoResponde},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ProgramaCopiado copia;
        for (const char* variavel : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            copia.variaveis.remove(QLatin1String(variavel));
        if (!caso.plataforma.isEmpty())
            copia.variaveis.insert(QStringLiteral("QT_QPA_PLATFORM"), caso.plataforma);
        if (!caso.display.isEmpty())
            copia.variaveis.insert(QStringLiteral("DISPLAY"), caso.display);
        QProcess programa;
        copia.iniciar(programa);
        ASSERT_TRUE(programa.waitForFinished(20000));
        EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programa.exitCode(), 1);
        const QString erros = QString::fromUtf8(programa.readAllStandardError());
        EXPECT_TRUE(erros.contains(caso.mensagem)) << erros.toStdString();
        EXPECT_FALSE(QFile::exists(copia.ambiente.caminho(QStringLiteral("Korva2011.conf"))));
    }
}

// Outside a desktop session (no XDG_RUNTIME_DIR) the program keeps its
// instance socket in a folder of the user's own in the temporary folder,
// without Qt's warning.
TEST(Programa, SemXDGRuntimeDirEscolheAPastaSemAviso)
{
    ProgramaCopiado copia;
    QTemporaryDir temporaria(QDir::tempPath() + QStringLiteral("/korva-teste-XXXXXX"));
    copia.variaveis.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    copia.variaveis.insert(QStringLiteral("TMPDIR"), temporaria.path());
    QProcess programa;
    copia.iniciar(programa);
    ASSERT_TRUE(programa.waitForStarted());
    // the first start holds the instance socket (and waits on the INI's error dialog)
    const QDir pastas(temporaria.path());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList runtime = pastas.entryList({QStringLiteral("runtime-*")}, QDir::Dirs);
            return runtime.size() == 1
                   && QFile::exists(pastas.filePath(runtime[0] + QStringLiteral("/Korva2011ModuloMunicipio")));
        },
        20000));
    const QString pasta = pastas.filePath(pastas.entryList({QStringLiteral("runtime-*")}, QDir::Dirs)[0]);
    EXPECT_EQ(acessoDeOutros(pasta), QStringLiteral("0"));
    programa.kill();
    programa.waitForFinished();
    const QString erros = QString::fromUtf8(programa.readAllStandardError());
    EXPECT_FALSE(erros.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << erros.toStdString();
}
