/*
 * Stores and reads the parametro_usuario table, turning rows into TParametroUsuario objects and
 * back. Writes flatten the object into named values, with its unit and municipality reduced to
 * their codes. Reads go the other way in two steps: the row's texts are copied first, then the
 * stored codes are resolved through TMunicipio and TUnidadeSaude. Lists resolve the municipality
 * only, and only after their own query has been read. A null object is turned away before any SQL
 * runs.
 */
#include "core/firebird/unitFirebirdParametroUsuarioDAO.h"

namespace {

// The row's own texts; municipality and unit are looked up apart.
std::unique_ptr<TParametroUsuario> copiarTextos(const QSqlRecord& registro)
{
    auto parametro = std::make_unique<TParametroUsuario>();
    parametro->setCodigo(texto(registro, "codigo"));
    parametro->setUf(texto(registro, "uf"));
    parametro->setCompetencia(texto(registro, "competencia"));
    parametro->setFlgCentralizadora(texto(registro, "flg_centralizadora"));
    parametro->setNome(texto(registro, "nome"));
    parametro->setTipMunicipio(texto(registro, "tip_municipio"));
    parametro->setMfcontrole(texto(registro, "mfcontrole"));
    parametro->setCnpj(texto(registro, "cnpj"));
    return parametro;
}

// A lookup that fails shows its own box; the municipality or unit then stays empty.
void completarMunicipio(TParametroUsuario& parametro, const QString& codMunicipio)
{
    // A null result skips the setter, so the parameter keeps the empty municipality it was built
    // with.
    if (const auto municipio = TMunicipio::buscarMunicipio(codMunicipio))
        parametro.setMunicipio(*municipio);
}

// Takes the unit already looked up, not its code, because the callers use two different lookups:
// one gives the name with the municipality added, the other the name as stored.
void completarUnidade(TParametroUsuario& parametro, std::unique_ptr<TUnidadeSaude> unidade)
{
    if (unidade)
        parametro.setUnidadeSaude(*unidade);
}

// The unit with its municipality's name in its own, and the municipality.
std::unique_ptr<TParametroUsuario> copiarComNomeDaUnidade(const QSqlRecord& registro)
{
    auto parametro = copiarTextos(registro);
    completarUnidade(*parametro, TUnidadeSaude::buscarUnidadeSaude(texto(registro, "cod_cnes_dv")));
    completarMunicipio(*parametro, texto(registro, "cod_municipio"));
    return parametro;
}

// Shared by carregarParametroUsuario and pesquisarParametroUsuario, which differ only in the value
// they bind to :codigo.
const QStringList selecaoPorCodigo = {
    QStringLiteral("SELECT * FROM parametro_usuario"),
    QStringLiteral("WHERE codigo = :codigo"),
    QStringLiteral("ORDER BY codigo"),
};

// Used by the plain insert and by the replacing one in gravarParametroUsuario. Each placeholder
// must have an entry of the same name in valores.
const QStringList insercao = {
    QStringLiteral("INSERT INTO parametro_usuario"),
    QStringLiteral("(codigo, cod_cnes_dv, nome, competencia, cod_municipio, flg_centralizadora,"),
    QStringLiteral(" mfcontrole, uf, tipo_orgao, cnpj, tip_municipio)"),
    QStringLiteral("VALUES"),
    QStringLiteral("(:codigo, :cod_cnes_dv, :nome, :competencia, :cod_municipio, :flg_centralizadora,"),
    QStringLiteral(" :mfcontrole, :uf, :tipo_orgao, :cnpj, :tip_municipio)"),
};

// One set of bindings serves both the insert and the full update, so a new column has to be added
// here and in both statements. Only the codes of the unit and the municipality are stored; their
// names stay in their own tables.
Parametros valores(const TParametroUsuario& parametro)
{
    return {{QStringLiteral(":codigo"), parametro.getCodigo()},
            {QStringLiteral(":cod_cnes_dv"), parametro.getUnidadeSaude().getCodCnesDv()},
            {QStringLiteral(":nome"), parametro.getNome()},
            {QStringLiteral(":competencia"), parametro.getCompetencia()},
            {QStringLiteral(":cod_municipio"), parametro.getMunicipio().getCodigo()},
            {QStringLiteral(":flg_centralizadora"), parametro.getFlgCentralizadora()},
            {QStringLiteral(":mfcontrole"), parametro.getMfcontrole()},
            {QStringLiteral(":uf"), parametro.getUf()},
            {QStringLiteral(":tipo_orgao"), parametro.getTipoOrgao()},
            {QStringLiteral(":cnpj"), parametro.getCnpj()},
            {QStringLiteral(":tip_municipio"), parametro.getTipMunicipio()}};
}

} // namespace

int TFirebirdParametroUsuarioDAO::inserirParametroUsuario(const TParametroUsuario* parametro)
{
    // -1 tells a missing object apart from a count of rows written.
    if (!parametro)
        return -1;
    return executarEscrita(insercao, valores(*parametro));
}

// True needs at least one deleted row, so a code that is not in the table gives false.
bool TFirebirdParametroUsuarioDAO::deletarParametroUsuario(const QString& codigo)
{
    return executarEscrita({QStringLiteral("DELETE FROM parametro_usuario"), QStringLiteral("WHERE codigo = :codigo")},
                           {{QStringLiteral(":codigo"), codigo}})
           > 0;
}

// The row count is reduced to a flag: three deleted rows give 1, an already empty table gives 0.
int TFirebirdParametroUsuarioDAO::deleteTodasParametro()
{
    return executarEscrita({QStringLiteral("DELETE FROM parametro_usuario")}) > 0 ? 1 : 0;
}

std::unique_ptr<TParametroUsuario> TFirebirdParametroUsuarioDAO::carregarParametroUsuario(const QString& codigo)
{
    const auto registro = lerUmaLinha(selecaoPorCodigo, {{QStringLiteral(":codigo"), codigo}});
    // No row gives nullptr, and the unit and municipality lookups are then not run.
    return registro ? copiarComNomeDaUnidade(*registro) : nullptr;
}

std::unique_ptr<TParametroUsuario> TFirebirdParametroUsuarioDAO::pesquisarParametroUsuario(
    const TParametroUsuario* parametro)
{
    if (!parametro)
        return nullptr;
    // Keyed by the code of the given object's unit, as it always was.
    const auto registro =
        lerUmaLinha(selecaoPorCodigo, {{QStringLiteral(":codigo"), parametro->getUnidadeSaude().getCodCnesDv()}});
    return registro ? copiarComNomeDaUnidade(*registro) : nullptr;
}

// The code appears only in the WHERE, never in the SET, so this cannot rename a row. False means a
// null object or no row with that code.
bool TFirebirdParametroUsuarioDAO::atualizarParametroUsuario(const TParametroUsuario* parametro)
{
    if (!parametro)
        return false;
    return executarEscrita({QStringLiteral("UPDATE parametro_usuario SET"),
                            QStringLiteral("  cod_cnes_dv        = :cod_cnes_dv,"),
                            QStringLiteral("  uf                 = :uf,"),
                            QStringLiteral("  competencia        = :competencia,"),
                            QStringLiteral("  nome               = :nome,"),
                            QStringLiteral("  flg_centralizadora = :flg_centralizadora,"),
                            QStringLiteral("  cod_municipio      = :cod_municipio,"),
                            QStringLiteral("  tip_municipio      = :tip_municipio,"),
                            QStringLiteral("  mfcontrole         = :mfcontrole,"),
                            QStringLiteral("  tipo_orgao         = :tipo_orgao,"),
                            QStringLiteral("  cnpj               = :cnpj"),
                            QStringLiteral("WHERE codigo = :codigo")},
                           valores(*parametro))
           > 0;
}

// The slash is taken out before binding, so "03/2024" is stored as "032024" and a value without a
// slash passes unchanged. The work is done on a copy because remove changes the string in place
// and the argument is const.
bool TFirebirdParametroUsuarioDAO::atualizarCompetencia(const QString& competencia)
{
    // Every row; the competence as MMAAAA.
    return executarEscrita({QStringLiteral("UPDATE parametro_usuario SET"),
                            QStringLiteral("  competencia = :competencia")},
                           {{QStringLiteral(":competencia"), QString(competencia).remove(QLatin1Char('/'))}})
           > 0;
}

namespace {

// Rows with their municipality looked up once the list is read (the unit stays
// empty). The stored code rides in the municipality until then.
template <class Ler>
Lista<TParametroUsuario> lerComMunicipio(Ler ler)
{
    // Control is inverted here: the caller's ler gets this row copier, runs its own SELECT with it
    // and hands back the finished list. The SQL stays with each search while the handling of the
    // municipality is written once.
    Lista<TParametroUsuario> parametros = ler([](const QSqlRecord& registro) {
        auto parametro = copiarTextos(registro);
        parametro->getMunicipio().setCodigo(texto(registro, "cod_municipio"));
        return parametro;
    });
    for (const auto& parametro : parametros) {
        // Has to be a copy, taken before the next line: the reset below wipes the code from the
        // object, and a reference would be wiped with it.
        const QString codMunicipio = parametro->getMunicipio().getCodigo();
        // Clears the code that was only parked there, so a failed lookup leaves an empty
        // municipality and not one with a code and no name. One lookup runs for each row of the
        // list.
        parametro->getMunicipio() = TMunicipio();
        completarMunicipio(*parametro, codMunicipio);
    }
    return parametros;
}

} // namespace

// Searches by the start of the code: "12" is bound as "12%" and finds "12" and "125" but not
// "312". An empty text becomes "%", which matches every code that is not null.
Lista<TParametroUsuario> TFirebirdParametroUsuarioDAO::buscarParametrosUsuarioCodigo(const QString& codigo)
{
    return lerComMunicipio([&](auto copiar) {
        return lerLista<TParametroUsuario>({QStringLiteral("SELECT * FROM parametro_usuario"),
                                            QStringLiteral("WHERE codigo LIKE :codigo"),
                                            QStringLiteral("ORDER BY codigo")},
                                           {{QStringLiteral(":codigo"), codigo + QLatin1Char('%')}}, copiar);
    });
}

Lista<TParametroUsuario> TFirebirdParametroUsuarioDAO::buscarParametrosUsuario()
{
    // The copier arrives as auto because it is a lambda, whose type cannot be written out here.
    // The empty braces stand for a statement without parameters.
    return lerComMunicipio([&](auto copiar) {
        return lerLista<TParametroUsuario>(
            {QStringLiteral("SELECT * FROM parametro_usuario"), QStringLiteral("ORDER BY codigo")}, {}, copiar);
    });
}

// Needs no key, since gravarParametroUsuario leaves a single row in the table. An empty table
// gives nullptr.
std::unique_ptr<TParametroUsuario> TFirebirdParametroUsuarioDAO::buscarParametroUsuario()
{
    const auto registro =
        lerUmaLinha({QStringLiteral("SELECT * FROM parametro_usuario"), QStringLiteral("ORDER BY codigo")});
    if (!registro)
        return nullptr;
    auto parametro = copiarTextos(*registro);
    completarMunicipio(*parametro, texto(*registro, "cod_municipio"));
    // Uses the lookup by code, so the unit keeps its own name here, unlike in
    // copiarComNomeDaUnidade, where the municipality's name is added to it.
    completarUnidade(*parametro, TUnidadeSaude::buscarUnidadeSaudeCodigo(texto(*registro, "cod_cnes_dv")));
    return parametro;
}

int TFirebirdParametroUsuarioDAO::gravarParametroUsuario(const TParametroUsuario* parametro)
{
    // Checked before the transaction starts, so a null object cannot empty the table.
    if (!parametro)
        return -1;
    // Replaces the row: the delete does not stand without the insert.
    return emTransacaoDoDAO([&] {
        // Has no WHERE: every row goes, whatever its code, and the given parameter is the only one
        // left. It must come before the insert, which would otherwise be deleted too.
        executarSemConfirmar({QStringLiteral("DELETE FROM parametro_usuario")});
        // The result of the whole call is the insert's count; the number of rows deleted is
        // dropped.
        return executarSemConfirmar(insercao, valores(*parametro));
    });
}
