#pragma once

#include "core/model/unitAtualizarBanco.h"

class TAtualizarBancoDAO {
public:
    virtual ~TAtualizarBancoDAO() = default;

    // A statement that fails raises ErroBanco, also in the checks that
    // answer bool: false only says that the table or version is not there.
    virtual void atualizarBanco(const TAtualizarBanco* script) = 0;
    virtual bool existeTabelaAtualizacaoSistema() = 0;
    virtual bool existeVersaoBanco(const QString& versao) = 0;
    virtual QString getVersaoAtual() = 0;
    virtual int getMaxCodigo() = 0;
    virtual std::unique_ptr<TAtualizarBanco> buscarUltimaAtualizacao() = 0;
    virtual int inserirAtualizacao(const QString& cod, const QString& versaoSistema, const QString& dtVersaoSistema) = 0;
    virtual void abrirTransacaoSeNaoExisteNenhumaAtiva() = 0;
    virtual QSqlDatabase* getObterConexao() = 0;
    virtual bool isVersaoDoBancoJaEstaAtualizada(const QString& versao) = 0;
};
