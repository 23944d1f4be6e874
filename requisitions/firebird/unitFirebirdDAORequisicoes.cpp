/*
 * Holds the SQL steps and value helpers the requisition DAOs share. Procedure statements join a
 * table name, which cannot be a bound parameter, with a condition whose placeholders
 * chaveRequisicao fills; the same pair serves both conditions, though the number is codigo in one
 * and cod_requisicao in the other. Around a long read, prepararMedidor comes first and
 * avancarMedidor follows once a row.
 */
#include "requisitions/firebird/unitFirebirdDAORequisicoes.h"

#include "core/platform/unitUteis.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <utility>
#include <vector>

QString semBarras(const QString& competencia)
{
    return removerCaracteres(competencia, QStringLiteral("/"));
}

QVariant dataOuNula(const QDate& data)
{
    return data.isValid() ? QVariant(data) : QVariant();
}

QString padraoLike(const QString& coluna, const QString& placeholder)
{
    // Firebird sizes a bare parameter after the column it is compared with, so on a column of 6
    // characters the pattern "%012024%", 8 long, would be refused without the cast.
    return coluna + QStringLiteral(" LIKE CAST(") + placeholder + QStringLiteral(" AS VARCHAR(200))");
}

Parametros chaveRequisicao(const QString& codigo, const QString& tipo)
{
    return {{QStringLiteral(":codigo"), codigo}, {QStringLiteral(":tip_requisicao"), tipo}};
}

const QString porNumeroETipo = QStringLiteral("WHERE codigo = :codigo AND tip_requisicao = :tip_requisicao");
const QString procedimentosPorNumeroETipo =
    QStringLiteral("WHERE cod_requisicao = :codigo AND tip_requisicao = :tip_requisicao");

Lista<TProcedimento> TFirebirdDAORequisicoes::lerProcedimentos(const QString& tabela, const QString& codigo,
                                                              const QString& tipo, bool ordenados)
{
    QStringList linhas = {QStringLiteral("SELECT cod_procedimento, ind_procedimento FROM ") + tabela,
                          procedimentosPorNumeroETipo};
    if (ordenados)
        linhas << QStringLiteral("ORDER BY cod_requisicao, ind_procedimento");
    // The rows are collected first, so that no look-up runs inside the callback of percorrer.
    std::vector<std::pair<QString, int>> linhasLidas;
    percorrer(linhas, chaveRequisicao(codigo, tipo), [&](const QSqlQuery& q) { linhasLidas.emplace_back(q.value(0).toString(), q.value(1).toInt()); });
    Lista<TProcedimento> procedimentos;
    for (const auto& [codigo, posicao] : linhasLidas) {
        std::unique_ptr<TProcedimento> procedimento = TProcedimento::buscarProcedimento(codigo);
        if (!procedimento)
            continue;
        procedimento->setIndProcedimento(posicao);
        procedimentos.push_back(std::move(procedimento));
    }
    return procedimentos;
}

bool TFirebirdDAORequisicoes::deletarProcedimentos(const QString& tabela, const QString& codigo, const QString& tipo)
{
    return executarEscrita({QStringLiteral("DELETE FROM ") + tabela, procedimentosPorNumeroETipo},
                           chaveRequisicao(codigo, tipo))
           > 0;
}

int TFirebirdDAORequisicoes::inserirCadaProcedimento(const Lista<TProcedimento>& procedimentos,
                                                     const QStringList& linhas,
                                                     const std::function<Parametros(const TProcedimento&)>& valores,
                                                     bool pararNaFalha)
{
    int inseridos = 0;
    for (std::size_t i = 0; i < procedimentos.size(); ++i) {
        try {
            // With five procedures and only the third failing, the answer is 4, or 0 under
            // pararNaFalha, whatever went in before. Exceptions other than ErroBanco leave the
            // loop.
            inseridos += executarEscrita(linhas, valores(*procedimentos[i])) > 0 ? 1 : 0;
        } catch (const ErroBanco&) {
            if (pararNaFalha)
                return 0;
        }
    }
    return inseridos;
}

void TFirebirdDAORequisicoes::prepararMedidor(QProgressBar* medidor, const QString& tabela)
{
    // tabela is one of the DAOs' own table names, never user text.
    const int total = lerInteiro({QStringLiteral("SELECT COUNT(*) AS total FROM ") + tabela});
    if (!medidor)
        return;
    medidor->setMinimum(0);
    medidor->setValue(0);
    // An empty table makes minimum and maximum both 0, which Qt shows as a busy indicator.
    medidor->setMaximum(total);
}

void TFirebirdDAORequisicoes::avancarMedidor(QProgressBar* medidor)
{
    if (medidor)
        medidor->setValue(medidor->value() + 1);
    // Runs even without a gauge. Event handlers, clicks included, can therefore run between two
    // rows.
    QCoreApplication::processEvents();
}

QDate data(const QSqlRecord& registro, const char* coluna)
{
    return registro.value(QLatin1String(coluna)).toDate();
}
