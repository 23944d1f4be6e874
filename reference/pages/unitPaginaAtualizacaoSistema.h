#pragma once

// Page 12 of the main window, "Atualização do Sistema" (TabSheet3): brings
// the state's list of health units and the national (SIA/SUS) tables up to
// date from update files that come with an ".md5" digest. Each tab loads a
// file ("Localizar"), shows what it holds and applies it ("Gravar"), then
// writes the file's version and date into about/about.xml. No navigation
// item opens the page.

#include "reference/exchange/unitArquivosAtualizacao.h"

#include <QWidget>
#include <memory>
#include <vector>

class TfrmPrincipal;

namespace Ui {
class TPaginaAtualizacaoSistema;
}

class TPaginaAtualizacaoSistema : public QWidget {
    Q_OBJECT

public:
    static constexpr int indicePagina = 12;

    explicit TPaginaAtualizacaoSistema(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaAtualizacaoSistema() override;

    // Health units
    void JvXPButton26Click();   // "&Localizar"
    void btGravarUnidadeSaudeClick();
    // National tables
    void JvXPButton28Click();   // "&Localizar"
    void btGravarSIASUSClick();
    // "&Cancelar": back to the home page, the user's rights applied again.
    void JvXPButton6Click();

    // A tab of another feature joins the page's tabs at their end, under that
    // object name and caption, its tab shown and usable as asked.
    void adicionarAba(QWidget* aba, const QString& nome, const QString& titulo, bool visivel, bool habilitado);

private:
    void prepararGradeSIASUS();
    void prepararGradeUnidades();
    void descartarUnidades();
    void descartarSIASUS();

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaAtualizacaoSistema> ui;

    // The file loaded and verified since the last "Gravar"; only it is applied.
    std::vector<UnidadeSaudeMarcada> unidades;
    QString versaoUnidades;
    QString dataUnidades;
    std::vector<ItemSIASUS> itensSIASUS;
    QString versaoSIASUS;
    QString dataSIASUS;
};
