/*
 * Keeps the record of updates in atualizacao_sistema and runs the text of an update script. The
 * reads go through lerUmaLinha, and a missing row becomes false, an empty string, -1 or null,
 * according to the method. existeTabelaAtualizacaoSistema asks the system catalogue instead, so it
 * can be called before the table exists; the other queries here name the table and need it.
 */
#include "core/firebird/unitFirebirdAtualizarBancoDAO.h"

#include <QSqlDatabase>

void TFirebirdAtualizarBancoDAO::atualizarBanco(const TAtualizarBanco* script)
{
    if (!script)
        return;
    // The script's own text: it comes from the update file the user chose to run.
    executarNaTransacaoDaConexao({script->getScript()});
}

bool TFirebirdAtualizarBancoDAO::existeTabelaAtualizacaoSistema()
{
    // Firebird stores unquoted names in upper case, so the literal has to be upper case to match.
    return lerUmaLinha({QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS"),
                        QStringLiteral("WHERE RDB$RELATION_NAME = 'ATUALIZACAO_SISTEMA'")})
        .has_value();
}

bool TFirebirdAtualizarBancoDAO::existeVersaoBanco(const QString& versao)
{
    return lerUmaLinha({QStringLiteral("SELECT 1 FROM ATUALIZACAO_SISTEMA"),
                        QStringLiteral("WHERE versao_banco = :versao")},
                       {{QStringLiteral(":versao"), versao}})
        .has_value();
}

QString TFirebirdAtualizarBancoDAO::getVersaoAtual()
{
    const auto registro =
        lerUmaLinha({QStringLiteral("SELECT MAX(a.versao_sistema) versao_atual FROM atualizacao_sistema a")});
    return registro ? texto(*registro, "versao_atual") : QString();
}

int TFirebirdAtualizarBancoDAO::getMaxCodigo()
{
    // MAX without GROUP BY returns one row even for an empty table, with a null in it. An empty
    // table therefore does not take the -1 branch: it gives what inteiro makes of a null.
    const auto registro = lerUmaLinha({QStringLiteral("SELECT MAX(a.COD) as COD FROM atualizacao_sistema a")});
    return registro ? inteiro(*registro, "cod") : -1;
}

std::unique_ptr<TAtualizarBanco> TFirebirdAtualizarBancoDAO::buscarUltimaAtualizacao()
{
    // On an empty table the subquery is null, and cod = null matches nothing, so the caller gets a
    // null pointer. Only the two versions are copied from the row.
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM atualizacao_sistema"),
                                       QStringLiteral("WHERE cod = (SELECT MAX(a.COD) as COD FROM atualizacao_sistema a)")});
    if (!registro)
        return nullptr;
    auto atualizacao = std::make_unique<TAtualizarBanco>();
    atualizacao->setVersaoSistema(texto(*registro, "versao_sistema"));
    atualizacao->setVersaoBanco(texto(*registro, "versao_banco"));
    return atualizacao;
}

// The INSERT names no versao_banco. A cod that is not a number is bound as 0, which is what toInt
// returns for it.
int TFirebirdAtualizarBancoDAO::inserirAtualizacao(const QString& cod, const QString& versaoSistema,
                                                   const QString& dtVersaoSistema)
{
    return executarEscrita({QStringLiteral("INSERT INTO atualizacao_sistema (cod, versao_sistema, dt_versao_sistema)"),
                            QStringLiteral("VALUES (:cod, :versao_sistema, :dt_versao_sistema)")},
                           {{QStringLiteral(":cod"), cod.toInt()},
                            {QStringLiteral(":versao_sistema"), versaoSistema},
                            {QStringLiteral(":dt_versao_sistema"), dtVersaoSistema}});
}

void TFirebirdAtualizarBancoDAO::abrirTransacaoSeNaoExisteNenhumaAtiva()
{
    if (conexao)
        conexao->transaction();
}

QSqlDatabase* TFirebirdAtualizarBancoDAO::getObterConexao()
{
    return conexao;
}

bool TFirebirdAtualizarBancoDAO::isVersaoDoBancoJaEstaAtualizada(const QString& versao)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT MAX(a.versao_banco) AS versao_atual_do_banco"),
                                       QStringLiteral("FROM atualizacao_sistema a"),
                                       QStringLiteral("WHERE a.versao_banco IS NOT NULL")});
    // Both sides are QStrings, compared character by character: a stored "2.10" against "2.09"
    // gives true, because '1' comes after '0'. An equal version counts as up to date.
    return registro && texto(*registro, "versao_atual_do_banco") >= versao;
}
