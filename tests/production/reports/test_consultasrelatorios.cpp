// The rows the production reports ask for, apart from how the pages lay them
// out: each filter binds its own value.
#include "production/reports/unitConsultasRelatorios.h"
#include "tests/support/TesteRelatorios.h"

namespace {

class ConsultasRelatorios : public TesteRelatorios {};

// The establishments of the rows, in order.
QStringList cnesDasLinhas(const TConsultasRelatorios::Linhas& linhas)
{
    QStringList cnes;
    for (const QSqlRecord& linha : linhas)
        cnes << linha.value(QStringLiteral("CNES")).toString();
    cnes.sort();
    return cnes;
}

TEST_F(ConsultasRelatorios, MorbidadeSoDoCnesEDoCboDados)
{
    const QString outroCbo = QStringLiteral("123456");
    inserir({.cod = 1, .mes = 1});
    inserir({.cod = 2, .cnes = postoBeta, .mes = 1});
    inserir({.cod = 3, .cnes = postoBeta, .cbo = outroCbo, .mes = 1});
    inserir({.cod = 4, .cnes = postoBeta, .mes = 2});
    struct Caso {
        QString cnes;
        QString cbo;
        QStringList esperados;
    };
    const Caso casos[] = {
        {QString(), QString(), {postoAlfa, postoBeta, postoBeta}},
        {postoBeta, QString(), {postoBeta, postoBeta}},
        {QString(), cbo, {postoAlfa, postoBeta}},
        {QString(), outroCbo, {postoBeta}},
        {postoAlfa, outroCbo, {}},
        {postoBeta, cbo, {postoBeta}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE((caso.cnes + QLatin1Char('/') + caso.cbo).toStdString());
        EXPECT_EQ(cnesDasLinhas(TConsultasRelatorios::morbidade(1, 2011, caso.cnes, caso.cbo)), caso.esperados);
    }
}

} // namespace
