#pragma once

// Exchange files of the requisition era as another station writes them: an
// XML file whose root holds "configuracao" and "parametro" elements with the
// markers given, and its MD5 sidecar.

#include <QString>
#include <utility>
#include <vector>

struct MarcadorIntercambio {
    QString pai;
    QString filho;
    QString valor;
};

// Writes the file (the parents in the order of their first marker) and, when
// asked, its sidecar through the program's own gerarArquivoMD5.
void escreverArquivoIntercambio(const QString& caminho, const std::vector<MarcadorIntercambio>& marcadores,
                                bool comMD5 = true);
// Appends a byte to the file, leaving its sidecar as it was.
void violarArquivo(const QString& caminho);
QByteArray lerBytes(const QString& caminho);
void escreverBytes(const QString& caminho, const QByteArray& bytes);
