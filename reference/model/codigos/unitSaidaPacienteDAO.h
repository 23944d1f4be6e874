/*
 * Read-only storage interface for patient exit entries: the full list or one by code.
 */
#pragma once

#include "reference/model/codigos/unitSaidaPaciente.h"

class TSaidaPacienteDAO {
public:
    virtual ~TSaidaPacienteDAO() = default;

    virtual Lista<TSaidaPaciente> carregarSaidaPaciente() = 0;
    virtual std::unique_ptr<TSaidaPaciente> pesquisarSaidaPaciente(const QString& cod) = 0;
};
