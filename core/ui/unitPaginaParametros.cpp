#include "core/ui/unitPaginaParametros.h"

#include "core/model/unitEstabelecimento.h"
#include "core/model/unitMunicipio.h"
#include "core/model/unitParametroCritica.h"
#include "core/model/unitParametroEndereco.h"
#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "ui_unitPaginaParametros.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>

#include <array>

namespace {

const QString codigoEstacao = QStringLiteral("1");

// Room for `caracteres` characters like `modelo`, plus the frame of the edit.
int larguraPara(const QWidget* campo, int caracteres, QChar modelo)
{
    return QFontMetrics(campo->font()).horizontalAdvance(QString(caracteres, modelo)) + 16;
}

// Fills a code's combo without its change handler running for every entry;
// nothing is selected.
void preencherCombo(QComboBox* combo, const QStringList& itens)
{
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    combo->addItems(itens);
    combo->setCurrentIndex(-1);
}

// Once the code has all its characters, the entry of that code is selected
// (none when no entry has it).
void selecionarCodigo(QComboBox* combo, const QLineEdit* edit, const QStringList& itens)
{
    if (edit->text().size() >= edit->maxLength())
        combo->setCurrentIndex(getIndiceItem(edit->text(), itens));
}

// One check digit of a CNPJ: the weighted sum of the digits before it.
int digitoCNPJ(const QString& digitos, const std::array<int, 13>& pesos, int quantos)
{
    int soma = 0;
    for (int i = 0; i < quantos; ++i)
        soma += digitos.at(i).digitValue() * pesos[13 - quantos + i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

} // namespace

TPaginaParametros::TPaginaParametros(TfrmPrincipal& janela, QWidget* parent)
    : QWidget(parent)
    , janela(janela)
    , ui(std::make_unique<Ui::TPaginaParametros>())
{
    ui->setupUi(this);

    ajustarLarguras();

    for (QLineEdit* campo : {ui->edPSNome, ui->edPSMunicipio, ui->edEstabSaude, ui->edPSNomeSecretario,
                             ui->edPSEndereco, ui->edPSBairro, ui->edPSCidade, ui->edPSCep, ui->edPSUF, ui->edPSFone,
                             ui->edPSFax, ui->edPSCel, ui->edPSContato, ui->edPSEmail, ui->edPSHomePage})
        exigirMaiusculas(campo);
    janela.ligarNextTab(ui->edPSCNPJ);
    janela.ligarNextTab(ui->edEstabSaude);
    // Month/year and municipality take digits only.
    janela.ligarNumeros(ui->edPSMesAno);
    janela.ligarNumeros(ui->edPSMunicipio);
    // Leaving the code fields and F10.
    for (QLineEdit* campo : {ui->edPSMunicipio, ui->edEstabSaude, ui->edPSNome})
        campo->installEventFilter(this);

    connect(ui->pcPSParamEndereco, &QTabWidget::currentChanged, this, tratador([this] { pcPSParamEnderecoChange(); }));
    connect(ui->edPSDescricaoMunicipio, &QComboBox::currentIndexChanged, this,
            tratador([this] { edPSDescricaoMunicipioChange(); }));
    connect(ui->rbPSCentralizadora, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            executarTratador([this] { rbPSCentralizadoraClick(); });
    });
    connect(ui->rbPSApoio, &QRadioButton::toggled, this, [this](bool marcado) {
        if (marcado)
            executarTratador([this] { rbPSApoioClick(); });
    });
    connect(ui->btPSGravar, &QPushButton::clicked, this, tratador([this] { btPSGravarClick(); }));
    connect(ui->btPSCancelar, &QPushButton::clicked, this, tratador([this] { btPSCancelarClick(); }));

    janela.ligarItemBarra(QStringLiteral("barTulpe"), 1, this, [this] { barTulpeItems1Click(); });
}

TPaginaParametros::~TPaginaParametros() = default;

void TPaginaParametros::changeEvent(QEvent* evento)
{
    QWidget::changeEvent(evento);
    // The window's font reaches the page when it is put into its slot.
    if (evento->type() == QEvent::FontChange && ui->Label352)
        ajustarLarguras();
}

void TPaginaParametros::ajustarLarguras()
{
    // Each edit as wide as what it takes; codes and numbers in digits.
    for (QLineEdit* campo : {ui->edPSCNPJ, ui->edPSMunicipio, ui->edEstabSaude, ui->edPSCep, ui->edPSFone, ui->edPSFax,
                             ui->edPSCel})
        campo->setFixedWidth(larguraPara(campo, campo->maxLength(), QLatin1Char('0')));
    ui->edPSMesAno->setFixedWidth(larguraPara(ui->edPSMesAno, 7, QLatin1Char('0')));
    for (QLineEdit* campo : {ui->edPSNome, ui->edPSNomeSecretario, ui->edPSEndereco, ui->edPSBairro, ui->edPSCidade,
                             ui->edPSUF, ui->edPSContato, ui->edPSEmail, ui->edPSHomePage})
        campo->setFixedWidth(larguraPara(campo, campo->maxLength(), QLatin1Char('N')));
    // The fields stay where they are when a centralizing machine hides the establishment's label.
    ui->layoutCamposParametros->setColumnMinimumWidth(0, ui->Label352->sizeHint().width());
}

bool TPaginaParametros::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        // Only a move to another control counts as leaving: not the window
        // losing the focus to a message box or to another program.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            if (objeto == ui->edPSMunicipio)
                executarTratador([this] { edPSMunicipioExit(); });
            else if (objeto == ui->edEstabSaude)
                executarTratador([this] { edEstabSaudeExit(); });
        }
    } else if (evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F10) {
        auto* campo = qobject_cast<QLineEdit*>(objeto);
        executarTratador([this, campo] { abrirPesquisa(campo); });
    }
    return QWidget::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------
// Opening

void TPaginaParametros::barTulpeItems1Click()
{
    if (const std::unique_ptr<TParametroUsuario> parametro = TParametroUsuario::buscarParametroUsuario()) {
        const std::unique_ptr<TParametroEndereco> endereco = TParametroEndereco::buscarParametroEndereco();
        // The critique row is read and not used.
        TParametroCritica::buscarParametroCriticas(codigoEstacao);

        ui->edPSCNPJ->setText(parametro->getCnpj());
        ui->edPSNome->setText(parametro->getNome());
        ui->edPSUF->setText(parametro->getUf());
        // A closed station keeps what is typed: the new competence.
        if (janela.estadoSistema != QLatin1Char('F')) {
            const QString competencia = parametro->getCompetencia();
            ui->edPSMesAno->setText(competencia.left(2) + QLatin1Char('/') + competencia.mid(2, 4));
        }

        // The role is chosen once; a stored role is shown and stays.
        const QString papel = parametro->getFlgCentralizadora().toUpper();
        if (papel == QLatin1String("S")) {
            ui->rbPSCentralizadora->setChecked(true);
            ui->gbTipoMaquinaParametroSistema->setEnabled(false);
        } else if (papel == QLatin1String("N")) {
            ui->rbPSApoio->setChecked(true);
            ui->gbTipoMaquinaParametroSistema->setEnabled(false);
        } else {
            ui->gbTipoMaquinaParametroSistema->setEnabled(true);
        }

        // The municipality and the unit as the station's row found them; an
        // empty code means the row's code matched nothing.
        const QString codMunicipio = parametro->getMunicipio().getCodigo();
        if (!codMunicipio.isEmpty()) {
            ui->edPSMunicipio->setText(codMunicipio);
            edPSMunicipioExit();
        }
        const QString codCnesDv = parametro->getUnidadeSaude().getCodCnesDv();
        if (!codCnesDv.isEmpty()) {
            ui->edEstabSaude->setText(codCnesDv);
            edEstabSaudeExit();
        }

        if (endereco) {
            ui->edPSNomeSecretario->setText(endereco->getSecretario());
            ui->edPSEndereco->setText(endereco->getEndereco());
            ui->edPSBairro->setText(endereco->getBairro());
            ui->edPSCidade->setText(endereco->getCidade());
            ui->edPSCep->setText(endereco->getCep());
            ui->edPSUF->setText(endereco->getUf());
            ui->edPSFone->setText(endereco->getFone());
            ui->edPSFax->setText(endereco->getFax());
            ui->edPSCel->setText(endereco->getCelular());
            ui->edPSContato->setText(endereco->getContato());
            ui->edPSEmail->setText(endereco->getEmail());
            ui->edPSHomePage->setText(endereco->getHome());
        }
    }

    ui->pcPSParamEndereco->setCurrentIndex(0);
    janela.abrirPaginaDoItem(janela.itemBarra(QStringLiteral("barTulpe"), 1));
    ui->edPSCNPJ->setFocus(Qt::OtherFocusReason);
}

void TPaginaParametros::pcPSParamEnderecoChange()
{
    if (ui->pcPSParamEndereco->currentWidget() == ui->TabSheet6)
        ui->edPSNomeSecretario->setFocus(Qt::OtherFocusReason);
    else
        ui->edPSCNPJ->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Code fields

void TPaginaParametros::edPSMunicipioExit()
{
    const QString codigo = ui->edPSMunicipio->text();
    QStringList itens;
    if (!codigo.isEmpty()) {
        for (const auto& municipio : TMunicipio::buscarMunicipios(codigo))
            itens << municipio->getCodigo() + QStringLiteral(" - ") + municipio->getDescricao();
    }
    preencherCombo(ui->edPSDescricaoMunicipio, itens);
    selecionarCodigo(ui->edPSDescricaoMunicipio, ui->edPSMunicipio, itens);
}

void TPaginaParametros::edPSDescricaoMunicipioChange()
{
    if (ui->edPSDescricaoMunicipio->currentIndex() < 0)
        return;
    ui->edPSMunicipio->setText(ui->edPSDescricaoMunicipio->currentText().section(QLatin1Char('-'), 0, 0).trimmed());
}

void TPaginaParametros::edEstabSaudeExit()
{
    const QString codigo = ui->edEstabSaude->text();
    QStringList itens;
    if (!codigo.isEmpty()) {
        // Exactly that code, in any municipality.
        for (const auto& estabelecimento : TEstabelecimento::buscarEstabelecimento(QString(), codigo))
            itens << estabelecimento->getCodCnesDv() + QStringLiteral(" - ") + estabelecimento->getRazaoSocial()
                         + QStringLiteral(" -> ") + estabelecimento->getNome();
    }
    preencherCombo(ui->cbEstabSaude, itens);
    selecionarCodigo(ui->cbEstabSaude, ui->edEstabSaude, itens);
}

TPaginaParametros::CamposPesquisa TPaginaParametros::camposPesquisa() const
{
    return {ui->edPSMunicipio, ui->edPSDescricaoMunicipio, ui->edPSNome, ui->edEstabSaude, ui->cbEstabSaude};
}

void TPaginaParametros::abrirPesquisa(QLineEdit* campo)
{
    if (campo)
        emit pesquisaSolicitada(campo);
}

// ---------------------------------------------------------------------------
// Role

void TPaginaParametros::rbPSCentralizadoraClick()
{
    ui->edEstabSaude->clear();
    preencherCombo(ui->cbEstabSaude, {});
    ui->Label352->hide();
    ui->edEstabSaude->hide();
    ui->cbEstabSaude->hide();
}

void TPaginaParametros::rbPSApoioClick()
{
    ui->Label352->show();
    ui->edEstabSaude->show();
    ui->cbEstabSaude->show();
}

void TPaginaParametros::marcarPapel(const QString& papel)
{
    if (papel == QLatin1String("S"))
        ui->rbPSCentralizadora->setChecked(true);
    else if (papel == QLatin1String("N"))
        ui->rbPSApoio->setChecked(true);
}

bool TPaginaParametros::maquinaDeApoio() const
{
    return ui->rbPSApoio->isChecked();
}

void TPaginaParametros::habilitarCompetencia()
{
    ui->edPSMesAno->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Checks

bool TPaginaParametros::validarCNPJ(const QString& cnpj)
{
    QString digitos;
    if (cnpj.size() == 18 && cnpj.at(2) == QLatin1Char('.') && cnpj.at(6) == QLatin1Char('.')
        && cnpj.at(10) == QLatin1Char('/') && cnpj.at(15) == QLatin1Char('-'))
        digitos = cnpj.mid(0, 2) + cnpj.mid(3, 3) + cnpj.mid(7, 3) + cnpj.mid(11, 4) + cnpj.mid(16, 2);
    else if (cnpj.size() == 14)
        digitos = cnpj;
    else
        return false;

    for (const QChar caractere : digitos) {
        if (caractere < QLatin1Char('0') || caractere > QLatin1Char('9'))
            return false;
    }
    static constexpr std::array<int, 13> pesos = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    if (digitoCNPJ(digitos, pesos, 12) != digitos.at(12).digitValue()
        || digitoCNPJ(digitos, pesos, 13) != digitos.at(13).digitValue())
        return false;
    // "00000000000000" has right check digits and is still no CNPJ.
    return digitos != QString(14, digitos.at(0));
}

QString TPaginaParametros::textoMesAno() const
{
    return ui->edPSMesAno->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

bool TPaginaParametros::validarParametrosSistema()
{
    const auto recusar = [](QWidget* campo, const QString& texto) {
        mensagemAviso(texto);
        campo->setFocus(Qt::OtherFocusReason);
        return false;
    };

    if (!validarCNPJ(ui->edPSCNPJ->text()))
        return recusar(ui->edPSCNPJ, QStringLiteral("CNPJ inválido!"));
    if (ui->edPSNome->text().trimmed().isEmpty())
        return recusar(ui->edPSNome, QStringLiteral("Descrição não foi preenchido corretamente!"));

    const QString mesAno = textoMesAno();
    const QString textoMes = mesAno.section(QLatin1Char('/'), 0, 0).trimmed();
    const QString textoAno = mesAno.section(QLatin1Char('/'), 1).trimmed();
    // A text that is no number reads as 0.
    const int mes = textoMes.toInt();
    const int ano = textoAno.toInt();
    if (mes < 1 || mes > 12 || ano < 1980)
        return recusar(ui->edPSMesAno, QStringLiteral("Mes/Ano inválido!"));
    if (removerCaracteres(mesAno, QStringLiteral("/")).trimmed().isEmpty() || textoMes.size() < 2
        || textoAno.size() < 4)
        return recusar(ui->edPSMesAno, QStringLiteral("Mes/Ano inválido!"));

    // The codes as they are typed now, looked up as on leaving their fields:
    // the button may have been pressed (Alt+G) without leaving them.
    edPSMunicipioExit();
    if (ui->edPSMunicipio->text().trimmed().isEmpty() || ui->edPSDescricaoMunicipio->currentText().trimmed().isEmpty())
        return recusar(ui->edPSMunicipio, QStringLiteral("Município não foi preenchido corretamente!"));
    if (ui->rbPSApoio->isChecked())
        edEstabSaudeExit();
    if (ui->rbPSApoio->isChecked()
        && (ui->edEstabSaude->text().trimmed().isEmpty() || ui->cbEstabSaude->currentText().trimmed().isEmpty()))
        return recusar(ui->edEstabSaude, QStringLiteral("Estabelecimento de Saúde não foi preenchido corretamente!"));
    return true;
}

// ---------------------------------------------------------------------------
// Save and cancel

bool TPaginaParametros::gravarParametrosSistema()
{
    const bool atualizacao = TParametroUsuario::buscarParametroUsuario() != nullptr;

    TParametroUsuario parametro;
    parametro.setCodigo(codigoEstacao);
    parametro.setCnpj(ui->edPSCNPJ->text());
    parametro.setNome(ui->edPSNome->text());
    parametro.setUf(ui->edPSUF->text());
    parametro.setCompetencia(removerCaracteres(textoMesAno(), QStringLiteral("/")));
    parametro.getMunicipio().setCodigo(ui->edPSMunicipio->text());
    // Empty for a centralizing machine, whose unit fields were cleared.
    parametro.getUnidadeSaude().setCodCnesDv(ui->edEstabSaude->text());
    parametro.setFlgCentralizadora(ui->rbPSCentralizadora->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    // The old row goes only together with the insert of the new one: when the
    // insert fails (its box is shown) the station stays as it was.
    if (TParametroUsuario::gravarParametroUsuario(&parametro) < 0)
        return false;

    TParametroEndereco endereco;
    endereco.setCodigo(codigoEstacao);
    endereco.setSecretario(ui->edPSNomeSecretario->text());
    endereco.setEndereco(ui->edPSEndereco->text());
    endereco.setBairro(ui->edPSBairro->text());
    endereco.setCidade(ui->edPSCidade->text());
    endereco.setCep(ui->edPSCep->text());
    endereco.setUf(ui->edPSUF->text());
    endereco.setFone(ui->edPSFone->text());
    endereco.setFax(ui->edPSFax->text());
    endereco.setCelular(ui->edPSCel->text());
    endereco.setContato(ui->edPSContato->text());
    endereco.setEmail(ui->edPSEmail->text());
    endereco.setHome(ui->edPSHomePage->text());
    // Every address row is replaced, rows left from before the first save too,
    // so the one row joins the station's on the code "1". A failure shows its
    // box and keeps the rows there were; the station itself is saved by then.
    const bool enderecoGravado = TParametroEndereco::gravarParametroEndereco(&endereco) >= 0;

    if (atualizacao)
        TParametroCritica::deletarTodosParametros();

    janela.mostrarCabecalho(ui->edPSNome->text());
    janela.competenciaAtual = textoMesAno();
    for (int indice : {0, 1}) {
        if (TJvXPBarItem* item = janela.itemBarra(QStringLiteral("barTulpe"), indice))
            item->setEnabled(false);
    }
    janela.estadoSistema = QLatin1Char('A');

    if (enderecoGravado)
        mensagemInformacao(atualizacao ? QStringLiteral("Atualização realizada com sucesso!")
                                       : QStringLiteral("Gravação realizada com sucesso!"));
    ui->pcPSParamEndereco->setCurrentIndex(0);
    return true;
}

void TPaginaParametros::btPSGravarClick()
{
    if (!validarParametrosSistema() || !gravarParametrosSistema())
        return;
    janela.ConfigurarStatusSistema();
    janela.voltarPaginaInicial(TfrmPrincipal::Retorno::permissoesAntes);
}

void TPaginaParametros::btPSCancelarClick()
{
    ui->pcPSParamEndereco->setCurrentIndex(0);
    janela.voltarPaginaInicial();
}
