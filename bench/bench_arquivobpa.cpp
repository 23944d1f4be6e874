// The BPA-I file of a competence of 100,000 attendances whose 50,000
// patients are all in the register:
//  - ExportarBPAI: the export as the page runs it, without the backup and
//    the end (station data, attendance types, the rows with their patients,
//    the records, the file written and made read-only), against
//  - ExportarBPAIIsql: isql-fb fetching the same rows (the BPA-I selection
//    joined with the patients and the attendance types) to /dev/null, its
//    start and connection included.
#include "bench/competencia.h"
#include "production/files/unitArquivoBPA.h"
#include "production/firebird/unitFirebirdArquivoBPADAO.h"
#include "tests/support/AmbienteTeste.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

void prepararBanco(AmbienteTeste& ambiente)
{
    preencherCompetencia(ambiente);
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
    ambiente.executar(QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "  DECLARE i INTEGER = 0;\n"
        "BEGIN\n"
        "  WHILE (i < 50000) DO BEGIN\n"
        "    INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia, cod_tipo_logradouro,\n"
        "      dsc_endereco, num_numero, dsc_bairro, num_telefone, dsc_complemento, dsc_email, num_cep)\n"
        "    VALUES (:i + 1, '898' || LPAD(:i, 12, '0'), 'PACIENTE ' || :i, 'F', '05/03/1980', '01', 431490, '',\n"
        "      8, 'AVENIDA ALVARO OTACILIO', MOD(:i, 3000), 'PONTA VERDE', '8233334444', 'APTO 201',\n"
        "      'paciente@exemplo.com.br', '57035000');\n"
        "    i = i + 1;\n"
        "  END\n"
        "END"));
    exigirLinhas(ambiente, "paciente", 50000);
    ambiente.fecharVerificacao();
}

} // namespace

static void ExportarBPAI(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararBanco(ambiente);
    QString caminho;
    try {
        for (auto _ : estado)
            caminho = TArquivoBPA::exportarIndividualizado(TArquivoBPA::lerOrigem());
    } catch (const std::exception& erro) {
        estado.SkipWithError(erro.what());
        return;
    }
    estado.counters["bytes"] = double(QFile(caminho).size());
}
BENCHMARK(ExportarBPAI)->Unit(benchmark::kMillisecond)->UseRealTime();

static void ExportarBPAIIsql(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararBanco(ambiente);
    // The export's statement with the attendance types joined in and the
    // competence written in.
    QStringList linhas = TFirebirdArquivoBPADAO::instrucaoRegistrosBPAI();
    linhas.first().append(QStringLiteral(" ta.cod_valido,"));
    linhas.insert(linhas.size() - 1,
                  QStringLiteral("  LEFT JOIN tipo_atendimento ta ON (ta.cod = sel.cod_tipo_atendimento)"));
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
BENCHMARK(ExportarBPAIIsql)->Unit(benchmark::kMillisecond)->UseRealTime();
