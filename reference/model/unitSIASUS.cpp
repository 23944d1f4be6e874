/*
 * Turns the records of the national-table update into single-row statements. Each operation that
 * takes a record rejects a null one, lists the columns as typed fields and sends them through
 * comando or existe to the TSIASUSDAO. A failure on the way comes back as false, or as an empty
 * optional from lerChaves, and no message is shown. Field order matters: an UPDATE or DELETE
 * passes only the number of key columns, so those must stand first in the list. Nothing is
 * remembered between calls, and choosing between insert and update is left to the caller.
 */
#include "reference/model/unitSIASUS.h"

#include "core/model/unitEntidade.h"

namespace {

// A field bound as text. Codes go this way even when they are all digits, so "01" keeps its
// leading zero.
TCampoSIASUS s(const char* coluna, const QString& valor)
{
    return {QString::fromLatin1(coluna), valor, QStringLiteral("s")};
}

// An integer field whose value is already text. It is handed on unparsed; only the type mark "i"
// tells the DAO to bind a number.
TCampoSIASUS i(const char* coluna, const QString& valor)
{
    return {QString::fromLatin1(coluna), valor, QStringLiteral("i")};
}

// Writes the number as plain decimal text and passes it to the overload above, so 7 becomes "7".
TCampoSIASUS i(const char* coluna, int valor)
{
    return i(coluna, QString::number(valor));
}

// A date-time field, its value in the day.month.year hour:minute form that TCampoSIASUS describes.
TCampoSIASUS t(const char* coluna, const QString& valor)
{
    return {QString::fromLatin1(coluna), valor, QStringLiteral("t")};
}

// Every field given is written; the first nChaves form the key.
bool comando(const char* tabela, const TCamposSIASUS& campos, const char* operacao, int nChaves = 0)
{
    // The field count is the whole list, so a column left out is not touched. The default of no
    // keys suits an INSERT; an UPDATE or DELETE has to pass its own count, for example 2 when
    // cod_procedimento and cod_cbo lead the list.
    return TSIASUS::executarComando(QString::fromLatin1(tabela), campos, QString::fromLatin1(operacao),
                                    static_cast<int>(campos.size()), nChaves);
}

// Every field listed is a condition, so callers give the key columns alone; adding a description
// would miss a row whose text has changed. A failed query also answers false, so false by itself
// does not prove that the row is absent.
bool existe(const char* tabela, const TCamposSIASUS& campos)
{
    return operacaoEntidade(
        &TDAOFactory::getSIASUSDAO, EstiloFalha::Silenciosa, QString(), false, [&](TSIASUSDAO& dao) {
            return dao.existeRegistro(QString::fromLatin1(tabela), campos, static_cast<int>(campos.size()));
        });
}

// A CID row of the national table: the file's fields and the fixed audit
// values (user SYSDBA, 1 March 2008 00:00), in the order of the insert or,
// with codigo first, of the update.
TCamposSIASUS camposCID(const TCID& r, bool codigoPrimeiro)
{
    // The same 13 fields result in either order; only the first three change places.
    TCamposSIASUS campos;
    // The update passes one key column, and that must be codigo. With the insert's order the same
    // count would make id the key and codigo a value to write.
    if (codigoPrimeiro)
        campos = {s("codigo", r.getCodigo()), i("capitulo", r.getCapitulo()), i("id", r.getId())};
    else
        campos = {i("id", r.getId()), i("capitulo", r.getCapitulo()), s("codigo", r.getCodigo())};
    // The single quotes are part of the value, a form the "t" type accepts. Inclusion and change
    // share this one text.
    const QString dataAuditoria = QStringLiteral("'01.03.2008 00:00'");
    // These ten follow the three leading fields in both orders. An update therefore writes the
    // inclusion user and date again too, not just those of the change.
    campos.insert(campos.end(),
                  {s("descricao", r.getDescricao()), s("opc", r.getOpc()), s("categoria", r.getCategoria()),
                   s("restricao_sexo", r.getRestricaoSexo()), s("subcategoria", r.getSubcategoria()),
                   s("agravo", r.getAgravo()), s("usuario_inc", QStringLiteral("SYSDBA")),
                   s("usuario_alt", QStringLiteral("SYSDBA")), t("datahora_inc", dataAuditoria),
                   t("datahora_alt", dataAuditoria)});
    return campos;
}

} // namespace

// Passes the caller's counts through unaltered, unlike comando, which derives nCampos from the
// list. nCampos must not exceed the size of campos, and nChaves counts from its first field.
bool TSIASUS::executarComando(const QString& tabela, const TCamposSIASUS& campos, const QString& operacao, int nCampos,
                              int nChaves)
{
    return operacaoEntidade(
        &TDAOFactory::getSIASUSDAO, EstiloFalha::Silenciosa, QString(), false,
        [&](TSIASUSDAO& dao) { return dao.executarComando(tabela, campos, operacao, nCampos, nChaves); });
}

std::optional<TChavesTabela> TSIASUS::lerChaves(const QString& tabela, const QStringList& colunas)
{
    // The lambda names its return type so that the DAO's plain TChavesTabela is wrapped in the
    // same optional as the failure value. A table without rows thus gives a filled optional with
    // an empty set, while a failed read gives an empty optional.
    return operacaoEntidade(&TDAOFactory::getSIASUSDAO, EstiloFalha::Silenciosa, QString(),
                            std::optional<TChavesTabela>(), [&](TSIASUSDAO& dao) -> std::optional<TChavesTabela> {
                                return dao.lerChaves(tabela, colunas);
                            });
}

// cid

bool TSIASUS::inserirCID(const TCID* r)
{
    // A null record stops at the && before any DAO is asked for, and the answer is false; the
    // operations below that take a record do the same.
    return r && comando("cid", camposCID(*r, false), "INSERT");
}

bool TSIASUS::atualizarCID(const TCID* r)
{
    // One key column: codigo, placed first by the true argument. The id and capitulo of the row
    // are overwritten with those of the record.
    return r && comando("cid", camposCID(*r, true), "UPDATE", 1);
}

bool TSIASUS::deletarCID(const TCID* r)
{
    // The row the existence test found: by its code, never by the id the item carries.
    return r && comando("cid", {s("codigo", r->getCodigo())}, "DELETE", 1);
}

bool TSIASUS::existeCID(const TCID* r)
{
    // Asks by codigo alone, the same key as the update and the delete, so the row found here is
    // the one they act on.
    return r && existe("cid", {s("codigo", r->getCodigo())});
}

// cid_capitulo

bool TSIASUS::inserirCidCapitulo(const TCidCapitulo* r)
{
    // The chapter is an integer key, unlike the text codes of the other tables here.
    return r && comando("cid_capitulo", {i("capitulo", r->getCapitulo()), s("descricao", r->getDescricao())}, "INSERT");
}

bool TSIASUS::atualizarCidCapitulo(const TCidCapitulo* r)
{
    // Key count 1 makes capitulo the condition and leaves descricao as the text to change.
    return r
        && comando("cid_capitulo", {i("capitulo", r->getCapitulo()), s("descricao", r->getDescricao())}, "UPDATE", 1);
}

bool TSIASUS::deletarCidCapitulo(const TCidCapitulo* r)
{
    // A delete lists nothing but its key, so the field count and the key count are equal.
    return r && comando("cid_capitulo", {i("capitulo", r->getCapitulo())}, "DELETE", 1);
}

bool TSIASUS::existeCidCapitulo(const TCidCapitulo* r)
{
    return r && existe("cid_capitulo", {i("capitulo", r->getCapitulo())});
}

// modalidade

bool TSIASUS::inserirModalidade(const TModalidade* r)
{
    // Inserts name no key: the four fields are simply the new row.
    return r
        && comando("modalidade",
                   {s("codigo", r->getCodigo()), s("descricao", r->getDescricao()), s("status", r->getStatus()),
                    i("cod_having", r->getCodHaving())},
                   "INSERT");
}

bool TSIASUS::atualizarModalidade(const TModalidade* r)
{
    // The same list as the insert serves here because codigo already leads it; moving another
    // column to the front would change which row is updated.
    return r
        && comando("modalidade",
                   {s("codigo", r->getCodigo()), s("descricao", r->getDescricao()), s("status", r->getStatus()),
                    i("cod_having", r->getCodHaving())},
                   "UPDATE", 1);
}

bool TSIASUS::deletarModalidade(const TModalidade* r)
{
    return r && comando("modalidade", {s("codigo", r->getCodigo())}, "DELETE", 1);
}

bool TSIASUS::existeModalidade(const TModalidade* r)
{
    // Neither status nor cod_having takes part, so a row counts as existing whatever its status.
    return r && existe("modalidade", {s("codigo", r->getCodigo())});
}

// nivel_hierarquia

bool TSIASUS::inserirNivelHierarquia(const TNivelHierarquia* r)
{
    // This table takes just a code and a description, with no status or cod_having.
    return r && comando("nivel_hierarquia", {s("codigo", r->getCodigo()), s("descricao", r->getDescricao())}, "INSERT");
}

bool TSIASUS::atualizarNivelHierarquia(const TNivelHierarquia* r)
{
    // codigo selects the row and descricao is the column that can change.
    return r
        && comando("nivel_hierarquia", {s("codigo", r->getCodigo()), s("descricao", r->getDescricao())}, "UPDATE", 1);
}

bool TSIASUS::deletarNivelHierarquia(const TNivelHierarquia* r)
{
    return r && comando("nivel_hierarquia", {s("codigo", r->getCodigo())}, "DELETE", 1);
}

bool TSIASUS::existeNivelHierarquia(const TNivelHierarquia* r)
{
    return r && existe("nivel_hierarquia", {s("codigo", r->getCodigo())});
}

// registro

bool TSIASUS::inserirRegistro(const TRegistro* r)
{
    // Same four columns as modalidade, in the registro table.
    return r
        && comando("registro",
                   {s("codigo", r->getCodigo()), s("descricao", r->getDescricao()), s("status", r->getStatus()),
                    i("cod_having", r->getCodHaving())},
                   "INSERT");
}

bool TSIASUS::atualizarRegistro(const TRegistro* r)
{
    // Matches on codigo, then replaces description, status and cod_having together; an unset field
    // in the record overwrites the stored value too.
    return r
        && comando("registro",
                   {s("codigo", r->getCodigo()), s("descricao", r->getDescricao()), s("status", r->getStatus()),
                    i("cod_having", r->getCodHaving())},
                   "UPDATE", 1);
}

bool TSIASUS::deletarRegistro(const TRegistro* r)
{
    return r && comando("registro", {s("codigo", r->getCodigo())}, "DELETE", 1);
}

bool TSIASUS::existeRegistro(const TRegistro* r)
{
    return r && existe("registro", {s("codigo", r->getCodigo())});
}

// procedimento_cbo

bool TSIASUS::inserirProcedimentoCBO(const TProcedimentoCBO* r)
{
    // The pair is the entire row: a link between a procedure and an occupation, with no further
    // data.
    return r
        && comando("procedimento_cbo", {s("cod_procedimento", r->getProcedimento()), s("cod_cbo", r->getCBO())},
                   "INSERT");
}

bool TSIASUS::atualizarProcedimentoCBO(const TProcedimentoCBO* r)
{
    // Both columns are key, so the update writes back the values it matched on and the row keeps
    // its content. The result still tells whether the link was there.
    return r
        && comando("procedimento_cbo", {s("cod_procedimento", r->getProcedimento()), s("cod_cbo", r->getCBO())},
                   "UPDATE", 2);
}

bool TSIASUS::deletarProcedimentoCBO(const TProcedimentoCBO* r)
{
    // Both keys are needed: with a count of 1 the condition would be the procedure alone, covering
    // all its occupations.
    return r
        && comando("procedimento_cbo", {s("cod_procedimento", r->getProcedimento()), s("cod_cbo", r->getCBO())},
                   "DELETE", 2);
}

bool TSIASUS::existeProcedimentoCBO(const TProcedimentoCBO* r)
{
    return r && existe("procedimento_cbo", {s("cod_procedimento", r->getProcedimento()), s("cod_cbo", r->getCBO())});
}

// procedimento_cid

bool TSIASUS::inserirProcedimentoCID(const TProcedimentoCID* r)
{
    // The CID is referred to by its code, the same value that identifies a row of the cid table.
    return r
        && comando("procedimento_cid", {s("cod_procedimento", r->getProcedimento()), s("cod_cid", r->getCID())},
                   "INSERT");
}

bool TSIASUS::atualizarProcedimentoCID(const TProcedimentoCID* r)
{
    // Key-only update, as for the occupations: nothing but the matched pair is written.
    return r
        && comando("procedimento_cid", {s("cod_procedimento", r->getProcedimento()), s("cod_cid", r->getCID())},
                   "UPDATE", 2);
}

bool TSIASUS::existeProcedimentoCID(const TProcedimentoCID* r)
{
    return r && existe("procedimento_cid", {s("cod_procedimento", r->getProcedimento()), s("cod_cid", r->getCID())});
}

// procedimento_cid_secundario

bool TSIASUS::inserirProcedimentoCIDSecundario(const TProcedimentoCIDSecundario* r)
{
    // Secondary CIDs have the same two columns as procedimento_cid but a table of their own, so a
    // pair may stand in one and not in the other.
    return r
        && comando("procedimento_cid_secundario",
                   {s("cod_procedimento", r->getProcedimento()), s("cod_cid", r->getCID())}, "INSERT");
}

bool TSIASUS::atualizarProcedimentoCIDSecundario(const TProcedimentoCIDSecundario* r)
{
    return r
        && comando("procedimento_cid_secundario",
                   {s("cod_procedimento", r->getProcedimento()), s("cod_cid", r->getCID())}, "UPDATE", 2);
}

bool TSIASUS::deletarProcedimentoCIDSecundario(const TProcedimentoCIDSecundario* r)
{
    // Removes the one pair from the secondary table; the same pair in procedimento_cid stays.
    return r
        && comando("procedimento_cid_secundario",
                   {s("cod_procedimento", r->getProcedimento()), s("cod_cid", r->getCID())}, "DELETE", 2);
}

bool TSIASUS::existeProcedimentoCIDSecundario(const TProcedimentoCIDSecundario* r)
{
    return r
        && existe("procedimento_cid_secundario",
                  {s("cod_procedimento", r->getProcedimento()), s("cod_cid", r->getCID())});
}

// procedimento_modalidade

bool TSIASUS::inserirProcedimentoModalidade(const TProcedimentoModalidade* r)
{
    // Here the link carries a value of its own, cod_having, beside the two codes.
    return r
        && comando("procedimento_modalidade",
                   {s("cod_procedimento", r->getProcedimento()), s("cod_modalidade", r->getModalidade()),
                    i("cod_having", r->getCodHaving())},
                   "INSERT");
}

bool TSIASUS::atualizarProcedimentoModalidade(const TProcedimentoModalidade* r)
{
    // The two codes lead in the opposite order to the insert, which is harmless as both fall
    // within the key count of 2. cod_having must stay third, or it would become a condition.
    return r
        && comando("procedimento_modalidade",
                   {s("cod_modalidade", r->getModalidade()), s("cod_procedimento", r->getProcedimento()),
                    i("cod_having", r->getCodHaving())},
                   "UPDATE", 2);
}

bool TSIASUS::deletarProcedimentoModalidade(const TProcedimentoModalidade* r)
{
    return r
        && comando("procedimento_modalidade",
                   {s("cod_modalidade", r->getModalidade()), s("cod_procedimento", r->getProcedimento())}, "DELETE", 2);
}

bool TSIASUS::existeProcedimentoModalidade(const TProcedimentoModalidade* r)
{
    // Leaves cod_having out, so a link whose value differs is still found and can be updated.
    return r
        && existe("procedimento_modalidade",
                  {s("cod_procedimento", r->getProcedimento()), s("cod_modalidade", r->getModalidade())});
}

// procedimento_nivel_hierarquia

bool TSIASUS::inserirProcedimentoNivelHierarquia(const TProcedimentoNivelHierarquia* r)
{
    return r
        && comando("procedimento_nivel_hierarquia",
                   {s("cod_procedimento", r->getProcedimento()), s("cod_nivel_hierarquia", r->getNivelHierarquia())},
                   "INSERT");
}

bool TSIASUS::atualizarProcedimentoNivelHierarquia(const TProcedimentoNivelHierarquia* r)
{
    // A key-only update again: the level is part of the key, so moving a procedure to another
    // level takes a delete and an insert.
    return r
        && comando("procedimento_nivel_hierarquia",
                   {s("cod_procedimento", r->getProcedimento()), s("cod_nivel_hierarquia", r->getNivelHierarquia())},
                   "UPDATE", 2);
}

bool TSIASUS::deletarProcedimentoNivelHierarquia(const TProcedimentoNivelHierarquia* r)
{
    return r
        && comando("procedimento_nivel_hierarquia",
                   {s("cod_procedimento", r->getProcedimento()), s("cod_nivel_hierarquia", r->getNivelHierarquia())},
                   "DELETE", 2);
}

bool TSIASUS::existeProcedimentoNivelHierarquia(const TProcedimentoNivelHierarquia* r)
{
    // The order of the two conditions is free here, since a row must match them both.
    return r
        && existe("procedimento_nivel_hierarquia",
                  {s("cod_nivel_hierarquia", r->getNivelHierarquia()), s("cod_procedimento", r->getProcedimento())});
}

// procedimento_registro

bool TSIASUS::inserirProcedimentoRegistro(const TProcedimentoRegistro* r)
{
    return r
        && comando("procedimento_registro",
                   {s("cod_procedimento", r->getProcedimento()), s("cod_registro", r->getRegistro()),
                    i("cod_having", r->getCodHaving())},
                   "INSERT");
}

bool TSIASUS::atualizarProcedimentoRegistro(const TProcedimentoRegistro* r)
{
    // Instrument and procedure form the key and cod_having is the column changed.
    return r
        && comando("procedimento_registro",
                   {s("cod_registro", r->getRegistro()), s("cod_procedimento", r->getProcedimento()),
                    i("cod_having", r->getCodHaving())},
                   "UPDATE", 2);
}

bool TSIASUS::deletarProcedimentoRegistro(const TProcedimentoRegistro* r)
{
    // cod_having is not listed, so the link goes whatever value it holds.
    return r
        && comando("procedimento_registro",
                   {s("cod_procedimento", r->getProcedimento()), s("cod_registro", r->getRegistro())}, "DELETE", 2);
}

bool TSIASUS::existeProcedimentoRegistro(const TProcedimentoRegistro* r)
{
    return r
        && existe("procedimento_registro",
                  {s("cod_procedimento", r->getProcedimento()), s("cod_registro", r->getRegistro())});
}
