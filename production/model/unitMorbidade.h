#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// One count of the morbidity map (table mapa_morbidade): for the competence,
// how many male and female patients of an age an establishment attended for a
// disease (CID) under an occupation. Every field is text; the month has two
// digits ("03"); an age not given is empty.
class TMorbidade {
public:
    QString getCodigo() const { return codigo; }
    void setCodigo(const QString& valor) { codigo = valor; }
    QString getCNES() const { return cnes; }
    void setCNES(const QString& valor) { cnes = valor; }
    QString getCBO() const { return cbo; }
    void setCBO(const QString& valor) { cbo = valor; }
    QString getCID() const { return cid; }
    void setCID(const QString& valor) { cid = valor; }
    QString getIdade() const { return idade; }
    void setIdade(const QString& valor) { idade = valor; }
    QString getQtdMasculino() const { return qtdMasculino; }
    void setQtdMasculino(const QString& valor) { qtdMasculino = valor; }
    QString getQtdFeminino() const { return qtdFeminino; }
    void setQtdFeminino(const QString& valor) { qtdFeminino = valor; }
    QString getMes() const { return mes; }
    void setMes(const QString& valor) { mes = valor; }
    QString getAno() const { return ano; }
    void setAno(const QString& valor) { ano = valor; }

    // Table operations: they never use the object they are called on.

    // Writes a new count under the highest code + 1, read as it is written (a
    // code another station took meanwhile gives the next one). 1 after
    // "Dados inseridos com sucesso!"; -1 on failure (after the "Erro" box) or
    // without a count.
    static int inserirMorbidade(const TMorbidade* morbidade);
    // Deletes the count of that code: 1 after "Dados excluídos com sucesso!",
    // 0 after a warning that no count has that code, -1 on failure.
    static int excluirMorbidade(const TMorbidade* morbidade);
    // Rewrites CNES, CBO, CID, age and both counts of the row of that code
    // (month and year stay): 1 after "Dados alterados com sucesso!", 0 after
    // a warning that no count has that code, -1 on failure.
    static int atualizarMorbidade(const TMorbidade* morbidade);
    // Highest code, 0 for an empty table; -1 on failure.
    static int getMaxCodigo();
    // The competence's 60 newest counts, newest first; empty on failure.
    static Lista<TMorbidade> buscarMorbidades(int mes, int ano);
    // The competence's counts that match every non-empty field among the
    // filter's CNES, CBO and CID, oldest first.
    static Lista<TMorbidade> consultarMorbidade(int mes, int ano, const TMorbidade& filtro);
    // The count of that code; nothing when there is none, or after
    // "#Atenção : Nenhum Registro selecionado!" on failure.
    static std::unique_ptr<TMorbidade> carregarMorbidade(const QString& codigo);

private:
    QString codigo;
    QString cnes;
    QString cbo;
    QString cid;
    QString idade;
    QString qtdMasculino;
    QString qtdFeminino;
    QString mes;
    QString ano;
};
