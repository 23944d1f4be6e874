#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// A service/classification pair of the national table voq_servico_classificacao.
class TServicoClassificacao {
public:
    QString getCodigoServico() const { return codigoServico; }
    QString getCodigoClassificacao() const { return codigoClassificacao; }
    QString getDescricao() const { return descricao; }
    void setCodigoServico(const QString& valor) { codigoServico = valor; }
    void setCodigoClassificacao(const QString& valor) { codigoClassificacao = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }

    // Pairs the procedure accepts whose description contains
    // descClassificacao (case and accents do not count), by description.
    static Lista<TServicoClassificacao> pesquisarServicoClassificacao(const QString& descClassificacao,
                                                                     const QString& procedimento);
    // Whether the procedure has service/classification pairs and is registered
    // under that registration instrument.
    static bool isProcedimentoPossueServicoClassificacao(const QString& tipoRegistro, const QString& procedimento);
    // The pair of those codes, when the procedure accepts it.
    static std::unique_ptr<TServicoClassificacao> pesquisarServicoClassificacaoPorCodigoServicoIhCodigoClassificacao(
        const QString& codigoServico, const QString& codigoClassificacao, const QString& procedimento);

private:
    QString codigoServico;
    QString codigoClassificacao;
    QString descricao;
};
