// Saving an attendance on the "Atendimento Individualizado" page, the list of
// the competence below it, loading a row back and the delete and consult
// buttons: the page driven as the user does, the rows checked in the database.
#include "core/platform/unitUteis.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/db/unitPacoteDados.h"
#include "production/exchange/unitImportacaoExportacaoProducao.h"
#include "production/exchange/unitIntercambioPacientes.h"
#include "production/pages/unitPaginaAtendimentoIndividualizado.h"
#include "tests/support/TesteComJanela.h"
#include "tests/support/TesteProducao.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

namespace {

// prepararCadastros registers this professional at two establishments with a different occupation
// in each, so the same CNS serves both sub-pages.
const QString cnsProfissional = QStringLiteral("980016287390004");
// Instruments: "02" alone (with the general practitioner); "01" alone
// (group 01/02, no occupation needed); odontology "02" (with the dentist).
const QString procIndividualizado = QStringLiteral("0301010072");
const QString procSemCBO = QStringLiteral("0102010010");
// Group 01/02 as well (no occupation needed to find it), but the CBO is required.
const QString procExigeCBO = QStringLiteral("0102020010");
const QString procOdonto = QStringLiteral("0307010015");

// Sets up a station with its registers, opens the attendance page and offers the helpers that fill
// in a sub-page, save and look up the stored rows. A test usually fills in a whole valid form
// first and then spoils one part. Answers to boxes must be queued before the click that raises
// them.
class GravacaoAtendimento : public TesteComJanela {
protected:
    // The station and the registers in place before the pages are built; the
    // page opened from the "Produção Mensal" bar.
    void iniciarJanela() override
    {
        // Replaces whatever station is configured. The tests count on these values: the competence
        // is 03/2010, against which dates are judged and rows listed, and the municipality is
        // 270430.
        ambiente->executar(QStringLiteral("DELETE FROM parametro_usuario"));
        ambiente->executar(
            QStringLiteral("INSERT INTO parametro_usuario (codigo, nome, competencia, cod_municipio, cod_cnes_dv, "
                           "flg_centralizadora) VALUES ('1', 'SECRETARIA', '032010', '270430', '9990011', 'S')"));
        prepararCadastros();
        montarJanela();
        // The status is set up once the window exists and before it is shown.
        janela->ConfigurarStatusSistema();
        mostrarJanela();
        abrirItem(QStringLiteral("barProducaoMensal"), 1);
        ASSERT_EQ(abaAtual(), QStringLiteral("TabSheet17"));
        // Drops whatever was shown while the window opened, so that each test counts its messages
        // from zero.
        plataforma().mensagens.clear();
    }

    // A professional who is a general practitioner at the health post and a
    // dentist at the dental centre; the three procedures; program 67.
    void prepararCadastros()
    {
        ambiente->executar(QStringLiteral("INSERT INTO profissional (cod, cns, nome) VALUES (1, ?, 'ANA MEDICA')"),
                           {cnsProfissional});
        // The occupation goes with the establishment: 225125 at 9990011 and, in the next insert,
        // 223208 at 9990021. Forms that mix the two pairs would not match the register.
        ambiente->executar(QStringLiteral(
            "INSERT INTO profissional_cnes_cbo (cod_profissional, cod_cnes, cod_cbo) VALUES (1, '9990011', '225125')"));
        ambiente->executar(QStringLiteral(
            "INSERT INTO profissional_cnes_cbo (cod_profissional, cod_cnes, cod_cbo) VALUES (1, '9990021', '223208')"));
        // Each entry gives the code, its group and subgroup, the instrument and the occupation,
        // empty when none is linked. For instance 0301010072 is group 03, subgroup 01, instrument
        // 02, for occupation 225125.
        DadosProducao::cadastrarProcedimentos(*ambiente, {{procIndividualizado, "03", "01", "02", "225125"},
                                                          {procSemCBO, "01", "02", "01", ""},
                                                          {procExigeCBO, "01", "02", "01", ""},
                                                          {procOdonto, "03", "07", "02", "223208"}});
        ambiente->executar(QStringLiteral("INSERT INTO programa (cod, descricao) VALUES (67, 'SAUDE BUCAL')"));
    }

    // Looked up by its object name on each call, so nothing here holds on to the grid between
    // tests.
    TKUVStringGrid* lista() { return controle<TKUVStringGrid>("gridAtendimentoIndividualizado"); }

    // The answer to the question after the success box (which takes an OK first).
    void responderPergunta(QMessageBox::StandardButton resposta)
    {
        // The answers are used in the order they are queued, and the success box comes before the
        // question. Leaving out this OK would give the box the answer meant for the question.
        plataforma().responder(QMessageBox::Ok);
        plataforma().responder(resposta);
    }

    void gravar() { clicar("btnAiGravar"); }

    // The individualized sub-page filled for a patient not registered yet.
    void preencherIndividualizado(const QString& cnsPaciente, const QString& nascimento = QStringLiteral("05032009"))
    {
        // The sub-page is chosen first because the save works on the one being shown. The
        // procedure comes near the end, after the occupation, the sex and the birth date, since
        // the page judges it by these three. Dates are typed as bare digits. The default birth
        // date makes the patient one year old on the tests' clock, 05/03/2010.
        controle<QTabWidget>("pcAtendimentoIndividualizado")->setCurrentIndex(0);
        digitar("edPSCnesInd", QStringLiteral("9990011"));
        digitar("edPSCnsProfissional", cnsProfissional);
        digitar("edPSCboInd", QStringLiteral("225125"));
        digitar("edPSCnsPaciente", cnsPaciente);
        digitar("edPSNomeInd", QStringLiteral("MARIA DA SILVA"));
        digitar("edPSDataNascimentoInd", nascimento);
        escolher("cbSexo", QStringLiteral("2"));
        escolher("cbRacaCor", QStringLiteral("03-"));
        digitar("edPSMunicipioInd", QStringLiteral("270430"));
        digitar("edPSCodigoLogradouroInd", QStringLiteral("8"));
        digitar("edPSEnderecoInd", QStringLiteral("RUA DAS FLORES"));
        digitar("edPSBairroInd", QStringLiteral("CENTRO"));
        digitar("edPSNumeroEnderecoInd", QStringLiteral("10"));
        digitar("edPSCEPInd", QStringLiteral("57020000"));
        escolher("cbTipoAtendimento", QStringLiteral("1-"));
        digitar("edPSProcedimentoInd", procIndividualizado);
        digitar("edPSQuantidadeInd", QStringLiteral("1"));
        // Returns to the tab that holds the patient's CNS, so each test begins from the same place
        // however the filling moved through the tabs.
        mostrarAbasDe(*edit("edPSCnsPaciente"));
    }

    // The odontology sub-page filled for a patient not registered yet.
    void preencherOdonto(const QString& cnsPaciente)
    {
        // Uses the dental centre and its occupation, the only pair of the register that goes with
        // the dental procedure.
        controle<QTabWidget>("pcAtendimentoIndividualizado")->setCurrentIndex(1);
        digitar("edPSCnesOdonto", QStringLiteral("9990021"));
        digitar("edPSCnsProfissionalOdonto", cnsProfissional);
        digitar("edPSCboOdonto", QStringLiteral("223208"));
        escolher("cbTipoAtendimentoOdonto", QStringLiteral("1-"));
        digitar("edPSProcedimentoOdonto", procOdonto);
        // Typed before the birth date, so the age that appears below is already reckoned against
        // 04/03/2010. On the clock's date, one day later, it would be 30.
        digitar("edPSDataAtendimentoOdonto", QStringLiteral("04032010"));
        digitar("edPSQuantidadeOdonto", QStringLiteral("1"));
        escolher("cbTipoTratamentoOdonto", QStringLiteral("02-"));
        escolher("cbTipoDemandaOdonto", QStringLiteral("01-"));
        digitar("edPSCnsPacienteOdonto", cnsPaciente);
        digitar("edPSNomeOdonto", QStringLiteral("JOAO DENTE"));
        digitar("edPSDataNascOdonto", QStringLiteral("05031980"));
        // counted on the attendance's date, not on today's
        EXPECT_EQ(edit("edIdadeOdonto")->text(), QStringLiteral("29"));
        escolher("cbSexoOdonto", QStringLiteral("1"));
        escolher("cbRacaCorOdonto", QStringLiteral("01-"));
        digitar("edPSMunicipioOdonto", QStringLiteral("270430"));
        digitar("edPSCodigoLogradouroOdonto", QStringLiteral("8"));
        digitar("edPSEnderecoOdonto", QStringLiteral("RUA B"));
        digitar("edPSBairroOdonto", QStringLiteral("FAROL"));
        digitar("edPSNumeroEnderecoOdonto", QStringLiteral("5"));
        digitar("edPSCEPOdonto", QStringLiteral("57020000"));
        mostrarAbasDe(*edit("edPSCnsPacienteOdonto"));
    }

    // A table name cannot be a bound parameter, so it is joined into the statement. It must come
    // from the test itself.
    int contar(const QString& tabela)
    {
        return ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
    }
    // The cast and the trim make numbers, dates kept as text and padded columns all comparable as
    // plain text, and a NULL comes out as an empty one. The name is placed in the statement as it
    // is, so an expression such as a COALESCE works too.
    QString coluna(const QString& nome, int cod)
    {
        return ambiente
            ->consultar(QStringLiteral("SELECT TRIM(CAST(") + nome
                            + QStringLiteral(" AS VARCHAR(100))) FROM mapa_atendimento_indiv WHERE cod = ?"),
                        {cod})
            .toString();
    }
    // Codes rise with each save, so the highest belongs to the newest attendance. On an empty
    // table MAX is NULL and the result is 0.
    int ultimoCodigo() { return ambiente->consultar(QStringLiteral("SELECT MAX(cod) FROM mapa_atendimento_indiv")).toInt(); }

    QStringList textos() { return plataforma().textosMostrados(); }

    // An attendance of the competence written straight into the table.
    void inserirAtendimento(int cod, const QString& cnes, const QString& nome, const QString& mes = QStringLiteral("3"))
    {
        // Neither the page's checks nor the code generator take part, so the test chooses the
        // codes. Race 03, sex F and occupation 225125 are fixed, and the tests of the list look
        // for them in its cells.
        ambiente->executar(
            QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, cnes, nome, procedimento, cbo, quantidade, "
                           "cns_profissional, cod_municipio, cod_programa, mes, ano, is_odonto, raca_cor, sexo) "
                           "VALUES (?, ?, ?, ?, '225125', 1, ?, 270430, '0', ?, 2010, '0', '03', 'F')"),
            {cod, cnes, nome, procIndividualizado, cnsProfissional, mes});
    }
};

const QString sucesso = QStringLiteral("Atendimento gravado com sucesso.");

// Starts from a complete form and spoils one field at a time. The save must then stop with that
// field's message and leave both tables empty.
TEST_F(GravacaoAtendimento, CadaVerificacaoDoIndividualizadoParaAGravacaoSemGravarNada)
{
    // The value is what gets typed into the field, and it is empty for a field that is left out.
    // Combo boxes and the occupation ignore it and have their own treatment in the loop.
    struct Caso {
        const char* campo;
        QString valor;
        QString mensagem;
    };
    const Caso casos[] = {
        {"edPSCnesInd", QString(), u("Informe o CNES.")},
        {"edPSCnsProfissional", QString(), u("Informe o Profissional.")},
        {"cbTipoAtendimento", QString(), u("Informe o Tipo de Atendimento.")},
        {"edPSProcedimentoInd", QString(), u("Informe o Procedimento.")},
        {"edPSQuantidadeInd", QString(), u("Informe a Quantidade")},
        {"edPSCboInd", QString(), u("Informe o CBO do Profissional.")},
        {"edPSNomeInd", QString(), u("Informe o Nome do Paciente.")},
        {"edPSMunicipioInd", QString(), u("Informe o Município do Paciente.")},
        {"edPSEnderecoInd", QString(), u("Informe o Endereço do Paciente.")},
        {"edPSCEPInd", QString(), u("Informe o CEP do Paciente.")},
        // a birth date that lies ahead or does not exist stops the save
        {"edPSDataNascimentoInd", QStringLiteral("06032010"),
         u("Impossível realizar cálculo! Data de Nascimento maior que a data atual!")},
        {"edPSDataNascimentoInd", QStringLiteral("31022000"), u("A data '31/02/2000' não é uma data válida.")},
    };
    // One CNS serves all the cases: as nothing is ever saved, the patient is still unregistered
    // each time the form is filled in.
    const QString cns = DadosProducao::cnsValido(QStringLiteral("70000000002"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campo + (" " + caso.valor.toStdString()));
        preencherIndividualizado(cns);
        // The prefix of the name tells a combo box from a text field. A combo box is emptied by
        // selecting no entry.
        if (QString(caso.campo).startsWith(QLatin1String("cb"))) {
            mostrarAbasDe(*combo(caso.campo));
            combo(caso.campo)->setCurrentIndex(-1);
        } else if (caso.campo == QLatin1String("edPSCboInd")) {
            // a procedure found without occupation, whose code still asks for the CBO
            digitar(caso.campo, QString());
            // The usual procedure is tied to occupation 225125. This one has no such tie, so it
            // can still be found and the save gets as far as asking for the CBO.
            digitar("edPSProcedimentoInd", procExigeCBO);
        } else {
            digitar(caso.campo, caso.valor);
        }
        plataforma().mensagens.clear();
        gravar();
        ASSERT_FALSE(plataforma().mensagens.empty());
        // The last message is the one that stopped the save, as others may appear before it. Both
        // sides are turned into std::string so that a failure prints them as readable text.
        EXPECT_EQ(plataforma().mensagens.back().texto.toStdString(), caso.mensagem.toStdString());
        EXPECT_FALSE(textos().contains(sucesso));
        EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 0);
        EXPECT_EQ(contar(QStringLiteral("paciente")), 0);
    }
}

// One set of rules for what a value is worth: the same value typed on the
// page, read from another station's production file and, for a value of the
// patient, from a PACIENTE.xml is refused by the same rule, in the same words
// (the page in its own words where it has them), and nothing is written
// either way. A value the page's field does not even take (a sign, a letter
// where it takes digits only) never reaches the rule there.
TEST_F(GravacaoAtendimento, MesmasRegrasDeValorNaPaginaENaImportacao)
{
    struct Caso {
        const char* campo;        // on the page
        const char* digitado;
        const char* elemento;     // in the production file: the element, or a resource type
        const char* lido;
        const char* regra;
        const char* naPagina = nullptr;  // the page's own words, where they are not the rule's
        const char* coluna = nullptr;    // in PACIENTE.xml, for a value of the patient
        const char* noPacote = nullptr;
        const char* regraDoPacote = nullptr;
    };
    const char* telefoneInvalido = "Quantidade de digitos inválidos para o Telefone.";
    // An element of one letter is a type of resource and goes into a nested element of the file.
    // The phone cases count digits after the punctuation is removed: "82 3333-444" has 9 and "(82)
    // 99988-77665" has 12, on either side of the 10 or 11 allowed. In the third, a letter takes
    // the place of a digit.
    const Caso casos[] = {
        {"edPSQuantidadeInd", "0", "quantidade", "0", "quantidade \"0\" fora de 1 a 999999"},
        {"edPSQuantidadeInd", "-5", "quantidade", "-5", "quantidade \"-5\" fora de 1 a 999999"},
        {"edPSDataAtendimento", "01042010", "data_atendimento", "01/04/2010",
         "data do atendimento \"01/04/2010\" é posterior à competência 03/2010"},
        {"edPSDataAtendimento", "31022010", "data_atendimento", "31/02/2010",
         "data do atendimento \"31/02/2010\" não é uma data válida (dia/mês/ano)"},
        {"edpc", "-5", "P", "-5", "recurso PC \"-5\" fora de 0 a 999999"},
        {"edcco", "NaN", "C", "NaN", "recurso CCO \"NaN\" fora de 0 a 999999"},
        {"eduso", "1e3", "U", "1e3", "recurso USO \"1e3\" fora de 0 a 999999"},
        {"edPSNumeroEnderecoInd", "-5", "numero", "-5", "número do endereço \"-5\" fora de 0 a 999999999", nullptr,
         "NUM_NUMERO", "-5", "NUM_NUMERO \"-5\" fora de 0 a 999999999"},
        {"edPSProcedimentoInd", "0301019999", "codigo_procedimento", "0301019999",
         "procedimento \"0301019999\" não está cadastrado",
         "Procedimento inválido para o CBO, Sexo e Idade do Paciente."},
        {"edPSMunicipioInd", "270431", "codigo_municipio_paciente", "270431",
         "município do paciente \"270431\" não está cadastrado", "Município inválido.", "COD_MUN", "270431",
         "COD_MUN \"270431\" não está cadastrado"},
        {"edPSMunicipioInd", "27", "codigo_municipio_paciente", "27", "município do paciente \"27\" não tem 6 dígitos",
         nullptr, "COD_MUN", "27", "COD_MUN \"27\" não tem 6 dígitos"},
        // a phone travels formatted and is kept as its digits: 10, or a mobile's 11
        {"edPSTelefoneInd", "823333444", "telefone", "82 3333-444",
         "telefone \"82 3333-444\" não é um telefone de 10 ou 11 dígitos", telefoneInvalido, "NUM_TELEFONE",
         "823333444", "NUM_TELEFONE \"823333444\" não é um telefone de 10 ou 11 dígitos"},
        {"edPSTelefoneInd", "829998877665", "telefone", "(82) 99988-77665",
         "telefone \"(82) 99988-77665\" não é um telefone de 10 ou 11 dígitos", telefoneInvalido, "NUM_TELEFONE",
         "829998877665", "NUM_TELEFONE \"829998877665\" não é um telefone de 10 ou 11 dígitos"},
        {"edPSTelefoneInd", "82A3333444", "telefone", "82 A3333-4444",
         "telefone \"82 A3333-4444\" não é um telefone de 10 ou 11 dígitos", telefoneInvalido, "NUM_TELEFONE",
         "82A3333444", "NUM_TELEFONE \"82A3333444\" não é um telefone de 10 ou 11 dígitos"},
    };
    // The patient is never stored, so the same CNS stays unregistered for all the cases.
    const QString cns = DadosProducao::cnsValido(QStringLiteral("70000000003"));
    const QString arquivo = ambiente->caminho(QStringLiteral("VOQ_270430_MACEIO_2010_03.xml"));
    const QString pacientes = ambiente->caminho(QStringLiteral("PACIENTE.xml"));
    // montar() hands over a widget without a parent, so the unique_ptr deletes it at the end. It
    // is built once and its import button is used by each case that has a patient column.
    std::unique_ptr<QWidget> intercambio(TIntercambioPacientes::montar());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.campo) + " " + caso.digitado);
        const QString regra = u(caso.regra);
        const QString elemento = QString::fromUtf8(caso.elemento);
        // P, C and U are the one-letter names in the table, all of them resource types. Ordinary
        // elements have longer names.
        const bool recurso = elemento.size() == 1;

        preencherIndividualizado(cns);
        if (recurso) {
            // "Informar Recursos": Sim, and leaving it, opens the resource fields.
            QComboBox* recursos = combo("cbHabilitarRecursos");
            mostrarAbasDe(*recursos);
            // The combo needs the focus before the Tab below can leave it, and it is the leaving
            // that opens the fields.
            recursos->setFocus(Qt::OtherFocusReason);
            recursos->setCurrentIndex(1);
            QTest::keyClick(recursos, Qt::Key_Tab);
        }
        mostrarAbasDe(*edit(caso.campo));
        digitar(caso.campo, QString::fromUtf8(caso.digitado));
        // What the field holds, without the separators of its mask.
        QString naPagina = edit(caso.campo)->text();
        // Brings what the mask shows back to what was typed: "01/04/2010" becomes "01042010" and
        // matches the case. For "-5" the remainder is "5", which differs from the typed text and
        // leads to the other branch.
        naPagina.remove(QRegularExpression(QStringLiteral("[/()\\- ]")));
        // Only a value that the field really holds can be judged by the save. Otherwise the test
        // just checks that the field let nothing but digits in.
        if (naPagina == QString::fromUtf8(caso.digitado)) {
            plataforma().mensagens.clear();
            gravar();
            ASSERT_FALSE(plataforma().mensagens.empty());
            // Unless the page has words of its own, its message is the rule with a capital first
            // letter and a full stop. The rule quantidade "0" fora de 1 a 999999 thus becomes
            // Quantidade "0" fora de 1 a 999999. with the stop at the end.
            EXPECT_EQ(plataforma().mensagens.front().texto,
                      caso.naPagina ? u(caso.naPagina) : regra.at(0).toUpper() + regra.mid(1) + QLatin1Char('.'));
            EXPECT_FALSE(textos().contains(sucesso));
        } else {
            // The field keeps the digits only: the page never holds the value.
            EXPECT_TRUE(std::all_of(naPagina.cbegin(), naPagina.cend(), [](QChar c) { return c.isDigit(); }))
                << naPagina.toStdString();
        }

        // The production file: one attendance, valid but for the case's value.
        const QString valor = QString::fromUtf8(caso.lido);
        // The file is written by hand, element by element, so that it can carry values the
        // program's own export might not produce.
        QString atendimento = QStringLiteral(
            "<atendimento><cnes_estabelecimento>9990031</cnes_estabelecimento><cns_profissional>%1"
            "</cns_profissional><cbo_profissional>225125</cbo_profissional><cns_paciente>%2</cns_paciente>"
            "<nome_paciente>MARIA</nome_paciente>")
                                  .arg(cnsProfissional, cns);
        // These elements have valid values by default. The one under test is skipped in the loop
        // below, so it appears only once in the file, with the case's value.
        const std::pair<const char*, QString> padroes[] = {{"codigo_procedimento", procIndividualizado},
                                                           {"codigo_municipio_paciente", QStringLiteral("270430")},
                                                           {"quantidade", QStringLiteral("1")},
                                                           {"data_atendimento", QStringLiteral("04/03/2010")}};
        for (const auto& [nome, padrao] : padroes)
            if (elemento != QLatin1String(nome))
                atendimento += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(nome), padrao);
        // A resource is wrapped in its own list with type and quantity, while any other value is a
        // plain element. The plain value is escaped so that no character of it can be taken for
        // markup.
        atendimento += recurso ? QStringLiteral("<atendimentos_recurso><atendimento_recurso><tipo_recurso>%1"
                                                "</tipo_recurso><quantidade>%2</quantidade></atendimento_recurso>"
                                                "</atendimentos_recurso>")
                                     .arg(elemento, valor)
                               : QStringLiteral("<%1>%2</%1>").arg(elemento, valor.toHtmlEscaped());
        atendimento += QStringLiteral("</atendimento>");
        QFile producao(arquivo);
        ASSERT_TRUE(producao.open(QIODevice::WriteOnly));
        producao.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atendimentos>" + atendimento.toUtf8()
                       + "</atendimentos>\n");
        // Closing writes out what is still buffered, so the import reads the whole file.
        producao.close();
        // Stays empty if the import accepts the file, and the comparison after the call then
        // fails.
        QString recusa;
        try {
            TImportacaoExportacaoProducao::importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal(
                arquivo, {}, QStringLiteral("270430"), QStringLiteral("03"), QStringLiteral("2010"));
        } catch (const std::exception& erro) {
            recusa = QString::fromUtf8(erro.what());
        }
        // The importer puts the number of the attendance before the rule and adds that nothing was
        // imported. The rule between them is word for word the one the page was tested with.
        EXPECT_EQ(recusa, u("Atendimento 1 do arquivo: ") + regra + u(". Nada foi importado."));

        // The patient file: one patient, valid but for the case's value.
        if (caso.coluna) {
            // Only values that belong to the patient have a column here. The other cases end with
            // the production file.
            std::vector<TCampoPacote> campos;
            std::vector<QVariant> valores;
            const std::pair<const char*, QString> colunas[] = {
                {"COD", QStringLiteral("1")}, {"CNS", cns}, {"NOME", QStringLiteral("MARIA")},
                {"DATANASC", QStringLiteral("05/03/2009")}, {"SEXO", QStringLiteral("F")},
                {"COD_RACA", QStringLiteral("03")}, {"ETNIA", QString()}, {"COD_MUN", QStringLiteral("270430")},
                {"COD_TIPO_LOGRADOURO", QStringLiteral("8")}, {"DSC_ENDERECO", QStringLiteral("RUA")},
                {"NUM_NUMERO", QStringLiteral("10")}, {"DSC_BAIRRO", QStringLiteral("CENTRO")},
                {"NUM_TELEFONE", QStringLiteral("8233334444")}, {"DSC_COMPLEMENTO", QString()},
                {"DSC_EMAIL", QString()}, {"NUM_CEP", QStringLiteral("57020000")}};
            // Columns and values are filled in the same turn, which keeps them in step. The case's
            // column takes the bad value and all the others keep their valid one.
            for (const auto& [nome, padrao] : colunas) {
                TCampoPacote campo;
                campo.nome = QLatin1String(nome);
                campo.largura = 100;
                campos.push_back(campo);
                valores.emplace_back(campo.nome == QLatin1String(caso.coluna) ? QString::fromUtf8(caso.noPacote)
                                                                             : padrao);
            }
            TPacoteDados pacote(campos);
            pacote.adicionarLinha(std::move(valores));
            // Overwrites the previous case's file at the same path, so the import always reads the
            // current one.
            pacote.gravar(pacientes);
            plataforma().mensagens.clear();
            // Sets the file that the import button will be given when it asks for one, so it has
            // to come before the click.
            plataforma().aoEscolher(pacientes);
            intercambio->findChild<QPushButton*>(QStringLiteral("btnImportarPaciente"))->click();
            EXPECT_EQ(textos(), QStringList{u("Houve algum erro no processo de importação! O registro 1 do arquivo: ")
                                            + u(caso.regraDoPacote) + u(". Nada foi importado.")});
        }

        // Counted once after all the routes, so a row left by the page, by the production file or
        // by the patient file would show here.
        EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 0);
        EXPECT_EQ(contar(QStringLiteral("paciente")), 0);
        plataforma().mensagens.clear();
    }
}

// A procedure of this group can be saved with neither occupation nor patient, but a patient's CNS,
// once typed, makes the patient's data compulsory.
TEST_F(GravacaoAtendimento, ProcedimentoDoGrupoSemOcupacaoDispensaCBOEPacienteSemCNS)
{
    // Instrument "01" alone, no CBO, no patient CNS, no address: saved without patient.
    digitar("edPSCnesInd", QStringLiteral("9990011"));
    digitar("edPSCnsProfissional", cnsProfissional);
    escolher("cbTipoAtendimento", QStringLiteral("1-"));
    digitar("edPSProcedimentoInd", procSemCBO);
    // Answering No clears the form, which is why the second half of the test types all the fields
    // again.
    responderPergunta(QMessageBox::No);
    gravar();
    EXPECT_EQ(textos(), QStringList({sucesso, u("Deseja alterar apenas Paciente, Recursos solicitados e Informações "
                                                "adicionais?")}));
    // The one attendance stored has an empty occupation, age 0 without a birth date and program 0
    // without a program. Its municipality is 270430 although none was typed for a patient, the
    // same as the station's.
    const int cod = ultimoCodigo();
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 1);
    EXPECT_EQ(contar(QStringLiteral("paciente")), 0);
    EXPECT_EQ(coluna(QStringLiteral("cbo"), cod), QString());
    EXPECT_EQ(coluna(QStringLiteral("idade"), cod), QStringLiteral("0"));
    EXPECT_EQ(coluna(QStringLiteral("cod_programa"), cod), QStringLiteral("0"));
    EXPECT_EQ(coluna(QStringLiteral("cod_municipio"), cod), QStringLiteral("270430"));

    // the same attendance with a patient CNS typed asks for the whole patient
    digitar("edPSCnesInd", QStringLiteral("9990011"));
    digitar("edPSCnsProfissional", cnsProfissional);
    escolher("cbTipoAtendimento", QStringLiteral("1-"));
    digitar("edPSProcedimentoInd", procSemCBO);
    digitar("edPSCnsPaciente", DadosProducao::cnsValido(QStringLiteral("70000000003")));
    plataforma().mensagens.clear();
    gravar();
    // The name is the first patient field missed. The single message and the unchanged count show
    // that the save stopped there.
    EXPECT_EQ(textos(), QStringList{u("Informe o Nome do Paciente.")});
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 1);
}

// The same complete save is made twice, once for each answer to the question that follows it. What
// is stored must be the same, and only what the form keeps may differ.
TEST_F(GravacaoAtendimento, GravacaoCompletaEscreveAtendimentoEPacienteEPerguntaOQueManter)
{
    for (const auto resposta : {QMessageBox::Yes, QMessageBox::No}) {
        SCOPED_TRACE(resposta == QMessageBox::Yes ? "Sim" : "Nao");
        // Each round has its own CNS, so both register a new patient and the totals at the end are
        // two attendances and two patients.
        const QString cns = DadosProducao::cnsValido(resposta == QMessageBox::Yes ? QStringLiteral("70000000004")
                                                                   : QStringLiteral("70000000005"));
        preencherIndividualizado(cns);
        plataforma().mensagens.clear();
        responderPergunta(resposta);
        gravar();

        // Exactly two boxes are allowed, the success and then the question. The texts are printed
        // on failure because an unexpected box usually says what went wrong.
        ASSERT_EQ(plataforma().mensagens.size(), 2u) << textos().join(u"|").toStdString();
        EXPECT_EQ(plataforma().mensagens[0].texto, sucesso);
        EXPECT_EQ(plataforma().mensagens[1].titulo, u("Atenção"));
        EXPECT_EQ(plataforma().mensagens[1].tipo, TipoMensagem::Pergunta);
        EXPECT_EQ(plataforma().mensagens[1].texto,
                  u("Deseja alterar apenas Paciente, Recursos solicitados e Informações adicionais?"));

        const int cod = ultimoCodigo();
        // Looked up by the patient's CNS, so the row of the other round is not counted.
        EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv WHERE cns_paciente = ?"),
                                      {cns}).toInt(), 1);
        // Month and year are those of the station's competence, as the form has no attendance date
        // in this test.
        EXPECT_EQ(coluna(QStringLiteral("mes"), cod), QStringLiteral("3"));
        EXPECT_EQ(coluna(QStringLiteral("ano"), cod), QStringLiteral("2010"));
        EXPECT_EQ(coluna(QStringLiteral("cnes"), cod), QStringLiteral("9990011"));
        EXPECT_EQ(coluna(QStringLiteral("procedimento"), cod), procIndividualizado);
        EXPECT_EQ(coluna(QStringLiteral("is_odonto"), cod), QStringLiteral("0"));
        EXPECT_EQ(coluna(QStringLiteral("cod_municipio_comp"), cod), QStringLiteral("270430"));
        EXPECT_EQ(coluna(QStringLiteral("cod_tipo_atendimento"), cod), QStringLiteral("1"));
        // The entry chosen in the combo box by "2" is stored as the letter F, and race keeps only
        // the code in front of the dash.
        EXPECT_EQ(coluna(QStringLiteral("sexo"), cod), QStringLiteral("F"));
        EXPECT_EQ(coluna(QStringLiteral("raca_cor"), cod), QStringLiteral("03"));
        // born on 05/03/2009, no attendance date, saved on 05/03/2010: the first birthday
        EXPECT_EQ(coluna(QStringLiteral("idade"), cod), QStringLiteral("1"));
        EXPECT_EQ(coluna(QStringLiteral("data_nascimento"), cod), QStringLiteral("05/03/2009"));
        // the odontology treatment and demand stay with the odontology attendances
        EXPECT_EQ(coluna(QStringLiteral("COALESCE(tipo_tratamento, '')"), cod), QString());
        EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT nome FROM paciente WHERE cns = ?"), {cns}).toString(),
                  QStringLiteral("MARIA DA SILVA"));

        // Yes means that only the patient changes: establishment, professional and procedure stay
        // and the focus goes to the patient's CNS. No clears these as well and starts again at the
        // professional.
        if (resposta == QMessageBox::Yes) {
            EXPECT_EQ(edit("edPSCnesInd")->text(), QStringLiteral("9990011"));
            EXPECT_EQ(edit("edPSProcedimentoInd")->text(), procIndividualizado);
            EXPECT_EQ(edit("edPSCnsProfissional")->text(), cnsProfissional);
            EXPECT_EQ(QApplication::focusWidget(), edit("edPSCnsPaciente"));
        } else {
            EXPECT_TRUE(edit("edPSProcedimentoInd")->text().isEmpty());
            EXPECT_TRUE(edit("edPSCnsProfissional")->text().isEmpty());
            EXPECT_EQ(QApplication::focusWidget(), edit("edPSCnsProfissional"));
        }
        EXPECT_TRUE(edit("edPSCnsPaciente")->text().isEmpty());
        EXPECT_TRUE(edit("edPSNomeInd")->text().isEmpty());
        // The patient's fields are locked again after a save, whatever the answer, and
        // modoPaciente goes back to empty.
        EXPECT_FALSE(edit("edPSNomeInd")->isEnabled());
        EXPECT_TRUE(janela->modoPaciente.isEmpty());
        // the race chosen is gone, its list still there
        EXPECT_EQ(combo("cbRacaCor")->currentIndex(), -1);
        EXPECT_GT(combo("cbRacaCor")->count(), 0);
        // the list shows the new attendance first
        EXPECT_EQ(lista()->cells(0, 1), QString::number(cod));
    }
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 2);
    EXPECT_EQ(contar(QStringLiteral("paciente")), 2);
}

TEST_F(GravacaoAtendimento, IdadeMostradaEGravadaSaoADaDataDoAtendimento)
{
    // born on 05/03/2009; today is 05/03/2010, the attendance was the day before
    preencherIndividualizado(DadosProducao::cnsValido(QStringLiteral("70000000009")));
    EXPECT_EQ(edit("edIdade")->text(), QStringLiteral("1"));
    // The date is typed after the patient, so the age already shown has to be worked out again:
    // the first birthday is still one day away and 1 turns into 0.
    digitar("edPSDataAtendimento", QStringLiteral("04032010"));
    EXPECT_EQ(edit("edIdade")->text(), QStringLiteral("0"));
    responderPergunta(QMessageBox::No);
    gravar();
    const int cod = ultimoCodigo();
    EXPECT_EQ(coluna(QStringLiteral("data_atendimento"), cod), QStringLiteral("04/03/2010"));
    // The stored age must agree with the one last shown, and not with the 1 that the day of saving
    // would give.
    EXPECT_EQ(coluna(QStringLiteral("idade"), cod), QStringLiteral("0"));
}

// Attendance and patient are written together or not at all. A failure on the patient must also
// undo the attendance, or the second try would store it twice.
TEST_F(GravacaoAtendimento, FalhaAoGravarOPacienteNaoDeixaOAtendimentoENovaTentativaGravaUmaVez)
{
    // The exception and its trigger make the database refuse any new patient while attendances are
    // still accepted, so the failure comes from the patient's part of the save.
    ambiente->executar(QStringLiteral("CREATE EXCEPTION paciente_recusado 'paciente recusado'"));
    ambiente->executar(QStringLiteral(
        "CREATE TRIGGER recusar_paciente FOR paciente BEFORE INSERT AS BEGIN EXCEPTION paciente_recusado; END"));
    const QString cns = DadosProducao::cnsValido(QStringLiteral("70000000006"));
    preencherIndividualizado(cns);
    plataforma().mensagens.clear();
    gravar();

    ASSERT_FALSE(plataforma().mensagens.empty());
    // The last box must be an error that says neither part was written, and the counts below
    // confirm it.
    EXPECT_EQ(plataforma().mensagens.back().tipo, TipoMensagem::Erro);
    EXPECT_EQ(plataforma().mensagens.back().texto,
              u("Não foi possível realizar a gravação do atendimento individualizado.\nOs dados do paciente não "
                "puderam ser gravados; o atendimento também não foi gravado."));
    EXPECT_FALSE(textos().contains(sucesso));
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 0);
    EXPECT_EQ(contar(QStringLiteral("paciente")), 0);
    // the page keeps what was typed
    EXPECT_EQ(edit("edPSNomeInd")->text(), QStringLiteral("MARIA DA SILVA"));

    // With the obstacle gone the form is saved again without retyping anything. One row in each
    // table shows that the first try left nothing behind.
    ambiente->executar(QStringLiteral("DROP TRIGGER recusar_paciente"));
    plataforma().mensagens.clear();
    responderPergunta(QMessageBox::Yes);
    gravar();
    EXPECT_EQ(plataforma().mensagens.front().texto, sucesso);
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 1);
    EXPECT_EQ(contar(QStringLiteral("paciente")), 1);
}

// Another station, in a thread and on a connection of its own, writes
// attendances under the given codes and holds them uncommitted: it commits
// them by itself after `confirmarApos`, or rolls them back when the test
// ends it first.
class OutraEstacaoGravando {
public:
    // Starts the thread and returns only when the rows are written and held, so the caller's save
    // is sure to meet them. The lambda copies the path and the codes, because the thread goes on
    // after the constructor's arguments may be gone.
    OutraEstacaoGravando(const QString& banco, const QList<int>& codigos, std::chrono::milliseconds confirmarApos)
        : fio([=, this] { gravar(banco, codigos, confirmarApos); })
    {
        presos.get_future().wait();
    }
    // Destroying a std::thread that is still joinable ends the whole process, so the thread has to
    // be joined here even when the test leaves early on a failed check.
    ~OutraEstacaoGravando() { terminar(); }

    // Rolls back what is still held; returns when the other station is gone.
    void terminar()
    {
        // A second call finds the thread already joined and does nothing. This matters because the
        // destructor calls again after the test has, and a promise that is set twice throws.
        if (!fio.joinable())
            return;
        // Wakes the thread if it is still waiting. If it has already committed, the value is
        // simply not read and the join returns.
        soltar.set_value();
        fio.join();
    }

private:
    // Runs wholly inside the thread. A Qt database connection may only be used by the thread that
    // created it, so it is opened, used and removed here.
    void gravar(const QString& banco, const QList<int>& codigos, std::chrono::milliseconds confirmarApos)
    {
        const QString nome = QStringLiteral("outra-estacao");
        {
            // The inner block makes sure that the connection and the query are destroyed before
            // removeDatabase, which expects nobody to be using the name any more.
            QSqlDatabase conexao = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), nome);
            conexao.setDatabaseName(banco);
            conexao.setUserName(QStringLiteral("sysdba"));
            conexao.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
            EXPECT_TRUE(conexao.open()) << conexao.lastError().text().toStdString();
            conexao.transaction();
            QSqlQuery insercao(conexao);
            // The establishment 9990099 marks these rows, so the test can tell them from the ones
            // saved by the page.
            insercao.prepare(QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, cnes, mes, ano, quantidade, "
                                            "cns_profissional) VALUES (?, '9990099', 3, 2010, 1, ?)"));
            for (const int codigo : codigos) {
                insercao.addBindValue(codigo);
                insercao.addBindValue(cnsProfissional);
                EXPECT_TRUE(insercao.exec()) << insercao.lastError().text().toStdString();
            }
            // Lets go of the statement before the transaction is ended.
            insercao.finish();
            // Signals the constructor even if an insert failed, since EXPECT does not leave the
            // method. Otherwise the test would wait for ever.
            presos.set_value();
            // A timeout means that nobody ended the station early, so it commits. A signal from
            // terminar() makes it roll back at once.
            if (soltar.get_future().wait_for(confirmarApos) == std::future_status::timeout)
                EXPECT_TRUE(conexao.commit());
            else
                conexao.rollback();
            conexao.close();
        }
        // Frees the name, so that the next case can open a connection under it again.
        QSqlDatabase::removeDatabase(nome);
    }

    // Both promises are declared before the thread and are therefore built before it starts.
    // Moving the thread above them would let it use promises that do not exist yet.
    std::promise<void> presos;
    std::promise<void> soltar;
    std::thread fio;
};

// A save that meets the code it would take held by another station (a row
// written under a code of its own, not from the generator) waits for it, at
// most the wait of a lock: when that station commits within the wait, a new
// code past the highest is taken; when it holds on past the wait, the code
// is left to it and the attendance goes under the next one.
TEST_F(GravacaoAtendimento, CodigoPresoEmOutraEstacaoEsperadoNoLimiteDoBloqueio)
{
    using namespace std::chrono_literals;
    // The time tells the two cases apart: the first station commits while the save is still
    // waiting, the second would hold on far longer than the save may wait.
    struct Caso {
        const char* descricao;
        std::chrono::milliseconds confirmarApos;
    };
    const Caso casos[] = {
        // Codes 2 and 60 come in while the save waits on 2: counting on from
        // 2 would store it under 3; the new code lies past 60.
        {"confirmados durante a espera", 1500ms},
        {"presos além da espera", 60s},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // Deleting the rows does not turn the generator back, so the second round starts from a
        // higher code. The expected rows are reckoned from proximo for that reason.
        ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_indiv"));
        ambiente->executar(QStringLiteral("DELETE FROM paciente"));
        inserirAtendimento(1, QStringLiteral("9990011"), QStringLiteral("JOSE"));
        // The code the generator hands next (2 on a new database), and one far past it.
        const int proximo =
            std::max(2, ambiente->consultar(QStringLiteral("SELECT GEN_ID(gen_mapa_atendimento_indiv, 0) FROM "
                                                           "rdb$database")).toInt() + 1);
        // The case of 60 s does not reach its commit if the save returns sooner, because
        // terminar() then rolls the rows back.
        const bool confirmados = caso.confirmarApos < 60s;
        // With proximo at 2, the committed case leaves 1, 2, 60 and the new attendance under 61,
        // one past the highest. In the other case 2 and 60 vanish with the rollback and the new
        // attendance lies under 3.
        const QStringList linhas =
            confirmados ? QStringList{QStringLiteral("1|9990011"), QStringLiteral("%1|9990099").arg(proximo),
                                      QStringLiteral("%1|9990099").arg(proximo + 58),
                                      QStringLiteral("%1|9990011").arg(proximo + 59)}
                        : QStringList{QStringLiteral("1|9990011"), QStringLiteral("%1|9990011").arg(proximo + 1)};
        const QString cns = DadosProducao::cnsValido(QStringLiteral("70000000011"));
        preencherIndividualizado(cns);
        plataforma().mensagens.clear();
        responderPergunta(QMessageBox::No);

        // Created after the form is filled in and just before the save, so that the time until its
        // commit runs during the save's wait.
        OutraEstacaoGravando outra(ambiente->caminhoBanco(), {proximo, proximo + 58}, caso.confirmarApos);
        gravar();
        // Ends the other station before anything is read, so its rows are either committed or gone
        // when the table is checked.
        outra.terminar();

        // The question is noted by its title and any other box by its text. The list must hold
        // only these two, so a box about the wait or the taken code would fail the test.
        QStringList textosOuTitulos;
        for (const Mensagem& m : plataforma().mensagens)
            textosOuTitulos << (m.tipo == TipoMensagem::Pergunta ? m.titulo : m.texto);
        EXPECT_EQ(textosOuTitulos, (QStringList{sucesso, u("Atenção")}));
        EXPECT_EQ(ambiente->linhas(QStringLiteral("SELECT cod, cnes FROM mapa_atendimento_indiv ORDER BY cod")), linhas);
        // However the code was settled, the patient must have been written only once.
        EXPECT_EQ(contar(QStringLiteral("paciente")), 1);
        EXPECT_EQ(edit("edPSNomeInd")->text(), QString());
    }
}

// First goes through the checks of the odontology sub-page, each with one field missing, and then
// saves a complete form and looks at the columns that only this sub-page fills in.
TEST_F(GravacaoAtendimento, CadaVerificacaoDoOdontologicoEAGravacaoComTipoDeTratamento)
{
    struct Caso {
        const char* campo;
        QString mensagem;
    };
    const Caso casos[] = {
        {"edPSCnesOdonto", u("Informe o CNES.")},
        {"edPSCnsProfissionalOdonto", u("Informe o Profissional.")},
        {"edPSCboOdonto", u("Informe o CBO do Profissional.")},
        {"cbTipoAtendimentoOdonto", u("Informe o Tipo de Atendimento.")},
        {"edPSProcedimentoOdonto", u("Informe o Procedimento.")},
        {"edPSQuantidadeOdonto", u("Informe a Quantidade")},
        {"edPSDataAtendimentoOdonto", u("Informe a Data de Atendimento.")},
        {"edPSNomeOdonto", u("Informe o Nome do Paciente.")},
        {"edPSBairroOdonto", u("Informe o Bairro do Paciente.")},
    };
    const QString cns = DadosProducao::cnsValido(QStringLiteral("70000000007"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.campo);
        preencherOdonto(cns);
        if (QString(caso.campo).startsWith(QLatin1String("cb"))) {
            combo(caso.campo)->setCurrentIndex(-1);
        } else {
            mostrarAbasDe(*edit(caso.campo));
            // The field is emptied directly instead of by typing, once its tab is in front.
            edit(caso.campo)->clear();
        }
        plataforma().mensagens.clear();
        gravar();
        ASSERT_FALSE(plataforma().mensagens.empty());
        EXPECT_EQ(plataforma().mensagens.back().texto.toStdString(), caso.mensagem.toStdString());
        // Checked in each turn, so a case that let a row through is named in the trace.
        EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 0);
    }

    // The loop left the last case's field empty, so the form is filled in again before the save
    // that has to succeed.
    preencherOdonto(cns);
    plataforma().mensagens.clear();
    responderPergunta(QMessageBox::Yes);
    gravar();
    ASSERT_EQ(plataforma().mensagens.size(), 2u) << textos().join(u"|").toStdString();
    // The question is worded differently here: it offers to keep everything except the treatment
    // and the demand, because the patient stays.
    EXPECT_EQ(plataforma().mensagens[1].texto, u("Deseja alterar apenas Tipo de tratamento/demanda, Recursos "
                                                 "solicitados e Informações adicionais?"));
    const int cod = ultimoCodigo();
    EXPECT_EQ(coluna(QStringLiteral("is_odonto"), cod), QStringLiteral("1"));
    // Only the code before the dash of the chosen entry is stored, so "02-" gives 02.
    EXPECT_EQ(coluna(QStringLiteral("tipo_tratamento"), cod), QStringLiteral("02"));
    EXPECT_EQ(coluna(QStringLiteral("tipo_demanda"), cod), QStringLiteral("01"));
    EXPECT_EQ(coluna(QStringLiteral("data_atendimento"), cod), QStringLiteral("04/03/2010"));
    // attended the day before the 30th birthday (saved on it): 29, as the page showed
    EXPECT_EQ(coluna(QStringLiteral("idade"), cod), QStringLiteral("29"));
    EXPECT_EQ(contar(QStringLiteral("paciente")), 1);
    // Yes keeps the odontology patient and asks for the treatment next
    EXPECT_EQ(edit("edPSCnsPacienteOdonto")->text(), cns);
    EXPECT_EQ(QApplication::focusWidget(), combo("cbTipoTratamentoOdonto"))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
}

// After a save answered with Yes the patient must stay as he was, locks included, and the form
// must be ready for another attendance.
TEST_F(GravacaoAtendimento, OdontologicoMantidoGuardaOPacienteInteiroEGravaOutroAtendimento)
{
    const QString cns = DadosProducao::cnsValido(QStringLiteral("70000000010"));
    preencherOdonto(cns);
    const char* const campos[] = {"edPSCnsPacienteOdonto", "edPSNomeOdonto", "edPSDataNascOdonto", "edIdadeOdonto",
                                  "edPSMunicipioOdonto", "edPSCodigoLogradouroOdonto", "edPSEnderecoOdonto",
                                  "edPSBairroOdonto", "edPSNumeroEnderecoOdonto", "edPSCEPOdonto"};
    // Records both the text of each patient field and whether it is open or locked. A field that
    // kept its text but changed its state would therefore count as a difference.
    const auto estado = [&] {
        QStringList valores;
        for (const char* campo : campos)
            valores << edit(campo)->text() + (edit(campo)->isEnabled() ? "|aberto" : "|fechado");
        for (const char* nome : {"cbSexoOdonto", "cbRacaCorOdonto"})
            valores << combo(nome)->currentText() + (combo(nome)->isEnabled() ? "|aberto" : "|fechado");
        return valores;
    };
    // Taken before the save, so that the form after it can be compared with what the user had in
    // front of him.
    const QStringList antes = estado();
    responderPergunta(QMessageBox::Yes);
    gravar();
    EXPECT_EQ(estado(), antes);

    // the next attendance of the same patient: another treatment, saved as it is
    escolher("cbTipoTratamentoOdonto", QStringLiteral("01-"));
    escolher("cbTipoDemandaOdonto", QStringLiteral("01-"));
    plataforma().mensagens.clear();
    // This second save relies wholly on the patient data kept from the first, as only the
    // treatment and the demand were chosen again.
    responderPergunta(QMessageBox::No);
    gravar();
    EXPECT_EQ(plataforma().mensagens.front().texto, sucesso) << textos().join(u"|").toStdString();
    // The race is part of the condition because it comes from a combo box that was not touched
    // again. A form that only looked filled in would store it empty.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv WHERE cns_paciente = ? "
                                                 "AND raca_cor = '01' AND tipo_tratamento = '01'"),
                                  {cns}).toInt(),
              1);
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 2);
    EXPECT_EQ(contar(QStringLiteral("paciente")), 1);
}

// Program 67 at the dental centre asks for a patient even when the procedure itself does not.
TEST_F(GravacaoAtendimento, ProgramaOdontologicoDoCEOExigeOPaciente)
{
    // Filled in by hand rather than with preencherOdonto, because the patient must be missing and
    // everything before him present.
    controle<QTabWidget>("pcAtendimentoIndividualizado")->setCurrentIndex(1);
    digitar("edPSCnesOdonto", QStringLiteral("9990021"));
    digitar("edPSCnsProfissionalOdonto", cnsProfissional);
    digitar("edPSCboOdonto", QStringLiteral("223208"));
    escolher("cbTipoAtendimentoOdonto", QStringLiteral("1-"));
    digitar("edPSProcedimentoOdonto", procOdonto);
    digitar("edPSProgramaOdonto", QStringLiteral("67"));
    digitar("edPSDataAtendimentoOdonto", QStringLiteral("04032010"));
    // the procedure alone would ask for the patient too: make it consolidated only
    ambiente->executar(QStringLiteral("UPDATE procedimento_registro SET cod_registro = '01' WHERE cod_procedimento = ?"),
                       {procOdonto});
    plataforma().mensagens.clear();
    gravar();
    EXPECT_EQ(textos(), QStringList{u("Verifique CNS Paciente.")});
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 0);
}

// Follows the list from empty to full: its columns, the limit of ten rows, loading a row, deleting
// it and trying to delete with nothing loaded.
TEST_F(GravacaoAtendimento, ListaMostraOsDezMaisNovosECarregaExcluiEGravaDeNovo)
{
    digitar("edPSCnesInd", QStringLiteral("9990011"));
    TKUVStringGrid* g = lista();
    EXPECT_EQ(g->colCount(), 41);
    EXPECT_EQ(g->columns()[1]->title().caption(), u("Estab. Saúde (CNES)"));
    EXPECT_EQ(g->columns()[40]->title().caption(), u("Serviço/Classificação"));
    // Column 0 holds the code and is hidden, but its cells can still be read, and the checks below
    // use them to tell the rows apart.
    EXPECT_FALSE(g->columns()[0]->visible());
    // an empty list: Enter on its empty row keeps what is typed
    g->setFocus(Qt::OtherFocusReason);
    // Row 0 is the header, so row 1 is the first data row, which exists but is empty here.
    g->setRow(1);
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(textos(), QStringList{u("Nenhum Registro selecionado!")});
    EXPECT_EQ(edit("edPSCnesInd")->text(), QStringLiteral("9990011"));
    plataforma().mensagens.clear();

    // Eleven rows of the competence are one more than the list shows, and row 12 belongs to April.
    for (int cod = 1; cod <= 11; ++cod)
        inserirAtendimento(cod, QStringLiteral("9990011"), QStringLiteral("PACIENTE %1").arg(cod));
    inserirAtendimento(12, QStringLiteral("9990011"), QStringLiteral("OUTRA COMPETENCIA"), QStringLiteral("4"));
    clicar("JvXPButton47");
    // Ten attendances and the header.
    ASSERT_EQ(g->rowCount(), 11);
    // Newest first: row 1 shows code 11 and row 10 shows code 2. Code 1 falls off the end, and
    // code 12 is left out by its month.
    for (int linha = 1; linha <= 10; ++linha)
        EXPECT_EQ(g->cells(0, linha), QString::number(12 - linha));
    EXPECT_EQ(g->cells(6, 1), QStringLiteral("PACIENTE 11"));
    // The list shows the description of the race, while inserirAtendimento stored its code 03.
    EXPECT_EQ(g->cells(7, 1), QStringLiteral("PARDA"));
    EXPECT_EQ(g->cells(18, 1), QStringLiteral("3"));

    // a row loaded and deleted
    plataforma().mensagens.clear();
    // Row 3 holds code 12 - 3 = 9, the attendance that is loaded and deleted below.
    g->setRow(3);
    // The click goes to the viewport, since cellRect is given in its coordinates, and aims at
    // column 2 because column 0 is hidden.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(2, 3).center());
    EXPECT_EQ(edit("edPSCodigoAtendimentoIndividualizado")->text(), QStringLiteral("9"));
    EXPECT_EQ(edit("edPSNomeInd")->text(), QStringLiteral("PACIENTE 9"));
    EXPECT_EQ(edit("edPSProcedimentoInd")->text(), procIndividualizado);
    EXPECT_EQ(combo("cbSexo")->currentIndex(), 1);
    EXPECT_TRUE(combo("cbRacaCor")->currentText().startsWith(QStringLiteral("03-")));
    // Queued before the click, because the question comes up while the click is still being
    // handled.
    plataforma().responder(QMessageBox::Yes);
    clicar("JvXPButton44");
    EXPECT_EQ(plataforma().mensagens.front().texto, u("Deseja realmente excluir o registro?"));
    EXPECT_EQ(plataforma().mensagens.front().titulo, u("Atenção"));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv WHERE cod = 9")).toInt(), 0);
    // One of the twelve is gone. The attendance of April still counts here, although the list does
    // not show it.
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 11);
    EXPECT_TRUE(edit("edPSCodigoAtendimentoIndividualizado")->text().isEmpty());
    // The list was refreshed by the deletion: after 11 and 10 comes 8, which has moved up to row
    // 3.
    EXPECT_EQ(g->cells(0, 3), QStringLiteral("8"));

    // without a loaded attendance there is nothing to delete
    plataforma().mensagens.clear();
    clicar("JvXPButton44");
    EXPECT_EQ(textos(), QStringList{u("Por Favor, selecione um registro para exclusão!")});
    EXPECT_EQ(plataforma().mensagens.front().tipo, TipoMensagem::Aviso);
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 11);
}

// Loading an attendance and saving it never overwrites it. A second row appears under a new code,
// and the message tells the user so.
TEST_F(GravacaoAtendimento, AtendimentoCarregadoEGravadoDeNovoViraOutraLinha)
{
    const QString cns = DadosProducao::cnsValido(QStringLiteral("70000000008"));
    preencherIndividualizado(cns);
    responderPergunta(QMessageBox::No);
    gravar();
    ASSERT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 1);
    // Kept before the second save, after which the highest code is the new row's.
    const int primeiro = ultimoCodigo();

    TKUVStringGrid* g = lista();
    // The list shows the newest first, so the attendance just saved is in row 1.
    g->setRow(1);
    QTest::keyClick(g, Qt::Key_Enter);
    EXPECT_EQ(edit("edPSCodigoAtendimentoIndividualizado")->text(), QString::number(primeiro));
    EXPECT_EQ(controle<QLabel>("lblidade")->text(), QStringLiteral("1"));
    // the lookups of each field ran: the descriptions are shown, the
    // registered patient's data come back locked, the focus is on the CNES
    EXPECT_TRUE(combo("cbCnesInd")->currentText().startsWith(QStringLiteral("9990011 - ")));
    EXPECT_EQ(combo("cbCns")->currentText(), cnsProfissional + QStringLiteral(" - ANA MEDICA"));
    EXPECT_TRUE(combo("cbCboInd")->currentText().startsWith(QStringLiteral("225125 - ")));
    EXPECT_EQ(combo("cbProcedimentoInd")->currentText(), procIndividualizado + QStringLiteral(" - PROCEDIMENTO"));
    EXPECT_EQ(edit("edPSEnderecoInd")->text(), QStringLiteral("RUA DAS FLORES"));
    EXPECT_FALSE(edit("edPSNomeInd")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), edit("edPSCnesInd"));
    EXPECT_TRUE(janela->modoPaciente.isEmpty());

    // saved again untouched: the same row under a new code
    plataforma().mensagens.clear();
    responderPergunta(QMessageBox::No);
    gravar();
    const int novo = ultimoCodigo();
    EXPECT_GT(novo, primeiro);
    // This text takes the place of the usual success message and names both codes, so the user
    // knows which row to delete if only one is wanted.
    EXPECT_EQ(plataforma().mensagens.front().texto,
              u("O atendimento foi gravado como novo, código %1; o atendimento %2, de onde ele foi carregado, continua "
                "gravado: use \"Excluir\" para removê-lo.")
                  .arg(novo)
                  .arg(primeiro))
        << textos().join(u"|").toStdString();
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 2);
    // Reads the whole row as one text and cuts it at the first separator, which drops the code,
    // the one column that must differ.
    const auto semCodigo = [this](int cod) {
        return linha(QStringLiteral("SELECT * FROM mapa_atendimento_indiv WHERE cod = ?"), {cod}).section(u'|', 1);
    };
    // Comparing all the other columns at once shows that nothing was lost or altered on the way
    // through the form.
    EXPECT_EQ(semCodigo(novo), semCodigo(primeiro));
    EXPECT_EQ(contar(QStringLiteral("paciente")), 1);
}

// The consultation takes its filters from the sub-page being shown and refuses to run without any.
TEST_F(GravacaoAtendimento, ConsultarFiltraPelosCamposDaSubpaginaMostrada)
{
    inserirAtendimento(1, QStringLiteral("9990011"), QStringLiteral("ANA"));
    inserirAtendimento(2, QStringLiteral("9990021"), QStringLiteral("BETO"));
    inserirAtendimento(3, QStringLiteral("9990011"), QStringLiteral("CARLA"));
    QPushButton* consultar = controle<QPushButton>("JvXPButton48");

    // Nothing has been typed yet, so this click meets the refusal and leaves the list alone.
    QTest::mouseClick(consultar, Qt::LeftButton);
    EXPECT_EQ(textos(), QStringList{u("No mínimo, um dos seguintes parâmetros deve ser informado: CNES, PROCEDIMENTO, "
                                      "PROFISSIONAL, CBO, NOME ou PROGRAMA.")});

    digitar("edPSCnesInd", QStringLiteral("9990011"));
    QTest::mouseClick(consultar, Qt::LeftButton);
    TKUVStringGrid* g = lista();
    // The header and the two attendances of 9990011. The one of 9990021 is filtered out.
    ASSERT_EQ(g->rowCount(), 3);
    // Sorted before comparing, as this test is about which rows are found and not about their
    // order.
    QStringList nomes{g->cells(6, 1), g->cells(6, 2)};
    nomes.sort();
    EXPECT_EQ(nomes, QStringList({QStringLiteral("ANA"), QStringLiteral("CARLA")}));
    EXPECT_EQ(g->cells(7, 1), QStringLiteral("PARDA"));
    EXPECT_EQ(g->cells(21, 1), QStringLiteral("225125"));

    // the odontology sub-page reads its own fields
    controle<QTabWidget>("pcAtendimentoIndividualizado")->setCurrentIndex(1);
    // The first sub-page still holds 9990011. Only BETO, of 9990021, comes back, so the hidden
    // sub-page's field plays no part in the search.
    digitar("edPSCnesOdonto", QStringLiteral("9990021"));
    QTest::mouseClick(consultar, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(g->cells(6, 1), QStringLiteral("BETO"));
}

// The list's cells of one attendance whose every looked-up description is
// found, and of the same attendance with each lookup finding nothing: the
// race, the TFD locality and treatment, the registered patient and his street
// type, the service/classification of the procedure.
TEST_F(GravacaoAtendimento, ListaMostraAsDescricoesEncontradasEVaziasAsQueFaltam)
{
    const QString cnsPaciente = QStringLiteral("898000000000001");
    ambiente->executar(QStringLiteral("INSERT INTO tratamento_tfd (cod, descricao) VALUES ('3', 'TFD NO ESTADO')"));
    // Links service 159, classification 1 to the procedure. The last column shows its description
    // only when all three agree.
    ambiente->executar(QStringLiteral("INSERT INTO voq_procedimento_servicoclass (cod_procedimento, cod_servico, "
                                      "cod_classificacao) VALUES (?, 159, 1)"),
                       {procIndividualizado});
    // The name in the register differs from the one in the attendance on purpose: the list must
    // show the attendance's own name, and take the address and the contact data from the register.
    ambiente->executar(QStringLiteral("INSERT INTO paciente (cod, cns, nome, cod_tipo_logradouro, dsc_endereco, "
                                      "num_numero, dsc_bairro, num_telefone, dsc_complemento, dsc_email, num_cep) "
                                      "VALUES (1, ?, 'MARIA NO CADASTRO', 8, 'RUA DAS FLORES', 10, 'CENTRO', "
                                      "'8233334444', 'CASA 2', 'maria@exemplo.com.br', '57020000')"),
                       {cnsPaciente});
    // The order must match the values of completo below, one for one.
    const QString todasAsColunas = QStringLiteral(
        "cod, cnes, procedimento, cns_profissional, cid, cns_paciente, nome, raca_cor, etnia, sexo, "
        "data_nascimento, idade, cod_municipio, cod_programa, cod_tipo_atendimento, quantidade, num_autorizacao, "
        "data_atendimento, mes, ano, cod_municipio_comp, cbo, rec_solicitado_pc, rec_solicitado_rd, "
        "rec_solicitado_cco, rec_solicitado_uso, rec_solicitado_ou, cod_est_nutricional, cod_saida_paciente, "
        "local_tfd, cod_tratamento_tfd, qtd_sessoes_tfd, cod_servico, cod_classificacao, is_odonto");
    // One attendance with every column filled in, on which each case then makes a single change.
    const QString completo = QStringLiteral(
        "(1, '9990011', '%1', '%2', 'J069', '%3', 'MARIA DA SILVA', '03', '123', 'F', '05/03/1980', 30, 270430, "
        "'67', '01', 2, '1234567890123', '04/03/2010', 3, 2010, 270430, '225125', 'PC', 'RD', 'CCO', 'USO', 'OU', 2, "
        "1, '9990021', 3, 4, 159, 1, '0')")
                                 .arg(procIndividualizado, cnsProfissional, cnsPaciente);
    // Indexed by the column of the list, which is what the numbers in the cases refer to. Up to
    // column 31 the cells come from the attendance, with descriptions in place of the codes at 7,
    // 29 and 30. Columns 32 to 39 come from the registered patient and column 40 from the service
    // and its classification.
    const QStringList celulasCompletas = {
        QStringLiteral("1"), QStringLiteral("9990011"), procIndividualizado, cnsProfissional, QStringLiteral("J069"),
        cnsPaciente, QStringLiteral("MARIA DA SILVA"), QStringLiteral("PARDA"), QStringLiteral("123"),
        QStringLiteral("F"), QStringLiteral("05/03/1980"), QStringLiteral("30"), QStringLiteral("270430"),
        QStringLiteral("67"), QStringLiteral("01"), QStringLiteral("2"), QStringLiteral("1234567890123"),
        QStringLiteral("04/03/2010"), QStringLiteral("3"), QStringLiteral("2010"), QStringLiteral("270430"),
        QStringLiteral("225125"), QStringLiteral("PC"), QStringLiteral("RD"), QStringLiteral("CCO"),
        QStringLiteral("USO"), QStringLiteral("OU"), QStringLiteral("2"), QStringLiteral("1"),
        QStringLiteral("CENTRO DE ESPECIALIDADES ODONTOLOGICAS"), QStringLiteral("TFD NO ESTADO"),
        QStringLiteral("4"), QStringLiteral("AVENIDA"), QStringLiteral("RUA DAS FLORES"), QStringLiteral("CENTRO"),
        QStringLiteral("10"), QStringLiteral("CASA 2"), QStringLiteral("57020000"), QStringLiteral("8233334444"),
        QStringLiteral("maria@exemplo.com.br"), u("SAÚDE DA FAMÍLIA")};

    struct Caso {
        const char* nome;
        // run on the complete row before the list is refreshed
        const char* mudanca;
        // the cells the change leaves empty, and those it shows otherwise
        std::vector<int> vazias;
        std::vector<std::pair<int, const char*>> outras;
    };
    // Some changes reach more than one cell: without a TFD locality the treatment and the sessions
    // are left out too, 29 to 31, while a locality that is merely unknown empties only 29. Without
    // a registered patient the whole of 32 to 39 is empty, but a CNS that was stored is still
    // shown in 5.
    const std::vector<Caso> casos = {
        {"tudo encontrado", "", {}, {}},
        {"sem raça", "UPDATE mapa_atendimento_indiv SET raca_cor = ''", {7}, {}},
        {"raça fora da tabela", "UPDATE mapa_atendimento_indiv SET raca_cor = '77'", {7}, {}},
        {"sem localidade TFD", "UPDATE mapa_atendimento_indiv SET local_tfd = ''", {29, 30, 31}, {}},
        {"localidade TFD sem estabelecimento", "UPDATE mapa_atendimento_indiv SET local_tfd = '1234567'", {29}, {}},
        {"sem tratamento TFD", "UPDATE mapa_atendimento_indiv SET cod_tratamento_tfd = NULL", {30}, {}},
        // the stored number is not the table's two-digit code
        {"tratamento TFD fora da tabela", "UPDATE mapa_atendimento_indiv SET cod_tratamento_tfd = 1", {30}, {}},
        {"sem CNS do paciente", "UPDATE mapa_atendimento_indiv SET cns_paciente = ''",
         {32, 33, 34, 35, 36, 37, 38, 39}, {{5, ""}}},
        {"paciente fora do cadastro", "UPDATE mapa_atendimento_indiv SET cns_paciente = '898000000000099'",
         {32, 33, 34, 35, 36, 37, 38, 39}, {{5, "898000000000099"}}},
        {"paciente sem logradouro", "UPDATE paciente SET cod_tipo_logradouro = NULL", {32}, {}},
        {"logradouro inativo", "UPDATE paciente SET cod_tipo_logradouro = 990", {32}, {}},
        {"logradouro fora da tabela", "UPDATE paciente SET cod_tipo_logradouro = 777", {32}, {}},
        {"sem serviço", "UPDATE mapa_atendimento_indiv SET cod_servico = NULL", {40}, {}},
        {"sem classificação", "UPDATE mapa_atendimento_indiv SET cod_classificacao = NULL", {40}, {}},
        {"serviço de outro procedimento", "UPDATE mapa_atendimento_indiv SET cod_classificacao = 2", {40}, {}},
        {"sem procedimento", "UPDATE mapa_atendimento_indiv SET procedimento = ''", {40}, {{2, ""}}},
    };
    TKUVStringGrid* g = lista();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Puts back what the previous case changed: the attendance is written anew and the patient
        // gets his street type again. A case that altered another column or table would have to be
        // undone here as well.
        ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_indiv"));
        ambiente->executar(QStringLiteral("UPDATE paciente SET cod_tipo_logradouro = 8"));
        ambiente->executar(QStringLiteral("INSERT INTO mapa_atendimento_indiv (") + todasAsColunas
                           + QStringLiteral(") VALUES ") + completo);
        // The first case has no change, and an empty statement could not be run.
        if (*caso.mudanca)
            ambiente->executar(QString::fromUtf8(caso.mudanca));
        clicar("JvXPButton47");
        // The header and the single attendance, which is therefore in row 1.
        ASSERT_EQ(g->rowCount(), 2);
        // Begins with the complete row, blanks the cells the case lists as empty and then writes
        // those that show something else.
        QStringList esperadas = celulasCompletas;
        for (int col : caso.vazias)
            esperadas[col].clear();
        for (const auto& [col, valor] : caso.outras)
            esperadas[col] = QString::fromUtf8(valor);
        QStringList celulas;
        // All the columns are collected and compared together, so a missing lookup that disturbs a
        // cell not listed in its case is noticed too.
        for (int col = 0; col < g->colCount(); ++col)
            celulas << g->cells(col, 1);
        EXPECT_EQ(celulas, esperadas);
    }
}

} // namespace
