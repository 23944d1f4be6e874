/*
 * Abstract searches behind TCID's static methods, with the same names and arguments.
 */
#pragma once

#include "reference/model/unitCID.h"

class TCIDDAO {
public:
    /* Lets an implementation be destroyed correctly through a pointer to this base. */
    virtual ~TCIDDAO() = default;

    virtual Lista<TCID> buscarCIDs(const QString& codigo, const QString& codProcedimento) = 0;
    virtual Lista<TCID> pesquisaremCIDs(const QString& codigo) = 0;
    virtual Lista<TCID> buscarCIDsPorDescricao(const QString& descricao, const QString& codProcedimento) = 0;
    virtual Lista<TCID> buscarTodosCIDs() = 0;
    virtual Lista<TCID> buscarCIDCBO(const QString& descricao, const QString& cbo, const QString& codigo) = 0;
};
