/*
 * Carries one received requisition between the code that fills it and the DAO that stores or reads
 * it. The setters keep what they are given without checking it or touching another field, so
 * consistency between the values is up to the caller. Number and kind together form the key the
 * DAO's lookups and deletes take, so both must be set before a rewrite. The procedures sit in a
 * list inside the object, which the DAO fills and writes through calls separate from those for the
 * requisition itself.
 */
#pragma once

#include "core/db/unitLista.h"
#include "reference/model/unitProcedimento.h"

#include <QDate>
#include <QString>

// A requisition a provider sent back with its production (table
// requisicao_recebida): the municipalities and units involved, the patient,
// the critique flags ("S"/"N") and the totals, with its procedures
// (procedimento_recebido). The CNS numbers are whole 64-bit numbers.
class TRequisicaoRecebida {
public:
    QString getCodigo() const { return codigo; }
    void setCodigo(const QString& valor) { codigo = valor; }
    QString getTipRequisicao() const { return tipRequisicao; }
    void setTipRequisicao(const QString& valor) { tipRequisicao = valor; }
    QString getCodMunAtend() const { return codMunAtend; }
    void setCodMunAtend(const QString& valor) { codMunAtend = valor; }
    QString getCodMunReside() const { return codMunReside; }
    void setCodMunReside(const QString& valor) { codMunReside = valor; }
    QString getCodUnidReside() const { return codUnidReside; }
    void setCodUnidReside(const QString& valor) { codUnidReside = valor; }
    QString getCodUnidAtendimento() const { return codUnidAtendimento; }
    void setCodUnidAtendimento(const QString& valor) { codUnidAtendimento = valor; }
    QDate getDatExame() const { return datExame; }
    void setDatExame(const QDate& valor) { datExame = valor; }
    QString getNumProntuario() const { return numProntuario; }
    void setNumProntuario(const QString& valor) { numProntuario = valor; }
    QString getCompetencia() const { return competencia; }
    void setCompetencia(const QString& valor) { competencia = valor; }
    QString getUsuariopac() const { return usuariopac; }
    void setUsuariopac(const QString& valor) { usuariopac = valor; }
    QDate getDatNascimento() const { return datNascimento; }
    void setDatNascimento(const QDate& valor) { datNascimento = valor; }
    QString getSexo() const { return sexo; }
    void setSexo(const QString& valor) { sexo = valor; }
    int getQte() const { return qte; }
    void setQte(int valor) { qte = valor; }
    QString getFlgLanca() const { return flgLanca; }
    void setFlgLanca(const QString& valor) { flgLanca = valor; }
    int getIdade() const { return idade; }
    // Not derived from datNascimento: setting one leaves the other as it was, so a caller that
    // corrects the birth date has to set both.
    void setIdade(int valor) { idade = valor; }
    // Until it is set, a flag is empty text, neither "S" nor "N". On a fresh object the tests !=
    // "S" and == "N" therefore give different answers.
    QString getFlgCriticaProntuario() const { return flgCriticaProntuario; }
    void setFlgCriticaProntuario(const QString& valor) { flgCriticaProntuario = valor; }
    QString getFlgCriticaNome() const { return flgCriticaNome; }
    void setFlgCriticaNome(const QString& valor) { flgCriticaNome = valor; }
    QString getFlgCriticaNascimento() const { return flgCriticaNascimento; }
    void setFlgCriticaNascimento(const QString& valor) { flgCriticaNascimento = valor; }
    QString getFlgCriticaSexo() const { return flgCriticaSexo; }
    void setFlgCriticaSexo(const QString& valor) { flgCriticaSexo = valor; }
    QString getFlgCriticaProcedimento() const { return flgCriticaProcedimento; }
    void setFlgCriticaProcedimento(const QString& valor) { flgCriticaProcedimento = valor; }
    QString getFlgExiste() const { return flgExiste; }
    void setFlgExiste(const QString& valor) { flgExiste = valor; }
    int getSoma() const { return soma; }
    // A stored figure: adding or removing procedures in the list does not change it, nor does it
    // change total.
    void setSoma(int valor) { soma = valor; }
    QString getFlgPab() const { return flgPab; }
    void setFlgPab(const QString& valor) { flgPab = valor; }
    QString getFlgFaec() const { return flgFaec; }
    void setFlgFaec(const QString& valor) { flgFaec = valor; }
    double getTotal() const { return total; }
    void setTotal(double valor) { total = valor; }
    qint64 getCnsUsuario() const { return cnsUsuario; }
    void setCnsUsuario(qint64 valor) { cnsUsuario = valor; }
    qint64 getCnsProfissional() const { return cnsProfissional; }
    void setCnsProfissional(qint64 valor) { cnsProfissional = valor; }
    QString getCodCid() const { return codCid; }
    void setCodCid(const QString& valor) { codCid = valor; }

    // The list is empty on an object from buscarRequisicaoRecebida, which leaves the procedures to
    // a separate call.
    const Lista<TProcedimento>& getProcedimentos() const { return procedimentos; }
    // Gives the list itself, not a copy, so what a caller adds or removes here changes the
    // requisition.
    Lista<TProcedimento>& getProcedimentos() { return procedimentos; }
    // The procedure at that index, or nothing outside the list.
    TProcedimento* getProcedimento(int indice) const;

private:
    QString codigo;
    QString tipRequisicao;
    QString codMunAtend;
    QString codMunReside;
    QString codUnidReside;
    QString codUnidAtendimento;
    QDate datExame;
    QString numProntuario;
    QString competencia;
    QString usuariopac;
    QDate datNascimento;
    QString sexo;
    // The numbers need these initial values, since a built-in type without one would hold garbage
    // in a fresh object. QString and QDate start out null by their own constructors.
    int qte = 0;
    QString flgLanca;
    int idade = 0;
    QString flgCriticaProntuario;
    QString flgCriticaNome;
    QString flgCriticaNascimento;
    QString flgCriticaSexo;
    QString flgCriticaProcedimento;
    QString flgExiste;
    int soma = 0;
    QString flgPab;
    QString flgFaec;
    // Binary floating point: decimal fractions may be inexact (0.1 + 0.2 is not equal to 0.3), so
    // compare with a tolerance.
    double total = 0;
    // A CNS has fifteen digits, far beyond the 2,147,483,647 a 32-bit int can hold; narrowing it
    // would corrupt the number. 0 stands until one is set.
    qint64 cnsUsuario = 0;
    qint64 cnsProfissional = 0;
    QString codCid;
    Lista<TProcedimento> procedimentos;
};
