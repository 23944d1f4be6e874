/*
 * Declares the Firebird side of the CBO table's DAO. Callers work through the public TCBODAO
 * interface, while the database helpers come from a private base and stay hidden from them.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/unitCBODAO.h"

class TFirebirdCBODAO : public TCBODAO, private TFirebirdDAO {
public:
    int inserirCBO(const TCBO* cbo) override;
    bool atualizarCBO(const TCBO* cbo) override;
    bool deletarCBO(const QString& codigo) override;
    int deletarTodosCBOs() override;
    /* The caller owns the object returned; the searches below hand back whole lists instead. */
    std::unique_ptr<TCBO> buscarCBOCodigo(const QString& codigo) override;
    Lista<TCBO> buscarCBO(const QString& cns, const QString& cnes, const QString& codigo,
                          const QString& odonto) override;
    Lista<TCBO> buscarCBOsDescricao(const QString& cns, const QString& cnes, const QString& descricao,
                                    const QString& odonto) override;
    Lista<TCBO> buscarTodosCBOs() override;
    Lista<TCBO> buscarCBOsProcedimento(const QString& codproc) override;
    bool existiCBO(const QString& codigo) override;
    TPacoteDados exportarCBOs() override;
};
