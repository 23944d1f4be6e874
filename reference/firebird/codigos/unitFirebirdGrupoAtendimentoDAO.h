/*
 * Declares Firebird access to TGrupoAtendimento records behind the TGrupoAtendimentoDAO interface,
 * with the TFirebirdDAO helpers inherited privately.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitGrupoAtendimentoDAO.h"

class TFirebirdGrupoAtendimentoDAO : public TGrupoAtendimentoDAO, private TFirebirdDAO {
public:
    /* Returns -1 for a null group, unlike the update, which returns false. */
    int inserirGrupoAtendimento(const TGrupoAtendimento* grupo) override;
    bool deletarGrupoAtendimento(const QString& codigo) override;
    /* Null when no row has this code; the caller owns the result. */
    std::unique_ptr<TGrupoAtendimento> buscarGrupoAtendimento(const QString& codigo) override;
    bool atualizarGrupoAtendimento(const TGrupoAtendimento* grupo) override;
    Lista<TGrupoAtendimento> buscarGruposAtendimentoCodigo(const QString& prefixo) override;
    Lista<TGrupoAtendimento> buscarGruposAtendimento(const QString& codigo, const QString& descricao) override;
    Lista<TGrupoAtendimento> buscarTodosGruposAtendimento() override;
};
