// One station of the two-station production tests: connects to the server
// named on its command line, waits for "vai" on its input, then either saves
// the attendances and patients it was asked for through the entities, as the
// attendance page does, printing the codes it got, or (given a PACIENTE.xml
// instead of a count) imports that file through the "Importar" button of the
// patient exchange, printing the boxes shown, or (given a production file,
// "VOQ_...xml") imports it into the competence 03/2010 of municipality
// 270430, printing "importado" and then "esperas <n>", n the times its
// connection waited on the server for a row another transaction held, or
// why it was refused. Ends with 1 on any failure. With "segurar" after the
// label, a station saving attendances keeps the transaction of its first one
// open, its codes taken and its rows written, prints "segurando" and commits
// only once it reads another line.
//
//   korva_estacao_producao <folder> <database> <port> <attendances | file.xml> <label> [segurar]
#include "app/componentes.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitFirebirdDAO.h"
#include "core/platform/unitArquivoINI.h"
#include "core/platform/unitInstalacao.h"
#include "production/exchange/unitImportacaoExportacaoProducao.h"
#include "production/exchange/unitIntercambioPacientes.h"
#include "production/model/unitAtendimentoIndividualizado.h"
#include "production/model/unitPaciente.h"
#include "tests/support/PlataformaTeste.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

// How many times this station's connection has waited for a row that another
// transaction held (a row locked, a key written and not committed), as the
// server counts them for the attachment in its monitoring tables.
qint64 esperasDaConexao()
{
    QSqlQuery consulta(*TConexaoFirebird::getConexao());
    if (!consulta.exec(QStringLiteral("SELECT r.mon$record_waits FROM mon$attachments a"
                                      " JOIN mon$record_stats r ON r.mon$stat_id = a.mon$stat_id"
                                      " WHERE a.mon$attachment_id = CURRENT_CONNECTION"))
        || !consulta.next())
        throw std::runtime_error("estatísticas da conexão: " + consulta.lastError().text().toStdString());
    return consulta.value(0).toLongLong();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplicacao(argc, argv);
    TInstalacao::prepararLocalidade();
    instalarComponentes();
    const QStringList argumentos = aplicacao.arguments();
    if (argumentos.size() != 6 && (argumentos.size() != 7 || argumentos[6] != QLatin1String("segurar"))) {
        std::cerr << "uso: korva_estacao_producao pasta banco porta atendimentos rotulo [segurar]\n";
        return 2;
    }
    const bool segurar = argumentos.size() == 7;
    const QString pasta = argumentos[1];
    const int quantos = argumentos[4].toInt();
    const QString rotulo = argumentos[5];
    auto* plataforma = new PlataformaTeste(pasta);
    Plataforma::instalar(std::unique_ptr<Plataforma>(plataforma));
    {
        TArquivoINI ini;
        ini.setDatabase(argumentos[2]);
        ini.setHostname(QStringLiteral("127.0.0.1"));
        ini.setPorta(argumentos[3].toInt());
        ini.gravarConfiguracao();
    }
    // Connected and ready: the test starts both stations together.
    std::cout << "pronta " << TAtendimentoIndividualizado::getMaxCodigo() << std::endl;
    std::string linha;
    std::getline(std::cin, linha);

    if (QFileInfo(argumentos[4]).fileName().startsWith(QLatin1String("VOQ_"))) {
        try {
            TImportacaoExportacaoProducao::importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal(
                argumentos[4], {}, QStringLiteral("270430"), QStringLiteral("03"), QStringLiteral("2010"));
            std::cout << "importado" << std::endl;
            std::cout << "esperas " << esperasDaConexao() << std::endl;
        } catch (const std::exception& erro) {
            std::cout << erro.what() << std::endl;
            return 1;
        }
        return 0;
    }
    if (argumentos[4].endsWith(QLatin1String(".xml"))) {
        std::unique_ptr<QWidget> grupo(TIntercambioPacientes::montar());
        plataforma->aoEscolher(argumentos[4]);
        grupo->findChild<QPushButton*>(QStringLiteral("btnImportarPaciente"))->click();
        for (const QString& texto : plataforma->textosMostrados())
            std::cout << texto.toStdString() << std::endl;
        return 0;
    }

    try {
        for (int i = 0; i < quantos; ++i) {
            TAtendimentoIndividualizado a;
            a.setCnes(QStringLiteral("9820021"));
            a.setNome(QStringLiteral("%1 %2").arg(rotulo).arg(i));
            a.setSexo(QStringLiteral("F"));
            a.setRacaCor(QStringLiteral("01"));
            a.setProcedimento(QStringLiteral("0301010072"));
            a.setCnsProfissional(QStringLiteral("980016287390004"));
            // The same twenty patients from both stations, each saved again and again.
            const QString cns = QStringLiteral("8980011606600%1").arg(i % 20, 2, 10, QLatin1Char('0'));
            a.setCnsPaciente(cns);
            a.setQuantidade(QStringLiteral("1"));
            a.setCodMunicipio(QStringLiteral("431490"));
            a.setCodPrograma(QStringLiteral("0"));
            a.setMes(QStringLiteral("3"));
            a.setAno(QStringLiteral("2010"));
            a.setIsOdonto(QStringLiteral("0"));
            TPaciente p;
            p.setCNS(cns);
            p.setNome(QStringLiteral("PACIENTE %1").arg(i % 20));
            p.getMunicipio().setCodigo(QStringLiteral("431490"));
            const int codigo = emUmaTransacao([&] {
                const int c = TAtendimentoIndividualizado::gravarAtendimentoIndividualizado(&a);
                TPaciente::inserirPaciente(&p);
                if (segurar && i == 0) {
                    std::cout << "segurando" << std::endl;
                    std::getline(std::cin, linha);
                }
                return c;
            });
            std::cout << codigo << '\n';
        }
    } catch (...) {
        for (const Mensagem& m : plataforma->mensagens)
            std::cerr << m.texto.simplified().toStdString() << '\n';
        return 1;
    }
    for (const Mensagem& m : plataforma->mensagens)
        std::cerr << m.texto.toStdString() << '\n';
    return plataforma->mensagens.empty() ? 0 : 1;
}
