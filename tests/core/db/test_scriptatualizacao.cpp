/*
 * Checks how the lines of an update script become an ordered list of steps, and how the raw bytes
 * of a script become text. interpretar reads the version from the first line and builds the steps
 * from the rest; passos flattens those steps to strings so a test can compare them at once.
 * decodificar works before that stage, on bytes. Both refuse bad input by throwing ErroScript,
 * whose message names the line, counted from 1 with the header included.
 */
#include "core/db/unitScriptAtualizacao.h"

#include <gtest/gtest.h>

namespace {

using Tipo = TScriptAtualizacao::Passo::Tipo;

// A commit step becomes a fixed marker, so one list comparison covers the order, kind and text of
// the steps.
QStringList passos(const TScriptAtualizacao& script)
{
    QStringList textos;
    for (const auto& passo : script.passos)
        textos << (passo.tipo == Tipo::Confirmar ? QStringLiteral("<commit>") : passo.instrucao);
    return textos;
}

const QString cabecalho = QStringLiteral("-- versao do script: 2.0.1");

} // namespace

TEST(ScriptAtualizacao, InstrucoesComentariosECommits)
{
    // The CREATE spans three lines: each is trimmed and followed by one space, which gives "CREATE
    // TABLE t ( id INTEGER ); " with its trailing space.
    const auto script = TScriptAtualizacao::interpretar({
        cabecalho,
        QStringLiteral("-- cria a tabela"),
        QStringLiteral("CREATE TABLE t ("),
        QStringLiteral("   id INTEGER"),
        QStringLiteral(");"),
        QStringLiteral(""),
        QStringLiteral("/* bloco"),
        QStringLiteral("*/"),
        QStringLiteral("commit;"),
        QStringLiteral(" COMMIT;"),
        QStringLiteral("INSERT INTO t VALUES (1);"),
    });
    EXPECT_EQ(script.versao, QStringLiteral("2.0.1"));
    // Eleven lines go in, so ten follow the header; comments and the blank line count too.
    EXPECT_EQ(script.linhasAposCabecalho, 10);
    // a commit line is known trimmed and in any case
    EXPECT_EQ(passos(script), (QStringList{QStringLiteral("CREATE TABLE t ( id INTEGER ); "), QStringLiteral("<commit>"),
                                           QStringLiteral("<commit>"), QStringLiteral("INSERT INTO t VALUES (1); ")}));
    EXPECT_EQ(script.passos[3].numeroLinha, 11);
    // The step keeps the line that closed the instruction, not the one that opened it.
    EXPECT_EQ(script.passos[0].linha, QStringLiteral(");"));
}

TEST(ScriptAtualizacao, CabecalhoCurtoDaVersaoVazia)
{
    EXPECT_EQ(TScriptAtualizacao::interpretar({QStringLiteral("-- 2.0")}).versao, QString());
    EXPECT_TRUE(TScriptAtualizacao::interpretar({}).passos.empty());
}

TEST(ScriptAtualizacao, InstrucaoSemPontoEVirgulaRecusaOScriptInteiro)
{
    const QStringList semFim = {cabecalho, QStringLiteral("INSERT INTO t VALUES (1);"),
                                QStringLiteral("INSERT INTO t VALUES (2)")};
    const QStringList cortadaPeloCommit = {cabecalho, QStringLiteral("UPDATE t SET id = 3"), QStringLiteral("COMMIT;"),
                                           QStringLiteral("INSERT INTO t VALUES (4);")};
    for (const auto& [linhas, onde] : {std::pair{semFim, QStringLiteral("linha 3")},
                                        std::pair{cortadaPeloCommit, QStringLiteral("linha 2")}}) {
        try {
            TScriptAtualizacao::interpretar(linhas);
            // Non-fatal, so the second case still runs when the first is wrongly accepted.
            ADD_FAILURE() << "o script deveria ser recusado: " << linhas.join(QLatin1Char('|')).toStdString();
        } catch (const ErroScript& erro) {
            EXPECT_TRUE(QString::fromUtf8(erro.what()).contains(onde)) << erro.what();
        }
    }
}

TEST(ScriptAtualizacao, CodificacaoDoArquivo)
{
    struct Caso {
        const char* descricao;
        QByteArray bytes;
        QString texto;        // what is read; empty: refused
        const char* linha;    // the line the refusal names
    };
    const Caso casos[] = {
        {"utf-8", QByteArray("-- cab\nINSERT INTO t VALUES ('S\xc3\xa3o Jo\xc3\xa3o \xe2\x82\xac');"),
         QStringLiteral("-- cab\nINSERT INTO t VALUES ('São João €');"), nullptr},
        {"so ascii", QByteArray("-- cab\nCOMMIT;"), QStringLiteral("-- cab\nCOMMIT;"), nullptr},
        {"windows-1252", QByteArray("-- cab\nINSERT INTO t VALUES ('A\xe7\xe3o \x80 \x93x\x94');"),
         QStringLiteral("-- cab\nINSERT INTO t VALUES ('Ação € \u201cx\u201d');"), nullptr},
        {"mistura", QByteArray("-- cab\nINSERT INTO t VALUES ('S\xc3\xa3o');\nINSERT INTO t VALUES ('A\xe7\xe3o');"),
         QString(), "linha 3"},
        {"utf-8 cortado", QByteArray("-- cab\n-- \xc3\xa9\n\nSELECT '\xe2\x82';"), QString(), "linha 4"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        try {
            const QString texto = TScriptAtualizacao::decodificar(caso.bytes);
            EXPECT_EQ(texto, caso.texto);
        } catch (const ErroScript& erro) {
            // Fatal, so an accepted case that throws leaves here before its null linha is used.
            ASSERT_TRUE(caso.texto.isEmpty()) << erro.what();
            EXPECT_TRUE(QString::fromUtf8(erro.what()).contains(QLatin1String(caso.linha))) << erro.what();
        }
        // A refused case that returned empty text would match its empty texto above; this second
        // call insists on the exception.
        if (caso.texto.isEmpty()) {
            EXPECT_THROW(TScriptAtualizacao::decodificar(caso.bytes), ErroScript);
        }
    }
}
