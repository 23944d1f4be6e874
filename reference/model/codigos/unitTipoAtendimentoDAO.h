#pragma once

#include "reference/model/codigos/unitTipoAtendimento.h"

class TTipoAtendimentoDAO {
public:
    virtual ~TTipoAtendimentoDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row), also in the deletes, updates and checks that
    // answer bool: false only says that no row matched (or none was given).
    virtual int inserirTipoAtendimento(const TTipoAtendimento* tipo) = 0;
    virtual bool deletarTipoAtendimento(const QString& cod) = 0;
    virtual std::unique_ptr<TTipoAtendimento> buscarTipoAtendimento(const QString& cod) = 0;
    virtual bool atualizarTipoAtendimento(const TTipoAtendimento* tipo) = 0;
    virtual Lista<TTipoAtendimento> buscarTiposAtendimentoCodigo(const QString& prefixo) = 0;
    virtual Lista<TTipoAtendimento> buscarTiposAtendimento() = 0;
    virtual int getMaxCodigo() = 0;
};
