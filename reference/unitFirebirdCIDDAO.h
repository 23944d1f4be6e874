/*
 * Declares the Firebird version of the CID lookups. Callers work through TCIDDAO; the private
 * TFirebirdDAO base is a detail they cannot convert to or call.
 */
#pragma once

#include "core/unitFirebirdDAO.h"
#include "reference/unitCIDDAO.h"

class TFirebirdCIDDAO : public TCIDDAO, private TFirebirdDAO {
public:
    Lista<TCID> buscarCIDs(const QString& codigo, const QString& codProcedimento) override;
    Lista<TCID> pesquisaremCIDs(const QString& codigo) override;
    Lista<TCID> buscarCIDsPorDescricao(const QString& descricao, const QString& codProcedimento) override;
    Lista<TCID> buscarTodosCIDs() override;
    Lista<TCID> buscarCIDCBO(const QString& descricao, const QString& cbo, const QString& codigo) override;
};
