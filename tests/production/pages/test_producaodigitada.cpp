// A small month typed through the pages as a clerk types it (a patient on the
// "Paciente" page, then on the attendance page an attendance of that patient,
// one of a new patient, an odontology one and one of the consolidated
// instrument) and exported: the fields of the BPA-I, the BPA-C and the
// production XML are what was typed.
#include "core/widgets/KUVStringGrid.h"
#include "production/files/unitArquivoBPA.h"
#include "tests/support/ArquivosProducaoLidos.h"
#include "tests/support/TesteComJanela.h"
#include "tests/support/TesteProducao.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

const QString cnsProfissional = QStringLiteral("980016287390004");
// Instruments: "02" with the general practitioner; "01" alone, no occupation
// needed; odontology "02" with the dentist.
const QString procIndividualizado = QStringLiteral("0301010072");
const QString procConsolidado = QStringLiteral("0102010010");
const QString procOdonto = QStringLiteral("0307010015");
const QString cnsRegistrado = DadosProducao::cnsValido(QStringLiteral("70000000011"));
const QString cnsNovo = DadosProducao::cnsValido(QStringLiteral("70000000012"));
const QString cnsOdonto = DadosProducao::cnsValido(QStringLiteral("70000000013"));

class ProducaoDigitada : public TesteComJanela {
protected:
    // A centralizing station of Maceió in 03/2010 and the registers the
    // pages look the codes up in, in place before the pages are built.
    void iniciarJanela() override
    {
        ambiente->escreverSobre(QStringLiteral("1.0.0"));
        definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
        ambiente->executar(QStringLiteral("INSERT INTO profissional (cod, cns, nome) VALUES (1, ?, 'ANA MEDICA')"),
                           {cnsProfissional});
        for (const char* vinculo : {"'9990011', '225125'", "'9990021', '223208'"})
            ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo (cod_profissional, cod_cnes, cod_cbo) "
                                              "VALUES (1, %1)")
                                   .arg(QLatin1String(vinculo)));
        DadosProducao::cadastrarProcedimentos(*ambiente, {{procIndividualizado, "03", "01", "02", "225125"},
                                                          {procConsolidado, "01", "02", "01", ""},
                                                          {procOdonto, "03", "07", "02", "223208"}});
        // The patients' CEPs are of Maceió.
        for (const char* cep : {"57035000", "57030100"})
            ambiente->executar(QStringLiteral("INSERT INTO voq_cep_municipio (num_cep, codigo) VALUES (?, '270430')"),
                               {QLatin1String(cep)});
        TesteComJanela::iniciarJanela();
        plataforma().simularGbak(&gbakConsegue);
    }

    void digitarTodos(const std::vector<std::pair<const char*, QString>>& campos)
    {
        for (const auto& [nome, valor] : campos)
            digitar(nome, valor);
    }

    // The individualized header of the unit's professional and a new patient's
    // whole block, typed in the page's order (the ethnicity right after the race).
    void digitarPacienteNovo(const QString& raca, const QString& telefone, const QString& etnia = {})
    {
        digitarTodos({{"edPSCnesInd", QStringLiteral("9990011")},
                      {"edPSCnsProfissional", cnsProfissional},
                      {"edPSCboInd", QStringLiteral("225125")},
                      {"edPSCnsPaciente", cnsNovo},
                      {"edPSNomeInd", QStringLiteral("MARIA DA SILVA")},
                      {"edPSDataNascimentoInd", QStringLiteral("10071979")}});
        escolher("cbSexo", QStringLiteral("2"));
        escolher("cbRacaCor", raca);
        if (!etnia.isEmpty())
            digitar("edPSEtnia", etnia);
        digitarTodos({{"edPSMunicipioInd", QStringLiteral("270430")},
                      {"edPSCodigoLogradouroInd", QStringLiteral("8")},
                      {"edPSEnderecoInd", QStringLiteral("RUA DAS FLORES")},
                      {"edPSBairroInd", QStringLiteral("CENTRO")},
                      {"edPSNumeroEnderecoInd", QStringLiteral("10")},
                      {"edPSCEPInd", QStringLiteral("57020000")},
                      {"edPSTelefoneInd", telefone}});
    }

    // The answers to the success box and to the question after it.
    void gravarAtendimento()
    {
        plataforma().responder(QMessageBox::Ok);
        plataforma().responder(QMessageBox::No);
        clicar("btnAiGravar");
        EXPECT_EQ(mensagensNovas().value(0), u("Atendimento gravado com sucesso."));
    }

    void subpagina(int indice) { controle<QTabWidget>("pcAtendimentoIndividualizado")->setCurrentIndex(indice); }

    // The odontology header of the dental centre's dentist, with the odontology procedure.
    void digitarCabecalhoOdonto()
    {
        subpagina(1);
        digitarTodos({{"edPSCnesOdonto", QStringLiteral("9990021")},
                      {"edPSCnsProfissionalOdonto", cnsProfissional},
                      {"edPSCboOdonto", QStringLiteral("223208")}});
        escolher("cbTipoAtendimentoOdonto", QStringLiteral("1-"));
        digitarTodos({{"edPSProcedimentoOdonto", procOdonto},
                      {"edPSDataAtendimentoOdonto", QStringLiteral("04032010")},
                      {"edPSQuantidadeOdonto", QStringLiteral("1")}});
        escolher("cbTipoTratamentoOdonto", QStringLiteral("02-"));
        escolher("cbTipoDemandaOdonto", QStringLiteral("01-"));
    }

    // The focus brought back into a field and taken out of it again, typing nothing.
    void passarPor(const char* nome)
    {
        auto* campo = controle<QWidget>(QString::fromLatin1(nome));
        mostrarAbasDe(*campo);
        campo->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(campo->hasFocus()) << nome;
        QTest::keyClick(campo, Qt::Key_Tab, Qt::ShiftModifier);
        ASSERT_FALSE(campo->hasFocus()) << nome;
    }

    QString pasta() const { return janela->caminhoAplicacao + QStringLiteral("exportacao/"); }

    bool gbakConsegue = true;
};

TEST_F(ProducaoDigitada, DaPaginaAosArquivosOQueFoiDigitadoEOQueSeGrava)
{
    // The patient registered on the "Paciente" page.
    abrirItem(QStringLiteral("barCadastro"), 4);
    digitarTodos({{"edtCNSPaciente", cnsRegistrado},
                  {"edtNomePaciente", QStringLiteral("carla dias")},
                  {"edtDataNascimentoPaciente", QStringLiteral("10021990")}});
    combo("cbSexoPaciente")->setCurrentIndex(1);
    escolher("cbRacaCorPaciente", QStringLiteral("03-"));
    digitarTodos({{"edtMunicipioPaciente", QStringLiteral("270430")},
                  {"edtLogradouroPaciente", QStringLiteral("81")},
                  {"edtEnderecoPaciente", QStringLiteral("rua b")},
                  {"edtBairroPaciente", QStringLiteral("farol")},
                  {"edtNumeroEnderecoPaciente", QStringLiteral("25")},
                  {"edtCEPEnderecoPaciente", QStringLiteral("57035000")},
                  {"edtTelefonePaciente", QStringLiteral("8299998888")}});
    clicar("btnGravarPaciente");
    EXPECT_TRUE(mensagensNovas().value(0).contains(u("sucesso"))) << "the patient saved";
    clicar("btnCancelarPaciente");
    ASSERT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM paciente WHERE cns = ?"), {cnsRegistrado}), 1);

    abrirItem(QStringLiteral("barProducaoMensal"), 1);
    mensagensNovas();
    // The registered patient: the page brings the rest from the register.
    subpagina(0);
    digitarTodos({{"edPSCnesInd", QStringLiteral("9990011")},
                  {"edPSCnsProfissional", cnsProfissional},
                  {"edPSCboInd", QStringLiteral("225125")},
                  {"edPSCnsPaciente", cnsRegistrado}});
    escolher("cbTipoAtendimento", QStringLiteral("1-"));
    digitarTodos({{"edPSProcedimentoInd", procIndividualizado}, {"edPSQuantidadeInd", QStringLiteral("2")}});
    gravarAtendimento();

    // A new patient, with CEP and phone typed into their masks.
    digitarPacienteNovo(QStringLiteral("01-"), QStringLiteral("8233334444"));
    escolher("cbTipoAtendimento", QStringLiteral("1-"));
    digitarTodos({{"edPSProcedimentoInd", procIndividualizado}, {"edPSQuantidadeInd", QStringLiteral("1")}});
    gravarAtendimento();
    EXPECT_EQ(linha(QStringLiteral("SELECT num_cep, num_telefone FROM paciente WHERE cns = ?"), {cnsNovo}),
              QStringLiteral("57020000|8233334444"));

    // One of the consolidated instrument, without patient.
    digitarTodos({{"edPSCnesInd", QStringLiteral("9990011")}, {"edPSCnsProfissional", cnsProfissional}});
    escolher("cbTipoAtendimento", QStringLiteral("1-"));
    digitarTodos({{"edPSProcedimentoInd", procConsolidado}, {"edPSQuantidadeInd", QStringLiteral("3")}});
    gravarAtendimento();

    // An odontology one of a new patient.
    subpagina(1);
    digitarTodos({{"edPSCnesOdonto", QStringLiteral("9990021")},
                  {"edPSCnsProfissionalOdonto", cnsProfissional},
                  {"edPSCboOdonto", QStringLiteral("223208")}});
    escolher("cbTipoAtendimentoOdonto", QStringLiteral("1-"));
    digitarTodos({{"edPSProcedimentoOdonto", procOdonto},
                  {"edPSDataAtendimentoOdonto", QStringLiteral("04032010")},
                  {"edPSQuantidadeOdonto", QStringLiteral("1")}});
    escolher("cbTipoTratamentoOdonto", QStringLiteral("02-"));
    escolher("cbTipoDemandaOdonto", QStringLiteral("01-"));
    digitarTodos({{"edPSCnsPacienteOdonto", cnsOdonto},
                  {"edPSNomeOdonto", QStringLiteral("JOAO DENTE")},
                  {"edPSDataNascOdonto", QStringLiteral("05031980")}});
    escolher("cbSexoOdonto", QStringLiteral("1"));
    escolher("cbRacaCorOdonto", QStringLiteral("02-"));
    digitarTodos({{"edPSMunicipioOdonto", QStringLiteral("270430")},
                  {"edPSCodigoLogradouroOdonto", QStringLiteral("8")},
                  {"edPSEnderecoOdonto", QStringLiteral("RUA B")},
                  {"edPSBairroOdonto", QStringLiteral("FAROL")},
                  {"edPSNumeroEnderecoOdonto", QStringLiteral("5")},
                  {"edPSCEPOdonto", QStringLiteral("57030100")},
                  {"edPSTelefoneOdonto", QStringLiteral("8232325555")}});
    gravarAtendimento();
    ASSERT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv")), 4);

    // The BPA-I: the three attendances of its instrument, by CNES and code.
    const TOrigemBPA origem = TArquivoBPA::lerOrigem();
    const QList<QByteArray> bpai = linhasBPA(TArquivoBPA::exportarIndividualizado(origem));
    ASSERT_EQ(bpai.size(), 4);
    EXPECT_EQ(campoCab(bpai[0], 4), "000004");
    struct CampoI {
        int registro, campo;
        QByteArray esperado;
    };
    const CampoI camposI[] = {
        {1, 2, "9990011"}, {1, 4, cnsProfissional.toLatin1()}, {1, 5, "225125"}, {1, 9, procIndividualizado.toLatin1()},
        {1, 10, cnsRegistrado.toLatin1()}, {1, 11, "F"}, {1, 12, "270430"}, {1, 14, "020"}, {1, 15, "000002"},
        {1, 16, "01"}, {1, 19, QByteArray("CARLA DIAS").leftJustified(30, ' ')}, {1, 20, "19900210"}, {1, 21, "03"},
        {1, 29, "57035000"}, {1, 30, "081"}, {1, 31, QByteArray("RUA B").leftJustified(30, ' ')}, {1, 33, "00025"},
        {1, 34, QByteArray("FAROL").leftJustified(30, ' ')}, {1, 35, "08299998888"},
        {2, 10, cnsNovo.toLatin1()}, {2, 14, "030"}, {2, 15, "000001"},
        {2, 19, QByteArray("MARIA DA SILVA").leftJustified(30, ' ')}, {2, 20, "19790710"}, {2, 21, "01"},
        {2, 29, "57020000"}, {2, 30, "008"}, {2, 31, QByteArray("RUA DAS FLORES").leftJustified(30, ' ')},
        {2, 33, "00010"}, {2, 35, "08233334444"},
        {3, 2, "9990021"}, {3, 5, "223208"}, {3, 6, "20100304"}, {3, 9, procOdonto.toLatin1()},
        {3, 10, cnsOdonto.toLatin1()}, {3, 11, "M"}, {3, 21, "02"}, {3, 29, "57030100"}, {3, 35, "08232325555"},
    };
    for (const CampoI& c : camposI)
        EXPECT_EQ(campoI(bpai[c.registro], c.campo), c.esperado) << "record " << c.registro << " field " << c.campo;

    // The BPA-C: the consolidated attendance, no CBO, age 0.
    const QList<QByteArray> bpac = linhasBPA(TArquivoBPA::exportarConsolidado(origem));
    ASSERT_EQ(bpac.size(), 2);
    EXPECT_EQ(bpac[1], QByteArray("02") + "9990011" + "201003" + QByteArray(6, ' ') + "001" + "01"
                           + procConsolidado.toLatin1() + "000" + "000003" + "EXT");

    // The production XML of the "Banco de Dados" page: the four attendances,
    // the patients' CEP and phone as the file writes them.
    clicar("btnAiCancelar");
    abrirItem(QStringLiteral("barTulpe"), 2);
    clicar(QStringLiteral("btnExportarProducao"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("O arquivo XML da Produção foi gerado no diretório ")
                                            + janela->caminhoAplicacao + QStringLiteral("exportacao")});
    const QList<QStringList> xml = atendimentosXML(pasta() + QStringLiteral("VOE_270430_MACEIO_2010_03.xml"));
    ASSERT_EQ(xml.size(), 4);
    const QStringList esperados[] = {
        {u("cns_paciente=") + cnsRegistrado, u("nome_paciente=CARLA DIAS"), u("cep=57035-000"),
         u("telefone=82 9999-8888"), u("codigo_procedimento=") + procIndividualizado, u("quantidade=2"),
         u("indicador_odontologia=N")},
        {u("cns_paciente=") + cnsNovo, u("nome_paciente=MARIA DA SILVA"), u("cep=57020-000"),
         u("telefone=82 3333-4444"), u("codigo_procedimento=") + procIndividualizado, u("quantidade=1")},
        {u("cns_paciente="), u("codigo_procedimento=") + procConsolidado, u("quantidade=3")},
        {u("cns_paciente=") + cnsOdonto, u("cep=57030-100"), u("telefone=82 3232-5555"),
         u("codigo_procedimento=") + procOdonto, u("indicador_odontologia=S"),
         u("tipo_tratamento_odontologico=02"), u("tipo_demanda_odontologica=01")},
    };
    for (int i = 0; i < 4; ++i) {
        for (const QString& filho : esperados[i])
            EXPECT_TRUE(xml[i].contains(filho)) << i << ": " << filho.toStdString() << " in "
                                                << xml[i].join(QLatin1Char('|')).toStdString();
    }
}

// A registered patient without street type, number or any other address
// (NULL in the register): typing his CNS shows no message, and the fields he
// lacks are open and empty, ready to be typed.
TEST_F(ProducaoDigitada, PacienteSemEnderecoNoCadastroAbreOsCamposVazios)
{
    ambiente->executar(QStringLiteral("INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun) "
                                      "VALUES (1, ?, 'CARLA DIAS', 'F', '10/02/1990', '03', 270430)"),
                       {cnsRegistrado});
    abrirItem(QStringLiteral("barProducaoMensal"), 1);
    mensagensNovas();
    subpagina(0);
    digitarTodos({{"edPSCnesInd", QStringLiteral("9990011")},
                  {"edPSCnsProfissional", cnsProfissional},
                  {"edPSCboInd", QStringLiteral("225125")},
                  {"edPSCnsPaciente", cnsRegistrado}});
    EXPECT_EQ(mensagensNovas(), QStringList());
    EXPECT_EQ(edit("edPSNomeInd")->text(), QStringLiteral("CARLA DIAS"));
    EXPECT_FALSE(edit("edPSNomeInd")->isEnabled());
    for (const char* nome : {"edPSCodigoLogradouroInd", "edPSNumeroEnderecoInd", "edPSEnderecoInd", "edPSBairroInd",
                             "edPSComplementoEnderecoInd", "edPSEmailInd"}) {
        EXPECT_EQ(edit(nome)->text(), QString()) << nome;
        EXPECT_TRUE(edit(nome)->isEnabled()) << nome;
    }
    EXPECT_EQ(combo("cbLogradouroPacienteInd")->currentIndex(), -1);
}

// A new patient typed on the odontology page: the focus passing through the
// CNS again keeps every field typed, and the save registers him with it; the
// BPA-I carries what was typed.
TEST_F(ProducaoDigitada, PacienteNovoDigitadoFicaAoPassarDeNovoPeloCNS)
{
    abrirItem(QStringLiteral("barProducaoMensal"), 1);
    mensagensNovas();
    digitarCabecalhoOdonto();
    digitarTodos({{"edPSCnsPacienteOdonto", cnsOdonto},
                  {"edPSNomeOdonto", QStringLiteral("JOAO DENTE")},
                  {"edPSDataNascOdonto", QStringLiteral("05031980")}});
    escolher("cbSexoOdonto", QStringLiteral("1"));
    escolher("cbRacaCorOdonto", QStringLiteral("02-"));
    digitarTodos({{"edPSMunicipioOdonto", QStringLiteral("270430")},
                  {"edPSCodigoLogradouroOdonto", QStringLiteral("8")},
                  {"edPSEnderecoOdonto", QStringLiteral("RUA B")},
                  {"edPSBairroOdonto", QStringLiteral("FAROL")},
                  {"edPSNumeroEnderecoOdonto", QStringLiteral("5")},
                  {"edPSCEPOdonto", QStringLiteral("57030100")}});
    passarPor("edPSCnsPacienteOdonto");
    EXPECT_EQ(edit("edPSNomeOdonto")->text(), QStringLiteral("JOAO DENTE"));
    EXPECT_EQ(edit("edPSDataNascOdonto")->text(), QStringLiteral("05/03/1980"));
    EXPECT_EQ(combo("cbSexoOdonto")->currentIndex(), 0);
    EXPECT_TRUE(combo("cbRacaCorOdonto")->currentText().startsWith(u("02-")));
    EXPECT_EQ(edit("edPSEnderecoOdonto")->text(), QStringLiteral("RUA B"));
    gravarAtendimento();
    EXPECT_EQ(linha(QStringLiteral("SELECT nome, datanasc, sexo, cod_raca, dsc_endereco FROM paciente WHERE cns = ?"),
                    {cnsOdonto}),
              QStringLiteral("JOAO DENTE|05/03/1980|M|02|RUA B"));

    const QList<QByteArray> bpai = linhasBPA(TArquivoBPA::exportarIndividualizado(TArquivoBPA::lerOrigem()));
    ASSERT_EQ(bpai.size(), 2);
    EXPECT_EQ(campoI(bpai[1], 10), cnsOdonto.toLatin1());
    EXPECT_EQ(campoI(bpai[1], 11), "M");
    EXPECT_EQ(campoI(bpai[1], 19), QByteArray("JOAO DENTE").leftJustified(30, ' '));
    EXPECT_EQ(campoI(bpai[1], 20), "19800305");
    EXPECT_EQ(campoI(bpai[1], 21), "02");
    EXPECT_EQ(campoI(bpai[1], 31), QByteArray("RUA B").leftJustified(30, ' '));
}

// An odontology attendance whose procedure asks for no patient (it is of both
// instruments) but that names a patient CNS asks for the whole patient, as
// the individualized page does; without a CNS it is saved without one.
TEST_F(ProducaoDigitada, OdontologicoComCNSDoPacienteExigeOPaciente)
{
    ambiente->executar(QStringLiteral("INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) "
                                      "VALUES (?, '01', 201001)"),
                       {procOdonto});
    abrirItem(QStringLiteral("barProducaoMensal"), 1);
    mensagensNovas();
    digitarCabecalhoOdonto();
    digitar("edPSCnsPacienteOdonto", cnsOdonto);
    clicar("btnAiGravar");
    EXPECT_EQ(mensagensNovas(), QStringList{u("Informe o Nome do Paciente.")});
    EXPECT_EQ(QApplication::focusWidget(), edit("edPSNomeOdonto"));
    digitar("edPSNomeOdonto", QStringLiteral("JOAO DENTE"));
    clicar("btnAiGravar");
    EXPECT_EQ(mensagensNovas(), QStringList{u("Informe a Data de Nascimento do Paciente.")});
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv")), 0);

    digitar("edPSCnsPacienteOdonto", QString());
    gravarAtendimento();
    EXPECT_EQ(linha(QStringLiteral("SELECT cns_paciente, nome FROM mapa_atendimento_indiv")), QStringLiteral("|"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM paciente")), 0);
}

// A mobile's eleven digits typed into the patient's phone on the attendance
// page: stored as digits, written whole into the BPA-I and the production XML.
TEST_F(ProducaoDigitada, TelefoneCelularDaPaginaAoBPAIEAoXML)
{
    abrirItem(QStringLiteral("barProducaoMensal"), 1);
    mensagensNovas();
    subpagina(0);
    digitarPacienteNovo(QStringLiteral("01-"), QStringLiteral("82999887766"));
    EXPECT_EQ(edit("edPSTelefoneInd")->text(), QStringLiteral("(82)99988-7766"));
    EXPECT_EQ(mensagensNovas(), QStringList());
    escolher("cbTipoAtendimento", QStringLiteral("1-"));
    digitarTodos({{"edPSProcedimentoInd", procIndividualizado}, {"edPSQuantidadeInd", QStringLiteral("1")}});
    gravarAtendimento();
    EXPECT_EQ(linha(QStringLiteral("SELECT num_telefone FROM paciente WHERE cns = ?"), {cnsNovo}),
              QStringLiteral("82999887766"));

    const QList<QByteArray> bpai = linhasBPA(TArquivoBPA::exportarIndividualizado(TArquivoBPA::lerOrigem()));
    ASSERT_EQ(bpai.size(), 2);
    EXPECT_EQ(campoI(bpai[1], 35), "82999887766");

    clicar("btnAiCancelar");
    abrirItem(QStringLiteral("barTulpe"), 2);
    clicar(QStringLiteral("btnExportarProducao"));
    mensagensNovas();
    const QList<QStringList> xml = atendimentosXML(pasta() + QStringLiteral("VOE_270430_MACEIO_2010_03.xml"));
    ASSERT_EQ(xml.size(), 1);
    EXPECT_TRUE(xml[0].contains(u("telefone=82 99988-7766"))) << xml[0].join(QLatin1Char('|')).toStdString();
}

// An attendance typed with every field its sub-page has, loaded from the list
// and saved again untouched: the new row is the old one, column for column
// (codes of the lists stored as numbers, dates, counts, ethnicity, mucosa,
// TFD), and the BPA-I carries both alike.
TEST_F(ProducaoDigitada, AtendimentoCarregadoEGravadoDeNovoIgualColunaAColuna)
{
    DadosProducao::cadastrarProcedimentos(*ambiente, {{QStringLiteral("0803010125"), "08", "03", "02", "225125"}});
    abrirItem(QStringLiteral("barProducaoMensal"), 1);
    mensagensNovas();

    // An individualized one of an indigenous patient, with resources, nutrition, outcome and TFD.
    subpagina(0);
    digitarPacienteNovo(QStringLiteral("05-"), QStringLiteral("8233334444"), QStringLiteral("123"));
    escolher("cbTipoAtendimento", QStringLiteral("2-"));
    digitarTodos({{"edPSProcedimentoInd", QStringLiteral("0803010125")},
                  {"edPSQuantidadeInd", QStringLiteral("2")},
                  {"edPSNumAutorizacaoInd", QStringLiteral("1234567890123")},
                  {"edPSDataAtendimento", QStringLiteral("04032010")},
                  {"edLocalidadeTFD", QStringLiteral("9990021")},
                  {"edQtdSessoesTFD", QStringLiteral("4")}});
    escolher("cbTratamentoTFD", QStringLiteral("02"));
    escolher("cbHabilitarRecursos", QStringLiteral("Sim"));
    passarPor("cbHabilitarRecursos");
    digitarTodos({{"edpc", QStringLiteral("1")},
                  {"edrd", QStringLiteral("2")},
                  {"edcco", QStringLiteral("3")},
                  {"eduso", QStringLiteral("4")},
                  {"edou", QStringLiteral("5")}});
    escolher("cbenutricional", QStringLiteral("02"));
    escolher("cbspaciente", QStringLiteral("02"));
    gravarAtendimento();

    // An odontology one with the mucosa answer, treatment, demand and outcome.
    digitarCabecalhoOdonto();
    digitarTodos({{"edPSCnsPacienteOdonto", cnsOdonto},
                  {"edPSNomeOdonto", QStringLiteral("JOAO DENTE")},
                  {"edPSDataNascOdonto", QStringLiteral("05031980")}});
    escolher("cbSexoOdonto", QStringLiteral("1"));
    escolher("cbRacaCorOdonto", QStringLiteral("02-"));
    digitarTodos({{"edPSMunicipioOdonto", QStringLiteral("270430")},
                  {"edPSCodigoLogradouroOdonto", QStringLiteral("8")},
                  {"edPSEnderecoOdonto", QStringLiteral("RUA B")},
                  {"edPSBairroOdonto", QStringLiteral("FAROL")},
                  {"edPSNumeroEnderecoOdonto", QStringLiteral("5")},
                  {"edPSCEPOdonto", QStringLiteral("57030100")}});
    escolher("cbDiagAltMucosa", QStringLiteral("1"));
    escolher("cbSPacienteOdonto", QStringLiteral("02"));
    escolher("cbHabilitarRecursosOdonto", QStringLiteral("Sim"));
    passarPor("cbHabilitarRecursosOdonto");
    digitarTodos({{"edPCOdonto", QStringLiteral("6")}, {"edRDOdonto", QStringLiteral("7")}, {"edOUOdonto", QStringLiteral("8")}});
    gravarAtendimento();
    ASSERT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv")), 2);
    EXPECT_EQ(linha(QStringLiteral("SELECT cod_est_nutricional, cod_saida_paciente, cod_tratamento_tfd, etnia "
                                   "FROM mapa_atendimento_indiv WHERE is_odonto = '0'")),
              QStringLiteral("2|2|2|123"));
    const QStringList primeiras = ambiente->linhas(QStringLiteral("SELECT * FROM mapa_atendimento_indiv ORDER BY cod"));
    const QList<QByteArray> bpaiAntes = linhasBPA(TArquivoBPA::exportarIndividualizado(TArquivoBPA::lerOrigem()));

    // Each loaded from the list (the newest on top) and saved again as it came.
    for (const int linhaDaLista : {2, 2}) {
        auto* lista = grade(QStringLiteral("gridAtendimentoIndividualizado"));
        lista->setRow(linhaDaLista);
        QTest::keyClick(lista, Qt::Key_Enter);
        EXPECT_EQ(mensagensNovas(), QStringList());
        plataforma().responder(QMessageBox::Ok);
        plataforma().responder(QMessageBox::No);
        clicar("btnAiGravar");
        const QStringList ditas = mensagensNovas();
        EXPECT_TRUE(ditas.value(0).startsWith(u("O atendimento foi gravado como novo"))) << ditas.join(u'|').toStdString();
    }
    const QStringList todas = ambiente->linhas(QStringLiteral("SELECT * FROM mapa_atendimento_indiv ORDER BY cod"));
    ASSERT_EQ(todas.size(), 4);
    const auto semCodigo = [](const QString& linha) { return linha.section(u'|', 1); };
    // The second row of the list: the individualized one first, then (under
    // its copy) the odontology one.
    EXPECT_EQ(semCodigo(todas[2]), semCodigo(primeiras[0]));
    EXPECT_EQ(semCodigo(todas[3]), semCodigo(primeiras[1]));

    // The BPA-I: each record typed comes twice, alike but for its sheet line.
    const QList<QByteArray> bpai = linhasBPA(TArquivoBPA::exportarIndividualizado(TArquivoBPA::lerOrigem()));
    ASSERT_EQ(bpaiAntes.size(), 3);
    ASSERT_EQ(bpai.size(), 5);
    const auto semFolhaELinha = [](QByteArray registro) { return registro.remove(44, 5); };
    for (int i = 1; i <= 2; ++i) {
        int iguais = 0;
        for (int j = 1; j < bpai.size(); ++j)
            iguais += semFolhaELinha(bpai[j]) == semFolhaELinha(bpaiAntes[i]) ? 1 : 0;
        EXPECT_EQ(iguais, 2) << i;
    }
}

} // namespace
