#pragma once

// "Cota de Requisições", a tab of the "Atualização do Sistema" page (hidden
// and disabled): reads the quota text file into the grid. Nothing is stored.

#include <QWidget>
#include <memory>

namespace Ui {
class TAbaCotaRequisicoes;
}

class TAbaCotaRequisicoes : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* nomeAba = "TabSheet13";

    explicit TAbaCotaRequisicoes(QWidget* parent = nullptr);
    ~TAbaCotaRequisicoes() override;

    void JvXPButton43Click();   // "&Localizar"

private:
    std::unique_ptr<Ui::TAbaCotaRequisicoes> ui;
};
