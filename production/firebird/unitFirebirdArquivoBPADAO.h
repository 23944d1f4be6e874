#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "production/model/unitArquivoBPADAO.h"

class TFirebirdArquivoBPADAO : public TArquivoBPADAO, private TFirebirdDAO {
public:
    void lerRegistrosBPAI(int mes, int ano, const ReceberRegistroBPAI& receber) override;
    std::vector<TAtendimentoForaBPA> lerAtendimentosForaDosArquivos(int mes, int ano) override;

    // The statement of lerRegistrosBPAI, with its :mes and :ano.
    static QStringList instrucaoRegistrosBPAI();
};
