#pragma once

#include "reference/model/unitProfissional.h"
#include "reference/model/unitProfissionalCnesCbo.h"

class TPacoteDados;

class TProfissionalDAO {
public:
    virtual ~TProfissionalDAO() = default;

    virtual int getMaxCodigo() = 0;
    virtual Lista<TProfissional> buscarProfissionais(const QString& cnes, const QString& cns) = 0;
    virtual Lista<TProfissional> pesquisarProfissionais(const QString& cnes, const QString& filtro) = 0;
    virtual std::unique_ptr<TProfissional> buscarProfissional(const QString& cod) = 0;
    virtual Lista<TProfissional> carregarProfissionais() = 0;
    virtual Lista<TProfissional> carregarInformacaoProfissional(const QString& cod) = 0;
    // The code the saved row keeps; -1 without a professional.
    virtual int gravarProfissional(const TProfissional* profissional) = 0;
    virtual void gravarProfissionalCnesCbo(const TProfissionalCnesCbo* link) = 0;
    // Rows deleted; -1 without a link.
    virtual int deletarProfissionalCnesCbo(const TProfissionalCnesCbo* link) = 0;
    virtual void deletarTodosProfissionais() = 0;
    virtual void deletarTodosProfissionaisCnesCbo() = 0;
    virtual Lista<TProfissionalCnesCbo> pesquisarProfissionaisCnesCbo() = 0;
    // Every professional with his links, one row a link (a professional
    // without links in one row with empty link columns), by code: the rows of
    // the professional exchange file.
    virtual TPacoteDados lerPacoteProfissionais() = 0;
    // The import's save: the row of the professional's CNS takes his code,
    // name, council and CPF, or he is inserted; the code is the caller's.
    virtual void gravarProfissionalImportado(const TProfissional* profissional) = 0;
};
