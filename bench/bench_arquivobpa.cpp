// The BPA-I file of a competence of N attendances whose N/2 patients are all
// in the register, at a quarter, the base (100,000) and four times it:
//  - ExportarBPAI: the export as the page runs it, without the backup and
//    the end (station data, attendance types, the rows with their patients,
//    the records, the file written and made read-only), against
//  - ExportarBPAIIsql: isql-fb fetching the same rows (the BPA-I selection
//    joined with the patients and the attendance types) to /dev/null, its
//    start and connection included.
// pico_MB is how much the process's peak resident memory grew during one
// export over what it used before (the engine's page cache included);
// por_registro_B the same divided by N.
#include "bench/competencia.h"
#include "bench/memoria.h"
#include "production/files/unitArquivoBPA.h"
#include "production/firebird/unitFirebirdArquivoBPADAO.h"
#include "tests/support/AmbienteTeste.h"

#include <QFile>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

void prepararBanco(AmbienteTeste& ambiente, int atendimentos)
{
    preencherCompetencia(ambiente, atendimentos);
    // The dental centre's 20,000 rows spread over 40 centres: one
    // establishment of 300 professionals with 20,000 records would need more
    // than the 999 sheets the file can number.
    ambiente.executar(QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "  DECLARE i INTEGER = 0;\n"
        "BEGIN\n"
        "  WHILE (i < 40) DO BEGIN\n"
        "    INSERT INTO estabelecimento_saude (cod_cnes_dv, nome, ind_ceo) VALUES ('98201' || (10 + :i), 'CEO', 'S');\n"
        "    i = i + 1;\n"
        "  END\n"
        "END"));
    ambiente.executar(QStringLiteral("UPDATE mapa_atendimento_indiv SET cnes = '98201' || (10 + MOD(cod, 40)) "
                                     "WHERE cnes = '9820010'"));
    ambiente.escreverSobre(AmbienteTeste::versaoDoPrograma());
    ambiente.executar(QStringLiteral("DELETE FROM parametro_usuario"));
    ambiente.executar(QStringLiteral(
        "INSERT INTO parametro_usuario (codigo, nome, competencia, cod_municipio, flg_centralizadora, cnpj) "
        "VALUES ('1', 'SECRETARIA DE SAUDE DE MACEIO', '032010', '270430', 'S', '12345678000195')"));
    // The patients of the attendances' CNSs.
    preencherEmBlocos(ambiente, "paciente", atendimentos / 2, atendimentosPorBloco / 2, QStringLiteral(
        "    INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia, cod_tipo_logradouro,\n"
        "      dsc_endereco, num_numero, dsc_bairro, num_telefone, dsc_complemento, dsc_email, num_cep)\n"
        "    VALUES (:i + 1, '898' || LPAD(:i, 12, '0'), 'PACIENTE ' || :i, 'F', '05/03/1980', '01', 431490, '',\n"
        "      8, 'AVENIDA ALVARO OTACILIO', MOD(:i, 3000), 'PONTA VERDE', '8233334444', 'APTO 201',\n"
        "      'paciente@exemplo.com.br', '57035000');\n"));
    ambiente.fecharVerificacao();
}

} // namespace

static void ExportarBPAI(benchmark::State& estado)
{
    const int atendimentos = int(estado.range(0));
    AmbienteTeste ambiente;
    prepararBanco(ambiente, atendimentos);
    QString caminho;
    double pico = 0;
    try {
        for (auto _ : estado) {
            estado.PauseTiming();
            const PicoMemoria memoria;
            estado.ResumeTiming();
            caminho = TArquivoBPA::exportarIndividualizado(TArquivoBPA::lerOrigem());
            estado.PauseTiming();
            pico = std::max(pico, memoria.crescimentoMB());
            estado.ResumeTiming();
        }
    } catch (const std::exception& erro) {
        estado.SkipWithError(erro.what());
        return;
    }
    estado.counters["bytes"] = double(QFile(caminho).size());
    estado.counters["pico_MB"] = pico;
    estado.counters["por_registro_B"] = pico * 1024 * 1024 / atendimentos;
}
BENCHMARK(ExportarBPAI)->Arg(25000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->UseRealTime();

static void ExportarBPAIIsql(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararBanco(ambiente, int(estado.range(0)));
    // The export's statement with the attendance types joined in and the
    // competence written in.
    QStringList linhas = TFirebirdArquivoBPADAO::instrucaoRegistrosBPAI();
    linhas.first().append(QStringLiteral(" ta.cod_valido,"));
    linhas.insert(linhas.size() - 1,
                  QStringLiteral("  LEFT JOIN tipo_atendimento ta ON (ta.cod = mai.cod_tipo_atendimento)"));
    QString instrucao = linhas.join(QLatin1Char('\n'));
    instrucao.replace(QStringLiteral(":mes"), QStringLiteral("3")).replace(QStringLiteral(":ano"), QStringLiteral("2010"));
    for (auto _ : estado) {
        const QString erro = executarIsql(instrucao, ambiente.caminhoBanco());
        if (!erro.isEmpty()) {
            estado.SkipWithError(erro.toStdString().c_str());
            return;
        }
    }
}
BENCHMARK(ExportarBPAIIsql)->Arg(25000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->UseRealTime();
