// The production XML file of a competence of N attendances given to N/2
// patients, each side by side with its floor (bench/lado_a_lado.h: both
// medians and their ratio, wall and CPU):
//  - ExportarProducao: the file written as the page writes it, its gauge
//    and window events included, against the floor: the export's own SELECT
//    fetched through the client library (bench/clientefb.h), every column of
//    every row, nothing converted;
//  - ImportarProducao: the file read once, checked and stored as the page
//    does it (N attendances and N/2 new patients in one transaction, the
//    gauge and window events included), against the floor: the same rows,
//    in memory before, through one prepared INSERT of each kind of the client
//    library, the same columns, in one transaction;
//  - LerArquivoProducao: one reading of the file alone, which the import
//    does and no INSERT does.
// N is 50,000, a quarter of it and four times it.
// Targets: the export at most 1.5 times its floor; the import at most 1.5
// times its floor in CPU, its memory (pico_MB) flat in N.
#include "bench/clientefb.h"
#include "bench/competencia.h"
#include "bench/lado_a_lado.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/platform/unitUteis.h"
#include "production/exchange/unitGrupoProducaoXML.h"
#include "production/exchange/unitImportacaoExportacaoProducao.h"
#include "production/firebird/unitFirebirdImportacaoExportacaoProducaoDAO.h"
#include "tests/support/AmbienteTeste.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSet>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <string>

namespace {

constexpr int atendimentosBase = 50000;

// A competence of that many attendances, two to each patient (attendance k
// to patient k / 2, in the register), put in blocks of 12,500.
void prepararBanco(AmbienteTeste& ambiente, int quantos = atendimentosBase)
{
    preencherEmBlocos(ambiente, "mapa_atendimento_indiv", quantos, 12500, QStringLiteral(
        "    IF (MOD(i, 2) = 0) THEN\n"
        "      INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia, cod_tipo_logradouro,\n"
        "        dsc_endereco, num_numero, dsc_bairro, num_telefone, dsc_complemento, dsc_email, num_cep)\n"
        "      VALUES (:i / 2 + 1, '898' || LPAD(:i / 2, 12, '0'), 'PACIENTE ' || (:i / 2), 'F', '05/03/1980', '03',\n"
        "        270430, '', 8, 'AVENIDA ALVARO OTACILIO', MOD(:i / 2, 3000), 'PONTA VERDE', '8233334444', 'APTO 201',\n"
        "        'paciente@exemplo.com.br', '57035000');\n"
        "    INSERT INTO mapa_atendimento_indiv (cod, cnes, nome, data_nascimento, idade, cod_servico,\n"
        "      cod_classificacao, sexo, raca_cor, etnia, procedimento, cid, cbo, quantidade, cns_profissional,\n"
        "      cns_paciente, num_autorizacao, cod_municipio, cod_programa, cod_tipo_atendimento, mes, ano,\n"
        "      cod_municipio_comp, rec_solicitado_pc, rec_solicitado_rd, rec_solicitado_cco, rec_solicitado_uso,\n"
        "      rec_solicitado_ou, cod_est_nutricional, cod_saida_paciente, data_atendimento, tipo_tratamento,\n"
        "      tipo_demanda, diag_alt_mucosa, is_odonto, local_tfd, cod_tratamento_tfd, qtd_sessoes_tfd)\n"
        "    VALUES (:i + 1, '98200' || (10 + MOD(:i, 40)), 'PACIENTE ' || (:i / 2), '05/03/1980', 30, 115,\n"
        "      2, 'F', '03', '', '03010100' || (10 + MOD(:i, 80)), 'J069', '225125', 1,\n"
        "      '980' || LPAD(MOD(:i, 300), 12, '0'), '898' || LPAD(:i / 2, 12, '0'), '', 270430, '0',\n"
        "      '01', 3, 2010, 270430, '1', '', '', '', '', 0, 0, '04/03/2010', '', '', '', '0', '', 0, 0);\n"));
    exigirLinhas(ambiente, "paciente", quantos / 2);
    // The procedures the attendances name, as the national table gives them.
    for (int procedimento = 10; procedimento < 90; ++procedimento)
        ambiente.executar(QStringLiteral("UPDATE OR INSERT INTO procedimento (codproc, nome) VALUES (?, 'PROCEDIMENTO') "
                                         "MATCHING (codproc)"),
                          {QStringLiteral("03010100%1").arg(procedimento)});
    ambiente.fecharVerificacao();
    QDir().mkpath(ambiente.caminho(QStringLiteral("exportacao")));
}

QString arquivoDe(AmbienteTeste& ambiente)
{
    return ambiente.caminho(QStringLiteral("exportacao/VOQ_270430_MACEIO_2010_03.xml"));
}

// What an import leaves is taken away again: the imported attendances (their
// competence is 03/2011) and every patient, so that each run inserts them all.
void desfazerImportacao()
{
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    banco->transaction();
    QSqlQuery(*banco).exec(QStringLiteral("DELETE FROM mapa_atendimento_indiv WHERE ano = 2011"));
    QSqlQuery(*banco).exec(QStringLiteral("DELETE FROM paciente"));
    banco->commit();
    // The deleted rows are cleared away now, not by whichever run reads the tables first.
    for (const char* tabela : {"mapa_atendimento_indiv", "paciente"}) {
        QSqlQuery varredura(*banco);
        varredura.exec(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela));
        varredura.next();
    }
    banco->commit();
}

// The gauge of the page, on the screen, that the program's side moves.
struct Barra {
    QProgressBar barra;
    Barra()
    {
        barra.resize(400, 24);
        barra.show();
    }
    ProgressoProducao progresso() { return progressoNaBarra(&barra); }
};

// The competence of the benchmark's size, its file exported.
void prepararArquivo(AmbienteTeste& ambiente, const benchmark::State& estado)
{
    prepararBanco(ambiente, int(estado.range(0)));
    TImportacaoExportacaoProducao::gerarArquivoXMLDaProducaoAmbulatorial(QStringLiteral("03"), QStringLiteral("2010"),
                                                                        arquivoDe(ambiente));
}

// The three sizes of every benchmark here.
void tamanhos(benchmark::internal::Benchmark* b)
{
    b->Arg(atendimentosBase / 4)->Arg(atendimentosBase)->Arg(atendimentosBase * 4);
}

// The export's statement with its :mes and :ano as the client library takes them.
std::string selecaoExportacao()
{
    return TFirebirdImportacaoExportacaoProducaoDAO::instrucaoExportacao()
        .join(QLatin1Char('\n'))
        .replace(QStringLiteral(":mes"), QStringLiteral("?"))
        .replace(QStringLiteral(":ano"), QStringLiteral("?"))
        .toStdString();
}

} // namespace

static void ExportarProducao(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararBanco(ambiente, int(estado.range(0)));
    Barra barra;
    const std::string selecao = selecaoExportacao();
    int escritos = 0;
    std::size_t lidos = 0;
    compararComOPiso(estado, {
        .programa =
            [&] {
                escritos = TImportacaoExportacaoProducao::gerarArquivoXMLDaProducaoAmbulatorial(
                    QStringLiteral("03"), QStringLiteral("2010"), arquivoDe(ambiente), barra.progresso());
            },
        .piso =
            [&] {
                piso::Transacao transacao;
                piso::Instrucao consulta(transacao, selecao.c_str());
                consulta.inteiro(0, 3);
                consulta.inteiro(1, 2010);
                lidos = piso::lerTodas(consulta);
                transacao.confirmar();
            },
    });
    if (escritos != estado.range(0) || lidos != std::size_t(estado.range(0)))
        estado.SkipWithError("o arquivo ou a leitura não trouxe todos os atendimentos");
    estado.counters["bytes"] = double(QFile(arquivoDe(ambiente)).size());
}
BENCHMARK(ExportarProducao)->Apply(tamanhos)->Iterations(6)->Unit(benchmark::kMillisecond)->UseManualTime();

namespace {

using piso::texto;
using piso::Valor;

Valor numero(const QString& valor)
{
    return piso::numero(valor.toLongLong());
}

// A row of the file as the import stores it, every value ready to be bound.
struct LinhaImportada {
    bool pacienteNovo = false;
    std::vector<Valor> paciente;    // the patient's INSERT after its code
    std::vector<Valor> atendimento; // the attendance's INSERT after its code
};

// The file's rows, read beforehand: the floor only writes them. The values
// are those the import stores: the patient once, the age on the day, empty
// codes as 0, the service and classification split.
std::vector<LinhaImportada> linhasDoArquivo(AmbienteTeste& ambiente)
{
    using E = TAtendimentoXML;
    std::vector<LinhaImportada> linhas;
    QSet<QString> pacientes;
    const auto zeroSeVazio = [](const QString& valor) { return numero(valor.isEmpty() ? QStringLiteral("0") : valor); };
    for (const TAtendimentoXML& x : TImportacaoExportacaoProducao::lerArquivoXML(arquivoDe(ambiente))) {
        LinhaImportada linha;
        const QString cns = x.valor(E::cnsPaciente);
        linha.pacienteNovo = !pacientes.contains(cns);
        pacientes.insert(cns);
        linha.paciente = {texto(cns),
                          texto(x.valor(E::nomePaciente)),
                          texto(x.valor(E::sexoPaciente)),
                          texto(x.valor(E::dataNascimentoPaciente)),
                          texto(x.valor(E::codigoRacaCorPaciente)),
                          numero(x.valor(E::codigoMunicipioPaciente)),
                          piso::nulo(), // the file has no ethnicity
                          numero(x.valor(E::codigoLogradouro)),
                          texto(x.valor(E::descricaoEndereco)),
                          numero(x.valor(E::numero)),
                          texto(x.valor(E::bairro)),
                          texto(algarismosDe(x.valor(E::telefone))),
                          texto(x.valor(E::complemento)),
                          texto(x.valor(E::email)),
                          texto(algarismosDe(x.valor(E::cep)))};
        const QString servico = x.valor(E::codigoServicoClassificacao);
        const int idade = calcularIdadeEmAnos(lerDataDDMMAAAA(x.valor(E::dataNascimentoPaciente)),
                                              lerDataDDMMAAAA(x.valor(E::dataAtendimento)));
        linha.atendimento = {texto(x.valor(E::cnesEstabelecimento)),
                             texto(x.valor(E::nomePaciente)),
                             texto(x.valor(E::dataNascimentoPaciente)),
                             numero(QString::number(idade)),
                             numero(servico.section(QLatin1Char('/'), 0, 0)),
                             numero(servico.section(QLatin1Char('/'), 1, 1)),
                             texto(x.valor(E::sexoPaciente)),
                             texto(x.valor(E::codigoRacaCorPaciente)),
                             texto(x.valor(E::codigoProcedimento)),
                             texto(x.valor(E::codigoCid)),
                             texto(x.valor(E::cboProfissional)),
                             numero(x.valor(E::quantidade)),
                             texto(x.valor(E::cnsProfissional)),
                             texto(cns),
                             texto(x.valor(E::numAutorizacao)),
                             numero(x.valor(E::codigoMunicipioPaciente)),
                             texto(x.valor(E::codigoPrograma)),
                             texto(x.valor(E::codigoTipoAtendimento)),
                             numero(QStringLiteral("3")),
                             numero(QStringLiteral("2011")),
                             numero(QStringLiteral("270430")),
                             texto(x.recurso('P')),
                             texto(x.recurso('R')),
                             texto(x.recurso('C')),
                             texto(x.recurso('U')),
                             texto(x.recurso('O')),
                             zeroSeVazio(x.valor(E::codigoEstadoNutricional)),
                             zeroSeVazio(x.valor(E::codigoSaidaPaciente)),
                             texto(x.valor(E::dataAtendimento)),
                             texto(x.valor(E::tipoTratamentoOdontologico)),
                             texto(x.valor(E::tipoDemandaOdontologica)),
                             texto(QString()),
                             texto(x.valor(E::indicadorOdontologia) == QLatin1String("N") ? QStringLiteral("0")
                                                                                          : QStringLiteral("1")),
                             texto(x.valor(E::tfdCnesEstabelecimento)),
                             zeroSeVazio(x.valor(E::tfdCodigoTipoTratamento)),
                             numero(x.valor(E::tfdNumSessoes))};
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

void vincular(piso::Instrucao& instrucao, qint64 codigo, const std::vector<Valor>& valores)
{
    instrucao.inteiro(0, codigo);
    for (std::size_t i = 0; i < valores.size(); ++i)
        instrucao.vincular(int(i + 1), valores[i]);
}

// The floor of the import: the rows through one prepared INSERT of each kind,
// in one transaction, the codes after the highest stored.
void inserirDiretamente(const std::vector<LinhaImportada>& linhas, qint64 primeiroAtendimento)
{
    piso::Transacao transacao;
    piso::Instrucao paciente(transacao,
                             "INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia, "
                             "cod_tipo_logradouro, dsc_endereco, num_numero, dsc_bairro, num_telefone, "
                             "dsc_complemento, dsc_email, num_cep) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    piso::Instrucao atendimento(
        transacao,
        "INSERT INTO mapa_atendimento_indiv (cod, cnes, nome, data_nascimento, idade, cod_servico, cod_classificacao, "
        "sexo, raca_cor, procedimento, cid, cbo, quantidade, cns_profissional, cns_paciente, num_autorizacao, "
        "cod_municipio, cod_programa, cod_tipo_atendimento, mes, ano, cod_municipio_comp, rec_solicitado_pc, "
        "rec_solicitado_rd, rec_solicitado_cco, rec_solicitado_uso, rec_solicitado_ou, cod_est_nutricional, "
        "cod_saida_paciente, data_atendimento, tipo_tratamento, tipo_demanda, diag_alt_mucosa, is_odonto, local_tfd, "
        "cod_tratamento_tfd, qtd_sessoes_tfd) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    qint64 codigoPaciente = 1;
    qint64 codigoAtendimento = primeiroAtendimento;
    for (const LinhaImportada& linha : linhas) {
        // Every attendance moves the patient's code on, a known patient's too.
        if (linha.pacienteNovo) {
            vincular(paciente, codigoPaciente, linha.paciente);
            paciente.executar();
        }
        ++codigoPaciente;
        vincular(atendimento, codigoAtendimento++, linha.atendimento);
        atendimento.executar();
    }
    transacao.confirmar();
}

} // namespace

static void ImportarProducao(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararArquivo(ambiente, estado);
    const std::vector<LinhaImportada> linhas = linhasDoArquivo(ambiente);
    Barra barra;
    compararComOPiso(estado, {
        .preparar = desfazerImportacao,
        .programa =
            [&] {
                TImportacaoExportacaoProducao::importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal(
                    arquivoDe(ambiente), barra.progresso(), QStringLiteral("270430"), QStringLiteral("03"),
                    QStringLiteral("2011"));
            },
        .piso = [&] { inserirDiretamente(linhas, estado.range(0) + 1); },
        .resultado =
            [&] {
                QStringList linhas = ambiente.linhas(QStringLiteral("SELECT * FROM paciente ORDER BY cod"));
                linhas << ambiente.linhas(
                    QStringLiteral("SELECT * FROM mapa_atendimento_indiv WHERE ano = 2011 ORDER BY cod"));
                ambiente.fecharVerificacao();
                return linhas;
            },
    });
}
BENCHMARK(ImportarProducao)->Apply(tamanhos)->Iterations(4)->Unit(benchmark::kMillisecond)->UseManualTime();

// One reading of the file alone, which no INSERT does.
static void LerArquivoProducao(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararArquivo(ambiente, estado);
    for (auto _ : estado)
        benchmark::DoNotOptimize(TImportacaoExportacaoProducao::contarAtendimentosDoArquivo(arquivoDe(ambiente)));
}
BENCHMARK(LerArquivoProducao)->Apply(tamanhos)->Unit(benchmark::kMillisecond)->UseRealTime();
