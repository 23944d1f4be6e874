/*
 * Runs the support menu: two exports, the restore of a general copy over the working database, and
 * three restores from XML files. Helpers report trouble by throwing; the export handlers turn that
 * into a message, while the general-copy handler first reconnects and restarts the window, then
 * rethrows. That restore inflates the chosen file, builds a new database beside the current one
 * and swaps them by renaming, so the shared connection must be closed before it starts. The XML
 * restores share one template that checks the file before its wait dialog opens.
 */
#include "requisitions/exchange/unitApoioAoSistema.h"

#include "core/db/unitArquivosDoBanco.h"
#include "core/db/unitBackup.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitTravaBanco.h"
#include "core/model/unitDAOFactory.h"
#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitFrmAguarde.h"
#include "core/ui/unitPrincipal.h"
#include "requisitions/exchange/unitArquivoIntercambio.h"
#include "requisitions/pages/unitFrmAguardeCopiaGeral.h"
#include "requisitions/pages/unitFrmAguardeExportaCentralizadora.h"
#include "requisitions/pages/unitFrmAguardeExportaEstado.h"
#include "requisitions/pages/unitFrmAguardeRestaurarCopiaGeral.h"
#include "requisitions/pages/unitFrmAguardeRestaurarFaixaReqRec.h"
#include "requisitions/pages/unitFrmAguardeRestaurarPrestador.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QScopeGuard>
#include <QTimer>

#include <exception>
#include <stdexcept>
#include <zip.h>
#include <zlib.h>

const QString TApoioAoSistema::avisoSemParametros =
    QStringLiteral("Os dados(parametro do prestador) do prestador não foi(foram) preenchido(s)!");
const QString TApoioAoSistema::avisoCentralizadoraIndisponivel =
    QStringLiteral("Nenhum arquivo foi gerado: esta versão ainda não exporta a produção das estações de apoio "
                   "para a máquina centralizadora.");
const QString TApoioAoSistema::avisoSemCopiaGeral =
    QStringLiteral("Para fazer o \"Fechamento Mensal\" é necessário primeiramente\r\n"
                   "realizar a \"Cópia da Produção Local\", \r\n"
                   "através do item \"Fazer Cópia Geral\" no menu apoio ao sistema.");

namespace {

// UTF-8 both ways: the handlers read what() back with fromStdString, so accents survive the trip
// through the exception.
std::string texto(const QString& valor)
{
    return valor.toStdString();
}

// A pause in which the window still answers.
void esperar(int milissegundos)
{
    // A nested event loop, not a sleep: clicks and timers are delivered meanwhile, so code after
    // the pause cannot assume that nothing else ran.
    QEventLoop laco;
    QTimer::singleShot(milissegundos, &laco, &QEventLoop::quit);
    laco.exec();
}

// Whether the file opens as a Firebird database (embedded); why not in motivo.
bool abreComoBanco(const QString& caminho, QString& motivo)
{
    // substituirBanco judges success by an empty motivo, so a text left from an earlier call would
    // read as a failure.
    motivo.clear();
    const QString nome = QStringLiteral("korva-conferencia-copia-geral");
    bool aberto = false;
    {
        // The inner block exists so that the connection handle and the query are destroyed before
        // removeDatabase, which Qt requires of a connection being removed.
        QSqlDatabase banco = TConexaoFirebird::abrirConexaoAvulsa(nome, caminho, QString(), 0);
        aberto = banco.isOpen();
        if (!aberto) {
            motivo = banco.lastError().text().trimmed().isEmpty() ? QStringLiteral("o Banco de Dados não abre.")
                                                                  : banco.lastError().text();
        } else {
            // A database that declares files besides itself (shadows) would write outside the folder.
            QSqlQuery consulta(banco);
            // Only a count of 0 passes; a query that fails is refused with the same reason as a
            // count of 1 or more.
            aberto = consulta.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$FILES")) && consulta.next()
                     && consulta.value(0).toInt() == 0;
            if (!aberto)
                motivo = QStringLiteral("o Banco de Dados declara arquivos fora dele (sombras ou arquivos secundários).");
            consulta.finish();
        }
        banco.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return aberto;
}

// The inflated general copy as a new database file: a gbak backup restored
// into it, or a database copied there that opens. Anything else is refused
// with nothing left behind; so is a database that declares files besides
// itself (an attach would already open and write them, wherever they lie),
// read from its pages before anything attaches to it.
void prepararBancoNovo(const QString& backup, const QString& novo)
{
    QString motivoGbak;
    // gbak goes first; the file is considered as a plain database only when it is not a backup
    // gbak can restore.
    if (TBackup::restaurarEmArquivoNovo(backup, novo, motivoGbak))
        return;
    if (const QString fora = arquivosForaDoBanco(backup); !fora.isEmpty())
        throw std::runtime_error("O arquivo " + texto(QDir::toNativeSeparators(backup))
                                 + " é um Banco de Dados que declara arquivos fora dele (" + texto(fora)
                                 + "): a cópia geral não foi restaurada.");
    QString motivo;
    if (substituirPorCopia(backup, novo) && abreComoBanco(novo, motivo))
        return;
    // Reached when the copy failed or the copied file did not open, so a partial or useless file
    // may lie here.
    QFile::remove(novo);
    throw std::runtime_error("O arquivo " + texto(QDir::toNativeSeparators(backup))
                             + " não é um backup nem um Banco de Dados do Firebird: a cópia geral não foi restaurada."
                             + "\r\nO gbak respondeu: " + texto(motivoGbak));
}

// The station's parameters; none: the warning and the end of the handler.
std::unique_ptr<TParametroUsuario> exigirParametros()
{
    // Callers use the result without a null test, relying on abortarSilenciosamente to leave by
    // exception.
    auto parametro = TParametroUsuario::buscarParametroUsuario();
    if (!parametro) {
        mensagemAviso(TApoioAoSistema::avisoSemParametros);
        abortarSilenciosamente();
    }
    return parametro;
}

QString pastaExportacaoDe(const QString& pastaPrograma)
{
    return QDir(pastaPrograma).filePath(QStringLiteral("exportacao"));
}

// The file the user picks for a restore of the requisition era.
QString escolherArquivoRestauracao()
{
    return Plataforma::atual().escolher(nullptr, {TipoEscolha::AbrirArquivo, QStringLiteral("Importar Dados"),
                                                  QString(), QStringLiteral("Arquivo de Dados(*.xml)")});
}

// Filled by position in the three restores at the end, so the order of the fields matters.
struct Restauracao {
    QString avisoExtensao;
    QString marcador;         // "configuracao" child that must read "true"; empty: none
    QString avisoMarcador;
    QString avisoViolado;
};

// The checks of a restore, then its wait dialog; false when the user gave up.
template <class Dialogo>
bool restaurar(TfrmPrincipal& janela, const Restauracao& restauracao)
{
    const QString arquivo = escolherArquivoRestauracao();
    // An empty path means that the picker was left without a choice; nothing has been checked or
    // opened yet.
    if (arquivo.isEmpty())
        return false;
    CursorEspera cursor;
    ArquivoIntercambio::exigirExtensaoXML(arquivo, restauracao.avisoExtensao);
    // The digest before the XML is read: a file cut short or changed is
    // told as such, and nothing of it is parsed.
    ArquivoIntercambio::exigirMD5(arquivo, restauracao.avisoViolado);
    if (!restauracao.marcador.isEmpty())
        ArquivoIntercambio::exigirMarcadorVerdadeiro(arquivo, QStringLiteral("configuracao"), restauracao.marcador,
                                                     restauracao.avisoMarcador);
    // A Dialogo needs a constructor taking the window and a setArquivo. The true below says only
    // that the dialog ran, not how its import ended.
    Dialogo aguarde(&janela);
    aguarde.setArquivo(arquivo);
    Plataforma::atual().executarDialogo(aguarde);
    return true;
}

} // namespace

// Keeps a reference to the window, which must outlive this object.
TApoioAoSistema::TApoioAoSistema(TfrmPrincipal& janela)
    : janela(janela)
{
}

// With prefix "exporta-estado-tulpe-mm-", competencia "202401" and municipio "1234567" the name is
// "exporta-estado-tulpe-mm-202401-1234567.xml".
QString TApoioAoSistema::nomeExportacao(const QString& prefixo, const QString& competencia, const QString& municipio)
{
    return prefixo + competencia + QLatin1Char('-') + municipio + QStringLiteral(".xml");
}

// Cuts the name at its first dot, not its last: "pasta/a.b.xml" with ".zip" gives "pasta/a.zip".
// The folder is kept.
QString TApoioAoSistema::trocarExtensao(const QString& arquivo, const QString& extensao)
{
    const QFileInfo info(arquivo);
    return QDir(info.path()).filePath(info.fileName().section(QLatin1Char('.'), 0, 0) + extensao);
}

// ---------------------------------------------------------------------------
// Exports

void TApoioAoSistema::exportarCentralizadora()
{
    // Outside the try, so the silent abort does not reach the catch that shows errors.
    const auto parametro = exigirParametros();
    try {
        CursorEspera cursor;
        const QString nome = nomeExportacao(QStringLiteral("exporta-centralizadora-tulpe-mm-"),
                                            parametro->getCompetencia(),
                                            parametro->getMunicipio().getCodigoDv());
        TfrmAguardeExportaCentralizadora aguarde(&janela);
        aguarde.setArquivo(QDir(pastaExportacaoDe(janela.caminhoAplicacao)).filePath(nome));
        Plataforma::atual().executarDialogo(aguarde);
    } catch (const std::exception& erro) {
        mensagemAviso(QStringLiteral("##Erro: ") + QString::fromStdString(erro.what()));
        return;
    }
    mensagemAviso(avisoCentralizadoraIndisponivel);
}

void TApoioAoSistema::barApoioAoSistemaItems6Click()
{
    // reiniciarJanela clears this flag, so after a general copy is restored a new copy is asked
    // for before the state export.
    if (!janela.copiaGeralRealizada) {
        mensagemAviso(avisoSemCopiaGeral);
        return;
    }
    const QString pasta = pastaExportacaoDe(janela.caminhoAplicacao);
    try {
        CursorEspera cursor;
        const auto parametro = exigirParametros();
        const QString competencia = parametro->getCompetencia();
        const QString municipio = parametro->getMunicipio().getCodigoDv();
        // The two files differ only in "mm" and "mp" in the prefix; competencia and municipality
        // are the same.
        const QString primeiro = QDir(pasta).filePath(
            nomeExportacao(QStringLiteral("exporta-estado-tulpe-mm-"), competencia, municipio));
        const QString segundo = QDir(pasta).filePath(
            nomeExportacao(QStringLiteral("exporta-estado-tulpe-mp-"), competencia, municipio));
        // mkpath also succeeds when the folder is already there, so only a real failure stops the
        // export, before any dialog opens.
        if (!QDir().mkpath(pasta))
            throw std::runtime_error("Não foi possível criar a pasta " + texto(pasta));

        TfrmAguardeExportaEstado aguarde(&janela);
        // Despite its name, setDiretorio receives the full path of the second file.
        aguarde.setArquivo(primeiro);
        aguarde.setDiretorio(segundo);
        Plataforma::atual().executarDialogo(aguarde);

        // The dialog must have left both XML files and their .md5 files by now, as the packing
        // refuses to start without all four. The zip takes the first file's name.
        compactarExportacaoEstado(trocarExtensao(primeiro, QStringLiteral(".zip")), primeiro, segundo);
    } catch (const EAbortoSilencioso&) {
        throw;
    } catch (const std::exception& erro) {
        mensagemAviso(QStringLiteral("##Erro: ") + QString::fromStdString(erro.what()));
        return;
    }
    mensagemInformacao(QStringLiteral("Exportação concluída com sucesso...\r\nVerifique os arquivos gerados em: \r\n\"")
                       + QDir::toNativeSeparators(pasta) + QStringLiteral("\".\r\n\r\n")
                       + QStringLiteral("Atenção! Caso não possua conexão com a internet\r\n"
                                        "faça a impressão da capa de controle clicando em "
                                        "\"Emitir Capa de Controle\"."));
}

void TApoioAoSistema::compactarExportacaoEstado(const QString& arquivoZip, const QString& primeiro,
                                                const QString& segundo)
{
    // Each digest is found by name: "x.xml" brings "x.md5" from the same folder.
    const QString arquivos[] = {primeiro, trocarExtensao(primeiro, QStringLiteral(".md5")), segundo,
                                trocarExtensao(segundo, QStringLiteral(".md5"))};
    // All four are tested before the zip is opened, so a missing one leaves a zip from an earlier
    // export as it was.
    for (const QString& arquivo : arquivos)
        if (!QFileInfo(arquivo).isFile())
            throw std::runtime_error("O arquivo " + texto(QDir::toNativeSeparators(arquivo)) + " não existe.");

    int erro = 0;
    const QByteArray caminhoZip = QFile::encodeName(arquivoZip);
    // ZIP_TRUNCATE ignores the entries of an existing zip, which would otherwise be kept and mixed
    // with the new ones.
    zip_t* zip = zip_open(caminhoZip.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!zip)
        throw std::runtime_error("Não foi possível criar o arquivo " + texto(arquivoZip));
    // Takes finished text because zip_discard frees the handle that zip_strerror reads from;
    // callers build the message first. It always throws, so nothing after a call to it runs.
    const auto falhar = [&](const std::string& motivo) {
        zip_discard(zip);
        QFile::remove(arquivoZip);
        throw std::runtime_error(motivo);
    };
    for (const QString& arquivo : arquivos) {
        const QByteArray caminho = QFile::encodeName(arquivo);
        // Offset 0 and length -1 take the whole file. libzip reads it only in zip_close, so the
        // files must stay in place until then.
        zip_source_t* fonte = zip_source_file(zip, caminho.constData(), 0, -1);
        // The bare file name keeps the station's folders out of the archive.
        const QByteArray nome = QFileInfo(arquivo).fileName().toUtf8();
        const zip_int64_t indice = fonte ? zip_file_add(zip, nome.constData(), fonte, ZIP_FL_ENC_UTF_8) : -1;
        if (indice < 0) {
            // A successful zip_file_add takes over the source; only after a failed one is it still
            // ours to free.
            if (fonte)
                zip_source_free(fonte);
            falhar("Não foi possível incluir " + texto(arquivo) + " no arquivo compactado: " + zip_strerror(zip));
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 9);
    }
    // The archive is written here. When zip_close fails the handle stays valid, so falhar can
    // still read its error and discard it.
    if (zip_close(zip) != 0)
        falhar("Não foi possível gravar o arquivo compactado " + texto(arquivoZip) + ": " + zip_strerror(zip));
}

// ---------------------------------------------------------------------------
// General-copy restore

void TApoioAoSistema::descompactarArquivo(const QString& destino, const QString& origem)
{
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        throw std::runtime_error("Não foi possível ler o arquivo " + texto(origem));
    // QSaveFile writes to a temporary file and puts it at destino only on commit, so every throw
    // below leaves no half-written copy there.
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly))
        throw std::runtime_error("Não foi possível criar o arquivo " + texto(destino));

    // The zeroed structure selects zlib's own allocators and an empty input. inflateInit expects a
    // bare zlib stream: the general copy has the extension .zip, but a real zip archive is refused
    // at its first bytes.
    z_stream fluxo{};
    if (inflateInit(&fluxo) != Z_OK)
        throw std::runtime_error("Não foi possível iniciar a descompactação.");
    // Set only after inflateInit succeeded; from here each exit, thrown or not, frees the zlib
    // state.
    const auto fim = qScopeGuard([&] { inflateEnd(&fluxo); });

    constexpr int bloco = 1024;
    char lido[bloco];
    char escrito[bloco];
    qint64 total = 0;
    int estado = Z_OK;
    while (estado != Z_STREAM_END) {
        const qint64 n = entrada.read(lido, bloco);
        if (n < 0)
            throw std::runtime_error("Não foi possível ler o arquivo " + texto(origem));
        // Input ran out before the stream's end mark, so the file was cut short; an empty file
        // ends here too.
        if (n == 0)
            throw std::runtime_error("O arquivo " + texto(origem) + " está incompleto: a cópia não foi restaurada.");
        fluxo.next_in = reinterpret_cast<Bytef*>(lido);
        fluxo.avail_in = static_cast<uInt>(n);
        // Drains one input block through a 1024-byte buffer. If it expands to 5000 bytes, four
        // full rounds write 4096 and the fifth writes 904, leaving avail_out at 120, which ends
        // the loop.
        do {
            fluxo.next_out = reinterpret_cast<Bytef*>(escrito);
            fluxo.avail_out = bloco;
            estado = inflate(&fluxo, Z_NO_FLUSH);
            // Z_BUF_ERROR is no failure: when output fills the buffer exactly, one more round
            // runs, may find nothing left, writes 0 bytes and lets the next block be read.
            if (estado != Z_OK && estado != Z_STREAM_END && estado != Z_BUF_ERROR)
                throw std::runtime_error("O arquivo " + texto(origem)
                                         + " não é uma cópia geral compactada: a cópia não foi restaurada.");
            const qint64 produzido = bloco - fluxo.avail_out;
            total += produzido;
            // Tested before the write, so no byte beyond the limit reaches the disk; a total equal
            // to the limit passes. The shift turns bytes into GB: 4294967296 shows as 4.
            if (total > limiteDescompactado)
                throw std::runtime_error("A cópia descompactada passaria de "
                                         + std::to_string(limiteDescompactado >> 30)
                                         + " GB: a cópia não foi restaurada.");
            if (saida.write(escrito, produzido) != produzido)
                throw std::runtime_error("Não foi possível gravar o arquivo " + texto(destino));
        } while (fluxo.avail_out == 0 && estado != Z_STREAM_END);
    }
    // The stream is the whole file: bytes after its end make it something else.
    if (fluxo.avail_in > 0 || !entrada.atEnd())
        throw std::runtime_error("O arquivo " + texto(origem)
                                 + " traz dados depois da cópia compactada: a cópia não foi restaurada.");
    if (!saida.commit())
        throw std::runtime_error("Não foi possível gravar o arquivo " + texto(destino));
}

void TApoioAoSistema::barApoioAoSistemaItems7Click()
{
    auto fabrica = TDAOFactory::getDAOFactory(1);
    // The database file is about to be renamed, and substituirBanco refuses while anyone is
    // attached, this program included.
    fabrica->desconectar();
    // However the restore ends, the shared connection is opened again and,
    // once a copy was chosen, the window starts again from its INI.
    std::exception_ptr falha;
    bool escolhida = false;
    try {
        esperar(2000);
        const QString arquivo = Plataforma::atual().escolher(
            &janela, {TipoEscolha::AbrirArquivo, QString(),
                      QDir(janela.caminhoAplicacao).filePath(QStringLiteral("backup")),
                      QStringLiteral("Arquivos Compactador(*.zip)")});
        // Stays false when the picker is cancelled: the connection is reopened, but the window is
        // not restarted.
        escolhida = !arquivo.isEmpty();
        if (escolhida)
            restaurarCopiaGeral(arquivo);
    } catch (...) {
        // Kept rather than handled, because the connection must be open again before the error
        // travels on.
        falha = std::current_exception();
    }
    // Before reiniciarJanela, which reads the parameters from the database.
    fabrica->conectar();
    if (escolhida)
        reiniciarJanela();
    if (falha)
        std::rethrow_exception(falha);
}

void TApoioAoSistema::restaurarCopiaGeral(const QString& arquivo)
{
    // The dialog can close while esperar runs its event loop; QPointer turns null if it is
    // deleted, and the guard below tests that.
    QPointer<TfrmAguardeCopiaGeral> aguarde = new TfrmAguardeCopiaGeral(&janela);
    aguarde->setTexto(QStringLiteral("Aguarde..."));
    aguarde->show();
    // Its gauge closes it once it reads this, whatever happened.
    const auto finalizar = qScopeGuard([&] {
        if (aguarde)
            aguarde->setTexto(TfrmAguarde::textoFinalizando);
    });
    CursorEspera cursor;
    // Swaps the last four characters: "backup/c.zip" becomes "backup/c.fbk".
    const QString backup = arquivo.left(arquivo.size() - 4) + QStringLiteral(".fbk");
    // Picking "c.fbk" itself would make source and target the same file.
    if (QFileInfo(backup).absoluteFilePath() == QFileInfo(arquivo).absoluteFilePath())
        throw std::runtime_error("O arquivo escolhido não é uma cópia geral (*.zip): " + texto(arquivo));
    // An existing file is refused, not overwritten; otherwise the guard below could delete a file
    // this restore did not create.
    if (QFileInfo::exists(backup))
        throw std::runtime_error("O arquivo " + texto(QDir::toNativeSeparators(backup))
                                 + " já existe: remova-o ou escolha outra cópia.");
    // Its failure leaves no file at backup, so the guard that deletes it is set only afterwards.
    descompactarArquivo(backup, arquivo);
    // What was inflated and refused is of no use: it goes.
    auto descartar = qScopeGuard([&] { QFile::remove(backup); });
    esperar(2000);
    substituirBanco(backup, QDir(janela.caminhoAplicacao).filePath(QStringLiteral("Tulpe2008.fdb")));
    // After success the .fbk stays beside the zip, so the same copy can be chosen again only once
    // that file is removed.
    descartar.dismiss();
}

void TApoioAoSistema::substituirBanco(const QString& backup, const QString& banco)
{
    // Both names lie beside the database, as "Tulpe2008.fdb.restaurando" and
    // "Tulpe2008.fdb.anterior", so the swap is a rename within one folder and copies no data.
    const QString novo = banco + QStringLiteral(".restaurando");
    const QString anterior = banco + QStringLiteral(".anterior");
    // The slow and fallible part comes first, while the current database is still untouched in its
    // place.
    prepararBancoNovo(backup, novo);
    auto semNovo = qScopeGuard([&] { QFile::remove(novo); });

    // Nobody may be attached to the database it replaces (this program's own
    // connection is closed by now).
    const bool existe = QFileInfo::exists(banco);
    // Held until the function returns, so it spans both renames and the trial opening. With no
    // database to replace, its result is ignored.
    const TravaBanco trava(banco);
    if (existe && !trava.obtida())
        throw std::runtime_error(
            "O Banco de Dados " + texto(QDir::toNativeSeparators(banco))
            + " está aberto por outro programa (outra cópia do KORVA ou uma ferramenta do Firebird): feche-o e tente "
              "novamente. A cópia geral não foi restaurada.");
    if (existe) {
        // The new file takes over the permissions of the one it replaces, so whoever could open
        // the old one still can.
        QFile::setPermissions(novo, QFile::permissions(banco));
        // QFile::rename does not overwrite, so an .anterior left by an earlier run would block the
        // next step.
        QFile::remove(anterior);
        if (!QFile::rename(banco, anterior))
            throw std::runtime_error("Erro ao restaurar o backup: não foi possível renomear "
                                     + texto(QDir::toNativeSeparators(banco)) + ".");
    }
    // The database it replaced stays beside it until the new one opened where it lies.
    const auto devolverAnterior = [&] {
        // The refused file must go first, again because rename does not overwrite. Without an
        // earlier database the removal is all there is to undo.
        QFile::remove(banco);
        if (existe)
            QFile::rename(anterior, banco);
    };
    // Doubles as the outcome: it stays empty only if the rename worked and the database opened
    // under its final name.
    QString motivo;
    if (!QFile::rename(novo, banco))
        motivo = QStringLiteral("não foi possível renomear %1.").arg(QDir::toNativeSeparators(novo));
    else
        abreComoBanco(banco, motivo);
    if (!motivo.isEmpty()) {
        devolverAnterior();
        throw std::runtime_error("Erro ao restaurar o backup: " + texto(motivo)
                                 + "\r\nO Banco de Dados anterior foi mantido.");
    }
    semNovo.dismiss();
    // Last on purpose: until the new database has opened in place, this file is the only way back.
    QFile::remove(anterior);
}

void TApoioAoSistema::reiniciarJanela()
{
    janela.copiaGeralRealizada = false;
    // Without a start from the INI the steps below are skipped, as they need the version, the
    // permissions and the parameters of a started window.
    if (!janela.iniciarPeloINI())
        return;
    janela.carregarVersaoSistema();
    janela.aplicarPermissoesUsuario();
    // Missing parameters only leave the header as it is; exigirParametros would warn and abort
    // here.
    if (const auto parametro = TParametroUsuario::buscarParametroUsuario())
        janela.mostrarCabecalho(parametro->getNome());
}

// ---------------------------------------------------------------------------
// Restores

bool TApoioAoSistema::restaurarCopiaProducaoLocal()
{
    // The only one of the three that sets a marker: besides extension and digest, "backup" under
    // "configuracao" must read "true".
    return restaurar<TfrmAguardeRestaurarCopiaGeral>(
        janela, {QStringLiteral("Tipo de arquivo inválido para restaurar de produção local!"),
                 QStringLiteral("backup"), QStringLiteral("O arquivo escolhido não é um arquivo de cópia."),
                 QStringLiteral("##Error: Arquivo de \"Copia de Produção Local\" foi violado!")});
}

bool TApoioAoSistema::restaurarProducaoPrestador()
{
    // The two empty strings are marker and its warning; an empty marker skips that check, leaving
    // extension and digest.
    return restaurar<TfrmAguardeRestaurarPrestador>(
        janela, {QStringLiteral("Tipo de arquivo inválido para produção do prestador!"), QString(), QString(),
                 QStringLiteral("##Error: Arquivo de \"Produção do Prestador\" foi violado!")});
}

bool TApoioAoSistema::restaurarFaixaRequisicoes()
{
    // Checked like the provider's file, by extension and digest alone; only the texts and the
    // dialog differ.
    return restaurar<TfrmAguardeRestaurarFaixaReqRec>(
        janela, {QStringLiteral("Tipo de arquivo inválido para faixas requisições recebidas e distribuidas!"),
                 QString(), QString(),
                 QStringLiteral("##Error: Arquivo de \"Faixa de Requisições Recebidas e Distribuidas\" foi violado!")});
}
