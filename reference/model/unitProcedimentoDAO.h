#pragma once

#include "core/db/unitPacoteDados.h"
#include "reference/model/unitProcedimento.h"

#include <QSet>

class TProcedimentoDAO {
public:
    virtual ~TProcedimentoDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row), also in the deletes, updates and checks that
    // answer bool: false only says that no row matched (or none was given).
    // Rows inserted; -1 without a procedure.
    virtual int inserirProcedimento(const TProcedimento* procedimento) = 0;
    virtual bool deletarProcedimento(const QString& codigo) = 0;
    virtual bool deletarTodosProcedimentos() = 0;
    virtual std::unique_ptr<TProcedimento> buscarProcedimento(const QString& codproc) = 0;
    virtual bool atualizarProcedimento(const TProcedimento* procedimento) = 0;
    virtual Lista<TProcedimento> buscarProcedimentos(const QString& codproc, const QString& cbo, const QString& sexo,
                                                     const QString& idade) = 0;
    // Procedures of a requisition kind whose code begins with codproc, by name.
    virtual Lista<TProcedimento> buscarProcedimentosPorTipoRequisicao(const QString& codproc,
                                                                      const QString& tipo) = 0;
    virtual Lista<TProcedimento> buscarTodosProcedimentosCID(const QString& codproc, const QString& nome,
                                                             const QString& cbo, const QString& cid,
                                                             const QString& sexo, const QString& idade) = 0;
    virtual Lista<TProcedimento> buscarTodosProcedimentos(const QString& codproc, const QString& nome,
                                                          const QString& tipoRequisicao, const QString& cbo,
                                                          const QString& sexo, const QString& idade) = 0;
    virtual bool existiProcedimento(const QString& codigo) = 0;
    virtual Lista<TProcedimento> carregarProcedimentos() = 0;
    // Whether any procedure is allowed for the occupation; False without one.
    virtual bool buscarProcedimentosCBO(const TCBO* cbo) = 0;
    // A procedure without CIDs of its own accepts any CID.
    virtual bool isProcedimentoCompativelComCID(const QString& codproc, const QString& cid) = 0;

    // The exchange file exportacao/Procedimentos.xml: its twelve columns of
    // every procedure, as a data packet.
    virtual TPacoteDados exportarProcedimentos() = 0;
    // Every procedure code stored.
    virtual QSet<QString> buscarCodigosProcedimentos() = 0;
    // A procedure read from that file: one already stored (existente) gets
    // the twelve columns the file carries and keeps the others; a new one is
    // inserted with its group and subgroup taken from its code. Throws ErroBanco.
    virtual void gravarProcedimentoImportado(const TProcedimento* procedimento, bool existente) = 0;
    // Deletes the procedures of those codes; returns how many went. Throws ErroBanco.
    virtual int deletarProcedimentos(const QStringList& codigos) = 0;
};
