#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "production/model/unitAtendimentoIndividualizadoDAO.h"

class TFirebirdAtendimentoIndividualizadoDAO : public TAtendimentoIndividualizadoDAO, private TFirebirdDAO {
public:
    int excluirAtendimentoIndividualizado(const TAtendimentoIndividualizado* atendimento) override;
    int getMaxCodigo() override;
    Lista<TAtendimentoIndividualizado> buscarAtendimentosIndividualizados(int mes, int ano, bool todos) override;
    Lista<TAtendimentoDaLista> buscarUltimosAtendimentosIndividualizados(int mes, int ano) override;
    Lista<TAtendimentoIndividualizado> consultarAtendimentosIndividualizados(
        int mes, int ano, const TAtendimentoIndividualizado& filtro) override;
    std::unique_ptr<TAtendimentoIndividualizado> buscarAtendimentoIndividualizado(const QString& cod) override;
    int getNumRegistros(const QString& mes, const QString& ano) override;
    qint64 getSomaCodigos(const QString& mes, const QString& ano) override;
    void deletarTodosAtendimentosIndividualizados() override;
    Lista<TAtendimentoIndividualizado> buscarAtendimentosPorEstabelecimento(int mes, int ano,
                                                                           const QString& cnes) override;
    int gravarAtendimentoIndividualizado(const TAtendimentoIndividualizado* atendimento) override;
    bool isJaExisteRegistroParaOhEstabelecimentoDeSaudeIhCompetencia(const QString& cnes, const QString& mes,
                                                                      const QString& ano) override;
    int inserirAtendimentoIndividualizado(const TAtendimentoIndividualizado* atendimento) override;
    int excluirAtendimentosDaCompetencia(const QString& mes, const QString& ano) override;

    // The statement of the BPA-I selection, with its :mes and :ano and its order.
    static QStringList instrucaoSelecaoBPAI(bool todos);
    // The rows of the whole BPA-I selection (its three parts joined by UNION),
    // with its :mes and :ano and without an order, for statements that read
    // more of each row.
    static QStringList instrucaoPartesBPAI();
    // The codes of the rows of the whole BPA-I selection, the same parts
    // joined by UNION: a statement that reads the full rows joins them to
    // these, so that the UNION sorts the codes alone.
    static QStringList instrucaoCodigosBPAI();
    // The INSERT of a new row with every column, for a run of them prepared
    // once (an import); valoresInsercao gives each row's values.
    static TTransacaoFirebird::Escrita insercao();
    // A new row's values for insercao(), its code at the front (:codigo, 0
    // until the caller sets it), the columns the attendance leaves empty
    // null; every value checked as the save checks it (raises before
    // anything is written).
    static Parametros valoresInsercao(const TAtendimentoIndividualizado& atendimento);
    // New attendance codes: the generator, and the highest code a row has
    // (reservarCodigos).
    static constexpr const char* geradorAtendimentos = "gen_mapa_atendimento_indiv";
    static QStringList maiorAtendimento() { return {QStringLiteral("SELECT MAX(cod) FROM mapa_atendimento_indiv")}; }
};
