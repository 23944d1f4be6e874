#pragma once

#include <QEvent>
#include <QKeyEvent>

// A key press of Enter, on the main keys or on the keypad.
inline bool isTeclaEnter(const QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<const QKeyEvent*>(evento)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}
