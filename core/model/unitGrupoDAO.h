#pragma once

#include "core/model/unitGrupo.h"

class TGrupoDAO {
public:
    virtual ~TGrupoDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row), also in the deletes, updates and checks that
    // answer bool: false only says that no row matched (or none was given).
    virtual int inserirGrupo(const TGrupo* grupo) = 0;
    virtual bool atualizarGrupo(const TGrupo* grupo) = 0;
    virtual bool deletarGrupo(int codigo) = 0;
    virtual std::unique_ptr<TGrupo> buscarGrupo(int codigo) = 0;
    virtual std::unique_ptr<TGrupo> buscarGrupoPorDescricao(const QString& descricao) = 0;
    virtual Lista<TGrupo> pesquisarGrupos(const QString& descricao) = 0;
    virtual Lista<TGrupo> buscarTodosGrupos() = 0;
};
