/*
 * Builds small XML files for tests, with an optional checksum sidecar, and alters them on request.
 * escreverArquivoIntercambio assembles the document in memory and writes it through escreverBytes
 * before the sidecar is made, so the checksum is taken from the finished file. violarArquivo
 * combines lerBytes and escreverBytes to change the file alone.
 */
#include "tests/support/ArquivoIntercambioTeste.h"

#include "core/platform/unitUteis.h"

#include <QDomDocument>
#include <QFile>
#include <gtest/gtest.h>

void escreverArquivoIntercambio(const QString& caminho, const std::vector<MarcadorIntercambio>& marcadores,
                                bool comMD5)
{
    QDomDocument documento;
    QDomElement raiz = documento.createElement(QStringLiteral("tulpe"));
    documento.appendChild(raiz);
    for (const MarcadorIntercambio& marcador : marcadores) {
        // Markers naming the same pai share one element: a/x, b/y, a/z give a holding x and z,
        // then b holding y.
        QDomElement pai = raiz.firstChildElement(marcador.pai);
        if (pai.isNull())
            pai = raiz.appendChild(documento.createElement(marcador.pai)).toElement();
        pai.appendChild(documento.createElement(marcador.filho))
            .appendChild(documento.createTextNode(marcador.valor));
    }
    escreverBytes(caminho, documento.toByteArray());
    if (comMD5)
        gerarArquivoMD5(caminho);
}

void violarArquivo(const QString& caminho)
{
    // On an XML file the space falls after the root's end tag, where white space is allowed, so
    // the file still parses and only its checksum differs.
    escreverBytes(caminho, lerBytes(caminho) + ' ');
}

QByteArray lerBytes(const QString& caminho)
{
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    return arquivo.readAll();
}

void escreverBytes(const QString& caminho, const QByteArray& bytes)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    arquivo.write(bytes);
}
