#pragma once

// The tab "Tulpe2005" (TabSheet15) of the "Atualização do Sistema" page: the
// import, done once, of the requisition ranges registered as received in the
// earlier version.

#include "requisitions/exchange/unitApoioAoSistema.h"

#include <QWidget>
#include <memory>

class TfrmPrincipal;

namespace Ui {
class TAbaTulpe2005;
}

class TAbaTulpe2005 : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* nomeAba = "TabSheet15";

    explicit TAbaTulpe2005(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TAbaTulpe2005() override;

    void RestaurarTulpe2005Click();

private:
    std::unique_ptr<Ui::TAbaTulpe2005> ui;
    TApoioAoSistema apoio;
};
