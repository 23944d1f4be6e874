#pragma once

// The one way the program reaches the desktop and the operating system:
// message boxes, modal forms, file choosers, external programs, the document
// opener, the clock, the end of the application and the program folder.
// Production uses the real desktop; tests install an implementation of their own.

#include <QDateTime>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

class QDialog;
class QPrinter;
class QWidget;

enum class TipoMensagem { Aviso, Erro, Informacao, Pergunta, Caixa };

struct Mensagem {
    TipoMensagem tipo = TipoMensagem::Informacao;
    QString titulo;
    QString texto;
    QMessageBox::StandardButtons botoes = QMessageBox::Ok;
    QMessageBox::StandardButton padrao = QMessageBox::NoButton;
};

struct ChamadaProcesso {
    QString programa;
    QStringList argumentos;
    QString pasta;                    // working folder; empty: the current one
    QProcessEnvironment ambiente;     // the whole environment the program gets
    // A program run to its end that writes nothing for this long is stopped
    // (0: no limit). It gets no input: its standard input is the null device.
    int limiteSilencioMs = 0;
    // Files it creates are readable by the user only.
    bool arquivosPrivados = false;
};

struct ResultadoProcesso {
    bool iniciou = false;
    int codigoSaida = -1;
    QByteArray saida;
    QByteArray erros;
    // Stopped after limiteSilencioMs without a word.
    bool silenciou = false;
    bool sucesso() const { return iniciou && codigoSaida == 0 && !silenciou; }
};

// What the error dialog tells: where a process failed (form and operation),
// the message, and a hint (empty: the dialog keeps its preset one).
struct RelatoErro {
    QString form;
    QString operacao;
    QString mensagem;
    QString dica;
};

enum class TipoEscolha { AbrirArquivo, SalvarArquivo, Pasta };

struct Escolha {
    TipoEscolha tipo = TipoEscolha::AbrirArquivo;
    QString titulo;
    QString pastaInicial;
    QString filtro;
};

class Plataforma {
public:
    virtual ~Plataforma();

    virtual QMessageBox::StandardButton mostrarMensagem(const Mensagem& mensagem) = 0;
    // Shows the program's error dialog (instalarDialogoErro) with these texts;
    // the dialog appends its line to erro.log. With nobody there to see it,
    // or in a program without that dialog, only the line is written.
    virtual void mostrarErro(const RelatoErro& erro);
    // Shows a form of the program modally and returns its result code.
    virtual int executarDialogo(QDialog& dialogo) = 0;
    // Empty text when the user gave up.
    virtual QString escolher(QWidget* pai, const Escolha& escolha) = 0;
    // The print dialog on the printer: false when the user gave up.
    virtual bool escolherImpressora(QWidget* pai, QPrinter& impressora) = 0;
    // A program started runs in a session of its own, with no terminal to ask on.
    // Runs a program to its end; the UI stays responsive meanwhile.
    virtual ResultadoProcesso executarProcesso(const ChamadaProcesso& chamada) = 0;
    // Starts a program and does not wait for it.
    virtual bool iniciarProcesso(const ChamadaProcesso& chamada) = 0;
    virtual bool abrirDocumento(const QString& caminho) = 0;
    virtual QDateTime agora() = 0;
    // Ends the application once the current event has been handled: every
    // window closes and every event loop ends. From then on forms no longer open.
    virtual void encerrarAplicacao() = 0;
    // The end was asked for.
    virtual bool encerrando() const = 0;
    virtual QString caminhoAplicacao() = 0;

    // Nobody is there to answer any more (the program ends on a signal): from
    // now on no box or form opens, and what a box would have said goes to erro.log.
    void silenciar() { silenciada = true; }
    bool silenciosa() const { return silenciada; }

    // The implementation in force (the desktop one unless another was installed).
    static Plataforma& atual();
    // Installs another implementation; returns the one it replaces.
    static std::unique_ptr<Plataforma> instalar(std::unique_ptr<Plataforma> nova);

    // The error dialog of the user interface, which the program installs at
    // start-up for every implementation; it shows itself through
    // executarDialogo. Returns the one it replaces.
    using DialogoErro = void (*)(const RelatoErro&);
    static DialogoErro instalarDialogoErro(DialogoErro dialogo);

private:
    bool silenciada = false;
};

// The real desktop.
class PlataformaDesktop : public Plataforma {
public:
    // The box shown for a message, not shown yet: at least as wide as its
    // title in the application font plus the room the title bar's icon and
    // buttons take, so the title is never cut.
    static std::unique_ptr<QMessageBox> montarCaixa(const Mensagem& mensagem);
    static constexpr int margemTitulo = 120;

    QMessageBox::StandardButton mostrarMensagem(const Mensagem& mensagem) override;
    int executarDialogo(QDialog& dialogo) override;
    QString escolher(QWidget* pai, const Escolha& escolha) override;
    bool escolherImpressora(QWidget* pai, QPrinter& impressora) override;
    ResultadoProcesso executarProcesso(const ChamadaProcesso& chamada) override;
    bool iniciarProcesso(const ChamadaProcesso& chamada) override;
    bool abrirDocumento(const QString& caminho) override;
    QDateTime agora() override;
    void encerrarAplicacao() override;
    bool encerrando() const override { return fimPedido; }
    QString caminhoAplicacao() override;

private:
    bool fimPedido = false;
};

// Shows the error dialog with these texts (Plataforma::mostrarErro); an empty
// hint keeps the preset one.
void exibirErro(const QString& form, const QString& operacao, const QString& mensagem,
                const QString& dica = QString());

// Appends a line to erro.log in the current folder: date and time, form,
// operation and message (its line breaks made blanks: one event, one line).
void registrarNoLogDeErros(const QString& form, const QString& operacao, const QString& mensagem);
// What a box would have said, when boxes no longer open.
void registrarMensagemNaoExibida(const Mensagem& mensagem);

// A check that has shown its warning ends the running event handler with this.
class EAbortoSilencioso : public std::exception {
public:
    const char* what() const noexcept override { return "abortado"; }
};

[[noreturn]] void abortarSilenciosamente();

// Runs an event handler: a silent abort just ends it, any other exception is
// shown in the error box instead of escaping into the event loop.
void executarTratador(const std::function<void()>& tratador);

// Wraps a handler for connect(): connect(bt, &QPushButton::clicked, this, tratador([this]{ ... }));
template <class F>
auto tratador(F f)
{
    return [f = std::move(f)](auto&&...) { executarTratador(f); };
}
