#pragma once

// What every run of the program sets up on its application object before the
// first window: the name the desktop knows it by, Qt's own Portuguese texts
// for the standard dialogs and buttons, Enter on a focused button, a UTF-8
// character type for the database's file names, and the embedded engine's
// lock folder. The program's entry and the test programs
// call it alike.

#include <QString>

class QApplication;
class QCoreApplication;

// The application title: the window class and application name on the desktop.
// Window titles stay each window's own.
inline const QString tituloAplicacao = QStringLiteral("KORVA - Módulo Município");

void prepararAplicacao(QApplication& aplicacao);

// Loads Qt's Portuguese (Brazil) translations from Qt's translations folder;
// false when they are not installed (the standard texts then stay in English).
bool carregarTraducoesDoQt(QCoreApplication& aplicacao);
