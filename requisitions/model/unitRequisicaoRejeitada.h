#pragma once

#include "core/db/unitLista.h"
#include "core/model/unitUnidadeSaude.h"
#include "reference/model/unitProcedimento.h"

#include <QDate>
#include <QString>

// A requisition a provider presented that the critique refused (table
// requisicao_rejeitada), with one reason a critique, and its procedures
// (procedimento_rejeitado). Competences are MMAAAA (the "/" of MM/AAAA is
// left out when written); of the units only the CNES with check digit is stored.
class TRequisicaoRejeitada {
public:
    QString getCodigo() const { return codigo; }
    void setCodigo(const QString& valor) { codigo = valor; }
    QDate getDatExame() const { return datExame; }
    void setDatExame(const QDate& valor) { datExame = valor; }
    TUnidadeSaude& getUnidadeApresentacao() { return unidadeApresentacao; }
    const TUnidadeSaude& getUnidadeApresentacao() const { return unidadeApresentacao; }
    TUnidadeSaude& getUnidadeAtendimento() { return unidadeAtendimento; }
    const TUnidadeSaude& getUnidadeAtendimento() const { return unidadeAtendimento; }
    QString getMesanoApresentacao() const { return mesanoApresentacao; }
    void setMesanoApresentacao(const QString& valor) { mesanoApresentacao = valor; }
    QString getMesanoProducao() const { return mesanoProducao; }
    void setMesanoProducao(const QString& valor) { mesanoProducao = valor; }
    QString getTipRequisicao() const { return tipRequisicao; }
    void setTipRequisicao(const QString& valor) { tipRequisicao = valor; }
    QString getMotivoProntuario() const { return motivoProntuario; }
    void setMotivoProntuario(const QString& valor) { motivoProntuario = valor; }
    QString getMotivoNome() const { return motivoNome; }
    void setMotivoNome(const QString& valor) { motivoNome = valor; }
    QString getMotivoDataNascimento() const { return motivoDataNascimento; }
    void setMotivoDataNascimento(const QString& valor) { motivoDataNascimento = valor; }
    QString getMotivoSexo() const { return motivoSexo; }
    void setMotivoSexo(const QString& valor) { motivoSexo = valor; }
    QString getMotivoProcedimento() const { return motivoProcedimento; }
    void setMotivoProcedimento(const QString& valor) { motivoProcedimento = valor; }

    const Lista<TProcedimento>& getProcedimentos() const { return procedimentos; }
    Lista<TProcedimento>& getProcedimentos() { return procedimentos; }
    // The procedure at that index, or nothing outside the list.
    TProcedimento* getProcedimento(int indice) const;

private:
    QString codigo;
    QDate datExame;
    TUnidadeSaude unidadeApresentacao;
    TUnidadeSaude unidadeAtendimento;
    QString mesanoApresentacao;
    QString mesanoProducao;
    Lista<TProcedimento> procedimentos;
    QString tipRequisicao;
    QString motivoProntuario;
    QString motivoNome;
    QString motivoDataNascimento;
    QString motivoSexo;
    QString motivoProcedimento;
};
