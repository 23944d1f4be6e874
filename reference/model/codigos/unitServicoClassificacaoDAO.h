/*
 * Abstract queries behind the static methods of TServicoClassificacao, which reach an
 * implementation through TDAOFactory.
 */
#pragma once

#include "reference/model/codigos/unitServicoClassificacao.h"

class TServicoClassificacaoDAO {
public:
    /* Virtual so that deleting an implementation through this base type runs its own destructor. */
    virtual ~TServicoClassificacaoDAO() = default;

    virtual Lista<TServicoClassificacao> pesquisarServicoClassificacao(const QString& descClassificacao,
                                                                      const QString& procedimento) = 0;
    virtual bool isProcedimentoPossueServicoClassificacao(const QString& tipoRegistro, const QString& procedimento) = 0;
    /* The caller owns the pair returned. */
    virtual std::unique_ptr<TServicoClassificacao> pesquisarServicoClassificacaoPorCodigoServicoIhCodigoClassificacao(
        const QString& codigoServico, const QString& codigoClassificacao, const QString& procedimento) = 0;
};
