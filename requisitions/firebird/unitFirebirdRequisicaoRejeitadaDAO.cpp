/*
 * Stores and queries rejected requisitions in requisicao_rejeitada, with the reasons for
 * rejection, and their procedures in procedimento_rejeitado. lerRejeitada and valores convert
 * between rows and objects, and the inherited helpers run the SQL. Code and type identify a
 * requisition in both tables. Requisition and procedures are written, read and deleted by separate
 * calls, so a caller that needs both has to make both calls.
 */
#include "requisitions/firebird/unitFirebirdRequisicaoRejeitadaDAO.h"

namespace {


// Builds an object from one complete row. The two units get just their cod_cnes_dv, and the
// procedure list is left for buscarProcedimentosRejeitados to supply.
std::unique_ptr<TRequisicaoRejeitada> lerRejeitada(const QSqlRecord& r)
{
    auto j = std::make_unique<TRequisicaoRejeitada>();
    j->setCodigo(texto(r, "codigo"));
    j->setDatExame(data(r, "dat_exame"));
    j->setMesanoApresentacao(texto(r, "mesano_apresentacao"));
    j->setMesanoProducao(texto(r, "mesano_producao"));
    j->setTipRequisicao(texto(r, "tip_requisicao"));
    j->getUnidadeApresentacao().setCodCnesDv(texto(r, "unidade_apresentacao"));
    j->getUnidadeAtendimento().setCodCnesDv(texto(r, "unidade_atendimento"));
    j->setMotivoProntuario(texto(r, "motivo_prontuario"));
    j->setMotivoNome(texto(r, "motivo_nome"));
    j->setMotivoDataNascimento(texto(r, "motivo_data_nascimento"));
    j->setMotivoSexo(texto(r, "motivo_sexo"));
    j->setMotivoProcedimento(texto(r, "motivo_procedimento"));
    return j;
}

// Supplies the insert and the update alike, so its names must match the placeholders in both. The
// key pair comes from chaveRequisicao, the two month fields pass through semBarras, and the exam
// date goes through dataOuNula.
Parametros valores(const TRequisicaoRejeitada& j)
{
    Parametros parametros = chaveRequisicao(j.getCodigo(), j.getTipRequisicao());
    parametros.insert(parametros.end(),
                      {{QStringLiteral(":dat_exame"), dataOuNula(j.getDatExame())},
                       {QStringLiteral(":mesano_apresentacao"), semBarras(j.getMesanoApresentacao())},
                       {QStringLiteral(":mesano_producao"), semBarras(j.getMesanoProducao())},
                       {QStringLiteral(":unidade_apresentacao"), j.getUnidadeApresentacao().getCodCnesDv()},
                       {QStringLiteral(":unidade_atendimento"), j.getUnidadeAtendimento().getCodCnesDv()},
                       {QStringLiteral(":motivo_prontuario"), j.getMotivoProntuario()},
                       {QStringLiteral(":motivo_nome"), j.getMotivoNome()},
                       {QStringLiteral(":motivo_data_nascimento"), j.getMotivoDataNascimento()},
                       {QStringLiteral(":motivo_sexo"), j.getMotivoSexo()},
                       {QStringLiteral(":motivo_procedimento"), j.getMotivoProcedimento()}});
    return parametros;
}

} // namespace

// Returns -1 for a null pointer and otherwise the result of executarEscrita. A database error is
// not caught here, unlike in the insert of received requisitions.
int TFirebirdRequisicaoRejeitadaDAO::inserirRequisicaoRejeitada(const TRequisicaoRejeitada* rejeitada)
{
    if (!rejeitada)
        return -1;
    return executarEscrita(
        {QStringLiteral("INSERT INTO requisicao_rejeitada (codigo, dat_exame, mesano_apresentacao, mesano_producao,"),
         QStringLiteral("       unidade_apresentacao, unidade_atendimento, tip_requisicao, motivo_prontuario,"),
         QStringLiteral("       motivo_nome, motivo_data_nascimento, motivo_sexo, motivo_procedimento)"),
         QStringLiteral("VALUES (:codigo, :dat_exame, :mesano_apresentacao, :mesano_producao,"),
         QStringLiteral("        :unidade_apresentacao, :unidade_atendimento, :tip_requisicao, :motivo_prontuario,"),
         QStringLiteral("        :motivo_nome, :motivo_data_nascimento, :motivo_sexo, :motivo_procedimento)")},
        valores(*rejeitada));
}

// Deletes the requisition row alone; its procedures have their own delete,
// deletarProcedimentosRejeitados. False means that the key matched nothing.
bool TFirebirdRequisicaoRejeitadaDAO::deletarRequisicaoRejeitada(const QString& codigo, const QString& tipo)
{
    return executarEscrita({QStringLiteral("DELETE FROM requisicao_rejeitada"), porNumeroETipo}, chaveRequisicao(codigo, tipo)) > 0;
}

// Gives nullptr when the code and type match no row; otherwise the caller owns a new object
// without procedures.
std::unique_ptr<TRequisicaoRejeitada> TFirebirdRequisicaoRejeitadaDAO::buscarRequisicaoRejeitada(const QString& codigo,
                                                                                                const QString& tipo)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM requisicao_rejeitada"), porNumeroETipo},
                                      chaveRequisicao(codigo, tipo));
    return registro ? lerRejeitada(*registro) : nullptr;
}

// Overwrites the exam date, units, months and reasons with the object's values, so a reason left
// empty in the object replaces the stored one. Code and type select the row and stay unchanged.
// Both a null pointer and a missing row give false.
bool TFirebirdRequisicaoRejeitadaDAO::atualizarRequisicaoRejeitada(const TRequisicaoRejeitada* rejeitada)
{
    if (!rejeitada)
        return false;
    return executarEscrita({QStringLiteral("UPDATE requisicao_rejeitada SET"),
                            QStringLiteral("  dat_exame = :dat_exame,"),
                            QStringLiteral("  unidade_apresentacao = :unidade_apresentacao,"),
                            QStringLiteral("  unidade_atendimento = :unidade_atendimento,"),
                            QStringLiteral("  mesano_apresentacao = :mesano_apresentacao,"),
                            QStringLiteral("  mesano_producao = :mesano_producao,"),
                            QStringLiteral("  motivo_prontuario = :motivo_prontuario,"),
                            QStringLiteral("  motivo_nome = :motivo_nome,"),
                            QStringLiteral("  motivo_data_nascimento = :motivo_data_nascimento,"),
                            QStringLiteral("  motivo_sexo = :motivo_sexo,"),
                            QStringLiteral("  motivo_procedimento = :motivo_procedimento"),
                            porNumeroETipo},
                           valores(*rejeitada))
           > 0;
}

// Inserts the object's procedures, not the requisition itself. A null pointer counts as nothing to
// insert and gives 0. These rows carry ind_procedimento, where the received ones carry cod_cbo, so
// the two tables need separate statements.
int TFirebirdRequisicaoRejeitadaDAO::inserirProcedimentosRejeitados(const TRequisicaoRejeitada* rejeitada)
{
    if (!rejeitada)
        return 0;
    return inserirCadaProcedimento(
        rejeitada->getProcedimentos(),
        {QStringLiteral("INSERT INTO procedimento_rejeitado (cod_requisicao, cod_procedimento, ind_procedimento,"),
         QStringLiteral("       tip_requisicao)"),
         QStringLiteral("VALUES (:codigo, :cod_procedimento, :ind_procedimento, :tip_requisicao)")},
        [rejeitada](const TProcedimento& p) {
            // Runs for one procedure at a time; the requisition supplies the code and type that
            // link the row to it and must outlive the call, as just its pointer is captured.
            return Parametros{{QStringLiteral(":codigo"), rejeitada->getCodigo()},
                              {QStringLiteral(":cod_procedimento"), p.getCodproc()},
                              {QStringLiteral(":ind_procedimento"), p.getIndProcedimento()},
                              {QStringLiteral(":tip_requisicao"), rejeitada->getTipRequisicao()}};
        },
        false);
}

// Uses false as the last argument of lerProcedimentos; buscarProcedimentosRejeitadosOrdenados
// makes the same call with true.
Lista<TProcedimento> TFirebirdRequisicaoRejeitadaDAO::buscarProcedimentosRejeitados(const QString& codigo,
                                                                                    const QString& tipo)
{
    return lerProcedimentos(QStringLiteral("procedimento_rejeitado"), codigo, tipo, false);
}

// Acts on the procedures of one requisition and leaves the requisition row in place, so it can
// also clear the list before a new one is inserted.
bool TFirebirdRequisicaoRejeitadaDAO::deletarProcedimentosRejeitados(const QString& codigo, const QString& tipo)
{
    return deletarProcedimentos(QStringLiteral("procedimento_rejeitado"), codigo, tipo);
}

// Turns the count into a yes or no; reading the full row is not needed for that.
bool TFirebirdRequisicaoRejeitadaDAO::existeRequisicaoRejeitada(const QString& codigo, const QString& tipo)
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) FROM requisicao_rejeitada"), porNumeroETipo}, chaveRequisicao(codigo, tipo)) > 0;
}

// Reads the whole table in code order, with the bar prepared before the query and moved on after
// each converted row. Procedures are not loaded.
Lista<TRequisicaoRejeitada> TFirebirdRequisicaoRejeitadaDAO::carregarRequisicoesRejeitadas(QProgressBar* medidor)
{
    prepararMedidor(medidor, QStringLiteral("requisicao_rejeitada"));
    return lerLista<TRequisicaoRejeitada>({QStringLiteral("SELECT * FROM requisicao_rejeitada ORDER BY codigo")}, {},
                                          [medidor](const QSqlRecord& r) {
                                              auto j = lerRejeitada(r);
                                              avancarMedidor(medidor);
                                              return j;
                                          });
}

// Counts rejected requisitions of all types together; rows in procedimento_rejeitado do not enter
// the total.
int TFirebirdRequisicaoRejeitadaDAO::getTotalRequisicoesRejeitadas()
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) AS total FROM requisicao_rejeitada")});
}

// Takes the same code and type as buscarProcedimentosRejeitados and reads the same table, so the
// two can replace each other where the last argument of lerProcedimentos does not matter.
Lista<TProcedimento> TFirebirdRequisicaoRejeitadaDAO::buscarProcedimentosRejeitadosOrdenados(const QString& codigo,
                                                                                             const QString& tipo)
{
    return lerProcedimentos(QStringLiteral("procedimento_rejeitado"), codigo, tipo, true);
}
