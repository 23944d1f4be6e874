#pragma once

#include "core/db/unitLista.h"
#include "core/model/unitMunicipio.h"
#include "core/model/unitUnidadeSaude.h"
#include "reference/model/codigos/unitFaixaEtaria.h"
#include "reference/model/codigos/unitGrupoAtendimento.h"
#include "reference/model/unitProcedimento.h"

#include <QDate>
#include <QString>
#include <QTime>
#include <memory>

// An exam requisition keyed by a health unit (table requisicao), with its
// procedures (procedimento_requisicao). Its number is unique only within its
// kind: "P" Patologia Clínica, "M" Média Complexidade, "A" Alta Complexidade.
// Of the unit, the municipalities, the age band and the attendance group only
// the codes are used (the unit's CNES and the municipalities' codes with check
// digit).
class TRequisicao {
public:
    QString getCodigo() const { return codigo; }
    void setCodigo(const QString& valor) { codigo = valor; }
    QString getNumFolha() const { return numFolha; }
    void setNumFolha(const QString& valor) { numFolha = valor; }
    QDate getDatSolicitacao() const { return datSolicitacao; }
    void setDatSolicitacao(const QDate& valor) { datSolicitacao = valor; }
    QString getNumProntuario() const { return numProntuario; }
    void setNumProntuario(const QString& valor) { numProntuario = valor; }
    // MMAAAA, or as typed (MM/AAAA): the "/" is left out when it is written.
    QString getCompetencia() const { return competencia; }
    void setCompetencia(const QString& valor) { competencia = valor; }
    QString getUsuariopac() const { return usuariopac; }
    void setUsuariopac(const QString& valor) { usuariopac = valor; }
    QDate getDatNascimento() const { return datNascimento; }
    void setDatNascimento(const QDate& valor) { datNascimento = valor; }
    QString getSexo() const { return sexo; }
    void setSexo(const QString& valor) { sexo = valor; }
    QString getMfusuario() const { return mfusuario; }
    void setMfusuario(const QString& valor) { mfusuario = valor; }
    // The moment of keying: written by the insert from the clock, read back here.
    QDate getDatDigitacao() const { return datDigitacao; }
    void setDatDigitacao(const QDate& valor) { datDigitacao = valor; }
    QTime getHorDigitacao() const { return horDigitacao; }
    void setHorDigitacao(const QTime& valor) { horDigitacao = valor; }
    QDate getDatExame() const { return datExame; }
    void setDatExame(const QDate& valor) { datExame = valor; }
    QString getTipRequisicao() const { return tipRequisicao; }
    void setTipRequisicao(const QString& valor) { tipRequisicao = valor; }
    int getIdade() const { return idade; }
    void setIdade(int valor) { idade = valor; }

    TUnidadeSaude& getUnidadeSaude() { return unidadeSaude; }
    const TUnidadeSaude& getUnidadeSaude() const { return unidadeSaude; }
    TMunicipio& getMunicipioAtendimento() { return municipioAtendimento; }
    const TMunicipio& getMunicipioAtendimento() const { return municipioAtendimento; }
    TMunicipio& getMunicipioResidencia() { return municipioResidencia; }
    const TMunicipio& getMunicipioResidencia() const { return municipioResidencia; }
    TGrupoAtendimento& getGrupoAtendimento() { return grupoAtendimento; }
    const TGrupoAtendimento& getGrupoAtendimento() const { return grupoAtendimento; }
    TFaixaEtaria& getFaixaEtaria() { return faixaEtaria; }
    const TFaixaEtaria& getFaixaEtaria() const { return faixaEtaria; }

    // The procedures in their order; the one at an index, or nothing outside the list.
    const Lista<TProcedimento>& getProcedimentos() const { return procedimentos; }
    TProcedimento* getProcedimento(int indice) const;
    // Takes the given procedures in place of those it held.
    void setProcedimentos(Lista<TProcedimento> lista) { procedimentos = std::move(lista); }

    // Table operations: they never use the object they are called on.

    // The requisition of that number and kind with its procedures; nothing
    // when there is none, or on failure after the "Erro" box.
    static std::unique_ptr<TRequisicao> buscarRequisicao(const QString& codigo, const QString& tipo);
    // Deletes the requisition, its procedures and their history, all or
    // nothing. True when that was done (also when there was nothing to
    // delete); false on failure, after the "Erro" box.
    static bool deletarRequisicao(const QString& codigo, const QString& tipo);

private:
    QString codigo;
    QString numFolha;
    QDate datSolicitacao;
    QString numProntuario;
    QString competencia;
    QString usuariopac;
    QDate datNascimento;
    QString sexo;
    TUnidadeSaude unidadeSaude;
    TMunicipio municipioAtendimento;
    TMunicipio municipioResidencia;
    QString mfusuario;
    QDate datDigitacao;
    QTime horDigitacao;
    QDate datExame;
    QString tipRequisicao;
    TFaixaEtaria faixaEtaria;
    TGrupoAtendimento grupoAtendimento;
    Lista<TProcedimento> procedimentos;
    int idade = 0;
};
