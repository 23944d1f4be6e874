#pragma once

// Values the production DAOs bind: the competence of a statement and the
// numbers the records hold as text.

#include "core/db/unitTransacaoFirebird.h"

#include <QString>
#include <QVariant>

// :mes and :ano of the competence.
Parametros competencia(int mes, int ano);
// The same from numbers held as text ("05" or "5"); a text that holds none raises.
Parametros competencia(const QString& mes, const QString& ano);
// An integer column's value: null for an empty text, else the number it
// holds; a text that holds none raises.
QVariant inteiroOuNulo(const QString& valor);
