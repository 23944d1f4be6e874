/*
 * Declares the read-only Firebird access to links. Lookups of one link can come back empty, as a
 * null pointer or an empty optional.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitLinkDAO.h"

class TFirebirdLinkDAO : public TLinkDAO, private TFirebirdDAO {
public:
    std::unique_ptr<TLink> buscarLink(int codigo) override;
    std::optional<int> buscarCodigoLink(const QString& name) override;
    Lista<TLink> buscarPais() override;
    Lista<TLink> buscarFilhos(int codPai) override;
    Lista<TLink> buscarComponentes(const QString& frm) override;
    Lista<TLink> buscarTodosLinks() override;
};
