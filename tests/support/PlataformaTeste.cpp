/*
 * Replaces the user and the desktop with queues filled by the test and lists it can inspect
 * afterwards. Each prompt is recorded, then takes the front of its queue of answers, dialog
 * actions or paths, so a test must queue them in the order the prompts will come. When silent, or
 * for dialogs and choosers once the end was asked for, calls return a refusal and leave the queues
 * untouched.
 */
#include "tests/support/PlataformaTeste.h"

#include "core/ui/unitFrmAguarde.h"

#include <QApplication>
#include <QTest>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <gtest/gtest.h>

PlataformaTeste::PlataformaTeste(const QString& pastaPrograma)
    : pastaPrograma(pastaPrograma)
{
    // A zero interval fires only when control is back in the event loop, so the windows close
    // after the event that asked for the end.
    fechamento.setSingleShot(true);
    fechamento.setInterval(0);
    QObject::connect(&fechamento, &QTimer::timeout, [] { QApplication::closeAllWindows(); });
}

void PlataformaTeste::encerrarAplicacao()
{
    encerrada = true;
    fechamento.start();
}

// Runs the event loop until the timer has fired; without a pending end it returns at once.
void PlataformaTeste::concluirEncerramento()
{
    EXPECT_TRUE(QTest::qWaitFor([this] { return !fechamento.isActive(); }));
    encerrada = false;
}

QMessageBox::StandardButton PlataformaTeste::mostrarMensagem(const Mensagem& mensagem)
{
    if (silenciosa()) {
        registrarMensagemNaoExibida(mensagem);
        return QMessageBox::NoButton;
    }
    mensagens.push_back(mensagem);
    // Any message takes a queued answer, not just a question.
    if (!respostas.empty()) {
        const auto resposta = respostas.front();
        respostas.pop_front();
        return resposta;
    }
    if (mensagem.tipo == TipoMensagem::Pergunta) {
        ADD_FAILURE() << "Pergunta sem resposta prevista: " << mensagem.texto.toStdString();
        return QMessageBox::NoButton;
    }
    return QMessageBox::Ok;
}

// A silent error is left out of the list but still goes through the base class.
void PlataformaTeste::mostrarErro(const RelatoErro& erro)
{
    if (!silenciosa())
        erros.push_back(erro);
    Plataforma::mostrarErro(erro);
}

int PlataformaTeste::executarDialogo(QDialog& dialogo)
{
    if (encerrada || silenciosa())
        return QDialog::Rejected;
    dialogosMostrados << QString::fromLatin1(dialogo.metaObject()->className());
    // With an action queued, a wait dialog takes it like any other dialog.
    if (acoesDialogo.empty() && qobject_cast<TfrmAguarde*>(&dialogo))
        return dialogo.exec();
    dialogo.show();
    QCoreApplication::processEvents();
    int resultado = QDialog::Rejected;
    if (!acoesDialogo.empty()) {
        // Taken off the queue before it runs, so a dialog opened from inside the action gets the
        // next action and not this one again.
        const auto acao = std::move(acoesDialogo.front());
        acoesDialogo.pop_front();
        resultado = acao(dialogo);
    }
    dialogo.hide();
    return resultado;
}

QString PlataformaTeste::escolher(QWidget*, const Escolha& escolha)
{
    if (encerrada || silenciosa())
        return {};
    escolhasPedidas.push_back(escolha);
    if (escolhas.empty())
        return {};
    const QString caminho = escolhas.front();
    escolhas.pop_front();
    return caminho;
}

bool PlataformaTeste::escolherImpressora(QWidget*, QPrinter& impressora)
{
    if (encerrada || silenciosa())
        return false;
    ++impressorasPedidas;
    // The path stays set, so it also answers later print requests.
    if (impressaoPDF.isEmpty())
        return false;
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(impressaoPDF);
    return true;
}

ResultadoProcesso PlataformaTeste::executarProcesso(const ChamadaProcesso& chamada)
{
    processos.push_back(chamada);
    if (simularProcesso)
        return simularProcesso(chamada);
    return PlataformaDesktop().executarProcesso(chamada);
}

bool PlataformaTeste::iniciarProcesso(const ChamadaProcesso& chamada)
{
    processosIniciados.push_back(chamada);
    return true;
}

bool PlataformaTeste::abrirDocumento(const QString& caminho)
{
    documentosAbertos << caminho;
    return true;
}

QStringList PlataformaTeste::textosMostrados() const
{
    QStringList textos;
    for (const Mensagem& mensagem : mensagens)
        textos << mensagem.texto;
    return textos;
}

// The pointer is read at each call, not here: the test can switch between success and failure
// midway, and the bool must outlive the simulation.
void PlataformaTeste::simularGbak(const bool* consegue)
{
    simularProcesso = [consegue](const ChamadaProcesso& chamada) {
        ResultadoProcesso resultado;
        resultado.iniciou = true;
        resultado.codigoSaida = 1;
        resultado.erros = "gbak: I/O error";
        if (*consegue) {
            QFile arquivo(chamada.argumentos.last());
            EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
            arquivo.write("backup");
            resultado.codigoSaida = 0;
            resultado.erros.clear();
        }
        return resultado;
    };
}
