/*
 * Declares Firebird access to TTipoAtendimento records behind the TTipoAtendimentoDAO interface.
 * Codes are passed as text even though the exact lookups bind integers.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitTipoAtendimentoDAO.h"

class TFirebirdTipoAtendimentoDAO : public TTipoAtendimentoDAO, private TFirebirdDAO {
public:
    int inserirTipoAtendimento(const TTipoAtendimento* tipo) override;
    bool deletarTipoAtendimento(const QString& cod) override;
    std::unique_ptr<TTipoAtendimento> buscarTipoAtendimento(const QString& cod) override;
    bool atualizarTipoAtendimento(const TTipoAtendimento* tipo) override;
    Lista<TTipoAtendimento> buscarTiposAtendimentoCodigo(const QString& prefixo) override;
    /* Leaves out codes 13 to 16, so it is not the complete table. */
    Lista<TTipoAtendimento> buscarTiposAtendimento() override;
    int getMaxCodigo() override;
};
