#pragma once

#include "core/model/unitUnidadeSaude.h"

class TUnidadeSaudeDAO {
public:
    virtual ~TUnidadeSaudeDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row), also in the deletes, updates and checks that
    // answer bool: false only says that no row matched (or none was given).
    virtual int inserirUnidadeSaude(const TUnidadeSaude* unidade) = 0;
    virtual bool deletarUnidadeSaude(const QString& codCnesDv) = 0;
    virtual std::unique_ptr<TUnidadeSaude> buscarUnidadeSaude(const QString& codCnesDv) = 0;
    virtual std::unique_ptr<TUnidadeSaude> buscarUnidadeSaudeCodigo(const QString& codCnesDv) = 0;
    virtual bool atualizarUnidadeSaude(const TUnidadeSaude* unidade) = 0;
    virtual Lista<TUnidadeSaude> buscarUnidadesSaudeCodigo(const QString& codCnesDv) = 0;
    virtual Lista<TUnidadeSaude> buscarUnidadesSaude(const QString& codigo, const QString& nome) = 0;
    virtual int existiUnidadeSaude(const QString& codCnesDv) = 0;
    virtual std::unique_ptr<TUnidadeSaude> buscarUnidadesSaudeNome(const QString& nome) = 0;
    virtual Lista<TUnidadeSaude> buscarTodasUnidades() = 0;
};
