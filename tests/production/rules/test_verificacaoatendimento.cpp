// The checks of saving an attendance, over the form's contents: the form
// filled one step at a time, as a clerk does, each step naming the message
// that must come next (none: the attendance may be saved). A check moved,
// dropped or given another text changes the message of some step.
#include "production/rules/unitVerificacaoAtendimento.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Formulario = FormularioAtendimento;

// Fifteen digits, the length that gets past the size message, where the 11 digits typed in an
// earlier step do not. At namespace scope the captureless lambdas below can use it, although the
// form has a field of the same name.
const QString cnsPaciente = QStringLiteral("700000000000005");

// The registers: one municipality and the procedures the steps type.
const CodigosCarregados cadastrados({QStringLiteral("270430")},
                                    {QStringLiteral("0301010072"), QStringLiteral("0803010125"),
                                     QStringLiteral("0102010010"), QStringLiteral("0102020010"),
                                     QStringLiteral("0307010015")});

// A sub-page as it opens: nothing typed, every field reachable, a patient not registered yet.
Formulario novo(bool odonto)
{
    // What is not set here keeps the form's own defaults. The tests rely on these being empty:
    // with no birth date and no typed age the age comes out as "0", and the first message asked
    // for is the CNES.
    Formulario f;
    f.odonto = odonto;
    // No step changes this mode, so both tests run wholly as for a patient being registered.
    f.modoPaciente = QStringLiteral("cadastrar");
    // A fixed day keeps the results independent of the clock. The dates below are chosen around
    // it: 05/03/1980 is exactly 30 years earlier and 06/03/2010 is one day ahead.
    f.hoje = QDate(2010, 3, 5);
    return f;
}

// The patient block as on a sub-page just opened.
void semPaciente(Formulario& f)
{
    // Assigning {} resets the whole field, not just its text. That matters for nome and municipio,
    // which an earlier step locked: clearing only their text would leave them locked, and an empty
    // one would then pass unasked. Phone, age and treatment fields are not touched and keep what
    // earlier steps typed.
    f.cnsPaciente = {};
    f.nome = {};
    f.dataNascimento.clear();
    f.sexoEscolhido = false;
    f.racaEscolhida = false;
    f.municipio = {};
    f.codigoLogradouro.clear();
    f.endereco.clear();
    f.bairro.clear();
    f.numero.clear();
    f.cep.clear();
}

// One row of the table: a change to the form and the message expected right after it. Changes add
// up on a single form, so a row is only meaningful after the rows above it.
struct Passo {
    const char* oQueMuda;
    std::function<void(Formulario&)> mudar;
    // An empty string stands for no failure, matching what the loop puts in place of an absent
    // result.
    QString proxima;
};

// Order matters twice here. The check reports one failure at a time, so filling the field just
// named uncovers the next check; and each row starts from the state the previous one left. A row
// inserted, removed or moved can change what later rows should expect, up to the next call of
// novo, which starts the form afresh for the second sub-page.
TEST(VerificacaoAtendimento, FormularioPreenchidoPassoAPassoPedeCadaCampoNaOrdem)
{
    const std::vector<Passo> passos = {
        // "Registro Diário de Atendimento"
        {"a sub-page untouched", [](Formulario& f) { f = novo(false); }, QStringLiteral("Informe o CNES.")},
        {"CNES", [](Formulario& f) { f.cnes.texto = QStringLiteral("9990011"); }, QStringLiteral("Informe o Profissional.")},
        {"professional", [](Formulario& f) { f.cnsProfissional.texto = QStringLiteral("980016287390004"); },
         QStringLiteral("Informe o Tipo de Atendimento.")},
        {"attendance type", [](Formulario& f) { f.tipoAtendimentoEscolhido = true; },
         QStringLiteral("Informe o Procedimento.")},
        {"a procedure the CBO, sex and age do not allow",
         [](Formulario& f) { f.procedimento.texto = QStringLiteral("0301010072"); },
         QStringLiteral("Procedimento inválido para o CBO, Sexo e Idade do Paciente.")},
        {"the procedure allowed, given with a service/classification",
         [](Formulario& f) {
             // Both flags change together because permission alone would lead straight to the
             // quantity, as the odontology rows show. With the service required as well, its
             // message comes before the quantity's.
             f.procedimentoPermitido = true;
             f.servicoExigido = true;
         },
         QStringLiteral("Informe o Serviço/Classificação.")},
        {"a service/classification the procedure does not have",
         [](Formulario& f) { f.servicoClassificacao.texto = QStringLiteral("135/001"); },
         QStringLiteral("Serviço/Classificação inválido para o Procedimento informado.")},
        {"one it has", [](Formulario& f) { f.servicoValido = true; }, QStringLiteral("Informe a Quantidade")},
        {"quantity, of a procedure of the individualized bulletin",
         [](Formulario& f) {
             // On this sub-page the CBO is asked for after the quantity; the odontology rows
             // expect it earlier, between the professional and the attendance type.
             f.quantidade.texto = QStringLiteral("1");
             // With "02" alone the patient is required, which is why the rows after the CBO walk
             // through the patient's fields one by one.
             f.instrumentos = QStringLiteral("02");
         },
         QStringLiteral("Informe o CBO do Profissional.")},
        {"CBO", [](Formulario& f) { f.cbo.texto = QStringLiteral("225125"); }, QStringLiteral("Verifique CNS Paciente.")},
        {"a short patient CNS", [](Formulario& f) { f.cnsPaciente.texto = QStringLiteral("70000000000"); },
         QStringLiteral("Verifique CNS do Paciente, tamanho máximo = 15.")},
        {"the whole CNS", [](Formulario& f) { f.cnsPaciente.texto = cnsPaciente; },
         QStringLiteral("Informe o Nome do Paciente.")},
        {"name", [](Formulario& f) { f.nome.texto = QStringLiteral("MARIA DA SILVA"); },
         QStringLiteral("Informe a Data de Nascimento do Paciente.")},
        {"birth date", [](Formulario& f) { f.dataNascimento = QStringLiteral("05/03/2009"); },
         QStringLiteral("Informe o Sexo do Paciente.")},
        {"sex", [](Formulario& f) { f.sexoEscolhido = true; }, QStringLiteral("Informe a Raça/Cor do Paciente.")},
        {"race", [](Formulario& f) { f.racaEscolhida = true; }, QStringLiteral("Informe o Município do Paciente.")},
        {"municipality", [](Formulario& f) { f.municipio.texto = QStringLiteral("270430"); },
         QStringLiteral("Informe o Logradouro.")},
        {"street type", [](Formulario& f) { f.codigoLogradouro = QStringLiteral("8"); },
         QStringLiteral("Informe o Endereço do Paciente.")},
        {"address", [](Formulario& f) { f.endereco = QStringLiteral("RUA DAS FLORES"); },
         QStringLiteral("Informe o Bairro do Paciente.")},
        {"district", [](Formulario& f) { f.bairro = QStringLiteral("CENTRO"); },
         QStringLiteral("Informe o Número do Endereço do Paciente.")},
        {"house number", [](Formulario& f) { f.numero = QStringLiteral("10"); },
         QStringLiteral("Informe o CEP do Paciente.")},
        {"CEP", [](Formulario& f) { f.cep = QStringLiteral("57020-000"); }, QString()},
        {"a municipality of 6 digits that is none", [](Formulario& f) { f.municipio.texto = QStringLiteral("270431"); },
         QStringLiteral("Município inválido.")},
        {"one that is", [](Formulario& f) { f.municipio.texto = QStringLiteral("270430"); }, QString()},
        // a phone is a landline's 10 digits or a mobile's 11
        {"a phone of 9 digits", [](Formulario& f) { f.telefone = QStringLiteral("823333444"); },
         QStringLiteral("Quantidade de digitos inválidos para o Telefone.")},
        {"of 11", [](Formulario& f) { f.telefone = QStringLiteral("82999887766"); }, QString()},
        {"of 12", [](Formulario& f) { f.telefone = QStringLiteral("829998877665"); },
         QStringLiteral("Quantidade de digitos inválidos para o Telefone.")},
        {"of 10", [](Formulario& f) { f.telefone = QStringLiteral("8233334444"); }, QString()},
        // fields the patient lookup locked because the register has them pass empty
        {"name and municipality locked",
         [](Formulario& f) {
             // The false marks the field as locked. The text is emptied in the same step, so
             // passing can only come from the lock: the same empty name, unlocked, gave "Informe o
             // Nome do Paciente." above. Both fields stay locked until semPaciente resets them.
             f.nome = {QString(), false};
             f.municipio = {QString(), false};
         },
         QString()},
        // the treatment out of the home town
        {"a TFD procedure", [](Formulario& f) { f.procedimento.texto = QStringLiteral("0803010125"); },
         QStringLiteral("Informe a Localidade do Tratamento TFD.")},
        {"locality", [](Formulario& f) { f.localidadeTFD = QStringLiteral("2700001"); },
         QStringLiteral("Verifique o Tratamento TFD.")},
        {"treatment", [](Formulario& f) { f.tratamentoTFDEscolhido = true; },
         QStringLiteral("Informe a Quantidade de Sessões do Tratamento TFD.")},
        {"sessions", [](Formulario& f) { f.sessoesTFD = QStringLiteral("4"); }, QString()},
        // the birth date, last: a date, and not after the attendance
        {"no such birth date", [](Formulario& f) { f.dataNascimento = QStringLiteral("31/02/2000"); },
         QStringLiteral("A data '31/02/2000' não é uma data válida.")},
        {"born after today", [](Formulario& f) { f.dataNascimento = QStringLiteral("06/03/2010"); },
         QStringLiteral("Impossível realizar cálculo! Data de Nascimento maior que a data atual!")},
        {"an attendance the day after", [](Formulario& f) { f.dataAtendimento = QStringLiteral("07/03/2010"); },
         QString()},
        {"an attendance before the birth", [](Formulario& f) { f.dataAtendimento = QStringLiteral("05/03/2010"); },
         QStringLiteral("Impossível realizar cálculo! Data de Nascimento maior que a data atual!")},
        // the consolidated bulletin only: no patient and, in group 01/02, no CBO
        {"a procedure of group 01/02 of the consolidated bulletin, no CBO, no patient",
         [](Formulario& f) {
             // The permission and service flags stay true from earlier rows, so changing the code
             // does not bring back their messages. This code passes without a CBO while
             // 0102020010, in the next row, does not, though both start with 0102: the exemption
             // does not cover the whole group.
             f.procedimento.texto = QStringLiteral("0102010010");
             f.instrumentos = QStringLiteral("01");
             f.cbo.texto.clear();
             // The whole block has to go, not just the CNS: one leftover such as the district is
             // enough to make the patient required, as a later row shows. It also removes the
             // birth date 06/03/2010, which is after the attendance of 05/03/2010 and failed in
             // the previous row.
             semPaciente(f);
         },
         QString()},
        {"another of the group, which needs the CBO",
         [](Formulario& f) { f.procedimento.texto = QStringLiteral("0102020010"); },
         QStringLiteral("Informe o CBO do Profissional.")},
        {"CBO", [](Formulario& f) { f.cbo.texto = QStringLiteral("225125"); }, QString()},
        {"a code the procedure table does not have",
         [](Formulario& f) { f.procedimento.texto = QStringLiteral("0102029999"); },
         QStringLiteral("Procedimento \"0102029999\" não está cadastrado.")},
        {"back to one it has", [](Formulario& f) { f.procedimento.texto = QStringLiteral("0102020010"); }, QString()},
        {"an address begun", [](Formulario& f) { f.bairro = QStringLiteral("CENTRO"); },
         QStringLiteral("Verifique CNS Paciente.")},
        {"the address taken back, a patient CNS typed",
         [](Formulario& f) {
             // The district goes first so that the CNS is the only patient data left. The request
             // for the name is then due to the CNS alone.
             f.bairro.clear();
             f.cnsPaciente.texto = cnsPaciente;
         },
         QStringLiteral("Informe o Nome do Paciente.")},
        {"no CNS, both bulletins", [](Formulario& f) {
             // The patient block is now empty again, which passed with "01" a few rows above. The
             // change to "0102" is therefore what makes the patient required.
             f.cnsPaciente.texto.clear();
             f.instrumentos = QStringLiteral("0102");
         },
         QStringLiteral("Verifique CNS Paciente.")},

        // "Registro Diário Odontológico"
        {"the odontology sub-page untouched", [](Formulario& f) { f = novo(true); }, QStringLiteral("Informe o CNES.")},
        {"CNES", [](Formulario& f) { f.cnes.texto = QStringLiteral("9990021"); }, QStringLiteral("Informe o Profissional.")},
        {"professional", [](Formulario& f) { f.cnsProfissional.texto = QStringLiteral("980016287390004"); },
         QStringLiteral("Informe o CBO do Profissional.")},
        {"CBO", [](Formulario& f) { f.cbo.texto = QStringLiteral("223208"); },
         QStringLiteral("Informe o Tipo de Atendimento.")},
        {"attendance type", [](Formulario& f) { f.tipoAtendimentoEscolhido = true; },
         QStringLiteral("Informe o Procedimento.")},
        {"a procedure not allowed", [](Formulario& f) { f.procedimento.texto = QStringLiteral("0307010015"); },
         QStringLiteral("Procedimento inválido para o CBO, Sexo e Idade do Paciente.")},
        {"allowed, without service/classification", [](Formulario& f) { f.procedimentoPermitido = true; },
         QStringLiteral("Informe a Quantidade")},
        {"quantity", [](Formulario& f) { f.quantidade.texto = QStringLiteral("1"); },
         QStringLiteral("Informe a Data de Atendimento.")},
        {"attendance date, a procedure of both bulletins",
         [](Formulario& f) {
             // This sub-page demands the attendance date, while the first one passed with it
             // empty. The day before hoje is used so that a later birth date can fall between the
             // two.
             f.dataAtendimento = QStringLiteral("04/03/2010");
             // Here "0102" passes with no patient, unlike on the first sub-page, where the same
             // value asks for the CNS.
             f.instrumentos = QStringLiteral("0102");
         },
         QString()},
        {"a CEO program", [](Formulario& f) { f.programaOdontoCEO = true; }, QStringLiteral("Verifique CNS Paciente.")},
        {"no CEO program, the individualized bulletin only",
         [](Formulario& f) {
             // The program is switched off again because it requires the patient by itself and
             // gives the same message. Left on, it would hide whether "02" alone has that effect.
             f.programaOdontoCEO = false;
             f.instrumentos = QStringLiteral("02");
         },
         QStringLiteral("Verifique CNS Paciente.")},
        {"CNS", [](Formulario& f) { f.cnsPaciente.texto = cnsPaciente; }, QStringLiteral("Informe o Nome do Paciente.")},
        {"name", [](Formulario& f) { f.nome.texto = QStringLiteral("JOAO DENTE"); },
         QStringLiteral("Informe a Data de Nascimento do Paciente.")},
        {"born the day after the attendance, sex, race, municipality and address",
         [](Formulario& f) {
             // Equal to hoje but one day after the attendance of 04/03/2010, so the failure shows
             // that the attendance date is the one compared when it is filled.
             f.dataNascimento = QStringLiteral("05/03/2010");
             // The rest is filled in the same step because the birth date is compared last: a
             // field left empty would be named first and hide the date message. The phone stays
             // empty, which is accepted; only a typed one has its digits counted.
             f.sexoEscolhido = true;
             f.racaEscolhida = true;
             f.municipio.texto = QStringLiteral("270430");
             f.codigoLogradouro = QStringLiteral("8");
             f.endereco = QStringLiteral("RUA B");
             f.bairro = QStringLiteral("FAROL");
             f.numero = QStringLiteral("5");
             f.cep = QStringLiteral("57020-000");
         },
         QStringLiteral("Impossível realizar cálculo! Data de Nascimento maior que a data atual!")},
        {"born before", [](Formulario& f) { f.dataNascimento = QStringLiteral("05/03/1980"); }, QString()},
        // a race the lookup locked with nothing chosen is still asked for
        {"no race", [](Formulario& f) { f.racaEscolhida = false; }, QStringLiteral("Informe a Raça/Cor do Paciente.")},
        {"race", [](Formulario& f) { f.racaEscolhida = true; }, QString()},
        {"no treatment out of the home town here",
         [](Formulario& f) { f.procedimento.texto = QStringLiteral("0803010125"); }, QString()},
        // a procedure of both bulletins asks for no patient, but a patient
        // CNS typed asks for him whole
        {"both bulletins, a patient CNS alone",
         [](Formulario& f) {
             f.instrumentos = QStringLiteral("0102");
             // This must come before the CNS is set, since it resets that field too. In the
             // opposite order the form would hold no patient at all and the row would expect no
             // message.
             semPaciente(f);
             f.cnsPaciente.texto = cnsPaciente;
         },
         QStringLiteral("Informe o Nome do Paciente.")},
        {"no CNS", [](Formulario& f) { f.cnsPaciente.texto.clear(); }, QString()},
    };

    // One form serves the whole table; the first row replaces it with novo(false), so its initial
    // contents do not matter.
    Formulario formulario;
    for (const Passo& passo : passos) {
        // Adds the row's label to a failure report. Some labels, such as "CNES" and "CBO", occur
        // more than once, so the expected message is also needed to find the row.
        SCOPED_TRACE(passo.oQueMuda);
        passo.mudar(formulario);
        const auto falha = verificarAtendimento(formulario, cadastrados);
        // A mismatch does not stop the loop, and it does not spoil later rows either, because the
        // form depends only on the changes and not on the results. The conversion to std::string
        // lets the report print the accented messages as text.
        EXPECT_EQ((falha ? falha->mensagem : QString()).toStdString(), passo.proxima.toStdString());
    }
}

// Follows one form through the sources of the age in rising priority: nothing, the typed age, then
// the birth date, counted first to today and then to the attendance.
TEST(VerificacaoAtendimento, IdadeGravadaEhADaDataDoAtendimento)
{
    Formulario f = novo(false);
    // no birth date: the age typed, or 0
    EXPECT_EQ(idadeDoAtendimento(f), QStringLiteral("0"));
    // This value stays on the form to the end, so the results 30 and 29 below also show that a
    // birth date overrides a typed age.
    f.idade = QStringLiteral("7");
    EXPECT_EQ(idadeDoAtendimento(f), QStringLiteral("7"));
    // a birth date: on the attendance's date, else on today's
    f.dataNascimento = QStringLiteral("05/03/1980");
    // With no attendance date the count runs to hoje, 05/03/2010, the very birthday: the year
    // counts as complete on that day, giving 30.
    EXPECT_EQ(idadeDoAtendimento(f), QStringLiteral("30"));
    // One day earlier than hoje, so the 30th birthday has not been reached and the age drops to
    // 29. Only the attendance date changed, which shows it takes precedence over today's.
    f.dataAtendimento = QStringLiteral("04/03/2010");
    EXPECT_EQ(idadeDoAtendimento(f), QStringLiteral("29"));
}

} // namespace
