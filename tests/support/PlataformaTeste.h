#pragma once

#include "core/platform/unitPlataforma.h"

#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

// The platform of the tests: records every prompt, dialog, process and
// document, answers questions and drives dialogs as the test scripted, and
// never blocks. A question nobody scripted fails the test.
class PlataformaTeste : public Plataforma {
public:
    explicit PlataformaTeste(const QString& pastaPrograma);

    QMessageBox::StandardButton mostrarMensagem(const Mensagem& mensagem) override;
    // Recorded, then shown as on the desktop: the error dialog through executarDialogo.
    void mostrarErro(const RelatoErro& erro) override;
    int executarDialogo(QDialog& dialogo) override;
    QString escolher(QWidget* pai, const Escolha& escolha) override;
    // Counted; with impressaoPDF set the printer writes that PDF file and the
    // dialog is confirmed, else the user gives up.
    bool escolherImpressora(QWidget* pai, QPrinter& impressora) override;
    ResultadoProcesso executarProcesso(const ChamadaProcesso& chamada) override;
    bool iniciarProcesso(const ChamadaProcesso& chamada) override;
    bool abrirDocumento(const QString& caminho) override;
    QDateTime agora() override { return relogio; }
    // As on the desktop: once the running event is done every window is closed
    // (each gets its close event), and from then on forms no longer open.
    void encerrarAplicacao() override;
    bool encerrando() const override { return encerrada; }
    QString caminhoAplicacao() override { return pastaPrograma; }

    // The answer to the next question shown.
    void responder(QMessageBox::StandardButton resposta) { respostas.push_back(resposta); }
    // Drives the next modal dialog shown (it is visible meanwhile); returns its
    // result. A wait dialog ("Aguarde") nobody scripted runs as on the desktop,
    // until it closes itself.
    void aoAbrirDialogo(std::function<int(QDialog&)> acao) { acoesDialogo.push_back(std::move(acao)); }
    // The path the next file or folder chooser returns (empty: the user gave up).
    void aoEscolher(const QString& caminho) { escolhas.push_back(caminho); }

    // Texts of the messages shown, in order.
    QStringList textosMostrados() const;
    // Lets the end asked for run to its close of the windows (the test then
    // starts afresh: the end is forgotten, and the windows it wants again it shows).
    void concluirEncerramento();

    QString pastaPrograma;
    QDateTime relogio = QDateTime(QDate(2010, 3, 5), QTime(14, 30, 0));
    bool encerrada = false;
    std::vector<Mensagem> mensagens;
    std::vector<RelatoErro> erros;      // what the error box was given, in order
    QStringList dialogosMostrados;      // class names of the dialogs shown
    std::vector<Escolha> escolhasPedidas;
    int impressorasPedidas = 0;
    QString impressaoPDF;
    std::vector<ChamadaProcesso> processos;
    std::vector<ChamadaProcesso> processosIniciados;
    QStringList documentosAbertos;
    // Stands in for running programs when set; otherwise they really run.
    std::function<ResultadoProcesso(const ChamadaProcesso&)> simularProcesso;
    // gbak making a backup: writes its file (the last argument) while
    // *consegue holds, else fails with an I/O error and writes nothing.
    void simularGbak(const bool* consegue);

private:
    QTimer fechamento;
    std::deque<QMessageBox::StandardButton> respostas;
    std::deque<std::function<int(QDialog&)>> acoesDialogo;
    std::deque<QString> escolhas;
};
