#pragma once

// The window with a station of 03/2010 in Porto Alegre and an establishment
// of it (CNES 2345678) and one of another municipality (7654321): the ground
// of the production maps' pages, opened through their items of the
// "Produção Mensal" bar (not shown to the user).

#include "tests/support/TesteComJanela.h"

#include <initializer_list>
#include <utility>

class TesteMapas : public TesteComJanela {
protected:
    TesteMapas() { direitos = Direitos::ItensDoKorva; }
    void SetUp() override;

    static inline const QString cnes = QStringLiteral("2345678");
    static inline const QString cnesDeFora = QStringLiteral("7654321");

    // Triggers the item, which shows the competence and opens the page of that tab.
    void abrir(int item, const QString& aba);
    // The caption of the tab.
    QString legenda(const QString& aba) const;
    // Types the fields in order, stopping before the field named `ate`.
    void preencherAte(std::initializer_list<std::pair<const char*, QString>> campos, const char* ate);
    // Clears the page's entry fields as the program does after a save (mode 0).
    void limparPagina(const QString& aba);
    // The station with no competence open.
    void fecharEstacao();
    // Clicks the button with the answers to the questions it will ask; the texts shown.
    QStringList clicarRespondendo(const QString& botao, std::initializer_list<QMessageBox::StandardButton> respostas = {});
};
