#pragma once

// The report data module: the named queries the listings and printouts fill
// and print. Each query is a statement text kept under its name (its design
// statement until a user replaces it); it meets a connection only when a user
// opens it, always on the shared connection (TConexaoFirebird).
//
//     TDMRelatorios& dm = TDMRelatorios::instancia();
//     dm.setSql(QStringLiteral("qryMunicipio"), {" SELECT ", " codigo_dv as codigo, descricao FROM MUNICIPIO ",
//                                                 " WHERE (CODIGO_DV LIKE :inicio) ", ...});
//     QSqlQuery query = dm.abrir(QStringLiteral("qryMunicipio"), {{QStringLiteral("inicio"), texto + "%"}});
//     TRelatorio relatorio(QStringLiteral("Municípios"));
//     relatorio.carregar(query);
//     relatorio.exibir();

#include <QSqlDatabase>
#include <QSqlQuery>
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
