#pragma once

// What core leaves for the program to plug in, installed by the program's
// entry and by the test programs before anything runs: the error dialog
// behind the platform's error box, and the Firebird DAO factory behind
// TDAOFactory::getDAOFactory(1).
void instalarComponentes();
