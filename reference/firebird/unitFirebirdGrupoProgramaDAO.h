/*
 * Declares the Firebird implementation of TGrupoProgramaDAO, which lists and inserts both groups
 * and programs as TGrupoPrograma objects and gives the highest code of each table.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/unitGrupoProgramaDAO.h"

class TFirebirdGrupoProgramaDAO : public TGrupoProgramaDAO, private TFirebirdDAO {
public:
    int getMaxCodigo() override;
    int getMaxCodigoGrupo() override;
    int inserirGrupo(const TGrupoPrograma* grupo) override;
    int inserirPrograma(const TGrupoPrograma* programa) override;
    Lista<TGrupoPrograma> carregarGrupos() override;
    Lista<TGrupoPrograma> carregarProgramasGrupo(const QString& cod) override;
    Lista<TGrupoPrograma> pesquisarProgramas(const QString& descricao) override;
};
