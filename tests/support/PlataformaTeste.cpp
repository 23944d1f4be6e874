#include "tests/support/PlataformaTeste.h"

#include <QCoreApplication>
#include <QDialog>
#include <gtest/gtest.h>

PlataformaTeste::PlataformaTeste(const QString& pastaPrograma)
    : pastaPrograma(pastaPrograma)
{
}

QMessageBox::StandardButton PlataformaTeste::mostrarMensagem(const Mensagem& mensagem)
{
    mensagens.push_back(mensagem);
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

int PlataformaTeste::executarDialogo(QDialog& dialogo)
{
    dialogosMostrados << QString::fromLatin1(dialogo.metaObject()->className());
    dialogo.show();
    QCoreApplication::processEvents();
    int resultado = QDialog::Rejected;
    if (!acoesDialogo.empty()) {
        const auto acao = std::move(acoesDialogo.front());
        acoesDialogo.pop_front();
        resultado = acao(dialogo);
    }
    dialogo.hide();
    return resultado;
}

QString PlataformaTeste::escolher(QWidget*, const Escolha& escolha)
{
    escolhasPedidas.push_back(escolha);
    if (escolhas.empty())
        return {};
    const QString caminho = escolhas.front();
    escolhas.pop_front();
    return caminho;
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
