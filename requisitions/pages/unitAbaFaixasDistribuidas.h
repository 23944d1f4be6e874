#pragma once

// "Requisições Recebidas", a tab of the "Atualização do Sistema" page (hidden
// and disabled): reads a file of ranges distributed to municipalities (with
// its ".md5" digest) and counts the numbers of the station's municipality.
// Nothing is stored.

#include <QWidget>
#include <memory>

namespace Ui {
class TAbaFaixasDistribuidas;
}

class TAbaFaixasDistribuidas : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* nomeAba = "TabSheet11";

    explicit TAbaFaixasDistribuidas(QWidget* parent = nullptr);
    ~TAbaFaixasDistribuidas() override;

    void JvXPButton36Click();   // "&Localizar"
    // Bound to no button: ranges of another municipality are refused with an
    // error each, the numbers of the others counted.
    void btGravarDistribuidasClick();

private:
    std::unique_ptr<Ui::TAbaFaixasDistribuidas> ui;
};
