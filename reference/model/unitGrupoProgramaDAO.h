/*
 * Interface between TGrupoPrograma, whose static methods forward to the methods of the same name
 * here, and the database code that implements it.
 */
#pragma once

#include "reference/model/unitGrupoPrograma.h"

class TGrupoProgramaDAO {
public:
    virtual ~TGrupoProgramaDAO() = default;

    virtual int getMaxCodigo() = 0;
    virtual int getMaxCodigoGrupo() = 0;
    virtual int inserirGrupo(const TGrupoPrograma* grupo) = 0;
    virtual int inserirPrograma(const TGrupoPrograma* programa) = 0;
    virtual Lista<TGrupoPrograma> carregarGrupos() = 0;
    virtual Lista<TGrupoPrograma> carregarProgramasGrupo(const QString& cod) = 0;
    virtual Lista<TGrupoPrograma> pesquisarProgramas(const QString& descricao) = 0;
};
