// The production XML file of a competence of N attendances given to N/2
// patients, each beside the plain statement that does the same work
// without the file:
//  - ExportarProducao: the file written as the page writes it, against
//    SelectSimples, the export's own statement read row by row; N is 50,000,
//    a quarter of it and four times it;
//  - ImportarProducao: the file read once, checked and stored as the page
//    does it (N attendances and N/2 new patients in one transaction), against
//    InsertSimples, one prepared INSERT of each kind run over the same rows,
//    in memory before, in one transaction; N is 50,000, a quarter of it and
//    four times it;
//  - LerArquivoProducao: one reading of the file alone, which the import
//    does and no INSERT does.
// Target: the import at most 1.5 times the plain INSERT, its memory flat in N.
// pico_MB is the growth of the process's peak resident memory during a run.
#include "bench/competencia.h"
#include "bench/memoria.h"
#include "core/db/unitConexaoFirebird.h"
#include "production/exchange/unitImportacaoExportacaoProducao.h"
#include "production/firebird/unitFirebirdImportacaoExportacaoProducaoDAO.h"
#include "tests/support/AmbienteTeste.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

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
    ambiente.fecharVerificacao();
    QDir().mkpath(ambiente.caminho(QStringLiteral("exportacao")));
}

QString arquivoDe(AmbienteTeste& ambiente)
{
    return ambiente.caminho(QStringLiteral("exportacao/VOQ_270430_MACEIO_2010_03.xml"));
}

// What an import leaves is taken away again: the imported attendances (their
// competence is 03/2011) and every patient, so that each run inserts them all.
void desfazerImportacao(QSqlDatabase* banco)
{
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

void lerTudo(benchmark::State& estado, const QStringList& linhas, int quantos)
{
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    for (auto _ : estado) {
        QSqlQuery consulta(*banco);
        consulta.setForwardOnly(true);
        consulta.prepare(linhas.join(QLatin1Char('\n')));
        consulta.bindValue(QStringLiteral(":mes"), 3);
        consulta.bindValue(QStringLiteral(":ano"), 2010);
        if (!consulta.exec()) {
            estado.SkipWithError(consulta.lastError().text().toStdString().c_str());
            return;
        }
        std::vector<QVariant> valores;
        valores.reserve(std::size_t(quantos) * 41);
        while (consulta.next())
            for (int i = 0; i < 41; ++i)
                valores.push_back(consulta.value(i));
        benchmark::DoNotOptimize(valores);
    }
}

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

} // namespace

static void ExportarProducao(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararBanco(ambiente, int(estado.range(0)));
    int escritos = 0;
    try {
        for (auto _ : estado)
            escritos = TImportacaoExportacaoProducao::gerarArquivoXMLDaProducaoAmbulatorial(
                QStringLiteral("03"), QStringLiteral("2010"), arquivoDe(ambiente));
    } catch (const std::exception& erro) {
        estado.SkipWithError(erro.what());
        return;
    }
    estado.counters["atendimentos"] = escritos;
    estado.counters["bytes"] = double(QFile(arquivoDe(ambiente)).size());
}
BENCHMARK(ExportarProducao)->Apply(tamanhos)->Unit(benchmark::kMillisecond)->UseRealTime();

static void SelectSimples(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararBanco(ambiente, int(estado.range(0)));
    lerTudo(estado, TFirebirdImportacaoExportacaoProducaoDAO::instrucaoExportacao(), int(estado.range(0)));
}
BENCHMARK(SelectSimples)->Apply(tamanhos)->Unit(benchmark::kMillisecond)->UseRealTime();

static void ImportarProducao(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararArquivo(ambiente, estado);
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    double pico = 0;
    try {
        for (auto _ : estado) {
            estado.PauseTiming();
            desfazerImportacao(banco);
            const PicoMemoria memoria;
            estado.ResumeTiming();
            TImportacaoExportacaoProducao::importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal(
                arquivoDe(ambiente), {}, QStringLiteral("270430"), QStringLiteral("03"), QStringLiteral("2011"));
            estado.PauseTiming();
            pico = std::max(pico, memoria.crescimentoMB());
            estado.ResumeTiming();
        }
    } catch (const std::exception& erro) {
        estado.SkipWithError(erro.what());
    }
    estado.counters["pico_MB"] = pico;
}
BENCHMARK(ImportarProducao)->Apply(tamanhos)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same rows, already in memory, each through one prepared statement.
static void InsertSimples(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararArquivo(ambiente, estado);
    const std::vector<TAtendimentoXML> documento = TImportacaoExportacaoProducao::lerArquivoXML(arquivoDe(ambiente));
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    double pico = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        desfazerImportacao(banco);
        const PicoMemoria memoria;
        estado.ResumeTiming();
        banco->transaction();
        QSqlQuery paciente(*banco);
        paciente.prepare(QStringLiteral(
            "INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, cod_tipo_logradouro, "
            "dsc_endereco, num_numero, dsc_bairro, num_telefone, dsc_complemento, dsc_email, num_cep) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery atendimento(*banco);
        atendimento.prepare(QStringLiteral(
            "INSERT INTO mapa_atendimento_indiv (cod, cnes, nome, data_nascimento, idade, cod_servico, "
            "cod_classificacao, sexo, raca_cor, procedimento, cid, cbo, quantidade, cns_profissional, cns_paciente, "
            "num_autorizacao, cod_municipio, cod_programa, cod_tipo_atendimento, mes, ano, cod_municipio_comp, "
            "rec_solicitado_pc, rec_solicitado_rd, rec_solicitado_cco, rec_solicitado_uso, rec_solicitado_ou, "
            "data_atendimento, tipo_tratamento, tipo_demanda, diag_alt_mucosa, is_odonto, local_tfd, "
            "qtd_sessoes_tfd) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?)"));
        QSet<QString> inseridos;
        // Past the codes of the competence's attendances.
        int codigo = int(estado.range(0)) * 2;
        for (const TAtendimentoXML& x : documento) {
            const QString cns = x.valor(TAtendimentoXML::cnsPaciente);
            if (!inseridos.contains(cns)) {
                inseridos.insert(cns);
                const QVariantList valores = {
                    codigo, cns, x.valor(TAtendimentoXML::nomePaciente), x.valor(TAtendimentoXML::sexoPaciente),
                    x.valor(TAtendimentoXML::dataNascimentoPaciente),
                    x.valor(TAtendimentoXML::codigoRacaCorPaciente),
                    x.valor(TAtendimentoXML::codigoMunicipioPaciente).toInt(),
                    x.valor(TAtendimentoXML::codigoLogradouro).toInt(), x.valor(TAtendimentoXML::descricaoEndereco),
                    x.valor(TAtendimentoXML::numero).toInt(), x.valor(TAtendimentoXML::bairro),
                    x.valor(TAtendimentoXML::telefone), x.valor(TAtendimentoXML::complemento),
                    x.valor(TAtendimentoXML::email), x.valor(TAtendimentoXML::cep)};
                for (int i = 0; i < valores.size(); ++i)
                    paciente.bindValue(i, valores.at(i));
                if (!paciente.exec()) {
                    estado.SkipWithError(paciente.lastError().text().toStdString().c_str());
                    return;
                }
            }
            const QVariantList valores = {
                ++codigo, x.valor(TAtendimentoXML::cnesEstabelecimento), x.valor(TAtendimentoXML::nomePaciente),
                x.valor(TAtendimentoXML::dataNascimentoPaciente), 30, 115, 2, x.valor(TAtendimentoXML::sexoPaciente),
                x.valor(TAtendimentoXML::codigoRacaCorPaciente), x.valor(TAtendimentoXML::codigoProcedimento),
                x.valor(TAtendimentoXML::codigoCid), x.valor(TAtendimentoXML::cboProfissional),
                x.valor(TAtendimentoXML::quantidade).toInt(), x.valor(TAtendimentoXML::cnsProfissional), cns,
                x.valor(TAtendimentoXML::numAutorizacao), x.valor(TAtendimentoXML::codigoMunicipioPaciente).toInt(),
                x.valor(TAtendimentoXML::codigoPrograma), x.valor(TAtendimentoXML::codigoTipoAtendimento), 3, 2011,
                270430, x.recurso('P'), x.recurso('R'),
                x.recurso('C'), x.recurso('U'),
                x.recurso('O'), x.valor(TAtendimentoXML::dataAtendimento),
                x.valor(TAtendimentoXML::tipoTratamentoOdontologico),
                x.valor(TAtendimentoXML::tipoDemandaOdontologica),
                x.valor(TAtendimentoXML::diagnosticoAlteracaoMucosa), QStringLiteral("0"),
                x.valor(TAtendimentoXML::tfdCnesEstabelecimento), x.valor(TAtendimentoXML::tfdNumSessoes).toInt()};
            for (int i = 0; i < valores.size(); ++i)
                atendimento.bindValue(i, valores.at(i));
            if (!atendimento.exec()) {
                estado.SkipWithError(atendimento.lastError().text().toStdString().c_str());
                return;
            }
        }
        banco->commit();
        estado.PauseTiming();
        pico = std::max(pico, memoria.crescimentoMB());
        estado.ResumeTiming();
    }
    estado.counters["pico_MB"] = pico;
}
BENCHMARK(InsertSimples)->Apply(tamanhos)->Unit(benchmark::kMillisecond)->UseRealTime();

// One reading of the file alone, which no INSERT does.
static void LerArquivoProducao(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararArquivo(ambiente, estado);
    for (auto _ : estado)
        benchmark::DoNotOptimize(TImportacaoExportacaoProducao::contarAtendimentosDoArquivo(arquivoDe(ambiente)));
}
BENCHMARK(LerArquivoProducao)->Apply(tamanhos)->Unit(benchmark::kMillisecond)->UseRealTime();
