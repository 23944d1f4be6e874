/*
 * Declares the Firebird implementation of the activity DAO interface.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitAtividadeDAO.h"

/* Private inheritance keeps the database helpers out of callers' reach; they work through
   TAtividadeDAO. A single search hands ownership of its object to the caller. */
class TFirebirdAtividadeDAO : public TAtividadeDAO, private TFirebirdDAO {
public:
    int inserirAtividade(const TAtividade* atividade) override;
    bool deletarAtividade(const QString& codigo) override;
    std::unique_ptr<TAtividade> buscarAtividade(const QString& codigo) override;
    bool atualizarAtividade(const TAtividade* atividade) override;
    Lista<TAtividade> buscarAtividades(const QString& prefixo) override;
    Lista<TAtividade> buscarAtividadesDescricao(const QString& prefixo, const QStringList& codigos) override;
    Lista<TAtividade> buscarTodasAtividade() override;
};
