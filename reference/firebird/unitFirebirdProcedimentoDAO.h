/*
 * Declares the Firebird side of procedure storage: lookups by code, occupation, CID, sex and age,
 * together with writes, deletes, export and import. Every method overrides one from
 * TProcedimentoDAO, so calling code can depend on that interface alone and stay unaware of the
 * database behind it.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/unitProcedimentoDAO.h"

/* The two bases play different roles. Public inheritance lets an instance stand in for a
   TProcedimentoDAO, while private inheritance keeps the TFirebirdDAO helpers usable inside the
   class but hidden from its callers. */
class TFirebirdProcedimentoDAO : public TProcedimentoDAO, private TFirebirdDAO {
public:
    int inserirProcedimento(const TProcedimento* procedimento) override;
    bool deletarProcedimento(const QString& codigo) override;
    bool deletarTodosProcedimentos() override;
    /* The unique_ptr hands ownership of the object to the caller. */
    std::unique_ptr<TProcedimento> buscarProcedimento(const QString& codproc) override;
    bool atualizarProcedimento(const TProcedimento* procedimento) override;
    Lista<TProcedimento> buscarProcedimentos(const QString& codproc, const QString& cbo, const QString& sexo,
                                             const QString& idade) override;
    Lista<TProcedimento> buscarProcedimentosPorTipoRequisicao(const QString& codproc, const QString& tipo) override;
    Lista<TProcedimento> buscarTodosProcedimentosCID(const QString& codproc, const QString& nome, const QString& cbo,
                                                     const QString& cid, const QString& sexo,
                                                     const QString& idade) override;
    Lista<TProcedimento> buscarTodosProcedimentos(const QString& codproc, const QString& nome,
                                                  const QString& tipoRequisicao, const QString& cbo,
                                                  const QString& sexo, const QString& idade) override;
    bool existiProcedimento(const QString& codigo) override;
    Lista<TProcedimento> carregarProcedimentos() override;
    bool buscarProcedimentosCBO(const TCBO* cbo) override;
    bool isProcedimentoCompativelComCID(const QString& codproc, const QString& cid) override;
    TPacoteDados exportarProcedimentos() override;
    QSet<QString> buscarCodigosProcedimentos() override;
    void gravarProcedimentoImportado(const TProcedimento* procedimento, bool existente) override;
    int deletarProcedimentos(const QStringList& codigos) override;
};
