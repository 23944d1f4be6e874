// The production file's writer on its own: the text of an element as Qt's XML
// writer gives it, for every UTF-16 unit, and a write the disk refuses.
#include "production/exchange/unitEscritorProducaoXML.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

namespace {

// The element as Qt's XML writer writes it, in UTF-8.
QByteArray elementoDoQt(const QString& texto)
{
    QString saida;
    QXmlStreamWriter xml(&saida);
    xml.writeTextElement(QStringLiteral("e"), texto);
    return saida.toUtf8();
}

QByteArray elementoDoEscritor(const QString& texto)
{
    QByteArray saida = "<e>";
    acrescentarTextoXML(saida, texto);
    return saida + "</e>";
}

// The texts of `textos` whose element differs, in hexadecimal UTF-16.
QStringList divergentes(const QList<QString>& textos)
{
    QStringList diferentes;
    for (const QString& texto : textos) {
        if (elementoDoEscritor(texto) != elementoDoQt(texto)) {
            QStringList unidades;
            for (QChar c : texto)
                unidades << QString::number(c.unicode(), 16);
            diferentes << unidades.join(QLatin1Char(' '));
        }
    }
    return diferentes;
}

} // namespace

// Every UTF-16 unit between two letters and at the end of a text (markup,
// control characters, the BMP, lone halves of surrogate pairs), then the
// pairs: each high half with a low one, a high one with each low half, and
// the halves the wrong way round. One unit differs: the carriage return,
// which Qt's writer leaves as itself in a text.
TEST(EscritorProducaoXML, TextoComoOEscritorXMLDoQt)
{
    QList<QString> unidades;
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const QChar c{char16_t(u)};
        unidades << QStringLiteral("a") + c + QStringLiteral("b") << QStringLiteral("a") + c;
    }
    EXPECT_EQ(divergentes(unidades), (QStringList{QStringLiteral("61 d 62"), QStringLiteral("61 d")}));

    QList<QString> pares = {QString(), QStringLiteral("JOSÉ DA CONCEIÇÃO & FILHOS")};
    for (char16_t metade = 0; metade < 0x400; ++metade) {
        const QChar alta{char16_t(0xD800 + metade)};
        const QChar baixa{char16_t(0xDC00 + metade)};
        pares << QString(alta) + QChar(0xDE00) << QString(QChar(0xD83D)) + baixa
              << QString(baixa) + alta + QStringLiteral("x");
    }
    EXPECT_EQ(divergentes(pares), QStringList());
}

// Line breaks of every kind read back as they were written: a carriage
// return goes as "&#13;" (written as itself, every XML reader gives a line
// feed for it, as it does for Qt's own element here).
TEST(EscritorProducaoXML, RetornoDeCarroVoltaComoEra)
{
    const auto lido = [](const QByteArray& elemento) {
        QXmlStreamReader leitor(elemento);
        leitor.readNextStartElement();
        return leitor.readElementText();
    };
    for (const QString& texto : {QStringLiteral("RUA A\r\nCASA 2"), QStringLiteral("\rJOSÉ\r\r"),
                                 QStringLiteral("A\n\rB\tC")}) {
        SCOPED_TRACE(texto.toStdString());
        EXPECT_EQ(elementoDoEscritor(texto).count("&#13;"), texto.count(QLatin1Char('\r')));
        EXPECT_EQ(lido(elementoDoEscritor(texto)), texto);
        EXPECT_EQ(lido(elementoDoQt(texto)), QString(texto).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                                  .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
}

// A disk that takes nothing: the write of the gathered block fails with the
// file's name and the cause the file gives.
TEST(EscritorProducaoXML, DiscoCheioDizOMotivoDoSistema)
{
    QFile cheio(QStringLiteral("/dev/full"));
    ASSERT_TRUE(cheio.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    TEscritorProducaoXML escritor(cheio);
    TAtendimentoXML atendimento;
    atendimento.valores[TAtendimentoXML::nomePaciente] = QStringLiteral("MARIA DA SILVA");
    escritor.escreverAtendimento(atendimento);
    QString mensagem;
    try {
        escritor.terminar();
    } catch (const std::runtime_error& erro) {
        mensagem = QString::fromUtf8(erro.what());
    }
    EXPECT_EQ(cheio.error(), QFileDevice::ResourceError);
    EXPECT_EQ(mensagem.toStdString(),
              QStringLiteral("Não foi possível gravar o arquivo /dev/full: %1").arg(cheio.errorString()).toStdString());
}
