// A month typed on an auxiliary station reaches the national file the same
// whichever station writes it: the station's BPA-I, and the BPA-I that the
// centralizing station writes after importing the station's PACIENTE.xml and
// production file, compared byte for byte, each exchange done as the user
// clicks it on the "Banco de Dados" page and each BPA-I on the "Exportar
// Arquivos BPA" page.
#include "core/db/unitConexaoFirebird.h"
#include "production/model/unitPaciente.h"
#include "tests/support/TesteComJanela.h"
#include "tests/support/TesteProducao.h"

#include <QDir>
#include <QFile>

namespace {

const QString cnsMaria = QStringLiteral("898001160660008");
const QString cnsJoao = QStringLiteral("700000000000005");
const QString cnsAna = QStringLiteral("898001160660028");
const QString arquivoProducao = QStringLiteral("VOQ_270430_MACEIO_2010_03.xml");

// The columns of an attendance that travel, as the station stored them.
const QString colunasAtendimento = QStringLiteral(
    "cnes, nome, data_nascimento, idade, cod_servico, cod_classificacao, sexo, raca_cor, procedimento, cid, cbo, "
    "quantidade, cns_profissional, cns_paciente, num_autorizacao, cod_municipio, cod_programa, cod_tipo_atendimento, "
    "rec_solicitado_pc, rec_solicitado_rd, rec_solicitado_cco, rec_solicitado_uso, rec_solicitado_ou, "
    "cod_est_nutricional, cod_saida_paciente, data_atendimento, tipo_tratamento, tipo_demanda, diag_alt_mucosa, "
    "is_odonto, local_tfd, cod_tratamento_tfd, qtd_sessoes_tfd");
// The columns of a patient that travel in the production file (no ethnicity).
const QString colunasPaciente = QStringLiteral(
    "cns, nome, sexo, datanasc, cod_raca, cod_mun, cod_tipo_logradouro, dsc_endereco, num_numero, dsc_bairro, "
    "num_telefone, dsc_complemento, dsc_email, num_cep");

// The production import's closing message when one attendance's indigenous
// patient has no ethnicity here.
const QString importadoSemEtnia =
    QStringLiteral("Importação realizada com sucesso!\n\n1 atendimento(s) de paciente de raça/cor INDÍGENA (05) sem "
                   "etnia no cadastro do paciente. Importe o arquivo PACIENTE.xml da estação que os registrou (ou informe "
                   "a etnia na página Paciente) para completá-los antes de gerar o BPA-I.");

QByteArray conteudo(const QString& caminho)
{
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return arquivo.readAll();
}

class TrocaEntreEstacoes : public TesteComJanela, protected DadosProducao {
protected:
    void SetUp() override
    {
        TesteComJanela::SetUp();
        plataforma().simularGbak(&gbakConsegue);
        prepararBanco(*ambiente, QStringLiteral("N"));
        digitarMes();
        bpaDaEstacao = exportarBPAI();
        exportarTrocas();
    }

    // The reference rows both stations have and the station's parameters
    // (the same but for its role), competence 03/2010.
    static void prepararBanco(AmbienteTeste& banco, const QString& centralizadora)
    {
        inserirDados(banco);
        banco.executar(QStringLiteral("INSERT INTO raca_cor (cod, descricao) VALUES ('05', ?)"), {u("INDÍGENA")});
        banco.escreverSobre(QStringLiteral("1.0.0"));
        banco.executar(QStringLiteral("DELETE FROM parametro_usuario"));
        banco.executar(QStringLiteral("INSERT INTO parametro_usuario (codigo, nome, competencia, cod_municipio, "
                                      "flg_centralizadora, cnpj) VALUES ('1', 'SECRETARIA DE SAUDE DE MACEIO', "
                                      "'032010', '270430', ?, '12345678000195')"),
                       {centralizadora});
    }

    static TPaciente paciente(const QString& cns, const QString& nome, const QString& nascimento)
    {
        TPaciente p;
        p.setCNS(cns);
        p.setNome(nome);
        p.setDataNascimento(nascimento);
        p.setSexo(QStringLiteral("F"));
        p.getMunicipio().setCodigo(QStringLiteral("431490"));
        p.getTipoLogradouro().setCodigo(QStringLiteral("8"));
        p.setEndereco(QStringLiteral("RUA DO SOL"));
        p.setNumero(QStringLiteral("120"));
        p.setBairro(QStringLiteral("CENTRO"));
        p.setCEP(QStringLiteral("57035000"));
        return p;
    }

    // The month as the entry page stores it, the age at the attendance's
    // date (04/03/2010): an indigenous patient with a mobile phone, born the
    // day after the attendance 30 years before; a patient of ten-digit phone;
    // one without a race, ethnicity or birth date; an attendance without a
    // patient CNS.
    void digitarMes()
    {
        TPaciente maria = paciente(cnsMaria, QStringLiteral("MARIA DA SILVA"), QStringLiteral("05/03/1980"));
        maria.setCodigo(QStringLiteral("1"));
        maria.setRacaCor(QStringLiteral("05"));
        maria.setEtnia(QStringLiteral("123"));
        maria.setTelefone(QStringLiteral("82999887766"));
        TPaciente joao = paciente(cnsJoao, QStringLiteral("JOAO PEREIRA"), QStringLiteral("10/07/1979"));
        joao.setCodigo(QStringLiteral("2"));
        joao.setRacaCor(QStringLiteral("01"));
        joao.setTelefone(QStringLiteral("8233334444"));
        TPaciente ana = paciente(cnsAna, QStringLiteral("ANA LIMA"), QString());
        ana.setCodigo(QStringLiteral("3"));
        for (const TPaciente& p : {maria, joao, ana})
            EXPECT_GT(TPaciente::inserirPaciente(&p), 0);

        struct Atendimento {
            const char* nome;
            QString cnsPaciente;
            const char* nascimento;
            const char* idade;
            const char* raca;
            const char* etnia;
        };
        for (const Atendimento& x : {Atendimento{"MARIA DA SILVA", cnsMaria, "05/03/1980", "29", "05", "123"},
                                     Atendimento{"JOAO PEREIRA", cnsJoao, "10/07/1979", "30", "01", ""},
                                     Atendimento{"ANA LIMA", cnsAna, "", "0", "", ""},
                                     Atendimento{"SEM CARTAO", QString(), "01/01/2000", "10", "03", ""}}) {
            TAtendimentoIndividualizado a = atendimento(QLatin1String(x.nome));
            a.setCnsPaciente(x.cnsPaciente);
            a.setDataNascimento(QLatin1String(x.nascimento));
            a.setIdade(QLatin1String(x.idade));
            a.setRacaCor(QLatin1String(x.raca));
            a.setEtnia(QLatin1String(x.etnia));
            gravar(a);
        }
        atendimentosDaEstacao = ambiente->linhas(QStringLiteral("SELECT ") + colunasAtendimento
                                                 + QStringLiteral(" FROM mapa_atendimento_indiv ORDER BY cod"));
        pacientesDaEstacao =
            ambiente->linhas(QStringLiteral("SELECT ") + colunasPaciente + QStringLiteral(" FROM paciente ORDER BY cns"));
        ASSERT_EQ(atendimentosDaEstacao.size(), 4);
    }

    // "Arquivos BPA" of the "Exportação" bar, "Exportar" of the BPA-I; the
    // program ends after its backup and is started again. The file's bytes.
    QByteArray exportarBPAI()
    {
        abrirItem(QStringLiteral("barRelatorio"), 12);
        clicar(QStringLiteral("btnExportarIndividualizado"));
        EXPECT_EQ(mensagensNovas().value(0), u("Arquivo exportado com sucesso!"));
        plataforma().concluirEncerramento();
        janela.reset();
        TConexaoFirebird::finalizar();
        montarJanela();
        mostrarJanela();
        return conteudo(ambiente->caminho(QStringLiteral("exportacao/BPA-I.txt")));
    }

    // The station's PACIENTE.xml and production file, kept aside as the user
    // carries them to the centralizing station.
    void exportarTrocas()
    {
        abrirItem(QStringLiteral("barTulpe"), 2);
        clicar(QStringLiteral("btnExportarPaciente"));
        plataforma().responder(QMessageBox::Yes);
        clicar(QStringLiteral("btnExportarProducao"));
        mensagensNovas();
        pacientes = ambiente->caminho(QStringLiteral("PACIENTE.xml"));
        producao = ambiente->caminho(arquivoProducao);
        ASSERT_TRUE(QFile::copy(ambiente->caminho(QStringLiteral("exportacao/PACIENTE.xml")), pacientes));
        ASSERT_TRUE(QFile::copy(ambiente->caminho(QStringLiteral("exportacao/") + arquivoProducao), producao));
        // The auxiliary station deleted its month.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv")), 0);
    }

    // The centralizing station, a year later, in a database of its own.
    std::unique_ptr<AmbienteTeste> abrirCentralizadora()
    {
        janela.reset();
        ambiente->fecharVerificacao();
        TConexaoFirebird::finalizar();
        auto central = std::make_unique<AmbienteTeste>();
        central->plataforma().simularGbak(&gbakConsegue);
        central->plataforma().relogio = QDateTime(QDate(2011, 4, 20), QTime(9, 0));
        prepararBanco(*central, QStringLiteral("S"));
        montarJanela();
        mostrarJanela();
        abrirItem(QStringLiteral("barTulpe"), 2);
        return central;
    }

    void importarPacientes(AmbienteTeste& central)
    {
        central.plataforma().aoEscolher(pacientes);
        clicar(QStringLiteral("btnImportarPaciente"));
    }

    void importarProducao(AmbienteTeste& central)
    {
        central.plataforma().aoEscolher(producao);
        clicar(QStringLiteral("btnLocalizarArquivoXMLDaProducaoAmbulatorial"));
        clicar(QStringLiteral("btnImportarArquivoXMLDaProducaoAmbulatorial"));
    }

    // The centralizing station's BPA-I, the navigation given back first (the
    // "Banco de Dados" page left only its own item enabled).
    void exportarBPAIDaCentral()
    {
        janela->aplicarPermissoesUsuario();
        abrirItem(QStringLiteral("barRelatorio"), 12);
        clicar(QStringLiteral("btnExportarIndividualizado"));
    }

    bool gbakConsegue = true;
    QByteArray bpaDaEstacao;
    QStringList atendimentosDaEstacao;
    QStringList pacientesDaEstacao;
    QString pacientes;
    QString producao;
};

TEST_F(TrocaEntreEstacoes, BPAIDaCentralizadoraIgualAoDaEstacao)
{
    ASSERT_EQ(bpaDaEstacao.count("\r\n"), 5);
    auto central = abrirCentralizadora();
    importarPacientes(*central);
    importarProducao(*central);
    EXPECT_EQ(central->plataforma().textosMostrados(),
              (QStringList{u("Importação Realizada com Sucesso!"), u("Importação realizada com sucesso!")}));

    // Every travelling column as the station stored it: the age at the
    // attendance's date, no empty text for a missing race, the codes of 0 as 0.
    EXPECT_EQ(central->linhas(QStringLiteral("SELECT ") + colunasAtendimento
                                                   + QStringLiteral(" FROM mapa_atendimento_indiv ORDER BY cod")),
              atendimentosDaEstacao);
    EXPECT_EQ(central->linhas(QStringLiteral("SELECT cns, etnia, cod_raca FROM paciente ORDER BY cns")),
              (QStringList{QStringLiteral("700000000000005|-|01"), QStringLiteral("898001160660008|123|05"),
                           QStringLiteral("898001160660028|-|-")}));

    central->plataforma().mensagens.clear();
    exportarBPAIDaCentral();
    EXPECT_EQ(central->plataforma().textosMostrados().value(0), u("Arquivo exportado com sucesso!"));
    const QByteArray bpaDaCentral = conteudo(central->caminho(QStringLiteral("exportacao/BPA-I.txt")));
    EXPECT_EQ(bpaDaCentral.toStdString(), bpaDaEstacao.toStdString());
    central->plataforma().concluirEncerramento();
    janela.reset();
}

TEST_F(TrocaEntreEstacoes, ArquivoDeProducaoSozinhoLevaOsPacientesIntactosESemEtnia)
{
    auto central = abrirCentralizadora();
    importarProducao(*central);
    EXPECT_EQ(central->plataforma().textosMostrados(), QStringList{importadoSemEtnia});
    // The patients the file brought: the mobile's eleven digits, the CEP and
    // the missing race as the station had them.
    EXPECT_EQ(central->linhas(QStringLiteral("SELECT ") + colunasPaciente
                                                   + QStringLiteral(" FROM paciente ORDER BY cns")),
              pacientesDaEstacao);

    // An indigenous patient whose ethnicity is nowhere here: the page names
    // the record instead of writing race 05 without ethnicity.
    central->plataforma().mensagens.clear();
    exportarBPAIDaCentral();
    const QString codigoMaria = central->consultar(QStringLiteral("SELECT cod FROM mapa_atendimento_indiv WHERE cns_paciente = ?"),
                                                   {cnsMaria}).toString();
    EXPECT_EQ(central->plataforma().textosMostrados(),
              QStringList{u("#Erro : unitPrincipal.exportarIndividualizado\r\nO registro 1 do arquivo (CNES 9820021, "
                            "atendimento %1) não cabe no leiaute do BPA: a raça/cor é INDÍGENA (05) e a etnia não foi "
                            "informada nem no atendimento nem no cadastro do paciente. Nenhum arquivo foi gravado.")
                              .arg(codigoMaria)});
    EXPECT_FALSE(QFile::exists(central->caminho(QStringLiteral("exportacao/BPA-I.txt"))));
    janela.reset();
}

// The production file first, the station's PACIENTE.xml after it: the import
// of the patients completes the ethnicity the production file could not
// bring, and nothing else of the patients it brought, and the centralizing
// station's BPA-I is the station's.
TEST_F(TrocaEntreEstacoes, PacientesDepoisDaProducaoCompletamAEtnia)
{
    auto central = abrirCentralizadora();
    importarProducao(*central);
    EXPECT_EQ(central->plataforma().textosMostrados(), QStringList{importadoSemEtnia});
    central->plataforma().mensagens.clear();
    importarPacientes(*central);
    EXPECT_EQ(central->plataforma().textosMostrados(), QStringList{u("Importação Realizada com Sucesso!")});
    EXPECT_EQ(central->linhas(QStringLiteral("SELECT cns, etnia, cod_raca FROM paciente ORDER BY cns")),
              (QStringList{QStringLiteral("700000000000005|-|01"), QStringLiteral("898001160660008|123|05"),
                           QStringLiteral("898001160660028|-|-")}));
    EXPECT_EQ(central->linhas(QStringLiteral("SELECT ") + colunasPaciente
                                                   + QStringLiteral(" FROM paciente ORDER BY cns")),
              pacientesDaEstacao);

    central->plataforma().mensagens.clear();
    exportarBPAIDaCentral();
    EXPECT_EQ(central->plataforma().textosMostrados().value(0), u("Arquivo exportado com sucesso!"));
    EXPECT_EQ(conteudo(central->caminho(QStringLiteral("exportacao/BPA-I.txt"))).toStdString(),
              bpaDaEstacao.toStdString());
    central->plataforma().concluirEncerramento();
    janela.reset();
}

} // namespace
