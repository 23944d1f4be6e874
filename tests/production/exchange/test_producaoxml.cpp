// The group "Exportação/Importação da Produção" of the "Banco de Dados" page
// driven as the user does: the export of an auxiliary station imported by a
// centralizing one (two databases), the prefix and the deletes by the
// station's flag, and every refusal and failure with its exact message and
// nothing changed.
#include "core/db/unitBackup.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitFirebirdDAO.h"
#include "core/platform/unitInstalacao.h"
#include "production/exchange/unitImportacaoExportacaoProducao.h"
#include "tests/support/ArquivosProducaoLidos.h"
#include "tests/support/TesteComJanela.h"
#include "tests/support/TesteProducao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// The reason follows this prefix directly, so the closing space belongs to it. The tests compare
// whole messages: a change of wording here must match the page's text to the letter.
const QString erroExportacao = u("Ocorreu algum problema durante a exportação do arquivo XML. Erro: ");
// Goes before the faults found while the file is read, checked or saved. The refusals of a file
// name and of a unit already imported are shown without it.
const QString erroImportacao = u("Ocorreu algum problema durante a importação do arquivo XML. Erro: ");
const QString sucessoImportacao = u("Importação realizada com sucesso!");
// The name an auxiliary station (flag N) gives its export: prefix, municipality code, municipality
// name, year, month. The import takes municipality and competence from this name, so writing a
// test's file under it makes the rows enter as 03/2010 of 270430.
const QString nomeArquivo = QStringLiteral("VOQ_270430_MACEIO_2010_03.xml");

// The question an auxiliary station asks before its export deletes the month.
QString perguntaExclusao(int atendimentos, int profissionais)
{
    // QString::arg fills the lowest marker left, so the first call sets the attendances and the
    // second the professionals: (4, 1) reads "Os 4 atendimento(s) ... e os 1 profissional(is)".
    // The competence is fixed in the text, which ties this helper to exports of 03/2010.
    return u("Os %1 atendimento(s) da competência 03/2010 e os %2 profissional(is) cadastrado(s) serão excluídos "
             "desta estação depois de gravados no arquivo. Continuar?")
        .arg(atendimentos)
        .arg(profissionais);
}

// The columns an attendance keeps from one station to the other (the three
// codes that travel empty for 0 come back as 0).
const QString colunasComparadas = QStringLiteral(
    "cnes, nome, data_nascimento, cod_servico, cod_classificacao, sexo, raca_cor, procedimento, cid, cbo, quantidade, "
    "cns_profissional, cns_paciente, num_autorizacao, cod_municipio, cod_programa, cod_tipo_atendimento, "
    "rec_solicitado_pc, rec_solicitado_rd, rec_solicitado_cco, rec_solicitado_uso, rec_solicitado_ou, "
    "cod_est_nutricional, cod_saida_paciente, data_atendimento, tipo_tratamento, tipo_demanda, "
    "diag_alt_mucosa, is_odonto, local_tfd, cod_tratamento_tfd, qtd_sessoes_tfd");
// The patient's code is left out because the importing station gives its own. The order matters:
// rows are compared as the cells joined by "|", and the expected rows in the tests spell them in
// this order.
const QString colunasPaciente = QStringLiteral(
    "cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia, cod_tipo_logradouro, dsc_endereco, num_numero, dsc_bairro, "
    "num_telefone, dsc_complemento, dsc_email, num_cep");

// One row for inserir, with defaults that make an ordinary attendance of March 2010. The tests
// fill it with designated initializers, which C++ accepts only in the order of declaration: moving
// a field breaks the calls that name it together with its neighbours.
struct Atendimento {
    // The one field without a default. It orders the rows in the queries and in the exported file,
    // so the tests choose it to know which attendance comes first.
    int cod;
    QString cnes = QStringLiteral("9820021");
    QString nome = QStringLiteral("MARIA DA SILVA");
    QString nascimento = QStringLiteral("10/07/1979");
    // The same CNS that umAtendimentoComPaciente and most tests give their patient; this equality
    // is what joins an attendance to its patient's address in the export. An empty text makes an
    // attendance without a patient.
    QString cnsPaciente = QStringLiteral("898001160660008");
    // The export picks rows by this column and not by the date: inserir writes 04/03/2010 whatever
    // the month, and a row with month 2 still stays out of the March file.
    int mes = 3;
    // "1" does more than set the flag: inserir then also writes quantity 7 instead of 1, treatment
    // type "1" and demand type "2", so that an odontology row differs in each column that belongs
    // to it.
    QString odonto = QStringLiteral("0");
    QString mucosa = QStringLiteral("");
    // Five entries are required, as inserir reads positions 0 to 4. They go to the columns pc, rd,
    // cco, uso and ou, which the file carries as the types P, R, C, U and O in that order.
    QStringList recursos = {QStringLiteral("2"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""),
                            QStringLiteral("")};
    // 0 stands for no code: it is exported as an empty element and read back as 0, whereas 3
    // travels as a value. The round trip needs one row of either kind.
    int estNutricional = 0;
    int saida = 0;
    // Any value but 0 also makes inserir write an authorisation number, the unit 9820011 as place
    // and 5 sessions; 0 leaves the two texts empty and the sessions at 0.
    int tratamentoTfd = 0;
    QString procedimento = QStringLiteral("0301010072");
};

// Opens the main window on the "Banco de Dados" page of an auxiliary station with a simulated
// gbak, and offers the steps the tests share: filling tables, choosing and importing a file,
// writing a file by hand, counting rows. Tests that need a centralizing station call
// definirEstacao again with "S" before they click.
class ProducaoXML : public TesteComJanela {
protected:
    // The inherited set-up goes first because the steps after it use its platform, database and
    // window. The page is opened last, once the station and the procedures are registered.
    void SetUp() override
    {
        TesteComJanela::SetUp();
        // The simulation receives the address of the flag, not its value: a test that sets
        // gbakConsegue to false later changes the outcome of the next backup without registering
        // anything again.
        plataforma().simularGbak(&gbakConsegue);
        // The capital N is the flag under which an export deletes the month, so by default the
        // tests run with the behaviour that destroys data and have to answer its question.
        definirEstacao(QStringLiteral("270430"), QStringLiteral("N"));
        registrarProcedimentos(*ambiente);
        abrirBancoDeDados();
    }

    // The procedures the files of these tests name.
    static void registrarProcedimentos(AmbienteTeste& banco)
    {
        // The first code is the default of Atendimento and the one in atendimentoMinimo; the
        // second is used by the odontology row of the round trip. The method takes the database as
        // a parameter because the centralizing station's needs the same two.
        DadosProducao::registrarProcedimentos(banco, {QStringLiteral("0301010072"), QStringLiteral("0307010015")});
    }

    // Called by SetUp and once more in the round trip, where a second window is built for the
    // centralizing station and has to reach the same page.
    void abrirBancoDeDados() { abrirItem(QStringLiteral("barTulpe"), 2); }

    // Writes one attendance straight into the table, past the entry page and its checks. The
    // database is a parameter so that the same rows can be placed in the auxiliary or in the
    // centralizing station.
    void inserir(AmbienteTeste& banco, const Atendimento& a)
    {
        // The values bound below follow the question marks, not the fields of the struct: the
        // procedure comes fifth, before the quantity. The age is fixed at 29 on purpose of
        // contrast: born on 10/07/1979 and attended on 04/03/2010 the patient is 30, so an
        // imported 30 was worked out and not copied. The ethnicity filled here likewise shows that
        // the file does not carry it.
        banco.executar(
            QStringLiteral(
                "INSERT INTO mapa_atendimento_indiv (cod, cnes, nome, data_nascimento, idade, cod_servico, "
                "cod_classificacao, sexo, raca_cor, etnia, procedimento, cid, cbo, quantidade, cns_profissional, "
                "cns_paciente, num_autorizacao, cod_municipio, cod_programa, cod_tipo_atendimento, mes, ano, "
                "cod_municipio_comp, rec_solicitado_pc, rec_solicitado_rd, rec_solicitado_cco, rec_solicitado_uso, "
                "rec_solicitado_ou, cod_est_nutricional, cod_saida_paciente, data_atendimento, tipo_tratamento, "
                "tipo_demanda, diag_alt_mucosa, is_odonto, local_tfd, cod_tratamento_tfd, qtd_sessoes_tfd) "
                "VALUES (?, ?, ?, ?, 29, 115, 2, 'F', '03', 'ETNIA', ?, 'J069', '225125', ?, '980016287390004', ?, "
                "?, 270430, '0', '01', ?, 2010, 270430, ?, ?, ?, ?, ?, ?, ?, '04/03/2010', ?, ?, ?, ?, ?, ?, ?)"),
            {a.cod, a.cnes, a.nome, a.nascimento, a.procedimento, a.odonto == QLatin1String("1") ? 7 : 1,
             a.cnsPaciente, a.tratamentoTfd ? QStringLiteral("1234567890") : QStringLiteral(""), a.mes, a.recursos.at(0),
             a.recursos.at(1), a.recursos.at(2), a.recursos.at(3), a.recursos.at(4), a.estNutricional, a.saida,
             a.odonto == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral(""),
             a.odonto == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral(""), a.mucosa, a.odonto,
             a.tratamentoTfd ? QStringLiteral("9820011") : QStringLiteral(""), a.tratamentoTfd, a.tratamentoTfd ? 5 : 0});
    }

    // Only code, CNS, name, CEP and phone vary; sex, birth date and race agree with what inserir
    // writes, so a patient rebuilt from an attendance in the file can be compared with the one
    // registered here.
    static void inserirPaciente(AmbienteTeste& banco, int cod, const QString& cns, const QString& nome,
                                const QString& cep, const QString& telefone)
    {
        // The phone's question mark comes before the CEP's in the column list, while the
        // parameters come the other way round. The two are bound crosswise below; swapping them
        // would store a phone as CEP without an error from the compiler.
        banco.executar(QStringLiteral("INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia, "
                                      "cod_tipo_logradouro, dsc_endereco, num_numero, dsc_bairro, num_telefone, "
                                      "dsc_complemento, dsc_email, num_cep) VALUES (?, ?, ?, 'F', '10/07/1979', '03', "
                                      "270430, 'ETNIA', 8, 'RUA DO SOL', 120, 'CENTRO', ?, 'APTO 2', "
                                      "'maria@exemplo.com.br', ?)"),
                       {cod, cns, nome, telefone, cep});
    }

    // The month holds one attendance, of the one patient registered, with that CEP and phone.
    void umAtendimentoComPaciente(int cod, const QString& cep, const QString& telefone)
    {
        // Both tables are emptied first so that a loop can call this again with the same codes and
        // each round starts from exactly one attendance and one patient.
        ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_indiv"));
        ambiente->executar(QStringLiteral("DELETE FROM paciente"));
        // This CNS is the default one of Atendimento, which is how the attendance inserted next
        // finds its patient's CEP and phone when it is exported.
        inserirPaciente(*ambiente, 10, QStringLiteral("898001160660008"), QStringLiteral("MARIA DA SILVA"), cep,
                        telefone);
        inserir(*ambiente, {.cod = cod});
    }

    // The station's professionals and links, which an auxiliary export deletes.
    void inserirProfissionais()
    {
        // One professional with one link, so the question before the deletes counts 1 and either
        // table drops from 1 to 0 when the export deletes. The CNS is the one the attendances
        // carry.
        ambiente->executar(QStringLiteral("INSERT INTO profissional (cod, cns, nome) "
                                          "VALUES (1, '980016287390004', 'ANA')"));
        // There is no column list, so the values rely on the table's own order of columns:
        // professional, unit, CBO. A column added to that table breaks this statement.
        ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (1, '9820021', '225125')"));
    }

    // Joined without a separator, so caminhoAplicacao has to end in one. The success message of
    // the export shows this very text, which is why the tests reuse it instead of a normalised
    // path.
    QString pastaExportacao() const { return janela->caminhoAplicacao + QStringLiteral("exportacao"); }
    // Without an argument it is the auxiliary station's file. Tests with the flag S have to pass
    // the VOE_ name, or they would look for a file that export does not write.
    QString arquivoExportado(const QString& nome = nomeArquivo) const { return QDir(pastaExportacao()).filePath(nome); }

    // "Localizar Arquivo" with the file chosen, then "Importar".
    void importar(PlataformaTeste& alvo, const QString& caminho)
    {
        // The answer of the file dialog is set before the click, because the dialog is answered
        // while the click is being handled. When the chosen file is refused at that point, the
        // second click finds the path still as it was. The platform is a parameter since the
        // centralizing station has one of its own.
        alvo.aoEscolher(caminho);
        clicar(QStringLiteral("btnLocalizarArquivoXMLDaProducaoAmbulatorial"));
        clicar(QStringLiteral("btnImportarArquivoXMLDaProducaoAmbulatorial"));
    }

    // Replaces a file of the same name, which lets a loop write its cases one after another to the
    // same path. The name matters: the import reads municipality and competence from it.
    QString escrever(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = ambiente->caminho(nome);
        QFile arquivo(caminho);
        // A check that ends the function is not possible here, since the fatal form of the macro
        // returns nothing and this method returns a path. The file is closed, and its content
        // flushed, when the QFile leaves scope, before the caller imports it.
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
        return caminho;
    }

    // The text goes into the query as given, so a condition may follow the table's name, as in
    // "paciente WHERE cod_mun IS NULL". It reads the database of ambiente, not a second one a test
    // creates.
    int contar(const QString& tabela) { return ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }

    // Read through its address at the moment a backup runs. False makes gbak fail with "gbak: I/O
    // error", which the page shows under its own message.
    bool gbakConsegue = true;
};

} // namespace

// The whole journey in one test: the auxiliary station exports and is emptied, its file is copied
// under another name, the first window and connections are closed, and a second database receives
// the file. The rows read before the export are the measure for the rows found after the import.
TEST_F(ProducaoXML, ExportacaoDaAuxiliarImportadaNaCentralizadoraReproduzOsAtendimentos)
{
    inserirProfissionais();
    // CEP and phone are stored as bare digits here and must appear punctuated in the file:
    // 12345678 as 12345-678 and 1133334444 as 11 3333-4444. The second patient has neither, so the
    // empty case travels as well.
    inserirPaciente(*ambiente, 10, QStringLiteral("898001160660008"), QStringLiteral("MARIA DA SILVA"),
                    QStringLiteral("12345678"), QStringLiteral("1133334444"));
    inserirPaciente(*ambiente, 11, QStringLiteral("700000000000005"), QStringLiteral("JOAO PEREIRA"), QStringLiteral(""),
                    QStringLiteral(""));
    // Two attendances of one new patient, one with every code filled; an
    // odontology one of a patient the centralizing station knows; one
    // without a patient; one of another month, which stays.
    inserir(*ambiente, {.cod = 1});
    // The counterpart of the row before it: nutritional state, outcome and treatment are filled,
    // so the codes that travel empty for 0 are also seen travelling with a value.
    inserir(*ambiente, {.cod = 2, .estNutricional = 3, .saida = 2, .tratamentoTfd = 4});
    // This birth date gives the age 10 at 04/03/2010, unlike the 30 of the other rows, and the
    // five resources all differ, so a pair of them swapped on the way would show.
    inserir(*ambiente, {.cod = 3, .cnes = QStringLiteral("9820011"), .nome = QStringLiteral("JOAO PEREIRA"),
                        .nascimento = QStringLiteral("01/01/2000"), .cnsPaciente = QStringLiteral("700000000000005"),
                        .odonto = QStringLiteral("1"), .mucosa = QStringLiteral("1"),
                        .recursos = {"1", "2", "3", "4", "5"}, .procedimento = QStringLiteral("0307010015")});
    // Without a CNS there is no patient to look up or to create, yet the attendance has to arrive
    // with its name and birth date, and with an age worked out from them.
    inserir(*ambiente, {.cod = 4, .nome = QStringLiteral("SEM CARTAO"), .cnsPaciente = QStringLiteral("")});
    inserir(*ambiente, {.cod = 5, .mes = 2});
    const QString exportadas =
        QStringLiteral("SELECT ") + colunasComparadas + QStringLiteral(" FROM mapa_atendimento_indiv WHERE mes = 3 ORDER BY cod");
    // Read before the click, because the export deletes these rows. It is the only record of what
    // the centralizing station must end up with.
    const QStringList naAuxiliar = ambiente->linhas(exportadas);
    // Five rows were inserted and the one of month 2 is not part of the competence. The check is
    // fatal since the comparisons after it mean nothing with another number of rows.
    ASSERT_EQ(naAuxiliar.size(), 4);
    QDir().mkpath(pastaExportacao());

    auto* exportar = controle<QPushButton>(QStringLiteral("btnExportarProducao"));
    // The answer has to be waiting before the click: the question is asked and answered while the
    // click is handled.
    plataforma().responder(QMessageBox::Yes);
    clicar(QStringLiteral("btnExportarProducao"));
    // The question counts 4 attendances, not 5, as the row of February neither travels nor is
    // deleted. The order of the two texts shows that the user is asked before the file is
    // announced.
    EXPECT_EQ(mensagensNovas(),
              (QStringList{perguntaExclusao(4, 1), u("O arquivo XML da Produção foi gerado no diretório ")
                                                       + janela->caminhoAplicacao + QStringLiteral("exportacao")}));
    // The first message is the question. Its default button is No, so pressing Enter without
    // reading deletes nothing.
    EXPECT_EQ(plataforma().mensagens.front().padrao, QMessageBox::No);
    EXPECT_TRUE(exportar->isEnabled());
    EXPECT_EQ(controle<QProgressBar>(QStringLiteral("barraDeProgressoExportacaoProducao"))->value(), 0);
    // The backup ran first.
    ASSERT_EQ(plataforma().processos.size(), 1u);
    // One process and one file in the folder: the export made a single backup, and made it under
    // the station's own directory.
    EXPECT_EQ(QDir(ambiente->caminho(QStringLiteral("backup"))).entryList(QDir::Files).size(), 1);

    // The file: every child in its order and form, for the user only.
    ASSERT_TRUE(QFile::exists(arquivoExportado()));
    // The file holds names, addresses and CNS of patients, so other accounts of the machine get no
    // access to it.
    EXPECT_EQ(acessoDeOutros(arquivoExportado()), QStringLiteral("0"));
    QFile bruto(arquivoExportado());
    ASSERT_TRUE(bruto.open(QIODevice::ReadOnly));
    // Only the beginning is compared because readLine keeps the line feed at the end of the line.
    EXPECT_TRUE(bruto.readLine().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // Asking for value(0) gives an empty list when the file has no attendance, so the check fails
    // with a readable difference instead of stopping the run. Worth noting in the expected text:
    // service and classification share one element (115/2), the code 0 of nutritional state is
    // empty, but 0 sessions is written as 0.
    EXPECT_EQ(atendimentosXML(arquivoExportado()).value(0),
              (QStringList{u("cnes_estabelecimento=9820021"), u("cns_profissional=980016287390004"),
                           u("cbo_profissional=225125"), u("cns_paciente=898001160660008"),
                           u("nome_paciente=MARIA DA SILVA"), u("data_nascimento_paciente=10/07/1979"),
                           u("sexo_paciente=F"), u("codigo_raca_cor_paciente=03"), u("codigo_logradouro=8"),
                           u("descricao_endereco=RUA DO SOL"), u("bairro=CENTRO"), u("numero=120"),
                           u("complemento=APTO 2"), u("cep=12345-678"), u("codigo_municipio_paciente=270430"),
                           u("telefone=11 3333-4444"), u("email=maria@exemplo.com.br"),
                           u("codigo_tipo_atendimento=01"), u("codigo_procedimento=0301010072"),
                           u("codigo_servico_classificacao=115/2"), u("codigo_estado_nutricional="),
                           u("codigo_saida_paciente="), u("quantidade=1"), u("data_atendimento=04/03/2010"),
                           u("codigo_cid=J069"), u("codigo_programa=0"),
                           u("atendimentos_recurso=P:2,R:,C:,U:,O:"), u("num_autorizacao="),
                           u("tfd_cnes_estabelecimento="), u("tfd_codigo_tipo_tratamento="), u("tfd_num_sessoes=0"),
                           u("indicador_odontologia=N"), u("tipo_tratamento_odontologico="),
                           u("tipo_demanda_odontologica="), u("diagnostico_alteracao_mucosa=")}));

    // The auxiliary station starts the next month empty; another month's attendance stays.
    EXPECT_EQ(contar(QStringLiteral("profissional")), 0);
    EXPECT_EQ(contar(QStringLiteral("profissional_cnes_cbo")), 0);
    // Code 5 of month 2 is what remains: the delete is limited to the exported competence, while
    // the professionals and their links above are removed without regard to a month.
    EXPECT_EQ(ambiente->linhas(QStringLiteral("SELECT cod, mes FROM mapa_atendimento_indiv")),
              QStringList{QStringLiteral("5|2")});

    // The centralizing station: its own database, one patient already known
    // (another code and name), and attendances of its own. The file is
    // imported under another name: municipality, year and month come from it.
    const QString copia = ambiente->caminho(QStringLiteral("VOQ_270030_ARAPIRACA_2011_04.xml"));
    // The copy keeps the content of 270430 and 03/2010 under a name that says 270030 and 04/2011.
    // The values found after the import therefore tell whether name or content decided.
    ASSERT_TRUE(QFile::copy(arquivoExportado(), copia));
    // The first station is shut down step by step: the window, then the connection the test reads
    // with, then the application's own connection. Only after that is the second database created,
    // so that the next window works on it and not on the first.
    janela.reset();
    ambiente->fecharVerificacao();
    TConexaoFirebird::finalizar();
    AmbienteTeste central;
    registrarProcedimentos(central);
    central.plataforma().simularGbak(&gbakConsegue);
    // The clock is moved into the competence of the file's new name. The attendances are dated
    // March 2010, earlier than 04/2011, and a date is refused only when it lies after the
    // competence.
    central.plataforma().relogio = QDateTime(QDate(2011, 4, 20), QTime(9, 0));
    // The same CNS as the patient of the odontology row, with another code and name. It has to
    // come out of the import exactly as it goes in, since a known patient is not rewritten from
    // the file.
    inserirPaciente(central, 1, QStringLiteral("700000000000005"), QStringLiteral("JOAO DA CENTRAL"), QStringLiteral(""),
                    QStringLiteral(""));
    // Code 40 makes the imported codes begin at 41. The row belongs to unit 9820011, which is also
    // in the file, but to 03/2010; as the file enters as 04/2011, this does not count as an import
    // done before.
    inserir(central, {.cod = 40, .cnes = QStringLiteral("9820011"), .cnsPaciente = QStringLiteral("700000000000005")});
    montarJanela();
    mostrarJanela();
    abrirBancoDeDados();
    importar(central.plataforma(), copia);
    // The messages are read from the centralizing station's own platform, as the fixture's
    // platform belongs to the first one.
    EXPECT_EQ(central.plataforma().textosMostrados(), QStringList{sucessoImportacao});
    // A successful import clears the path, so a second click on "Importar" does not repeat it.
    // After a failure the path stays, as other tests check.
    EXPECT_TRUE(edit(QStringLiteral("edtCaminhoArquivoXMLProducaoAmbulatorial"))->text().isEmpty());

    const QString importadas = QStringLiteral("SELECT ") + colunasComparadas
                               + QStringLiteral(" FROM mapa_atendimento_indiv WHERE cod > 40 ORDER BY cod");
    // The strongest check of the test: 32 columns of four rows must be the same text after passing
    // through the file, in the same order. Codes above 40 leave out the row the station already
    // had.
    EXPECT_EQ(central.linhas(importadas), naAuxiliar);
    // What differs: new codes after the station's own, the competence and its
    // municipality from the file name and no ethnicity. The age is the one at
    // the attendance's date, a patient CNS or not, as the entry page gives it.
    EXPECT_EQ(central.linhas(QStringLiteral("SELECT cod, mes, ano, cod_municipio_comp, idade, etnia "
                                      "FROM mapa_atendimento_indiv WHERE cod > 40 ORDER BY cod")),
              (QStringList{QStringLiteral("41|4|2011|270030|30|-"), QStringLiteral("42|4|2011|270030|30|-"),
                           QStringLiteral("43|4|2011|270030|10|-"), QStringLiteral("44|4|2011|270030|30|-")}));
    // The new patient once, with the CEP and phone as digits and no
    // ethnicity (null, not an empty text), under the code after the known
    // patient's; the known patient untouched.
    EXPECT_EQ(central.linhas(QStringLiteral("SELECT cod, ") + colunasPaciente + QStringLiteral(" FROM paciente ORDER BY cod")),
              (QStringList{QStringLiteral("1|700000000000005|JOAO DA CENTRAL|F|10/07/1979|03|270430|ETNIA|8|"
                                          "RUA DO SOL|120|CENTRO||APTO 2|maria@exemplo.com.br|"),
                           QStringLiteral("2|898001160660008|MARIA DA SILVA|F|10/07/1979|03|270430|-|8|RUA DO SOL|"
                                          "120|CENTRO|1133334444|APTO 2|maria@exemplo.com.br|12345678")}));

    // The same unit and competence a second time: refused, nothing added.
    importar(central.plataforma(), copia);
    // This platform keeps the texts since the start of the test, so mid(1) drops the success of
    // the first import and leaves what the second one said.
    EXPECT_EQ(central.plataforma().textosMostrados().mid(1),
              QStringList{u("A importação dos dados desta unidade para esta competência já foi realizada.")});
    // One row of the station's own and four imported: the refused import added none.
    EXPECT_EQ(central.consultar(QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv")).toInt(), 5);
    // The window belongs to the fixture and would outlive the local database, which is destroyed
    // at the end of this function. It is closed here, while the database it works on still exists.
    janela.reset();
}

// Two rules read the same flag differently. The prefix ignores the case, so S and s give VOE_ and
// n and N give VOQ_; the deletes need the exact capital N, so n exports under VOQ_ and keeps the
// data.
TEST_F(ProducaoXML, PrefixoPelaFlagEmMaiusculaEExclusaoSomenteComNExato)
{
    QDir().mkpath(pastaExportacao());
    struct Caso {
        const char* flag;
        const char* prefixo;
        bool exclui;
    };
    // The pair n and N is the important one: the same file name, but only the second asks the
    // question and empties the tables.
    for (const Caso& caso : {Caso{"S", "VOE_", false}, Caso{"s", "VOE_", false}, Caso{"n", "VOQ_", false},
                             Caso{"N", "VOQ_", true}}) {
        SCOPED_TRACE(caso.flag);
        definirEstacao(QStringLiteral("270430"), QLatin1String(caso.flag));
        // Three of the four rounds leave their rows in place, so the tables are cleared before the
        // same codes are inserted again.
        ambiente->executar(QStringLiteral("DELETE FROM profissional_cnes_cbo"));
        ambiente->executar(QStringLiteral("DELETE FROM profissional"));
        inserirProfissionais();
        ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_indiv"));
        inserir(*ambiente, {.cod = 1});
        const QString arquivo = arquivoExportado(QLatin1String(caso.prefixo) + QStringLiteral("270430_MACEIO_2010_03.xml"));
        // Two rounds share each file name. Without the removal, the check that the file exists
        // could be met by the file of the round before.
        QFile::remove(arquivo);

        QStringList esperadas;
        // The question, and with it the answer, exists only where rows will be deleted. In the
        // other rounds the success message has to be the only one.
        if (caso.exclui) {
            plataforma().responder(QMessageBox::Yes);
            esperadas << perguntaExclusao(1, 1);
        }
        clicar(QStringLiteral("btnExportarProducao"));
        esperadas << u("O arquivo XML da Produção foi gerado no diretório ") + pastaExportacao();
        EXPECT_EQ(mensagensNovas(), esperadas);
        EXPECT_TRUE(QFile::exists(arquivo));
        // One number serves the three tables, as they held one row each and are either all emptied
        // or all kept.
        const int restantes = caso.exclui ? 0 : 1;
        EXPECT_EQ(contar(QStringLiteral("profissional")), restantes);
        EXPECT_EQ(contar(QStringLiteral("profissional_cnes_cbo")), restantes);
        EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), restantes);
    }
}

// Four ways for an export to end early, in the order in which the user would get further: refused
// at the question, backup failed, file not writable, folder not possible. After each, the same
// check shows the data intact and the page ready for another try.
TEST_F(ProducaoXML, ExportacaoQueFalhaOuNaoConfirmadaNaoExcluiNada)
{
    inserirProfissionais();
    inserir(*ambiente, {.cod = 1});
    // Beside the rows, it checks that the button is enabled and the gauge is at 0: an exit by an
    // error path must restore the page just as a success does.
    const auto nadaExcluido = [this] {
        EXPECT_EQ(contar(QStringLiteral("profissional")), 1);
        EXPECT_EQ(contar(QStringLiteral("profissional_cnes_cbo")), 1);
        EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 1);
        EXPECT_TRUE(controle<QPushButton>(QStringLiteral("btnExportarProducao"))->isEnabled());
        EXPECT_EQ(controle<QProgressBar>(QStringLiteral("barraDeProgressoExportacaoProducao"))->value(), 0);
    };
    // The answer is set just before the click that uses it. The last case of the test clicks
    // without this helper, because no question should come up there.
    const auto exportar = [this](QMessageBox::StandardButton resposta) {
        plataforma().responder(resposta);
        clicar(QStringLiteral("btnExportarProducao"));
    };

    // The user says no to the deletes: no backup, no file, nothing deleted.
    exportar(QMessageBox::No);
    EXPECT_EQ(mensagensNovas(), QStringList{perguntaExclusao(1, 1)});
    // An empty list of processes shows that the question comes before the backup: answering No
    // costs no run of gbak.
    EXPECT_TRUE(plataforma().processos.empty());
    EXPECT_FALSE(QFile::exists(arquivoExportado()));
    nadaExcluido();

    // A backup that failed stops the export before anything else.
    gbakConsegue = false;
    exportar(QMessageBox::Yes);
    // gbak's own output follows the page's message after a line break, so the user sees why the
    // backup failed. As the export needs that backup to undo its deletes, it goes no further.
    EXPECT_EQ(mensagensNovas(), (QStringList{perguntaExclusao(1, 1),
                                             u("Não foi possível realizar o backup do Banco de Dados.\r\ngbak: I/O error")}));
    EXPECT_FALSE(QFile::exists(arquivoExportado()));
    nadaExcluido();

    // The file cannot be written (a folder stands where it should be).
    gbakConsegue = true;
    // A folder with the file's name makes opening the file for writing fail. mkpath also creates
    // the "exportacao" folder above it, which a failed backup had left no need for.
    ASSERT_TRUE(QDir().mkpath(arquivoExportado()));
    exportar(QMessageBox::Yes);
    const QString motivo = u("Não foi possível criar o arquivo ") + QDir::toNativeSeparators(arquivoExportado());
    QStringList mensagens = mensagensNovas();
    // Three messages are expected: the question, the one naming the method that failed, and the
    // page's own. The check is fatal because the positions 1 and 2 are read right after it.
    ASSERT_EQ(mensagens.size(), 3) << mensagens.join(QLatin1Char('\n')).toStdString();
    // Only the beginning is compared, so text that follows the path is left free.
    EXPECT_TRUE(mensagens.at(1).startsWith(
        u("#Erro : unitImportacaoExportacaoProducao.gerarArquivoXMLDaProducaoAmbulatorial\r\n") + motivo))
        << mensagens.at(1).toStdString();
    EXPECT_TRUE(mensagens.at(2).startsWith(erroExportacao + motivo)) << mensagens.at(2).toStdString();
    // The failed export left what stood at that path alone, neither replacing nor removing it.
    EXPECT_TRUE(QFileInfo(arquivoExportado()).isDir());
    nadaExcluido();

    // The "exportacao" folder cannot be made (a file stands where it should be):
    // told before any backup or question.
    QDir(pastaExportacao()).removeRecursively();
    // An empty file takes the place of the folder, which was removed just before. A directory
    // cannot be created over a file of the same name.
    QFile bloqueio(pastaExportacao());
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // The earlier cases already ran gbak, so the number is compared with this one and not with
    // zero.
    const std::size_t backups = plataforma().processos.size();
    clicar(QStringLiteral("btnExportarProducao"));
    // A single message: the folder is checked before the question, so nobody agrees to deletes for
    // an export that cannot be written.
    EXPECT_EQ(mensagensNovas(),
              QStringList{erroExportacao + u("Não foi possível criar a pasta %1.").arg(pastaExportacao())});
    EXPECT_EQ(plataforma().processos.size(), backups);
    nadaExcluido();
}

// Refusals in the order the page meets them: no file chosen, a file that is not XML, a name
// outside the pattern, and at last a well-named file with nothing in it. The single row inserted
// here must remain the only one after each.
TEST_F(ProducaoXML, ImportacaoRecusaOQueNaoServeSemMudarNada)
{
    // A file of a competence without attendances: a root with no child.
    QDir().mkpath(pastaExportacao());
    escrever(QStringLiteral("vazio.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atendimentos/>\n");
    // The one empty document is the content of all the named cases below. The first five are
    // refused for their names although the content is the same, and only the last, with a valid
    // name, gets as far as the missing attendances.
    ASSERT_TRUE(QFile::copy(ambiente->caminho(QStringLiteral("vazio.xml")), arquivoExportado()));

    definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
    // A row to lose: with an empty table, a count that stays the same would not show a delete.
    inserir(*ambiente, {.cod = 1});
    auto* caminho = edit(QStringLiteral("edtCaminhoArquivoXMLProducaoAmbulatorial"));
    const auto nadaMudou = [this] {
        EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 1);
        EXPECT_EQ(contar(QStringLiteral("paciente")), 0);
    };

    clicar(QStringLiteral("btnImportarArquivoXMLDaProducaoAmbulatorial"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Selecione o arquivo a ser importado.")});
    // The focus moves to the button the user needs next, the one that chooses the file.
    EXPECT_TRUE(controle<QPushButton>(QStringLiteral("btnLocalizarArquivoXMLDaProducaoAmbulatorial"))->hasFocus());

    // The name is right except for its extension, so it is the extension that is refused, already
    // when the file is chosen and before any click on "Importar".
    plataforma().aoEscolher(escrever(QStringLiteral("VOQ_270430_MACEIO_2010_03.txt"), "x"));
    clicar(QStringLiteral("btnLocalizarArquivoXMLDaProducaoAmbulatorial"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Arquivo de importação XML inválido.")});
    EXPECT_TRUE(caminho->text().isEmpty());

    struct Caso {
        QString nome;
        QString mensagem;
    };
    const QString nomeInvalido = u("Nome do arquivo inválido. Arquivo deve conter a seguinte nomenclatura: "
                                   "VOQ_código do município_nome do município_ano_mês.xml");
    // The prefix is judged first and by exact case, so "voq_" gets the same message as VOE_. The
    // others break one part each: a letter O among the digits of the municipality, a month of one
    // digit, a letter in the year.
    for (const Caso& caso : {Caso{QStringLiteral("VOE_270430_MACEIO_2010_03.xml"),
                                  u("O arquivo selecionado não pode ser importado para o KORVA Municipal")},
                             Caso{QStringLiteral("voq_270430_MACEIO_2010_03.xml"),
                                  u("O arquivo selecionado não pode ser importado para o KORVA Municipal")},
                             Caso{QStringLiteral("VOQ_27O430_MACEIO_2010_03.xml"), nomeInvalido},
                             Caso{QStringLiteral("VOQ_270430_MACEIO_2010_3.xml"), nomeInvalido},
                             Caso{QStringLiteral("VOQ_270430_MACEIO_201A_03.xml"), nomeInvalido},
                             Caso{QStringLiteral("VOQ_270430_MACEIO_2010_03.xml"),
                                  erroImportacao + u("O arquivo não contém atendimentos.")}}) {
        SCOPED_TRACE(caso.nome.toStdString());
        const QString arquivo = ambiente->caminho(caso.nome);
        // QFile::copy does not write over an existing file, and the removal keeps the copy below
        // from failing if one is there.
        QFile::remove(arquivo);
        ASSERT_TRUE(QFile::copy(arquivoExportado(), arquivo));
        importar(plataforma(), arquivo);
        EXPECT_EQ(mensagensNovas(), QStringList{caso.mensagem});
        // The path stays for another try.
        EXPECT_EQ(caminho->text(), QDir::toNativeSeparators(arquivo));
        nadaMudou();
    }
}

namespace {

// An attendance of a file written by hand: only some children, the
// resources before the attendance's own quantity.
QByteArray atendimentoMinimo(const char* cnsProfissional, const char* nascimento, const char* cnes = "9820021")
{
    // The resource's quantity is 9 and the attendance's is 2, with the 9 first: a reader that took
    // the first "quantidade" at any depth would store 9. CBO, service and address are absent. Many
    // tests change this text by replacing an exact piece of it, so a change here can leave their
    // replacements without effect.
    return QByteArray("<atendimento><cnes_estabelecimento>") + cnes
           + QByteArray("</cnes_estabelecimento>"
                      "<atendimentos_recurso><atendimento_recurso><tipo_recurso>P</tipo_recurso>"
                      "<quantidade>9</quantidade></atendimento_recurso></atendimentos_recurso>"
                      "<cns_profissional>")
           + cnsProfissional
           + "</cns_profissional><cns_paciente>898001160660008</cns_paciente><nome_paciente>ANA</nome_paciente>"
             "<data_nascimento_paciente>"
           + nascimento
           + "</data_nascimento_paciente><codigo_municipio_paciente>270430</codigo_municipio_paciente>"
             "<quantidade>2</quantidade><codigo_procedimento>0301010072</codigo_procedimento>"
             "<data_atendimento>04/03/2010</data_atendimento><indicador_odontologia>N</indicador_odontologia>"
             "</atendimento>";
}

QByteArray documento(const QByteArray& atendimentos)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atendimentos>" + atendimentos + "</atendimentos>\n";
}

} // namespace

// Shows two things at once: the nested quantity does not reach the attendance's, and the elements
// the file does not bring are no obstacle to the import.
TEST_F(ProducaoXML, ElementosLidosComoFilhosDiretosEOsQueFaltamVazios)
{
    const QString arquivo =
        escrever(nomeArquivo, documento(atendimentoMinimo("980016287390004", "10/07/1979")));
    importar(plataforma(), arquivo);
    EXPECT_EQ(mensagensNovas(), QStringList{sucessoImportacao});
    // Cell by cell: quantity 2, resource P 9, resource R and CBO empty, service NULL, odontology
    // flag 0, mucosa empty, age 30. A missing text is stored as an empty text, a missing service
    // code as NULL.
    EXPECT_EQ(linha(QStringLiteral("SELECT quantidade, rec_solicitado_pc, rec_solicitado_rd, cbo, cod_servico, "
                                   "is_odonto, diag_alt_mucosa, idade FROM mapa_atendimento_indiv")),
              QStringLiteral("2|9|||-|0||30"));
    EXPECT_EQ(contar(QStringLiteral("paciente")), 1);
}

// A patient new here is inserted once, at the first of his attendances, and
// every attendance with a patient counts the next patient code on, whether
// his attendances come one after another or not.
TEST_F(ProducaoXML, PacienteDeVariosAtendimentosEntraUmaVezEOCodigoSegue)
{
    // The CNS is replaced in a temporary, but the lambda's return type is a plain QByteArray, so
    // the caller receives a copy and no reference to something already gone.
    const auto de = [](const char* cns) {
        return atendimentoMinimo("980016287390004", "10/07/1979").replace("898001160660008", cns);
    };
    const QByteArray a = de("898001160660008");
    // The five attendances count the patient code from 1 to 5. The first CNS takes 1 at its first
    // attendance; 2 and 4 fall on its later ones and go unused; the other two patients get 3 and
    // 5.
    importar(plataforma(), escrever(nomeArquivo, documento(a + a + de("700000000000005") + a + de("700000000000013"))));
    EXPECT_EQ(mensagensNovas(), QStringList{sucessoImportacao});
    EXPECT_EQ(ambiente->linhas(QStringLiteral("SELECT cod, cns FROM paciente ORDER BY cod")),
              (QStringList{QStringLiteral("1|898001160660008"), QStringLiteral("3|700000000000005"),
                           QStringLiteral("5|700000000000013")}));
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 5);
}

// Attendances and patients one after another that fill different columns
// each store their own.
TEST_F(ProducaoXML, AtendimentosEPacientesSeguidosComOutrosCamposGravamOsSeus)
{
    // The middle attendance is the only one with service and street. If a value stayed behind from
    // one row to the next, the third would show 115/2 or RUA DO SOL.
    const QByteArray semServico = atendimentoMinimo("980016287390004", "10/07/1979");
    // The extra elements are placed at the end of the attendance, out of the order the export
    // writes. The import finds them by name, so the position makes no difference.
    const QByteArray comServicoEEndereco =
        QByteArray(semServico)
            .replace("898001160660008", "700000000000005")
            .replace("</atendimento>", "<codigo_servico_classificacao>115/2</codigo_servico_classificacao>"
                                       "<codigo_logradouro>8</codigo_logradouro>"
                                       "<descricao_endereco>RUA DO SOL</descricao_endereco></atendimento>");
    const QByteArray outroSemServico = QByteArray(semServico).replace("898001160660008", "700000000000013");
    importar(plataforma(), escrever(nomeArquivo, documento(semServico + comServicoEEndereco + outroSemServico)));
    EXPECT_EQ(mensagensNovas(), QStringList{sucessoImportacao});
    // The outer rows must have NULL in both columns; the value 115/2 of the middle one is split
    // into service 115 and classification 2.
    EXPECT_EQ(ambiente->linhas(QStringLiteral("SELECT cod_servico, cod_classificacao FROM mapa_atendimento_indiv "
                                              "ORDER BY cod")),
              (QStringList{QStringLiteral("-|-"), QStringLiteral("115|2"), QStringLiteral("-|-")}));
    // The same check for the patients, who are stored by another statement than the attendances
    // and need their own proof that nothing is carried over.
    EXPECT_EQ(ambiente->linhas(QStringLiteral("SELECT cns, cod_tipo_logradouro, dsc_endereco FROM paciente ORDER BY cod")),
              (QStringList{QStringLiteral("898001160660008|-|-"), QStringLiteral("700000000000005|8|RUA DO SOL"),
                           QStringLiteral("700000000000013|-|-")}));
}

// The second click is made from inside the running import, through the gauge's signal. What holds
// it back is that both buttons are disabled for as long as the import lasts.
TEST_F(ProducaoXML, UmaImportacaoPorVez)
{
    // While the gauge moves, the window handles events: a click on "Importar" then starts nothing.
    auto* importarBotao = controle<QPushButton>(QStringLiteral("btnImportarArquivoXMLDaProducaoAmbulatorial"));
    auto* localizar = controle<QPushButton>(QStringLiteral("btnLocalizarArquivoXMLDaProducaoAmbulatorial"));
    QStringList estados;
    // The slot runs in the middle of the import, at the moment the gauge changes. Tying it to the
    // window as context ends the connection when the window is destroyed.
    QObject::connect(controle<QProgressBar>(QStringLiteral("barraDeProgressoImportacaoDeProducaoAmbulatorial")),
                     &QProgressBar::valueChanged, janela.get(), [&](int valor) {
                         if (valor != 1)
                             return;
                         // The two states as digits: "00" means both buttons were disabled at the
                         // first attendance. Locating another file is barred too, since it would
                         // change the path under a running import.
                         estados << QStringLiteral("%1%2").arg(importarBotao->isEnabled()).arg(localizar->isEnabled());
                         // click() on a disabled button does nothing. If the button were enabled,
                         // this would start a second import inside the first one.
                         importarBotao->click();
                     });
    const QByteArray dois = atendimentoMinimo("980016287390004", "10/07/1979").repeated(2);
    importar(plataforma(), escrever(nomeArquivo, documento(dois)));
    // Exactly one entry: a nested import would have moved the gauge through 1 again and added
    // another.
    EXPECT_EQ(estados, QStringList{QStringLiteral("00")});
    EXPECT_EQ(mensagensNovas(), QStringList{sucessoImportacao});
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 2);
    EXPECT_TRUE(importarBotao->isEnabled());
    EXPECT_TRUE(localizar->isEnabled());
}

// Each case must leave both tables empty, keep the path and give one message. They range from text
// that is not XML, through XML that is not the expected document, to values refused by a rule or
// only when the row is saved.
TEST_F(ProducaoXML, ArquivoMalformadoOuInvalidoNaoGravaNada)
{
    const QByteArray valido = atendimentoMinimo("980016287390004", "10/07/1979");
    struct Caso {
        const char* descricao;
        QByteArray conteudo;
        QStringList mensagens;
    };
    // The texts that start with "Atendimento 2" belong to files whose first attendance is good;
    // the number counts from 1, in the order of the file.
    const QString cnsInvalido =
        u("Atendimento 2 do arquivo: CNS do profissional \"123\" não tem 15 dígitos. Nada foi importado.");
    const QString dataInvalida = u("Atendimento 1 do arquivo: data de nascimento \"31/02/1980\" não é uma data "
                                   "válida (dia/mês/ano). Nada foi importado.");
    // "x1" stands where the service code should be. It passes the checks on the values and is
    // refused only when the row is saved, so the closing "Nada foi importado." is absent from this
    // text.
    const QString recusadoNaGravacao = u("Atendimento 2 do arquivo: 'x1' não é um valor inteiro válido.");
    const std::vector<Caso> casos = {
        {"truncado", documento(valido + valido).left(300),
         {erroImportacao + u("Fim prematuro do documento. Linha 2, coluna 261.")}},
        {"outra raiz", "<?xml version=\"1.0\"?><producao>" + valido + "</producao>",
         {erroImportacao + u("O elemento raiz do arquivo é \"producao\"; esperava-se \"atendimentos\".")}},
        {"caractere inválido", documento(valido).replace("ANA", "A\x01N"),
         {erroImportacao + u("'' não esperado. Linha 2, coluna 336.")}},
        {"DTD com entidade",
         "<?xml version=\"1.0\"?><!DOCTYPE atendimentos [<!ENTITY x \"ANA\">]><atendimentos>" + valido
             + "</atendimentos>",
         {erroImportacao + u("O arquivo traz uma declaração de tipo de documento (DTD), que não é aceita (linha 1).")}},
        // An element given twice: which one counts is not for the import to guess.
        {"elemento dado duas vezes",
         documento(valido + QByteArray(valido).replace("<quantidade>2</quantidade>",
                                                       "<quantidade>2</quantidade><quantidade>3</quantidade>")),
         {erroImportacao + u("Atendimento 2 do arquivo: o elemento \"quantidade\" aparece duas vezes. Nada foi "
                             "importado.")}},
        {"recurso dado duas vezes",
         documento(QByteArray(valido).replace("</atendimentos_recurso>",
                                              "<atendimento_recurso><tipo_recurso>P</tipo_recurso><quantidade>1"
                                              "</quantidade></atendimento_recurso></atendimentos_recurso>")),
         {erroImportacao + u("Atendimento 1 do arquivo: o elemento \"atendimento_recurso\" do tipo \"P\" aparece "
                             "duas vezes. Nada foi importado.")}},
        {"aninhamento sem fim", documento(QByteArray("<a>").repeated(200000)),
         {erroImportacao + u("O arquivo tem elementos aninhados em mais de 32 níveis (linha 2).")}},
        // A value refused in the second attendance: the first is not kept either.
        {"valor inválido", documento(valido + atendimentoMinimo("123", "10/07/1979")), {erroImportacao + cnsInvalido}},
        // Every birth date bad: one report, no box per attendance.
        {"datas inválidas", documento(atendimentoMinimo("980016287390004", "31/02/1980").repeated(3)),
         {erroImportacao + dataInvalida}},
        // A value the save refuses: the page's message, once.
        {"recusado na gravação",
         documento(valido + QByteArray(valido).replace("</atendimento>", "<codigo_servico_classificacao>x1/2</codigo_servico_classificacao></atendimento>")),
         {erroImportacao + recusadoNaGravacao}},
    };
    auto* caminho = edit(QStringLiteral("edtCaminhoArquivoXMLProducaoAmbulatorial"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // The same name in all rounds: the content alone decides the outcome, and each write
        // replaces the file of the case before.
        const QString arquivo = escrever(nomeArquivo, caso.conteudo);
        importar(plataforma(), arquivo);
        EXPECT_EQ(mensagensNovas().join(QLatin1Char('\n')).toStdString(), caso.mensagens.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 0);
        EXPECT_EQ(contar(QStringLiteral("paciente")), 0);
        // The path stays, so the user can correct the file and click "Importar" again without
        // looking for it.
        EXPECT_EQ(caminho->text(), QDir::toNativeSeparators(arquivo));
        EXPECT_TRUE(controle<QPushButton>(QStringLiteral("btnImportarArquivoXMLDaProducaoAmbulatorial"))->isEnabled());
    }
    // Nothing was half-written: the corrected file goes in whole.
    importar(plataforma(), escrever(nomeArquivo, documento(valido + valido)));
    EXPECT_EQ(mensagensNovas(), QStringList{sucessoImportacao});
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 2);
    // Both attendances carry the same CNS, so two rows come with one patient.
    EXPECT_EQ(contar(QStringLiteral("paciente")), 1);
}

// A file of two units whose second was imported before: refused whole,
// whichever place that unit has in the file.
TEST_F(ProducaoXML, ArquivoDeDuasUnidadesComUmaJaImportadaNaoGravaNada)
{
    // This row is what makes unit 9820011 count as imported for 03/2010. No earlier import is
    // needed: an attendance of that unit in that competence is enough.
    inserir(*ambiente, {.cod = 1, .cnes = QStringLiteral("9820011")});
    const QByteArray nova = atendimentoMinimo("980016287390004", "10/07/1979", "9820021");
    const QByteArray importada = atendimentoMinimo("980016287390004", "10/07/1979", "9820011");
    // The known unit comes second, then third after two rows of the new one, then first. The
    // message is the same for the three, without the general prefix of an import error.
    for (const QByteArray& atendimentos : {nova + importada, nova + nova + importada, importada + nova}) {
        importar(plataforma(), escrever(nomeArquivo, documento(atendimentos)));
        EXPECT_EQ(mensagensNovas(),
                  QStringList{u("A importação dos dados desta unidade para esta competência já foi realizada.")});
        EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 1);
        EXPECT_EQ(contar(QStringLiteral("paciente")), 0);
        // The gauge had moved before the refusal and must be back at 0, as after a success.
        EXPECT_EQ(controle<QProgressBar>(QStringLiteral("barraDeProgressoImportacaoDeProducaoAmbulatorial"))->value(), 0);
    }
    // Another competence of that unit is no obstacle.
    importar(plataforma(), escrever(QStringLiteral("VOQ_270430_MACEIO_2010_04.xml"),
                                    documento(QByteArray(nova + importada).replace("/03/2010", "/04/2010"))));
    // The name now says month 04 and the dates inside were moved to April with it. The same two
    // units are accepted, so the earlier rows bar only their own competence.
    EXPECT_EQ(mensagensNovas(), QStringList{sucessoImportacao});
    // The row that was there and the two of the file.
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 3);
}

// What the entry page would never save refuses the file: the message names
// the attendance and the field, and nothing is written.
TEST_F(ProducaoXML, ValoresQueAPaginaRecusariaRecusamOArquivo)
{
    // Every case below is this text with one piece exchanged, so the value named in the message is
    // the only thing wrong in the file.
    const QByteArray valido = atendimentoMinimo("980016287390004", "10/07/1979");
    // "de" is the piece looked for, "para" what takes its place and "problema" the part of the
    // message between the number of the attendance and its closing sentence.
    struct Caso {
        const char* de;
        const char* para;
        const char* problema;
    };
    // The pieces end in "<" or ">" so that they match one place: "<quantidade>2<" misses the
    // resource's 9, and "</atendimento>" misses "</atendimento_recurso>". Several values sit just
    // past a limit: 1000000 over 999999, 01/04/2010 one day after the competence, a birth on
    // 05/03/2010 one day after the attendance. The long name has 104 characters but 108 bytes in
    // UTF-8, so the count is of characters.
    const Caso casos[] = {
        {"<quantidade>2<", "<quantidade>-5<", "quantidade \"-5\" fora de 1 a 999999"},
        {"<quantidade>2<", "<quantidade>0<", "quantidade \"0\" fora de 1 a 999999"},
        {"<quantidade>2<", "<quantidade>2147483647<", "quantidade \"2147483647\" fora de 1 a 999999"},
        {"<quantidade>2<", "<quantidade>1000000<", "quantidade \"1000000\" fora de 1 a 999999"},
        {"<quantidade>2<", "<quantidade>+7<", "quantidade \"+7\" fora de 1 a 999999"},
        {"<quantidade>2<", "<quantidade><", "quantidade \"\" fora de 1 a 999999"},
        {"04/03/2010<", "31/04/2010<", "data do atendimento \"31/04/2010\" não é uma data válida (dia/mês/ano)"},
        {"04/03/2010<", "01/04/2010<", "data do atendimento \"01/04/2010\" é posterior à competência 03/2010"},
        {"10/07/1979<", "05/03/2010<", "data de nascimento \"05/03/2010\" é posterior ao atendimento"},
        {">9820021<", ">982002<", "CNES \"982002\" não tem 7 dígitos"},
        {">0301010072<", ">030101007X<", "procedimento \"030101007X\" não tem 10 dígitos"},
        {"<cns_paciente>898001160660008<", "<cns_paciente>89800116066000<",
         "CNS do paciente \"89800116066000\" não tem 15 dígitos"},
        {">270430<", ">27O430<", "município do paciente \"27O430\" não tem 6 dígitos"},
        {"</cns_profissional>", "</cns_profissional><cbo_profissional>22512</cbo_profissional>",
         "CBO \"22512\" não tem 6 caracteres"},
        // A text longer than the column it is stored in, the patient's or the attendance's.
        {"<nome_paciente>ANA<", "<nome_paciente>ANA JOSÉ DA CONCEIÇÃO DOS SANTOS E SILVA DE ALBUQUERQUE "
                                "CAVALCANTI DE MELO FERREIRA LIMA GONÇALVES BRAGA<",
         "\"nome_paciente\" tem 104 caracteres, o máximo é 100"},
        {"</atendimento>", "<complemento>APARTAMENTO 1201 BLOCO C TORRE NORTE</complemento></atendimento>",
         "\"complemento\" tem 36 caracteres, o máximo é 30"},
        {"</atendimento>", "<num_autorizacao>123456789012345678901</num_autorizacao></atendimento>",
         "\"num_autorizacao\" tem 21 caracteres, o máximo é 20"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.para);
        const QByteArray errado = QByteArray(valido).replace(caso.de, caso.para);
        // Guards the table itself: if a piece were not found, the file would stay valid and the
        // case would test nothing.
        ASSERT_NE(errado, valido);
        // The good attendance goes first, so the message must say 2, and the zero rows counted
        // below prove that the good one was not kept either.
        importar(plataforma(), escrever(nomeArquivo, documento(valido + errado)));
        EXPECT_EQ(mensagensNovas(), QStringList{erroImportacao + u("Atendimento 2 do arquivo: ")
                                                + QString::fromUtf8(caso.problema) + u(". Nada foi importado.")});
        EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 0);
        EXPECT_EQ(contar(QStringLiteral("paciente")), 0);
    }
    // The edges of each rule pass.
    const QByteArray limites = QByteArray(valido).replace("<quantidade>2<", "<quantidade>999999<")
                                   .replace("04/03/2010<", "31/03/2010<")
                                   .replace("</cns_profissional>", "</cns_profissional><cbo_profissional>2231F9</cbo_profissional>");
    // The lower edge of the quantity, and an attendance without a patient: an empty CNS is
    // accepted, whereas one of 14 digits is refused. The other edges are in the attendance before
    // it: quantity 999999, the last day of March, and a CBO with a letter, as that code is held to
    // six characters and not to digits.
    const QByteArray semPaciente = QByteArray(valido).replace("<quantidade>2<", "<quantidade>1<")
                                       .replace("<cns_paciente>898001160660008<", "<cns_paciente><");
    importar(plataforma(), escrever(nomeArquivo, documento(limites + semPaciente)));
    EXPECT_EQ(mensagensNovas(), QStringList{sucessoImportacao});
    // The second row has an empty CBO, because the element is missing from its text; only a CBO
    // that is given must have six characters.
    EXPECT_EQ(ambiente->linhas(QStringLiteral("SELECT quantidade, cbo FROM mapa_atendimento_indiv ORDER BY cod")),
              (QStringList{QStringLiteral("999999|2231F9"), QStringLiteral("1|")}));
}

// Another station commits while the import runs: the import reads the
// highest code again inside its transaction and goes on; a unit the other
// station imported meanwhile stops it whole.
TEST_F(ProducaoXML, OutraEstacaoGravandoDuranteAImportacao)
{
    // A row of another month, so it fixes the highest code at 1 without making the unit count as
    // imported for March.
    inserir(*ambiente, {.cod = 1, .mes = 2});
    // Three attendances leave two still to write after the gauge shows 1, which is when the other
    // station acts.
    const QByteArray tres = atendimentoMinimo("980016287390004", "10/07/1979").repeated(3);
    auto* barra = controle<QProgressBar>(QStringLiteral("barraDeProgressoImportacaoDeProducaoAmbulatorial"));
    struct Caso {
        const char* descricao;
        QString cnesDaOutra;
        QStringList mensagens;
        QStringList linhas;
    };
    // With another unit, the import has written 2, finds 3 taken and gives its remaining rows 4
    // and 5. With the same unit, the rows of March now exist twice over, so the import withdraws
    // its code 2 and only the other station's 3 remains.
    const Caso casos[] = {
        {"outra unidade", QStringLiteral("9820011"), {sucessoImportacao},
         {"1|2|9820021", "2|3|9820021", "3|3|9820011", "4|3|9820021", "5|3|9820021"}},
        {"a mesma unidade", QStringLiteral("9820021"),
         {u("A importação dos dados desta unidade para esta competência já foi realizada.")},
         {"1|2|9820021", "3|3|9820021"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // Back to the single row of February, so both cases start from the same highest code.
        ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_indiv WHERE cod > 1"));
        ambiente->executar(QStringLiteral("DELETE FROM paciente"));
        // After the import's first row, the other station writes code 3 (the import's second).
        QSqlDatabase outra = ambiente->verificacao();
        // The connection is kept in a variable because the lambda refers to locals of this round.
        // It has to be cut before the round ends, or the next import would run it with references
        // to objects that no longer exist.
        const auto gravarNaOutra = QObject::connect(barra, &QProgressBar::valueChanged, janela.get(), [&](int valor) {
            if (valor != 1)
                return;
            // The other station uses a transaction of its own and ends it within the slot: when
            // the import goes on to its second row, code 3 is already committed.
            outra.transaction();
            QSqlQuery insercao(outra);
            insercao.prepare(QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, cnes, mes, ano, quantidade, "
                                            "cns_profissional) VALUES (3, ?, 3, 2010, 1, '980016287390004')"));
            insercao.addBindValue(caso.cnesDaOutra);
            EXPECT_TRUE(insercao.exec());
            // The statement is released before the commit, so that nothing of it stays open in the
            // other connection.
            insercao.finish();
            outra.commit();
        });
        importar(plataforma(), escrever(nomeArquivo, documento(tres)));
        QObject::disconnect(gravarNaOutra);
        EXPECT_EQ(mensagensNovas(), caso.mensagens);
        EXPECT_EQ(linhasDe(outra, QStringLiteral("SELECT cod, mes, cnes FROM mapa_atendimento_indiv ORDER BY cod")),
                  caso.linhas);
        // The three attendances share one CNS, hence one patient after a success and none after
        // the refusal: the patient is withdrawn with the attendances.
        EXPECT_EQ(contar(QStringLiteral("paciente")), caso.mensagens == QStringList{sucessoImportacao} ? 1 : 0);
        EXPECT_EQ(barra->value(), 0);
    }
}

// A patient another station stores while the import runs, after the import
// read the patients it knows: the import finds him at his first attendance,
// leaves him as that station stored him and goes on.
TEST_F(ProducaoXML, PacienteGravadoPorOutraEstacaoDuranteAImportacaoFicaComoEla)
{
    // The first attendance belongs to a patient the other station does not touch; it only brings
    // the gauge to 1. The patient in dispute comes second and third.
    const QByteArray ana = atendimentoMinimo("980016287390004", "10/07/1979");
    const QByteArray outroPaciente = QByteArray(ana).replace("898001160660008", "898001160660016");
    auto* barra = controle<QProgressBar>(QStringLiteral("barraDeProgressoImportacaoDeProducaoAmbulatorial"));
    QSqlDatabase outra = ambiente->verificacao();
    // At this moment the import has already begun and does not know this CNS, so it would insert
    // the patient itself at the next attendance.
    const auto gravarNaOutra = QObject::connect(barra, &QProgressBar::valueChanged, janela.get(), [&](int valor) {
        if (valor != 1)
            return;
        outra.transaction();
        QSqlQuery insercao(outra);
        // Code 500 and another name mark the row as the other station's: both are looked for
        // afterwards.
        EXPECT_TRUE(insercao.exec(QStringLiteral("INSERT INTO paciente (cod, cns, nome) "
                                                 "VALUES (500, '898001160660016', 'MARIA DA OUTRA ESTAÇÃO')")));
        insercao.finish();
        outra.commit();
    });
    // Two attendances of the disputed patient: the first meets the row just committed, the second
    // must not try to insert him either.
    importar(plataforma(), escrever(nomeArquivo, documento(ana + outroPaciente + outroPaciente)));
    QObject::disconnect(gravarNaOutra);
    EXPECT_EQ(mensagensNovas(), QStringList{sucessoImportacao});
    const QStringList pacientes = linhasDe(outra, QStringLiteral("SELECT cns, nome FROM paciente ORDER BY cns"));
    EXPECT_EQ(pacientes, QStringList({QStringLiteral("898001160660008|ANA"),
                                      u("898001160660016|MARIA DA OUTRA ESTAÇÃO")}));
    // Still 500: the import neither renumbered the patient nor put a second row beside him.
    EXPECT_EQ(linhasDe(outra, QStringLiteral("SELECT cod FROM paciente WHERE cns = '898001160660016'")),
              QStringList{QStringLiteral("500")});
    // The attendances are complete. Only the patient's row was left to the other station.
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 3);
}

TEST_F(ProducaoXML, PacientesComOMesmoCNSNaoDuplicamOAtendimento)
{
    // A register of an earlier version, which let a CNS in twice.
    ambiente->executar(QStringLiteral("ALTER TABLE paciente DROP CONSTRAINT uq_paciente_cns"));
    // The two rows differ in code, name, CEP and phone but share the CNS. A plain join of
    // attendances and patients would give the one attendance of this test twice.
    inserirPaciente(*ambiente, 10, QStringLiteral("898001160660008"), QStringLiteral("MARIA DA SILVA"),
                    QStringLiteral("12345678"), QStringLiteral("1133334444"));
    inserirPaciente(*ambiente, 11, QStringLiteral("898001160660008"), QStringLiteral("MARIA S."),
                    QStringLiteral("87654321"), QStringLiteral("2199998888"));
    inserir(*ambiente, {.cod = 1});
    QDir().mkpath(pastaExportacao());
    // Under S nothing is deleted and no question is asked, so the click needs no answer set.
    definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
    clicar(QStringLiteral("btnExportarProducao"));
    const QString arquivo = arquivoExportado(QStringLiteral("VOE_270430_MACEIO_2010_03.xml"));
    // The file is read with the import's own reader, called directly. No second station is needed
    // to see what was written.
    const std::vector<TAtendimentoXML> lidos = TImportacaoExportacaoProducao::lerArquivoXML(arquivo);
    ASSERT_EQ(lidos.size(), 1u);
    // The values are those of the patient with code 10, 12345-678 and not 87654-321: one of the
    // rows is chosen, and it is the one with the lower code.
    EXPECT_EQ(lidos.front().valor(TAtendimentoXML::cep), QStringLiteral("12345-678"));
}

// First the export with a real backup, then a second click on the emptied month. The danger is the
// second one: a file written again from no rows would replace the only copy outside the backup.
TEST_F(ProducaoXML, SegundaExportacaoDaAuxiliarNaoDestroiOMes)
{
    // The real gbak: the backup taken before the deletes must give the month back.
    plataforma().simularProcesso = nullptr;
    inserirProfissionais();
    inserir(*ambiente, {.cod = 1});
    inserir(*ambiente, {.cod = 2, .odonto = QStringLiteral("1")});
    // A fresh station: the export makes its folder.
    ASSERT_FALSE(QFileInfo::exists(pastaExportacao()));
    // gbak needs the database file free of other engines' attachments.
    ambiente->fecharVerificacao();

    plataforma().responder(QMessageBox::Yes);
    clicar(QStringLiteral("btnExportarProducao"));
    // Two attendances and one professional, asked before anything is written or deleted.
    EXPECT_EQ(mensagensNovas(), (QStringList{perguntaExclusao(2, 1), u("O arquivo XML da Produção foi gerado no "
                                                                       "diretório ")
                                                                         + pastaExportacao()}));
    EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 0);
    QFile arquivo(arquivoExportado());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The bytes are kept so that the second export can be compared with them; the file's mere
    // existence would not show whether it was written again.
    const QByteArray primeiro = arquivo.readAll();
    arquivo.close();
    EXPECT_EQ(TImportacaoExportacaoProducao::lerArquivoXML(arquivoExportado()).size(), 2u);
    ambiente->fecharVerificacao();

    // The same minute again: nothing to export, so no backup and no file written.
    clicar(QStringLiteral("btnExportarProducao"));
    // No answer is set for this click and no question appears: with nothing to export, the page
    // stops before the question, the backup and the file.
    EXPECT_EQ(mensagensNovas(), QStringList{u("A competência 03/2010 não tem atendimentos a exportar nesta estação. "
                                              "Nenhum arquivo foi gravado.")});
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), primeiro);
    const QStringList backups = QDir(ambiente->caminho(QStringLiteral("backup"))).entryList(QDir::Files);
    // One backup after two clicks. A second one, taken from the emptied month, could not give the
    // data back.
    ASSERT_EQ(backups, QStringList{QStringLiteral("Korva_05032010_1430.fbk")});

    // The month is in the backup.
    AmbienteTeste restaurado(AmbienteTeste::Banco::Nenhum);
    ChamadaProcesso gbak;
    gbak.programa = TBackup::programaGbak();
    // "-c" makes gbak create a database from a backup. The target is a path of an environment set
    // up without a database, so there is nothing in the way of the one to be created.
    gbak.argumentos = {QStringLiteral("-c"), ambiente->caminho(QStringLiteral("backup/") + backups.front()),
                       restaurado.caminhoBanco()};
    // The child process gets the environment the installation prepares for the database tools, as
    // gbak is started here without going through the page.
    gbak.ambiente = TInstalacao::carregar().ambienteFerramentasBanco();
    const ResultadoProcesso resultado = plataforma().executarProcesso(gbak);
    // Fatal, with gbak's own error text: without a restored database the counts below would only
    // fail with less to say.
    ASSERT_TRUE(resultado.sucesso()) << resultado.erros.toStdString();
    // Both attendances and the professional come back, although the working database had them
    // deleted. This shows the order: backup first, deletes after.
    EXPECT_EQ(restaurado.consultar(QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv")).toInt(), 2);
    EXPECT_EQ(restaurado.consultar(QStringLiteral("SELECT COUNT(*) FROM profissional")).toInt(), 1);
}

// A file with more attendances than the station has now may be the better record, so it is
// replaced only after a question. No keeps it and makes no backup, Yes does both.
TEST_F(ProducaoXML, ArquivoComMaisAtendimentosSoESubstituidoSeOUsuarioQuiser)
{
    // A centralizing station deletes nothing: its competence may shrink between two exports.
    definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
    const QString arquivo = arquivoExportado(QStringLiteral("VOE_270430_MACEIO_2010_03.xml"));
    // Two rows go into the first file; one of them is then deleted, which leaves a file of 2
    // against a competence of 1.
    inserir(*ambiente, {.cod = 1});
    inserir(*ambiente, {.cod = 2});
    clicar(QStringLiteral("btnExportarProducao"));
    // Takes the messages of the first export out of the way, so that the loop sees only its own.
    mensagensNovas();
    ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_indiv WHERE cod = 2"));
    const QString pergunta = u("O arquivo %1 contém 2 atendimento(s) e a competência 03/2010 tem 1 nesta estação. "
                               "Substituir o arquivo?")
                                 .arg(QDir::toNativeSeparators(arquivo));
    struct Caso {
        QMessageBox::StandardButton resposta;
        std::size_t noArquivo;
        std::size_t backups;
    };
    // The order of the rounds is part of the test: No must come first, while the file still has 2
    // attendances. The backups count from the first export: still 1 after No, 2 after Yes.
    for (const Caso& caso : {Caso{QMessageBox::No, 2, 1}, Caso{QMessageBox::Yes, 1, 2}}) {
        SCOPED_TRACE(caso.noArquivo);
        plataforma().responder(caso.resposta);
        clicar(QStringLiteral("btnExportarProducao"));
        QStringList esperadas{pergunta};
        if (caso.resposta == QMessageBox::Yes)
            esperadas << u("O arquivo XML da Produção foi gerado no diretório ") + pastaExportacao();
        EXPECT_EQ(mensagensNovas(), esperadas);
        // The question is the first message of the round, found by counting back from the end: one
        // place after No, two after Yes. Its default is No, the answer that keeps the file.
        EXPECT_EQ(plataforma().mensagens.at(plataforma().mensagens.size() - esperadas.size()).padrao, QMessageBox::No);
        EXPECT_EQ(TImportacaoExportacaoProducao::lerArquivoXML(arquivo).size(), caso.noArquivo);
        EXPECT_EQ(plataforma().processos.size(), caso.backups);
    }
}

// Three forms of the same numbers: however the station stored them, the file carries one fixed
// punctuation, and the import stores digits alone. Each round exports, reads the file, empties the
// tables and imports.
TEST_F(ProducaoXML, CEPETelefoneViajamComoSeusAlgarismos)
{
    // A centralizing station: it deletes nothing; its file, renamed VOQ_, is imported back.
    definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
    const QString exportado = arquivoExportado(QStringLiteral("VOE_270430_MACEIO_2010_03.xml"));
    const QString importado = ambiente->caminho(nomeArquivo);
    // The first two fields are what the patient's record holds, the next two what the file must
    // show, and the last one the CEP and phone found after the import, joined by "|".
    struct Caso {
        const char* cep;
        const char* telefone;
        const char* cepNoArquivo;
        const char* telefoneNoArquivo;
        const char* guardados;
    };
    // Ten digits are split as 82 3333-4444 and eleven as 82 99988-7766, so the last group keeps
    // four digits in both. The last two cases leave one of the values empty, which must stay empty
    // and not become a lone hyphen.
    for (const Caso& caso : {
             Caso{"57020000", "8233334444", "57020-000", "82 3333-4444", "57020000|8233334444"},
             Caso{"57020-000", "(82) 3333-4444", "57020-000", "82 3333-4444", "57020000|8233334444"},
             Caso{"57.020-000", "(82) 99988-7766", "57020-000", "82 99988-7766", "57020000|82999887766"},
             Caso{"", "82999887766", "", "82 99988-7766", "|82999887766"},
             Caso{"57020000", "", "57020-000", "", "57020000|"},
         }) {
        SCOPED_TRACE(caso.telefone);
        umAtendimentoComPaciente(1, QLatin1String(caso.cep), QLatin1String(caso.telefone));
        clicar(QStringLiteral("btnExportarProducao"));
        EXPECT_EQ(mensagensNovas(), QStringList{u("O arquivo XML da Produção foi gerado no diretório ") + pastaExportacao()});
        const std::vector<TAtendimentoXML> lidos = TImportacaoExportacaoProducao::lerArquivoXML(exportado);
        ASSERT_EQ(lidos.size(), 1u);
        EXPECT_EQ(lidos.front().valor(TAtendimentoXML::cep), QLatin1String(caso.cepNoArquivo));
        EXPECT_EQ(lidos.front().valor(TAtendimentoXML::telefone), QLatin1String(caso.telefoneNoArquivo));

        // The station's own rows out of the way: the file's patient is new here.
        ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_indiv"));
        ambiente->executar(QStringLiteral("DELETE FROM paciente"));
        // QFile::copy fails when the target exists, and the round before left its copy there.
        QFile::remove(importado);
        ASSERT_TRUE(QFile::copy(exportado, importado));
        // The copy has the VOQ_ prefix. Under its own name, VOE_, the page would refuse the file.
        importar(plataforma(), importado);
        EXPECT_EQ(mensagensNovas(), QStringList{sucessoImportacao});
        EXPECT_EQ(linha(QStringLiteral("SELECT num_cep, num_telefone FROM paciente")), QLatin1String(caso.guardados));
    }

    // A file of another program, its CEP and phone punctuated otherwise: the digits are stored.
    ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_indiv"));
    ambiente->executar(QStringLiteral("DELETE FROM paciente"));
    QByteArray outro = atendimentoMinimo("980016287390004", "10/07/1979");
    // This punctuation is not the export's own, so it shows that the import picks out the digits
    // and does not rely on the format it writes itself.
    outro.replace("<quantidade>2</quantidade>", "<quantidade>2</quantidade><codigo_logradouro>8</codigo_logradouro>"
                                                "<cep>57.020-000</cep><telefone>(82) 99988-7766</telefone>");
    importar(plataforma(), escrever(nomeArquivo, documento(outro)));
    EXPECT_EQ(mensagensNovas(), QStringList{sucessoImportacao});
    EXPECT_EQ(linha(QStringLiteral("SELECT num_cep, num_telefone FROM paciente")), QStringLiteral("57020000|82999887766"));
}

// What the export writes its import reads back: an attendance and its patient
// with every nullable column NULL (no municipality either) and texts with
// accents and every control character U+0001 to U+001F, which the file
// leaves out. The attendance without municipality takes the station's, as
// the entry page gives it; the patient keeps none.
TEST_F(ProducaoXML, NulosEControlesVoltamComoEramSemOsControles)
{
    definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
    QString controles;
    // From U+0001 to U+001F; zero is left out of the loop. Tab, line feed and carriage return are
    // among them and are the three that survive the journey.
    for (char16_t c = 1; c < 0x20; ++c)
        controles += QChar(c);
    // What the file carries of the patient (the attendance's sex, birth date
    // and race), and nothing else.
    ambiente->executar(QStringLiteral("INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca) "
                                      "VALUES (10, '898001160660008', ?, 'F', '10/07/1979', '03')"),
                       {u("JOÃO") + controles + u("ÇÃ")});
    // The same name as the patient's, since the file has a single name element from which both
    // rows are rebuilt.
    inserir(*ambiente, {.cod = 1, .nome = u("JOÃO") + controles + u("ÇÃ")});
    // inserir writes empty texts, not NULL, so the columns are set to NULL here. The three codes
    // stored as 0 and the sessions stay as they are.
    ambiente->executar(QStringLiteral(
        "UPDATE mapa_atendimento_indiv SET cod_municipio = NULL, etnia = NULL, cid = NULL, cbo = NULL, "
        "num_autorizacao = NULL, local_tfd = NULL, tipo_tratamento = NULL, tipo_demanda = NULL, "
        "diag_alt_mucosa = NULL, rec_solicitado_rd = NULL, rec_solicitado_cco = NULL, rec_solicitado_uso = NULL, "
        "rec_solicitado_ou = NULL"));
    const QString atendimentos = QStringLiteral("SELECT ") + colunasComparadas
                                 + QStringLiteral(" FROM mapa_atendimento_indiv ORDER BY cod");
    const QString pacientes =
        QStringLiteral("SELECT ") + colunasPaciente + QStringLiteral(" FROM paciente ORDER BY cns");
    // The file has one form for NULL and an empty text (an empty element):
    // both read as empty here. Tab, line feed and carriage return travel as
    // they are; the other controls are left out.
    const auto comoNoArquivo = [&](QStringList linhas) {
        // The list was taken by value, so the rows can be rewritten without touching the caller's.
        for (QString& linha : linhas) {
            QStringList celulas = linha.split(QLatin1Char('|'));
            for (QString& celula : celulas) {
                // "-" is how the helper shows a NULL cell. Clearing it puts NULL and the empty
                // text on an equal footing, which is all the file can tell.
                if (celula == QLatin1String("-"))
                    celula.clear();
                for (const QChar c : controles)
                    if (c != u'\t' && c != u'\n' && c != u'\r')
                        celula.remove(c);
            }
            linha = celulas.join(QLatin1Char('|'));
        }
        return linhas;
    };
    // Taken before the export and already turned into the form the file can carry; the rows
    // themselves are deleted further down.
    QStringList esperados = comoNoArquivo(ambiente->linhas(atendimentos));
    // The municipality left empty comes back as the station's.
    ASSERT_EQ(esperados.size(), 1);
    // In this row the cells after the two CNS are authorisation, municipality and programme:
    // empty, empty, 0. The second empty one becomes 270430, the code given to definirEstacao, and
    // nothing else changes.
    esperados[0].replace(QStringLiteral("|980016287390004|898001160660008|||0|"),
                         QStringLiteral("|980016287390004|898001160660008||270430|0|"));
    const QStringList pacientesEsperados = ambiente->linhas(pacientes);

    clicar(QStringLiteral("btnExportarProducao"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("O arquivo XML da Produção foi gerado no diretório ") + pastaExportacao()});
    // With the originals gone, what is read after the import can only have come from the file.
    ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_indiv"));
    ambiente->executar(QStringLiteral("DELETE FROM paciente"));
    const QString importado = ambiente->caminho(nomeArquivo);
    ASSERT_TRUE(QFile::copy(arquivoExportado(QStringLiteral("VOE_270430_MACEIO_2010_03.xml")), importado));
    importar(plataforma(), importado);
    EXPECT_EQ(mensagensNovas(), QStringList{sucessoImportacao});
    // The imported rows pass through the same conversion, so a stored NULL and a stored empty text
    // count as equal. Both sides are turned into one text, which keeps the difference readable.
    EXPECT_EQ(comoNoArquivo(ambiente->linhas(atendimentos)).join(QLatin1Char('\n')).toStdString(),
              esperados.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(comoNoArquivo(ambiente->linhas(pacientes)).join(QLatin1Char('\n')).toStdString(),
              comoNoArquivo(pacientesEsperados).join(QLatin1Char('\n')).toStdString());
    // The patient keeps no municipality and no address (none without a street type).
    EXPECT_EQ(contar(QStringLiteral("paciente WHERE cod_mun IS NULL AND cod_tipo_logradouro IS NULL")), 1);
}

// The export refuses rather than write a number that the file's format cannot hold. The message
// names patient and attendance, and no file is left behind.
TEST_F(ProducaoXML, CEPOuTelefoneQueNaoCabeRecusaAExportacaoNomeandoOAtendimento)
{
    definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
    const QString arquivo = arquivoExportado(QStringLiteral("VOE_270430_MACEIO_2010_03.xml"));
    struct Caso {
        const char* cep;
        const char* telefone;
        QString motivo;
    };
    // The leading space separates this advice from the reason it follows.
    const QString corrigir = u(" Corrija-o no cadastro do paciente e exporte de novo.");
    // What counts is the number of digits, not the length: "57020--00" has nine characters but
    // seven digits, "CENTRO" has none, "(8 2)33-33-4" has seven and the last phone twelve.
    for (const Caso& caso : {
             Caso{"5702000", "8233334444",
                  u("O CEP \"5702000\" do paciente 898001160660008 (atendimento 7) não tem 8 algarismos.")},
             Caso{"57020--00", "8233334444",
                  u("O CEP \"57020--00\" do paciente 898001160660008 (atendimento 7) não tem 8 algarismos.")},
             Caso{"CENTRO", "8233334444",
                  u("O CEP \"CENTRO\" do paciente 898001160660008 (atendimento 7) não tem 8 algarismos.")},
             Caso{"57020000", "(8 2)33-33-4",
                  u("O telefone \"(8 2)33-33-4\" do paciente 898001160660008 (atendimento 7) não tem 10 nem 11 "
                    "algarismos.")},
             Caso{"57020000", "823333444455",
                  u("O telefone \"823333444455\" do paciente 898001160660008 (atendimento 7) não tem 10 nem 11 "
                    "algarismos.")},
         }) {
        SCOPED_TRACE(caso.motivo.toStdString());
        // The attendance gets code 7, the number the messages must name.
        umAtendimentoComPaciente(7, QLatin1String(caso.cep), QLatin1String(caso.telefone));
        clicar(QStringLiteral("btnExportarProducao"));
        // The same reason is shown twice: first with the method in which the export failed, then
        // under the page's own text.
        EXPECT_EQ(mensagensNovas(),
                  (QStringList{u("#Erro : unitImportacaoExportacaoProducao.gerarArquivoXMLDaProducaoAmbulatorial\r\n")
                                   + caso.motivo + corrigir,
                               erroExportacao + caso.motivo + corrigir}));
        // The refused attendance leaves no partial file that someone could take for a complete
        // export.
        EXPECT_FALSE(QFile::exists(arquivo));
    }
}

// The file byte for byte: the declaration, one element a line indented by four
// spaces, the text in UTF-8; a month of many attendances is the one
// attendance's lines over and over, whatever the size.
TEST_F(ProducaoXML, ArquivoExportadoByteAByte)
{
    definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
    const QString nome = u("JOÃO DA CONCEIÇÃO");
    inserirPaciente(*ambiente, 10, QStringLiteral("898001160660008"), nome, QStringLiteral("57020000"),
                    QStringLiteral("8233334444"));
    inserir(*ambiente, {.cod = 1, .nome = nome});
    // Clicks, checks the message and returns the file's bytes. The open is checked with the form
    // that does not end the function, since the lambda has to return a value.
    const auto exportar = [this] {
        clicar(QStringLiteral("btnExportarProducao"));
        EXPECT_EQ(mensagensNovas(), QStringList{u("O arquivo XML da Produção foi gerado no diretório ") + pastaExportacao()});
        QFile arquivo(arquivoExportado(QStringLiteral("VOE_270430_MACEIO_2010_03.xml")));
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
        return arquivo.readAll();
    };
    // It ends without a line feed because each attendance begins with its own. That is what lets
    // the block below be repeated without a separator.
    const QByteArray cabeca = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atendimentos>";
    // Empty elements are written as an opening and a closing tag, not as one closed in itself. The
    // five resources are present even when only P has a quantity.
    const QByteArray atendimento =
        "\n    <atendimento>"
        "\n        <cnes_estabelecimento>9820021</cnes_estabelecimento>"
        "\n        <cns_profissional>980016287390004</cns_profissional>"
        "\n        <cbo_profissional>225125</cbo_profissional>"
        "\n        <cns_paciente>898001160660008</cns_paciente>"
        "\n        <nome_paciente>JOÃO DA CONCEIÇÃO</nome_paciente>"
        "\n        <data_nascimento_paciente>10/07/1979</data_nascimento_paciente>"
        "\n        <sexo_paciente>F</sexo_paciente>"
        "\n        <codigo_raca_cor_paciente>03</codigo_raca_cor_paciente>"
        "\n        <codigo_logradouro>8</codigo_logradouro>"
        "\n        <descricao_endereco>RUA DO SOL</descricao_endereco>"
        "\n        <bairro>CENTRO</bairro>"
        "\n        <numero>120</numero>"
        "\n        <complemento>APTO 2</complemento>"
        "\n        <cep>57020-000</cep>"
        "\n        <codigo_municipio_paciente>270430</codigo_municipio_paciente>"
        "\n        <telefone>82 3333-4444</telefone>"
        "\n        <email>maria@exemplo.com.br</email>"
        "\n        <codigo_tipo_atendimento>01</codigo_tipo_atendimento>"
        "\n        <codigo_procedimento>0301010072</codigo_procedimento>"
        "\n        <codigo_servico_classificacao>115/2</codigo_servico_classificacao>"
        "\n        <codigo_estado_nutricional></codigo_estado_nutricional>"
        "\n        <codigo_saida_paciente></codigo_saida_paciente>"
        "\n        <quantidade>1</quantidade>"
        "\n        <data_atendimento>04/03/2010</data_atendimento>"
        "\n        <codigo_cid>J069</codigo_cid>"
        "\n        <codigo_programa>0</codigo_programa>"
        "\n        <atendimentos_recurso>"
        "\n            <atendimento_recurso>"
        "\n                <tipo_recurso>P</tipo_recurso>"
        "\n                <quantidade>2</quantidade>"
        "\n            </atendimento_recurso>"
        "\n            <atendimento_recurso>"
        "\n                <tipo_recurso>R</tipo_recurso>"
        "\n                <quantidade></quantidade>"
        "\n            </atendimento_recurso>"
        "\n            <atendimento_recurso>"
        "\n                <tipo_recurso>C</tipo_recurso>"
        "\n                <quantidade></quantidade>"
        "\n            </atendimento_recurso>"
        "\n            <atendimento_recurso>"
        "\n                <tipo_recurso>U</tipo_recurso>"
        "\n                <quantidade></quantidade>"
        "\n            </atendimento_recurso>"
        "\n            <atendimento_recurso>"
        "\n                <tipo_recurso>O</tipo_recurso>"
        "\n                <quantidade></quantidade>"
        "\n            </atendimento_recurso>"
        "\n        </atendimentos_recurso>"
        "\n        <num_autorizacao></num_autorizacao>"
        "\n        <tfd_cnes_estabelecimento></tfd_cnes_estabelecimento>"
        "\n        <tfd_codigo_tipo_tratamento></tfd_codigo_tipo_tratamento>"
        "\n        <tfd_num_sessoes>0</tfd_num_sessoes>"
        "\n        <indicador_odontologia>N</indicador_odontologia>"
        "\n        <tipo_tratamento_odontologico></tipo_tratamento_odontologico>"
        "\n        <tipo_demanda_odontologica></tipo_demanda_odontologica>"
        "\n        <diagnostico_alteracao_mucosa></diagnostico_alteracao_mucosa>"
        "\n    </atendimento>";
    // The closing tag stands on a line of its own and the file ends with a line feed.
    const QByteArray rodape = "\n</atendimentos>\n";
    const QByteArray umSo = exportar();
    EXPECT_EQ(umSo, cabeca + atendimento + rodape);

    // 2,048 of them: each copy of the month's rows doubles it.
    for (int copias = 1; copias < 2048; copias *= 2)
        ambiente->executar(QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, idade, etnia, mes, ano, "
                                          "cod_municipio_comp, ")
                               + colunasComparadas + QStringLiteral(") SELECT cod + ?, idade, etnia, mes, ano, "
                                                                   "cod_municipio_comp, ")
                               + colunasComparadas + QStringLiteral(" FROM mapa_atendimento_indiv"),
                           {copias});
    // The doubling adds to each code the number of rows there are: 1 gives 2, then 1 and 2 give 3
    // and 4, up to 2048, with no code repeated. The code is not in the file, so the copies are the
    // same block. The station has more rows than the first file, so no question about replacing it
    // appears.
    EXPECT_EQ(exportar(), cabeca + atendimento.repeated(2048) + rodape);
}

// Rows that hold only what the tables require: every other column of the
// attendance and of its patient is null, and so is the patient's whole row
// of an attendance without one. Each null travels as an empty element (the
// odontology flag, never null, as "N").
TEST_F(ProducaoXML, ArquivoExportadoByteAByteComNuloEmCadaColunaQuePodeSerNula)
{
    definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
    // Code and CNS alone: the lookup finds the patient, but there is nothing to take from him
    // except NULL.
    ambiente->executar(QStringLiteral("INSERT INTO paciente (cod, cns) VALUES (10, '898001160660008')"));
    ambiente->executar(QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, mes, ano, cns_paciente) "
                                      "VALUES (1, 3, 2010, '898001160660008')"));
    // Without a CNS there is no patient row to join at all. The attendance must be exported
    // nonetheless, with the same empty elements.
    ambiente->executar(QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, mes, ano) VALUES (2, 3, 2010)"));
    clicar(QStringLiteral("btnExportarProducao"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("O arquivo XML da Produção foi gerado no diretório ") + pastaExportacao()});
    QFile arquivo(arquivoExportado(QStringLiteral("VOE_270430_MACEIO_2010_03.xml")));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));

    // Builds the expected block of an attendance with nothing but a CNS, which may itself be
    // empty. The number of sessions is empty here, while a stored 0 is written as "0": NULL and
    // zero remain distinct in that element.
    const auto vazio = [](const QByteArray& cns) {
        QByteArray recursos;
        // The resources keep their order P, R, C, U, O, and each has its block even with no
        // quantity.
        for (const char* tipo : {"P", "R", "C", "U", "O"})
            recursos += "\n            <atendimento_recurso>"
                        "\n                <tipo_recurso>" + QByteArray(tipo) + "</tipo_recurso>"
                        "\n                <quantidade></quantidade>"
                        "\n            </atendimento_recurso>";
        return "\n    <atendimento>"
               "\n        <cnes_estabelecimento></cnes_estabelecimento>"
               "\n        <cns_profissional></cns_profissional>"
               "\n        <cbo_profissional></cbo_profissional>"
               "\n        <cns_paciente>" + cns + "</cns_paciente>"
               "\n        <nome_paciente></nome_paciente>"
               "\n        <data_nascimento_paciente></data_nascimento_paciente>"
               "\n        <sexo_paciente></sexo_paciente>"
               "\n        <codigo_raca_cor_paciente></codigo_raca_cor_paciente>"
               "\n        <codigo_logradouro></codigo_logradouro>"
               "\n        <descricao_endereco></descricao_endereco>"
               "\n        <bairro></bairro>"
               "\n        <numero></numero>"
               "\n        <complemento></complemento>"
               "\n        <cep></cep>"
               "\n        <codigo_municipio_paciente></codigo_municipio_paciente>"
               "\n        <telefone></telefone>"
               "\n        <email></email>"
               "\n        <codigo_tipo_atendimento></codigo_tipo_atendimento>"
               "\n        <codigo_procedimento></codigo_procedimento>"
               "\n        <codigo_servico_classificacao></codigo_servico_classificacao>"
               "\n        <codigo_estado_nutricional></codigo_estado_nutricional>"
               "\n        <codigo_saida_paciente></codigo_saida_paciente>"
               "\n        <quantidade></quantidade>"
               "\n        <data_atendimento></data_atendimento>"
               "\n        <codigo_cid></codigo_cid>"
               "\n        <codigo_programa></codigo_programa>"
               "\n        <atendimentos_recurso>" + recursos + "\n        </atendimentos_recurso>"
               "\n        <num_autorizacao></num_autorizacao>"
               "\n        <tfd_cnes_estabelecimento></tfd_cnes_estabelecimento>"
               "\n        <tfd_codigo_tipo_tratamento></tfd_codigo_tipo_tratamento>"
               "\n        <tfd_num_sessoes></tfd_num_sessoes>"
               "\n        <indicador_odontologia>N</indicador_odontologia>"
               "\n        <tipo_tratamento_odontologico></tipo_tratamento_odontologico>"
               "\n        <tipo_demanda_odontologica></tipo_demanda_odontologica>"
               "\n        <diagnostico_alteracao_mucosa></diagnostico_alteracao_mucosa>"
               "\n    </atendimento>";
    };
    // Two blocks in the order of the codes: first the attendance with a patient, then the one
    // without.
    EXPECT_EQ(arquivo.readAll(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atendimentos>"
                                     + vazio("898001160660008") + vazio("") + "\n</atendimentos>\n");
}

// The file is read once and written as it is read: a refusal met after rows
// were written leaves none of them, and the rest of the file is still read,
// so that the message is the one a check of the whole file before any write
// gives (the file's fault, then the first attendance a rule refuses, then a
// unit imported already, then a save the database refuses).
TEST_F(ProducaoXML, RecusaDepoisDeAtendimentosGravadosNaoDeixaNenhum)
{
    // Makes unit 9820011 count as imported for 03/2010, and is the one row that must remain after
    // each case.
    inserir(*ambiente, {.cod = 1, .cnes = QStringLiteral("9820011")});
    const QByteArray valido = atendimentoMinimo("980016287390004", "10/07/1979");
    // Fails a rule on the values, so it is refused without an attempt to save it.
    const QByteArray recusadoNaRegra = QByteArray(valido).replace("<quantidade>2<", "<quantidade>0<");
    // Passes the rules and fails on saving, as "x1" is no whole number. This kind of refusal
    // yields to the others when a file has more than one.
    const QByteArray recusadoNaGravacao =
        QByteArray(valido).replace("</atendimento>", "<codigo_servico_classificacao>x1/2</codigo_servico_classificacao></atendimento>");
    const QByteArray jaImportada = atendimentoMinimo("980016287390004", "10/07/1979", "9820011");
    const QByteArray tres = documento(valido.repeated(3));
    // Keeps its %1 open: the cases fill in the number of the attendance that is refused.
    const QString regra = erroImportacao + u("Atendimento %1 do arquivo: quantidade \"0\" fora de 1 a 999999. "
                                             "Nada foi importado.");
    // A file cut short: the reader stops at its end, on the second line.
    const auto cortado = [](const QByteArray& conteudo) {
        // The column is the number of bytes after the first line feed. That holds because the
        // second line is plain ASCII, where a byte is a character.
        return erroImportacao
               + u("Fim prematuro do documento. Linha 2, coluna %1.").arg(conteudo.size() - conteudo.indexOf('\n') - 1);
    };
    // Forty bytes from the start of the third attendance: 13 for its tag, 22 for that of the unit,
    // and five digits of the unit's code. The searched text ends in ">", so it does not match the
    // root element.
    const QByteArray cortadoNoTerceiro = tres.left(tres.lastIndexOf("<atendimento>") + 40);
    // The closing root and its line feed take 16 of the 20 bytes removed. The other four come off
    // the last attendance's closing tag, so the fault lies after the refused second attendance.
    const QByteArray cortadoNoFim = documento(valido + recusadoNaRegra + valido).chopped(20);
    const QString gravacao = u("Atendimento %1 do arquivo: 'x1' não é um valor inteiro válido.");
    const QString jaRealizada = u("A importação dos dados desta unidade para esta competência já foi realizada.");
    struct Caso {
        const char* descricao;
        QByteArray conteudo;
        // Attendances stored, inside the import, when the gauge showed the second one read.
        qint64 gravadosNoSegundo;
        QStringList mensagens;
    };
    // The third value is how many rows were stored when the gauge showed 2: two if both were good,
    // one if the second was refused, none if the first was. After a refusal the reading goes on
    // without writing, and a later, weightier fault takes over the message: a refusal on saving in
    // the first gives way to a rule broken in the third.
    const Caso casos[] = {
        {"cortado no terceiro", cortadoNoTerceiro, 2, {cortado(cortadoNoTerceiro)}},
        {"regra no terceiro", documento(valido + valido + recusadoNaRegra), 2, {regra.arg(3)}},
        {"unidade já importada no terceiro", documento(valido + valido + jaImportada), 2, {jaRealizada}},
        {"gravação no terceiro", documento(valido + valido + recusadoNaGravacao), 2, {erroImportacao + gravacao.arg(3)}},
        // After the first refusal nothing more is written; the order of the messages holds.
        {"regra no segundo, cortado no fim", cortadoNoFim, 1, {cortado(cortadoNoFim)}},
        {"gravação no primeiro, regra no terceiro", documento(recusadoNaGravacao + valido + recusadoNaRegra), 0,
         {regra.arg(3)}},
        {"gravação no primeiro, unidade já importada no terceiro",
         documento(recusadoNaGravacao + valido + jaImportada), 0, {jaRealizada}},
    };
    auto* barra = controle<QProgressBar>(QStringLiteral("barraDeProgressoImportacaoDeProducaoAmbulatorial"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // -1 cannot be a count, so a case whose gauge did not reach 2 inside the import would show
        // as such.
        qint64 gravadosNoSegundo = -1;
        const auto espiar = QObject::connect(barra, &QProgressBar::valueChanged, janela.get(), [&](int valor) {
            // The count is taken through the import's own transaction, the only one that sees its
            // uncommitted rows. The pointer is tested first, as the gauge may also move when no
            // transaction is open. Codes above 1 leave out the row inserted by the test.
            if (valor == 2 && TTransacaoDoChamador::atual())
                gravadosNoSegundo = TTransacaoDoChamador::atual()->lerInteiro(
                    QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv WHERE cod > 1"), {});
        });
        importar(plataforma(), escrever(nomeArquivo, caso.conteudo));
        QObject::disconnect(espiar);
        // Shows that rows really were written before the refusal. Without this, the empty result
        // below would not tell whether anything had to be taken back.
        EXPECT_EQ(gravadosNoSegundo, caso.gravadosNoSegundo);
        EXPECT_EQ(mensagensNovas().join(QLatin1Char('\n')).toStdString(),
                  caso.mensagens.join(QLatin1Char('\n')).toStdString());
        // The row from before the import, and nothing of what had been stored meanwhile.
        EXPECT_EQ(contar(QStringLiteral("mapa_atendimento_indiv")), 1);
        EXPECT_EQ(contar(QStringLiteral("paciente")), 0);
    }
}

// Another station saving attendances while the import runs takes its codes
// from the generator as the import does: neither is handed the other's, so
// neither meets a duplicate nor waits.
TEST_F(ProducaoXML, CodigosDeOutraEstacaoDuranteAImportacaoNaoSeCruzam)
{
    // A row of February: it sets the highest code at 1, so the import should use 2, 3 and 4.
    inserir(*ambiente, {.cod = 1, .mes = 2});
    auto* barra = controle<QProgressBar>(QStringLiteral("barraDeProgressoImportacaoDeProducaoAmbulatorial"));
    QSqlDatabase outra = ambiente->verificacao();
    // Kept outside the slot, since the codes handed to the other station are needed for the
    // expected rows after the import.
    QList<int> daOutra;
    // After the import's first row, the other station saves two of its own.
    QObject::connect(barra, &QProgressBar::valueChanged, janela.get(), [&](int valor) {
        if (valor != 1)
            return;
        outra.transaction();
        QSqlQuery insercao(outra);
        for (int i = 0; i < 2; ++i) {
            // GEN_ID adds 1 and returns the new value. In Firebird a generator stands outside
            // transactions: the step taken here is seen at once by other connections and is not
            // undone by a rollback.
            EXPECT_TRUE(insercao.exec(QStringLiteral("SELECT GEN_ID(gen_mapa_atendimento_indiv, 1) FROM rdb$database")));
            EXPECT_TRUE(insercao.next());
            daOutra << insercao.value(0).toInt();
            // The query object that fetched the code is prepared anew for the insert, so the value
            // has to be read out before this.
            insercao.prepare(QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, cnes, mes, ano, quantidade, "
                                            "cns_profissional) VALUES (?, '9820011', 3, 2010, 1, '980016287390004')"));
            insercao.addBindValue(daOutra.back());
            EXPECT_TRUE(insercao.exec());
        }
        insercao.finish();
        // Both rows are committed while the import still has two attendances to write. They belong
        // to unit 9820011, so they do not make the imported unit count as done.
        outra.commit();
    });
    importar(plataforma(),
             escrever(nomeArquivo, documento(atendimentoMinimo("980016287390004", "10/07/1979").repeated(3))));
    EXPECT_EQ(mensagensNovas(), QStringList{sucessoImportacao});
    ASSERT_EQ(daOutra.size(), 2);
    // The import's codes come on from the highest; the other station's lie past the import's block.
    EXPECT_EQ(linhasDe(outra, QStringLiteral("SELECT cod, cnes FROM mapa_atendimento_indiv ORDER BY cod")),
              (QStringList{QStringLiteral("1|9820021"), QStringLiteral("2|9820021"), QStringLiteral("3|9820021"),
                           QStringLiteral("4|9820021"), QStringLiteral("%1|9820011").arg(daOutra[0]),
                           QStringLiteral("%1|9820011").arg(daOutra[1])}));
    // Says it outright: the other station asked after the import's first row and still got a code
    // beyond the last one, so the import had set its codes aside before writing.
    EXPECT_GT(daOutra[0], 4);
}

// A row written under a code of its own (not from the generator) that
// another station holds uncommitted is waited for, at most the wait of a
// lock; then the import leaves that code to it and goes on with the next.
TEST_F(ProducaoXML, CodigoPresoEmOutraEstacaoEsperadoEDeixadoAEla)
{
    // The highest code is 1, so the import's three rows would be 2, 3 and 4 if nobody were in the
    // way.
    inserir(*ambiente, {.cod = 1, .mes = 2});
    auto* barra = controle<QProgressBar>(QStringLiteral("barraDeProgressoImportacaoDeProducaoAmbulatorial"));
    QSqlDatabase outra = ambiente->verificacao();
    // Declared outside the slot so that the statement and its transaction stay open after the slot
    // returns. Code 3 is then held, but not committed, while the import tries to use it.
    QSqlQuery insercao(outra);
    // After the import's first row (code 2), the other station writes 3 and holds it.
    QObject::connect(barra, &QProgressBar::valueChanged, janela.get(), [&](int valor) {
        if (valor != 1)
            return;
        outra.transaction();
        EXPECT_TRUE(insercao.exec(QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, cnes, mes, ano, quantidade, "
                                                 "cns_profissional) VALUES (3, '9820011', 3, 2010, 1, '980016287390004')")));
    });
    const QString arquivo =
        escrever(nomeArquivo, documento(atendimentoMinimo("980016287390004", "10/07/1979").repeated(3)));
    // This call returns only when the import is over, so the wait for the held code happens inside
    // it, with the other station still in its transaction.
    importar(plataforma(), arquivo);
    insercao.finish();
    // Code 3 is given up only now, after the import has finished, so it was not the release that
    // let the import go on.
    outra.rollback();
    EXPECT_EQ(mensagensNovas(), QStringList{sucessoImportacao});
    // Code 3 is missing: the import passed it over for 4 and 5, and the other station's row was
    // rolled back. The gap is expected.
    EXPECT_EQ(linhasDe(outra, QStringLiteral("SELECT cod FROM mapa_atendimento_indiv ORDER BY cod")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")}));
    // The attempt that met the held code left no trace: the patient of the three attendances is
    // there once.
    EXPECT_EQ(contar(QStringLiteral("paciente")), 1);
}

// A centralizing station's export through the page: the whole file.
class ProducaoXMLCentralizadora : public ProducaoXML {
protected:
    // The base set-up registers the station as auxiliary, so the flag S has to be set after it.
    void SetUp() override
    {
        ProducaoXML::SetUp();
        definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
    }

    // Expects the success message alone, as a centralizing station is not asked about deletes. A
    // test that exports a second time with fewer attendances would meet another question and needs
    // its own steps.
    QByteArray exportar()
    {
        clicar(QStringLiteral("btnExportarProducao"));
        EXPECT_EQ(mensagensNovas(), QStringList{u("O arquivo XML da Produção foi gerado no diretório ") + pastaExportacao()});
        QFile arquivo(arquivoExportado(QStringLiteral("VOE_270430_MACEIO_2010_03.xml")));
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
        return arquivo.readAll();
    }
};

// A competence without attendances, which the page does not export: the
// class writes the declaration and the root closed in its own tag.
TEST_F(ProducaoXMLCentralizadora, CompetenciaSemAtendimentosDaARaizVazia)
{
    // The only attendance is of month 4, so the export of 03/2010 finds none although the table is
    // not empty.
    inserir(*ambiente, {.cod = 1, .mes = 4});
    // The folder is made by the test because the method is called directly, without the page that
    // would see to it.
    QDir().mkpath(pastaExportacao());
    const QString caminho = arquivoExportado();
    // The method returns the number of attendances written, here 0, and still leaves a well-formed
    // document. That is the file the import refuses as one without attendances.
    EXPECT_EQ(TImportacaoExportacaoProducao::gerarArquivoXMLDaProducaoAmbulatorial(QStringLiteral("03"),
                                                                                  QStringLiteral("2010"), caminho),
              0);
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<atendimentos/>\n"));
}

// What a name holds travels as XML text: the markup characters as entities,
// tab and line feed as they are, a carriage return as a character reference
// (so that it is read back as itself), characters XML cannot carry left
// out, the rest in UTF-8.
TEST_F(ProducaoXMLCentralizadora, TextoComCaracteresDeMarcacaoEDeControle)
{
    struct Caso {
        QString nome;
        QByteArray noArquivo;
    };
    // A carriage return written raw would be read back as a line feed, since XML readers normalise
    // line ends; as "&#13;" it survives. U+007F is allowed in XML and stays, while U+0001 and
    // U+001F go. The literal is split after \x01 because the C of CONTROLE would otherwise be read
    // as one more hexadecimal digit.
    const Caso casos[] = {
        {u("ANA & FILHOS <ME> \"ZECA\" D'ÁVILA"), "ANA &amp; FILHOS &lt;ME&gt; &quot;ZECA&quot; D'ÁVILA"},
        {QStringLiteral("LINHA\tCOM\r\nQUEBRAS\r"), "LINHA\tCOM&#13;\nQUEBRAS&#13;"},
        {QStringLiteral("SEM\x01" "CONTROLE\x1F\x7F"), "SEMCONTROLE\x7F"},
        {u("JOSÉ € \U0001F600 ÇÃO"), "JOSÉ € \U0001F600 ÇÃO"},
        {QStringLiteral("A<<&&>>\"\""), "A&lt;&lt;&amp;&amp;&gt;&gt;&quot;&quot;"},
    };
    QByteArrayList esperados;
    for (int i = 0; i < int(std::size(casos)); ++i) {
        // The codes rise with the cases, and the export follows the codes, so the names in the
        // file can be compared by position.
        inserir(*ambiente, {.cod = i + 1, .nome = casos[i].nome});
        esperados << "<nome_paciente>" + casos[i].noArquivo + "</nome_paciente>";
    }
    QByteArrayList nomes;
    const QByteArray arquivo = exportar();
    // Goes through the raw bytes instead of an XML reader, which would turn the entities back into
    // characters and hide what was written.
    for (qsizetype inicio = arquivo.indexOf("<nome_paciente>"); inicio >= 0;
         inicio = arquivo.indexOf("<nome_paciente>", inicio + 1)) {
        const QByteArray fim = "</nome_paciente>";
        // From the opening tag to the end of the closing one; the length is the position of the
        // closing tag plus its own size, less the start.
        nomes << arquivo.mid(inicio, arquivo.indexOf(fim, inicio) + fim.size() - inicio);
    }
    EXPECT_EQ(nomes, esperados);
}
