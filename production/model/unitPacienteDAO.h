#pragma once

#include "core/db/unitPacoteDados.h"
#include "production/model/unitPaciente.h"

#include <functional>

class TPacienteDAO {
public:
    virtual ~TPacienteDAO() = default;

    virtual std::unique_ptr<TPaciente> buscarPacientes(const QString& cns) = 0;
    virtual Lista<TPaciente> buscarPaciente(const QString& codigo, const QString& nome) = 0;
    virtual std::unique_ptr<TPaciente> consultarPaciente(const QString& codigo) = 0;
    virtual Lista<TPaciente> carregarPaciente() = 0;
    virtual void deletarTodosPacientes() = 0;
    virtual int getMaxCodigo() = 0;
    virtual bool isExisteCNSPacienteJaCadastrado(const QString& cns) = 0;
    virtual QString obterCodigoDoPaciente(const QString& cns) = 0;
    // The code the patient's row keeps; -1 without a patient.
    virtual int inserirPaciente(const TPaciente* paciente) = 0;
    // Rows changed by the update of the patient's code; -1 without a patient.
    virtual int atualizarPaciente(const TPaciente* paciente) = 0;
    // Every patient as a data packet (fields COD, CNS, NOME, DATANASC, SEXO,
    // COD_RACA, ETNIA, COD_MUN, COD_TIPO_LOGRADOURO, DSC_ENDERECO, NUM_NUMERO,
    // DSC_BAIRRO, NUM_TELEFONE, DSC_COMPLEMENTO, DSC_EMAIL, NUM_CEP), by code.
    virtual TPacoteDados lerPacotePacientes() = 0;
    // The patients that proximo gives, one at a time until it answers false,
    // whose CNS no patient has, each under the next free code, in one
    // transaction (the caller's when one is open): a CNS already stored, also
    // by another station while this ran, is skipped and the stored patient
    // left as it is, but for the ethnicity of an indigenous one (race 05)
    // stored without it, which takes the one given. progresso(feitos, total)
    // after each. The patients inserted; raises on any failure (proximo's
    // too), with nothing written.
    virtual int importarPacientes(const std::function<bool(TPaciente&)>& proximo, int total,
                                  const std::function<void(int, int)>& progresso) = 0;
};
