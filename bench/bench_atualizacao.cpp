// The national-table update over a file of full size: 5,000 new procedures,
// each with two occupations and one registration instrument (20,000 items),
// read from the file and applied in one transaction through the entities and
// the national-table writer (an existence test and a write each). Compared
// with inserting the same rows directly: one transaction of prepared inserts.
#include "core/db/unitConexaoFirebird.h"
#include "core/platform/unitUteis.h"
#include "reference/exchange/unitArquivosAtualizacao.h"
#include "tests/support/AmbienteTeste.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int procedimentos = 5000;

QString codigo(int i)
{
    return QStringLiteral("09%1").arg(i, 8, 10, QLatin1Char('0'));
}

QString cbo(int i, int k)
{
    return QStringLiteral("9%1").arg((i * 7 + k * 53) % 300, 5, 10, QLatin1Char('0'));
}

QString escreverArquivo(const AmbienteTeste& ambiente)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?><siasus><versao>1</versao><data>01/2011</data><procedimentos>");
    for (int i = 0; i < procedimentos; ++i)
        xml += QStringLiteral("<p insert=\"true\"><id>%1</id><codigo>%2</codigo><nome>PROCEDIMENTO %1</nome>"
                              "<codigoGrupo>09</codigoGrupo><codigoSubgrupo>01</codigoSubgrupo>"
                              "<complexidade>1</complexidade><valorAmbulatorial>1.25</valorAmbulatorial>"
                              "<valorHospitalar>0</valorHospitalar><valorTotal>1.25</valorTotal>"
                              "<idadeMinima>0</idadeMinima><idadeMaxima>9999</idadeMaxima><sexo>I</sexo></p>")
                   .arg(i)
                   .arg(codigo(i));
    xml += QStringLiteral("</procedimentos><procedimento_cbos>");
    for (int i = 0; i < procedimentos; ++i)
        for (int k = 0; k < 2; ++k)
            xml += QStringLiteral("<r insert=\"true\"><cod_cbo>%1</cod_cbo><cod_procedimento>%2</cod_procedimento></r>")
                       .arg(cbo(i, k), codigo(i));
    xml += QStringLiteral("</procedimento_cbos><procedimento_registros>");
    for (int i = 0; i < procedimentos; ++i)
        xml += QStringLiteral("<r insert=\"true\"><cod_having>1</cod_having><cod_procedimento>%1</cod_procedimento>"
                              "<cod_registro>01</cod_registro></r>")
                   .arg(codigo(i));
    xml += QStringLiteral("</procedimento_registros></siasus>");
    const QString caminho = ambiente.caminho(QStringLiteral("siasus.xml"));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw std::runtime_error("arquivo");
    arquivo.write(xml.toUtf8());
    return caminho;
}

void apagarLinhas(AmbienteTeste& ambiente)
{
    ambiente.executar(QStringLiteral("DELETE FROM procedimento_cbo WHERE cod_procedimento STARTING WITH '09'"));
    ambiente.executar(QStringLiteral("DELETE FROM procedimento_registro WHERE cod_procedimento STARTING WITH '09'"));
    ambiente.executar(QStringLiteral("DELETE FROM procedimento WHERE codproc STARTING WITH '09'"));
}

} // namespace

static void AplicarArquivoNacional(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    const QString arquivo = escreverArquivo(ambiente);
    TConexaoFirebird::getConexao();
    int alterados = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        apagarLinhas(ambiente);
        estado.ResumeTiming();
        std::vector<ItemSIASUS> itens;
        QString data;
        QString versao;
        lerArquivoSIASUS(arquivo, itens, data, versao);
        const ContagemSIASUS contagem = aplicarItensSIASUS(itens);
        alterados = 0;
        for (int tipo = 0; tipo < quantidadeTiposSIASUS; ++tipo)
            alterados += contagem.inseridos[tipo];
    }
    estado.counters["linhas"] = alterados;
}
BENCHMARK(AplicarArquivoNacional)->Unit(benchmark::kMillisecond)->Iterations(2);

static void InserirDiretamente(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    int linhas = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        apagarLinhas(ambiente);
        estado.ResumeTiming();
        QSqlDatabase banco = ambiente.verificacao();
        banco.transaction();
        QSqlQuery p(banco);
        p.prepare(QStringLiteral("INSERT INTO procedimento (codproc, id, nome, cod_grupo, cod_subgrupo, complexidade, "
                                 "vlr_sa, vlr_sh, vlr_tota, idade_min, idade_max, sexo) "
                                 "VALUES (?, ?, ?, '09', '01', '1', 1.25, 0, 1.25, 0, 9999, 'I')"));
        QSqlQuery c(banco);
        c.prepare(QStringLiteral("INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES (?, ?)"));
        QSqlQuery r(banco);
        r.prepare(QStringLiteral(
            "INSERT INTO procedimento_registro (cod_procedimento, cod_registro, cod_having) VALUES (?, '01', 1)"));
        linhas = 0;
        for (int i = 0; i < procedimentos; ++i) {
            p.addBindValue(codigo(i));
            p.addBindValue(i);
            p.addBindValue(QStringLiteral("PROCEDIMENTO %1").arg(i));
            linhas += p.exec();
            for (int k = 0; k < 2; ++k) {
                c.addBindValue(codigo(i));
                c.addBindValue(cbo(i, k));
                linhas += c.exec();
            }
            r.addBindValue(codigo(i));
            linhas += r.exec();
        }
        banco.commit();
    }
    estado.counters["linhas"] = linhas;
}
BENCHMARK(InserirDiretamente)->Unit(benchmark::kMillisecond)->Iterations(2);
