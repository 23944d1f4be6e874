#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "production/model/unitPacienteDAO.h"

class TFirebirdPacienteDAO : public TPacienteDAO, private TFirebirdDAO {
public:
    std::unique_ptr<TPaciente> buscarPacientes(const QString& cns) override;
    Lista<TPaciente> buscarPaciente(const QString& codigo, const QString& nome) override;
    std::unique_ptr<TPaciente> consultarPaciente(const QString& codigo) override;
    Lista<TPaciente> carregarPaciente() override;
    void deletarTodosPacientes() override;
    int getMaxCodigo() override;
    bool isExisteCNSPacienteJaCadastrado(const QString& cns) override;
    QString obterCodigoDoPaciente(const QString& cns) override;
    int inserirPaciente(const TPaciente* paciente) override;
    int atualizarPaciente(const TPaciente* paciente) override;
    TPacoteDados lerPacotePacientes() override;

    // The INSERT of a new patient under his own code, with its values; every
    // value checked as the save checks it (raises before anything is written).
    static QStringList instrucaoInsercao(const TPaciente& paciente, Parametros& parametros);
};
