/*
 * Reads and writes the atividade table, whose rows are handled as a code and a description. Each
 * method hands SQL text and bound parameters to the helpers inherited from TFirebirdDAO, and the
 * reading ones turn rows into objects through copiar. The insert passes on the helper's number,
 * while update and delete only tell whether it is above zero.
 */
#include "reference/firebird/codigos/unitFirebirdAtividadeDAO.h"

namespace {

// Columns are looked up by name, so SELECT * may return them in any order or with others besides.
std::unique_ptr<TAtividade> copiar(const QSqlRecord& registro)
{
    auto atividade = std::make_unique<TAtividade>();
    atividade->setCodigo(texto(registro, "codigo"));
    atividade->setDescricao(texto(registro, "descricao"));
    return atividade;
}

} // namespace

int TFirebirdAtividadeDAO::inserirAtividade(const TAtividade* atividade)
{
    // Null is answered with -1 before any SQL runs.
    if (!atividade)
        return -1;
    return executarEscrita({QStringLiteral("INSERT INTO atividade (codigo, descricao)"), QStringLiteral("VALUES"),
                            QStringLiteral("(:codigo, :descricao)")},
                           {{QStringLiteral(":codigo"), atividade->getCodigo()},
                            {QStringLiteral(":descricao"), atividade->getDescricao()}});
}

bool TFirebirdAtividadeDAO::deletarAtividade(const QString& codigo)
{
    return executarEscrita({QStringLiteral("DELETE FROM atividade"), QStringLiteral("WHERE codigo = :codigo")},
                           {{QStringLiteral(":codigo"), codigo}})
           > 0;
}

std::unique_ptr<TAtividade> TFirebirdAtividadeDAO::buscarAtividade(const QString& codigo)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM atividade"),
                                       QStringLiteral("WHERE codigo = :codigo"), QStringLiteral("ORDER BY codigo")},
                                      {{QStringLiteral(":codigo"), codigo}});
    // No matching row gives a null pointer.
    return registro ? copiar(*registro) : nullptr;
}

// The code is bound twice, as the value written and as the key, so the row is found by the code
// the object holds now and only the description can change.
bool TFirebirdAtividadeDAO::atualizarAtividade(const TAtividade* atividade)
{
    if (!atividade)
        return false;
    return executarEscrita({QStringLiteral("UPDATE atividade SET"),
                            QStringLiteral("  codigo     = :codigo,"),
                            QStringLiteral("  descricao  = :descricao"),
                            QStringLiteral("WHERE codigo = :chave")},
                           {{QStringLiteral(":codigo"), atividade->getCodigo()},
                            {QStringLiteral(":descricao"), atividade->getDescricao()},
                            {QStringLiteral(":chave"), atividade->getCodigo()}})
           > 0;
}

// The % makes this a match on the start of the code: prefix 12 finds 12 and 123 but not 312.
Lista<TAtividade> TFirebirdAtividadeDAO::buscarAtividades(const QString& prefixo)
{
    return lerLista<TAtividade>({QStringLiteral("SELECT * FROM atividade"),
                                 QStringLiteral("WHERE codigo LIKE :prefixo"), QStringLiteral("ORDER BY codigo")},
                                {{QStringLiteral(":prefixo"), prefixo + QLatin1Char('%')}}, copiar);
}

// The prefix is matched against the description and the codes narrow the result. An empty list
// returns at once, since IN () is not valid SQL.
Lista<TAtividade> TFirebirdAtividadeDAO::buscarAtividadesDescricao(const QString& prefixo, const QStringList& codigos)
{
    // Every code is bound on its own; the caller's list is left as it is.
    if (codigos.isEmpty())
        return {};
    Parametros parametros{{QStringLiteral(":prefixo"), prefixo + QLatin1Char('%')}};
    QStringList marcadores;
    // Two codes give the markers :codigo0,:codigo1 and one parameter for each; the name in the SQL
    // and the name bound must stay equal.
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        const QString nome = QStringLiteral(":codigo%1").arg(i);
        marcadores << nome;
        parametros.emplace_back(nome, codigos[i]);
    }
    return lerLista<TAtividade>(
        {QStringLiteral("SELECT * FROM atividade"), QStringLiteral("WHERE descricao LIKE :prefixo"),
         QStringLiteral("  AND codigo IN (") + marcadores.join(QLatin1Char(',')) + QLatin1Char(')'),
         QStringLiteral("ORDER BY codigo")},
        parametros, copiar);
}

Lista<TAtividade> TFirebirdAtividadeDAO::buscarTodasAtividade()
{
    return lerLista<TAtividade>({QStringLiteral("SELECT * FROM atividade"), QStringLiteral("ORDER BY codigo")}, {},
                                copiar);
}
