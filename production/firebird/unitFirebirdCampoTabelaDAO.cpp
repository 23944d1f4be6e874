/*
 * Lists a table's columns from Firebird's system catalogue, in their order in the table.
 */
#include "production/firebird/unitFirebirdCampoTabelaDAO.h"

Lista<TCampoTabela> TFirebirdCampoTabelaDAO::buscarCampos(const QString& tabela)
{
    // Firebird stores unquoted names in upper case and the comparison is exact: "PACIENTE"
    // matches, "paciente" finds no row.
    return lerLista<TCampoTabela>(
        {QStringLiteral("SELECT rdb$field_name AS campos FROM rdb$relation_fields "),
         QStringLiteral("WHERE RDB$RELATION_NAME = :tabela ORDER BY rdb$field_position")},
        {{QStringLiteral(":tabela"), tabela}}, [](const QSqlRecord& registro) {
            auto campo = std::make_unique<TCampoTabela>();
            // The catalogue pads its names with blanks.
            campo->setNome(texto(registro, "campos").trimmed());
            return campo;
        });
}
