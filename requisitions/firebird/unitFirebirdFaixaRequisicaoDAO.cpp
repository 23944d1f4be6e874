/*
 * Reads and writes the faixa_requisicao table, whose rows tie an interval of requisition numbers
 * to a type, a competence and a validity. Writes turn an object into named parameters through
 * valores, and reads turn a row back into an object through lerFaixa, so a new column has to be
 * added to both and to the SQL texts. The code of a range stays out of valores because the writers
 * obtain it in different ways. The SQL runs through helpers inherited from the database base
 * class, and the class adds no fields of its own.
 */
#include "requisitions/firebird/unitFirebirdFaixaRequisicaoDAO.h"

namespace {

// The five values of a range besides its code.
Parametros valores(const TFaixaRequisicao& f)
{
    // A statement that needs :codigo appends it to this list: atualizarFaixaRequisicao takes it
    // from the object, substituirTodas from a counter. The names must match the placeholders in
    // the insert and update texts.
    return {{QStringLiteral(":requisicao_inicial"), f.getRequisicaoInicial()},
            {QStringLiteral(":requisicao_final"), f.getRequisicaoFinal()},
            {QStringLiteral(":tip_requisicao"), f.getTipRequisicao()},
            {QStringLiteral(":competencia"), f.getCompetencia()},
            {QStringLiteral(":validade"), f.getValidade()}};
}

// The caller owns the new object. The code comes back as text, although the inserts produce it as
// a number.
std::unique_ptr<TFaixaRequisicao> lerFaixa(const QSqlRecord& r)
{
    auto f = std::make_unique<TFaixaRequisicao>();
    f->setCodigo(texto(r, "codigo"));
    f->setRequisicaoInicial(texto(r, "requisicao_inicial"));
    f->setRequisicaoFinal(texto(r, "requisicao_final"));
    f->setTipRequisicao(texto(r, "tip_requisicao"));
    f->setCompetencia(texto(r, "competencia"));
    f->setValidade(texto(r, "validade"));
    return f;
}

// The two placeholders here are the ones competenciaETipo fills, so the clause and that function
// change together.
const QString porCompetenciaETipo =
    QStringLiteral("WHERE competencia = :competencia AND tip_requisicao = :tip_requisicao");

Parametros competenciaETipo(const QString& competencia, const QString& tipo)
{
    return {{QStringLiteral(":competencia"), competencia}, {QStringLiteral(":tip_requisicao"), tipo}};
}

} // namespace

// MAX without GROUP BY yields one row even from an empty table, so exactly one range is inserted:
// with code 1 when the table is empty, with code 8 when the highest is 7. The code of a deleted
// range is given out again if it was the highest. The casts are needed because Firebird cannot
// infer the type of a parameter standing alone in a select list; their widths also limit the
// values, such as 6 characters for the competence.
int TFirebirdFaixaRequisicaoDAO::inserirFaixasRequisicao(const TFaixaRequisicao* faixa)
{
    if (!faixa)
        return -1;
    // The next code is read by the insert itself: inside a transaction that
    // deleted the ranges it sees the table as that transaction left it.
    return executarEscrita(
        {QStringLiteral("INSERT INTO faixa_requisicao"),
         QStringLiteral("  (codigo, requisicao_inicial, requisicao_final, tip_requisicao, competencia, validade)"),
         QStringLiteral("SELECT COALESCE(MAX(codigo), 0) + 1,"),
         QStringLiteral("  CAST(:requisicao_inicial AS VARCHAR(10)), CAST(:requisicao_final AS VARCHAR(10)),"),
         QStringLiteral("  CAST(:tip_requisicao AS VARCHAR(1)), CAST(:competencia AS VARCHAR(6)),"),
         QStringLiteral("  CAST(:validade AS VARCHAR(6))"),
         QStringLiteral("FROM faixa_requisicao")},
        valores(*faixa));
}

// Removes all the ranges of the pair, not just one, and gives false when there was none to remove.
bool TFirebirdFaixaRequisicaoDAO::deletarFaixaRequisicao(const QString& competencia, const QString& tipo)
{
    return executarEscrita({QStringLiteral("DELETE FROM faixa_requisicao"), porCompetenciaETipo},
                           competenciaETipo(competencia, tipo))
           > 0;
}

std::unique_ptr<TFaixaRequisicao> TFirebirdFaixaRequisicaoDAO::buscarFaixaRequisicao(const QString& codigo)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM faixa_requisicao WHERE codigo = :codigo"),
                                       QStringLiteral("ORDER BY codigo")},
                                      {{QStringLiteral(":codigo"), codigo}});
    // No matching row becomes a null pointer, which the caller has to test.
    return registro ? lerFaixa(*registro) : nullptr;
}

bool TFirebirdFaixaRequisicaoDAO::atualizarFaixaRequisicao(const TFaixaRequisicao* faixa)
{
    if (!faixa)
        return false;
    Parametros parametros = valores(*faixa);
    // The code only selects the row in the WHERE clause; the update never changes it.
    parametros.emplace_back(QStringLiteral(":codigo"), faixa->getCodigo());
    return executarEscrita({QStringLiteral("UPDATE faixa_requisicao SET"),
                            QStringLiteral("  requisicao_inicial = :requisicao_inicial,"),
                            QStringLiteral("  requisicao_final = :requisicao_final,"),
                            QStringLiteral("  tip_requisicao = :tip_requisicao, competencia = :competencia,"),
                            QStringLiteral("  validade = :validade"), QStringLiteral("WHERE codigo = :codigo")},
                           parametros)
           > 0;
}

// The type is the same in every row returned, so the order in effect is by codigo.
Lista<TFaixaRequisicao> TFirebirdFaixaRequisicaoDAO::buscarFaixasTipo(const QString& tipo)
{
    return lerLista<TFaixaRequisicao>({QStringLiteral("SELECT * FROM faixa_requisicao"),
                                       QStringLiteral("WHERE tip_requisicao = :tip_requisicao"),
                                       QStringLiteral("ORDER BY tip_requisicao, codigo")},
                                      {{QStringLiteral(":tip_requisicao"), tipo}}, lerFaixa);
}

// Both ends must match exactly. With 100 to 200 stored, the pair 100 and 200 finds the range,
// while 120 and 180 finds nothing.
std::unique_ptr<TFaixaRequisicao> TFirebirdFaixaRequisicaoDAO::buscarFaixaIntervalo(const QString& inicial,
                                                                                    const QString& final)
{
    const auto registro = lerUmaLinha(
        {QStringLiteral("SELECT * FROM faixa_requisicao"),
         QStringLiteral("WHERE requisicao_inicial = :inicial AND requisicao_final = :final"),
         QStringLiteral("ORDER BY codigo")},
        {{QStringLiteral(":inicial"), inicial}, {QStringLiteral(":final"), final}});
    return registro ? lerFaixa(*registro) : nullptr;
}

// Latest competence first: 032024 is compared as 202403 and 122023 as 202312, so March 2024
// precedes December 2023, which the stored text would put the other way round. DESC applies to
// that key alone; inside a competence the types follow in the order P, M, A, and then the codes
// rise.
Lista<TFaixaRequisicao> TFirebirdFaixaRequisicaoDAO::buscarTodasFaixas()
{
    // The competence MMAAAA ordered as AAAAMM.
    return lerLista<TFaixaRequisicao>(
        {QStringLiteral("SELECT * FROM faixa_requisicao"),
         QStringLiteral("ORDER BY SUBSTRING(competencia FROM 3 FOR 4) || SUBSTRING(competencia FROM 1 FOR 2) DESC,"),
         QStringLiteral("  CASE tip_requisicao WHEN 'P' THEN 1 WHEN 'M' THEN 2 WHEN 'A' THEN 3 END, codigo")},
        {}, lerFaixa);
}

// The type is not tested, so the ranges of every type in the competence receive the same two ends.
bool TFirebirdFaixaRequisicaoDAO::atualizarIntervaloCompetencia(const QString& competencia, const QString& inicial,
                                                                const QString& final)
{
    return executarEscrita({QStringLiteral("UPDATE faixa_requisicao SET"),
                            QStringLiteral("  requisicao_inicial = :inicial, requisicao_final = :final"),
                            QStringLiteral("WHERE competencia = :competencia")},
                           {{QStringLiteral(":inicial"), inicial},
                            {QStringLiteral(":final"), final},
                            {QStringLiteral(":competencia"), competencia}})
           > 0;
}

// Answers whether the pair has a range, not how many: a count of 3 gives true.
bool TFirebirdFaixaRequisicaoDAO::getNumRegistros(const QString& competencia, const QString& tipo)
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) AS total FROM faixa_requisicao"), porCompetenciaETipo},
                      competenciaETipo(competencia, tipo))
           > 0;
}

// The list order decides the codes: three ranges get 1, 2 and 3, whatever codes the objects carry.
// An empty list leaves the table empty, and the list must hold no null pointers.
void TFirebirdFaixaRequisicaoDAO::substituirTodas(const Lista<TFaixaRequisicao>& faixas)
{
    deletarTodas();
    // The table is empty from here: the codes are known without reading the
    // highest one for every range.
    int codigo = 0;
    for (const auto& faixa : faixas) {
        Parametros parametros = valores(*faixa);
        parametros.emplace_back(QStringLiteral(":codigo"), ++codigo);
        executarEscrita(
            {QStringLiteral("INSERT INTO faixa_requisicao"),
             QStringLiteral("  (codigo, requisicao_inicial, requisicao_final, tip_requisicao, competencia, validade)"),
             QStringLiteral("VALUES (:codigo, :requisicao_inicial, :requisicao_final, :tip_requisicao, :competencia,"),
             QStringLiteral("  :validade)")},
            parametros);
    }
}

// Gives true even if the table was already empty, unlike deletarFaixaRequisicao, which tests the
// result.
bool TFirebirdFaixaRequisicaoDAO::deletarTodas()
{
    executarEscrita({QStringLiteral("DELETE FROM faixa_requisicao")});
    return true;
}

int TFirebirdFaixaRequisicaoDAO::buscarFaixaNumero(const QString& competencia, const QString& numero,
                                                   const QString& tipo, const QString&)
{
    Parametros parametros = competenciaETipo(competencia, tipo);
    parametros.emplace_back(QStringLiteral(":numero"), numero);
    percorrer({QStringLiteral("SELECT * FROM faixa_requisicao"),
               QStringLiteral("WHERE requisicao_inicial <= :numero AND requisicao_final >= :numero"),
               QStringLiteral("  AND competencia = :competencia AND tip_requisicao = :tip_requisicao"),
               QStringLiteral("ORDER BY codigo")},
              parametros, [](const QSqlQuery&) {});
    return 0;
}
