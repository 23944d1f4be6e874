/*
 * Loads the patient exit entries, or one of them by code, through the DAO from TDAOFactory. Errors
 * end in an error box and a fallback value.
 */
#include "reference/model/codigos/unitSaidaPaciente.h"

#include "core/model/unitEntidade.h"
#include "reference/model/codigos/unitSaidaPacienteDAO.h"

Lista<TSaidaPaciente> TSaidaPaciente::carregarSaidaPaciente()
{
    return operacaoEntidade(&TDAOFactory::getSaidaPacienteDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitSaidaPaciente.carregarSaidaPaciente(param1) "), Lista<TSaidaPaciente>(),
                            [](TSaidaPacienteDAO& dao) { return dao.carregarSaidaPaciente(); });
}

// The lambda captures cod by reference for the DAO call; a failed read gives null.
std::unique_ptr<TSaidaPaciente> TSaidaPaciente::pesquisarSaidaPaciente(const QString& cod)
{
    return operacaoEntidade(&TDAOFactory::getSaidaPacienteDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitSaidaPaciente.pesquisarSaidaPaciente "), nullptr,
                            [&](TSaidaPacienteDAO& dao) { return dao.pesquisarSaidaPaciente(cod); });
}
