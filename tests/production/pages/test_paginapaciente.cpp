// The "Paciente" page driven as the user does: opened from the "Cadastros"
// bar, searched, a row picked, fields typed and left, "Gravar" clicked; the
// messages, the grid and the rows of paciente checked.
#include "core/ui/unitBarraNavegacao.h"
#include "core/widgets/KUVStringGrid.h"
#include "tests/support/TesteComJanela.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

const QString gradePaciente = QStringLiteral("gridPaciente");
// SetUp registers the first two; the third belongs to nobody until a test saves it, so it serves
// as the free number and the others as taken ones.
const QString cnsAna = QStringLiteral("898001160660001");
const QString cnsBia = QStringLiteral("898001160660028");
const QString cnsNovo = QStringLiteral("898001160660036");

class PaginaPaciente : public TesteComJanela {
protected:
    // GoogleTest constructs the fixture before calling SetUp, so the rights are already in place
    // when the base SetUp runs.
    PaginaPaciente() { direitos = Direitos::ItensDoKorva; }

    void SetUp() override
    {
        // The base goes first: ambiente and the window are used from the next statement on.
        TesteComJanela::SetUp();
        // Two patients of another station's making; Bia has no race code.
        ambiente->executar(QStringLiteral("INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia,"
                                          " cod_tipo_logradouro, dsc_endereco, num_numero, dsc_bairro, num_cep) VALUES"
                                          " (4, ?, 'ANA SOUZA', 'F', '05/03/1980', '01', 270430, 'X', 81, 'RUA A', 10,"
                                          " 'CENTRO', '57020000')"),
                           {cnsAna});
        // Code 9 is the highest, so the tests look for the next new patient under 10. The columns
        // not given here stay null and exercise the empty cells.
        ambiente->executar(QStringLiteral("INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_mun) VALUES"
                                          " (9, ?, 'BIA LIMA', 'M', '01/01/2001', 270430)"),
                           {cnsBia});
        // The "Cadastros" bar starts folded: the user unfolds it first.
        abrirItem(QStringLiteral("barCadastro"), 4);
        // A fatal failure in SetUp keeps the test body from running, so no test types into another
        // page.
        ASSERT_EQ(abaAtual(), QStringLiteral("tsCadastrarPaciente"));
        // Messages from the opening are dropped, so a test starts from an empty list.
        plataforma().mensagens.clear();
    }

    // The kind is set before the text because it decides whether the text field is enabled. An
    // empty texto is still typed into an enabled field, so "Nome" without text is searched with an
    // empty box and not with what an earlier search left. The focus stays in the field, as
    // Saida::Fica asks.
    void consultar(const QString& tipo, const QString& texto = QString())
    {
        QComboBox* tipos = combo("cbTipoConsultaPaciente");
        tipos->setCurrentIndex(tipos->findText(tipo));
        // The kinds that list every patient take no text: their field is disabled.
        if (!texto.isEmpty() || edit("edtConsultaPaciente")->isEnabled())
            digitar("edtConsultaPaciente", texto, Saida::Fica);
        clicar("btnConsultarPaciente");
    }

    void escolher(QComboBox* caixa, int indice)
    {
        // Taking the focus makes the previous field lose it, so its checks on leaving run as they
        // do for a user; setCurrentIndex alone would leave the focus where it was.
        caixa->setFocus(Qt::OtherFocusReason);
        caixa->setCurrentIndex(indice);
    }

    // A whole new patient, typed up to (not including) the field named.
    void preencher(const QString& cns, const char* ate = "")
    {
        // Page order, which ate depends on. For the names starting with "cb" the value is the
        // index to choose, not a text: 0 is stored as sex M and as race 01.
        const std::vector<std::pair<const char*, QString>> campos = {
            {"edtCNSPaciente", cns},
            {"edtNomePaciente", QStringLiteral("carla dias")},
            {"edtDataNascimentoPaciente", QStringLiteral("10021990")},
            {"cbSexoPaciente", QStringLiteral("0")},
            {"cbRacaCorPaciente", QStringLiteral("0")},
            {"edtEtniaPaciente", QStringLiteral("nenhuma")},
            {"edtMunicipioPaciente", QStringLiteral("270430")},
            {"edtLogradouroPaciente", QStringLiteral("81")},
            {"edtEnderecoPaciente", QStringLiteral("rua b")},
            {"edtBairroPaciente", QStringLiteral("farol")},
            {"edtNumeroEnderecoPaciente", QStringLiteral("2a5")}, // a letter does not go in
            {"edtCEPEnderecoPaciente", QStringLiteral("57020000")},
            {"edtTelefonePaciente", QStringLiteral("8233334444")},
            {"edtEmailPaciente", QStringLiteral("Carla@Exemplo.com")}};
        for (const auto& [nome, valor] : campos) {
            // Compared by content, since two const char* would compare addresses. The return comes
            // before the field is touched, so the named field and the ones after it stay as they
            // were.
            if (QLatin1String(nome) == QLatin1String(ate))
                return;
            if (QLatin1String(nome).startsWith(QLatin1String("cb")))
                escolher(combo(nome), valor.toInt());
            else
                digitar(nome, valor);
        }
    }

    // Joining with || gives null as soon as one part is null, so the optional columns go through
    // COALESCE, with "-" for text and 0 for numbers; otherwise a patient without a phone would
    // read as an empty row. The columns left bare must hold a value.
    QString linha(int cod)
    {
        return ambiente
            ->consultar(QStringLiteral("SELECT cns || '|' || nome || '|' || sexo || '|' || datanasc || '|' || "
                                       "COALESCE(cod_raca, '-') || '|' || cod_mun || '|' || COALESCE(etnia, '-') || '|' "
                                       "|| COALESCE(cod_tipo_logradouro, 0) || '|' || COALESCE(dsc_endereco, '-') || "
                                       "'|' || COALESCE(num_numero, 0) || '|' || COALESCE(dsc_bairro, '-') || '|' || "
                                       "COALESCE(num_telefone, '-') || '|' || COALESCE(dsc_email, '-') || '|' || "
                                       "COALESCE(num_cep, '-') FROM paciente WHERE cod = ?"),
                        {cod})
            .toString();
    }
    int pacientes() { return ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM paciente")).toInt(); }
};

TEST_F(PaginaPaciente, ConsultasPorCNSNomeOuTodos)
{
    // Fourteen of the fifteen digits: refused before any search, with the focus kept in the field
    // for the user to go on.
    consultar(QStringLiteral("CNS"), cnsAna.left(14));
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Informe o CNS do Paciente com os 15 dígitos.")});
    EXPECT_TRUE(edit("edtConsultaPaciente")->hasFocus());

    plataforma().mensagens.clear();
    // One more digit is added to the 14 already there, giving 898001160660009. It now has the full
    // length but is neither Ana's nor Bia's number, so the search runs and finds nobody.
    QTest::keyClicks(edit("edtConsultaPaciente"), QStringLiteral("9"));
    clicar("btnConsultarPaciente");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Não registro foi localizado.")});

    plataforma().mensagens.clear();
    consultar(QStringLiteral("CNS"), cnsBia);
    // A search that finds someone says nothing; the grid is its only answer.
    EXPECT_TRUE(plataforma().mensagens.empty());
    EXPECT_EQ(coluna(gradePaciente, 0), QStringList{QStringLiteral("9")});
    // No race code: an empty cell.
    EXPECT_EQ(grade(gradePaciente)->cells(5, 1), QString());

    consultar(QStringLiteral("Nome"));
    // No text was given, yet the field is enabled for this kind, so it was emptied and the save of
    // a blank search is refused.
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Informe o nome do Paciente a ser consultado.")});
    plataforma().mensagens.clear();
    // Typed in small letters, searched in capitals, anywhere in the name.
    consultar(QStringLiteral("Nome"), QStringLiteral("souza"));
    EXPECT_EQ(coluna(gradePaciente, 1), QStringList{QStringLiteral("ANA SOUZA")});
    // cells takes the column first and then the row; row 1 is the first patient. After code and
    // name come CNS, birth date, sex and race.
    EXPECT_EQ(grade(gradePaciente)->cells(2, 1), cnsAna);
    EXPECT_EQ(grade(gradePaciente)->cells(3, 1), QStringLiteral("05/03/1980"));
    EXPECT_EQ(grade(gradePaciente)->cells(4, 1), QStringLiteral("F"));
    EXPECT_FALSE(grade(gradePaciente)->cells(5, 1).isEmpty());

    // This kind disables the text field, so consultar skips the typing. Both patients come back in
    // order of name, which later tests rely on when they click row 1 for Ana.
    consultar(QStringLiteral("Selecione..."));
    EXPECT_FALSE(edit("edtConsultaPaciente")->isEnabled());
    EXPECT_EQ(coluna(gradePaciente, 1), (QStringList{QStringLiteral("ANA SOUZA"), QStringLiteral("BIA LIMA")}));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(PaginaPaciente, NovoPacienteConferidoEGravado)
{
    struct Caso {
        const char* ate;
        const char* mensagem;
    };
    // Each case leaves its field and the later ones empty and expects one message, which fixes the
    // order of the checks. Etnia, phone and e-mail have no case here.
    for (const Caso& caso : {Caso{"edtCNSPaciente", "Informe CNS do Paciente."},
                             Caso{"edtNomePaciente", "Informe Nome do Paciente."},
                             Caso{"edtDataNascimentoPaciente", "Informe a Data de Nascimento do Paciente."},
                             Caso{"cbSexoPaciente", "Informe o Sexo do Paciente."},
                             Caso{"cbRacaCorPaciente", "Informe a Raça/Cor do Paciente."},
                             Caso{"edtMunicipioPaciente", "Informe o Município do Paciente."},
                             Caso{"edtLogradouroPaciente", "Informe o Logradouro."},
                             Caso{"edtEnderecoPaciente", "Informe o Endereço do Paciente."},
                             Caso{"edtBairroPaciente", "Informe o Bairro do Paciente."},
                             Caso{"edtNumeroEnderecoPaciente", "Informe o Número do Endereço do Paciente."},
                             Caso{"edtCEPEnderecoPaciente", "Informe o CEP do Paciente."}}) {
        SCOPED_TRACE(caso.ate);
        // Cancelling empties the page and leaves it, so each round starts blank. SetUp has already
        // unfolded the bar; a plain click on its item is enough to return.
        clicar("btnCancelarPaciente");
        QTest::mouseClick(janela->itemBarra(QStringLiteral("barCadastro"), 4), Qt::LeftButton);
        preencher(cnsNovo, caso.ate);
        // Cleared after the typing, so that what remains is the answer of the save alone.
        plataforma().mensagens.clear();
        clicar("btnGravarPaciente");
        EXPECT_EQ(plataforma().textosMostrados(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(pacientes(), 2);
    }

    // A date that does not exist warns when left and is refused at the save.
    clicar("btnCancelarPaciente");
    QTest::mouseClick(janela->itemBarra(QStringLiteral("barCadastro"), 4), Qt::LeftButton);
    preencher(cnsNovo);
    // Cleared before the date is typed this time: 31/02/2001 must warn twice, once when the field
    // is left and once at the save, and both are expected in the list.
    plataforma().mensagens.clear();
    digitar("edtDataNascimentoPaciente", QStringLiteral("31022001"));
    clicar("btnGravarPaciente");
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{QStringLiteral("Informe uma data válida."), QStringLiteral("Informe uma data válida.")}));
    EXPECT_EQ(pacientes(), 2);

    digitar("edtDataNascimentoPaciente", QStringLiteral("10021990"));
    plataforma().mensagens.clear();
    // The listing fills the grid first, so that finding it empty after the save means something.
    // It must be silent and leave the typed patient alone, because the save right after still
    // stores him whole.
    consultar(QStringLiteral("Selecione..."));
    clicar("btnGravarPaciente");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Paciente gravado com sucesso!")});
    ASSERT_EQ(pacientes(), 3);
    // Code 10 follows the highest one, 9. The row shows what became of the typing: "carla dias" in
    // capitals, 10021990 as 10/02/1990, "2a5" as 25, and the e-mail in small letters.
    EXPECT_EQ(linha(10), cnsNovo + QStringLiteral("|CARLA DIAS|M|10/02/1990|01|270430|NENHUMA|81|RUA B|25|FAROL|"
                                                  "8233334444|carla@exemplo.com|57020000"));
    // Everything cleared, the list emptied, the race combo filled again.
    EXPECT_EQ(edit("edtCNSPaciente")->text(), QString());
    EXPECT_EQ(edit("edtMunicipioPaciente")->text(), QString());
    // -1 is no choice at all; 0 would already be a sex, the one stored as M.
    EXPECT_EQ(combo("cbSexoPaciente")->currentIndex(), -1);
    EXPECT_GT(combo("cbRacaCorPaciente")->count(), 0);
    // An emptied grid still has one blank row, so the column reads as a single empty text and not
    // as an empty list.
    EXPECT_EQ(coluna(gradePaciente, 0), QStringList{QString()});

    // A second new patient with a CNS already registered.
    preencher(cnsAna);
    plataforma().mensagens.clear();
    clicar("btnGravarPaciente");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("CNS já cadastrado nas informações de Pacientes.")});
    EXPECT_TRUE(edit("edtCNSPaciente")->hasFocus());
    // Still three: the refused patient was not inserted beside Ana.
    EXPECT_EQ(pacientes(), 3);
}

TEST_F(PaginaPaciente, PacienteEscolhidoGuardaOProprioCodigo)
{
    consultar(QStringLiteral("Selecione..."));
    // Row 1 is Ana, code 4. Her code goes into edtCodigoPaciente, and the saves below act on that
    // row instead of making a new one.
    clicarLinha(gradePaciente, 1);
    EXPECT_EQ(edit("edtCodigoPaciente")->text(), QStringLiteral("4"));
    EXPECT_EQ(edit("edtNomePaciente")->text(), QStringLiteral("ANA SOUZA"));
    // Index 1 is F, the counterpart of index 0 saved as M in the test above.
    EXPECT_EQ(combo("cbSexoPaciente")->currentIndex(), 1);
    EXPECT_TRUE(combo("cbRacaCorPaciente")->currentText().startsWith(QStringLiteral("01-")));
    EXPECT_EQ(combo("cbNomeMunicipioPaciente")->currentText(), QStringLiteral("270430 - MACEIO"));
    EXPECT_TRUE(combo("cbDescricaoLogradouroPaciente")->currentText().startsWith(QStringLiteral("81")));
    EXPECT_TRUE(edit("edtNomePaciente")->hasFocus());

    // Saved under its own CNS: the same row.
    digitar("edtNomePaciente", QStringLiteral("ANA SOUZA LIMA"));
    plataforma().mensagens.clear();
    clicar("btnGravarPaciente");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Paciente gravado com sucesso!")});
    // Only the name was typed; the rest of the compared part must come back as SetUp stored it, so
    // picking and saving loses nothing. The count below shows an update, not an insertion.
    EXPECT_TRUE(linha(4).startsWith(cnsAna + QStringLiteral("|ANA SOUZA LIMA|F|05/03/1980|01|270430|X|81|RUA A|10|")));
    EXPECT_EQ(pacientes(), 2);

    // Another patient's CNS is refused; a new CNS moves the picked patient to it.
    consultar(QStringLiteral("Selecione..."));
    // Picked again because the successful save cleared the page.
    clicarLinha(gradePaciente, 1);
    digitar("edtCNSPaciente", cnsBia);
    plataforma().mensagens.clear();
    clicar("btnGravarPaciente");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("CNS já cadastrado nas informações de Pacientes.")});
    EXPECT_TRUE(linha(4).startsWith(cnsAna));

    // No new pick is needed: the refusal left Ana on the page with her code, so correcting the CNS
    // is enough. The row found under code 4 then carries the new number, and there are still two
    // patients.
    digitar("edtCNSPaciente", cnsNovo);
    plataforma().mensagens.clear();
    clicar("btnGravarPaciente");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Paciente gravado com sucesso!")});
    EXPECT_TRUE(linha(4).startsWith(cnsNovo + QStringLiteral("|ANA SOUZA LIMA|")));
    EXPECT_EQ(pacientes(), 2);
}

TEST_F(PaginaPaciente, FalhasDaGravacaoECamposConferidosAoSair)
{
    // A CNS that is no card number is emptied when left.
    digitar("edtCNSPaciente", QStringLiteral("123456789012345"));
    // One warning, and the field is empty afterwards, so an invalid number cannot reach the save
    // from here.
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("CNS digitado não é válido!")});
    EXPECT_EQ(edit("edtCNSPaciente")->text(), QString());

    // The house number takes digits only.
    preencher(cnsNovo);
    digitar("edtNumeroEnderecoPaciente", QStringLiteral("12A"));
    EXPECT_EQ(edit("edtNumeroEnderecoPaciente")->text(), QStringLiteral("12"));
    // One with letters all the same: the entity's box, then the page's; nothing written.
    edit("edtNumeroEnderecoPaciente")->setText(QStringLiteral("12A"));
    // setText does not pass through the keyboard, so the field really holds "12A" now, which
    // typing could not achieve, and the save has to deal with it.
    plataforma().mensagens.clear();
    clicar("btnGravarPaciente");
    // Fatal, because both messages are indexed next and a shorter list would be read out of range.
    ASSERT_EQ(plataforma().mensagens.size(), 2u);
    // Just the start is compared; the rest of the entity's text is left open.
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(QStringLiteral("#Erro : unitPaciente.inserirPaciente")));
    EXPECT_EQ(plataforma().mensagens[1].texto, QStringLiteral("Orreram problemas durante a gravação do paciente."));
    EXPECT_EQ(pacientes(), 2);
    // The typed patient stays for another try.
    EXPECT_EQ(edit("edtCNSPaciente")->text(), cnsNovo);

    // Set to zero here so that the 1 below belongs to the cancel alone, whatever was counted while
    // the page was opened.
    permissoesAplicadas = 0;
    clicar("btnCancelarPaciente");
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    EXPECT_EQ(permissoesAplicadas, 1);
    EXPECT_EQ(edit("edtCNSPaciente")->text(), QString());
}

// A municipality code only begun lists its municipalities but is none: the
// save refuses it as the establishment register does. A mobile's 11 digits
// are typed, stored and shown again whole.
TEST_F(PaginaPaciente, MunicipioIncompletoRecusadoETelefoneCelularGuardado)
{
    preencher(cnsNovo);
    // The first two digits of 270430, typed over the full code preencher has just entered; the
    // rest of the patient is valid, so the municipality is the one thing to refuse.
    digitar("edtMunicipioPaciente", QStringLiteral("27"));
    plataforma().mensagens.clear();
    clicar("btnGravarPaciente");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Município inválido.")});
    EXPECT_TRUE(edit("edtMunicipioPaciente")->hasFocus());
    EXPECT_EQ(pacientes(), 2);

    digitar("edtMunicipioPaciente", QStringLiteral("270430"));
    // Eleven digits are shown in groups of two, five and four, (82)99988-7766, while the row below
    // stores the bare digits.
    digitar("edtTelefonePaciente", QStringLiteral("82999887766"));
    EXPECT_EQ(edit("edtTelefonePaciente")->text(), QStringLiteral("(82)99988-7766"));
    plataforma().mensagens.clear();
    clicar("btnGravarPaciente");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Paciente gravado com sucesso!")});
    EXPECT_EQ(linha(10), cnsNovo + QStringLiteral("|CARLA DIAS|M|10/02/1990|01|270430|NENHUMA|81|RUA B|25|FAROL|"
                                                  "82999887766|carla@exemplo.com|57020000"));
    // Searched and picked anew, so the phone shown comes from the stored digits and not from what
    // was typed.
    consultar(QStringLiteral("CNS"), cnsNovo);
    clicarLinha(gradePaciente, 1);
    EXPECT_EQ(edit("edtTelefonePaciente")->text(), QStringLiteral("(82)99988-7766"));
}

// A patient stored with a phone of 9 digits (another station's, or an old
// register) is picked and saved as he is: the save refuses the phone, by the
// rule a patient file obeys, and his row stays as it was.
TEST_F(PaginaPaciente, TelefoneGuardadoIncompletoRecusadoAoGravar)
{
    // Written by SQL, past the page's checks. Nine digits, against the 10 and 11 that the tests
    // above save with success.
    ambiente->executar(QStringLiteral("UPDATE paciente SET num_telefone = '823333444' WHERE cod = 4"));
    // Taken after the update, so the comparison at the end includes the short phone itself.
    const QString antes = linha(4);
    consultar(QStringLiteral("CNS"), cnsAna);
    clicarLinha(gradePaciente, 1);
    // Cleared after the pick, so the message expected below comes from the save.
    plataforma().mensagens.clear();
    clicar("btnGravarPaciente");
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{QStringLiteral("Quantidade de digitos inválidos para o Telefone.")});
    EXPECT_TRUE(edit("edtTelefonePaciente")->hasFocus());
    // The refusal is whole: neither the phone nor another compared column has changed.
    EXPECT_EQ(linha(4), antes);
    EXPECT_EQ(pacientes(), 2);
}

} // namespace
