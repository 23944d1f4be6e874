#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/unitCIDDAO.h"

class TFirebirdCIDDAO : public TCIDDAO, private TFirebirdDAO {
public:
    Lista<TCID> buscarCIDs(const QString& codigo, const QString& codProcedimento) override;
    Lista<TCID> pesquisaremCIDs(const QString& codigo) override;
    Lista<TCID> buscarCIDsPorDescricao(const QString& descricao, const QString& codProcedimento) override;
    Lista<TCID> buscarTodosCIDs() override;
    Lista<TCID> buscarCIDCBO(const QString& descricao, const QString& cbo, const QString& codigo) override;

private:
    // daInstrucao: the statement's ORDER BY. porCodigo: the statement has
    // none, the rows come as stored and are put here in the order of the
    // code index. Walking that index costs the engine a key built for every
    // row, about a quarter of the time of a whole-table list.
    enum class Ordem { daInstrucao, porCodigo };
    // The whole national table can come back (thousands of rows): code,
    // description and, with comCapitulo, the chapter (selected in that order)
    // are read by position, with no record built for each row.
    Lista<TCID> lerCIDs(const QStringList& linhas, const Parametros& parametros, bool comCapitulo, Ordem ordem);
};
