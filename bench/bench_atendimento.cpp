// Attendance storage at the size of a large municipality's month.
//  - GravarAtendimentos: 100,000 new attendances saved one by one through the
//    entity, as the attendance page and the production import save them
//    (each picks its own code and commits); reports rows per second.
//  - SelecaoBPAI: the BPA-I selection of a competence of 100,000
//    attendances through entity, factory and DAO, against
//  - SelecaoBPAIIsql: the same SELECT run by isql-fb (its start and
//    connection included, its output thrown away).
#include "core/unitFirebirdDAOFactory.h"
#include "production/unitAtendimentoIndividualizado.h"
#include "production/unitFirebirdAtendimentoIndividualizadoDAO.h"
#include "tests/support/AmbienteTeste.h"

#include <QProcess>
#include <QTemporaryFile>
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
    a.setCnsProfissional(QStringLiteral("9800162873%1").arg(10000 + i % 300));
    a.setCnsPaciente(QStringLiteral("8980011606%1").arg(10000 + i % 50000));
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

// A competence of 100,000 attendances: four in five individualized with a
// BPA-I procedure, the rest odontology rows of a dental speciality centre.
void preencherCompetencia(AmbienteTeste& ambiente)
{
    ambiente.executar(QStringLiteral("DELETE FROM procedimento_registro"));
    ambiente.executar(QStringLiteral("DELETE FROM raca_cor"));
    ambiente.executar(QString::fromUtf8(
        "EXECUTE BLOCK AS\n"
        "  DECLARE i INTEGER = 0;\n"
        "BEGIN\n"
        "  WHILE (i < 5) DO BEGIN\n"
        "    INSERT INTO raca_cor (cod, descricao) VALUES ('0' || (:i + 1), 'RACA ' || :i);\n"
        "    i = i + 1;\n"
        "  END\n"
        "  i = 0;\n"
        "  WHILE (i < 80) DO BEGIN\n"
        "    INSERT INTO procedimento_registro (cod_procedimento, cod_registro) VALUES ('03010100' || (10 + :i), '02');\n"
        "    IF (MOD(i, 2) = 0) THEN\n"
        "      INSERT INTO procedimento_registro (cod_procedimento, cod_registro) VALUES ('03010100' || (10 + :i), '01');\n"
        "    i = i + 1;\n"
        "  END\n"
        "  INSERT INTO estabelecimento_saude (cod_cnes_dv, nome, ind_ceo) VALUES ('9820010', 'CEO', 'S');\n"
        "  i = 0;\n"
        "  WHILE (i < 100000) DO BEGIN\n"
        "    INSERT INTO mapa_atendimento_indiv (cod, cnes, nome, data_nascimento, idade, cod_servico,\n"
        "      cod_classificacao, sexo, raca_cor, procedimento, cid, cbo, quantidade, cns_profissional, cns_paciente,\n"
        "      num_autorizacao, cod_municipio, cod_programa, cod_tipo_atendimento, mes, ano, cod_municipio_comp,\n"
        "      rec_solicitado_pc, cod_est_nutricional, cod_saida_paciente, data_atendimento, is_odonto,\n"
        "      cod_tratamento_tfd, qtd_sessoes_tfd)\n"
        "    VALUES (:i + 1, IIF(MOD(:i, 5) = 4, '9820010', '98200' || (10 + MOD(:i, 40))), 'PACIENTE ' || :i,\n"
        "      '05/03/1980', 30, 115, 2, 'F', '0' || (1 + MOD(:i, 5)), '03010100' || (10 + MOD(:i, 80)), 'J069',\n"
        "      '225125', 1, '9800162873' || (10000 + MOD(:i, 300)), '8980011606' || (10000 + MOD(:i, 50000)),\n"
        "      '', 431490, IIF(MOD(:i, 5) = 4, '67', '0'), '01', 3, 2010, 431490, '', 0, 0, '04/03/2010',\n"
        "      IIF(MOD(:i, 5) = 4, '1', '0'), 0, 0);\n"
        "    i = i + 1;\n"
        "  END\n"
        "END"));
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
    QTemporaryFile roteiro;
    if (!roteiro.open()) {
        estado.SkipWithError("sem arquivo temporário");
        return;
    }
    roteiro.write(("SET HEADING OFF;\n" + instrucao + ";\n").toUtf8());
    roteiro.flush();
    QProcessEnvironment ambienteIsql = QProcessEnvironment::systemEnvironment();
    ambienteIsql.insert(QStringLiteral("ISC_USER"), QStringLiteral("sysdba"));
    qint64 bytes = 0;
    for (auto _ : estado) {
        QProcess isql;
        isql.setProcessEnvironment(ambienteIsql);
        isql.setStandardOutputFile(QProcess::nullDevice());
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                               QStringLiteral("-i"), roteiro.fileName(), ambiente.caminhoBanco()});
        if (!isql.waitForFinished(-1) || isql.exitCode() != 0) {
            estado.SkipWithError(isql.readAllStandardError().constData());
            return;
        }
        bytes += isql.readAllStandardError().size();
    }
    if (bytes > 0)
        estado.SkipWithError("isql-fb relatou erros");
}
BENCHMARK(SelecaoBPAIIsql)->Unit(benchmark::kMillisecond)->UseRealTime();
