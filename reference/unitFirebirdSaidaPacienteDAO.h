/*
 * Firebird version of the patient-exit queries: the whole list, or one entry by code.
 */
#pragma once

#include "core/unitFirebirdDAO.h"
#include "reference/unitSaidaPacienteDAO.h"

class TFirebirdSaidaPacienteDAO : public TSaidaPacienteDAO, private TFirebirdDAO {
public:
    Lista<TSaidaPaciente> carregarSaidaPaciente() override;
    std::unique_ptr<TSaidaPaciente> pesquisarSaidaPaciente(const QString& cod) override;
};
