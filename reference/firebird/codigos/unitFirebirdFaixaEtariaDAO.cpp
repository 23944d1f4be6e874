/*
 * Reads and writes the faixa_etaria table, carrying a code and a description for each age range.
 * Values reach the SQL as bound parameters, and rows come back as objects through copiar. Lists
 * are ordered by code, and both of them filter on the start of that code.
 */
#include "reference/firebird/codigos/unitFirebirdFaixaEtariaDAO.h"

namespace {

// Fills only the code and the description. tip_requisicao is not carried over, so a caller cannot
// read the type from the object.
std::unique_ptr<TFaixaEtaria> copiar(const QSqlRecord& registro)
{
    auto faixa = std::make_unique<TFaixaEtaria>();
    faixa->setCodigo(texto(registro, "codigo"));
    faixa->setDescricao(texto(registro, "descricao"));
    return faixa;
}

} // namespace

int TFirebirdFaixaEtariaDAO::inserirFaixaEtaria(const TFaixaEtaria* faixa)
{
    // Null gives -1 and no statement is run.
    if (!faixa)
        return -1;
    return executarEscrita({QStringLiteral("INSERT INTO faixa_etaria (codigo, descricao)"), QStringLiteral("VALUES"),
                            QStringLiteral("(:codigo, :descricao)")},
                           {{QStringLiteral(":codigo"), faixa->getCodigo()},
                            {QStringLiteral(":descricao"), faixa->getDescricao()}});
}

// True only when the helper reports more than zero, so a code that is not stored gives false.
bool TFirebirdFaixaEtariaDAO::deletarFaixaEtaria(const QString& codigo)
{
    return executarEscrita({QStringLiteral("DELETE FROM faixa_etaria"), QStringLiteral("WHERE codigo = :codigo")},
                           {{QStringLiteral(":codigo"), codigo}})
           > 0;
}

// The caller owns the object returned; it is null when no row has the code.
std::unique_ptr<TFaixaEtaria> TFirebirdFaixaEtariaDAO::buscarFaixaEtaria(const QString& codigo)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT * FROM faixa_etaria"),
                                       QStringLiteral("WHERE codigo = :codigo"), QStringLiteral("ORDER BY CODIGO")},
                                      {{QStringLiteral(":codigo"), codigo}});
    return registro ? copiar(*registro) : nullptr;
}

// The row is found by the code in the object, which is also the value written back, so a range
// cannot be given a new code here. Null gives false.
bool TFirebirdFaixaEtariaDAO::atualizarFaixaEtaria(const TFaixaEtaria* faixa)
{
    if (!faixa)
        return false;
    return executarEscrita({QStringLiteral("UPDATE faixa_etaria SET"),
                            QStringLiteral("  codigo     = :codigo,"),
                            QStringLiteral("  descricao  = :descricao"),
                            QStringLiteral("WHERE codigo = :chave")},
                           {{QStringLiteral(":codigo"), faixa->getCodigo()},
                            {QStringLiteral(":descricao"), faixa->getDescricao()},
                            {QStringLiteral(":chave"), faixa->getCodigo()}})
           > 0;
}

// Both conditions must hold: the code starts with prefix and tip_requisicao equals tipo exactly.
// Only the prefix gets the %.
Lista<TFaixaEtaria> TFirebirdFaixaEtariaDAO::buscarFaixasEtariasTipo(const QString& prefixo, const QString& tipo)
{
    return lerLista<TFaixaEtaria>({QStringLiteral("SELECT * FROM faixa_etaria"),
                                   QStringLiteral("WHERE codigo LIKE :prefixo"),
                                   QStringLiteral("  AND tip_requisicao = :tipo"),
                                   QStringLiteral("ORDER BY codigo")},
                                  {{QStringLiteral(":prefixo"), prefixo + QLatin1Char('%')},
                                   {QStringLiteral(":tipo"), tipo}},
                                  copiar);
}

// The same search without the type, so it returns ranges of every tip_requisicao. Prefix 0 finds
// 01 and 02 but not 10.
Lista<TFaixaEtaria> TFirebirdFaixaEtariaDAO::buscarFaixasEtarias(const QString& prefixo)
{
    return lerLista<TFaixaEtaria>({QStringLiteral("SELECT * FROM faixa_etaria"),
                                   QStringLiteral("WHERE codigo LIKE :prefixo"), QStringLiteral("ORDER BY codigo")},
                                  {{QStringLiteral(":prefixo"), prefixo + QLatin1Char('%')}}, copiar);
}
