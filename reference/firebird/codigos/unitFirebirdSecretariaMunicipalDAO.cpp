/*
 * Reads distinct pairs of mun_res2 and nemp2 from secretaria_municipal, as a list filtered by
 * nemp2 or as one record for a municipality. Both queries select just the two columns that copiar
 * needs.
 */
#include "reference/firebird/codigos/unitFirebirdSecretariaMunicipalDAO.h"

namespace {

std::unique_ptr<TSecretariaMunicipal> copiar(const QSqlRecord& registro)
{
    auto secretaria = std::make_unique<TSecretariaMunicipal>();
    secretaria->setNemp2(texto(registro, "nemp2"));
    // Written straight through getMunicipio(), so a newly made TSecretariaMunicipal must already
    // hold its municipality object.
    secretaria->getMunicipio()->setCodigoDv(texto(registro, "mun_res2"));
    return secretaria;
}

} // namespace

Lista<TSecretariaMunicipal> TFirebirdSecretariaMunicipalDAO::buscarTodasSecretariaMunicipal(const QString& prefixo)
{
    // The prefix filters nemp2, not the municipality, although the result is sorted by mun_res2.
    const TextoLivre livre(QStringLiteral("nemp2"), QStringLiteral(":prefixo"), prefixo + QLatin1Char('%'));
    Parametros parametros;
    livre.ligar(parametros);
    return lerLista<TSecretariaMunicipal>({QStringLiteral("SELECT distinct mun_res2, nemp2 FROM secretaria_municipal"),
                                           QStringLiteral("WHERE ") + livre.condicao(),
                                           QStringLiteral("ORDER BY mun_res2")},
                                          parametros, copiar);
}

std::unique_ptr<TSecretariaMunicipal>
TFirebirdSecretariaMunicipalDAO::buscarSecretariaMunicipal(const QString& municipio)
{
    auto lista = lerLista<TSecretariaMunicipal>(
        {QStringLiteral("SELECT distinct mun_res2, nemp2 FROM secretaria_municipal"),
         // The municipality's code with its check digit or without it.
         QStringLiteral("WHERE mun_res2 = :municipio"),
         QStringLiteral("   OR mun_res2 IN (SELECT codigo_dv FROM municipio WHERE codigo = :municipio)"),
         QStringLiteral("ORDER BY mun_res2")},
        {{QStringLiteral(":municipio"), municipio}}, copiar);
    if (lista.empty())
        return nullptr;
    // The last row wins: if mun_res2 values 10 and 12 both matched, the order puts 12 last and it
    // is returned. Changing the ORDER BY would change the choice.
    return std::move(lista.back());
}
