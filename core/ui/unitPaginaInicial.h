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
    explicit TPaginaInicial(QWidget* parent = nullptr);
    ~TPaginaInicial() override;

private:
    std::unique_ptr<Ui::TPaginaInicial> ui;
};
