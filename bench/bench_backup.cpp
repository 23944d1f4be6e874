// Backup and restore of a database holding 100,000 extra rows (and a quarter
// and four times that), side by side with their floor (bench/lado_a_lado.h,
// the CPU of gbak counted): through TBackup (gbak run to its end, the
// restore written to a new file, checked as this system's and swapped in)
// against gbak started by hand with QProcess on the same file.
#include "bench/lado_a_lado.h"
#include "core/db/unitBackup.h"
#include "core/platform/unitInstalacao.h"
#include "tests/support/AmbienteTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// One table of our own, filled in one transaction.
bool preencher(AmbienteTeste& ambiente, int totalLinhas)
{
    ambiente.executar(QStringLiteral("CREATE TABLE bench_backup (codigo INTEGER NOT NULL PRIMARY KEY, "
                                     "descricao VARCHAR(60), valor NUMERIC(12,2), dia DATE)"));
    bool ok = true;
    {
        QSqlDatabase conexao = ambiente.verificacao();
        conexao.transaction();
        QSqlQuery query(conexao);
        query.prepare(QStringLiteral("INSERT INTO bench_backup (codigo, descricao, valor, dia) VALUES (?, ?, ?, ?)"));
        const QDate inicio(2010, 1, 1);
        for (int i = 0; i < totalLinhas && ok; ++i) {
            query.bindValue(0, i);
            query.bindValue(1, QStringLiteral("Atendimento número %1 da unidade").arg(i));
            query.bindValue(2, (i % 10000) / 100.0);
            query.bindValue(3, inicio.addDays(i % 365));
            ok = query.exec();
        }
        query.finish();
        ok = conexao.commit() && ok;
    }
    ok = ok && ambiente.consultar(QStringLiteral("SELECT COUNT(*) FROM bench_backup")).toInt() == totalLinhas;
    ambiente.fecharVerificacao();
    return ok;
}

bool gbakManual(const QStringList& argumentos)
{
    const TInstalacao instalacao = TInstalacao::carregar();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ISC_USER"), instalacao.usuario);
    if (!instalacao.senha.isEmpty())
        ambiente.insert(QStringLiteral("ISC_PASSWORD"), instalacao.senha);
    QProcess gbak;
    gbak.setProgram(TBackup::programaGbak());
    gbak.setArguments(argumentos);
    gbak.setProcessEnvironment(ambiente);
    gbak.start();
    return gbak.waitForFinished(-1) && gbak.exitStatus() == QProcess::NormalExit && gbak.exitCode() == 0;
}

// The restore takes only a database of this system at the program's version:
// one user and about.xml's version equal to the database's.
struct Preparado {
    AmbienteTeste ambiente;
    bool pronto = false;
    explicit Preparado(const benchmark::State& estado)
    {
        ambiente.escreverSobre(AmbienteTeste::versaoDoPrograma());
        ambiente.inserirUsuario(QStringLiteral("SUPERVISOR"), QStringLiteral("SENHA"));
        pronto = preencher(ambiente, int(estado.range(0)));
    }
};

void tamanhos(benchmark::internal::Benchmark* b)
{
    b->Arg(25000)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();
}

double megabytes(const QString& arquivo)
{
    return double(QFileInfo(arquivo).size()) / (1024.0 * 1024.0);
}

} // namespace

static void Backup(benchmark::State& estado)
{
    Preparado banco(estado);
    if (!banco.pronto) {
        estado.SkipWithError("não foi possível preencher o banco");
        return;
    }
    QString arquivo;
    const QString manual = banco.ambiente.caminho(QStringLiteral("manual.fbk"));
    compararComOPiso(estado, {
        .programa =
            [&] {
                const TBackup::Resultado resultado = TBackup::fazerBackup();
                if (!resultado.sucesso)
                    throw std::runtime_error(resultado.mensagem.toStdString());
                arquivo = resultado.arquivo;
            },
        .piso =
            [&] {
                QFile::remove(manual);
                if (!gbakManual({QStringLiteral("-v"), QStringLiteral("-b"), banco.ambiente.caminhoBanco(), manual}))
                    throw std::runtime_error("gbak -b falhou");
            },
    });
    estado.counters["fdb_MB"] = megabytes(banco.ambiente.caminhoBanco());
    estado.counters["fbk_MB"] = megabytes(arquivo);
}
BENCHMARK(Backup)->Apply(tamanhos);

// The floor restores into a new file by hand, then puts it in place.
static void Restauracao(benchmark::State& estado)
{
    Preparado banco(estado);
    const TBackup::Resultado backup = banco.pronto ? TBackup::fazerBackup() : TBackup::Resultado();
    if (!backup.sucesso) {
        estado.SkipWithError("sem backup para restaurar");
        return;
    }
    const QString destino = banco.ambiente.caminhoBanco();
    const QString novo = destino + QStringLiteral(".novo");
    compararComOPiso(estado, {
        .programa =
            [&] {
                const TBackup::Resultado resultado = TBackup::restaurar(backup.arquivo);
                if (!resultado.sucesso)
                    throw std::runtime_error(resultado.mensagem.toStdString());
            },
        .piso =
            [&] {
                QFile::remove(novo);
                if (!gbakManual({QStringLiteral("-v"), QStringLiteral("-c"), backup.arquivo, novo}))
                    throw std::runtime_error("gbak -c falhou");
                QFile::remove(destino);
                QFile::rename(novo, destino);
            },
    });
    estado.counters["fdb_MB"] = megabytes(destino);
    // The restored database opens and holds every row.
    estado.counters["linhas"] =
        banco.ambiente.consultar(QStringLiteral("SELECT COUNT(*) FROM bench_backup")).toDouble();
    banco.ambiente.fecharVerificacao();
}
BENCHMARK(Restauracao)->Apply(tamanhos);
