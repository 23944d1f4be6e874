/*
 * Declares read-only Firebird access to TSaidaPaciente records behind the TSaidaPacienteDAO
 * interface, inheriting the database helpers privately.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitSaidaPacienteDAO.h"

class TFirebirdSaidaPacienteDAO : public TSaidaPacienteDAO, private TFirebirdDAO {
public:
    Lista<TSaidaPaciente> carregarSaidaPaciente() override;
    std::unique_ptr<TSaidaPaciente> pesquisarSaidaPaciente(const QString& cod) override;
};
