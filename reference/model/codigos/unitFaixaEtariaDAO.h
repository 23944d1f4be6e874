#pragma once

#include "core/db/unitLista.h"
#include "reference/model/codigos/unitFaixaEtaria.h"

#include <memory>

class TFaixaEtariaDAO {
public:
    virtual ~TFaixaEtariaDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row), also in the deletes, updates and checks that
    // answer bool: false only says that no row matched (or none was given).
    // Writes code and description; the requisition kind stays empty.
    virtual int inserirFaixaEtaria(const TFaixaEtaria* faixa) = 0;
    virtual bool deletarFaixaEtaria(const QString& codigo) = 0;
    virtual std::unique_ptr<TFaixaEtaria> buscarFaixaEtaria(const QString& codigo) = 0;
    virtual bool atualizarFaixaEtaria(const TFaixaEtaria* faixa) = 0;
    virtual Lista<TFaixaEtaria> buscarFaixasEtariasTipo(const QString& prefixo, const QString& tipo) = 0;
    virtual Lista<TFaixaEtaria> buscarFaixasEtarias(const QString& prefixo) = 0;
};
