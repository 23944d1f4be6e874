// One save through the attendance page's "Gravar" handler: the checks with
// their lookups (procedure, instruments, patient), the attendance and its
// patient written in one transaction, the clearing and the list refilled.
// The fields are filled outside the timing; the question after the save is
// answered "No" (everything cleared).
#include "app/paginas.h"
#include "core/platform/unitPlataforma.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPrincipal.h"
#include "production/pages/unitPaginaAtendimentoIndividualizado.h"
#include "tests/support/AmbienteTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <benchmark/benchmark.h>

namespace {

const QString cnsProfissional = QStringLiteral("980016287390004");
const QString cnsPaciente = QStringLiteral("700000000020006");
const QString procedimento = QStringLiteral("0301010072");

void prepararBanco(AmbienteTeste& ambiente)
{
    ambiente.executar(QStringLiteral("DELETE FROM parametro_usuario"));
    ambiente.executar(
        QStringLiteral("INSERT INTO parametro_usuario (codigo, nome, competencia, cod_municipio, cod_cnes_dv, "
                       "flg_centralizadora) VALUES ('1', 'SECRETARIA', '032010', '270430', '9990011', 'S')"));
    ambiente.executar(QStringLiteral("INSERT INTO profissional (cod, cns, nome) VALUES (1, ?, 'ANA MEDICA')"),
                      {cnsProfissional});
    ambiente.executar(QStringLiteral(
        "INSERT INTO profissional_cnes_cbo (cod_profissional, cod_cnes, cod_cbo) VALUES (1, '9990011', '225125')"));
    ambiente.executar(QStringLiteral("INSERT INTO procedimento (codproc, nome, cod_grupo, cod_subgrupo, idade_min, "
                                     "idade_max, sexo, valida_idade) VALUES (?, 'CONSULTA', '03', '01', 9999, 9999, "
                                     "'I', 'N')"),
                      {procedimento});
    ambiente.executar(QStringLiteral("INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) "
                                     "VALUES (?, '02', 201001)"),
                      {procedimento});
    ambiente.executar(
        QStringLiteral("INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES (?, '225125')"),
        {procedimento});
}

QLineEdit* edit(QWidget* p, const char* nome)
{
    return p->findChild<QLineEdit*>(QLatin1String(nome));
}
QComboBox* combo(QWidget* p, const char* nome)
{
    return p->findChild<QComboBox*>(QLatin1String(nome));
}

void preencher(QWidget* p)
{
    p->findChild<QTabWidget*>(QStringLiteral("pcAtendimentoIndividualizado"))->setCurrentIndex(0);
    edit(p, "edPSCnesInd")->setText(QStringLiteral("9990011"));
    edit(p, "edPSCnsProfissional")->setText(cnsProfissional);
    edit(p, "edPSCboInd")->setText(QStringLiteral("225125"));
    combo(p, "cbTipoAtendimento")->setCurrentIndex(0);
    edit(p, "edPSProcedimentoInd")->setText(procedimento);
    edit(p, "edPSQuantidadeInd")->setText(QStringLiteral("1"));
    edit(p, "edPSCnsPaciente")->setText(cnsPaciente);
    edit(p, "edPSNomeInd")->setText(QStringLiteral("MARIA DA SILVA"));
    edit(p, "edPSDataNascimentoInd")->setText(QStringLiteral("05/03/1980"));
    combo(p, "cbSexo")->setCurrentIndex(1);
    combo(p, "cbRacaCor")->setCurrentIndex(0);
    edit(p, "edPSMunicipioInd")->setText(QStringLiteral("270430"));
    edit(p, "edPSCodigoLogradouroInd")->setText(QStringLiteral("8"));
    edit(p, "edPSEnderecoInd")->setText(QStringLiteral("RUA DAS FLORES"));
    edit(p, "edPSBairroInd")->setText(QStringLiteral("CENTRO"));
    edit(p, "edPSNumeroEnderecoInd")->setText(QStringLiteral("10"));
    edit(p, "edPSCEPInd")->setText(QStringLiteral("57020000"));
}

void BM_GravarPelaPagina(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararBanco(ambiente);
    TfrmPrincipal janela;
    janela.aplicadorPermissoes = [](TfrmPrincipal& principal) {
        for (TJvXPBar* barra : principal.barras())
            for (TJvXPBarItem* item : barra->items())
                item->setEnabled(true);
    };
    montarPaginas(janela);
    janela.aplicarPermissoesUsuario();
    janela.ConfigurarStatusSistema();
    janela.show();
    auto* pagina = janela.findChild<TPaginaAtendimentoIndividualizado*>();
    pagina->barProducaoMensalItems1Click();

    int gravados = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        preencher(pagina);
        for (const char* nome : {"edPSNomeInd", "edPSDataNascimentoInd", "cbSexo", "cbRacaCor", "edPSMunicipioInd"})
            pagina->findChild<QWidget*>(QLatin1String(nome))->setEnabled(true);
        // "Atendimento gravado com sucesso." takes the first answer, the closing question the second
        ambiente.plataforma().responder(QMessageBox::Ok);
        ambiente.plataforma().responder(QMessageBox::No);
        const auto antes = ambiente.plataforma().mensagens.size();
        estado.ResumeTiming();

        executarTratador([pagina] { pagina->gravarAtendimentoIndividualizado(); });

        estado.PauseTiming();
        const auto& mensagens = ambiente.plataforma().mensagens;
        if (mensagens.size() > antes && mensagens[antes].texto == QStringLiteral("Atendimento gravado com sucesso."))
            ++gravados;
        else
            estado.SkipWithError(("save refused: "
                                  + (mensagens.size() > antes ? mensagens[antes].texto : QStringLiteral("nothing shown")))
                                     .toStdString()
                                     .c_str());
        estado.ResumeTiming();
    }
    estado.counters["gravados"] = gravados;
}

} // namespace

BENCHMARK(BM_GravarPelaPagina)->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3)->ReportAggregatesOnly(true);
