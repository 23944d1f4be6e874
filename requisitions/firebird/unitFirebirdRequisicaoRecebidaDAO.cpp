/*
 * Stores and queries received requisitions in requisicao_recebida and their procedures in
 * procedimento_recebido. lerRecebida and valores convert between a full row and an object, and the
 * inherited helpers run the statements. A requisition and its procedures are handled by separate
 * calls: inserting, reading, updating or deleting one issues no statement for the other. Callers
 * therefore have to combine the calls, using the same code and type for both tables.
 */
#include "requisitions/firebird/unitFirebirdRequisicaoRecebidaDAO.h"

namespace {


// Fills an object from one row that must contain all the columns named here. The procedure list is
// not filled; it has its own query in buscarProcedimentosRecebidos.
std::unique_ptr<TRequisicaoRecebida> lerRecebida(const QSqlRecord& r)
{
    auto q = std::make_unique<TRequisicaoRecebida>();
    q->setCodigo(texto(r, "codigo"));
    q->setTipRequisicao(texto(r, "tip_requisicao"));
    q->setCodMunAtend(texto(r, "cod_mun_atend"));
    q->setCodMunReside(texto(r, "cod_mun_reside"));
    q->setCodUnidReside(texto(r, "cod_unid_reside"));
    q->setCodUnidAtendimento(texto(r, "cod_unid_atendimento"));
    q->setDatExame(data(r, "dat_exame"));
    q->setNumProntuario(texto(r, "num_prontuario"));
    q->setCompetencia(texto(r, "competencia"));
    q->setUsuariopac(texto(r, "usuariopac"));
    q->setDatNascimento(data(r, "dat_nascimento"));
    q->setSexo(texto(r, "sexo"));
    q->setQte(inteiro(r, "qte"));
    q->setFlgLanca(texto(r, "flg_lanca"));
    q->setIdade(inteiro(r, "idade"));
    q->setFlgCriticaProntuario(texto(r, "flg_critica_prontuario"));
    q->setFlgCriticaNome(texto(r, "flg_critica_nome"));
    q->setFlgCriticaNascimento(texto(r, "flg_critica_nascimento"));
    q->setFlgCriticaSexo(texto(r, "flg_critica_sexo"));
    q->setFlgCriticaProcedimento(texto(r, "flg_critica_procedimento"));
    q->setFlgExiste(texto(r, "flg_existe"));
    q->setSoma(inteiro(r, "soma"));
    q->setFlgPab(texto(r, "flg_pab"));
    q->setFlgFaec(texto(r, "flg_faec"));
    // Read as a floating-point number to keep the fraction that an integer read would drop. A null
    // column becomes 0.
    q->setTotal(r.value(QStringLiteral("total")).toDouble());
    // The two CNS numbers need 64 bits, since a 15-digit number does not fit in a 32-bit int. A
    // null column, or text that is not a number, becomes 0, so 0 can stand for "not filled in"
    // after a read.
    q->setCnsUsuario(r.value(QStringLiteral("cns_usuario")).toLongLong());
    q->setCnsProfissional(r.value(QStringLiteral("cns_profissional")).toLongLong());
    q->setCodCid(texto(r, "cod_cid"));
    return q;
}

// Every column, as the insert and the update write it.
Parametros valores(const TRequisicaoRecebida& q)
{
    // The names must agree with the placeholders of both the insert and the update; a column added
    // to one place has to be added to all three and to lerRecebida. Codes and competencia are
    // written as the object holds them, with no removal of slashes here, while the two dates pass
    // through dataOuNula.
    return {{QStringLiteral(":codigo"), q.getCodigo()},
            {QStringLiteral(":tip_requisicao"), q.getTipRequisicao()},
            {QStringLiteral(":cod_mun_atend"), q.getCodMunAtend()},
            {QStringLiteral(":cod_mun_reside"), q.getCodMunReside()},
            {QStringLiteral(":cod_unid_reside"), q.getCodUnidReside()},
            {QStringLiteral(":cod_unid_atendimento"), q.getCodUnidAtendimento()},
            {QStringLiteral(":dat_exame"), dataOuNula(q.getDatExame())},
            {QStringLiteral(":num_prontuario"), q.getNumProntuario()},
            {QStringLiteral(":competencia"), q.getCompetencia()},
            {QStringLiteral(":usuariopac"), q.getUsuariopac()},
            {QStringLiteral(":dat_nascimento"), dataOuNula(q.getDatNascimento())},
            {QStringLiteral(":sexo"), q.getSexo()},
            {QStringLiteral(":qte"), q.getQte()},
            {QStringLiteral(":flg_lanca"), q.getFlgLanca()},
            {QStringLiteral(":idade"), q.getIdade()},
            {QStringLiteral(":flg_critica_prontuario"), q.getFlgCriticaProntuario()},
            {QStringLiteral(":flg_critica_nome"), q.getFlgCriticaNome()},
            {QStringLiteral(":flg_critica_nascimento"), q.getFlgCriticaNascimento()},
            {QStringLiteral(":flg_critica_sexo"), q.getFlgCriticaSexo()},
            {QStringLiteral(":flg_critica_procedimento"), q.getFlgCriticaProcedimento()},
            {QStringLiteral(":flg_existe"), q.getFlgExiste()},
            {QStringLiteral(":soma"), q.getSoma()},
            {QStringLiteral(":flg_pab"), q.getFlgPab()},
            {QStringLiteral(":flg_faec"), q.getFlgFaec()},
            {QStringLiteral(":total"), q.getTotal()},
            {QStringLiteral(":cns_usuario"), q.getCnsUsuario()},
            {QStringLiteral(":cns_profissional"), q.getCnsProfissional()},
            {QStringLiteral(":cod_cid"), q.getCodCid()}};
}

} // namespace

// A null pointer yields -1 before any SQL is run. A database failure leaves as an ErroBanco with a
// message meant for the user, so callers have to be ready for an exception as well as for the
// returned number.
int TFirebirdRequisicaoRecebidaDAO::inserirRequisicaoRecebida(const TRequisicaoRecebida* recebida)
{
    if (!recebida)
        return -1;
    // Just ErroBanco is translated; any other exception passes through unchanged.
    try {
        return executarEscrita({QStringLiteral("INSERT INTO requisicao_recebida ("),
                                QStringLiteral("    codigo, tip_requisicao, cod_mun_atend, cod_mun_reside, cod_unid_reside,"),
                                QStringLiteral("    cod_unid_atendimento, dat_exame, num_prontuario, competencia, usuariopac, dat_nascimento,"),
                                QStringLiteral("    sexo, qte, flg_lanca, idade, flg_critica_prontuario, flg_critica_nome,"),
                                QStringLiteral("    flg_critica_nascimento, flg_critica_sexo, flg_critica_procedimento, flg_existe, soma,"),
                                QStringLiteral("    flg_pab, flg_faec, total, cns_usuario, cns_profissional, cod_cid"),
                                QStringLiteral(") VALUES ("),
                                QStringLiteral("    :codigo, :tip_requisicao, :cod_mun_atend, :cod_mun_reside, :cod_unid_reside,"),
                                QStringLiteral("    :cod_unid_atendimento, :dat_exame, :num_prontuario, :competencia, :usuariopac,"),
                                QStringLiteral("    :dat_nascimento, :sexo, :qte, :flg_lanca, :idade, :flg_critica_prontuario,"),
                                QStringLiteral("    :flg_critica_nome, :flg_critica_nascimento, :flg_critica_sexo, :flg_critica_procedimento,"),
                                QStringLiteral("    :flg_existe, :soma, :flg_pab, :flg_faec, :total, :cns_usuario, :cns_profissional, :cod_cid"),
                                QStringLiteral(")")},
                               valores(*recebida));
    } catch (const ErroBanco&) {
        // The new exception replaces the caught one, so the database's own message does not reach
        // the caller. The text points the user to the health establishments, whose codes the row
        // refers to.
        throw ErroBanco("Erro ao tentar inserir requisições. \rAtualize os estabelecimentos de saúde, e tente novamente");
    }
}

// Removes the requisition row alone. The procedures are deleted by deletarProcedimentosRecebidos,
// which takes the same code and type. False means that no row was deleted.
bool TFirebirdRequisicaoRecebidaDAO::deletarRequisicaoRecebida(const QString& codigo, const QString& tipo)
{
    return executarEscrita({QStringLiteral("DELETE FROM requisicao_recebida"), porNumeroETipo}, chaveRequisicao(codigo, tipo)) > 0;
}

// Code and type are both needed to find the row. The caller owns the result and must expect
// nullptr when there is none.
std::unique_ptr<TRequisicaoRecebida> TFirebirdRequisicaoRecebidaDAO::buscarRequisicaoRecebida(const QString& codigo,
                                                                                              const QString& tipo)
{
    const auto registro =
        lerUmaLinha({QStringLiteral("SELECT * FROM requisicao_recebida"), porNumeroETipo}, chaveRequisicao(codigo, tipo));
    return registro ? lerRecebida(*registro) : nullptr;
}

// Rewrites all columns except the code and type, which locate the row and so cannot be changed
// this way. The object should come from a full read or be completely filled, because fields left
// at their defaults replace the stored values. False covers both a null pointer and a key that
// matches nothing; an ErroBanco passes through here without the insert's translated message.
bool TFirebirdRequisicaoRecebidaDAO::atualizarRequisicaoRecebida(const TRequisicaoRecebida* recebida)
{
    if (!recebida)
        return false;
    return executarEscrita({QStringLiteral("UPDATE requisicao_recebida SET"),
                            QStringLiteral("  cod_mun_atend = :cod_mun_atend,"),
                            QStringLiteral("  cod_mun_reside = :cod_mun_reside,"),
                            QStringLiteral("  cod_unid_reside = :cod_unid_reside,"),
                            QStringLiteral("  cod_unid_atendimento = :cod_unid_atendimento,"),
                            QStringLiteral("  dat_exame = :dat_exame,"),
                            QStringLiteral("  num_prontuario = :num_prontuario,"),
                            QStringLiteral("  competencia = :competencia,"),
                            QStringLiteral("  usuariopac = :usuariopac,"),
                            QStringLiteral("  dat_nascimento = :dat_nascimento,"),
                            QStringLiteral("  sexo = :sexo,"),
                            QStringLiteral("  qte = :qte,"),
                            QStringLiteral("  flg_lanca = :flg_lanca,"),
                            QStringLiteral("  idade = :idade,"),
                            QStringLiteral("  flg_critica_prontuario = :flg_critica_prontuario,"),
                            QStringLiteral("  flg_critica_nome = :flg_critica_nome,"),
                            QStringLiteral("  flg_critica_nascimento = :flg_critica_nascimento,"),
                            QStringLiteral("  flg_critica_sexo = :flg_critica_sexo,"),
                            QStringLiteral("  flg_critica_procedimento = :flg_critica_procedimento,"),
                            QStringLiteral("  flg_existe = :flg_existe,"),
                            QStringLiteral("  soma = :soma,"),
                            QStringLiteral("  flg_pab = :flg_pab,"),
                            QStringLiteral("  flg_faec = :flg_faec,"),
                            QStringLiteral("  total = :total,"),
                            QStringLiteral("  cns_usuario = :cns_usuario,"),
                            QStringLiteral("  cns_profissional = :cns_profissional,"),
                            QStringLiteral("  cod_cid = :cod_cid"),
                            porNumeroETipo},
                           valores(*recebida))
           > 0;
}

// Writes the procedures held by the object, one set of parameters for each, and returns what
// inserirCadaProcedimento reports. A null pointer gives 0 here, not the -1 of
// inserirRequisicaoRecebida. The requisition row is not written by this call.
int TFirebirdRequisicaoRecebidaDAO::inserirProcedimentosRecebidos(const TRequisicaoRecebida* recebida)
{
    if (!recebida)
        return 0;
    return inserirCadaProcedimento(
        recebida->getProcedimentos(),
        {QStringLiteral("INSERT INTO procedimento_recebido (cod_requisicao, cod_procedimento, cod_cbo, tip_requisicao)"),
         QStringLiteral("VALUES (:codigo, :cod_procedimento, :cod_cbo, :tip_requisicao)")},
        [recebida](const TProcedimento& p) {
            // Called with one procedure at a time. Code and type come from the requisition and
            // repeat in every row, which is what ties the rows to it; :codigo fills the column
            // named cod_requisicao in this table. The lambda keeps a plain pointer, so the
            // requisition must stay alive during the insert.
            return Parametros{{QStringLiteral(":codigo"), recebida->getCodigo()},
                              {QStringLiteral(":cod_procedimento"), p.getCodproc()},
                              {QStringLiteral(":cod_cbo"), p.getCBO().getCodigo()},
                              {QStringLiteral(":tip_requisicao"), recebida->getTipRequisicao()}};
        },
        true);
}

// Shares lerProcedimentos with buscarTodosProcedimentosRecebidos; the two calls differ just in the
// last argument, false here and true there.
Lista<TProcedimento> TFirebirdRequisicaoRecebidaDAO::buscarProcedimentosRecebidos(const QString& codigo,
                                                                                  const QString& tipo)
{
    return lerProcedimentos(QStringLiteral("procedimento_recebido"), codigo, tipo, false);
}

// Clears the procedures of one requisition in a single call, leaving its row in
// requisicao_recebida. The result is that of deletarProcedimentos, passed on unchanged.
bool TFirebirdRequisicaoRecebidaDAO::deletarProcedimentosRecebidos(const QString& codigo, const QString& tipo)
{
    return deletarProcedimentos(QStringLiteral("procedimento_recebido"), codigo, tipo);
}

// Counts instead of fetching, so no object is built for a plain existence test.
bool TFirebirdRequisicaoRecebidaDAO::existiRequisicaoRecebida(const QString& codigo, const QString& tipo)
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) FROM requisicao_recebida"), porNumeroETipo}, chaveRequisicao(codigo, tipo)) > 0;
}

// Counts the whole table, with no filter by type or competencia.
int TFirebirdRequisicaoRecebidaDAO::getNumRegistros()
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) AS total FROM requisicao_recebida")});
}

// Loads the whole table in code order, without the procedures, so memory use grows with the number
// of rows. The bar is prepared first, because the row callback advances it.
Lista<TRequisicaoRecebida> TFirebirdRequisicaoRecebidaDAO::buscarTodasRequisicoesRecebidas(QProgressBar* medidor)
{
    prepararMedidor(medidor, QStringLiteral("requisicao_recebida"));
    return lerLista<TRequisicaoRecebida>({QStringLiteral("SELECT * FROM requisicao_recebida ORDER BY codigo")}, {},
                                         [medidor](const QSqlRecord& r) {
                                             // The row is converted before the bar moves, so a
                                             // step stands for a requisition already read.
                                             auto q = lerRecebida(r);
                                             avancarMedidor(medidor);
                                             return q;
                                         });
}

// Passes true as the last argument of lerProcedimentos, the one difference from
// buscarProcedimentosRecebidos.
Lista<TProcedimento> TFirebirdRequisicaoRecebidaDAO::buscarTodosProcedimentosRecebidos(const QString& codigo,
                                                                                       const QString& tipo)
{
    return lerProcedimentos(QStringLiteral("procedimento_recebido"), codigo, tipo, true);
}
