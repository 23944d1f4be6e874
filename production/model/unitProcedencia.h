#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// One count of the procedência map (table mapa_procedencia): for the
// competence, how many procedures an establishment performed under an
// occupation for residents of another municipality. Every field is text; the
// month has two digits ("03"). The municipality's name is filled only by the
// list reads.
class TProcedencia {
public:
    QString getCodigo() const { return codigo; }
    void setCodigo(const QString& valor) { codigo = valor; }
    QString getMunicipioOrigem() const { return municipioOrigem; }
    void setMunicipioOrigem(const QString& valor) { municipioOrigem = valor; }
    QString getDescricaoMunicipio() const { return descricaoMunicipio; }
    void setDescricaoMunicipio(const QString& valor) { descricaoMunicipio = valor; }
    QString getCNES() const { return cnes; }
    void setCNES(const QString& valor) { cnes = valor; }
    QString getCBO() const { return cbo; }
    void setCBO(const QString& valor) { cbo = valor; }
    QString getProcedimento() const { return procedimento; }
    void setProcedimento(const QString& valor) { procedimento = valor; }
    QString getQuantidade() const { return quantidade; }
    void setQuantidade(const QString& valor) { quantidade = valor; }
    QString getMes() const { return mes; }
    void setMes(const QString& valor) { mes = valor; }
    QString getAno() const { return ano; }
    void setAno(const QString& valor) { ano = valor; }

    // Table operations: they never use the object they are called on.

    // Writes a new count under the highest code + 1, read as it is written (a
    // code another station took meanwhile gives the next one). 1 after
    // "Procedencia cadastrada com sucesso!"; -1 on failure (after the "Erro"
    // box) or without a count.
    static int inserirProcedencia(const TProcedencia* procedencia);
    // Deletes the count of that code: 1 after "Procedencia excluida com
    // sucesso!", 0 after a warning that no count has that code, -1 on failure.
    static int excluirProcedencia(const TProcedencia* procedencia);
    // Rewrites municipality, CNES, CBO, procedure and quantity of the count of
    // that code (month and year stay): 1 after "Procedencia atualizada com
    // sucesso!", 0 after a warning that no count has that code, -1 on failure.
    static int atualizarProcedencia(const TProcedencia* procedencia);
    // Highest code, 0 for an empty table; -1 on failure.
    static int getMaxCodigo();
    // The competence's 60 newest counts, newest first; empty on failure.
    static Lista<TProcedencia> buscarProcedencias(int mes, int ano);
    // The competence's counts that match every non-empty field among the
    // filter's municipality, CNES, CBO and procedure, oldest first.
    static Lista<TProcedencia> consultarProcedencia(int mes, int ano, const TProcedencia& filtro);
    // The count of that code; nothing when there is none, or after
    // "#Atenção : Nenhum Registro selecionado!" on failure.
    static std::unique_ptr<TProcedencia> carregarProcedencia(const QString& codigo);

private:
    QString codigo;
    QString municipioOrigem;
    QString descricaoMunicipio;
    QString cnes;
    QString cbo;
    QString procedimento;
    QString quantidade;
    QString mes;
    QString ano;
};
