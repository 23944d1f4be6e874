#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// An attendance type (table tipo_atendimento). cod is the number the register
// gives (highest plus one); codValido is what the BPA-I records carry.
class TTipoAtendimento {
public:
    QString getCod() const { return cod; }
    QString getDescricao() const { return descricao; }
    QString getCodValido() const { return codValido; }
    void setCod(const QString& valor) { cod = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }
    void setCodValido(const QString& valor) { codValido = valor; }

    // Rows inserted, confirmed with "Tipo de Atendimento inserido com sucesso!";
    // 0 after the error box.
    static int inserirTipoAtendimento(const TTipoAtendimento* tipo);
    static bool deletarTipoAtendimento(const QString& cod);
    // Also the types the list leaves out (13 to 16).
    static std::unique_ptr<TTipoAtendimento> buscarTipoAtendimento(const QString& cod);
    // True when a row changed, confirmed with "Tipo de Atendimento atualizado com
    // sucesso!"; when none did, a warning says so.
    static bool atualizarTipoAtendimento(const TTipoAtendimento* tipo);
    // Every type but 13 to 16, by code.
    static Lista<TTipoAtendimento> buscarTiposAtendimento();
    // The highest code (0 for an empty table); -1 after the error box.
    static int getMaxCodigo();

private:
    QString cod;
    QString descricao;
    QString codValido;
};
