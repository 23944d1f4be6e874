// The national-table update: a file of new procedures, each with two
// occupations and one registration instrument (four items a procedure), read
// beforehand as the page reads it when the file is chosen. AplicarArquivoNacional
// is what "Gravar" runs: the items applied in one transaction through the
// entities and the national-table writer (an existence test and a write
// each), the window's events handled before every item as the page does.
// Its floor: the same rows, every column the program writes, inserted in one
// transaction through three prepared INSERTs of the client library
// (bench/clientefb.h). Both side by side (bench/lado_a_lado.h), at 5,000,
// 20,000 (the full-size file) and 80,000 items.
#include "bench/clientefb.h"
#include "bench/lado_a_lado.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitFirebirdDAO.h"
#include "reference/exchange/unitArquivosAtualizacao.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/ArquivoNacionalTeste.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void apagarLinhas(AmbienteTeste& ambiente)
{
    ambiente.executar(QStringLiteral("DELETE FROM procedimento_cbo WHERE cod_procedimento STARTING WITH '09'"));
    ambiente.executar(QStringLiteral("DELETE FROM procedimento_registro WHERE cod_procedimento STARTING WITH '09'"));
    ambiente.executar(QStringLiteral("DELETE FROM procedimento WHERE codproc STARTING WITH '09'"));
    ambiente.fecharVerificacao();
}

// The rows of the three tables that the file's items write.
QStringList linhasGravadas(AmbienteTeste& ambiente)
{
    QStringList linhas = ambiente.linhas(
        QStringLiteral("SELECT * FROM procedimento WHERE codproc STARTING WITH '09' ORDER BY codproc"));
    linhas << ambiente.linhas(QStringLiteral("SELECT * FROM procedimento_cbo WHERE cod_procedimento STARTING WITH "
                                             "'09' ORDER BY cod_procedimento, cod_cbo"));
    linhas << ambiente.linhas(QStringLiteral("SELECT * FROM procedimento_registro WHERE cod_procedimento STARTING "
                                             "WITH '09' ORDER BY cod_procedimento"));
    ambiente.fecharVerificacao();
    return linhas;
}

// A procedure of the file: its code, name and occupations, as text to bind.
struct Procedimento {
    std::string codigo;
    std::string nome;
    std::string cbos[2];
};

void inserirDiretamente(const std::vector<Procedimento>& procedimentos)
{
    piso::Transacao transacao;
    piso::Instrucao p(transacao,
                      "INSERT INTO procedimento (id, codproc, adm_anestesia, nome, cod_grupo, cod_subgrupo, "
                      "mod_atendimento, complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, "
                      "tp_financiamento, sexo, exige_autorizacao, cnrac, adm_trat_continuado, especial, "
                      "dias_permanencia, ptos_ato, valida_idade) "
                      "VALUES (?, ?, '', ?, '09', '01', '', '1', 1.25, 0, 0, 1.25, 0, 9999, '', 'I', '', '', '', '', "
                      "0, '', '')");
    piso::Instrucao c(transacao, "INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES (?, ?)");
    piso::Instrucao r(transacao,
                      "INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES (?, '01', 1)");
    for (std::size_t i = 0; i < procedimentos.size(); ++i) {
        const Procedimento& procedimento = procedimentos[i];
        p.inteiro(0, qint64(i));
        p.texto(1, procedimento.codigo);
        p.texto(2, procedimento.nome);
        p.executar();
        for (const std::string& cbo : procedimento.cbos) {
            c.texto(0, procedimento.codigo);
            c.texto(1, cbo);
            c.executar();
        }
        r.texto(0, procedimento.codigo);
        r.executar();
    }
    transacao.confirmar();
}

} // namespace

static void AplicarArquivoNacional(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    const int quantos = int(estado.range(0));
    const QString arquivo = ambiente.escreverArquivo(QStringLiteral("siasus.xml"), arquivoNacionalDeInclusoes(quantos));
    TConexaoFirebird::getConexao();
    std::vector<ItemSIASUS> itens;
    QString data;
    QString versao;
    lerArquivoSIASUS(arquivo, itens, data, versao);
    std::vector<Procedimento> procedimentos;
    for (int i = 0; i < quantos; ++i)
        procedimentos.push_back({codigoProcedimentoNacional(i).toStdString(),
                                 QStringLiteral("PROCEDIMENTO %1").arg(i).toStdString(),
                                 {cboProcedimentoNacional(i, 0).toStdString(), cboProcedimentoNacional(i, 1).toStdString()}});
    int inseridos = 0;
    compararComOPiso(estado, {
        .preparar = [&] { apagarLinhas(ambiente); },
        .programa =
            [&] {
                const ContagemSIASUS contagem = aplicarItensSIASUS(itens, &TTransacaoDoChamador::atenderEventos);
                inseridos = 0;
                for (int tipo = 0; tipo < quantidadeTiposSIASUS; ++tipo)
                    inseridos += contagem.inseridos[tipo];
            },
        .piso = [&] { inserirDiretamente(procedimentos); },
        .resultado = [&] { return linhasGravadas(ambiente); },
    });
    if (inseridos != int(itens.size()))
        estado.SkipWithError("nem todos os itens foram gravados");
    estado.counters["itens"] = double(itens.size());
}
BENCHMARK(AplicarArquivoNacional)
    ->Arg(1250)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
