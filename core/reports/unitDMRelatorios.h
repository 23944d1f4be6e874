#pragma once

// The report data module: the named queries the listings and printouts fill
// and print. Each query is a statement text kept under its name (its design
// statement until a user replaces it); it meets a connection only when a user
// opens it, always on the shared connection (TConexaoFirebird) unless the
// user brings one of its own. The pages ask it for rows and lay them out; the
// statements they run are kept here or in their subsystem's report units.
//
//     TDMRelatorios& dm = TDMRelatorios::instancia();
//     for (const QSqlRecord& municipio : dm.pesquisar(QStringLiteral("qryMunicipio"), QStringLiteral("MAC")))
//         relatorio.adicionarLinha({municipio.value(QStringLiteral("CODIGO")).toString(), ...});
//     relatorio.exibir();

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

class TDMRelatorios {
public:
    // The module of the program, created on first use (at start-up, before
    // the main window).
    static TDMRelatorios& instancia();

    TDMRelatorios();

    // The query names, in the module's order.
    QStringList nomes() const;
    bool contem(const QString& nome) const;
    // The report dataset that reads the query ("frDBMunicipio" for
    // "qryMunicipio"); empty for the queries no report reads.
    QString conjunto(const QString& nome) const;
    // The query a report dataset reads; empty when there is no such dataset.
    QString consultaDoConjunto(const QString& conjunto) const;

    // The statement the query runs; empty for queries whose users set it.
    // An unknown name throws std::invalid_argument (as do the setters).
    QString sql(const QString& nome) const;
    // The statement as written in the module.
    QString sqlPadrao(const QString& nome) const;
    // Replaces the statement; a list gives it line by line.
    void setSql(const QString& nome, const QString& sql);
    void setSql(const QString& nome, const QStringList& linhas);
    // Back to the module's statement (one query or all).
    void restaurar(const QString& nome);
    void restaurarTodas();

    // The query's statement prepared on the shared connection, nothing bound.
    // Throws std::runtime_error without a connection, without a statement or
    // when the database refuses it.
    QSqlQuery preparar(const QString& nome) const;
    // Prepares, binds the values (placeholder name without ":" -> value) and
    // runs the query; the result is positioned before its first row. Throws
    // std::runtime_error as preparar does and when the statement fails.
    QSqlQuery abrir(const QString& nome, const QVariantMap& valores = {}) const;
    // The same on a connection of the caller's own (one the reports open for
    // their run), which must be open.
    QSqlQuery abrir(const QString& nome, const QVariantMap& valores, const QSqlDatabase& conexao) const;

    // The rows of the query run as abrir runs it, each a record of its columns
    // by name: all of them or none, a fetch that fails midway raising
    // (ErroBanco, a std::runtime_error) as the statement's failure does, so no
    // listing, workbook or report is made from a short read.
    std::vector<QSqlRecord> lerLinhas(const QString& nome, const QVariantMap& valores = {}) const;
    std::vector<QSqlRecord> lerLinhas(const QString& nome, const QVariantMap& valores,
                                      const QSqlDatabase& conexao) const;
    // A statement of the caller's own, none of the module's queries (a
    // workbook's), run on the shared connection with its values bound: its
    // rows as lerLinhas reads them. Throws std::runtime_error with the
    // database's message, or "Sem conexão com o banco de dados." without one.
    static std::vector<QSqlRecord> lerLinhasDoComando(const QString& sql, const QVariantMap& valores);

    // The listings of the reference tables (the "Datasus" page): the query's
    // statement replaced by its search, and the rows found for the text
    // procurado (codes and names that begin with it; the descriptions of groups
    // and subgroups that contain it). Throws std::invalid_argument for a query
    // without a search.
    std::vector<QSqlRecord> pesquisar(const QString& nome, const QString& procurado);
    // How many rows a table holds, as the count query reads it ("0" when it
    // gives no row). tabela is one of the program's table names, never user text.
    QString contarRegistros(const QString& tabela);

private:
    struct Consulta {
        QString nome;
        QString conjunto;
        QString sqlPadrao;
        QString sql;
    };

    QSqlQuery preparar(const QString& nome, const QSqlDatabase& conexao) const;
    const Consulta& consulta(const QString& nome) const;
    Consulta& consulta(const QString& nome);

    std::vector<Consulta> m_consultas;
};
