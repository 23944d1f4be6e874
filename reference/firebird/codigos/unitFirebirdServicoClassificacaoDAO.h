/*
 * Declares read-only Firebird access to TServicoClassificacao records behind the
 * TServicoClassificacaoDAO interface.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/codigos/unitServicoClassificacaoDAO.h"

class TFirebirdServicoClassificacaoDAO : public TServicoClassificacaoDAO, private TFirebirdDAO {
public:
    /* A classification must match both the description and the procedure. */
    Lista<TServicoClassificacao> pesquisarServicoClassificacao(const QString& descClassificacao,
                                                              const QString& procedimento) override;
    bool isProcedimentoPossueServicoClassificacao(const QString& tipoRegistro, const QString& procedimento) override;
    /* Null when the three codes together match no row. */
    std::unique_ptr<TServicoClassificacao> pesquisarServicoClassificacaoPorCodigoServicoIhCodigoClassificacao(
        const QString& codigoServico, const QString& codigoClassificacao, const QString& procedimento) override;
};
