/*
 * Runs the export and import of the production behind three buttons and two progress bars. Each
 * handler checks its input, leaves the file and database work to TImportacaoExportacaoProducao and
 * tells the result in a message. The export asks its questions and makes the backup before
 * writing, and an auxiliary station deletes only after the written file has been counted. The
 * import takes municipality, year and month from the file's name. Both pass a progress callback
 * that runs the window's events in the middle of the work, which is why the buttons are disabled
 * meanwhile and `importando` guards the import.
 */
#include "production/exchange/unitGrupoProducaoXML.h"

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPaginaConfiguracoes.h"
#include "core/ui/unitPrincipal.h"
#include "production/exchange/unitImportacaoExportacaoProducao.h"
#include "production/model/unitAtendimentoIndividualizado.h"
#include "reference/model/unitProfissional.h"
#include "reference/model/unitProfissionalCnesCbo.h"
#include "ui_unitGrupoProducaoXML.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressBar>
#include <QRegularExpression>

namespace {

const QString erroExportacao = QStringLiteral("Ocorreu algum problema durante a exportação do arquivo XML. Erro: ");
const QString erroImportacao = QStringLiteral("Ocorreu algum problema durante a importação do arquivo XML. Erro: ");

// The longest the window goes without handling its events while the gauge runs.
constexpr qint64 milissegundosEntreEventos = 10;

// True for exactly `tamanho` characters, all from 0 to 9: with 4, "2024" passes while "202a" and
// "024" do not.
bool digitos(const QString& texto, int tamanho)
{
    static const QRegularExpression somenteDigitos(QStringLiteral("^[0-9]+$"));
    return texto.size() == tamanho && somenteDigitos.match(texto).hasMatch();
}

} // namespace

// The callback carries its own timer, hence `mutable`, and a plain pointer to the bar, which must
// outlive it.
ProgressoProducao progressoNaBarra(QProgressBar* barra)
{
    QElapsedTimer desdeOsEventos;
    desdeOsEventos.start();
    return [barra, desdeOsEventos](int feitos, int total) mutable {
        // A total of zero would divide by zero below and, as a 0 to 0 range, turn the bar into a
        // busy indicator.
        const int maximo = std::max(total, 1);
        // Whole percentages, in 64 bits because the product by 100 can pass the range of int. Of
        // 1000 rows, the 59th still gives 5 and the 60th gives 6, so the bar moves at the 60th.
        const auto porcento = [](int valor, int de) { return qint64(valor) * 100 / std::max(de, 1); };
        // Setting the value repaints the bar at once when the percentage it
        // shows changes: only then is it worth the window's events at once.
        // While a file is read its total is foretold anew after every row:
        // the bar takes it, and shows it with the next events.
        const bool mudou = porcento(feitos, maximo) != porcento(barra->value(), barra->maximum());
        if (mudou || maximo != barra->maximum()) {
            // The maximum goes first: QProgressBar ignores a value outside its range, and a
            // reduced maximum may reset the value, which the next line then sets.
            barra->setMaximum(maximo);
            barra->setValue(feitos);
        }
        // The window handles its events when the bar moves and at least every
        // few milliseconds between (handling them after every row costs more
        // than writing the row).
        if (mudou || desdeOsEventos.hasExpired(milissegundosEntreEventos)) {
            // Clicks are handled here too, so whoever uses this callback must keep its own action
            // from starting again. The timer restarts afterwards, leaving the time spent on events
            // out of the next interval.
            QCoreApplication::processEvents();
            desdeOsEventos.restart();
        }
    };
}

TGrupoProducaoXML::TGrupoProducaoXML(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TGrupoProducaoXML>())
{
    ui->setupUi(this);
    ui->lbNotaExportacaoProducao->setText(
        QStringLiteral("Nota: A máquina auxiliar deverá exportar a produção somente após o término da digitação "
                       "da competência. A máquina centralizadora exporta a produção por competência."));
    ui->lbNotaImportacaoProducao->setText(
        QStringLiteral("Nota: A produção de cada unidade deverá ser importada apenas uma vez por competência."));
    connect(ui->btnExportarProducao, &QPushButton::clicked, this, tratador([this] { btnExportarProducaoClick(); }));
    connect(ui->btnLocalizarArquivoXMLDaProducaoAmbulatorial, &QPushButton::clicked, this,
            tratador([this] { btnLocalizarArquivoXMLDaProducaoAmbulatorialClick(); }));
    connect(ui->btnImportarArquivoXMLDaProducaoAmbulatorial, &QPushButton::clicked, this,
            tratador([this] { btnImportarArquivoXMLDaProducaoAmbulatorialClick(); }));
}

// Defined here, where the Ui class is complete; the header only declares it, and unique_ptr needs
// the whole type to delete it.
TGrupoProducaoXML::~TGrupoProducaoXML() = default;

void TGrupoProducaoXML::btnExportarProducaoClick()
{
    const auto parametro = TParametroUsuario::buscarParametroUsuario();
    const QString competencia = parametro ? parametro->getCompetencia() : QString();
    // The competence is month then year without a separator: "032024" gives "03" and "2024".
    // Without a parameter both stay empty.
    const QString mes = competencia.mid(0, 2);
    const QString ano = competencia.mid(2, 4);
    const QString flag = parametro ? parametro->getFlgCentralizadora() : QString();
    // Only an exact "N" makes the station auxiliary; a missing parameter or another value leads to
    // an export that deletes nothing.
    const bool auxiliar = flag == QLatin1String("N");

    ui->btnExportarProducao->setEnabled(false);
    // Its destructor runs on every way out, the early returns and the rethrow included. As it
    // lives outside the try, an error message is shown before the button is enabled again.
    struct Reabilitar {
        QWidget* botao;
        QProgressBar* barra;
        ~Reabilitar()
        {
            botao->setEnabled(true);
            barra->setValue(0);
        }
    } reabilitar{ui->btnExportarProducao, ui->barraDeProgressoExportacaoProducao};

    try {
        const QString nome = TImportacaoExportacaoProducao::gerarNomeArquivoXMLDaProducao(
            flag, parametro ? parametro->getMunicipio().getCodigo() : QString(),
            parametro ? parametro->getMunicipio().getDescricao() : QString(), ano, mes);
        const QString arquivo = QDir(pastaExportacao()).filePath(nome);
        // Asked before the backup, so a refusal leaves without having made one.
        if (!confirmarExportacao(mes, ano, arquivo, auxiliar))
            return;

        // A backup that failed has told why; nothing is exported, nothing deleted.
        janela.flagSaida = QStringLiteral("O");
        if (!realizarBackup(janela))
            return;

        const int exportados = TImportacaoExportacaoProducao::gerarArquivoXMLDaProducaoAmbulatorial(
            mes, ano, arquivo, progressoNaBarra(ui->barraDeProgressoExportacaoProducao));
        // An auxiliary station deletes its data only when the file on disk
        // holds every attendance exported.
        if (auxiliar) {
            // Counted from the file itself, not from what the export reported. A difference throws
            // into the handler below, which skips the success message and the deletes.
            const int lidos = TImportacaoExportacaoProducao::contarAtendimentosDoArquivo(arquivo);
            if (lidos != exportados)
                throw std::runtime_error(QStringLiteral("o arquivo gravado contém %1 atendimento(s) e foram "
                                                        "exportados %2; nenhum dado foi excluído.")
                                             .arg(lidos)
                                             .arg(exportados)
                                             .toStdString());
        }
        mensagemInformacao(QStringLiteral("O arquivo XML da Produção foi gerado no diretório ")
                           + janela.caminhoAplicacao + QStringLiteral("exportacao"));
        if (auxiliar) {
            // All three or none: the next month starts empty.
            emUmaTransacao([&] {
                // The first two calls take no period and concern the whole register; only the
                // attendances are limited to the exported month.
                TProfissional::deletarTodosProfissionais();
                TProfissionalCnesCbo::deletarTodosProfissionaisCnesCbo();
                TAtendimentoIndividualizado::excluirAtendimentosDaCompetencia(mes, ano);
            });
        }
    } catch (const EAbortoSilencioso&) {
        // Stands before the general handler so that a silent stop goes on to the caller without an
        // error message.
        throw;
    } catch (const std::exception& erro) {
        // Read as UTF-8 because toStdString, used for the texts thrown here, produces UTF-8.
        mensagemErro(erroExportacao + QString::fromUtf8(erro.what()));
    }
}

// Goes from the cheapest refusal to the gravest question: nothing to export, then a fuller file
// about to be replaced, then the deletes. False at any point ends the export before the backup.
bool TGrupoProducaoXML::confirmarExportacao(const QString& mes, const QString& ano, const QString& arquivo,
                                            bool auxiliar)
{
    const QString mesAno = mes + QLatin1Char('/') + ano;
    const int atendimentos = TImportacaoExportacaoProducao::contarAtendimentosDaCompetencia(mes, ano);
    // Tested first, so an empty competence never replaces a file exported earlier.
    if (atendimentos == 0) {
        mensagemInformacao(QStringLiteral("A competência %1 não tem atendimentos a exportar nesta estação. "
                                          "Nenhum arquivo foi gravado.")
                               .arg(mesAno));
        return false;
    }
    // A file that cannot be read holds nothing that could be imported.
    int noArquivo = 0;
    if (QFileInfo::exists(arquivo)) {
        try {
            // Only ErroArquivoProducao leaves the count at zero; another exception goes up to the
            // export's handler and stops it.
            noArquivo = TImportacaoExportacaoProducao::contarAtendimentosDoArquivo(arquivo);
        } catch (const ErroArquivoProducao&) {
        }
    }
    // Asks only when attendances would be lost by number: 120 in the file against 100 here asks,
    // while 100 against 100, or no file, goes on without this question.
    if (noArquivo > atendimentos
        && !mensagemConfirmacao(QStringLiteral("Confirmação"),
                                QStringLiteral("O arquivo %1 contém %2 atendimento(s) e a competência %3 tem %4 "
                                               "nesta estação. Substituir o arquivo?")
                                    .arg(QDir::toNativeSeparators(arquivo))
                                    .arg(noArquivo)
                                    .arg(mesAno)
                                    .arg(atendimentos)))
        return false;
    if (!auxiliar)
        return true;
    // Loaded just for their number, to tell the user how many will go.
    const std::size_t profissionais = TProfissional::carregarProfissionais().size();
    return mensagemConfirmacao(QStringLiteral("Confirmação"),
                               QStringLiteral("Os %1 atendimento(s) da competência %2 e os %3 profissional(is) "
                                              "cadastrado(s) serão excluídos desta estação depois de gravados no "
                                              "arquivo. Continuar?")
                                   .arg(atendimentos)
                                   .arg(mesAno)
                                   .arg(profissionais));
}

void TGrupoProducaoXML::btnLocalizarArquivoXMLDaProducaoAmbulatorialClick()
{
    const QString arquivo = escolherArquivo(this, QStringLiteral("Importar Dados"), janela.caminhoAplicacao,
                                            QStringLiteral("Any File (*.*)"), "xml",
                                            QStringLiteral("Arquivo de importação XML inválido."));
    // An empty result leaves the path already in the field. It is shown with the system's
    // separators, which the import turns back before using it.
    if (!arquivo.isEmpty())
        ui->edtCaminhoArquivoXMLProducaoAmbulatorial->setText(QDir::toNativeSeparators(arquivo));
}

void TGrupoProducaoXML::btnImportarArquivoXMLDaProducaoAmbulatorialClick()
{
    // The progress callback handles events during an import, so a second call can arrive while the
    // first is still running; it leaves before touching anything.
    if (importando)
        return;
    QPushButton* localizar = ui->btnLocalizarArquivoXMLDaProducaoAmbulatorial;
    QProgressBar* barra = ui->barraDeProgressoImportacaoDeProducaoAmbulatorial;
    const QString caminho = QDir::fromNativeSeparators(ui->edtCaminhoArquivoXMLProducaoAmbulatorial->text());
    // Returns nothing, which lets each check below warn and leave in a single return statement.
    const auto recusar = [localizar](const QString& aviso) {
        mensagemAviso(aviso);
        localizar->setFocus(Qt::OtherFocusReason);
    };
    if (caminho.isEmpty())
        return recusar(QStringLiteral("Selecione o arquivo a ser importado."));
    const QString nome = QFileInfo(caminho).fileName();
    // The comparison is case-sensitive: a name starting with "voq" is refused.
    if (!nome.startsWith(QLatin1String("VOQ")))
        return recusar(QStringLiteral("O arquivo selecionado não pode ser importado para o KORVA Municipal"));
    // VOQ_<municipality>_<name>_<year>_<month>.xml
    const QString codMunicipio = nome.mid(4, 6);
    // The municipality's name varies in length, so the code is cut from the front and the date
    // from the end. "VOQ_123456_ABC_2024_03.xml" gives "123456", then its last 11 characters
    // "2024_03.xml", of which the first 7 are "2024_03". A name too short leaves the date empty
    // and fails the digit check.
    const QString anoMes = nome.size() >= 11 ? nome.mid(nome.size() - 11, 7) : QString();
    const QString ano = anoMes.left(4);
    const QString mes = anoMes.mid(5, 2);
    if (!digitos(codMunicipio, 6) || !digitos(ano, 4) || !digitos(mes, 2) || anoMes.mid(4, 1) != QLatin1String("_"))
        return recusar(QStringLiteral("Nome do arquivo inválido. Arquivo deve conter a seguinte nomenclatura: "
                                      "VOQ_código do município_nome do município_ano_mês.xml"));

    // One import at a time: the buttons stay disabled while the window repaints.
    importando = true;
    QPushButton* importar = ui->btnImportarArquivoXMLDaProducaoAmbulatorial;
    // Puts back the state each button had rather than enabling it, since the import may be
    // disabled by permission. It runs on every way out, so `importando` cannot stay set after an
    // exception.
    struct Liberar {
        TGrupoProducaoXML* grupo;
        QPushButton* localizar;
        QPushButton* importar;
        bool localizarHabilitado;
        bool importarHabilitado;
        ~Liberar()
        {
            localizar->setEnabled(localizarHabilitado);
            importar->setEnabled(importarHabilitado);
            grupo->importando = false;
        }
    } liberar{this, localizar, importar, localizar->isEnabled(), importar->isEnabled()};
    // Disabled only after `liberar` has kept their states; the other way round it would store
    // false and leave both disabled for good.
    localizar->setEnabled(false);
    importar->setEnabled(false);

    // Ends an import that needs no repeat: done now, or found already imported. The button is
    // enabled here, ahead of the guard, because a disabled widget cannot take the focus.
    const auto concluir = [&] {
        ui->edtCaminhoArquivoXMLProducaoAmbulatorial->clear();
        localizar->setEnabled(liberar.localizarHabilitado);
        localizar->setFocus(Qt::OtherFocusReason);
        barra->setValue(0);
    };
    int semEtnia = 0;
    try {
        // Municipality, month and year come from the file's name. The result is the number of
        // attendances reported further down as lacking an ethnicity.
        semEtnia = TImportacaoExportacaoProducao::importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal(
            caminho, progressoNaBarra(barra), codMunicipio, mes, ano);
    } catch (const EAbortoSilencioso&) {
        throw;
    } catch (const ErroProducaoJaImportada& erro) {
        // Any unit of the file, checked inside the import's transaction.
        mensagemAviso(QString::fromUtf8(erro.what()));
        // Clears the path as a success does: trying this file again would only be refused again.
        concluir();
        return;
    } catch (const ErroBloqueio&) {
        // The path stays in the field, so the user can simply press the import button again later.
        barra->setValue(0);
        mensagemAviso(QStringLiteral("Outra estação está gravando atendimentos neste banco de dados; nada foi "
                                     "importado. Importe o arquivo novamente em alguns instantes."));
        return;
    } catch (const std::exception& erro) {
        // Nothing was written: the path stays, the same file or a corrected one can be imported again.
        mensagemErro(erroImportacao + QString::fromUtf8(erro.what()));
        return;
    }
    // A missing ethnicity does not undo the import; it only adds a note to the success message.
    QString conclusao = QStringLiteral("Importação realizada com sucesso!");
    // The file carries no ethnicity: the BPA-I refuses these until the patients have one.
    if (semEtnia > 0)
        conclusao += QStringLiteral("\n\n%1 atendimento(s) de paciente de raça/cor INDÍGENA (05) sem etnia no "
                                    "cadastro do paciente. Importe o arquivo PACIENTE.xml da estação que os registrou "
                                    "(ou informe a etnia na página Paciente) para completá-los antes de gerar o BPA-I.")
                          .arg(semEtnia);
    mensagemInformacao(conclusao);
    // Comes after the message is closed, so the path and the full bar remain visible behind it.
    concluir();
}
