/*
 * Sets the contract for storing professionals and their links to a CNES and a CBO. Professionals
 * and links are saved and deleted by separate calls, and searches return owned objects, singly or
 * in lists.
 */
#pragma once

#include "reference/unitProfissional.h"
#include "reference/unitProfissionalCnesCbo.h"

class TProfissionalDAO {
public:
    // Virtual because the factory hands implementations out as unique_ptr to this base, which
    // destroys them through it.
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
};
