#pragma once

#include "reference/model/codigos/unitGrupoAtendimento.h"

class TGrupoAtendimentoDAO {
public:
    virtual ~TGrupoAtendimentoDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row), also in the deletes, updates and checks that
    // answer bool: false only says that no row matched (or none was given).
    virtual int inserirGrupoAtendimento(const TGrupoAtendimento* grupo) = 0;
    virtual bool deletarGrupoAtendimento(const QString& codigo) = 0;
    virtual std::unique_ptr<TGrupoAtendimento> buscarGrupoAtendimento(const QString& codigo) = 0;
    virtual bool atualizarGrupoAtendimento(const TGrupoAtendimento* grupo) = 0;
    virtual Lista<TGrupoAtendimento> buscarGruposAtendimentoCodigo(const QString& prefixo) = 0;
    virtual Lista<TGrupoAtendimento> buscarGruposAtendimento(const QString& codigo, const QString& descricao) = 0;
    virtual Lista<TGrupoAtendimento> buscarTodosGruposAtendimento() = 0;
};
