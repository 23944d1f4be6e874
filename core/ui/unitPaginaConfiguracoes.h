#pragma once

// The "Banco de Dados" page (tsConfiguracoes): where the database file is
// located, the connection tried and the settings saved (a save ends the
// program so that the next start uses them), the backup and restore buttons
// and the runner of the database update scripts. The exchange groups of
// professionals, production and patients sit here too: their features build
// them and the program puts each into its place.

#include <QString>
#include <QWidget>
#include <memory>

class QShowEvent;
class TfrmPrincipal;

namespace Ui {
class TPaginaConfiguracoes;
}

class TPaginaConfiguracoes : public QWidget {
    Q_OBJECT

public:
    // The page goes into this slot of the window's page control.
    static constexpr int indicePagina = 17;

    explicit TPaginaConfiguracoes(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaConfiguracoes() override;

    // The page is shown: the stored settings into the edits when the INI is
    // complete, then the focus on the database path.
    void tsConfiguracoesShow();

    // Connection group
    void JvXPButton39Click();   // "&Localizar"
    void btTestarConexaoClick();
    void btGravarINIClick();
    void JvXPButton40Click();   // "Cancelar"

    // Backup group
    void btBackupDatabaseClick();
    void btRestaurarDatabaseClick();

    // Update scripts group
    void btLocalizaScriptAtualizacaoClick();
    void btAtualizaBancoDadosClick();
    // Both script buttons enabled, the gauge at 0 and no script chosen.
    void limparAtualizacaoBanco();

    // Until the settings are saved the user cannot leave the page: "Cancelar" disabled.
    void bloquearCancelar();
    // What gbak is doing, under the backup buttons; an empty text clears it.
    void mostrarSituacaoBackup(const QString& texto);

    // The boxes where the exchange groups of other features go, top to bottom.
    enum class Lugar { profissionais, producao, pacientes };
    // The group goes into the box of that place, below what the box holds.
    void adicionarGrupo(Lugar lugar, QWidget* grupo);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // The port typed, as a number; a text that is not one raises.
    int portaInformada() const;

    TfrmPrincipal& janela;
    std::unique_ptr<Ui::TPaginaConfiguracoes> ui;
};

// The file the user chose in an open-file chooser (absolute path); empty when
// the user gave up or chose one of another extension (then after the warning
// avisoInvalido). `extensao` in lower case, without the dot.
QString escolherArquivo(QWidget* pagina, const QString& titulo, const QString& pasta, const QString& filtro,
                        const char* extensao, const QString& avisoInvalido);

// Backs the database up with gbak and acts on the window's flagSaida: "S"
// ends the program; "N" tells where the backup went and ends; any other value
// reconnects and goes on. A backup that failed shows gbak's message and is
// never reported as written: with "N" the program stays, connected again.
// True when the backup was written.
bool realizarBackup(TfrmPrincipal& janela);
