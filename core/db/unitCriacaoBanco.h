#pragma once

#include <QString>

struct TInstalacao;

// Creating a new database from the schema scripts of a folder (every ".sql"
// file, in name order) with Firebird's isql, the installation's administrator
// account in its environment. Never touches an existing database.
namespace criacaoBanco {

// A file of this machine, opened directly, readable and writable by its
// owner only. Throws std::runtime_error with
// isql's message when the file exists or anything fails; a half-made file is
// removed.
void criarBanco(const QString& caminhoBanco, const QString& pastaSql, const TInstalacao& instalacao);

// A database made by the server `servidor` ("host/porta") at `caminho`, the
// path as the server sees it. Throws std::runtime_error with isql's message
// when the server refuses it (a file that already exists among the reasons)
// or anything fails; a half-made database is dropped.
void criarBancoNoServidor(const QString& servidor, const QString& caminho, const QString& pastaSql,
                          const TInstalacao& instalacao);

} // namespace criacaoBanco
