#pragma once

#include <QString>

// Creating a new database file from the schema scripts of a folder (every
// ".sql" file, in name order) with Firebird's isql. Never touches an existing file.
namespace criacaoBanco {

// Throws std::runtime_error with isql's message when the file exists or
// anything fails; a half-made file is removed.
void criarBanco(const QString& caminhoBanco, const QString& pastaSql);

} // namespace criacaoBanco
