/*
 * Turns competences and numbers held as text into values for binding.
 */
#include "production/firebird/unitValoresProducao.h"

#include "core/platform/unitUteis.h"

Parametros competencia(int mes, int ano)
{
    return {{QStringLiteral(":mes"), mes}, {QStringLiteral(":ano"), ano}};
}

Parametros competencia(const QString& mes, const QString& ano)
{
    return competencia(converterInteiro(mes.trimmed()), converterInteiro(ano.trimmed()));
}

QVariant inteiroOuNulo(const QString& valor)
{
    // Tested first because converterInteiro raises on a text without a number; the null keeps the
    // integer type.
    if (valor.trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::Int));
    return converterInteiro(valor.trimmed());
}
