/*
 * Writes the patient table to an XML packet and reads such a packet back, behind two buttons and a
 * gauge. Export reads the table through the DAO into one packet and saves it. Import goes through
 * the chosen file twice: verificarArquivo first builds and discards a patient from each record, so
 * a fault is told before anything is written and the total is known; then the DAO pulls the
 * patients one by one and stores them. Both passes use pacienteDaLinha with the same column widths
 * and codes, which are loaded once per import.
 */
#include "production/exchange/unitIntercambioPacientes.h"

#include "core/db/unitFirebirdDAO.h"
#include "core/db/unitPacoteDados.h"
#include "core/model/unitEntidade.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "production/model/unitPaciente.h"
#include "production/firebird/unitFirebirdCodigosCadastrados.h"
#include "production/model/unitPacienteDAO.h"
#include "production/rules/unitRegrasAtendimento.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The packet's columns, as the patient table names them.
const QStringList colunasPaciente = {
    QStringLiteral("COD"),          QStringLiteral("NOME"),           QStringLiteral("CNS"),
    QStringLiteral("DATANASC"),     QStringLiteral("SEXO"),           QStringLiteral("COD_RACA"),
    QStringLiteral("ETNIA"),        QStringLiteral("COD_MUN"),        QStringLiteral("COD_TIPO_LOGRADOURO"),
    QStringLiteral("DSC_ENDERECO"), QStringLiteral("NUM_NUMERO"),     QStringLiteral("DSC_BAIRRO"),
    QStringLiteral("NUM_TELEFONE"), QStringLiteral("DSC_COMPLEMENTO"), QStringLiteral("DSC_EMAIL"),
    QStringLiteral("NUM_CEP")};

// The patient of a record. The file's code belongs to the other station;
// here the patient gets the next free one. A text longer than its column
// (larguras: the patient table's, by column) or a value the patient rules
// refuse (its codes looked up in `codigos`) refuses the file.
TPaciente pacienteDaLinha(const TLinhaPacote& l, const QHash<QString, int>& larguras, const CodigosCadastrados& codigos)
{
    // Each text is read with its own column's width, so one that is too long is refused while the
    // file is read and not by the database in the middle of the writing.
    const auto texto = [&](const char* coluna) {
        return l.texto(QLatin1String(coluna), larguras.value(QLatin1String(coluna)));
    };
    TPaciente p;
    // The CNS goes through chave, not texto: it is the value by which a patient is known here, and
    // a record without it is refused.
    p.setCNS(l.chave(QStringLiteral("CNS"), larguras.value(QStringLiteral("CNS"))));
    p.setNome(texto("NOME"));
    p.setDataNascimento(texto("DATANASC"));
    p.setSexo(texto("SEXO"));
    p.setRacaCor(texto("COD_RACA"));
    p.setEtnia(texto("ETNIA"));
    // The raw values are gathered first because the rules judge them together with the registers'
    // codes; none of the four is put into the patient before the check below has passed.
    const CamposPaciente valores{.codMunicipio = l.texto(QStringLiteral("COD_MUN")),
                                 .codigoLogradouro = l.texto(QStringLiteral("COD_TIPO_LOGRADOURO")),
                                 .numeroEndereco = l.texto(QStringLiteral("NUM_NUMERO")),
                                 .telefone = texto("NUM_TELEFONE")};
    // The record's number goes into the message, so the user can find it: "O registro 3 do
    // arquivo: ...". Throwing here serves both passes: in the first nothing has been written, in
    // the second the exception leaves through the DAO's import.
    if (const auto regra = verificarCamposPaciente(valores, codigos))
        throw ErroPacote(QStringLiteral("O registro %1 do arquivo: %2. Nada foi importado.")
                             .arg(l.numero())
                             .arg(regra->texto)
                             .toStdString());
    p.getMunicipio().setCodigo(valores.codMunicipio);
    p.getTipoLogradouro().setCodigo(valores.codigoLogradouro);
    p.setEndereco(texto("DSC_ENDERECO"));
    p.setNumero(valores.numeroEndereco);
    p.setBairro(texto("DSC_BAIRRO"));
    // The width was checked on the text as the file gives it; what is stored is the result of
    // algarismosDe.
    p.setTelefone(algarismosDe(valores.telefone));
    p.setComplemento(texto("DSC_COMPLEMENTO"));
    p.setEmail(texto("DSC_EMAIL"));
    p.setCEP(texto("NUM_CEP"));
    return p;
}

// Every record of the file read once, before anything is written: the
// packet's columns, the CNS of each record and at least one record. The
// records counted.
int verificarArquivo(const QString& arquivo, const QHash<QString, int>& larguras, const CodigosCadastrados& codigos)
{
    TLeitorPacote leitor(arquivo);
    int registros = 0;
    while (leitor.proximaLinha()) {
        // Checked at the first record, before pacienteDaLinha asks for the columns, so a packet of
        // another table is refused for its columns and not for some value.
        if (registros++ == 0)
            leitor.pacote().exigirColunas(colunasPaciente);
        // The patient is thrown away; the call is made for the exceptions it raises.
        pacienteDaLinha(leitor.linha(), larguras, codigos);
    }
    // A file without records never entered the loop, so its columns are checked here. That comes
    // before the check for records: an empty packet of the wrong kind is told as the wrong kind.
    leitor.pacote().exigirColunas(colunasPaciente);
    leitor.pacote().exigirRegistros();
    return registros;
}

} // namespace

TIntercambioPacientes::TIntercambioPacientes(QWidget* grupo)
    : QObject(grupo)
{
    // Everything created here gets the group as its parent or enters its layout, so Qt deletes it
    // with the group and no destructor is needed. The row has no parent until addLayout takes it
    // in.
    auto* layout = new QVBoxLayout(grupo);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* linha = new QHBoxLayout;
    exportar = new QPushButton(QStringLiteral("Exportar"), grupo);
    exportar->setObjectName(QStringLiteral("btnExportarPaciente"));
    importar = new QPushButton(QStringLiteral("Importar"), grupo);
    importar->setObjectName(QStringLiteral("btnImportarPaciente"));
    linha->addWidget(exportar);
    linha->addWidget(importar);
    linha->addStretch();
    progresso = new QProgressBar(grupo);
    progresso->setObjectName(QStringLiteral("barraDeProgressoExportacaoImportacaoDePaciente"));
    progresso->setRange(0, 100);
    progresso->setValue(0);
    layout->addLayout(linha);
    layout->addWidget(progresso);
    // With this object as the context, Qt drops the connection when the object is destroyed, so
    // the captured pointer is not used after that.
    connect(exportar, &QPushButton::clicked, this, tratador([this] { btnExportarPacienteClick(); }));
    connect(importar, &QPushButton::clicked, this, tratador([this] { btnImportarPacienteClick(); }));
}

QWidget* TIntercambioPacientes::montar()
{
    auto* grupo = new QWidget;
    // The pointer is not kept: the constructor makes the group the parent, and the object lives as
    // long as the group. The caller owns the group until it is placed in a page.
    new TIntercambioPacientes(grupo);
    return grupo;
}

void TIntercambioPacientes::btnExportarPacienteClick()
{
    try {
        // The table is read whole before the folder or the file is touched, so a failed read
        // leaves an earlier export as it was.
        const TPacoteDados pacote = comDAO(&TDAOFactory::getPacienteDAO,
                                           [](TPacienteDAO& dao) { return dao.lerPacotePacientes(); });
        if (pacote.quantidadeLinhas() == 0) {
            mensagemInformacao(QStringLiteral("A tabela de Pacientes está VAZIA!!!"));
            return;
        }
        const QString pasta = pastaExportacao();
        // The gauge has only two steps here: 50 once the table is read, 100 once the file is
        // written. Unlike in the import, it does not follow the records.
        progresso->setValue(50);
        pacote.gravar(QDir(pasta).filePath(QStringLiteral("PACIENTE.xml")));
        progresso->setValue(100);
        mensagemInformacao(QStringLiteral("O arquivo XML de PACIENTE foi gerado no diretório ")
                           + QDir::toNativeSeparators(pasta));
        progresso->setValue(0);
    } catch (const std::exception& erro) {
        // The gauge goes back before the message on this path, so a failed export does not leave
        // it standing at 50.
        progresso->setValue(0);
        mensagemErro(QStringLiteral("Ocorreu algum problema durante a exportação do arquivo XML. Erro: ")
                     + QString::fromUtf8(erro.what()));
    }
}

void TIntercambioPacientes::btnImportarPacienteClick()
{
    Escolha escolha;
    escolha.tipo = TipoEscolha::AbrirArquivo;
    escolha.titulo = QStringLiteral("Importar Dados");
    escolha.pastaInicial = pastaExportacao();
    // An empty name means that no file was chosen; the method ends before the gauge or the button
    // has been changed.
    const QString arquivo = Plataforma::atual().escolher(exportar->window(), escolha);
    if (arquivo.isEmpty())
        return;
    try {
        // Both are loaded before the first pass and shared with the second, so a record is judged
        // by the same widths and codes each time.
        const QHash<QString, int> larguras = largurasDeTexto(QStringLiteral("PACIENTE"));
        // The registers' codes once, not a query a record.
        const CodigosCarregados codigos = TFirebirdCodigosCadastrados().ler();
        // Besides refusing a bad file early, this pass gives the total for the gauge, which
        // reading one record at a time could not tell beforehand.
        const int registros = verificarArquivo(arquivo, larguras, codigos);
        // The gauge in percent; the window repaints when it moves.
        const auto acompanhar = [this](int feitos, int total) {
            // 50 of 200 gives 25. The product is taken in 64 bits because feitos times 100 passes
            // the range of a 32-bit int above 21,474,836 records; a total of 0 counts as 1 to
            // avoid a division by zero.
            const int porcento = static_cast<int>(qint64(feitos) * 100 / std::max(total, 1));
            if (porcento == progresso->value())
                return;
            // Comes only when the whole percentage changes, so a large file does not repaint at
            // each record. processEvents also delivers clicks, which is why the import button is
            // disabled before the DAO starts.
            progresso->setValue(porcento);
            QCoreApplication::processEvents();
        };
        // Restores the gauge on every way out. On an exception the destructors run before the
        // handler's body, so the gauge is at 0 and the button enabled when the error is told; on
        // success they run after the confirmation.
        struct Zerar {
            QProgressBar* barra;
            ~Zerar() { barra->setValue(0); }
        } zerar{progresso};
        importar->setEnabled(false);
        struct Liberar {
            QPushButton* botao;
            ~Liberar() { botao->setEnabled(true); }
        } liberar{importar};
        // Read again as it is written: only one record is held at a time.
        TLeitorPacote leitor(arquivo);
        // The DAO calls this for each patient until it gives false. It captures by reference, so
        // it must not outlive this block. The rules are applied again, so a file changed since the
        // first pass is still checked.
        const auto proximo = [&leitor, &larguras, &codigos](TPaciente& paciente) {
            if (!leitor.proximaLinha())
                return false;
            paciente = pacienteDaLinha(leitor.linha(), larguras, codigos);
            return true;
        };
        // Known patients, also those another station stores meanwhile, are never
        // changed, but for the ethnicity an indigenous one was stored without.
        comDAO(&TDAOFactory::getPacienteDAO,
               [&](TPacienteDAO& dao) { return dao.importarPacientes(proximo, registros, acompanhar); });
        Mensagem confirmacao;
        confirmacao.tipo = TipoMensagem::Informacao;
        confirmacao.titulo = QStringLiteral("Confirmação");
        confirmacao.texto = QStringLiteral("Importação Realizada com Sucesso!");
        Plataforma::atual().mostrarMensagem(confirmacao);
    } catch (const ErroBloqueio&) {
        // A warning and not an error: the file is not at fault, and the same import can succeed
        // once the other station has finished.
        mensagemAviso(QStringLiteral("Outra estação está gravando pacientes neste banco de dados; nada foi importado. "
                                     "Importe o arquivo novamente em alguns instantes."));
    } catch (const ErroBanco& erro) {
        // What the database said is for the log.
        registrarNoLogDeErros(QStringLiteral("unitIntercambioPacientes"), QStringLiteral("btnImportarPacienteClick"),
                              QString::fromUtf8(erro.what()));
        mensagemErro(QStringLiteral("Houve algum erro no processo de importação! O banco de dados recusou um registro "
                                    "do arquivo (o motivo está no erro.log). Nada foi importado."));
    } catch (const std::exception& erro) {
        // Faults of the file arrive here with a text already worded for the user, so it is shown
        // as it is. The messages were built as UTF-8 by toStdString, hence fromUtf8. This handler
        // stays last, since the first one that matches is taken.
        mensagemErro(QStringLiteral("Houve algum erro no processo de importação! ") + QString::fromUtf8(erro.what()));
    }
}
