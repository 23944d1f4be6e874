/*
 * Hands the index lookup to the helper that received requisitions also use.
 */
#include "requisitions/model/unitRequisicaoRejeitada.h"

#include "requisitions/model/unitListaProcedimentos.h"

TProcedimento* TRequisicaoRejeitada::getProcedimento(int indice) const
{
    return procedimentoNaPosicao(procedimentos, indice);
}
