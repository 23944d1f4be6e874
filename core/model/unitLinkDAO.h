#pragma once

#include "core/model/unitLink.h"

#include <optional>

class TLinkDAO {
public:
    virtual ~TLinkDAO() = default;

    // One item without its parent, or nothing.
    virtual std::unique_ptr<TLink> buscarLink(int codigo) = 0;
    // The cod_link of the item of that name, or nothing.
    virtual std::optional<int> buscarCodigoLink(const QString& name) = 0;
    virtual Lista<TLink> buscarPais() = 0;
    virtual Lista<TLink> buscarFilhos(int codPai) = 0;
    virtual Lista<TLink> buscarComponentes(const QString& frm) = 0;
    virtual Lista<TLink> buscarTodosLinks() = 0;
};
