/*
 * Checks postal codes and finds their municipality through the link table voq_cep_municipio. The
 * check looks at the link table alone, while the search also needs matching rows in municipio and
 * estado, so a code can pass the first and still give null in the second.
 */
#include "reference/firebird/codigos/unitFirebirdCEPDAO.h"

bool TFirebirdCEPDAO::validarCEP(const QString& numeroCEP)
{
    return lerUmaLinha({QStringLiteral("SELECT 1 FROM voq_cep_municipio"), QStringLiteral("WHERE num_cep = :num_cep")},
                       {{QStringLiteral(":num_cep"), numeroCEP}})
        .has_value();
}

// A CEP linked to several municipalities gives the first by description. Only the five selected
// columns are filled in the object.
std::unique_ptr<TMunicipio> TFirebirdCEPDAO::buscarMunicipioPorCEP(const QString& numeroCEP)
{
    auto lista = lerLista<TMunicipio>(
        {QStringLiteral("SELECT m.codigo_dv, m.descricao, m.codigo, m.situacao, e.descricao_uf"),
         QStringLiteral("  FROM municipio m,"), QStringLiteral("       voq_cep_municipio scm,"),
         QStringLiteral("       estado e"), QStringLiteral(" WHERE m.codigo = scm.codigo"),
         QStringLiteral("   AND m.cod_uf = e.cod_uf"), QStringLiteral("   AND scm.num_cep = :num_cep"),
         QStringLiteral(" ORDER BY m.descricao")},
        {{QStringLiteral(":num_cep"), numeroCEP}}, [](const QSqlRecord& registro) {
            auto municipio = std::make_unique<TMunicipio>();
            municipio->setCodigoDv(texto(registro, "codigo_dv"));
            municipio->setDescricao(texto(registro, "descricao"));
            municipio->setCodigo(texto(registro, "codigo"));
            municipio->setSituacao(texto(registro, "situacao"));
            municipio->setDescricaoUf(texto(registro, "descricao_uf"));
            return municipio;
        });
    if (lista.empty())
        return nullptr;
    // The unique_ptr cannot be copied, so it is moved out of the list before the list is
    // destroyed.
    return std::move(lista.front());
}
