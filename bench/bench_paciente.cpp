// The patient consult listing every patient ("Todos"), at 50,000 patients
// and at a quarter and four times that:
//  - ListarPacientes: the list through entity, factory and DAO, against
//  - SelectPacientes: the same SELECT read row by row into plain values.
// Target: the listing of 50,000 under half a second.
#include "bench/competencia.h"
#include "core/db/unitConexaoFirebird.h"
#include "production/model/unitPaciente.h"
#include "tests/support/AmbienteTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

void preencherPacientes(AmbienteTeste& ambiente, int quantos)
{
    ambiente.executar(QStringLiteral(
                          "EXECUTE BLOCK (n INTEGER = ?) AS\n"
                          "  DECLARE i INTEGER = 0;\n"
                          "BEGIN\n"
                          "  WHILE (i < n) DO BEGIN\n"
                          "    INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia,\n"
                          "      cod_tipo_logradouro, dsc_endereco, num_numero, dsc_bairro, num_telefone,\n"
                          "      dsc_complemento, dsc_email, num_cep)\n"
                          "    VALUES (:i + 1, '898' || LPAD(:i, 12, '0'), 'PACIENTE ' || :i, 'F', '05/03/1980',\n"
                          "      '01', 431490, '', 8, 'AVENIDA ALVARO OTACILIO', MOD(:i, 3000), 'PONTA VERDE',\n"
                          "      '8233334444', 'APTO 201', 'paciente@exemplo.com.br', '57035000');\n"
                          "    i = i + 1;\n"
                          "  END\n"
                          "END"),
                      {quantos});
    exigirLinhas(ambiente, "paciente", quantos);
    ambiente.fecharVerificacao();
}

void tamanhos(benchmark::internal::Benchmark* b)
{
    b->Arg(12500)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);
}

} // namespace

static void ListarPacientes(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencherPacientes(ambiente, int(estado.range(0)));
    std::size_t lidos = 0;
    for (auto _ : estado)
        lidos = TPaciente::carregarPaciente().size();
    if (lidos != std::size_t(estado.range(0)))
        estado.SkipWithError("a lista não trouxe todos os pacientes");
}
BENCHMARK(ListarPacientes)->Apply(tamanhos);

static void SelectPacientes(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencherPacientes(ambiente, int(estado.range(0)));
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    for (auto _ : estado) {
        QSqlQuery consulta(*banco);
        consulta.setForwardOnly(true);
        if (!consulta.exec(QStringLiteral(
                "SELECT p.cod, p.cns, p.nome, p.sexo, p.datanasc, p.cod_raca, p.cod_mun, p.etnia,"
                " p.cod_tipo_logradouro, p.dsc_endereco, p.num_numero, p.dsc_bairro, p.num_telefone,"
                " p.dsc_complemento, p.dsc_email, p.num_cep FROM paciente p ORDER BY p.nome, p.cod"))) {
            estado.SkipWithError(consulta.lastError().text().toStdString().c_str());
            return;
        }
        std::vector<QString> valores;
        valores.reserve(std::size_t(estado.range(0)) * 16);
        while (consulta.next())
            for (int i = 0; i < 16; ++i)
                valores.push_back(consulta.value(i).toString());
        benchmark::DoNotOptimize(valores);
    }
}
BENCHMARK(SelectPacientes)->Apply(tamanhos);
