/*
 * Stores requisitions and their procedures in Firebird, and checks a requisition number against
 * the ranges in faixa_requisicao. A requisition is addressed by number and type together, through
 * porNumeroETipo and chaveRequisicao, and its procedures by the same pair. On the way in, valores
 * builds the parameters shared by insert and update; on the way out, lerRequisicao builds the
 * object, with a Leitura chosen by each search. Saving a requisition does not save its procedures:
 * inserirProcedimentosRequisicao is a separate call. Some deletes also clear the matching history
 * table.
 */
#include "requisitions/firebird/unitFirebirdRequisicaoDAO.h"

#include "core/platform/unitPlataforma.h"

#include <QProgressBar>

namespace {


// How the columns of a row reach the requisition besides those every reader
// fills: the age as the age, or as the age band's code, or not at all (the
// age band and attendance group read from their own columns then), and
// which column holds the residence.
enum class Leitura { Idade, IdadeComoFaixa, FaixaEGrupo };

// Besides the columns read in the same way for every caller, the result depends on leitura, so two
// searches over the same row can return objects with different fields filled. The unit and the
// municipalities receive only their codes here; no other table is read for the rest of their data.
std::unique_ptr<TRequisicao> lerRequisicao(const QSqlRecord& r, Leitura leitura)
{
    auto q = std::make_unique<TRequisicao>();
    q->setCodigo(texto(r, "codigo"));
    q->setNumFolha(texto(r, "num_folha"));
    q->setDatSolicitacao(data(r, "dat_solicitacao"));
    q->setNumProntuario(texto(r, "num_prontuario"));
    q->setCompetencia(texto(r, "competencia"));
    q->setUsuariopac(texto(r, "usuariopac"));
    q->setDatNascimento(data(r, "dat_nascimento"));
    q->setSexo(texto(r, "sexo"));
    q->setDatExame(data(r, "dat_exame"));
    q->setMfusuario(texto(r, "mfusuario"));
    q->setDatDigitacao(data(r, "dat_digitacao"));
    // Read straight from the record; a null column gives an invalid QTime, not midnight.
    q->setHorDigitacao(r.value(QStringLiteral("hor_digitacao")).toTime());
    q->setTipRequisicao(texto(r, "tip_requisicao"));
    q->getUnidadeSaude().setCodCnesDv(texto(r, "cod_unidade"));
    q->getMunicipioAtendimento().setCodigoDv(texto(r, "cod_mun_atend"));
    // There is no default branch, so a new Leitura value needs its own case or the residence stays
    // unset. Only the Idade case fills the age that valores writes back, so a requisition meant
    // for atualizarRequisicao has to be read that way, as buscarRequisicao does.
    switch (leitura) {
    case Leitura::Idade:
        q->getMunicipioResidencia().setCodigoDv(texto(r, "cod_mun_reside"));
        q->setIdade(inteiro(r, "idade"));
        break;
    case Leitura::IdadeComoFaixa:
        q->getMunicipioResidencia().setCodigoDv(texto(r, "cod_mun_reside"));
        // The same column that the first case reads as a number is taken here as a code: an idade
        // of 35 becomes the age band code 35, and the age itself is left unset.
        q->getFaixaEtaria().setCodigo(texto(r, "idade"));
        q->getGrupoAtendimento().setCodigo(texto(r, "cod_grupo_atendimento"));
        break;
    case Leitura::FaixaEGrupo:
        q->getMunicipioResidencia().setCodigoDv(texto(r, "cod_mun_resid"));
        q->getFaixaEtaria().setCodigo(texto(r, "cod_faixa_etaria"));
        q->getGrupoAtendimento().setCodigo(texto(r, "cod_grupo_atendimento"));
        break;
    }
    return q;
}

// Fits lerRequisicao to the one-argument reader that lerLista takes.
auto leitor(Leitura leitura)
{
    // The capture is by value because the lambda outlives this call; a reference to the parameter
    // would dangle.
    return [leitura](const QSqlRecord& r) { return lerRequisicao(r, leitura); };
}

// The values the insert and the update write.
Parametros valores(const TRequisicao& q)
{
    // The entry date and time are missing on purpose: the insert appends them and the update
    // leaves the stored ones alone. The competence passes through semBarras here, as it does in
    // atualizarCompetencia and pesquisarRequisicoes, so that stored and searched values have the
    // same form. The three dates go through dataOuNula rather than being bound directly.
    return {{QStringLiteral(":codigo"), q.getCodigo()},
            {QStringLiteral(":tip_requisicao"), q.getTipRequisicao()},
            {QStringLiteral(":num_folha"), q.getNumFolha()},
            {QStringLiteral(":dat_solicitacao"), dataOuNula(q.getDatSolicitacao())},
            {QStringLiteral(":num_prontuario"), q.getNumProntuario()},
            {QStringLiteral(":competencia"), semBarras(q.getCompetencia())},
            {QStringLiteral(":usuariopac"), q.getUsuariopac()},
            {QStringLiteral(":dat_nascimento"), dataOuNula(q.getDatNascimento())},
            {QStringLiteral(":sexo"), q.getSexo()},
            {QStringLiteral(":cod_unidade"), q.getUnidadeSaude().getCodCnesDv()},
            {QStringLiteral(":cod_mun_atend"), q.getMunicipioAtendimento().getCodigoDv()},
            {QStringLiteral(":cod_mun_reside"), q.getMunicipioResidencia().getCodigoDv()},
            {QStringLiteral(":mfusuario"), q.getMfusuario()},
            {QStringLiteral(":dat_exame"), dataOuNula(q.getDatExame())},
            {QStringLiteral(":idade"), q.getIdade()}};
}

} // namespace

int TFirebirdRequisicaoDAO::inserirRequisicao(const TRequisicao* requisicao)
{
    // Gives -1 for a missing object, where inserirProcedimentosRequisicao gives 0.
    if (!requisicao)
        return -1;
    Parametros parametros = valores(*requisicao);
    // The clock is read once, so date and time belong to the same instant; two readings around
    // midnight could pair the old day with 00:00.
    const QDateTime agora = Plataforma::atual().agora();
    parametros.emplace_back(QStringLiteral(":dat_digitacao"), agora.date());
    // Seconds are dropped: 14:35:48 is stored as 14:35:00.
    parametros.emplace_back(QStringLiteral(":hor_digitacao"), QTime(agora.time().hour(), agora.time().minute()));
    // cns_usuario and cns_profissional are written as a literal 0, since they have no parameter in
    // valores.
    return executarEscrita(
        {QStringLiteral("INSERT INTO requisicao (codigo, competencia, num_folha, dat_solicitacao, num_prontuario,"),
         QStringLiteral("       usuariopac, dat_nascimento, sexo, cod_unidade, cod_mun_atend, cod_mun_reside,"),
         QStringLiteral("       mfusuario, dat_digitacao, hor_digitacao, dat_exame, tip_requisicao, idade,"),
         QStringLiteral("       cns_usuario, cns_profissional)"),
         QStringLiteral("VALUES (:codigo, :competencia, :num_folha, :dat_solicitacao, :num_prontuario,"),
         QStringLiteral("        :usuariopac, :dat_nascimento, :sexo, :cod_unidade, :cod_mun_atend, :cod_mun_reside,"),
         QStringLiteral("        :mfusuario, :dat_digitacao, :hor_digitacao, :dat_exame, :tip_requisicao, :idade,"),
         QStringLiteral("        0, 0)")},
        parametros);
}

bool TFirebirdRequisicaoDAO::deletarRequisicao(const QString& codigo, const QString& tipo)
{
    // Both deletes run inside one emTransacaoDoDAO call and therefore use executarSemConfirmar,
    // not executarEscrita as the single statements do. The value returned comes from the second
    // delete alone, so a number present only in requisicao_hist gives false. The statements do not
    // name the procedure tables; deletarProcedimentosRequisicao handles those.
    return emTransacaoDoDAO([&] {
        executarSemConfirmar({QStringLiteral("DELETE FROM requisicao_hist"), porNumeroETipo}, chaveRequisicao(codigo, tipo));
        return executarSemConfirmar({QStringLiteral("DELETE FROM requisicao"), porNumeroETipo}, chaveRequisicao(codigo, tipo)) > 0;
    });
}

// The type is needed as well as the number, because the same number may be looked up under another
// type. A null pointer means that no row matched.
std::unique_ptr<TRequisicao> TFirebirdRequisicaoDAO::buscarRequisicao(const QString& codigo, const QString& tipo)
{
    const auto registro = lerUmaLinha(
        {QStringLiteral("SELECT * FROM requisicao"), porNumeroETipo, QStringLiteral("ORDER BY codigo")}, chaveRequisicao(codigo, tipo));
    return registro ? lerRequisicao(*registro, Leitura::Idade) : nullptr;
}

bool TFirebirdRequisicaoDAO::atualizarRequisicao(const TRequisicao* requisicao)
{
    if (!requisicao)
        return false;
    // Number and type appear only in the WHERE clause, filled by the :codigo and :tip_requisicao
    // of valores, so this method cannot renumber a requisition or change its type. Changing either
    // in the object first makes it address a different row.
    return executarEscrita({QStringLiteral("UPDATE requisicao SET"),
                            QStringLiteral("  num_folha = :num_folha, dat_solicitacao = :dat_solicitacao,"),
                            QStringLiteral("  num_prontuario = :num_prontuario, competencia = :competencia,"),
                            QStringLiteral("  usuariopac = :usuariopac, dat_nascimento = :dat_nascimento, sexo = :sexo,"),
                            QStringLiteral("  cod_unidade = :cod_unidade, cod_mun_atend = :cod_mun_atend,"),
                            QStringLiteral("  cod_mun_reside = :cod_mun_reside, mfusuario = :mfusuario,"),
                            QStringLiteral("  dat_exame = :dat_exame, idade = :idade"),
                            porNumeroETipo},
                           valores(*requisicao))
           > 0;
}

// The statement has no WHERE clause: every requisition in the table takes the given competence.
// The result is what executarEscrita returns, or 0 when the value is blank.
int TFirebirdRequisicaoDAO::atualizarCompetencia(const QString& competencia)
{
    const QString valor = semBarras(competencia).trimmed();
    // Without this test a blank argument would overwrite the competence of the whole table. A
    // value of spaces only is trimmed to nothing and stops here.
    if (valor.isEmpty())
        return 0;
    return executarEscrita({QStringLiteral("UPDATE requisicao SET competencia = :competencia")},
                           {{QStringLiteral(":competencia"), valor}});
}

Lista<TRequisicao> TFirebirdRequisicaoDAO::buscarTodasRequisicoes(QProgressBar* medidor)
{
    // The progress bar is prepared with the table name before the first row is read, and the
    // reader below then advances it once for each row.
    prepararMedidor(medidor, QStringLiteral("requisicao"));
    return lerLista<TRequisicao>({QStringLiteral("SELECT * FROM requisicao ORDER BY codigo")}, {},
                                 [medidor](const QSqlRecord& r) {
                                     // The object is built before the bar moves, so a step stands
                                     // for a finished row.
                                     auto requisicao = lerRequisicao(r, Leitura::Idade);
                                     avancarMedidor(medidor);
                                     return requisicao;
                                 });
}

// Runs the same query as buscarTodasRequisicoes, but without progress, and places the idade column
// in the age band instead of the age. The two are not interchangeable for callers that read
// getIdade.
Lista<TRequisicao> TFirebirdRequisicaoDAO::buscarRequisicoes()
{
    return lerLista<TRequisicao>({QStringLiteral("SELECT * FROM requisicao ORDER BY codigo")}, {},
                                 leitor(Leitura::IdadeComoFaixa));
}

// Matches by prefix: 45 is bound as 45%, so 45, 450 and 4512 fit and 145 does not. The objects
// carry the age band and the attendance group but no age.
Lista<TRequisicao> TFirebirdRequisicaoDAO::buscarRequisicoesCodigo(const QString& codigo)
{
    return lerLista<TRequisicao>({QStringLiteral("SELECT * FROM requisicao"),
                                  QStringLiteral("WHERE ") + padraoLike(QStringLiteral("codigo"), QStringLiteral(":padrao")),
                                  QStringLiteral("ORDER BY codigo")},
                                 {{QStringLiteral(":padrao"), codigo + QLatin1Char('%')}}, leitor(Leitura::FaixaEGrupo));
}

// The type is compared for equality and has no wildcard, so an empty type does not widen the
// search.
Lista<TRequisicao> TFirebirdRequisicaoDAO::buscarRequisicoesTipo(const QString& codigo, const QString& tipo)
{
    return lerLista<TRequisicao>({QStringLiteral("SELECT * FROM requisicao"),
                                  QStringLiteral("WHERE ") + padraoLike(QStringLiteral("codigo"), QStringLiteral(":padrao")),
                                  QStringLiteral("  AND tip_requisicao = :tip_requisicao"),
                                  QStringLiteral("ORDER BY codigo")},
                                 {{QStringLiteral(":padrao"), codigo + QLatin1Char('%')},
                                  {QStringLiteral(":tip_requisicao"), tipo}},
                                 leitor(Leitura::FaixaEGrupo));
}

// Uses a requisition object as a search form, of which four fields count: type, competence, number
// and name. With type P, an empty competence, number 12 and no name, it finds the type P rows
// whose number starts with 12, as long as their competence and name are not null. The type always
// takes part and must be equal.
Lista<TRequisicao> TFirebirdRequisicaoDAO::pesquisarRequisicoes(const TRequisicao* filtro)
{
    if (!filtro)
        return {};
    // An empty competence matches every competence; the number and the name
    // are patterns ending in "%", so an empty one matches every value that
    // is not null. The values are cast wide: NULLIF would take the width of ''.
    return lerLista<TRequisicao>(
        {QStringLiteral("SELECT * FROM requisicao"),
         QStringLiteral("WHERE tip_requisicao = :tip_requisicao"),
         QStringLiteral("  AND competencia = COALESCE(NULLIF(CAST(:competencia AS VARCHAR(200)), ''), competencia)"),
         QStringLiteral("  AND codigo LIKE COALESCE(NULLIF(CAST(:codigo AS VARCHAR(200)), ''), codigo)"),
         QStringLiteral("  AND usuariopac LIKE COALESCE(NULLIF(CAST(:usuariopac AS VARCHAR(200)), ''), usuariopac)"),
         QStringLiteral("ORDER BY codigo")},
        {{QStringLiteral(":tip_requisicao"), filtro->getTipRequisicao()},
         {QStringLiteral(":competencia"), semBarras(filtro->getCompetencia())},
         {QStringLiteral(":codigo"), filtro->getCodigo() + QLatin1Char('%')},
         {QStringLiteral(":usuariopac"), filtro->getUsuariopac() + QLatin1Char('%')}},
        leitor(Leitura::Idade));
}

// COUNT over a column skips nulls, so this equals the number of rows as long as codigo is filled.
int TFirebirdRequisicaoDAO::getNumRegistros()
{
    return lerInteiro({QStringLiteral("SELECT COUNT(codigo) AS total FROM requisicao")});
}

// Gives false when the table was already empty, so false does not by itself mean a failure. The
// statement names requisicao alone, not the history or procedure tables.
bool TFirebirdRequisicaoDAO::deletarTodasRequisicoes()
{
    return executarEscrita({QStringLiteral("DELETE FROM requisicao")}) > 0;
}

// Returns the count itself, not a bool: 0 means that the pair is free.
int TFirebirdRequisicaoDAO::existiRequisicao(const QString& codigo, const QString& tipo)
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) FROM requisicao"), porNumeroETipo}, chaveRequisicao(codigo, tipo));
}

int TFirebirdRequisicaoDAO::inserirProcedimentosRequisicao(const TRequisicao* requisicao)
{
    if (!requisicao)
        return 0;
    // Number and type come from the requisition and are repeated for each procedure, which
    // supplies the other three values. The lambda is called for the elements of getProcedimentos,
    // so the requisition must stay alive until this call returns.
    return inserirCadaProcedimento(
        requisicao->getProcedimentos(),
        {QStringLiteral("INSERT INTO procedimento_requisicao (cod_requisicao, cod_procedimento, cod_cbo,"),
         QStringLiteral("       ind_procedimento, tip_requisicao)"),
         QStringLiteral("VALUES (:codigo, :cod_procedimento, :cod_cbo, :ind_procedimento, :tip_requisicao)")},
        [requisicao](const TProcedimento& p) {
            // The requisition number is bound as :codigo although the column is cod_requisicao;
            // chaveRequisicao and the clauses on the procedure table use the same name.
            return Parametros{{QStringLiteral(":codigo"), requisicao->getCodigo()},
                              {QStringLiteral(":cod_procedimento"), p.getCodproc()},
                              {QStringLiteral(":cod_cbo"), p.getCBO().getCodigo()},
                              {QStringLiteral(":ind_procedimento"), p.getIndProcedimento()},
                              {QStringLiteral(":tip_requisicao"), requisicao->getTipRequisicao()}};
        },
        false);
}

// Reads the current procedures, from procedimento_requisicao and not from its history table.
Lista<TProcedimento> TFirebirdRequisicaoDAO::buscarProcedimentosRequisicao(const QString& codigo, const QString& tipo)
{
    return lerProcedimentos(QStringLiteral("procedimento_requisicao"), codigo, tipo, true);
}

bool TFirebirdRequisicaoDAO::deletarProcedimentosRequisicao(const QString& codigo, const QString& tipo)
{
    // Follows the pattern of deletarRequisicao: history first, then the current rows, within one
    // emTransacaoDoDAO call. Only the second delete decides the result, so a requisition without
    // current procedures gives false.
    return emTransacaoDoDAO([&] {
        executarSemConfirmar({QStringLiteral("DELETE FROM procedimento_requisicao_hist"), procedimentosPorNumeroETipo},
                             chaveRequisicao(codigo, tipo));
        return executarSemConfirmar({QStringLiteral("DELETE FROM procedimento_requisicao"), procedimentosPorNumeroETipo},
                                    chaveRequisicao(codigo, tipo))
               > 0;
    });
}

namespace {

// Extends the requisition key by one value, which narrows it from all the procedures of a
// requisition to one procedure code.
Parametros chaveProcedimento(const QString& codProcedimento, const QString& codigo, const QString& tipo)
{
    Parametros parametros = chaveRequisicao(codigo, tipo);
    parametros.emplace_back(QStringLiteral(":cod_procedimento"), codProcedimento);
    return parametros;
}

// Needs all three values of chaveProcedimento; the requisition key alone would leave
// :cod_procedimento unbound.
const QString procedimentoPorChave = QStringLiteral(
    "WHERE cod_requisicao = :codigo AND tip_requisicao = :tip_requisicao AND cod_procedimento = :cod_procedimento");

} // namespace

bool TFirebirdRequisicaoDAO::existiProcedimentoRequisicao(const QString& codProcedimento, const QString& codigo,
                                                          const QString& tipo)
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) FROM procedimento_requisicao"), procedimentoPorChave},
                      chaveProcedimento(codProcedimento, codigo, tipo))
           > 0;
}

// Counts rows, so a procedure code stored twice for the requisition counts twice.
int TFirebirdRequisicaoDAO::contarProcedimentosRequisicao(const QString& codigo, const QString& tipo)
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) FROM procedimento_requisicao"), procedimentosPorNumeroETipo},
                      chaveRequisicao(codigo, tipo));
}

bool TFirebirdRequisicaoDAO::deletarProcedimentoRequisicao(const QString& codProcedimento, const QString& codigo,
                                                           const QString& tipo)
{
    // Built once because both statements use the same clause and the same three values.
    const Parametros parametros = chaveProcedimento(codProcedimento, codigo, tipo);
    executarEscrita({QStringLiteral("DELETE FROM procedimento_requisicao"), procedimentoPorChave}, parametros);
    return executarEscrita({QStringLiteral("DELETE FROM procedimento_requisicao_hist"), procedimentoPorChave},
                           parametros)
           > 0;
}

// Clears the current procedures of every requisition and leaves procedimento_requisicao_hist
// alone. An already empty table gives false.
bool TFirebirdRequisicaoDAO::deletarTodosProcedimentosRequisicao()
{
    return executarEscrita({QStringLiteral("DELETE FROM procedimento_requisicao")}) > 0;
}

// Only the stored columns are turned round, so the caller must pass the competence already as
// AAAAMM. For 202405, a range with competence 032024 and validity 062024 fits, since 202403 <=
// 202405 <= 202406; passing 052024 instead would fail the first comparison. Both limits are
// included. The numbers are compared as text, so they must have the same length as the stored
// ends: as text, 9 comes after 10.
bool TFirebirdRequisicaoDAO::validarFaixaRequisicao(const QString& competencia, const QString& tipo,
                                                    const QString& numero)
{
    // Competences are stored MMAAAA and compared as AAAAMM; any range of the
    // kind that holds the number and the competence decides.
    return lerInteiro({QStringLiteral("SELECT COUNT(*) FROM faixa_requisicao"),
                       QStringLiteral("WHERE requisicao_inicial <= CAST(:numero1 AS VARCHAR(200))"),
                       QStringLiteral("  AND requisicao_final >= CAST(:numero2 AS VARCHAR(200))"),
                       QStringLiteral("  AND tip_requisicao = :tip_requisicao"),
                       QStringLiteral("  AND SUBSTRING(competencia FROM 3 FOR 4) || SUBSTRING(competencia FROM 1 FOR 2)"),
                       QStringLiteral("      <= CAST(:competencia1 AS VARCHAR(200))"),
                       QStringLiteral("  AND SUBSTRING(validade FROM 3 FOR 4) || SUBSTRING(validade FROM 1 FOR 2)"),
                       QStringLiteral("      >= CAST(:competencia2 AS VARCHAR(200))")},
                      {{QStringLiteral(":numero1"), numero},
                       {QStringLiteral(":numero2"), numero},
                       {QStringLiteral(":tip_requisicao"), tipo},
                       {QStringLiteral(":competencia1"), competencia},
                       {QStringLiteral(":competencia2"), competencia}})
           > 0;
}
