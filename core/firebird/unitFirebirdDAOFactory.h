#pragma once

#include "core/model/unitDAOFactory.h"

// The factory of the Firebird DAOs. The subsystem of each DAO kind defines its
// getters beside its DAOs; the program (app/) makes it and installs it behind
// TDAOFactory::getDAOFactory(1). The shared connection its DAOs and the
// report queries use (the factory's getConexao of old) is
// TConexaoFirebird::getConexao, in core/db, below every DAO.
class TFirebirdDAOFactory : public TDAOFactory {
public:
    // Declared first and defined in app/componentes.cpp: as the class's first
    // virtual function that is not inline, it places the virtual table there,
    // and that table names every getter, those of the subsystems above core
    // too. Core therefore links without them.
    ~TFirebirdDAOFactory() override;

    std::unique_ptr<TMunicipioDAO> getMunicipioDAO() override;
    std::unique_ptr<TUnidadeSaudeDAO> getUnidadeSaudeDAO() override;
    std::unique_ptr<TEstabelecimentoDAO> getEstabelecimentoDAO() override;
    std::unique_ptr<TParametroUsuarioDAO> getParametroUsuarioDAO() override;
    std::unique_ptr<TParametroEnderecoDAO> getParametroEnderecoDAO() override;
    std::unique_ptr<TParametroCriticaDAO> getParametroCriticaDAO() override;
    bool testarConexao(const QString& database, const QString& hostname, int porta) override;
    std::unique_ptr<TUsuarioDAO> getUsuarioDAO() override;
    std::unique_ptr<TGrupoDAO> getGrupoDAO() override;
    std::unique_ptr<TLinkDAO> getLinkDAO() override;
    std::unique_ptr<TPermissaoDAO> getPermissaoDAO() override;
    bool desconectar() override;
    bool conectar() override;
    std::unique_ptr<TAtualizarBancoDAO> getAtualizarBancoDAO() override;

    // Defined by the reference-table subsystem (reference/firebird/unitFirebirdDAOFactoryReferencia.cpp).
    std::unique_ptr<TProcedimentoDAO> getProcedimentoDAO() override;
    std::unique_ptr<TCBODAO> getCBODAO() override;
    std::unique_ptr<TProfissionalDAO> getProfissionalDAO() override;
    std::unique_ptr<TCIDDAO> getCIDDAO() override;
    std::unique_ptr<TSIASUSDAO> getSIASUSDAO() override;
    std::unique_ptr<TTipoAtendimentoDAO> getTipoAtendimentoDAO() override;
    std::unique_ptr<TSaidaPacienteDAO> getSaidaPacienteDAO() override;
    std::unique_ptr<TTipoTratamentoDAO> getTipoTratamentoDAO() override;
    std::unique_ptr<TTipoDemandaDAO> getTipoDemandaDAO() override;
    std::unique_ptr<TEstadoNutricionalDAO> getEstadoNutricionalDAO() override;
    std::unique_ptr<TTratamentoTFD_DAO> getTratamentoTFD_DAO() override;
    std::unique_ptr<TRacaCorDAO> getRacaCorDAO() override;
    std::unique_ptr<TAtividadeDAO> getAtividadeDAO() override;
    std::unique_ptr<TFaixaEtariaDAO> getFaixaEtariaDAO() override;
    std::unique_ptr<TSecretariaMunicipalDAO> getSecretariaMunicipalDAO() override;
    std::unique_ptr<TGrupoAtendimentoDAO> getGrupoAtendimentoDAO() override;
    std::unique_ptr<TGrupoProcedimentoDAO> getGrupoProcedimentoDAO() override;
    std::unique_ptr<TSubgrupoProcedimentoDAO> getSubgrupoProcedimentoDAO() override;
    std::unique_ptr<TGrupoProgramaDAO> getGrupoProgramaDAO() override;
    std::unique_ptr<TServicoClassificacaoDAO> getServicoClassificacaoDAO() override;
    std::unique_ptr<TTipoLogradouroDAO> getTipoLogradouroDAO() override;
    std::unique_ptr<TCEPDAO> getCEPDAO() override;

    // Defined by the ambulatory production subsystem (production/firebird/unitFirebirdDAOFactoryProducao.cpp).
    std::unique_ptr<TPacienteDAO> getPacienteDAO() override;
    std::unique_ptr<TAtendimentoIndividualizadoDAO> getAtendimentoIndividualizadoDAO() override;
    std::unique_ptr<TAtendimentoConsolidadoDAO> getAtendimentoConsolidadoDAO() override;
    std::unique_ptr<TCampoTabelaDAO> getCampoTabelaDAO() override;
    std::unique_ptr<TArquivoBPADAO> getArquivoBPADAO() override;
    std::unique_ptr<TImportacaoExportacaoProducaoDAO> getImportacaoExportacaoProducaoDAO() override;
    std::unique_ptr<TProcedenciaDAO> getProcedenciaDAO() override;
    std::unique_ptr<TMorbidadeDAO> getMorbidadeDAO() override;

    // Defined by the requisitions subsystem (requisitions/firebird/unitFirebirdDAOFactoryRequisicoes.cpp).
    std::unique_ptr<TRequisicaoDistribuidaDAO> getRequisicaoDistribuidaDAO() override;
    std::unique_ptr<TRequisicaoRejeitadaDAO> getRequisicaoRejeitadaDAO() override;
    std::unique_ptr<TRequisicaoRecebidaDAO> getRequisicaoRecebidaDAO() override;
    std::unique_ptr<TRequisicaoCanceladaDAO> getRequisicaoCanceladaDAO() override;
    std::unique_ptr<TRequisicaoDAO> getRequisicaoDAO() override;
    std::unique_ptr<TFaixaRequisicaoDAO> getFaixaRequisicaoDAO() override;
};
