/*
 * Streams requisition production joined with its procedures, one row at a time, to a receiver that
 * gets each row as a list of texts. Each of the two sources has one FROM clause, used by its row
 * read and by its count, so both select the same rows as long as the data does not change in
 * between. Values are identified by position only.
 */
#include "production/firebird/unitFirebirdTabulacaoDAO.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A requisition and a procedure of it meet on the requisition's number and
// kind; the price is the procedure table's total.
const QStringList origemRecebidas = {
    QStringLiteral("  FROM requisicao_recebida r"),
    QStringLiteral("  JOIN procedimento_recebido p ON (p.cod_requisicao = r.codigo AND p.tip_requisicao = r.tip_requisicao)"),
    QStringLiteral("  LEFT JOIN procedimento ps ON (ps.codproc = p.cod_procedimento)"),
};

// The inner join gives one row for each procedure: a requisition with three gives three rows, one
// with none gives no row. The left join keeps a procedure missing from the price table, with a
// null price.
const QStringList origemMunicipio = {
    QStringLiteral("  FROM requisicao r"),
    QStringLiteral("  JOIN procedimento_requisicao p ON (p.cod_requisicao = r.codigo AND p.tip_requisicao = r.tip_requisicao)"),
    QStringLiteral("  LEFT JOIN procedimento ps ON (ps.codproc = p.cod_procedimento)"),
};

void repassar(const QSqlQuery& linha, const TFirebirdTabulacaoDAO::Receptor& receber)
{
    QStringList valores;
    // The width comes from the statement, so one function serves both reads despite their
    // different column counts.
    const int colunas = linha.record().count();
    valores.reserve(colunas);
    for (int c = 0; c < colunas; ++c) {
        // A null still takes its place as a null text, so the fields after it do not shift. A date
        // goes out as 2024-03-05.
        const QVariant valor = linha.value(c);
        // Dates in ISO form, numbers with "." whatever the locale.
        valores << (valor.isNull() ? QString()
                    : valor.metaType().id() == QMetaType::QDate ? valor.toDate().toString(Qt::ISODate)
                                                                 : valor.toString());
    }
    receber(valores);
}

} // namespace

void TFirebirdTabulacaoDAO::percorrerFaturamentoPrestadores(const Receptor& receber)
{
    // The receiver depends on this order: 26 values, the literal 1 being the eleventh.
    // cod_unid_atendimento is sent twice on purpose of position, as the eighth and the
    // twenty-third.
    QStringList linhas = {
        QStringLiteral("SELECT r.codigo, r.dat_exame, r.num_prontuario, r.competencia, r.usuariopac, r.dat_nascimento,"),
        QStringLiteral("       r.sexo, r.cod_unid_atendimento, p.cod_procedimento, r.municipio_residencia, 1,"),
        QStringLiteral("       ps.vlr_tota, r.tip_requisicao, r.cod_faixa_etaria, p.cod_atividade, r.grupo_atendimento,"),
        QStringLiteral("       r.flg_critica_prontuario, r.flg_critica_nome, r.flg_critica_nascimento, r.flg_critica_sexo,"),
        QStringLiteral("       r.flg_critica_procedimento, r.flg_existe, r.cod_unid_atendimento, r.soma, r.flg_pab, r.flg_faec"),
    };
    linhas << origemRecebidas;
    percorrer(linhas, {}, [&](const QSqlQuery& linha) { repassar(linha, receber); });
}

void TFirebirdTabulacaoDAO::percorrerProducaoMunicipio(const Receptor& receber)
{
    // Gives 16 values in fixed order. The 1 and the last two literals come from no column but hold
    // their places, so removing one would change the row's width.
    QStringList linhas = {
        QStringLiteral("SELECT r.codigo, r.dat_solicitacao, r.num_prontuario, r.competencia, r.usuariopac,"),
        QStringLiteral("       r.dat_nascimento, r.sexo, r.cod_unidade, p.cod_procedimento, r.cod_mun_reside,"),
        QStringLiteral("       r.cod_mun_atend, 1, ps.vlr_tota, r.tip_requisicao, '', ''"),
    };
    linhas << origemMunicipio;
    percorrer(linhas, {}, [&](const QSqlQuery& linha) { repassar(linha, receber); });
}

int TFirebirdTabulacaoDAO::contarFaturamentoPrestadores()
{
    QStringList linhas = {QStringLiteral("SELECT COUNT(*)")};
    linhas << origemRecebidas;
    return lerInteiro(linhas);
}

int TFirebirdTabulacaoDAO::contarProducaoMunicipio()
{
    QStringList linhas = {QStringLiteral("SELECT COUNT(*)")};
    linhas << origemMunicipio;
    return lerInteiro(linhas);
}
