#pragma once

#include <QString>

// Whether the program's window has a screen to open on. Qt, asked for a
// window on the X display (its default on Linux) when DISPLAY is missing or
// names a display that does not answer, aborts with an English message of
// its own; the program asks first. A platform chosen in QT_QPA_PLATFORM other
// than xcb (offscreen, wayland ...) is Qt's business, as is a Wayland session
// without an X display.
// Empty when the screen answers (or is not an X display); else what the user
// is told, in Portuguese.
QString telaIndisponivel();
