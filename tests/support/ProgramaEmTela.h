#pragma once

#include <QProcess>
#include <QString>

// The built program started as a user starts it: a copy of the executable in a
// program folder of the test's own, on a private X display (Xvfb), with its
// own XDG_RUNTIME_DIR, and driven through the keyboard with xdotool.
class ProgramaEmTela {
public:
    // `pasta` is the program folder (its database, INI and about.xml are the
    // test's business); `executavel`, the program copied into it.
    explicit ProgramaEmTela(const QString& pasta,
                            const QString& executavel = QStringLiteral(KORVA_PASTA_PROGRAMA "/Korva2011"));
    ~ProgramaEmTela();
    ProgramaEmTela(const ProgramaEmTela&) = delete;
    ProgramaEmTela& operator=(const ProgramaEmTela&) = delete;

    // Empty when the display is up and the executable in place; else why not.
    QString falha() const { return motivo; }
    // Starts the program; false when it did not start.
    bool iniciar();
    // Waits for a window whose title matches the regular expression; false when
    // none came before the program ended or a generous limit passed.
    bool esperarJanela(const QString& titulo);
    // Starts the program and waits for a top-level window whose title holds
    // `titulo` to be mapped on the display; the milliseconds from the start to
    // that, or -1 when none came before the program ended or a generous limit.
    double iniciarAteMapear(const QString& titulo);
    // Types into the window that has the focus; `teclas` are xdotool key names.
    void digitar(const QString& texto);
    void teclar(const QString& tecla);
    void sinal(int numero);
    // Waits for the program's end; false when it did not end within a generous limit.
    bool esperarFim();

    QProcess programa;
    // The environment the program starts with (the display and runtime
    // folder are set over it): the test's own unless the test changes it.
    QProcessEnvironment variaveis = QProcessEnvironment::systemEnvironment();

private:
    bool xdotool(const QStringList& argumentos, int limiteMs = 30000);

    QString pastaPrograma;
    QString nomeExecutavel;
    QProcess tela;
    QString display;
    QString motivo;
};
