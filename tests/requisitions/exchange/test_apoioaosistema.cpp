// The monthly closing (the state archive) and the general-copy restore, run
// from their actions on the real window: the archive read back with libzip,
// the inflated backup and "Tulpe2008.fdb" compared byte for byte with what
// the test compressed with zlib.
#include "core/db/unitBackup.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/platform/unitUteis.h"
#include "core/model/unitParametroUsuario.h"
#include "requisitions/exchange/unitApoioAoSistema.h"
#include "requisitions/pages/unitFrmAguardeExportaEstado.h"
#include "tests/support/ArquivoIntercambioTeste.h"
#include "tests/support/TesteComJanela.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <zip.h>
#include <zlib.h>

namespace {

// The entries of a zip archive and their bytes; empty when it does not open.
QMap<QString, QByteArray> lerZip(const QString& caminho)
{
    QMap<QString, QByteArray> entradas;
    zip_t* arquivo = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, nullptr);
    if (!arquivo)
        return entradas;
    for (zip_int64_t i = 0; i < zip_get_num_entries(arquivo, 0); ++i) {
        zip_stat_t info;
        zip_stat_index(arquivo, static_cast<zip_uint64_t>(i), 0, &info);
        QByteArray dados(static_cast<qsizetype>(info.size), '\0');
        zip_file_t* entrada = zip_fopen_index(arquivo, static_cast<zip_uint64_t>(i), 0);
        zip_fread(entrada, dados.data(), info.size);
        zip_fclose(entrada);
        entradas.insert(QString::fromUtf8(info.name), dados);
    }
    zip_close(arquivo);
    return entradas;
}

QByteArray comprimir(const QByteArray& dados)
{
    uLongf tamanho = compressBound(static_cast<uLong>(dados.size()));
    QByteArray saida(static_cast<qsizetype>(tamanho), '\0');
    compress2(reinterpret_cast<Bytef*>(saida.data()), &tamanho, reinterpret_cast<const Bytef*>(dados.constData()),
              static_cast<uLong>(dados.size()), 9);
    saida.resize(static_cast<qsizetype>(tamanho));
    return saida;
}

// A backup-like content of some size, not all alike.
QByteArray conteudoBackup()
{
    QByteArray dados;
    for (int i = 0; i < 200000; ++i)
        dados.append(static_cast<char>((i * 7919) % 251));
    return dados;
}

class ApoioAoSistema : public TesteComJanela {
protected:
    ApoioAoSistema() { direitos = Direitos::Nenhum; }

    void SetUp() override
    {
        TesteComJanela::SetUp();
        apoio = std::make_unique<TApoioAoSistema>(*janela);
        ambiente->inserirMunicipio(QStringLiteral("1234567"), QStringLiteral("TESTE"), QStringLiteral("123456"));
        definirEstacao(QStringLiteral("123456"), QStringLiteral("N"));
        ambiente->executar(QStringLiteral("UPDATE parametro_usuario SET competencia = '032009'"));
    }

    void TearDown() override
    {
        apoio.reset();
        TesteComJanela::TearDown();
    }

    QString exportacao(const QString& nome) const
    {
        return QDir(ambiente->caminho(QStringLiteral("exportacao"))).filePath(nome);
    }

    // The files the monthly closing packs, as the export would leave them.
    void colocarArquivosEstado()
    {
        QDir().mkpath(ambiente->caminho(QStringLiteral("exportacao")));
        for (const char* tipo : {"mm", "mp"})
            escreverArquivoIntercambio(
                exportacao(QStringLiteral("exporta-estado-tulpe-%1-032009-1234567.xml").arg(QLatin1String(tipo))),
                {{QStringLiteral("parametro"), QStringLiteral("competencia"), QStringLiteral("032009")}});
    }

    QString backup(const QString& nome) const
    {
        return QDir(ambiente->caminho(QStringLiteral("backup"))).filePath(nome);
    }

    // A general copy in backup/ with those bytes; an earlier era's database in place.
    QString colocarCopiaGeral(const QString& nome, const QByteArray& bytes)
    {
        QDir().mkpath(ambiente->caminho(QStringLiteral("backup")));
        escreverBytes(backup(nome), bytes);
        escreverBytes(tulpe2008(), "banco anterior");
        return backup(nome);
    }

    QString tulpe2008() const { return ambiente->caminho(QStringLiteral("Tulpe2008.fdb")); }

    // A station brought over from the earlier program: the INI names
    // "Tulpe2008.fdb" of the program folder, a copy of the test's database
    // whose station is named ORIGINAL.
    void estacaoComTulpe2008()
    {
        ambiente->executar(QStringLiteral("UPDATE parametro_usuario SET nome = 'ORIGINAL'"));
        ambiente->fecharVerificacao();
        TConexaoFirebird::finalizar();
        QFile::remove(tulpe2008());
        ASSERT_TRUE(QFile::copy(ambiente->caminhoBanco(), tulpe2008()));
        ambiente->escreverINI(tulpe2008(), QStringLiteral("localhost"), 3050);
        ASSERT_EQ(nomeDaEstacao(), QStringLiteral("ORIGINAL"));
    }
    // The station's name, read through the program's shared connection.
    static QString nomeDaEstacao()
    {
        const auto parametro = TParametroUsuario::buscarParametroUsuario();
        return parametro ? parametro->getNome() : QString();
    }
    // A general copy in backup/ made of that file.
    QString copiaGeralDe(const QString& nome, const QString& origem)
    {
        QDir().mkpath(ambiente->caminho(QStringLiteral("backup")));
        escreverBytes(backup(nome), comprimir(lerBytes(origem)));
        return backup(nome);
    }
    // Nothing of a restore left beside the database.
    void semSobrasDoBanco() const
    {
        for (const char* sobra : {".anterior", ".restaurando"})
            EXPECT_FALSE(QFileInfo::exists(tulpe2008() + QLatin1String(sobra))) << sobra;
    }

    // A copy of the test's database made by these statements, each run on
    // its own connection to the copy (and committed).
    QString bancoAlterado(const QString& nome, const QStringList& instrucoes)
    {
        ambiente->fecharVerificacao();
        TConexaoFirebird::finalizar();
        const QString copia = ambiente->caminho(nome);
        QFile::remove(copia);
        EXPECT_TRUE(QFile::copy(ambiente->caminhoBanco(), copia));
        for (const QString& instrucao : instrucoes) {
            const QString conexao = QStringLiteral("alteracao-da-copia");
            {
                QSqlDatabase banco = TConexaoFirebird::abrirConexaoAvulsa(conexao, copia, QString(), 0);
                EXPECT_TRUE(banco.isOpen()) << banco.lastError().text().toStdString();
                QSqlQuery consulta(banco);
                EXPECT_TRUE(consulta.exec(instrucao)) << consulta.lastError().text().toStdString();
                consulta.finish();
                banco.close();
            }
            QSqlDatabase::removeDatabase(conexao);
        }
        return copia;
    }

    // The program's shared connection reads the station again.
    static bool conexaoResponde() { return TParametroUsuario::buscarParametroUsuario() != nullptr; }

    // The restore as the program runs a handler: what it raises goes to the error box.
    void restaurarCopiaGeral()
    {
        executarTratador([this] { apoio->barApoioAoSistemaItems7Click(); });
    }

    std::unique_ptr<TApoioAoSistema> apoio;
};

const QString zipEstado = QStringLiteral("exporta-estado-tulpe-mm-032009-1234567.zip");

} // namespace

TEST(ApoioAoSistemaNomes, NomesCortadosNoPrimeiroPontoDoNomeDoArquivo)
{
    EXPECT_EQ(TApoioAoSistema::nomeExportacao(QStringLiteral("exporta-estado-tulpe-mm-"), QStringLiteral("032009"),
                                              QStringLiteral("1234567")),
              QStringLiteral("exporta-estado-tulpe-mm-032009-1234567.xml"));
    const struct {
        const char* arquivo;
        const char* extensao;
        const char* esperado;
    } casos[] = {
        {"/home/u/.local/korva/exportacao/exporta-estado-tulpe-mm-032009-1234567.xml", ".zip",
         "/home/u/.local/korva/exportacao/exporta-estado-tulpe-mm-032009-1234567.zip"},
        {"/opt/korva.2/exportacao/arquivo.v1.xml", ".md5", "/opt/korva.2/exportacao/arquivo.md5"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TApoioAoSistema::trocarExtensao(QString::fromLatin1(caso.arquivo), QString::fromLatin1(caso.extensao)),
                  QString::fromLatin1(caso.esperado));
}

TEST_F(ApoioAoSistema, FechamentoMensalSemCopiaGeralAvisaENaoGravaNada)
{
    colocarArquivosEstado();
    apoio->barApoioAoSistemaItems6Click();
    EXPECT_EQ(mensagensNovas(), QStringList{TApoioAoSistema::avisoSemCopiaGeral});
    EXPECT_FALSE(QFileInfo::exists(exportacao(zipEstado)));
}

TEST_F(ApoioAoSistema, FechamentoMensalCompactaOsQuatroArquivos)
{
    colocarArquivosEstado();
    janela->copiaGeralRealizada = true;
    QStringList caminhosDados;
    plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
        const auto& aguarde = dynamic_cast<const TfrmAguardeExportaEstado&>(dialogo);
        caminhosDados = {aguarde.arquivo(), aguarde.diretorio()};
        return int(QDialog::Accepted);
    });
    apoio->barApoioAoSistemaItems6Click();
    EXPECT_EQ(caminhosDados, (QStringList{exportacao(QStringLiteral("exporta-estado-tulpe-mm-032009-1234567.xml")),
                                          exportacao(QStringLiteral("exporta-estado-tulpe-mp-032009-1234567.xml"))}));
    const QStringList vistas = mensagensNovas();
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].startsWith(u("Exportação concluída com sucesso...")));

    const QMap<QString, QByteArray> entradas = lerZip(exportacao(zipEstado));
    EXPECT_EQ(entradas.keys(), (QStringList{QStringLiteral("exporta-estado-tulpe-mm-032009-1234567.md5"),
                                            QStringLiteral("exporta-estado-tulpe-mm-032009-1234567.xml"),
                                            QStringLiteral("exporta-estado-tulpe-mp-032009-1234567.md5"),
                                            QStringLiteral("exporta-estado-tulpe-mp-032009-1234567.xml")}));
    for (auto entrada = entradas.cbegin(); entrada != entradas.cend(); ++entrada)
        EXPECT_EQ(entrada.value(), lerBytes(exportacao(entrada.key()))) << entrada.key().toStdString();
}

TEST_F(ApoioAoSistema, FechamentoMensalQueFalhaNaoDeixaArquivoPelaMetade)
{
    colocarArquivosEstado();
    const QString faltando = exportacao(QStringLiteral("exporta-estado-tulpe-mp-032009-1234567.md5"));
    QFile::remove(faltando);
    janela->copiaGeralRealizada = true;
    apoio->barApoioAoSistemaItems6Click();
    EXPECT_EQ(mensagensNovas(),
              QStringList{u("##Erro: O arquivo ") + QDir::toNativeSeparators(faltando) + u(" não existe.")});
    EXPECT_FALSE(QFileInfo::exists(exportacao(zipEstado)));
}

TEST_F(ApoioAoSistema, CopiaGeralDeBancoOuDeBackupTomaOLugarDoBancoAberto)
{
    // A gbak backup of a station named DO BACKUP, then the database itself named DO BANCO.
    ambiente->executar(QStringLiteral("UPDATE parametro_usuario SET nome = 'DO BACKUP'"));
    ambiente->fecharVerificacao();
    TConexaoFirebird::finalizar();
    const TBackup::Resultado feito = TBackup::fazerBackup();
    ASSERT_TRUE(feito.sucesso) << feito.mensagem.toStdString();
    const QString deBackup = copiaGeralDe(QStringLiteral("backup.zip"), feito.arquivo);
    ambiente->executar(QStringLiteral("UPDATE parametro_usuario SET nome = 'DO BANCO'"));
    ambiente->fecharVerificacao();
    const QString deBanco = copiaGeralDe(QStringLiteral("banco.zip"), ambiente->caminhoBanco());
    estacaoComTulpe2008();

    struct Caso {
        QString copia;
        QString nome;
    };
    for (const Caso& caso : {Caso{deBanco, QStringLiteral("DO BANCO")}, Caso{deBackup, QStringLiteral("DO BACKUP")}}) {
        SCOPED_TRACE(caso.nome.toStdString());
        janela->copiaGeralRealizada = true;
        plataforma().aoEscolher(caso.copia);
        restaurarCopiaGeral();
        EXPECT_EQ(mensagensNovas(), QStringList());
        EXPECT_EQ(plataforma().escolhasPedidas.back().pastaInicial,
                  QDir(janela->caminhoAplicacao).filePath(QStringLiteral("backup")));
        // The inflated copy stays beside the chosen one; the connection reads the new database.
        EXPECT_TRUE(QFileInfo::exists(caso.copia.left(caso.copia.size() - 4) + QStringLiteral(".fbk")));
        EXPECT_EQ(nomeDaEstacao(), caso.nome);
        EXPECT_FALSE(janela->copiaGeralRealizada);
        semSobrasDoBanco();
    }
}

TEST_F(ApoioAoSistema, CopiaGeralQueNaoAbreOuBancoEmUsoNaoTocaNoBancoAberto)
{
    const QString deBanco = copiaGeralDe(QStringLiteral("banco.zip"), ambiente->caminhoBanco());
    estacaoComTulpe2008();

    // Inflates well, but to bytes that are no database nor backup.
    const QString ruim = backup(QStringLiteral("ruim.zip"));
    escreverBytes(ruim, comprimir(conteudoBackup()));
    plataforma().aoEscolher(ruim);
    restaurarCopiaGeral();
    QStringList mostradas = mensagensNovas();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_TRUE(mostradas[0].contains(u("não é um backup nem um Banco de Dados do Firebird"))) << mostradas[0].toStdString();
    EXPECT_EQ(plataforma().mensagens.back().tipo, TipoMensagem::Erro);
    EXPECT_FALSE(QFileInfo::exists(backup(QStringLiteral("ruim.fbk"))));
    EXPECT_EQ(nomeDaEstacao(), QStringLiteral("ORIGINAL"));
    semSobrasDoBanco();

    // A good copy while another program is attached to the database: refused.
    const QString outra = QStringLiteral("outra-conexao-tulpe2008");
    {
        QSqlDatabase aberta = TConexaoFirebird::abrirConexaoAvulsa(outra, tulpe2008(), QString(), 0);
        ASSERT_TRUE(aberta.isOpen());
        plataforma().aoEscolher(deBanco);
        restaurarCopiaGeral();
        aberta.close();
    }
    QSqlDatabase::removeDatabase(outra);
    mostradas = mensagensNovas();
    ASSERT_EQ(mostradas.size(), 1);
    EXPECT_TRUE(mostradas[0].contains(u("está aberto por outro programa"))) << mostradas[0].toStdString();
    EXPECT_EQ(nomeDaEstacao(), QStringLiteral("ORIGINAL"));
    semSobrasDoBanco();
}

TEST_F(ApoioAoSistema, CopiaGeralRuimDeixaOsArquivosAnteriores)
{
    const QByteArray comprimido = comprimir(conteudoBackup());
    const struct {
        const char* descricao;
        const char* nome;
        QByteArray bytes;
        bool fbkAntes;   // a backup of that name is already there
    } casos[] = {
        {"não é zlib", "texto.zip", QByteArray("isto nao e uma copia geral"), false},
        {"truncado", "metade.zip", comprimido.left(comprimido.size() / 2), false},
        {"vazio", "vazio.zip", QByteArray(), false},
        {"o .fbk já existe", "existe.zip", comprimido, true},
        {"bytes depois do fluxo", "sobra.zip", comprimido + "resto", false},
        {"um fluxo depois do outro", "dois.zip", comprimido + comprimido, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        const QString copia = colocarCopiaGeral(QString::fromLatin1(caso.nome), caso.bytes);
        const QString fbk = copia.left(copia.size() - 4) + QStringLiteral(".fbk");
        if (caso.fbkAntes)
            escreverBytes(fbk, "backup de antes");
        plataforma().aoEscolher(copia);
        restaurarCopiaGeral();

        // The restore's failure is shown as an error.
        const QStringList mostradas = mensagensNovas();
        EXPECT_EQ(mostradas.size(), 1);
        EXPECT_EQ(plataforma().mensagens.back().tipo, TipoMensagem::Erro);
        if (caso.bytes.startsWith(comprimido) && caso.bytes.size() > comprimido.size()) {
            EXPECT_TRUE(mostradas.value(0).contains(u(" traz dados depois da cópia compactada: a cópia não foi restaurada.")))
                << mostradas.value(0).toStdString();
        }
        EXPECT_EQ(lerBytes(tulpe2008()), QByteArray("banco anterior"));
        EXPECT_EQ(QFileInfo::exists(fbk), caso.fbkAntes);
        if (caso.fbkAntes) {
            EXPECT_EQ(lerBytes(fbk), QByteArray("backup de antes"));
        }
        EXPECT_EQ(QDir(ambiente->caminho(QStringLiteral("backup"))).entryList(QDir::Files).filter(QStringLiteral(".fbk.")),
                  QStringList());
        EXPECT_TRUE(conexaoResponde());
    }
}

TEST_F(ApoioAoSistema, RestauracaoCanceladaReabreAConexao)
{
    janela->copiaGeralRealizada = true;
    restaurarCopiaGeral();
    EXPECT_TRUE(conexaoResponde());
    EXPECT_TRUE(janela->copiaGeralRealizada);
    EXPECT_TRUE(mensagensNovas().isEmpty());
}

// A copy of a database that declares files besides itself, wherever they lie
// (here in a folder outside the program's), or that was copied while locked
// for nbackup (its writes would go to a difference file): refused from what its pages say,
// before anything attaches to it, so nothing is opened or written there and
// the open database stays. The same copy once the shadow was dropped takes
// the open database's place.
TEST_F(ApoioAoSistema, CopiaGeralDeBancoQueDeclaraArquivosForaDeleEhRecusadaSemAbrirOBanco)
{
    QTemporaryDir fora(QDir::temp().filePath(QStringLiteral("korva-fora-XXXXXX")));
    ASSERT_TRUE(fora.isValid());
    const QString sombra = fora.filePath(QStringLiteral("sombra.shd"));
    const QString secundario = fora.filePath(QStringLiteral("secundario.fdb"));
    ambiente->executar(QStringLiteral("UPDATE parametro_usuario SET nome = 'DA COPIA'"));
    const QString comSombra = copiaGeralDe(
        QStringLiteral("sombra.zip"),
        bancoAlterado(QStringLiteral("sombra.fdb"), {QStringLiteral("CREATE SHADOW 1 '%1'").arg(sombra)}));
    ASSERT_TRUE(QFile::remove(sombra));
    // A secondary file from the page after the copy's last one: its file is
    // there, outside, with the bytes of someone else.
    const QString comSecundario = copiaGeralDe(
        QStringLiteral("secundario.zip"),
        bancoAlterado(QStringLiteral("secundario.fdb"),
                      {QStringLiteral("ALTER DATABASE ADD FILE '%1' STARTING AT %2")
                           .arg(secundario)
                           .arg(QFileInfo(ambiente->caminhoBanco()).size() / 4096 + 10)}));
    escreverBytes(secundario, "arquivo de outro programa");
    // Copied while locked for nbackup: its writes would go to a difference file.
    const QString travadoNbackup = copiaGeralDe(
        QStringLiteral("nbackup.zip"),
        bancoAlterado(QStringLiteral("nbackup.fdb"), {QStringLiteral("ALTER DATABASE BEGIN BACKUP")}));
    const QString semSombra = copiaGeralDe(
        QStringLiteral("sem-sombra.zip"),
        bancoAlterado(QStringLiteral("sem-sombra.fdb"),
                      {QStringLiteral("CREATE SHADOW 1 '%1'").arg(sombra), QStringLiteral("DROP SHADOW 1")}));
    ASSERT_FALSE(QFileInfo::exists(sombra));
    estacaoComTulpe2008();

    struct Caso {
        QString copia;
        QString declarados;
    };
    for (const Caso& caso : {Caso{comSombra, QStringLiteral("sombras")},
                             Caso{comSecundario, QStringLiteral("arquivos secundários")},
                             Caso{travadoNbackup, QStringLiteral("arquivo de diferenças do nbackup")}}) {
        SCOPED_TRACE(caso.declarados.toStdString());
        plataforma().aoEscolher(caso.copia);
        restaurarCopiaGeral();
        const QString fbk = caso.copia.left(caso.copia.size() - 4) + QStringLiteral(".fbk");
        EXPECT_EQ(mensagensNovas(),
                  QStringList{u("O arquivo ") + QDir::toNativeSeparators(fbk) + u(" é um Banco de Dados que declara arquivos fora dele (") + caso.declarados
                              + u("): a cópia geral não foi restaurada.")});
        EXPECT_EQ(plataforma().mensagens.back().tipo, TipoMensagem::Erro);
        EXPECT_FALSE(QFileInfo::exists(fbk));
        EXPECT_EQ(QDir(QFileInfo(fbk).path()).entryList({QStringLiteral("*.delta")}, QDir::Files), QStringList());
        EXPECT_FALSE(QFileInfo::exists(sombra));
        EXPECT_EQ(lerBytes(secundario), QByteArray("arquivo de outro programa"));
        EXPECT_EQ(nomeDaEstacao(), QStringLiteral("ORIGINAL"));
        semSobrasDoBanco();
    }

    plataforma().aoEscolher(semSombra);
    restaurarCopiaGeral();
    EXPECT_EQ(mensagensNovas(), QStringList());
    EXPECT_EQ(nomeDaEstacao(), QStringLiteral("DA COPIA"));
    EXPECT_FALSE(QFileInfo::exists(sombra));
    semSobrasDoBanco();
}
