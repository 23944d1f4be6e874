#pragma once

#include <QString>
#include <memory>

class TAtualizarBancoDAO;
class TGrupoDAO;
class TLinkDAO;
class TPermissaoDAO;
class TUsuarioDAO;
class TMunicipioDAO;
class TUnidadeSaudeDAO;
class TEstabelecimentoDAO;
class TParametroUsuarioDAO;
class TParametroEnderecoDAO;
class TParametroCriticaDAO;
class TProcedimentoDAO;
class TCBODAO;
class TProfissionalDAO;
// reference tables
class TCIDDAO;
class TSIASUSDAO;
class TTipoAtendimentoDAO;
class TSaidaPacienteDAO;
class TTipoTratamentoDAO;
class TTipoDemandaDAO;
class TEstadoNutricionalDAO;
class TTratamentoTFD_DAO;
class TRacaCorDAO;
class TAtividadeDAO;
class TFaixaEtariaDAO;
class TSecretariaMunicipalDAO;
class TGrupoAtendimentoDAO;
class TGrupoProcedimentoDAO;
class TSubgrupoProcedimentoDAO;
class TGrupoProgramaDAO;
class TServicoClassificacaoDAO;
class TTipoLogradouroDAO;
class TCEPDAO;
class TPacienteDAO;
class TAtendimentoIndividualizadoDAO;
class TAtendimentoConsolidadoDAO;
class TCampoTabelaDAO;
class TArquivoBPADAO;
class TImportacaoExportacaoProducaoDAO;
class TProcedenciaDAO;
class TMorbidadeDAO;
class TRequisicaoDAO;
class TRequisicaoCanceladaDAO;
class TRequisicaoDistribuidaDAO;
class TRequisicaoRejeitadaDAO;
class TRequisicaoRecebidaDAO;
class TFaixaRequisicaoDAO;

// The only way an entity reaches its DAO. Every getter returns a new DAO that
// the caller owns. Each subsystem adds the getters of its own DAO kinds.
class TDAOFactory {
public:
    virtual ~TDAOFactory();

    virtual std::unique_ptr<TMunicipioDAO> getMunicipioDAO() = 0;
    virtual std::unique_ptr<TUnidadeSaudeDAO> getUnidadeSaudeDAO() = 0;
    virtual std::unique_ptr<TEstabelecimentoDAO> getEstabelecimentoDAO() = 0;
    virtual std::unique_ptr<TParametroUsuarioDAO> getParametroUsuarioDAO() = 0;
    virtual std::unique_ptr<TParametroEnderecoDAO> getParametroEnderecoDAO() = 0;
    virtual std::unique_ptr<TParametroCriticaDAO> getParametroCriticaDAO() = 0;
    // Tries a connection of its own to that database; the shared one is not touched.
    virtual bool testarConexao(const QString& database, const QString& hostname, int porta) = 0;
    virtual std::unique_ptr<TUsuarioDAO> getUsuarioDAO() = 0;
    virtual std::unique_ptr<TGrupoDAO> getGrupoDAO() = 0;
    virtual std::unique_ptr<TLinkDAO> getLinkDAO() = 0;
    virtual std::unique_ptr<TPermissaoDAO> getPermissaoDAO() = 0;
    // Closes and reopens the shared connection (backup and restore need it closed).
    virtual bool desconectar() = 0;
    virtual bool conectar() = 0;
    virtual std::unique_ptr<TAtualizarBancoDAO> getAtualizarBancoDAO() = 0;

    // Reference tables (defined by that subsystem).
    virtual std::unique_ptr<TProcedimentoDAO> getProcedimentoDAO() = 0;
    virtual std::unique_ptr<TCBODAO> getCBODAO() = 0;
    virtual std::unique_ptr<TProfissionalDAO> getProfissionalDAO() = 0;
    virtual std::unique_ptr<TCIDDAO> getCIDDAO() = 0;
    virtual std::unique_ptr<TSIASUSDAO> getSIASUSDAO() = 0;
    virtual std::unique_ptr<TTipoAtendimentoDAO> getTipoAtendimentoDAO() = 0;
    virtual std::unique_ptr<TSaidaPacienteDAO> getSaidaPacienteDAO() = 0;
    virtual std::unique_ptr<TTipoTratamentoDAO> getTipoTratamentoDAO() = 0;
    virtual std::unique_ptr<TTipoDemandaDAO> getTipoDemandaDAO() = 0;
    virtual std::unique_ptr<TEstadoNutricionalDAO> getEstadoNutricionalDAO() = 0;
    virtual std::unique_ptr<TTratamentoTFD_DAO> getTratamentoTFD_DAO() = 0;
    virtual std::unique_ptr<TRacaCorDAO> getRacaCorDAO() = 0;
    virtual std::unique_ptr<TAtividadeDAO> getAtividadeDAO() = 0;
    virtual std::unique_ptr<TFaixaEtariaDAO> getFaixaEtariaDAO() = 0;
    virtual std::unique_ptr<TSecretariaMunicipalDAO> getSecretariaMunicipalDAO() = 0;
    virtual std::unique_ptr<TGrupoAtendimentoDAO> getGrupoAtendimentoDAO() = 0;
    virtual std::unique_ptr<TGrupoProcedimentoDAO> getGrupoProcedimentoDAO() = 0;
    virtual std::unique_ptr<TSubgrupoProcedimentoDAO> getSubgrupoProcedimentoDAO() = 0;
    virtual std::unique_ptr<TGrupoProgramaDAO> getGrupoProgramaDAO() = 0;
    virtual std::unique_ptr<TServicoClassificacaoDAO> getServicoClassificacaoDAO() = 0;
    virtual std::unique_ptr<TTipoLogradouroDAO> getTipoLogradouroDAO() = 0;
    virtual std::unique_ptr<TCEPDAO> getCEPDAO() = 0;

    // Ambulatory production (defined by that subsystem).
    virtual std::unique_ptr<TPacienteDAO> getPacienteDAO() = 0;
    virtual std::unique_ptr<TAtendimentoIndividualizadoDAO> getAtendimentoIndividualizadoDAO() = 0;
    virtual std::unique_ptr<TAtendimentoConsolidadoDAO> getAtendimentoConsolidadoDAO() = 0;
    virtual std::unique_ptr<TCampoTabelaDAO> getCampoTabelaDAO() = 0;
    virtual std::unique_ptr<TArquivoBPADAO> getArquivoBPADAO() = 0;
    virtual std::unique_ptr<TImportacaoExportacaoProducaoDAO> getImportacaoExportacaoProducaoDAO() = 0;
    virtual std::unique_ptr<TProcedenciaDAO> getProcedenciaDAO() = 0;
    virtual std::unique_ptr<TMorbidadeDAO> getMorbidadeDAO() = 0;

    // Requisitions (defined by that subsystem).
    virtual std::unique_ptr<TRequisicaoDistribuidaDAO> getRequisicaoDistribuidaDAO() = 0;
    virtual std::unique_ptr<TRequisicaoRejeitadaDAO> getRequisicaoRejeitadaDAO() = 0;
    virtual std::unique_ptr<TRequisicaoRecebidaDAO> getRequisicaoRecebidaDAO() = 0;
    virtual std::unique_ptr<TRequisicaoCanceladaDAO> getRequisicaoCanceladaDAO() = 0;
    virtual std::unique_ptr<TRequisicaoDAO> getRequisicaoDAO() = 0;
    virtual std::unique_ptr<TFaixaRequisicaoDAO> getFaixaRequisicaoDAO() = 0;

    // A new factory of kind 1, made as the program installed it (the Firebird
    // one); nothing for any other kind.
    static std::unique_ptr<TDAOFactory> getDAOFactory(int tipo);

    // How the program makes its factories of kind 1; installed at start-up.
    // Returns the one it replaces.
    using Criador = std::unique_ptr<TDAOFactory> (*)();
    static Criador instalarFabrica(Criador criar);
};
