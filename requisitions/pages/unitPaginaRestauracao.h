#pragma once

// Page 14 of the main window, "Restauração" (TabSheet7): the restores of a
// local production copy and of a provider's production. No navigation item
// opens the page.

#include "requisitions/exchange/unitApoioAoSistema.h"

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TPaginaRestauracao;
}

class TPaginaRestauracao : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 14;

    explicit TPaginaRestauracao(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaRestauracao() override;

    // The local production copy; afterwards the home/status page is rebuilt.
    void SpeedButton4Click();
    // The provider's production.
    void SpeedButton6Click();
    // "Cancelar", as on the support-station page.
    void JvXPButton19Click();

private:
    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaRestauracao> ui;
    TApoioAoSistema apoio;
};
