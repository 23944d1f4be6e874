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
    return coluna + QStringLiteral(" LIKE CAST(") + placeholder + QStringLiteral(" AS VARCHAR(200))");
}

Lista<TProcedimento> TFirebirdDAORequisicoes::lerProcedimentos(const QStringList& linhas, const Parametros& parametros)
{
    std::vector<std::pair<QString, int>> linhasLidas;
    percorrer(linhas, parametros, [&](const QSqlQuery& q) { linhasLidas.emplace_back(q.value(0).toString(), q.value(1).toInt()); });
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

int TFirebirdDAORequisicoes::inserirCadaProcedimento(const Lista<TProcedimento>& procedimentos,
                                                     const QStringList& linhas,
                                                     const std::function<Parametros(const TProcedimento&)>& valores,
                                                     bool pararNaFalha)
{
    int inseridos = 0;
    for (std::size_t i = 0; i < procedimentos.size(); ++i) {
        try {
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
    medidor->setMaximum(total);
}

void TFirebirdDAORequisicoes::avancarMedidor(QProgressBar* medidor)
{
    if (medidor)
        medidor->setValue(medidor->value() + 1);
    QCoreApplication::processEvents();
}

QDate data(const QSqlRecord& registro, const char* coluna)
{
    return registro.value(QLatin1String(coluna)).toDate();
}
