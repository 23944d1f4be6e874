// The "Atendimento Individualizado" page driven as the user does: opened from
// the "Produção Mensal" bar of a window with its pages, codes typed and left
// with Tab, F10 pressed; the messages and what the controls show checked.
#include "core/platform/unitUteis.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "production/pages/unitCamposAtendimento.h"
#include "production/pages/unitPaginaAtendimentoIndividualizado.h"
#include "reference/search/unitFrmPesquisar.h"
#include "tests/support/TesteComJanela.h"
#include "tests/support/TesteProducao.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <optional>
#include <tuple>
#include <vector>

namespace {

// Fixture for a station without attendances of its own. A test usually opens the page, types the
// header where the later fields depend on it, then types one field and looks at messages, focus
// and controls. The production helpers are reached through DadosProducao::, which is not a base
// here.
class PaginaAtendimento : public TesteComJanela {
protected:
    // The station in place before the pages are built, and its state on the home page.
    void iniciarJanela() override
    {
        prepararEstacao(QStringLiteral("S"));
        montarJanela();
        // Comes after montarJanela because it works on the window, and before mostrarJanela so
        // that the home page first appears with the station's state. The row written at the start
        // is what it depends on.
        janela->ConfigurarStatusSistema();
        mostrarJanela();
    }

    // The station's row: competence 03/2010, Maceió, the health unit 9990011, the role given.
    void prepararEstacao(const QString& centralizadora)
    {
        // Replaces the row instead of adding one, so it can be called again. A test that does so
        // with the window already built must also call ConfigurarStatusSistema, or the window
        // keeps the earlier role.
        ambiente->executar(QStringLiteral("DELETE FROM parametro_usuario"));
        ambiente->executar(
            QStringLiteral("INSERT INTO parametro_usuario (codigo, nome, competencia, cod_municipio, cod_cnes_dv, "
                           "flg_centralizadora) VALUES ('1', 'SECRETARIA', '032010', '270430', '9990011', ?)"),
            {centralizadora});
    }

    QString legendaPagina() const
    {
        // Read from the tab itself, since the page writes the competence into its caption on
        // opening and has to take it out on cancelling.
        return janela->JvgPageControl1()->tabText(TPaginaAtendimentoIndividualizado::indicePagina);
    }

    // "Atendimento Individualizado" of the "Produção Mensal" bar.
    void abrir()
    {
        abrirItem(QStringLiteral("barProducaoMensal"), 1);
        // A failure here ends abrir but not the test that called it.
        ASSERT_EQ(abaAtual(), QStringLiteral("TabSheet17"));
    }

    // A professional with a link to the health post (a general practitioner)
    // and to the dental centre (a dentist); a procedure of the TFD kind.
    void prepararCadastros()
    {
        ambiente->executar(QStringLiteral("INSERT INTO profissional (cod, cns, nome) VALUES (1, ?, 'ANA MEDICA')"),
                           {cnsProfissional});
        // The two links differ in both unit and occupation: 225125 belongs to the post 9990011 and
        // 223208 to the dental centre 9990021. This lets a test tell whether a look-up or a search
        // uses the unit of its own sub-page.
        ambiente->executar(QStringLiteral(
            "INSERT INTO profissional_cnes_cbo (cod_profissional, cod_cnes, cod_cbo) VALUES (1, '9990011', '225125')"));
        ambiente->executar(QStringLiteral(
            "INSERT INTO profissional_cnes_cbo (cod_profissional, cod_cnes, cod_cbo) VALUES (1, '9990021', '223208')"));
        ambiente->executar(QStringLiteral(
            "INSERT INTO procedimento (codproc, nome, cod_grupo, cod_subgrupo, idade_min, idade_max, sexo, valida_idade) "
            "VALUES ('0803010125', 'AJUDA DE CUSTO PARA ALIMENTACAO', '08', '03', 9999, 9999, 'I', 'N')"));
        // The procedure needs this row and the occupation row below besides its own: the procedure
        // look-up goes by the CBO, and one the occupation may not record is refused.
        ambiente->executar(QStringLiteral("INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) "
                                          "VALUES ('0803010125', '02', 201001)"));
        ambiente->executar(QStringLiteral(
            "INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES ('0803010125', '225125')"));
    }

    // The header of the individualized sub-page typed: post, professional,
    // general practitioner, and the CNS of a patient not registered yet (an
    // empty CNS left behind would call for the new patient's name).
    void preencherCabecalho()
    {
        // The order matters: the professional is looked up within the unit, and the occupation
        // within unit and professional, so each code needs the ones typed before it.
        digitar("edPSCnesInd", QStringLiteral("9990011"));
        digitar("edPSCnsProfissional", cnsProfissional);
        digitar("edPSCboInd", QStringLiteral("225125"));
        // Focus on the patient's CNS shows that the occupation was accepted, since a refused code
        // keeps the focus in its own field.
        ASSERT_EQ(QApplication::focusWidget(), edit("edPSCnsPaciente"));
        digitar("edPSCnsPaciente", DadosProducao::cnsValido(QStringLiteral("70000000002")));
        // An unknown but valid CNS unlocks the patient's fields and moves on to the name. Callers
        // rely on that state; the age and sex used by some searches are typed from here.
        ASSERT_EQ(QApplication::focusWidget(), edit("edPSNomeInd"));
    }

    // Fifteen digits that neither check accepts.
    static QString cnsInvalido()
    {
        // Tries the hundred endings of a fixed 13-digit start, padded to two digits (5 gives
        // "05"), and returns the first that fails both checks. The length is therefore right, and
        // a refusal can only be about the check and not about the number of digits.
        for (int final = 0; final <= 99; ++final) {
            const QString cns = QStringLiteral("7000000000000") + QStringLiteral("%1").arg(final, 2, 10, QLatin1Char('0'));
            if (!validarCNS(cns) && !validarCNSProvisorio(cns))
                return cns;
        }
        // A non-fatal failure is used because the fatal ones return without a value, which does
        // not compile in a function that returns a string.
        ADD_FAILURE() << "every candidate is valid";
        return QString();
    }

    // The texts in the order of the combo, so that one comparison checks both what was found and
    // that nothing else was.
    QStringList itens(const char* nome)
    {
        QStringList lista;
        QComboBox* c = combo(nome);
        for (int i = 0; i < c->count(); ++i)
            lista << c->itemText(i);
        return lista;
    }

    // The same value goes into the register, is typed in the fields and is expected in the
    // searches, so the three cannot drift apart.
    static inline const QString cnsProfissional = QStringLiteral("980016287390004");
};

TEST_F(PaginaAtendimento, AberturaMostraACompetenciaNaLegendaECancelarDevolveTudo)
{
    const QString legendaOriginal = legendaPagina();
    // Fixes the starting caption; without it, a caption that already held a competence would make
    // the comparison after the cancel meaningless.
    ASSERT_EQ(legendaOriginal, QStringLiteral("Atendimento Individualizado"));

    abrir();
    // Opening shows exactly one message, the competence. Other tests count on this: a size of 1
    // later on means that nothing was added since the page opened.
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, u("Competência  "));
    EXPECT_EQ(plataforma().mensagens[0].texto, QStringLiteral("03/2010"));
    EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Informacao);
    EXPECT_EQ(legendaPagina(), QStringLiteral("Atendimento Individualizado  (03/2010)"));
    // the navigation is locked but for this item
    EXPECT_FALSE(janela->itemBarra(QStringLiteral("barTulpe"), 0)->isEnabled());
    EXPECT_TRUE(janela->itemBarra(QStringLiteral("barProducaoMensal"), 1)->isEnabled());
    // the code-table combos are filled
    EXPECT_GT(combo("cbTipoAtendimento")->count(), 0);
    EXPECT_GT(combo("cbRacaCor")->count(), 0);
    // a centralizing station types its CNES
    EXPECT_TRUE(edit("edPSCnesInd")->isEnabled());
    // The user types the code, and the combo beside it merely shows the unit found, so it stays
    // disabled even where the code can be typed.
    EXPECT_FALSE(combo("cbCnesInd")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edit("edPSCnesInd"));

    // opened again while on show: one competence in the caption
    abrir();
    EXPECT_EQ(legendaPagina(), QStringLiteral("Atendimento Individualizado  (03/2010)"));

    // The keys go straight to the field with no Tab after them, so an unfinished "123" is still
    // there when the page is cancelled and has to be cleared.
    QTest::keyClicks(edit("edPSCnsPaciente"), QStringLiteral("123"));
    clicar("btnAiCancelar");
    EXPECT_EQ(legendaPagina(), legendaOriginal);
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    EXPECT_EQ(permissoesAplicadas, 1);
    EXPECT_TRUE(janela->itemBarra(QStringLiteral("barTulpe"), 0)->isEnabled());
    EXPECT_TRUE(edit("edPSCnsPaciente")->text().isEmpty());
    // Back to the locked state: the name can be typed only after a CNS has been looked up.
    EXPECT_FALSE(edit("edPSNomeInd")->isEnabled());
}

TEST_F(PaginaAtendimento, EstacaoDeApoioTemOCnesDaSuaUnidadeBloqueado)
{
    prepararEstacao(QStringLiteral("N"));
    // The window was built for a centralizing station, so its state has to be worked out again
    // from the new row before the page is opened.
    janela->ConfigurarStatusSistema();
    abrir();

    // Both sub-pages are checked because each has its own unit field, and the station's 9990011
    // must fill the two of them.
    for (const char* cnes : {"edPSCnesInd", "edPSCnesOdonto"}) {
        EXPECT_EQ(edit(cnes)->text(), QStringLiteral("9990011")) << cnes;
        EXPECT_FALSE(edit(cnes)->isEnabled()) << cnes;
    }
    for (const char* nome : {"cbCnesInd", "cbCnesOdonto"}) {
        // The name stands alone here, whereas a unit found by typing its code is shown with the
        // code and the body it belongs to.
        EXPECT_EQ(combo(nome)->currentText(), QStringLiteral("UNIDADE BASICA DE SAUDE CENTRO")) << nome;
        EXPECT_FALSE(combo(nome)->isEnabled()) << nome;
    }
    // With the unit fixed and disabled, the focus starts one field further than on a centralizing
    // station.
    EXPECT_EQ(QApplication::focusWidget(), edit("edPSCnsProfissional"));
}

TEST_F(PaginaAtendimento, CabecalhoProcuraCadaCodigoEAvisaOQueNaoExiste)
{
    prepararCadastros();
    abrir();
    preencherCabecalho();
    EXPECT_EQ(combo("cbCnesInd")->currentText(),
              QStringLiteral("9990011 - SECRETARIA MUNICIPAL DE SAUDE DE MACEIO -> UNIDADE BASICA DE SAUDE CENTRO"));
    EXPECT_EQ(combo("cbCns")->currentText(), cnsProfissional + QStringLiteral(" - ANA MEDICA"));
    EXPECT_EQ(combo("cbCboInd")->currentText(), u("225125 - MÉDICO CLÍNICO"));
    // The one message is the competence from the opening, so none of the four header codes raised
    // a warning. The texts are streamed to show which one did if this fails.
    EXPECT_TRUE(plataforma().mensagens.size() == 1u) << plataforma().textosMostrados().join(QLatin1Char('\n')).toStdString();

    struct Caso {
        const char* campo;
        QString texto;
        QString aviso;
    };
    const std::vector<Caso> casos = {
        // a unit of another municipality is not one of the station's
        {"edPSCnesInd", QStringLiteral("9990031"), u("Estabelecimento inválido.")},
        {"edPSCnsProfissional", QStringLiteral("700000000000005"), u("Profissional inválido para o Estabelecimento informado.")},
        // the dentist's occupation is not the professional's at the post
        {"edPSCboInd", QStringLiteral("223208"), u("CBO inválido para o Estabelecimento e Profissional informados.")},
        {"edPSProgramaInd", QStringLiteral("77"), u("Programa inválido.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campo);
        // The messages are compared as a whole list, so those of the case before have to go first.
        plataforma().mensagens.clear();
        digitar(caso.campo, caso.texto);
        EXPECT_EQ(plataforma().textosMostrados(), QStringList{caso.aviso});
        EXPECT_TRUE(edit(caso.campo)->text().isEmpty());
        // A refused code is emptied and the Tab does not leave the field, so the user can type
        // again at once. The failure text allows for no widget having the focus, where the pointer
        // is null.
        EXPECT_EQ(QApplication::focusWidget(), edit(caso.campo))
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }

    // a program typed in full is selected
    plataforma().mensagens.clear();
    digitar("edPSProgramaInd", QStringLiteral("1"));
    EXPECT_EQ(itens("cbProgramaInd"), QStringList{QStringLiteral("1 - HIPERDIA")});
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(PaginaAtendimento, ProcedimentoDeTFDHabilitaOGrupoEOutroEsvaziaEDesabilita)
{
    prepararCadastros();
    abrir();
    preencherCabecalho();
    auto* tfd = controle<QGroupBox>("gbTFD");
    // Fatal, because finding the group enabled later proves nothing if it was so from the start.
    ASSERT_FALSE(tfd->isEnabled());

    digitar("edPSProcedimentoInd", QStringLiteral("0803010125"));
    EXPECT_TRUE(tfd->isEnabled());
    EXPECT_EQ(combo("cbProcedimentoInd")->currentText(), QStringLiteral("0803010125 - AJUDA DE CUSTO PARA ALIMENTACAO"));
    // no service/classification for it: on to the CID
    EXPECT_FALSE(edit("edPSServicoClassInd")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edit("edPSCidInd"));

    // the locality is any unit, also of another municipality; F10 looks everywhere
    digitar("edLocalidadeTFD", QStringLiteral("9990031"));
    // The same 9990031 is refused as the unit of the header, where the municipality of the station
    // limits the search; here no such limit applies.
    EXPECT_EQ(combo("cbLocalidadeTFD")->currentText(),
              QStringLiteral("9990031 - SECRETARIA MUNICIPAL DE SAUDE DE ARAPIRACA -> UNIDADE BASICA DE SAUDE JARDIM"));
    int tipo = 0;
    // Starts as "-" so that finding it empty afterwards proves two things: that the dialog did
    // open, and that it was given no municipality.
    QString municipio = QStringLiteral("-");
    // Set before the key press, because the dialog is answered while F10 is still being handled.
    // Rejected closes it with nothing chosen, so the locality typed above is kept.
    plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
        auto& pesquisa = dynamic_cast<TfrmPesquisar&>(dialogo);
        tipo = pesquisa.getTipoPesquisa();
        municipio = pesquisa.getMunicipio();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(edit("edLocalidadeTFD"), Qt::Key_F10);
    // The same search type as the unit of the header; the empty municipality is what widens it to
    // every unit.
    EXPECT_EQ(tipo, 9);
    EXPECT_TRUE(municipio.isEmpty());
    janela->activateWindow();
    // Qt reports no focus widget while no window of the application is active, so the checks below
    // need the window active again after the dialog.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    // The sessions and the treatment are filled so that the next procedure has something to clear
    // in each field of the group.
    digitar("edQtdSessoesTFD", QStringLiteral("4"));
    combo("cbTratamentoTFD")->setCurrentIndex(0);

    // Leaving the TFD kind must clear the group as well as disable it, or values typed for the
    // earlier procedure would stay behind in fields the user can no longer reach.
    digitar("edPSProcedimentoInd", QStringLiteral("0301010064"));
    EXPECT_FALSE(tfd->isEnabled());
    EXPECT_TRUE(edit("edLocalidadeTFD")->text().isEmpty());
    // The locality list is filled by the look-up and must end empty. For the treatment, what is
    // checked is that no choice remains, index -1.
    EXPECT_EQ(combo("cbLocalidadeTFD")->count(), 0);
    EXPECT_EQ(combo("cbTratamentoTFD")->currentIndex(), -1);
    EXPECT_TRUE(edit("edQtdSessoesTFD")->text().isEmpty());
    // this one has service/classification pairs: the second tab with its field
    EXPECT_TRUE(edit("edPSServicoClassInd")->isEnabled());
    EXPECT_EQ(controle<QTabWidget>("pgProcedimentos")->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), edit("edPSServicoClassInd"));
    // The field takes service and classification together, parted by a slash: 159/1 is found among
    // the pairs of this procedure, while 114/1 below is refused.
    QTest::keyClicks(edit("edPSServicoClassInd"), QStringLiteral("159/1"));
    QTest::keyClick(edit("edPSServicoClassInd"), Qt::Key_Tab);
    EXPECT_EQ(combo("cbServicoClassInd")->currentText(), u("SAÚDE DA FAMÍLIA"));

    plataforma().mensagens.clear();
    digitar("edPSServicoClassInd", QStringLiteral("114/1"));
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{u("Serviço/Classificação inválido para o Procedimento informado.")});
    EXPECT_TRUE(edit("edPSServicoClassInd")->text().isEmpty());

    // a procedure the occupation may not record
    plataforma().mensagens.clear();
    digitar("edPSProcedimentoInd", QStringLiteral("0203010019"));
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{u("Procedimento inválido para o CBO, Sexo e Idade do Paciente.")});
    EXPECT_TRUE(edit("edPSProcedimentoInd")->text().isEmpty());
    // The pairs belong to the procedure, so refusing it must also lock the service field that the
    // procedure before had opened.
    EXPECT_FALSE(edit("edPSServicoClassInd")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edit("edPSProcedimentoInd"));
}

TEST_F(PaginaAtendimento, CidForaDoProcedimentoPerguntaAntesDeProcurarEmTodos)
{
    prepararCadastros();
    abrir();
    preencherCabecalho();
    // The CID look-up starts from the CIDs of this procedure, so the procedure has to be in place
    // before the first CID is typed.
    digitar("edPSProcedimentoInd", QStringLiteral("0301010064"));
    const QString pergunta =
        u("CID associado ao Procedimento não foi encontrado!!! Deseja pesquisar em todos os CIDs cadastrados?");

    // a CID of the procedure, three characters: selected without a question
    digitar("edPSCidInd", QStringLiteral("J00"));
    EXPECT_EQ(combo("cbCidInd")->currentText(), u("J00 - Nasofaringite aguda [resfriado comum]"));
    // Still just the competence from the opening: a CID of the procedure raises no question.
    EXPECT_TRUE(plataforma().mensagens.size() == 1u);

    // not the procedure's: No empties it
    plataforma().mensagens.clear();
    // The answer is set beforehand because the question comes up while the Tab of the next line is
    // being handled.
    plataforma().responder(QMessageBox::No);
    digitar("edPSCidInd", QStringLiteral("A09"));
    ASSERT_EQ(plataforma().textosMostrados(), QStringList{pergunta});
    EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Pergunta);
    EXPECT_TRUE(edit("edPSCidInd")->text().isEmpty());
    // Saying no empties the list of the combo along with the code, so no description is left
    // without its CID.
    EXPECT_EQ(combo("cbCidInd")->count(), 0);

    // Yes looks among every CID
    plataforma().mensagens.clear();
    // The same A09 is typed again, so the answer alone accounts for the different outcome.
    plataforma().responder(QMessageBox::Yes);
    digitar("edPSCidInd", QStringLiteral("A09"));
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{pergunta});
    EXPECT_EQ(combo("cbCidInd")->currentText(),
              u("A09 - Diarréia e gastroenterite de origem infecciosa presumível"));

    // Yes and still nothing
    plataforma().mensagens.clear();
    plataforma().responder(QMessageBox::Yes);
    digitar("edPSCidInd", QStringLiteral("X99"));
    // Both texts in this order: the warning comes after the wider search has been accepted and has
    // found nothing either.
    EXPECT_EQ(plataforma().textosMostrados(), (QStringList{pergunta, u("CID inválido.")}));
    EXPECT_TRUE(edit("edPSCidInd")->text().isEmpty());

    // the odontology CID is any CID, with no question
    plataforma().mensagens.clear();
    // The code that raised the question on the individualized page is found here at once. The
    // procedure typed there has no bearing on this field.
    digitar("edPSCidOdonto", QStringLiteral("A09"));
    EXPECT_TRUE(plataforma().mensagens.empty());
    EXPECT_EQ(combo("cbCidOdonto")->currentText(),
              u("A09 - Diarréia e gastroenterite de origem infecciosa presumível"));
}

TEST_F(PaginaAtendimento, CnsDoPacienteRecusadoComAMensagemDoSeuDefeito)
{
    abrir();
    struct Caso {
        QString cns;
        QString mensagem;
    };
    // The first has the right length and fails the check; the second has 5 digits where 15 are
    // needed. Each defect must give its own message.
    for (const Caso& caso : {Caso{cnsInvalido(), u("CNS digitado não é válido.")},
                             Caso{QStringLiteral("12345"), u("Quantidade de digitos inválida para o CNS.")}}) {
        SCOPED_TRACE(caso.cns.toStdString());
        plataforma().mensagens.clear();
        digitar("edPSCnsPaciente", caso.cns);
        ASSERT_EQ(plataforma().textosMostrados(), QStringList{caso.mensagem});
        EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Erro);
        EXPECT_TRUE(edit("edPSCnsPaciente")->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), edit("edPSCnsPaciente"));
        // A refused CNS must not be taken for a new patient, which would unlock the name.
        EXPECT_FALSE(edit("edPSNomeInd")->isEnabled());
    }
}

TEST_F(PaginaAtendimento, PacienteCadastradoSoLiberaOQueFaltaNoCadastro)
{
    const QString cns = DadosProducao::cnsValido(QStringLiteral("70000000001"));
    // The row is complete but for the e-mail. That one gap is what the list of enabled fields
    // further down has to find.
    ambiente->executar(QStringLiteral(
        "INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia, cod_tipo_logradouro, "
        "dsc_endereco, num_numero, dsc_bairro, num_telefone, dsc_complemento, dsc_email, num_cep) VALUES "
        "(1, ?, 'JOSE DA SILVA', 'M', '05/03/1980', '01', 270430, '12', 81, 'RUA DAS FLORES', 10, 'CENTRO', "
        "'8233334444', 'CASA', NULL, '57020000')"),
        {cns});
    abrir();
    // Set to the opposite of what is expected, so that finding it empty shows that the search
    // cleared it and not that it was never set.
    janela->modoPaciente = QStringLiteral("cadastrar");
    digitar("edPSCnsPaciente", cns);

    EXPECT_TRUE(plataforma().mensagens.size() == 1u) << plataforma().textosMostrados().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(janela->modoPaciente.isEmpty());
    EXPECT_EQ(edit("edPSNomeInd")->text(), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(edit("edPSDataNascimentoInd")->text(), QStringLiteral("05/03/1980"));
    // 2010 less 1980 gives 30 with the birthday already reached, so the day the age is reckoned on
    // falls between 05/03/2010 and 04/03/2011.
    EXPECT_EQ(edit("edIdade")->text(), QStringLiteral("30"));
    EXPECT_EQ(combo("cbSexo")->currentText(), QStringLiteral("1 - Masculino"));
    // The code is enough: the description after it comes from the race table and is not what this
    // test is about.
    EXPECT_EQ(combo("cbRacaCor")->currentText().left(3), QStringLiteral("01-"));
    EXPECT_EQ(combo("cbMunicipioInd")->currentText(), QStringLiteral("270430 - MACEIO"));
    EXPECT_EQ(combo("cbLogradouroPacienteInd")->currentText(), QStringLiteral("81 - RUA"));
    EXPECT_EQ(edit("edPSEnderecoInd")->text(), QStringLiteral("RUA DAS FLORES"));

    // only the e-mail, missing in the register, can be typed
    QStringList habilitados;
    // The names are gathered and compared as a list, so a failure tells which field was wrongly
    // open or locked. QWidget is asked for because edits and combos are mixed.
    for (const char* nome :
         {"edPSNomeInd", "edPSDataNascimentoInd", "cbSexo", "cbRacaCor", "edPSEtnia", "edPSMunicipioInd",
          "edPSCodigoLogradouroInd", "edPSEnderecoInd", "edPSBairroInd", "edPSNumeroEnderecoInd", "edPSCEPInd",
          "edPSComplementoEnderecoInd", "edPSTelefoneInd", "edPSEmailInd"})
        if (controle<QWidget>(nome)->isEnabled())
            habilitados << QString::fromLatin1(nome);
    EXPECT_EQ(habilitados, QStringList{QStringLiteral("edPSEmailInd")});

    // a register without sex leaves the sex to be chosen (the block is
    // filled again for a CNS other than the one it holds)
    ambiente->executar(QStringLiteral("UPDATE paciente SET sexo = NULL"));
    // Emptying the field makes the CNS typed next differ from the one held, without which the
    // block would not be read again and the changed sex would go unseen.
    digitar("edPSCnsPaciente", QString());
    digitar("edPSCnsPaciente", cns);
    // No sex in the register must show as no choice, and not as the first item of the list, which
    // could be saved by mistake.
    EXPECT_EQ(combo("cbSexo")->currentIndex(), -1);
    EXPECT_TRUE(combo("cbSexo")->isEnabled());
}

TEST_F(PaginaAtendimento, PacienteNovoAbreTodosOsCamposParaCadastrar)
{
    abrir();
    // The same CNS serves both sub-pages: nothing is saved in between, so the patient is still
    // unknown when the second one is filled.
    for (const char* pagina : {"Ind", "Odonto"}) {
        SCOPED_TRACE(pagina);
        // Needed because the names are uneven: most fields end in Ind or Odonto, as in
        // edPSNomeInd, but the CNS and the sex of the individualized page have no ending.
        const bool ind = QLatin1String(pagina) == QLatin1String("Ind");
        digitar(ind ? "edPSCnsPaciente" : "edPSCnsPacienteOdonto", DadosProducao::cnsValido(QStringLiteral("70000000002")));
        EXPECT_EQ(janela->modoPaciente, QStringLiteral("cadastrar"));
        for (const char* nome : {"edPSNome", "edPSCodigoLogradouro", "edPSEmail", "edPSEndereco"})
            EXPECT_TRUE(edit((QByteArray(nome) + pagina).constData())->isEnabled()) << nome;
        EXPECT_TRUE(combo(ind ? "cbSexo" : "cbSexoOdonto")->isEnabled());
        EXPECT_EQ(combo(ind ? "cbSexo" : "cbSexoOdonto")->currentIndex(), -1);
        EXPECT_EQ(QApplication::focusWidget(), edit(ind ? "edPSNomeInd" : "edPSNomeOdonto"));
    }
    EXPECT_TRUE(plataforma().mensagens.size() == 1u) << plataforma().textosMostrados().join(QLatin1Char('\n')).toStdString();

    // the birth date gives the age; an impossible date is refused
    digitar("edPSDataNascimentoInd", QStringLiteral("05032000"));
    // Eight digits are typed and the mask puts in the slashes, so 05032000 is read as 05/03/2000,
    // which gives 10 years.
    EXPECT_EQ(edit("edIdade")->text(), QStringLiteral("10"));
    plataforma().mensagens.clear();
    // The digits fill the mask, but February has no day 31: the date is refused as a whole and not
    // moved to March.
    digitar("edPSDataAtendimento", QStringLiteral("31022010"));
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{u("A data '31/02/2010' não é uma data válida.")});
    // An emptied field with a mask still holds the mask's own characters, so isEmpty() would not
    // do here.
    EXPECT_TRUE(isMascaraVazia(edit("edPSDataAtendimento")->text()));
    plataforma().mensagens.clear();
    digitar("edPSDataAtendimento", QStringLiteral("04032010"));
    EXPECT_TRUE(plataforma().mensagens.empty());
    EXPECT_EQ(edit("edPSDataAtendimento")->text(), QStringLiteral("04/03/2010"));
}

TEST_F(PaginaAtendimento, FalhaDoBancoNaBuscaDoPacienteEhMostradaComoTal)
{
    // The table is missing before the page opens, and the opening itself still works; the failure
    // comes up when the patient is looked up.
    ambiente->executar(QStringLiteral("DROP TABLE paciente"));
    abrir();
    const QString cns = DadosProducao::cnsValido(QStringLiteral("70000000001"));
    // Drops the competence message, so that the error is the one left to count.
    plataforma().mensagens.clear();
    digitar("edPSCnsPaciente", cns);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
    // The start names where the failure arose; the rest is the text of the database and is not
    // compared.
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(QStringLiteral("#Erro : unitPaciente.buscarPacientes")));
    // the CNS stays for another try, and the patient is not taken as new
    EXPECT_EQ(edit("edPSCnsPaciente")->text(), cns);
    // A failed search is not the same as a patient not found. Were it taken so, someone already
    // registered would be registered a second time.
    EXPECT_TRUE(janela->modoPaciente.isEmpty());
    EXPECT_FALSE(edit("edPSNomeInd")->isEnabled());
}

TEST_F(PaginaAtendimento, F10AbreAPesquisaComOTipoEOsFiltrosDeCadaCampo)
{
    prepararCadastros();
    abrir();
    preencherCabecalho();
    digitar("edPSProcedimentoInd", QStringLiteral("0301010064"));
    const QString cnsPaciente = DadosProducao::cnsValido(QStringLiteral("70000000002"));
    digitar("edPSDataNascimentoInd", QStringLiteral("05032000"));
    combo("cbSexo")->setCurrentIndex(1);
    // The odontology page gets a unit, occupation and procedure unlike those of the other page, so
    // a filter taken from the wrong sub-page gives a wrong value in the cases below.
    digitar("edPSCnesOdonto", QStringLiteral("9990021"));
    digitar("edPSCnsProfissionalOdonto", cnsProfissional);
    digitar("edPSCboOdonto", QStringLiteral("223208"));
    digitar("edPSCnsPacienteOdonto", cnsPaciente);
    digitar("edPSProcedimentoOdonto", QStringLiteral("0307010031"));
    plataforma().mensagens.clear();

    struct Caso {
        const char* campo;
        int tipo;
        // The filters default to empty so that a case names only those it expects. The others are
        // compared too, and hence must reach the dialog empty.
        QString estabelecimento{}, profissional{}, municipio{}, cbo{}, sexo{}, idade{}, procedimento{};
    };
    const QString posto = QStringLiteral("9990011");
    const QString ceo = QStringLiteral("9990021");
    const QString procInd = QStringLiteral("0301010064");
    const QString procOdonto = QStringLiteral("0307010031");
    const QString maceio = QStringLiteral("270430");
    // The sub-pages do not search alike. The occupation is type 10 on one and 14 on the other, and
    // the procedure 4 and 13. Sex and age go along with the individualized procedure alone, where
    // 05/03/2000 and index 1 become "10" and "F". The odontology CID takes no procedure, as it
    // accepts any CID.
    const std::vector<Caso> casos = {
        {"edPSCnesInd", 9, {}, {}, maceio},
        {"edPSCnesOdonto", 9, {}, {}, maceio},
        {"edPSCnsProfissional", 8, posto},
        {"edPSCnsProfissionalOdonto", 8, ceo},
        {"edPSCboInd", 10, posto, cnsProfissional},
        {"edPSCboOdonto", 14, ceo, cnsProfissional},
        {"edPSProcedimentoInd", 4, {}, {}, {}, QStringLiteral("225125"), QStringLiteral("F"), QStringLiteral("10")},
        {"edPSProcedimentoOdonto", 13, {}, {}, {}, QStringLiteral("223208"), {}, {}},
        {"edPSProgramaInd", 12},
        {"edPSProgramaOdonto", 12},
        {"edPSCidInd", 11, {}, {}, {}, {}, {}, {}, procInd},
        {"edPSCidOdonto", 11},
        {"edPSMunicipioInd", 2},
        {"edPSMunicipioOdonto", 2},
        {"edPSServicoClassInd", 17, posto, {}, {}, {}, {}, {}, procInd},
        {"edPSServicoClassOdonto", 17, ceo, {}, {}, {}, {}, {}, procOdonto},
        {"edPSCodigoLogradouroInd", 18},
        {"edPSCodigoLogradouroOdonto", 18},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campo);
        // Empty until the dialog is seen, which tells a dialog that never opened from one with
        // empty filters. Without this, the cases with no filters could not show that F10 did
        // anything but for their type.
        std::optional<Caso> visto;
        // Set again in each pass, since it writes to the visto of that pass by reference.
        plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
            auto& pesquisa = dynamic_cast<TfrmPesquisar&>(dialogo);
            visto = Caso{caso.campo,
                         pesquisa.getTipoPesquisa(),
                         pesquisa.getEstabelecimento(),
                         pesquisa.getProfissional(),
                         pesquisa.getMunicipio(),
                         pesquisa.getCBO(),
                         pesquisa.getSexo(),
                         pesquisa.getIdade(),
                         pesquisa.getProcedimento()};
            return int(QDialog::Rejected);
        });
        QLineEdit* campo = edit(caso.campo);
        // The fields are spread over two sub-pages and their inner tabs, so those holding this one
        // are brought to the front before the key is sent.
        mostrarAbasDe(*campo);
        QTest::keyClick(campo, Qt::Key_F10);
        ASSERT_TRUE(visto.has_value());
        EXPECT_EQ(visto->tipo, caso.tipo);
        EXPECT_EQ(visto->estabelecimento, caso.estabelecimento);
        EXPECT_EQ(visto->profissional, caso.profissional);
        EXPECT_EQ(visto->municipio, caso.municipio);
        EXPECT_EQ(visto->cbo, caso.cbo);
        EXPECT_EQ(visto->sexo, caso.sexo);
        EXPECT_EQ(visto->idade, caso.idade);
        EXPECT_EQ(visto->procedimento, caso.procedimento);
    }
    // Closing a search with nothing chosen must be silent, and no field may be looked up again or
    // refused on account of it.
    EXPECT_TRUE(plataforma().mensagens.empty()) << plataforma().textosMostrados().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PaginaAtendimento, TeclasDaPaginaLevamAoProximoCampo)
{
    abrir();
    // "Informar Recursos": Sim opens the five resource fields
    QComboBox* recursos = combo("cbHabilitarRecursos");
    recursos->setFocus(Qt::OtherFocusReason);
    // Changing the choice is not enough for what is checked here: the fields are looked at after
    // the Tab that leaves the combo.
    recursos->setCurrentIndex(1);
    QTest::keyClick(recursos, Qt::Key_Tab);
    for (const char* nome : {"edpc", "edrd", "edcco", "eduso", "edou"})
        EXPECT_TRUE(edit(nome)->isEnabled()) << nome;
    EXPECT_EQ(QApplication::focusWidget(), edit("edpc"));
    // Typed so that the step back to the first choice can show what becomes of a value already
    // there.
    QTest::keyClicks(edit("edpc"), QStringLiteral("2"));
    recursos->setFocus(Qt::OtherFocusReason);
    recursos->setCurrentIndex(0);
    QTest::keyClick(recursos, Qt::Key_Tab);
    EXPECT_FALSE(edit("edpc")->isEnabled());
    // Closing the resources locks the field but keeps its "2", unlike the TFD group, which is
    // emptied when it is disabled.
    EXPECT_EQ(edit("edpc")->text(), QStringLiteral("2"));
    EXPECT_EQ(QApplication::focusWidget(), combo("cbenutricional"));

    // the attendance type takes digits and moves on to the procedure with Enter
    QComboBox* tipo = combo("cbTipoAtendimento");
    tipo->setFocus(Qt::OtherFocusReason);
    // The second tab is put in front on purpose: Enter must then bring the procedure's tab forward
    // as well as move the focus, since a field on a hidden tab cannot take it.
    controle<QTabWidget>("pgProcedimentos")->setCurrentIndex(1);
    const int antes = tipo->currentIndex();
    // A combo box by itself would jump to an item that begins with the key typed. The letter must
    // be swallowed and the choice left as it was.
    QTest::keyClick(tipo, Qt::Key_Z);
    EXPECT_EQ(tipo->currentIndex(), antes);
    QTest::keyClick(tipo, Qt::Key_Return);
    EXPECT_EQ(controle<QTabWidget>("pgProcedimentos")->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), edit("edPSProcedimentoInd"));

    // odontology: the mucosa's Enter to the CID, the CID's Enter to the procedure
    controle<QTabWidget>("pcAtendimentoIndividualizado")->setCurrentIndex(1);
    // Changing the sub-page puts the focus on its professional by itself, and the change back at
    // the end of the test does the same on the other.
    EXPECT_EQ(QApplication::focusWidget(), edit("edPSCnsProfissionalOdonto"));
    combo("cbDiagAltMucosa")->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(combo("cbDiagAltMucosa"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("edPSCidOdonto"));
    QTest::keyClick(edit("edPSCidOdonto"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("edPSProcedimentoOdonto"));
    controle<QTabWidget>("pcAtendimentoIndividualizado")->setCurrentIndex(0);
    EXPECT_EQ(QApplication::focusWidget(), edit("edPSCnsProfissional"));
}

TEST_F(PaginaAtendimento, NomeEnderecoECIDDoPacienteEmMaiusculas)
{
    prepararCadastros();
    abrir();
    preencherCabecalho();
    // The tuple type is written out so that the names stay const char* while the texts become
    // QString; a bare list of braces could not be deduced.
    for (const auto& [campo, digitado, mostrado] : std::vector<std::tuple<const char*, QString, QString>>{
             {"edPSNomeInd", QStringLiteral("maria"), QStringLiteral("MARIA")},
             {"edPSEnderecoInd", QStringLiteral("rua b"), QStringLiteral("RUA B")},
             {"edPSBairroInd", QStringLiteral("farol"), QStringLiteral("FAROL")},
             {"edPSComplementoEnderecoInd", QStringLiteral("casa 2"), QStringLiteral("CASA 2")},
             {"edPSCidInd", QStringLiteral("i10"), QStringLiteral("I10")},
             {"edPSCidOdonto", QStringLiteral("k02"), QStringLiteral("K02")},
             {"edPSNomeOdonto", QStringLiteral("joao"), QStringLiteral("JOAO")}}) {
        SCOPED_TRACE(campo);
        // Several of these are locked until a patient has been looked up, and no patient is typed
        // on the odontology page. They are enabled by hand because only the typing matters here.
        edit(campo)->setEnabled(true);
        // The focus stays in the field, so the capitals have to come from the typing itself and
        // not from a look-up made on leaving; no CID question comes up either.
        digitar(campo, digitado, Saida::Fica);
        EXPECT_EQ(edit(campo)->text(), mostrado);
    }
}

} // namespace

// Lays the page out in a small window and measures it: the fields uncut on both sub-pages and both
// patient tabs, the right-hand column at a fixed place, the list tall and wide enough for its
// contents.
TEST_F(PaginaAtendimento, FormularioCabeInteiroEmTelaPequenaENadaSeMoveAoTrocarDeAba)
{
    // A screen of 1024 x 768 less a panel; an attendance in the list.
    janela->resize(1024, 740);
    // Saved before the page is opened, so that the list already holds a row to be measured at the
    // end.
    DadosProducao::gravar(DadosProducao::atendimento());
    abrir();
    // A page whose minimum size were larger than the window would make it grow, and the checks
    // below would then pass at a size the screen does not have.
    EXPECT_EQ(janela->size(), QSize(1024, 740));
    // Delivers the pending layout requests at once, so positions can be measured without running
    // the event loop. Handling one can post another for the widget around it, hence the
    // repetition, up to eight levels deep.
    const auto assentar = [] {
        for (int nivel = 0; nivel < 8; ++nivel)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    };
    // Changes the tab with a real click on its title, then settles the layout before anything is
    // measured. The assertion leaves the lambda alone, so a failed click is reported and the test
    // goes on.
    const auto clicarAba = [&](QTabWidget* abas, int indice) {
        QTabBar* barra = abas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(indice).center());
        assentar();
        ASSERT_EQ(abas->currentIndex(), indice);
    };

    // What sets one sub-page apart from the other for the loop below: its tab, the names of its
    // patient tabs and right-hand column, and fields that must turn up among the visible ones.
    struct Subpagina {
        int indice;
        const char* abasPaciente;
        const char* colunaDireita;
        std::vector<const char*> campos;  // among the fields that must show whole
    };
    const Subpagina subpaginas[] = {
        {0, "pgDadosPacienteInd", "gbAtendimentoInd",
         {"edPSQuantidadeInd", "edPSDataAtendimento", "edPSNumAutorizacaoInd", "edLocalidadeTFD", "cbTratamentoTFD",
          "edQtdSessoesTFD", "cbspaciente", "edou"}},
        {1, "pgDadosPacienteOdonto", "gbAtendimentoOdonto",
         {"edPSQuantidadeOdonto", "cbHabilitarRecursosOdonto", "edOUOdonto", "edPSProgramaOdonto"}},
    };
    auto* paginas = controle<QTabWidget>("pcAtendimentoIndividualizado");
    for (const Subpagina& s : subpaginas) {
        SCOPED_TRACE(s.abasPaciente);
        clicarAba(paginas, s.indice);
        QWidget* subpagina = paginas->currentWidget();
        auto* abasPaciente = controle<QTabWidget>(s.abasPaciente);
        QWidget* direita = controle<QWidget>(s.colunaDireita);
        // Belongs to one sub-page: the two have different columns, so a position is not carried
        // over from one to the other.
        std::optional<int> xDireita;
        // There and back again, so that a column that shifts when the second tab is shown, or
        // fails to return, is caught in either direction.
        for (int aba : {0, 1, 0}) {
            SCOPED_TRACE(aba);
            clicarAba(abasPaciente, aba);
            // every field of the form shows whole, the scroll bar untouched
            QStringList visiveis;
            for (QWidget* campo : subpagina->findChildren<QWidget*>()) {
                if (!qobject_cast<QLineEdit*>(campo) && !qobject_cast<QComboBox*>(campo))
                    continue;
                // Fields on the tabs not in front are children too and are passed over here. The
                // edit inside an editable combo is skipped as well, since the combo around it is
                // measured as a whole.
                if (!campo->isVisible() || campo->parent()->inherits("QComboBox"))
                    continue;
                visiveis << campo->objectName();
                // The visible region is what is left after the widgets around have cut the field.
                // It equals the full rectangle only if no edge is hidden, for instance by a scroll
                // area.
                EXPECT_EQ(campo->visibleRegion().boundingRect(), campo->rect()) << qPrintable(campo->objectName());
            }
            // Guards the loop above: a field that was not visible would have been skipped without
            // a word, so the important ones must be found in the list.
            for (const char* nome : s.campos)
                EXPECT_TRUE(visiveis.contains(QLatin1String(nome))) << nome;
            // Shows that the patient tab just clicked was really among what was measured, by way
            // of the first edit on it.
            EXPECT_TRUE(visiveis.contains(abasPaciente->currentWidget()->findChild<QLineEdit*>()->objectName()));
            // the right-hand column stays where it was
            const int x = direita->mapTo(subpagina, QPoint()).x();
            // The first pass has nothing to compare with; each later one is compared with the pass
            // before.
            if (xDireita) {
                EXPECT_EQ(x, *xDireita);
            }
            xDireita = x;
        }
    }

    // the list shows rows under its titles, a whole CNS and procedure code in theirs
    TKUVStringGrid* lista = grade("gridAtendimentoIndividualizado");
    // Row 1 holds the attendance saved above. Fatal, because without a full 15-digit CNS the
    // widths below would be measured against nothing.
    ASSERT_EQ(lista->cells(5, 1).size(), 15);
    // Room for at least three rows of the height of the first, so the list stays usable when the
    // form takes up most of the window.
    EXPECT_GE(lista->viewport()->height(), 3 * lista->rowHeight(1));
    for (int col : {1, 2, 3, 5}) {
        SCOPED_TRACE(col);
        const QString texto = lista->cells(col, 1);
        EXPECT_FALSE(texto.isEmpty());
        // the cell's text and the margins the style draws it within
        const int margem = lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
        EXPECT_GE(lista->columnWidth(col), QFontMetrics(lista->font()).horizontalAdvance(texto) + 2 * margem) << qPrintable(texto);
    }
}
