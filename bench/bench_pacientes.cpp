// The PACIENTE.xml import of a file of N patients new to the station, as the
// user runs it ("Importar" of the patient exchange, the file chosen), beside
// InsertSimples: the same rows, already in memory, through one prepared
// INSERT in one transaction. N is 25,000, a quarter of it and four times it.
// Target: the import at most twice the plain INSERT at 100,000 patients, its
// time linear in N and its memory flat.
//
// pico_MB is the growth of the process's peak resident memory during a run
// over what it used before (the file read, the rows sent; for InsertSimples
// the rows are in memory before); por_paciente_B the same divided by N.
#include "bench/memoria.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitPacoteDados.h"
#include "production/exchange/unitIntercambioPacientes.h"
#include "tests/support/AmbienteTeste.h"

#include <QFile>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

const QStringList colunas = {QStringLiteral("COD"),          QStringLiteral("CNS"),
                             QStringLiteral("NOME"),         QStringLiteral("DATANASC"),
                             QStringLiteral("SEXO"),         QStringLiteral("COD_RACA"),
                             QStringLiteral("ETNIA"),        QStringLiteral("COD_MUN"),
                             QStringLiteral("COD_TIPO_LOGRADOURO"), QStringLiteral("DSC_ENDERECO"),
                             QStringLiteral("NUM_NUMERO"),   QStringLiteral("DSC_BAIRRO"),
                             QStringLiteral("NUM_TELEFONE"), QStringLiteral("DSC_COMPLEMENTO"),
                             QStringLiteral("DSC_EMAIL"),    QStringLiteral("NUM_CEP")};

std::vector<QVariant> paciente(int n)
{
    return {n + 1,
            QStringLiteral("7%1").arg(n, 14, 10, QLatin1Char('0')),
            QStringLiteral("PACIENTE %1").arg(n),
            QStringLiteral("05/03/1980"),
            QStringLiteral("F"),
            QStringLiteral("03"),
            QStringLiteral(""),
            QStringLiteral("270430"),
            QStringLiteral("8"),
            QStringLiteral("AVENIDA ALVARO OTACILIO"),
            QString::number(n % 3000),
            QStringLiteral("PONTA VERDE"),
            QStringLiteral("8233334444"),
            QStringLiteral("APTO 201"),
            QStringLiteral("paciente@exemplo.com.br"),
            QStringLiteral("57035000")};
}

QString escreverArquivo(AmbienteTeste& ambiente, int quantos)
{
    std::vector<TCampoPacote> campos;
    for (const QString& nome : colunas) {
        TCampoPacote campo;
        campo.nome = nome;
        campo.largura = 100;
        campos.push_back(campo);
    }
    TPacoteDados pacote(campos);
    for (int n = 0; n < quantos; ++n)
        pacote.adicionarLinha(paciente(n));
    const QString caminho = ambiente.caminho(QStringLiteral("PACIENTE.xml"));
    pacote.gravar(caminho);
    return caminho;
}

// Every patient taken away again, so that each run inserts them all.
void esvaziar(QSqlDatabase* banco)
{
    banco->transaction();
    QSqlQuery(*banco).exec(QStringLiteral("DELETE FROM paciente"));
    banco->commit();
    QSqlQuery varredura(*banco);
    varredura.exec(QStringLiteral("SELECT COUNT(*) FROM paciente"));
    varredura.next();
    banco->commit();
}

// The figures of memory of a benchmark of N rows.
void contarMemoria(benchmark::State& estado, double picoMB, int quantos)
{
    estado.counters["pico_MB"] = picoMB;
    estado.counters["por_paciente_B"] = picoMB * 1024 * 1024 / quantos;
}

} // namespace

static void ImportarPacientes(benchmark::State& estado)
{
    const int quantos = static_cast<int>(estado.range(0));
    AmbienteTeste ambiente;
    const QString arquivo = escreverArquivo(ambiente, quantos);
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    std::unique_ptr<QWidget> grupo(TIntercambioPacientes::montar());
    auto* importar = grupo->findChild<QPushButton*>(QStringLiteral("btnImportarPaciente"));
    double pico = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        esvaziar(banco);
        ambiente.plataforma().mensagens.clear();
        ambiente.plataforma().aoEscolher(arquivo);
        const PicoMemoria memoria;
        estado.ResumeTiming();
        importar->click();
        estado.PauseTiming();
        pico = std::max(pico, memoria.crescimentoMB());
        if (ambiente.plataforma().textosMostrados() != QStringList{QStringLiteral("Importação Realizada com Sucesso!")}) {
            estado.SkipWithError(ambiente.plataforma().textosMostrados().join(QLatin1Char(' ')).toStdString().c_str());
            return;
        }
        estado.ResumeTiming();
    }
    contarMemoria(estado, pico, quantos);
}
BENCHMARK(ImportarPacientes)->Arg(6250)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

static void InsertSimples(benchmark::State& estado)
{
    const int quantos = static_cast<int>(estado.range(0));
    AmbienteTeste ambiente;
    std::vector<std::vector<QVariant>> linhas;
    for (int n = 0; n < quantos; ++n)
        linhas.push_back(paciente(n));
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    double pico = 0;
    for (auto _ : estado) {
        estado.PauseTiming();
        esvaziar(banco);
        const PicoMemoria memoria;
        estado.ResumeTiming();
        banco->transaction();
        QSqlQuery insercao(*banco);
        insercao.prepare(QStringLiteral("INSERT INTO paciente (cod, cns, nome, datanasc, sexo, cod_raca, etnia, "
                                        "cod_mun, cod_tipo_logradouro, dsc_endereco, num_numero, dsc_bairro, "
                                        "num_telefone, dsc_complemento, dsc_email, num_cep) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (const std::vector<QVariant>& valores : linhas) {
            for (std::size_t i = 0; i < valores.size(); ++i)
                insercao.bindValue(static_cast<int>(i), valores[i]);
            if (!insercao.exec()) {
                estado.SkipWithError(insercao.lastError().text().toStdString().c_str());
                return;
            }
        }
        banco->commit();
        estado.PauseTiming();
        pico = std::max(pico, memoria.crescimentoMB());
        estado.ResumeTiming();
    }
    contarMemoria(estado, pico, quantos);
}
BENCHMARK(InsertSimples)->Arg(6250)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
