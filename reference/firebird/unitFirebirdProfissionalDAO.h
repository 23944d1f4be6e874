/*
 * Declares the Firebird storage of professionals and of their links to establishments and
 * occupations. The public methods implement TProfissionalDAO, and the private ones are the lookup
 * and the two writes from which gravarProfissional is assembled.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/unitProfissionalDAO.h"

// TFirebirdDAO is a private base, so its query helpers are available to the methods here but not
// to callers.
class TFirebirdProfissionalDAO : public TProfissionalDAO, private TFirebirdDAO {
public:
    int getMaxCodigo() override;
    Lista<TProfissional> buscarProfissionais(const QString& cnes, const QString& cns) override;
    Lista<TProfissional> pesquisarProfissionais(const QString& cnes, const QString& filtro) override;
    std::unique_ptr<TProfissional> buscarProfissional(const QString& cod) override;
    Lista<TProfissional> carregarProfissionais() override;
    Lista<TProfissional> carregarInformacaoProfissional(const QString& cod) override;
    // Callers should keep the returned code, since a CNS already stored retains its own.
    int gravarProfissional(const TProfissional* profissional) override;
    void gravarProfissionalCnesCbo(const TProfissionalCnesCbo* link) override;
    int deletarProfissionalCnesCbo(const TProfissionalCnesCbo* link) override;
    void deletarTodosProfissionais() override;
    void deletarTodosProfissionaisCnesCbo() override;
    Lista<TProfissionalCnesCbo> pesquisarProfissionaisCnesCbo() override;
    TPacoteDados lerPacoteProfissionais() override;
    void gravarProfissionalImportado(const TProfissional* profissional) override;

private:
    // The code of the professional with that CNS, or nothing.
    std::optional<int> codigoDoCns(const QString& cns);
    // Meant to run inside gravarProfissional's transaction, after its checks on code and CNS.
    void inserirProfissional(int codigo, const TProfissional& profissional);
    // Name, council and CPF of the row of that code and the professional's CNS.
    void atualizarProfissional(int codigo, const TProfissional& profissional);
};
