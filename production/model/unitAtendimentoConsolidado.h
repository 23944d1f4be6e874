#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// One line of consolidated production (table mapa_atendimento_consolidado):
// for one establishment, occupation, procedure and age, the quantity
// performed in the competence. The same class carries the lines of the BPA-C
// built from the individualized attendances. Every field is text. Programa
// holds the program's code or its description, depending on the reader.
class TAtendimentoConsolidado {
public:
    QString getCodigo() const { return codigo; }
    void setCodigo(const QString& valor) { codigo = valor; }
    QString getCnes() const { return cnes; }
    void setCnes(const QString& valor) { cnes = valor; }
    QString getCnsProfissional() const { return cnsProfissional; }
    void setCnsProfissional(const QString& valor) { cnsProfissional = valor; }
    QString getCbo() const { return cbo; }
    void setCbo(const QString& valor) { cbo = valor; }
    QString getProcedimento() const { return procedimento; }
    void setProcedimento(const QString& valor) { procedimento = valor; }
    QString getCodTipoAtendimento() const { return codTipoAtendimento; }
    void setCodTipoAtendimento(const QString& valor) { codTipoAtendimento = valor; }
    QString getPrograma() const { return programa; }
    void setPrograma(const QString& valor) { programa = valor; }
    QString getIdade() const { return idade; }
    void setIdade(const QString& valor) { idade = valor; }
    QString getQuantidade() const { return quantidade; }
    void setQuantidade(const QString& valor) { quantidade = valor; }
    QString getMes() const { return mes; }
    void setMes(const QString& valor) { mes = valor; }
    QString getAno() const { return ano; }
    void setAno(const QString& valor) { ano = valor; }
    QString getCodMunicipio() const { return codMunicipio; }
    void setCodMunicipio(const QString& valor) { codMunicipio = valor; }
    void setValidaIdade(const QString& valor) { validaIdade = valor; }
    // The procedure's age validation flag ("S" when the age is kept in the
    // BPA-C line); read by the BPA-C file.
    QString getValidaIdade() const { return validaIdade; }

    // Table operations: they never use the object they are called on.

    // Writes a new line under its code (a code another station took
    // meanwhile is replaced once by the next free one). Rows written, 1, after
    // "Atendimento inserido com sucesso!"; -1 on failure (after the "Erro"
    // box) or without a line.
    static int inserirAtendimentoConsolidado(const TAtendimentoConsolidado* linha);
    // Deletes the line of that code. Rows deleted: 1 after "Atendimento
    // excluido com sucesso!", 0 after a warning that no line has that code;
    // -1 on failure (after the "Erro" box) or without a line.
    static int excluirAtendimentoConsolidado(const TAtendimentoConsolidado* linha);
    // Rewrites the line of that code (month, year and municipality stay).
    // Rows changed: 1 after "Atendimento atualizado com sucesso!", 0 after a
    // warning that no line has that code; -1 on failure or without a line.
    static int atualizarAtendimentoConsolidado(const TAtendimentoConsolidado* linha);
    // Highest code, 0 for an empty table; -1 on failure.
    static int getMaxCodigo();
    // Without gerar: the competence's 60 newest lines of the register, newest
    // first (Programa the program's description, ValidaIdade the procedure's
    // flag). With gerar: the BPA-C lines built from the competence's
    // individualized attendances, ordered by CNES, age and procedure
    // descending (only Cnes, Cbo, Procedimento, Idade, Quantidade, Mes, Ano,
    // CodMunicipio and ValidaIdade filled). Empty on failure (after the box).
    static Lista<TAtendimentoConsolidado> buscarAtendimentosConsolidados(int mes, int ano, bool gerar);
    // The competence's lines that match every non-empty field among the
    // filter's Cnes, Cbo, Procedimento and Programa (a program code), by
    // code; Programa is the description.
    static Lista<TAtendimentoConsolidado> consultarAtendimentosConsolidados(int mes, int ano,
                                                                            const TAtendimentoConsolidado& filtro);
    // The line of that code, Programa its program code; on failure the
    // "#Atenção : Nenhum Registro selecionado!" box.
    static std::unique_ptr<TAtendimentoConsolidado> buscarAtendimentoConsolidado(const QString& codigo);
    // The individualized attendances the competence's BPA-C is built from
    // (rows, not lines); -1 on failure.
    static int getNumRegistros(const QString& mes, const QString& ano);
    // Sum of the codes of the competence's register lines, 0 without any; -1 on failure.
    static qint64 getSomaCodigos(const QString& mes, const QString& ano);

private:
    QString codigo;
    QString cnes;
    QString cnsProfissional;
    QString cbo;
    QString procedimento;
    QString codTipoAtendimento;
    QString programa;
    QString idade;
    QString quantidade;
    QString mes;
    QString ano;
    QString codMunicipio;
    QString validaIdade;
};
