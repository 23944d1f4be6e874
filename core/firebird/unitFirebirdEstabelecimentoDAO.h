/*
 * Declares establishment storage on top of the Firebird helper base. That base is inherited
 * privately, so callers work through the TEstabelecimentoDAO interface and cannot reach the SQL
 * helpers from outside.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitEstabelecimentoDAO.h"

class TFirebirdEstabelecimentoDAO : public TEstabelecimentoDAO, private TFirebirdDAO {
public:
    int inserirEstabelecimento(const TEstabelecimento* estabelecimento) override;
    /* A default argument is picked by the static type of the call, so this one applies only to
       calls made through this class. */
    int atualizarEstabSaude(const TEstabelecimento* estabelecimento,
                            const QString& codCnesDvAnterior = QString()) override;
    int deletaEstabelecimentos() override;
    int contarVinculos(const QString& codCnesDv) override;
    Lista<TEstabelecimento> pesquisarEstabelecimentos(const QString& codMunicipio, const QString& razaoSocial) override;
    std::unique_ptr<TEstabelecimento> pesquisarCodDVEstabelecimento(const QString& codCnesDv) override;
    Lista<TEstabelecimento> buscarEstabelecimento(const QString& codMunicipio, const QString& codCnesDv) override;
    Lista<TEstabelecimento> buscarTodosEstabelecimento() override;
    Lista<TEstabelecimento> pesquisarEstabelecimentoPorMunicipio(const QString& codigoMunicipio) override;
    TPacoteDados lerPacoteEstabelecimentos() override;
};
