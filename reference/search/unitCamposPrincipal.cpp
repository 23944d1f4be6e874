#include "reference/search/unitCamposPrincipal.h"

#include "core/model/unitMunicipio.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "reference/model/codigos/unitCEP.h"
#include "reference/model/codigos/unitEstadoNutricional.h"
#include "reference/model/codigos/unitRacaCor.h"
#include "reference/model/codigos/unitSaidaPaciente.h"
#include "reference/model/codigos/unitTipoAtendimento.h"
#include "reference/model/codigos/unitTipoDemanda.h"
#include "reference/model/codigos/unitTipoLogradouro.h"
#include "reference/model/codigos/unitTipoTratamento.h"
#include "reference/model/codigos/unitTratamentoTFD.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

const QString cpfVazio = QStringLiteral("   .   .   -  ");

// The items into the combo, nothing selected, and the item of that code when there is one.
void preencher(QComboBox* combo, const QStringList& itens)
{
    combo->clear();
    combo->addItems(itens);
    combo->setCurrentIndex(-1);
}

template <class T>
T* achar(QWidget* raiz, const char* nome)
{
    return raiz ? raiz->findChild<T*>(QString::fromLatin1(nome)) : nullptr;
}

void preencherCombos(QWidget* raiz, std::initializer_list<const char*> nomes, const QStringList& itens)
{
    for (const char* nome : nomes)
        if (auto* combo = achar<QComboBox>(raiz, nome))
            preencher(combo, itens);
}

template <class Lista, class Codigo>
QStringList itensDe(const Lista& lista, Codigo codigo)
{
    QStringList itens;
    for (const auto& item : lista)
        itens << codigo(*item) + QLatin1Char('-') + item->getDescricao();
    return itens;
}

} // namespace

void carregarMunicipio(QLineEdit* codigo, QComboBox* combo, QTabWidget* paginas, QLineEdit* tipoLogradouro,
                       QLineEdit* telefone, QComboBox* proximo, const QString& modo)
{
    combo->clear();
    const QString texto = codigo->text();
    if (texto.isEmpty())
        return;
    const auto municipios = TMunicipio::buscarMunicipios(texto);
    if (municipios.empty()) {
        mensagemAviso(QStringLiteral("Município inválido."));
        codigo->clear();
        combo->clear();
        codigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    QStringList itens;
    for (const auto& municipio : municipios)
        itens << municipio->getCodigo() + QStringLiteral(" - ") + municipio->getDescricao();
    preencher(combo, itens);
    if (texto.size() >= codigo->maxLength())
        combo->setCurrentIndex(getIndiceItem(texto, itens));
    if (!paginas)
        return;
    const bool cadastrar = modo == QLatin1String("cadastrar");
    if (cadastrar && paginas->count() > 1)
        paginas->setCurrentIndex(1);
    const bool enderecoAtivo = paginas->currentIndex() == 1;
    if (tipoLogradouro && tipoLogradouro->isEnabled() && cadastrar && tipoLogradouro->text().isEmpty() && enderecoAtivo)
        tipoLogradouro->setFocus(Qt::OtherFocusReason);
    else if (enderecoAtivo && tipoLogradouro && !tipoLogradouro->text().isEmpty() && telefone)
        telefone->setFocus(Qt::OtherFocusReason);
    else if (proximo)
        proximo->setFocus(Qt::OtherFocusReason);
}

bool validarCampoCEP(QLineEdit* cep, QLineEdit* cnsPaciente, QLineEdit* municipio,
                     const std::function<void()>& sairMunicipio)
{
    // The mask leaves only the digits.
    QString numero = cep->text();
    numero.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (numero.isEmpty())
        return true;
    if (numero.trimmed().size() < 8 && cnsPaciente && !cnsPaciente->text().isEmpty()) {
        mensagemAviso(QStringLiteral("Quantidade de digitos inválidos para o CEP."));
        cep->clear();
        cep->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (validarCEP(numero)) {
        if (const auto encontrado = buscarMunicipioPorCEP(numero)) {
            if (municipio)
                municipio->setText(encontrado->getCodigo());
            if (sairMunicipio)
                sairMunicipio();
        }
        return true;
    }
    mensagemAviso(QStringLiteral("CEP inválido. Por favor corrija."));
    cep->setFocus(Qt::OtherFocusReason);
    return false;
}

void carregarTipoLogradouro(QLineEdit* codigo, QComboBox* combo)
{
    combo->clear();
    const QString texto = codigo->text();
    if (texto.isEmpty())
        return;
    const auto tipos = TTipoLogradouro::pesquisarTiposLogradouroPorCodigo(texto);
    if (tipos.empty()) {
        mensagemAviso(QStringLiteral("Tipo de Logradouro inválido."));
        codigo->clear();
        combo->clear();
        codigo->setFocus(Qt::OtherFocusReason);
        return;
    }
    QStringList itens;
    for (const auto& tipo : tipos)
        itens << tipo->getCodigo() + QStringLiteral(" - ") + tipo->getDescricao();
    preencher(combo, itens);
    combo->setCurrentIndex(getIndiceItem(texto, itens));
}

void carregarComboTipoAtendimento(QWidget* raiz)
{
    preencherCombos(raiz, {"cbTipoAtendimento", "cbTipoAtend", "cbTipoAtendimentoOdonto"},
                    itensDe(TTipoAtendimento::buscarTiposAtendimento(), [](const auto& t) { return t.getCod(); }));
}

void carregarComboRacaCor(QWidget* raiz)
{
    preencherCombos(raiz, {"cbRacaCor", "cbRacaCorPaciente", "cbRacaCorOdonto"},
                    itensDe(TRacaCor::buscarRacaCor(), [](const auto& t) { return t.getCodigo(); }));
}

void carregarComboSaidaPaciente(QWidget* raiz)
{
    preencherCombos(raiz, {"cbspaciente", "cbSPacienteOdonto"},
                    itensDe(TSaidaPaciente::carregarSaidaPaciente(), [](const auto& t) { return t.getCod(); }));
}

void carregarComboTratamentoTFD(QWidget* raiz)
{
    preencherCombos(raiz, {"cbTratamentoTFD"},
                    itensDe(TTratamentoTFD::carregarTratamentoTFD(), [](const auto& t) { return t.getCodigo(); }));
}

void carregarComboTipoTratamento(QWidget* raiz)
{
    preencherCombos(raiz, {"cbTipoTratamentoOdonto"},
                    itensDe(TTipoTratamento::carregarTipoTratamento(), [](const auto& t) { return t.getCod(); }));
}

void carregarComboTipoDemanda(QWidget* raiz)
{
    preencherCombos(raiz, {"cbTipoDemandaOdonto"},
                    itensDe(TTipoDemanda::carregarTipoDemanda(), [](const auto& t) { return t.getCod(); }));
}

void carregarComboEstadoNutricional(QWidget* raiz)
{
    preencherCombos(raiz, {"cbenutricional"},
                    itensDe(TEstadoNutricional::buscarEstadoNutricional(), [](const auto& t) { return t.getCod(); }));
}

QString obterIndicadorCEO(const QComboBox* combo)
{
    return combo->currentIndex() == 0 ? QStringLiteral("N") : QStringLiteral("S");
}

void validarCPFObrigatorio(QLineEdit* cpf, const QString& mensagem)
{
    QString texto = cpf->displayText();
    if (cpf->text().isEmpty() || texto == cpfVazio || texto.remove(QRegularExpression(QStringLiteral("[ .\\-_]"))).isEmpty()) {
        mensagemAviso(mensagem);
        cpf->setFocus(Qt::OtherFocusReason);
        abortarSilenciosamente();
    }
}

void limparCamposEstabelecimento(QWidget* raiz)
{
    for (const char* nome : {"edtCNESEstabelecimentoSaude", "edtNomeEstabelecimentoSaude",
                             "edtRazaoSocialEstabelecimentoSaude", "edtCodigoSIASUSEstabelecimentoSaude",
                             "edtMunicipioEstabelecimentoSaude", "edtCNESControleEstabelecimentoSaude"})
        if (auto* edit = achar<QLineEdit>(raiz, nome))
            edit->clear();
    if (auto* combo = achar<QComboBox>(raiz, "cbNomeMunicipioEstabelecimentoSaude"))
        combo->clear();
    if (auto* combo = achar<QComboBox>(raiz, "cbIndicadorCEOEstabelecimentoSaude"))
        combo->setCurrentIndex(-1);
}

namespace {

void esvaziar(QWidget* raiz, std::initializer_list<const char*> nomes)
{
    for (const char* nome : nomes) {
        QWidget* controle = achar<QWidget>(raiz, nome);
        if (auto* edit = qobject_cast<QLineEdit*>(controle))
            edit->clear();
        else if (auto* label = qobject_cast<QLabel*>(controle))
            label->clear();
    }
}

void limparCombos(QWidget* raiz, std::initializer_list<const char*> nomes)
{
    for (const char* nome : nomes)
        if (auto* combo = achar<QComboBox>(raiz, nome))
            combo->clear();
}

void desmarcar(QWidget* raiz, std::initializer_list<const char*> nomes)
{
    for (const char* nome : nomes)
        if (auto* combo = achar<QComboBox>(raiz, nome))
            combo->setCurrentIndex(-1);
}

void definir(QWidget* raiz, const char* nome, const QString& texto)
{
    if (auto* edit = achar<QLineEdit>(raiz, nome))
        edit->setText(texto);
}

void mostrarVazio(QWidget* raiz, const char* nome)
{
    if (auto* edit = achar<QLineEdit>(raiz, nome)) {
        edit->setVisible(true);
        edit->clear();
    }
}

} // namespace

void limparCamposAtendimento(QWidget* raiz, int modo, QString* modoPaciente)
{
    if (modo != 0 && modo != 1)
        return;
    const bool tudo = modo == 0;

    esvaziar(raiz, {"edPSCodigoAtendimentoConsolidado", "edPSCodigoAtendimentoIndividualizado", "edPSCodigoProfissional",
                    "edPSCodProcedencia", "edPSCodMorbidade", "edPSIdade", "edPSQuantidade"});
    if (tudo) {
        esvaziar(raiz, {"edPSCnsCons", "edPSCbo", "edPSPrograma", "edPSProcedimento"});
        limparCombos(raiz, {"cbCnsCons", "cbCbo", "cbPrograma", "cbProcedimento"});
        esvaziar(raiz, {"edPSCboInd", "edPSProgramaInd", "edPSServicoClassInd", "edPSProcedimentoInd",
                        "edPSCnsProfissional", "edPSCidInd"});
        limparCombos(raiz, {"cbCboInd", "cbProgramaInd", "cbServicoClassInd", "cbProcedimentoInd", "cbCns", "cbCidInd"});
    }

    // The patient of the individualized page.
    esvaziar(raiz, {"edPSCnsPaciente", "edPSNomeInd", "lblidade", "edPSEtnia", "edPSDataNascimentoInd",
                    "edPSNumAutorizacaoInd", "lblDataNascimento"});
    desmarcar(raiz, {"cbSexo"});
    mostrarVazio(raiz, "edIdade");

    // Amounts and resources.
    definir(raiz, "edPSQuantidadeInd", QStringLiteral("1"));
    esvaziar(raiz, {"edpc", "edrd", "edcco", "eduso", "edou"});

    // Address tabs of the individualized and odontology pages.
    for (const char* nome : {"pgDadosPacienteInd", "pgDadosPacienteOdonto"})
        if (auto* paginas = achar<QTabWidget>(raiz, nome))
            paginas->setCurrentIndex(0);
    esvaziar(raiz, {"edPSCodigoLogradouroInd", "edPSEnderecoInd", "edPSComplementoEnderecoInd", "edPSBairroInd",
                    "edPSNumeroEnderecoInd", "edPSCEPInd", "edPSTelefoneInd", "edPSEmailInd", "edPSCodigoLogradouroOdonto",
                    "edPSEnderecoOdonto", "edPSComplementoEnderecoOdonto", "edPSBairroOdonto", "edPSNumeroEnderecoOdonto",
                    "edPSCEPOdonto", "edPSTelefoneOdonto", "edPSEmailOdonto"});
    desmarcar(raiz, {"cbLogradouroPacienteInd", "cbLogradouroPacienteOdonto"});

    if (!tudo) {
        // The patient page's address.
        esvaziar(raiz, {"edtLogradouroPaciente", "edtEnderecoPaciente", "edtBairroPaciente",
                        "edtNumeroEnderecoPaciente", "edtComplementoEnderecoPaciente", "edtCEPEnderecoPaciente",
                        "edtTelefonePaciente", "edtEmailPaciente"});
        desmarcar(raiz, {"cbDescricaoLogradouroPaciente"});
    }

    // Procedência and morbidity pages.
    esvaziar(raiz, {"edPSQtdProcedencia", "edPSIdadeMorbidade", "edPSQtdMorbidadeMasc", "edPSQtdMorbidadeFemi"});
    if (tudo) {
        esvaziar(raiz, {"edPSMunicipioProcedencia", "edPSCnesProcedencia", "edPSCboProcedencia",
                        "edPSProcedimentoProcedencia", "edPSMunicipioMorbidade", "edPSCnesMorbidade",
                        "edPSCboMorbidade", "edPSProcedimentoMorbidade", "edPSCidMorbidade"});
        limparCombos(raiz, {"cbMunicipioProcedencia", "cbCnesProcedencia", "cbCboProcedencia",
                            "cbProcedimentoProcedencia", "cbMunicipioMorbidade", "cbCnesMorbidade", "cbCboMorbidade",
                            "cbProcedimentoMorbidade", "cbCidMorbidade"});
    }

    // Odontology page.
    desmarcar(raiz, {"cbTipoTratamentoOdonto", "cbTipoDemandaOdonto", "cbDiagAltMucosa"});
    esvaziar(raiz, {"edPCOdonto", "edRDOdonto", "edOUOdonto", "edLocalidadeTFD", "edQtdSessoesTFD"});
    limparCombos(raiz, {"cbSPacienteOdonto", "cbLocalidadeTFD", "cbTratamentoTFD"});
    definir(raiz, "edPSQuantidadeOdonto", QStringLiteral("1"));
    mostrarVazio(raiz, "edIdadeOdonto");
    if (tudo) {
        limparCombos(raiz, {"cbTipoTratamentoOdonto", "cbTipoDemandaOdonto", "cbRacaCorOdonto",
                            "cbTipoAtendimentoOdonto", "cbprocedodonto1", "cbCidOdonto", "cbProgramaOdonto"});
        esvaziar(raiz, {"edPSCnsPacienteOdonto", "edPSNomeOdonto", "lblIdadeOdonto", "edPSEtniaOdonto",
                        "edPSProcedimentoOdonto", "edPSCidOdonto", "edPSProgramaOdonto"});
        definir(raiz, "edPSDataNascOdonto", QStringLiteral("  /  /    "));
        desmarcar(raiz, {"cbSexoOdonto"});

        // Registers.
        esvaziar(raiz, {"edPSdescricaoTipoAtendimento", "edcodvalido", "edPSCodigoTipoAtendimento",
                        "edPSNomeProfissionalCad", "edPSConselhoProfissionalCad", "edPSCnsProfissionalCad",
                        "edPSCboProfissionalCad", "edPSCnesProfissionalCad", "edPSDescricaoPrograma",
                        "edPSDescricaoGrupo"});
        definir(raiz, "edPSCpfProfissionalCad", cpfVazio);
        limparCombos(raiz, {"cbCboProfissionalCad", "cbCnesProfissionalCad"});
        limparCombos(raiz, {"cbTipoAtendimento", "cbTipoAtend", "cbTipoAtendimentoOdonto"});
        carregarComboTipoAtendimento(raiz);
        carregarComboTipoTratamento(raiz);
    }

    carregarComboRacaCor(raiz);
    carregarComboEstadoNutricional(raiz);
    carregarComboSaidaPaciente(raiz);
    carregarComboTratamentoTFD(raiz);
    carregarComboTipoDemanda(raiz);

    if (modoPaciente)
        modoPaciente->clear();
    for (const char* nome : {"pgDadosPacienteInd", "pgProcedimentos", "pgDadosPacienteOdonto", "pgProcedimentosOdonto"})
        if (auto* paginas = achar<QTabWidget>(raiz, nome))
            paginas->setCurrentIndex(0);
}
