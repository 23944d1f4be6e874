// One save through the attendance page's "Gravar" handler: the checks with
// their lookups (procedure, instruments, patient), the attendance and its
// patient written in one transaction, the clearing and the list refilled.
// The fields are filled outside the timing; the question after the save is
// answered "No" (everything cleared). Beside it, MaxInsertCommit: the plainest
// way to write the same row (the highest code read, one INSERT, the commit).
// Both run on a competence that already holds N attendances (N/2 patients).
#include "app/paginas.h"
#include "bench/competencia.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/platform/unitPlataforma.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPrincipal.h"
#include "production/pages/unitPaginaAtendimentoIndividualizado.h"
#include "tests/support/AmbienteTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>

#include <benchmark/benchmark.h>

namespace {

// Compares a save driven through the attendance page with a bare INSERT of the same row, both on a
// database seeded by prepararBanco. The page run builds the main window, fills the form and
// answers the dialogs off the clock, then times the handler alone. The bare run uses the shared
// connection directly. These constants tie the two together: the professional and the procedure
// are seeded and then used in both saves, while the patient's number is outside the seeded '898'
// series, so the page's first save meets an unknown patient.
const QString cnsProfissional = QStringLiteral("980016287390004");
const QString cnsPaciente = QStringLiteral("700000000020006");
const QString procedimento = QStringLiteral("0301010072");

// Seeds the attendances, then the rows that the form's values refer to. Unit 9990011, occupation
// 225125, municipality 270430 and competence 3/2010 are repeated as literals here, in preencher
// and in the bare INSERT, so a change to one of them has to be made in all the places that use it.
void prepararBanco(AmbienteTeste& ambiente, int atendimentos)
{
    // Blocks of 2,500 attendances; attendance i is given to patient i / 2.
    preencherEmBlocos(ambiente, "mapa_atendimento_indiv", atendimentos, 2500, QStringLiteral(
        "    IF (MOD(i, 2) = 0) THEN\n"
        "      INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, cod_tipo_logradouro,\n"
        "        dsc_endereco, num_numero, dsc_bairro, num_cep)\n"
        "      VALUES (:i / 2 + 1, '898' || LPAD(:i / 2, 12, '0'), 'PACIENTE ' || :i, 'F', '05/03/1980', '03',\n"
        "        270430, 8, 'RUA DAS FLORES', MOD(:i, 3000), 'CENTRO', '57020000');\n"
        "    INSERT INTO mapa_atendimento_indiv (cod, cnes, nome, data_nascimento, idade, sexo, raca_cor,\n"
        "      procedimento, cbo, quantidade, cns_profissional, cns_paciente, cod_municipio, cod_programa,\n"
        "      cod_tipo_atendimento, mes, ano, cod_municipio_comp, is_odonto, cod_saida_paciente,\n"
        "      cod_est_nutricional, cod_tratamento_tfd, qtd_sessoes_tfd)\n"
        "    VALUES (:i + 1, '9990011', 'PACIENTE ' || (:i / 2), '05/03/1980', 30, 'F', '03', '0301010072',\n"
        "      '225125', 1, '980016287390004', '898' || LPAD(:i / 2, 12, '0'), 270430, '0', '01', 3, 2010,\n"
        "      270430, '0', 0, 0, 0, 0);\n"));
    // Only even i inserts a patient, so i = 0 and i = 1 share patient 0 (cod 1, cns
    // 898000000000000) and 2,500 attendances give 1,250 patients.
    exigirLinhas(ambiente, "paciente", atendimentos / 2);
    // Emptied first so that the row inserted next is the only one, with the competence and unit of
    // the seeded attendances.
    ambiente.executar(QStringLiteral("DELETE FROM parametro_usuario"));
    ambiente.executar(
        QStringLiteral("INSERT INTO parametro_usuario (codigo, nome, competencia, cod_municipio, cod_cnes_dv, "
                       "flg_centralizadora) VALUES ('1', 'SECRETARIA', '032010', '270430', '9990011', 'S')"));
    ambiente.executar(QStringLiteral("INSERT INTO profissional (cod, cns, nome) VALUES (1, ?, 'ANA MEDICA')"),
                      {cnsProfissional});
    // Links the professional to the same unit and occupation that the form gives; the procedure is
    // linked to that occupation below.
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

// Looks the field up by object name at any depth under p. The callers use the result at once, so
// the name must match a QLineEdit of the page exactly.
QLineEdit* edit(QWidget* p, const char* nome)
{
    return p->findChild<QLineEdit*>(QLatin1String(nome));
}
QComboBox* combo(QWidget* p, const char* nome)
{
    return p->findChild<QComboBox*>(QLatin1String(nome));
}

// Enters one complete attendance. It runs again before every save because answering "No" clears
// the form.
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
    // Combo entries are chosen by position, so reordering the items of a combo would change the
    // row that is saved.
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
    prepararBanco(ambiente, int(estado.range(0)));
    TfrmPrincipal janela;
    // Set before aplicarPermissoesUsuario is called, so that every menu item ends up enabled and
    // no user's permissions have to be seeded.
    janela.aplicadorPermissoes = [](TfrmPrincipal& principal) {
        for (TJvXPBar* barra : principal.barras())
            for (TJvXPBarItem* item : barra->items())
                item->setEnabled(true);
    };
    montarPaginas(janela);
    janela.aplicarPermissoesUsuario();
    janela.ConfigurarStatusSistema();
    janela.show();
    // The page can be found only after montarPaginas has created it under the window.
    auto* pagina = janela.findChild<TPaginaAtendimentoIndividualizado*>();
    pagina->barProducaoMensalItems1Click();

    int gravados = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        preencher(pagina);
        // Enabled whatever state the page left them in, so each save starts with the same five
        // fields open.
        for (const char* nome : {"edPSNomeInd", "edPSDataNascimentoInd", "cbSexo", "cbRacaCor", "edPSMunicipioInd"})
            pagina->findChild<QWidget*>(QLatin1String(nome))->setEnabled(true);
        // "Atendimento gravado com sucesso." takes the first answer, the closing question the second
        ambiente.plataforma().responder(QMessageBox::Ok);
        ambiente.plataforma().responder(QMessageBox::No);
        // The message list keeps growing over the run, so its size now is the index of this save's
        // first message: with two messages a save, the third save looks at index 4.
        const auto antes = ambiente.plataforma().mensagens.size();
        estado.ResumeTiming();

        // The only work on the clock: filling the form and checking the outcome both happen while
        // timing is paused.
        executarTratador([pagina] { pagina->gravarAtendimentoIndividualizado(); });

        estado.PauseTiming();
        const auto& mensagens = ambiente.plataforma().mensagens;
        // The size is tested before indexing, since a handler that shows nothing adds no entry.
        // Success is judged by the exact text of the first new message, so rewording it on the
        // page makes this run report an error.
        if (mensagens.size() > antes && mensagens[antes].texto == QStringLiteral("Atendimento gravado com sucesso."))
            ++gravados;
        else
            estado.SkipWithError(("save refused: "
                                  + (mensagens.size() > antes ? mensagens[antes].texto : QStringLiteral("nothing shown")))
                                     .toStdString()
                                     .c_str());
        estado.ResumeTiming();
    }
    // Equals the iteration count, 200, when every save succeeded.
    estado.counters["gravados"] = gravados;
}

// The same row the page writes, through one prepared INSERT under MAX + 1.
void BM_MaxInsertCommit(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararBanco(ambiente, int(estado.range(0)));
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    QSqlQuery maximo(*banco);
    QSqlQuery insercao(*banco);
    for (auto _ : estado) {
        // Begun before the MAX is read, so the read, the INSERT and the commit form one
        // transaction, repeated for each row.
        banco->transaction();
        maximo.exec(QStringLiteral("SELECT MAX(cod) FROM mapa_atendimento_indiv"));
        maximo.next();
        // Seeded codes run from 1 to N, so with 2,500 attendances the first row gets 2501 and the
        // next 2502. An empty table would give a null MAX, which toInt turns into 0, and so code
        // 1.
        const int codigo = maximo.value(0).toInt() + 1;
        // Releases the result set before the same transaction goes on to write and commit.
        maximo.finish();
        // Prepared anew in each iteration, so the cost of preparing the statement is part of every
        // measured save.
        insercao.prepare(QStringLiteral(
            "INSERT INTO mapa_atendimento_indiv (cod, cnes, nome, data_nascimento, idade, sexo, raca_cor, "
            "procedimento, cbo, quantidade, cns_profissional, cns_paciente, cod_municipio, cod_programa, "
            "cod_tipo_atendimento, mes, ano, cod_municipio_comp, is_odonto, cod_saida_paciente, cod_est_nutricional, "
            "cod_tratamento_tfd, qtd_sessoes_tfd) VALUES (?, '9990011', 'MARIA DA SILVA', '05/03/1980', 30, 'F', "
            "'01', ?, '225125', 1, ?, ?, 270430, '0', '01', 3, 2010, 270430, '0', 0, 0, 0, 0)"));
        // Values are bound by position and must follow the question marks: cod, procedimento,
        // cns_profissional, cns_paciente.
        insercao.addBindValue(codigo);
        insercao.addBindValue(procedimento);
        insercao.addBindValue(cnsProfissional);
        insercao.addBindValue(cnsPaciente);
        // The commit is tried only if the INSERT worked; a failure of either ends the run.
        if (!insercao.exec() || !banco->commit()) {
            estado.SkipWithError(insercao.lastError().text().toStdString().c_str());
            return;
        }
    }
}

} // namespace

// A quarter, the base and four times the attendances already in the competence.
BENCHMARK(BM_GravarPelaPagina)
    ->Arg(2500)->Arg(10000)->Arg(40000)
    ->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3)->ReportAggregatesOnly(true);
// The fixed 200 iterations keep the comparison even: each benchmark adds at most 200 attendances,
// so a run seeded with 2,500 ends at no more than 2,700. Every repetition calls the function again
// and seeds its own database.
BENCHMARK(BM_MaxInsertCommit)
    ->Arg(2500)->Arg(10000)->Arg(40000)
    ->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(3)->ReportAggregatesOnly(true);
