#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TPaginaInicial;
}

// The home page: whether the station is open for recording production, for
// which competence and in which role, and the program version. The window's
// ConfigurarStatusSistema and carregarVersaoSistema fill it.
class TPaginaInicial : public QWidget {
    Q_OBJECT

public:
    // The page goes into this slot of the window's page control.
    static constexpr int indicePagina = 0;

    explicit TPaginaInicial(QWidget* parent = nullptr);
    ~TPaginaInicial() override;

    // Open (ready to record the month's production) or closed (waiting for a
    // competence): the description and the picture of the program folder.
    void mostrarSituacao(bool aberto);
    // The line of the station's role and competence.
    void mostrarPapel(const QString& texto);
    // The module's name and "Versão " + the version.
    void mostrarVersao(const QString& modulo, const QString& versao);
    // The five characters of the version shown after "Versão ".
    QString versaoMostrada() const;

private:
    std::unique_ptr<Ui::TPaginaInicial> ui;
};
