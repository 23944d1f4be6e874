// The PACIENTE.xml import of a file of N patients new to the station, as the
// user runs it ("Importar" of the patient exchange, the file chosen), side
// by side with its floor (bench/lado_a_lado.h): the same rows, already in
// memory, through one prepared INSERT of the client library
// (bench/clientefb.h) in one transaction. N is 25,000, a quarter of it and
// four times it. Target: the import at most twice its floor at 100,000
// patients, its time linear in N and its memory flat.
//
// pico_MB is the growth of the process's peak resident memory during a run
// of the import over what it used before (the file read, the rows sent);
// por_paciente_B the same divided by N.
#include "bench/clientefb.h"
#include "bench/lado_a_lado.h"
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

} // namespace

namespace {

// The rows' values ready to be bound, each in its column's type.
std::vector<std::vector<piso::Valor>> valoresProntos(int quantos)
{
    // The whole numbers among the columns: code, municipality, street type, number.
    constexpr bool numero[] = {true,  false, false, false, false, false, false, true,
                               true,  false, true,  false, false, false, false, false};
    std::vector<std::vector<piso::Valor>> linhas;
    for (int n = 0; n < quantos; ++n) {
        std::vector<piso::Valor>& linha = linhas.emplace_back();
        const std::vector<QVariant> valores = paciente(n);
        for (std::size_t i = 0; i < valores.size(); ++i) {
            // An empty ethnicity is stored as null, as the import stores it.
            if (i == 6 && valores[i].toString().isEmpty())
                linha.push_back(piso::nulo());
            else
                linha.push_back(numero[i] ? piso::numero(valores[i].toLongLong()) : piso::texto(valores[i].toString()));
        }
    }
    return linhas;
}

// The floor: the rows in memory through one prepared INSERT, in one transaction.
void inserirDiretamente(const std::vector<std::vector<piso::Valor>>& linhas)
{
    piso::Transacao transacao;
    piso::Instrucao insercao(transacao,
                             "INSERT INTO paciente (cod, cns, nome, datanasc, sexo, cod_raca, etnia, cod_mun, "
                             "cod_tipo_logradouro, dsc_endereco, num_numero, dsc_bairro, num_telefone, "
                             "dsc_complemento, dsc_email, num_cep) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const std::vector<piso::Valor>& valores : linhas) {
        for (std::size_t i = 0; i < valores.size(); ++i)
            insercao.vincular(int(i), valores[i]);
        insercao.executar();
    }
    transacao.confirmar();
}

} // namespace

static void ImportarPacientes(benchmark::State& estado)
{
    const int quantos = static_cast<int>(estado.range(0));
    AmbienteTeste ambiente;
    const QString arquivo = escreverArquivo(ambiente, quantos);
    QSqlDatabase* banco = TConexaoFirebird::getConexao();
    std::unique_ptr<QWidget> grupo(TIntercambioPacientes::montar());
    grupo->show();
    auto* importar = grupo->findChild<QPushButton*>(QStringLiteral("btnImportarPaciente"));
    const std::vector<std::vector<piso::Valor>> linhas = valoresProntos(quantos);
    compararComOPiso(estado, {
        .preparar =
            [&] {
                esvaziar(banco);
                ambiente.plataforma().mensagens.clear();
                ambiente.plataforma().aoEscolher(arquivo);
            },
        .programa =
            [&] {
                importar->click();
                if (ambiente.plataforma().textosMostrados()
                    != QStringList{QStringLiteral("Importação Realizada com Sucesso!")})
                    throw std::runtime_error(
                        ambiente.plataforma().textosMostrados().join(QLatin1Char(' ')).toStdString());
            },
        .piso = [&] { inserirDiretamente(linhas); },
        .resultado =
            [&] {
                const QStringList linhasGravadas = ambiente.linhas(QStringLiteral("SELECT * FROM paciente ORDER BY cod"));
                ambiente.fecharVerificacao();
                return linhasGravadas;
            },
    });
    estado.counters["por_paciente_B"] = estado.counters["pico_MB"] * 1024 * 1024 / quantos;
}
BENCHMARK(ImportarPacientes)->Arg(6250)->Arg(25000)->Arg(100000)->Iterations(4)->Unit(benchmark::kMillisecond)->UseManualTime();
