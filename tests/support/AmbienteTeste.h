#pragma once

#include "core/platform/unitInstalacao.h"
#include "tests/support/PlataformaTeste.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

// A text as the user reads it, written in the source in UTF-8.
inline QString u(const char* texto)
{
    return QString::fromUtf8(texto);
}

// The permissions of a file or folder for its group and the others (none for
// what carries personal data), as octal text: "0" when private.
inline QString acessoDeOutros(const QString& caminho)
{
    const auto outros = QFileInfo(caminho).permissions()
                        & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                           | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther);
    return QString::number(outros.toInt(), 8);
}

// A program folder of the test's own: the test platform installed over it,
// the current folder moved into it (erro.log lands there) and, when asked,
// a copy of the template database with an INI pointing at it.
// Every row of a query on the given connection, its columns joined by "|" (nulls as "-").
QStringList linhasDe(QSqlDatabase banco, const QString& sql, const QVariantList& valores = {});

class AmbienteTeste {
public:
    enum class Banco { Nenhum, Modelo };
    // The folder is named `nome` followed by a unique suffix, in the temporary folder.
    explicit AmbienteTeste(Banco banco = Banco::Modelo, const QString& nome = QStringLiteral("korva-teste"));
    ~AmbienteTeste();

    PlataformaTeste& plataforma() { return *plataformaTeste; }
    QString caminho(const QString& nome) const { return pasta.filePath(nome); }
    QString caminhoBanco() const { return caminho(QStringLiteral("Korva2011.fdb")); }
    QString caminhoINI() const;
    void escreverINI(const QString& database, const QString& hostname, int porta) const;
    // about/about.xml of the program folder with these values.
    void escreverSobre(const QString& versao, const QString& versaoAnterior = QStringLiteral("1.0.0")) const;
    // A file of the program folder with that content (UTF-8) and, unless told
    // otherwise, its .md5 digest beside it; its full path.
    QString escreverArquivo(const QString& nome, const QString& conteudo, bool comDigesto = true) const;
    // The version of the program being built (its about.xml), which the
    // template database records.
    static QString versaoDoPrograma();

    // A connection of the test's own to the database, beside the program's shared one.
    QSqlDatabase verificacao();
    // Closes that connection (a program of its own, like gbak, needs the file free).
    void fecharVerificacao();
    // Runs a statement on that connection and commits it; fails the test on error.
    void executar(const QString& sql, const QVariantList& valores = {});
    // First column of the first row, or an invalid value when there is none.
    QVariant consultar(const QString& sql, const QVariantList& valores = {});
    // Every row of a query, its columns joined by "|" (nulls as "-").
    QStringList linhas(const QString& sql, const QVariantList& valores = {});
    // Rows of the test's own, apart from the sample data (a municipality's
    // state is the first two digits of its code).
    void inserirEstado(const QString& codigo, const QString& descricao);
    void inserirMunicipio(const QString& codigoDv, const QString& descricao, const QString& codigo);
    // A user of group 1 whose password is `senha` (stored as the login stores it).
    void inserirUsuario(const QString& login, const QString& senha);
    // Lines of erro.log.
    QStringList linhasLog() const;

private:
    QTemporaryDir pasta;
    QString pastaAnterior;
    PlataformaTeste* plataformaTeste = nullptr;
    std::unique_ptr<Plataforma> plataformaAnterior;
};

// An environment variable set for as long as the object lives.
class VariavelAmbiente {
public:
    VariavelAmbiente(const char* nome, const QByteArray& valor)
        : nome(nome)
    {
        qputenv(nome, valor);
    }
    // The program takes its secrets out of the environment when it reads
    // them; they are forgotten with the variable.
    ~VariavelAmbiente()
    {
        qunsetenv(nome);
        TInstalacao::esquecerSegredosDoAmbiente();
    }
    VariavelAmbiente(const VariavelAmbiente&) = delete;
    VariavelAmbiente& operator=(const VariavelAmbiente&) = delete;

private:
    const char* nome;
};

// A test with its own program folder and template database.
class TesteComBanco : public ::testing::Test {
protected:
    void SetUp() override { ambiente = std::make_unique<AmbienteTeste>(); }
    void TearDown() override { ambiente.reset(); }
    PlataformaTeste& plataforma() { return ambiente->plataforma(); }

    std::unique_ptr<AmbienteTeste> ambiente;
};
