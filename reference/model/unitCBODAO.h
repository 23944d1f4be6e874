#pragma once

#include "core/db/unitPacoteDados.h"
#include "reference/model/unitCBO.h"

class TCBODAO {
public:
    virtual ~TCBODAO() = default;

    // Rows inserted; -1 without an occupation.
    virtual int inserirCBO(const TCBO* cbo) = 0;
    virtual bool atualizarCBO(const TCBO* cbo) = 0;
    virtual bool deletarCBO(const QString& codigo) = 0;
    // Rows deleted.
    virtual int deletarTodosCBOs() = 0;
    virtual std::unique_ptr<TCBO> buscarCBOCodigo(const QString& codigo) = 0;
    virtual Lista<TCBO> buscarCBO(const QString& cns, const QString& cnes, const QString& codigo,
                                  const QString& odonto) = 0;
    virtual Lista<TCBO> buscarCBOsDescricao(const QString& cns, const QString& cnes, const QString& descricao,
                                            const QString& odonto) = 0;
    virtual Lista<TCBO> buscarTodosCBOs() = 0;
    // The occupations allowed to perform the procedure.
    virtual Lista<TCBO> buscarCBOsProcedimento(const QString& codproc) = 0;
    virtual bool existiCBO(const QString& codigo) = 0;
    // The whole table as the data packet of exportacao/CBO.xml ("SELECT * FROM CBO").
    virtual TPacoteDados exportarCBOs() = 0;
};
