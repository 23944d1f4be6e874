#pragma once

#include "core/db/unitLista.h"
#include "reference/model/unitProfissionalCnesCbo.h"

#include <QString>
#include <memory>

// A health professional of the municipality (table profissional), with one
// link of his (the listings of links and the search fill it).
class TProfissional {
public:
    QString getCodigo() const { return codigo; }
    QString getCns() const { return cns; }
    QString getCpf() const { return cpf; }
    TProfissionalCnesCbo& getCnesCbo() { return cnesCbo; }
    const TProfissionalCnesCbo& getCnesCbo() const { return cnesCbo; }
    QString getNome() const { return nome; }
    QString getConselho() const { return conselho; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setCns(const QString& valor) { cns = valor; }
    void setCpf(const QString& valor) { cpf = valor; }
    // Copies the link's fields into the owned link.
    void setCnesCbo(const TProfissionalCnesCbo& valor) { cnesCbo = valor; }
    void setNome(const QString& valor) { nome = valor; }
    void setConselho(const QString& valor) { conselho = valor; }

    // Highest code, 0 for an empty table; -1 on failure (after the "Erro" box).
    static int getMaxCodigo();
    // The professional of that CNS (with cns and nome), among the ones linked
    // to that establishment when a CNES is given; once per link.
    static Lista<TProfissional> buscarProfissionais(const QString& cnes, const QString& cns);
    // Linked professionals by name: a filter that is an integer is an
    // occupation code, other text part of the name; with a CNES the
    // establishment's, with their occupations there in the link's CBO field.
    // Both empty find nothing.
    static Lista<TProfissional> pesquisarProfissionais(const QString& cnes, const QString& filtro);
    // On failure the "#Atenção : Nenhum Registro selecionado!" box.
    static std::unique_ptr<TProfissional> buscarProfissional(const QString& cod);
    static Lista<TProfissional> carregarProfissionais();
    // The professional's links (one professional object a link, its own fields empty).
    static Lista<TProfissional> carregarInformacaoProfissional(const QString& cod);
    // Saves the professional and gives back the code his row keeps; -1 when
    // nothing was saved (after the "Erro" box). A CNS already stored keeps its
    // row and code; without a code another CNS is a new professional under
    // the next free code. A stored professional's CNS is never changed, and a
    // CNS that belongs to another professional is refused.
    static int gravarProfissional(const TProfissional* profissional);
    // On failure the "Erro" box, then the running handler ends.
    static void deletarTodosProfissionais();

private:
    QString codigo;
    QString cns;
    QString cpf;
    TProfissionalCnesCbo cnesCbo;
    QString nome;
    QString conselho;
};
