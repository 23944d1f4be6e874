/*
 * Turns written production files back into plain lists that tests can compare. linhasBPA splits a
 * fixed-width file into records, and campoCab, campoC and campoI each cut one field out of such a
 * record through the shared campo, differing only in the width table they pass. atendimentosXML
 * does the same job for XML by flattening each attendance into name=text strings. A file that
 * cannot be opened is recorded as a test failure and reading goes on with empty content.
 */
#include "tests/support/ArquivosProducaoLidos.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// Widths of the fields of each record, in order.
const std::vector<int> largurasCabecalho = {7, 4, 2, 6, 6, 4, 30, 6, 14, 40, 1, 10};
// The order matters as much as the widths, since a field's position is the sum of those before it;
// a changed width shifts every later field.
const std::vector<int> largurasConsolidado = {2, 7, 6, 6, 3, 2, 10, 3, 6, 3};
const std::vector<int> largurasIndividualizado = {2, 7,  6, 15, 6, 8, 3, 2, 10, 15, 1,  6, 4,  3, 6,  2,  13, 3,
                                                  30, 8, 2, 4,  3, 3, 3, 8, 4,  14, 8, 3, 30, 10, 5, 30, 11, 40};

QByteArray campo(const QByteArray& linha, const std::vector<int>& larguras, int n)
{
    // n counts from 1 and must not exceed the number of widths. Field 3 of the header starts at 7
    // + 4 = 11 and takes 2 bytes. Offsets are in bytes, not characters.
    const int inicio = std::accumulate(larguras.begin(), larguras.begin() + (n - 1), 0);
    // A record too short for the field yields a shorter or empty result, so the comparison in the
    // test exposes it.
    return linha.mid(inicio, larguras[size_t(n - 1)]);
}

} // namespace

QList<QByteArray> linhasBPA(const QString& caminho)
{
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QByteArray bytes = arquivo.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> linhas = bytes.split('\n');
    // The final line feed leaves an empty piece after the split, which is not a record. An empty
    // file also splits into one empty piece and so ends as an empty list.
    linhas.removeLast();
    for (QByteArray& linha : linhas) {
        EXPECT_TRUE(linha.endsWith('\r'));
        linha.chop(1);
        EXPECT_FALSE(linha.contains('\r'));
    }
    return linhas;
}

QByteArray campoCab(const QByteArray& linha, int n)
{
    return campo(linha, largurasCabecalho, n);
}

QByteArray campoC(const QByteArray& linha, int n)
{
    return campo(linha, largurasConsolidado, n);
}

QByteArray campoI(const QByteArray& linha, int n)
{
    return campo(linha, largurasIndividualizado, n);
}

QList<QStringList> atendimentosXML(const QString& caminho)
{
    QFile arquivo(caminho);
    EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly)) << caminho.toStdString();
    QDomDocument documento;
    EXPECT_TRUE(documento.setContent(&arquivo));
    QList<QStringList> atendimentos;
    for (QDomElement a = documento.documentElement().firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
        QStringList filhos;
        for (QDomElement e = a.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // text() on this element would run the types and quantities of its resources together,
            // so they are joined separately: type 1 twice and type 3 once become
            // "atendimentos_recurso=1:2,3:1".
            if (e.tagName() != QLatin1String("atendimentos_recurso")) {
                filhos << e.tagName() + QLatin1Char('=') + e.text();
                continue;
            }
            QStringList recursos;
            for (QDomElement r = e.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
                recursos << r.firstChildElement(QStringLiteral("tipo_recurso")).text() + QLatin1Char(':')
                                + r.firstChildElement(QStringLiteral("quantidade")).text();
            filhos << e.tagName() + QLatin1Char('=') + recursos.join(QLatin1Char(','));
        }
        atendimentos << filhos;
    }
    return atendimentos;
}
