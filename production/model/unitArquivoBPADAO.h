#pragma once

#include "production/model/unitAtendimentoIndividualizado.h"
#include "production/model/unitPaciente.h"

#include <QString>
#include <functional>
#include <vector>

// An attendance of the competence that neither BPA file carries, with what
// decides which file an attendance goes to.
struct TAtendimentoForaBPA {
    QString codigo;
    QString cnes;
    QString nome;
    QString cnsPaciente;
    QString procedimento;
    QString isOdonto;
    QString racaCor;                 // the stored code
    bool racaCadastrada = false;     // raca_cor has that code
    bool procedimentoCadastrado = false;
    int instrumentos = 0;            // registration instruments of the procedure
    bool individualizado = false;    // one of them is "02"
};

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

    // The attendances of the competence that are neither in the BPA-I
    // selection nor among the rows the BPA-C aggregation reads, by CNES and
    // code. Raises when the read fails.
    virtual std::vector<TAtendimentoForaBPA> lerAtendimentosForaDosArquivos(int mes, int ano) = 0;
};
