/*
 * Declares the Firebird implementation of TAtualizarBancoDAO, the interface its callers use.
 * TFirebirdDAO is a private base, so its query helpers and its connection serve the methods here
 * without becoming part of what callers see.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitAtualizarBancoDAO.h"

class TFirebirdAtualizarBancoDAO : public TAtualizarBancoDAO, private TFirebirdDAO {
public:
    void atualizarBanco(const TAtualizarBanco* script) override;
    bool existeTabelaAtualizacaoSistema() override;
    bool existeVersaoBanco(const QString& versao) override;
    QString getVersaoAtual() override;
    int getMaxCodigo() override;
    std::unique_ptr<TAtualizarBanco> buscarUltimaAtualizacao() override;
    int inserirAtualizacao(const QString& cod, const QString& versaoSistema, const QString& dtVersaoSistema) override;
    void abrirTransacaoSeNaoExisteNenhumaAtiva() override;
    QSqlDatabase* getObterConexao() override;
    bool isVersaoDoBancoJaEstaAtualizada(const QString& versao) override;
};
