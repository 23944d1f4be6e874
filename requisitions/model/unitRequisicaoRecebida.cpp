/*
 * Hands the index lookup to the helper that rejected requisitions also use.
 */
#include "requisitions/model/unitRequisicaoRecebida.h"

#include "requisitions/model/unitListaProcedimentos.h"

TProcedimento* TRequisicaoRecebida::getProcedimento(int indice) const
{
    return procedimentoNaPosicao(procedimentos, indice);
}
