#pragma once

// "Inserir Novas Faixas de Requisição", a tab of the "Atualização do Sistema"
// page: reads a file of the state's requisition ranges (with its ".md5"
// digest) into the grid, and "&Gravar" replaces every stored range by the
// grid's.

#include <QWidget>
#include <memory>

namespace Ui {
class TAbaInserirFaixas;
}

class TAbaInserirFaixas : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* nomeAba = "TabSheet8";

    explicit TAbaInserirFaixas(QWidget* parent = nullptr);
    ~TAbaInserirFaixas() override;

    void JvXPButton11Click();   // "&Localizar"
    void btGravarFaixasClick();

private:
    std::unique_ptr<Ui::TAbaInserirFaixas> ui;
};
