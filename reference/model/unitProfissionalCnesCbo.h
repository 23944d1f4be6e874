#pragma once

#include "core/db/unitLista.h"

#include <QString>

// A link of a professional to an establishment (its CNES with check digit)
// and an occupation; the three codes together identify it. The corporate
// name and the occupation's description come only with the link listing.
class TProfissionalCnesCbo {
public:
    QString getCodProfissional() const { return codProfissional; }
    QString getCodCnes() const { return codCnes; }
    QString getCodCbo() const { return codCbo; }
    QString getRazaoSocial() const { return razaoSocial; }
    QString getDescricaoCbo() const { return descricaoCbo; }
    void setCodProfissional(const QString& valor) { codProfissional = valor; }
    void setCodCnes(const QString& valor) { codCnes = valor; }
    void setCodCbo(const QString& valor) { codCbo = valor; }
    void setRazaoSocial(const QString& valor) { razaoSocial = valor; }
    void setDescricaoCbo(const QString& valor) { descricaoCbo = valor; }

    // Saves the link (an identical one is left as it is); on failure the "Erro" box.
    static void gravarProfissionalCnesCbo(const TProfissionalCnesCbo* link);
    // Rows deleted, -1 on failure (after the "Erro" box). Tells the user
    // whether a link went.
    static int deletarProfissionalCnesCbo(const TProfissionalCnesCbo* link);
    // On failure the "Erro" box, then the running handler ends.
    static void deletarTodosProfissionaisCnesCbo();
    static Lista<TProfissionalCnesCbo> pesquisarProfissionaisCnesCbo();

private:
    QString codProfissional;
    QString codCnes;
    QString codCbo;
    QString razaoSocial;
    QString descricaoCbo;
};
