#pragma once

#include <functional>

// SIGINT (Ctrl+C in the terminal), SIGTERM (kill) and SIGHUP (the end of the
// desktop session) reach the program as a call on its event loop, whatever
// loop runs at the moment (a modal form's included).
namespace sinais {

// Installs the handlers; aoReceber runs on the event loop after a signal came.
void ativar(std::function<void()> aoReceber);
// Puts the handlers back in place when they are active: the database client
// installs its own at its first attach. Nothing when they are not active.
void reinstalar();
// One of the signals came (set in the handler itself, before the event loop
// hears of it): what fails from then on may be the signal's doing.
bool recebido();

} // namespace sinais
