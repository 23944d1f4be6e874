/*
 * Abstract interface for storing, deleting and searching establishments, which keeps callers
 * independent of the database behind it.
 */
#pragma once

#include "core/unitEstabelecimento.h"

class TEstabelecimentoDAO {
public:
    /* Virtual so that deleting an implementation through this interface runs its own destructor. */
    virtual ~TEstabelecimentoDAO() = default;

    virtual int inserirEstabelecimento(const TEstabelecimento* estabelecimento) = 0;
    virtual int atualizarEstabSaude(const TEstabelecimento* estabelecimento) = 0;
    virtual int deletaEstabelecimentos() = 0;
    virtual Lista<TEstabelecimento> pesquisarEstabelecimentos(const QString& codMunicipio,
                                                              const QString& razaoSocial) = 0;
    /* Returns a single object that the caller owns, unlike the searches that return a list. */
    virtual std::unique_ptr<TEstabelecimento> pesquisarCodDVEstabelecimento(const QString& codCnesDv) = 0;
    virtual Lista<TEstabelecimento> buscarEstabelecimento(const QString& codMunicipio, const QString& codCnesDv) = 0;
    virtual Lista<TEstabelecimento> buscarTodosEstabelecimento() = 0;
    virtual Lista<TEstabelecimento> pesquisarEstabelecimentoPorMunicipio(const QString& codigoMunicipio) = 0;
};
