// Attendance storage at the size of a large municipality's month.
//  - GravarAtendimentos: 100,000 new attendances saved one by one through the
//    entity, as the attendance page and the production import save them
//    (each picks its own code and commits); reports rows per second.
//  - SelecaoBPAI: the BPA-I selection of a competence of 100,000
//    attendances through entity, factory and DAO, against
//  - SelecaoBPAIIsql: the same SELECT run by isql-fb (its start and
//    connection included, its output thrown away).
#include "bench/competencia.h"
#include "core/firebird/unitFirebirdDAOFactory.h"
#include "production/firebird/unitFirebirdAtendimentoIndividualizadoDAO.h"
#include "production/model/unitAtendimentoIndividualizado.h"
#include "tests/support/AmbienteTeste.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int linhas = 100000;

TAtendimentoIndividualizado atendimento(int i)
{
    TAtendimentoIndividualizado a;
    a.setCodServico(QStringLiteral("115"));
    a.setCodClassificacao(QStringLiteral("2"));
    a.setCnes(QStringLiteral("98200%1").arg(10 + i % 40));
    a.setNome(QStringLiteral("PACIENTE %1").arg(i));
    a.setDataNascimento(QStringLiteral("05/03/1980"));
    a.setIdade(QStringLiteral("30"));
    a.setSexo(i % 2 ? QStringLiteral("F") : QStringLiteral("M"));
    a.setRacaCor(QStringLiteral("0%1").arg(1 + i % 5));
    a.setProcedimento(QStringLiteral("03010100%1").arg(10 + i % 80));
    a.setCnsProfissional(QStringLiteral("980%1").arg(i % 300, 12, 10, QLatin1Char('0')));
    a.setCnsPaciente(QStringLiteral("898%1").arg(i % 50000, 12, 10, QLatin1Char('0')));
    a.setCid(QStringLiteral("J069"));
    a.setCbo(QStringLiteral("225125"));
    a.setQuantidade(QStringLiteral("1"));
    a.setCodMunicipio(QStringLiteral("431490"));
    a.setCodPrograma(QStringLiteral("0"));
    a.setCodTipoAtendimento(QStringLiteral("01"));
    a.setMes(QStringLiteral("3"));
    a.setAno(QStringLiteral("2010"));
    a.setCodMunicipioComp(QStringLiteral("431490"));
    a.setCodEstNutricional(QStringLiteral("0"));
    a.setCodSaidaPaciente(QStringLiteral("0"));
    a.setDataAtendimento(QStringLiteral("04/03/2010"));
    a.setIsOdonto(QStringLiteral("0"));
    a.setCodTratamentoTfd(QStringLiteral("0"));
    a.setQtdSessoesTfd(QStringLiteral("0"));
    return a;
}

} // namespace

static void GravarAtendimentos(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    ambiente.fecharVerificacao();
    std::vector<TAtendimentoIndividualizado> atendimentos;
    atendimentos.reserve(linhas);
    for (int i = 0; i < linhas; ++i)
        atendimentos.push_back(atendimento(i));
    int ultimo = 0;
    try {
        for (auto _ : estado)
            for (const TAtendimentoIndividualizado& a : atendimentos)
                ultimo = TAtendimentoIndividualizado::gravarAtendimentoIndividualizado(&a);
    } catch (const EAbortoSilencioso&) {
        const QString texto = ambiente.plataforma().mensagens.empty() ? QString()
                                                                        : ambiente.plataforma().mensagens.back().texto;
        estado.SkipWithError(QStringLiteral("gravação %1 recusada: %2").arg(ultimo + 1).arg(texto).toStdString().c_str());
        return;
    }
    if (ultimo != linhas)
        estado.SkipWithError("os códigos não foram 1 .. 100000");
    estado.counters["linhas/s"] = benchmark::Counter(double(linhas), benchmark::Counter::kIsRate);
}
BENCHMARK(GravarAtendimentos)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

static void SelecaoBPAI(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencherCompetencia(ambiente);
    ambiente.fecharVerificacao();
    std::size_t lidas = 0;
    for (auto _ : estado)
        lidas = TAtendimentoIndividualizado::buscarAtendimentosIndividualizados(3, 2010, true).size();
    estado.counters["linhas"] = double(lidas);
}
BENCHMARK(SelecaoBPAI)->Unit(benchmark::kMillisecond)->UseRealTime();

static void SelecaoBPAIIsql(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencherCompetencia(ambiente);
    ambiente.fecharVerificacao();
    // The statement the DAO runs, with the competence written in.
    QString instrucao = TFirebirdAtendimentoIndividualizadoDAO::instrucaoSelecaoBPAI(true).join(QLatin1Char('\n'));
    instrucao.replace(QStringLiteral(":mes"), QStringLiteral("3")).replace(QStringLiteral(":ano"), QStringLiteral("2010"));
    for (auto _ : estado) {
        const QString erro = executarIsql(instrucao, ambiente.caminhoBanco());
        if (!erro.isEmpty()) {
            estado.SkipWithError(erro.toStdString().c_str());
            return;
        }
    }
}
BENCHMARK(SelecaoBPAIIsql)->Unit(benchmark::kMillisecond)->UseRealTime();
