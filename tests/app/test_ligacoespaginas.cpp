// How the pages put together by the program reach one another: the entry
// fields that limparCamposAtendimento clears on every page, the return
// buttons that lead back to the home page, and the exchange groups that sit
// in the "Banco de Dados" page. A page that lost its link here would keep its
// fields, stay on show or miss its group without any other sign.
#include "core/ui/unitPaginaConfiguracoes.h"
#include "core/ui/unitPaginaParametros.h"
#include "production/pages/unitPaginaArquivosBPA.h"
#include "production/pages/unitPaginaAtendimentoConsolidado.h"
#include "production/pages/unitPaginaAtendimentoIndividualizado.h"
#include "production/pages/unitPaginaPaciente.h"
#include "production/reports/unitPaginaRelatorioDinamico.h"
#include "production/reports/unitPaginaRelatoriosGerais.h"
#include "reference/pages/unitPaginaAtualizacaoSistema.h"
#include "reference/pages/unitPaginaConsultaCBO.h"
#include "reference/pages/unitPaginaConsultaCID.h"
#include "reference/pages/unitPaginaConsultaEstabelecimento.h"
#include "reference/pages/unitPaginaConsultaProcedimento.h"
#include "reference/pages/unitPaginaDatasus.h"
#include "reference/pages/unitPaginaEstabelecimento.h"
#include "reference/pages/unitPaginaGrupo.h"
#include "reference/pages/unitPaginaProfissional.h"
#include "reference/pages/unitPaginaPrograma.h"
#include "reference/pages/unitPaginaTipoAtendimento.h"
#include "reference/search/unitCamposPrincipal.h"
#include "tests/support/TesteComJanela.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace {

// What one clearing does to a control.
enum class Efeito {
    // Also the expected result for a control the clearing does not reach. It is the strictest
    // effect: verificar compares the text, the index, the item count and the hidden flag with the
    // snapshot.
    Mantido,        // as it was
    Esvaziado,      // text emptied (a masked edit to its blank mask)
    Um,             // text "1"
    // Kept apart from Esvaziado because the clearing writes the separators too. In an edit without
    // a mask, that text and an empty one read back differently.
    CpfVazio,       // text "   .   .   -  "
    DataVazia,      // text "  /  /    "
    // This can be told from Esvaziado because preencher hides the age edits first. A clearing that
    // empties one and leaves it hidden fails.
    VisivelVazio,   // shown again and emptied
    SemItens,       // combo without items
    // The count must equal the one in the snapshot, marked item included, so a combo that was
    // emptied does not pass for one that merely lost its choice.
    SemSelecao,     // combo with its items, none chosen
    // Proved by the marked item: it was added by hand, so it is gone once the combo has been
    // cleared and filled again.
    Recarregado,    // combo refilled from its code table, none chosen
    PrimeiraAba,    // page control back on its first page
};
using enum Efeito;

// One row of the table below. The rows are filled by position and modo1 comes before modo0, so two
// effects in the wrong order still compile and simply expect the opposite modes.
struct Controle {
    int pagina;
    const char* nome;
    Efeito modo1;
    Efeito modo0;
};

// The slot numbers come from the page classes themselves, so the rows and the tests follow when a
// page moves to another slot.
constexpr int consolidado = TPaginaAtendimentoConsolidado::indicePagina;
constexpr int individualizado = TPaginaAtendimentoIndividualizado::indicePagina;
constexpr int paciente = TPaginaPaciente::indicePagina;
constexpr int profissional = TPaginaProfissional::indicePagina;
constexpr int tipoAtendimento = TPaginaTipoAtendimento::indicePagina;
constexpr int programa = TPaginaPrograma::indicePagina;
constexpr int grupo = TPaginaGrupo::indicePagina;

// Every entry field of the pages in the window, as mode 1 (after a save) and
// mode 0 (everything) leave it.
const Controle controles[] = {
    // "Atendimento Consolidado"
    {consolidado, "edPSCodigoAtendimentoConsolidado", Esvaziado, Esvaziado},
    {consolidado, "edPSIdade", Esvaziado, Esvaziado},
    {consolidado, "edPSQuantidade", Esvaziado, Esvaziado},
    {consolidado, "edPSCnes", Mantido, Mantido},
    {consolidado, "edPSCnsCons", Mantido, Esvaziado},
    {consolidado, "edPSCbo", Mantido, Esvaziado},
    {consolidado, "edPSPrograma", Mantido, Esvaziado},
    {consolidado, "edPSProcedimento", Mantido, Esvaziado},
    {consolidado, "cbCnsCons", Mantido, SemItens},
    {consolidado, "cbCbo", Mantido, SemItens},
    {consolidado, "cbPrograma", Mantido, SemItens},
    {consolidado, "cbProcedimento", Mantido, SemItens},
    {consolidado, "cbTipoAtend", Mantido, Recarregado},

    // "Atendimento Individualizado": the header
    {individualizado, "edPSCodigoAtendimentoIndividualizado", Esvaziado, Esvaziado},
    {individualizado, "edPSCnesInd", Mantido, Mantido},
    {individualizado, "cbCnesInd", Mantido, Mantido},
    {individualizado, "edPSCboInd", Mantido, Esvaziado},
    {individualizado, "edPSProgramaInd", Mantido, Esvaziado},
    {individualizado, "edPSServicoClassInd", Mantido, Esvaziado},
    {individualizado, "edPSProcedimentoInd", Mantido, Esvaziado},
    {individualizado, "edPSCnsProfissional", Mantido, Esvaziado},
    {individualizado, "edPSCidInd", Mantido, Esvaziado},
    {individualizado, "cbCboInd", Mantido, SemItens},
    {individualizado, "cbProgramaInd", Mantido, SemItens},
    {individualizado, "cbServicoClassInd", Mantido, SemItens},
    {individualizado, "cbProcedimentoInd", Mantido, SemItens},
    {individualizado, "cbCns", Mantido, SemItens},
    {individualizado, "cbCidInd", Mantido, SemItens},
    {individualizado, "cbTipoAtendimento", Mantido, Recarregado},
    // its patient
    {individualizado, "edPSCnsPaciente", Esvaziado, Esvaziado},
    {individualizado, "edPSNomeInd", Esvaziado, Esvaziado},
    {individualizado, "lblidade", Esvaziado, Esvaziado},
    {individualizado, "edPSEtnia", Esvaziado, Esvaziado},
    {individualizado, "edPSDataNascimentoInd", Esvaziado, Esvaziado},
    {individualizado, "edPSNumAutorizacaoInd", Esvaziado, Esvaziado},
    {individualizado, "lblDataNascimento", Esvaziado, Esvaziado},
    {individualizado, "cbSexo", SemSelecao, SemSelecao},
    {individualizado, "edIdade", VisivelVazio, VisivelVazio},
    {individualizado, "cbRacaCor", Recarregado, Recarregado},
    // its amounts and resources
    {individualizado, "edPSQuantidadeInd", Um, Um},
    {individualizado, "edpc", Esvaziado, Esvaziado},
    {individualizado, "edrd", Esvaziado, Esvaziado},
    {individualizado, "edcco", Esvaziado, Esvaziado},
    {individualizado, "eduso", Esvaziado, Esvaziado},
    {individualizado, "edou", Esvaziado, Esvaziado},
    {individualizado, "cbenutricional", Recarregado, Recarregado},
    {individualizado, "cbspaciente", Recarregado, Recarregado},
    // the addresses of both sub-pages (mode 1 keeps the odontology patient whole)
    {individualizado, "edPSCodigoLogradouroInd", Esvaziado, Esvaziado},
    {individualizado, "edPSEnderecoInd", Esvaziado, Esvaziado},
    {individualizado, "edPSComplementoEnderecoInd", Esvaziado, Esvaziado},
    {individualizado, "edPSBairroInd", Esvaziado, Esvaziado},
    {individualizado, "edPSNumeroEnderecoInd", Esvaziado, Esvaziado},
    {individualizado, "edPSCEPInd", Esvaziado, Esvaziado},
    {individualizado, "edPSTelefoneInd", Esvaziado, Esvaziado},
    {individualizado, "edPSEmailInd", Esvaziado, Esvaziado},
    {individualizado, "edPSCodigoLogradouroOdonto", Mantido, Esvaziado},
    {individualizado, "edPSEnderecoOdonto", Mantido, Esvaziado},
    {individualizado, "edPSComplementoEnderecoOdonto", Mantido, Esvaziado},
    {individualizado, "edPSBairroOdonto", Mantido, Esvaziado},
    {individualizado, "edPSNumeroEnderecoOdonto", Mantido, Esvaziado},
    {individualizado, "edPSCEPOdonto", Mantido, Esvaziado},
    {individualizado, "edPSTelefoneOdonto", Mantido, Esvaziado},
    {individualizado, "edPSEmailOdonto", Mantido, Esvaziado},
    {individualizado, "cbLogradouroPacienteInd", SemSelecao, SemSelecao},
    {individualizado, "cbLogradouroPacienteOdonto", Mantido, SemSelecao},
    // the odontology sub-page
    {individualizado, "edPSCnesOdonto", Mantido, Mantido},
    {individualizado, "cbCnesOdonto", Mantido, Mantido},
    {individualizado, "edPSCnsProfissionalOdonto", Mantido, Mantido},
    {individualizado, "edPSCboOdonto", Mantido, Mantido},
    {individualizado, "edPSServicoClassOdonto", Mantido, Mantido},
    {individualizado, "cbTipoTratamentoOdonto", SemSelecao, Recarregado},
    {individualizado, "cbTipoDemandaOdonto", Recarregado, Recarregado},
    {individualizado, "cbDiagAltMucosa", SemSelecao, SemSelecao},
    {individualizado, "edPCOdonto", Esvaziado, Esvaziado},
    {individualizado, "edRDOdonto", Esvaziado, Esvaziado},
    {individualizado, "edOUOdonto", Esvaziado, Esvaziado},
    {individualizado, "edLocalidadeTFD", Esvaziado, Esvaziado},
    {individualizado, "edQtdSessoesTFD", Esvaziado, Esvaziado},
    {individualizado, "cbSPacienteOdonto", Recarregado, Recarregado},
    {individualizado, "cbLocalidadeTFD", SemItens, SemItens},
    {individualizado, "cbTratamentoTFD", Recarregado, Recarregado},
    {individualizado, "edPSQuantidadeOdonto", Um, Um},
    {individualizado, "edIdadeOdonto", Mantido, VisivelVazio},
    {individualizado, "cbRacaCorOdonto", Mantido, Recarregado},
    {individualizado, "cbTipoAtendimentoOdonto", Mantido, Recarregado},
    {individualizado, "cbprocedodonto1", Mantido, SemItens},
    {individualizado, "cbCidOdonto", Mantido, SemItens},
    {individualizado, "cbProgramaOdonto", Mantido, SemItens},
    {individualizado, "edPSCnsPacienteOdonto", Mantido, Esvaziado},
    {individualizado, "edPSNomeOdonto", Mantido, Esvaziado},
    {individualizado, "lblIdadeOdonto", Mantido, Esvaziado},
    {individualizado, "edPSEtniaOdonto", Mantido, Esvaziado},
    {individualizado, "edPSProcedimentoOdonto", Mantido, Esvaziado},
    {individualizado, "edPSCidOdonto", Mantido, Esvaziado},
    {individualizado, "edPSProgramaOdonto", Mantido, Esvaziado},
    {individualizado, "edPSDataNascOdonto", Mantido, DataVazia},
    {individualizado, "cbSexoOdonto", Mantido, SemSelecao},
    // its page controls
    {individualizado, "pgDadosPacienteInd", PrimeiraAba, PrimeiraAba},
    {individualizado, "pgProcedimentos", PrimeiraAba, PrimeiraAba},
    {individualizado, "pgDadosPacienteOdonto", PrimeiraAba, PrimeiraAba},
    {individualizado, "pgProcedimentosOdonto", PrimeiraAba, PrimeiraAba},

    // "Paciente": its address goes after a save only
    {paciente, "edtLogradouroPaciente", Esvaziado, Mantido},
    {paciente, "edtEnderecoPaciente", Esvaziado, Mantido},
    {paciente, "edtBairroPaciente", Esvaziado, Mantido},
    {paciente, "edtNumeroEnderecoPaciente", Esvaziado, Mantido},
    {paciente, "edtComplementoEnderecoPaciente", Esvaziado, Mantido},
    {paciente, "edtCEPEnderecoPaciente", Esvaziado, Mantido},
    {paciente, "edtTelefonePaciente", Esvaziado, Mantido},
    {paciente, "edtEmailPaciente", Esvaziado, Mantido},
    {paciente, "cbDescricaoLogradouroPaciente", SemSelecao, Mantido},
    {paciente, "cbRacaCorPaciente", Recarregado, Recarregado},

    // The registers
    {profissional, "edPSCodigoProfissional", Esvaziado, Esvaziado},
    {profissional, "edPSNomeProfissionalCad", Mantido, Esvaziado},
    {profissional, "edPSConselhoProfissionalCad", Mantido, Esvaziado},
    {profissional, "edPSCnsProfissionalCad", Mantido, Esvaziado},
    {profissional, "edPSCpfProfissionalCad", Mantido, CpfVazio},
    {profissional, "edPSCboProfissionalCad", Mantido, Esvaziado},
    {profissional, "edPSCnesProfissionalCad", Mantido, Esvaziado},
    {profissional, "cbCboProfissionalCad", Mantido, SemItens},
    {profissional, "cbCnesProfissionalCad", Mantido, SemItens},
    {tipoAtendimento, "edPSdescricaoTipoAtendimento", Mantido, Esvaziado},
    {tipoAtendimento, "edcodvalido", Mantido, Esvaziado},
    {tipoAtendimento, "edPSCodigoTipoAtendimento", Mantido, Esvaziado},
    {programa, "edPSDescricaoPrograma", Mantido, Esvaziado},
    {grupo, "edPSDescricaoGrupo", Mantido, Esvaziado},
};

// This must not equal an entry of any code table: Recarregado takes finding this text in a combo
// as proof that the combo was not refilled.
const QString marca = QStringLiteral("99-MARCA");

// The text that setText(texto) leaves in an edit with the same mask.
QString textoMascarado(const QLineEdit* campo, const QString& texto)
{
    // A scratch edit does the masking, so the expected text follows Qt's own rules. Reading a
    // masked edit leaves out its blanks but keeps the separators: with a mask of 99/99/9999, "12"
    // reads back as "12//" and an empty text as "//". Without a mask the text comes back
    // unchanged.
    QLineEdit modelo;
    modelo.setInputMask(campo->inputMask());
    modelo.setText(texto);
    return modelo.text();
}

// What a control shows, in one form for edits, labels, combos and page controls. A part that a
// control does not have keeps its default, so a label has index -1 and 0 items both before and
// after, and Mantido can compare all four parts for any kind of control.
struct Estado {
    QString texto;
    int indice = -1;
    int itens = 0;
    bool oculto = false;
};

// Fixture for the links between pages. For the clearing tests, limparEVerificar drives the rest:
// preencher puts something in each control of the table and takes a snapshot,
// limparCamposAtendimento runs, and verificar compares each control with its snapshot and its
// expected effect. The controls are looked up by name each time, so no pointer is kept across a
// clearing.
class LigacoesPaginas : public TesteComJanela {
protected:
    // Finds the control of a row, searching under its own page and not the whole window, so a
    // field that sits on another page counts as missing. A missing page or control records a
    // failure with the name and gives null; the expectation itself does not end the test.
    QWidget* achar(const Controle& controle)
    {
        QWidget* pagina = janela->pagina(controle.pagina);
        // findChild goes down through all levels, so a field inside a group box or a sub-page is
        // found from the slot of the page.
        auto* encontrado = pagina ? pagina->findChild<QWidget*>(QString::fromLatin1(controle.nome)) : nullptr;
        EXPECT_NE(encontrado, nullptr) << controle.nome;
        return encontrado;
    }

    // Reads a control according to its Qt class. The pointer must not be null, since the hidden
    // flag is read before any cast.
    static Estado estado(QWidget* controle)
    {
        Estado atual;
        // isHidden tells whether the control itself was hidden. isVisible would also be false for
        // a control whose page is not on show, and most pages here are not.
        atual.oculto = controle->isHidden();
        if (auto* campo = qobject_cast<QLineEdit*>(controle))
            atual.texto = campo->text();
        else if (auto* rotulo = qobject_cast<QLabel*>(controle))
            atual.texto = rotulo->text();
        else if (auto* combo = qobject_cast<QComboBox*>(controle)) {
            // The text is kept beside the index and the count, so an item replaced by another at
            // the same position still shows as a change.
            atual.texto = combo->currentText();
            atual.indice = combo->currentIndex();
            atual.itens = combo->count();
        } else if (auto* abas = qobject_cast<QTabWidget*>(controle))
            atual.indice = abas->currentIndex();
        return atual;
    }

    // Something in every control: a marked item chosen in the combos, a page
    // other than the first, the age edits hidden, digits in the edits.
    std::vector<Estado> preencher()
    {
        // Combos and page controls go first, because choosing an item emits signals and a handler
        // may write into an edit. With the edits filled in a second pass, such a write cannot
        // replace their digits.
        for (const Controle& controle : controles) {
            QWidget* alvo = achar(controle);
            if (auto* combo = qobject_cast<QComboBox*>(alvo)) {
                // The marked item goes last and is then chosen: a combo with 3 items ends with 4
                // and index 3, an empty one with 1 and index 0. Either way the index is not -1, so
                // a lost choice can be seen.
                combo->addItem(marca);
                combo->setCurrentIndex(combo->count() - 1);
            } else if (auto* abas = qobject_cast<QTabWidget*>(alvo)) {
                // The last page is chosen so that a return to index 0 shows: with three pages the
                // control stands at index 2. A control with a single page would stay at 0 and
                // prove nothing.
                abas->setCurrentIndex(abas->count() - 1);
            }
        }
        for (const Controle& controle : controles) {
            QWidget* alvo = achar(controle);
            if (auto* campo = qobject_cast<QLineEdit*>(alvo)) {
                // Digits are used because they also fit numeric masks. The snapshot takes what the
                // edit reads back, which may hold the separators of its mask as well.
                campo->setText(QStringLiteral("12"));
                // Matches "edIdade" and "edIdadeOdonto", but not "edPSIdade". Mode 1 is expected
                // to show the first again and to leave the second hidden with its text.
                if (campo->objectName().startsWith(QLatin1String("edIdade")))
                    campo->hide();
            } else if (auto* rotulo = qobject_cast<QLabel*>(alvo)) {
                rotulo->setText(QStringLiteral("12"));
            }
        }
        // The snapshot waits for a third pass, since filling an edit emits signals too and may
        // change a control handled earlier. It keeps the order of the table, so element i belongs
        // to controles[i].
        std::vector<Estado> antes;
        for (const Controle& controle : controles)
            antes.push_back(estado(achar(controle)));
        return antes;
    }

    // Compares one control with its expected effect. Apart from Mantido, an effect checks just the
    // parts it is about: SemItens looks at the count alone, and Esvaziado does not look at the
    // hidden flag.
    void verificar(const Controle& controle, Efeito efeito, const Estado& antes)
    {
        // The same expectations serve all rows, so the name of the control has to go with each
        // failure message.
        SCOPED_TRACE(controle.nome);
        QWidget* alvo = achar(controle);
        const Estado depois = estado(alvo);
        auto* campo = qobject_cast<QLineEdit*>(alvo);
        switch (efeito) {
        case Mantido:
            EXPECT_EQ(depois.texto, antes.texto);
            EXPECT_EQ(depois.indice, antes.indice);
            EXPECT_EQ(depois.itens, antes.itens);
            EXPECT_EQ(depois.oculto, antes.oculto);
            break;
        case Esvaziado:
            // An edit is compared with its own blank mask, which may still hold separators. A
            // label such as "lblidade" gives a null campo and has to be truly empty.
            EXPECT_EQ(depois.texto, campo ? textoMascarado(campo, QString()) : QString());
            break;
        case Um:
            EXPECT_EQ(depois.texto, QStringLiteral("1"));
            break;
        case CpfVazio:
            // The mask is read through campo, so a row that names something other than an edit
            // must stop here. The assertion leaves verificar only; the caller goes on with the
            // next control.
            ASSERT_TRUE(campo);
            // The literal passes through the control's mask as well. A masked edit reads back
            // without its blanks, so comparing with the literal as written would fail even after a
            // correct clearing.
            EXPECT_EQ(depois.texto, textoMascarado(campo, QStringLiteral("   .   .   -  ")));
            break;
        case DataVazia:
            ASSERT_TRUE(campo);
            EXPECT_EQ(depois.texto, textoMascarado(campo, QStringLiteral("  /  /    ")));
            break;
        case VisivelVazio:
            EXPECT_FALSE(depois.oculto);
            EXPECT_TRUE(depois.texto.isEmpty());
            break;
        case SemItens:
            EXPECT_EQ(depois.itens, 0);
            break;
        case SemSelecao:
            // The marked item counts here: a combo that had 3 items of its own was at 4 and must
            // still be at 4, now with none chosen.
            EXPECT_EQ(depois.itens, antes.itens);
            EXPECT_EQ(depois.indice, -1);
            break;
        case Recarregado:
            // Without this, a combo that was emptied and never refilled would pass, since it has
            // neither the marked item nor a choice.
            EXPECT_GT(depois.itens, 0);
            // The cast is not checked, so Recarregado may stand only in rows that name a combo.
            EXPECT_EQ(qobject_cast<QComboBox*>(alvo)->findText(marca), -1);
            EXPECT_EQ(depois.indice, -1);
            break;
        case PrimeiraAba:
            EXPECT_EQ(depois.indice, 0);
            break;
        }
    }

    // limparCamposAtendimento under `raiz` (the window or one page's slot):
    // the pages under it cleared as the mode says, the others as they were.
    void limparEVerificar(QWidget* raiz, int modo)
    {
        // Everything is filled again on each call, so a control emptied in an earlier round has
        // something to lose in this one, and the comparison starts from the present state.
        const std::vector<Estado> antes = preencher();
        janela->modoPaciente = QStringLiteral("cadastrar");
        // The address of the mode is passed so that the clearing can empty it along with the
        // fields.
        limparCamposAtendimento(raiz, modo, &janela->modoPaciente);
        // Modes 0 and 1 empty the patient mode whichever root is given, even the slot of a page
        // without patient fields. Any other mode leaves "cadastrar" in place.
        EXPECT_EQ(janela->modoPaciente.isEmpty(), modo == 0 || modo == 1);
        for (size_t i = 0; i < std::size(controles); ++i) {
            const Controle& controle = controles[i];
            // The window reaches all rows, a slot just the rows of its own page. The slots are
            // compared as pointers, so raiz must be the window or exactly what pagina() gives, not
            // a widget inside it.
            const bool alcancado = raiz == janela.get() || raiz == janela->pagina(controle.pagina);
            // For "edtEnderecoPaciente" under the window, mode 1 expects Esvaziado, and modes 0
            // and 2 expect Mantido. Under the slot of another page it is Mantido in every mode. A
            // mode other than 0 and 1 must change nothing.
            const Efeito efeito = !alcancado ? Mantido : modo == 1 ? controle.modo1 : modo == 0 ? controle.modo0 : Mantido;
            verificar(controle, efeito, antes[i]);
        }
    }
};

} // namespace

// The three rounds share one window. Mode 2 stands for a value without a meaning of its own:
// nothing may change, not even the patient mode.
TEST_F(LigacoesPaginas, LimparCamposAlcancaCadaPaginaDaJanela)
{
    for (const int modo : {0, 1, 2}) {
        SCOPED_TRACE(modo);
        limparEVerificar(janela.get(), modo);
    }
}

TEST_F(LigacoesPaginas, LimparCamposDeUmaPaginaSoAlcancaEla)
{
    // These are the seven pages that have rows in the table. Each round also checks the rows of
    // the other six, so a clearing that spills over to another page fails here.
    for (const int pagina : {consolidado, individualizado, paciente, profissional, tipoAtendimento, programa, grupo}) {
        SCOPED_TRACE(pagina);
        limparEVerificar(janela->pagina(pagina), 0);
    }
}

TEST_F(LigacoesPaginas, LimparCamposSemModoDePacienteODeixaComoEsta)
{
    janela->modoPaciente = QStringLiteral("cadastrar");
    // Without the third argument the clearing has no patient mode to empty. The same call with the
    // address, as in limparEVerificar, leaves it empty.
    limparCamposAtendimento(janela.get(), 0);
    EXPECT_EQ(janela->modoPaciente, QStringLiteral("cadastrar"));
}

TEST_F(LigacoesPaginas, BotoesDeRetornoLevamAPaginaInicial)
{
    // The reports and the settings apply the rights while still on show, the others from the home page.
    const struct {
        // One return button: the slot it is on, its object name, and whether the rights are
        // applied before the window leaves that page.
        int pagina;
        const char* botao;
        bool permissoesAntes;
    } botoes[] = {
        {TPaginaParametros::indicePagina, "btPSCancelar", false},
        {TPaginaConfiguracoes::indicePagina, "JvXPButton40", true},
        {TPaginaAtualizacaoSistema::indicePagina, "JvXPButton6", false},
        {TPaginaDatasus::indicePagina, "JvXPButton15", false},
        {TPaginaConsultaProcedimento::indicePagina, "btnCancelarPesquisaProcedimento", false},
        {TPaginaConsultaCBO::indicePagina, "JvXPButton5", false},
        {TPaginaConsultaCID::indicePagina, "btnCancelaPesquisaCID", false},
        {TPaginaConsultaEstabelecimento::indicePagina, "btnCancelaPesquisaCNES", false},
        {TPaginaEstabelecimento::indicePagina, "btnCancelarEstabelecimentoSaude", false},
        {programa, "btnProgramaCancelar", false},
        {grupo, "btnGrupoCancelar", false},
        {profissional, "btnProfissionalCancelar", false},
        {tipoAtendimento, "btnCancelarTipoAtendimento", false},
        {consolidado, "btnAcCancelar", false},
        {individualizado, "btnAiCancelar", false},
        {paciente, "btnCancelarPaciente", false},
        {TPaginaArquivosBPA::indicePagina, "btVoltarArquivosBPA", false},
        {TPaginaRelatoriosGerais::indicePagina, "JvXPButton50", true},
        {TPaginaRelatorioDinamico::indiceConsolidado, "JvXPButton52", true},
        {TPaginaRelatorioDinamico::indiceIndividualizado, "JvXPButton53", true},
    };
    // Object name of the page on show at the moment the rights are applied, which tells the two
    // orders apart.
    QString abaDasPermissoes;
    // Wraps the applier the fixture installed. The capture copies the old one into contar before
    // the assignment replaces it, so the call inside reaches the old applier and not this lambda
    // again. Leaving that call out would lose the count checked below.
    janela->aplicadorPermissoes = [&, contar = janela->aplicadorPermissoes](TfrmPrincipal& principal) {
        abaDasPermissoes = abaAtual();
        contar(principal);
    };
    // Pages are compared by the object name of their slot, which is what abaAtual() gives.
    const QString inicial = janela->pagina(TfrmPrincipal::paginaInicial)->objectName();
    for (const auto& [pagina, botao, permissoesAntes] : botoes) {
        SCOPED_TRACE(botao);
        janela->exibirAba(pagina);
        // Set to zero after the page is shown and before the click, so that rights applied while
        // opening the page do not count.
        permissoesAplicadas = 0;
        clicar(QString::fromLatin1(botao));
        EXPECT_EQ(abaAtual(), inicial);
        // The rights are applied again, once.
        EXPECT_EQ(permissoesAplicadas, 1);
        // For "JvXPButton40" the rights must be applied while its own page is current; for
        // "btPSCancelar" the home page must already be on show. The home page alone, checked
        // above, would not reveal a swapped order.
        EXPECT_EQ(abaDasPermissoes, permissoesAntes ? janela->pagina(pagina)->objectName() : inicial);
    }
}

TEST_F(LigacoesPaginas, GruposDeIntercambioNaPaginaBancoDeDados)
{
    // The search starts at the slot of this page, so a group that was built but placed elsewhere
    // in the window is not found.
    QWidget* bancoDeDados = janela->pagina(TPaginaConfiguracoes::indicePagina);
    const struct {
        // The object name of a group box, followed by the controls that must lie inside it.
        const char* caixa;
        QStringList controles;
    } grupos[] = {
        {"gbExportacaoImportacaoDeProfissionais",
         {QStringLiteral("btnExportarArquivoXMLDoProfissional"), QStringLiteral("btnLocalizarArquivoXMLDoProfissional"),
          QStringLiteral("btnImportarArquivoXMLDoProfissional")}},
        {"gbExportacaoImportacaoDaProducao",
         {QStringLiteral("btnExportarProducao"), QStringLiteral("btnLocalizarArquivoXMLDaProducaoAmbulatorial"),
          QStringLiteral("btnImportarArquivoXMLDaProducaoAmbulatorial")}},
        {"gbExportacaoImportacaoDePacientes",
         {QStringLiteral("btnExportarPaciente"), QStringLiteral("btnImportarPaciente"),
          QStringLiteral("barraDeProgressoExportacaoImportacaoDePaciente")}},
    };
    for (const auto& [caixa, nomes] : grupos) {
        SCOPED_TRACE(caixa);
        auto* grupo = bancoDeDados->findChild<QGroupBox*>(QString::fromLatin1(caixa));
        // The group is used as the root of the next search, so the test stops here when it is
        // missing.
        ASSERT_NE(grupo, nullptr);
        // Searching from the group and not from the page proves that each control sits in its own
        // group. A missing one does not stop the loop, so one run names them all.
        for (const QString& nome : nomes)
            EXPECT_NE(grupo->findChild<QWidget*>(nome), nullptr) << nome.toStdString();
    }
}
