#pragma once

#include <QString>

// The files besides itself that a Firebird 3 database file (on-disk
// structure 12) declares, read from its pages, without attaching to it: an
// attach already opens and writes the secondary files its header names, and
// the files of a difference (nbackup) state, wherever they lie.
//
// Gives why the database would read or write outside its own file, in the
// user's words ("arquivos secundários", "sombras", "arquivo de diferenças
// do nbackup"), joined by ", "; empty when it declares none, and also when
// the file is not a database of that structure (the attach then tells why
// it does not open).
QString arquivosForaDoBanco(const QString& caminho);
