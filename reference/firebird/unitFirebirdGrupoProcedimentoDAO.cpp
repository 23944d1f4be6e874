/*
 * Reads and writes procedure groups in Firebird. Each method builds its statement as a list of
 * lines with named values and passes both to the helpers of TFirebirdDAO, which run it. Rows read
 * become TGrupoProcedimento objects through one shared copy function, and the code is the key by
 * which a group is found, changed or deleted. No state is kept between calls.
 */
#include "reference/firebird/unitFirebirdGrupoProcedimentoDAO.h"

#include <QDateTime>

namespace {

// Used by both the single read and the prefix search, so the statements of both must return the
// columns codigo, descricao and id.
std::unique_ptr<TGrupoProcedimento> copiar(const QSqlRecord& registro)
{
    auto grupo = std::make_unique<TGrupoProcedimento>();
    grupo->setCodigo(texto(registro, "codigo"));
    grupo->setDescricao(texto(registro, "descricao"));
    grupo->setId(inteiro(registro, "id"));
    return grupo;
}

} // namespace

int TFirebirdGrupoProcedimentoDAO::inserirGrupoProcedimento(const TGrupoProcedimento* grupo)
{
    // -1 marks a missing object, apart from the value that executarEscrita returns for a statement
    // that was run.
    if (!grupo)
        return -1;
    // The national table's audit values, whoever runs the update.
    const QDateTime dataAuditoria(QDate(2008, 1, 1), QTime(0, 0));
    return executarEscrita(
        {QStringLiteral("INSERT INTO grupo (codigo,descricao,id,USUARIO_INC,DATAHORA_INC,USUARIO_ALT,DATAHORA_ALT)"),
         QStringLiteral("VALUES"),
         QStringLiteral("(:codigo, :descricao, :id, :usuario_inc, :datahora_inc, :usuario_alt, :datahora_alt)")},
        {{QStringLiteral(":codigo"), grupo->getCodigo()},
         {QStringLiteral(":descricao"), grupo->getDescricao()},
         {QStringLiteral(":id"), grupo->getId()},
         {QStringLiteral(":usuario_inc"), QStringLiteral("SYSDBA")},
         {QStringLiteral(":datahora_inc"), dataAuditoria},
         {QStringLiteral(":usuario_alt"), QStringLiteral("ADMIN")},
         {QStringLiteral(":datahora_alt"), dataAuditoria}});
}

bool TFirebirdGrupoProcedimentoDAO::deletarGrupoProcedimento(const QString& codigo)
{
    // A code that matches no row gives false, so the caller can tell "nothing deleted" from a
    // deletion.
    return executarEscrita({QStringLiteral("DELETE FROM grupo"), QStringLiteral("WHERE codigo = :codigo")},
                           {{QStringLiteral(":codigo"), codigo}})
           > 0;
}

std::unique_ptr<TGrupoProcedimento> TFirebirdGrupoProcedimentoDAO::buscarGrupoProcedimento(const QString& codigo)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM grupo"), QStringLiteral("WHERE codigo = :codigo"),
                                       QStringLiteral("ORDER BY codigo")},
                                      {{QStringLiteral(":codigo"), codigo}});
    // The row is optional: a code that isn't found comes back as a null pointer, which the caller
    // must test.
    return registro ? copiar(*registro) : nullptr;
}

bool TFirebirdGrupoProcedimentoDAO::atualizarGrupoProcedimento(const TGrupoProcedimento* grupo)
{
    if (!grupo)
        return false;
    // The object's code is bound twice, as the new value and as the key, so this update can't
    // rename a group. The id and the audit columns keep what the insert gave them.
    return executarEscrita({QStringLiteral("UPDATE grupo SET"),
                            QStringLiteral("  codigo     = :codigo,"),
                            QStringLiteral("  descricao  = :descricao"),
                            QStringLiteral("WHERE codigo = :chave")},
                           {{QStringLiteral(":codigo"), grupo->getCodigo()},
                            {QStringLiteral(":descricao"), grupo->getDescricao()},
                            {QStringLiteral(":chave"), grupo->getCodigo()}})
           > 0;
}

Lista<TGrupoProcedimento> TFirebirdGrupoProcedimentoDAO::pesquisarGruposProcedimento(const QString& prefixo)
{
    // The wildcard goes only at the end, so "02" becomes "02%" and matches codes that begin with
    // it. An empty prefix becomes "%" and filters out no code.
    return lerLista<TGrupoProcedimento>({QStringLiteral("SELECT * FROM grupo_procedimento"),
                                         QStringLiteral("WHERE codigo LIKE :prefixo"),
                                         QStringLiteral("ORDER BY descricao")},
                                        {{QStringLiteral(":prefixo"), prefixo + QLatin1Char('%')}}, copiar);
}
