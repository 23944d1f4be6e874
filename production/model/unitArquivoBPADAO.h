#pragma once

#include "production/model/unitAtendimentoIndividualizado.h"
#include "production/model/unitPaciente.h"

#include <functional>

// What the BPA files read from the database in one pass.
class TArquivoBPADAO {
public:
    virtual ~TArquivoBPADAO() = default;

    // Each row of the competence's BPA-I selection, in its order (CNES, then
    // professional CNS, then code), with the register's patient of its CNS
    // (nothing when the row has no CNS or no patient has it), handed to
    // receber as it is read. The attendance's RacaCor is the race's
    // description. Raises when the read fails, also midway.
    using ReceberRegistroBPAI = std::function<void(const TAtendimentoIndividualizado&, const TPaciente*)>;
    virtual void lerRegistrosBPAI(int mes, int ano, const ReceberRegistroBPAI& receber) = 0;
};
