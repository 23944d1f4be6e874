#pragma once

#include "reference/model/unitCID.h"
#include "reference/model/unitCidCapitulo.h"
#include "reference/model/unitModalidade.h"
#include "reference/model/unitNivelHierarquia.h"
#include "reference/model/unitProcedimentoCBO.h"
#include "reference/model/unitProcedimentoCID.h"
#include "reference/model/unitProcedimentoCIDSecundario.h"
#include "reference/model/unitProcedimentoModalidade.h"
#include "reference/model/unitProcedimentoNivelHierarquia.h"
#include "reference/model/unitProcedimentoRegistro.h"
#include "reference/model/unitRegistro.h"
#include "reference/model/unitSIASUSDAO.h"

#include <optional>

// The national-table writer: an existence test, an insert, an update and a
// delete for each table the national update writes, from its record. Every
// operation returns false, without a message, when its statement fails or
// (for the writes) changed no row, and for an empty record.
class TSIASUS {
public:
    // cid: inserted with the national table's audit values; found, updated
    // and deleted by codigo.
    static bool inserirCID(const TCID* registro);
    static bool atualizarCID(const TCID* registro);
    static bool deletarCID(const TCID* registro);
    static bool existeCID(const TCID* registro);
    // cid_capitulo, by chapter
    static bool inserirCidCapitulo(const TCidCapitulo* registro);
    static bool atualizarCidCapitulo(const TCidCapitulo* registro);
    static bool deletarCidCapitulo(const TCidCapitulo* registro);
    static bool existeCidCapitulo(const TCidCapitulo* registro);
    // modalidade, by code
    static bool inserirModalidade(const TModalidade* registro);
    static bool atualizarModalidade(const TModalidade* registro);
    static bool deletarModalidade(const TModalidade* registro);
    static bool existeModalidade(const TModalidade* registro);
    // nivel_hierarquia, by code
    static bool inserirNivelHierarquia(const TNivelHierarquia* registro);
    static bool atualizarNivelHierarquia(const TNivelHierarquia* registro);
    static bool deletarNivelHierarquia(const TNivelHierarquia* registro);
    static bool existeNivelHierarquia(const TNivelHierarquia* registro);
    // registro, by code
    static bool inserirRegistro(const TRegistro* registro);
    static bool atualizarRegistro(const TRegistro* registro);
    static bool deletarRegistro(const TRegistro* registro);
    static bool existeRegistro(const TRegistro* registro);
    // procedimento_cbo, by procedure and occupation
    static bool inserirProcedimentoCBO(const TProcedimentoCBO* registro);
    static bool atualizarProcedimentoCBO(const TProcedimentoCBO* registro);
    static bool deletarProcedimentoCBO(const TProcedimentoCBO* registro);
    static bool existeProcedimentoCBO(const TProcedimentoCBO* registro);
    // procedimento_cid, by procedure and CID (its delete is a plain executarComando)
    static bool inserirProcedimentoCID(const TProcedimentoCID* registro);
    static bool atualizarProcedimentoCID(const TProcedimentoCID* registro);
    static bool existeProcedimentoCID(const TProcedimentoCID* registro);
    // procedimento_cid_secundario, by procedure and CID
    static bool inserirProcedimentoCIDSecundario(const TProcedimentoCIDSecundario* registro);
    static bool atualizarProcedimentoCIDSecundario(const TProcedimentoCIDSecundario* registro);
    static bool deletarProcedimentoCIDSecundario(const TProcedimentoCIDSecundario* registro);
    static bool existeProcedimentoCIDSecundario(const TProcedimentoCIDSecundario* registro);
    // procedimento_modalidade, by modality and procedure
    static bool inserirProcedimentoModalidade(const TProcedimentoModalidade* registro);
    static bool atualizarProcedimentoModalidade(const TProcedimentoModalidade* registro);
    static bool deletarProcedimentoModalidade(const TProcedimentoModalidade* registro);
    static bool existeProcedimentoModalidade(const TProcedimentoModalidade* registro);
    // procedimento_nivel_hierarquia, by procedure and level
    static bool inserirProcedimentoNivelHierarquia(const TProcedimentoNivelHierarquia* registro);
    static bool atualizarProcedimentoNivelHierarquia(const TProcedimentoNivelHierarquia* registro);
    static bool deletarProcedimentoNivelHierarquia(const TProcedimentoNivelHierarquia* registro);
    static bool existeProcedimentoNivelHierarquia(const TProcedimentoNivelHierarquia* registro);
    // procedimento_registro, by instrument and procedure
    static bool inserirProcedimentoRegistro(const TProcedimentoRegistro* registro);
    static bool atualizarProcedimentoRegistro(const TProcedimentoRegistro* registro);
    static bool deletarProcedimentoRegistro(const TProcedimentoRegistro* registro);
    static bool existeProcedimentoRegistro(const TProcedimentoRegistro* registro);

    // The keys of every row of a table the national update tests (see
    // TSIASUSDAO::lerChaves); nothing, without a message, when they cannot be read.
    static std::optional<TChavesTabela> lerChaves(const QString& tabela, const QStringList& colunas);

    // The builder itself, for a statement no operation above covers (the delete
    // of a procedure's CID); false, without a message, when it fails.
    static bool executarComando(const QString& tabela, const TCamposSIASUS& campos, const QString& operacao,
                                int nCampos, int nChaves);
};
