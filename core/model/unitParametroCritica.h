#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// Requisition critique switches, table parametro_critica: a competence, the
// municipality of residence and five one-letter flags. Nothing writes a row
// today; the parameters save only clears the table.
class TParametroCritica {
public:
    QString getCodigo() const { return codigo; }
    QString getCompetencia() const { return competencia; }
    QString getMunRes() const { return munRes; }
    QString getFlgProntuario() const { return flgProntuario; }
    QString getFlgNome() const { return flgNome; }
    QString getFlgNascimento() const { return flgNascimento; }
    QString getFlgSexo() const { return flgSexo; }
    QString getFlgProcedimento() const { return flgProcedimento; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setCompetencia(const QString& valor) { competencia = valor; }
    void setMunRes(const QString& valor) { munRes = valor; }
    void setFlgProntuario(const QString& valor) { flgProntuario = valor; }
    void setFlgNome(const QString& valor) { flgNome = valor; }
    void setFlgNascimento(const QString& valor) { flgNascimento = valor; }
    void setFlgSexo(const QString& valor) { flgSexo = valor; }
    void setFlgProcedimento(const QString& valor) { flgProcedimento = valor; }

    // The row of that code; nothing when there is none or the read failed.
    static std::unique_ptr<TParametroCritica> buscarParametroCriticas(const QString& codigo);
    // Deletes every row: 1 when rows went, else 0 (also on failure).
    static int deletarTodosParametros();

private:
    QString codigo;
    QString competencia;
    QString munRes;
    QString flgProntuario;
    QString flgNome;
    QString flgNascimento;
    QString flgSexo;
    QString flgProcedimento;
};
