#pragma once

// The production file written one attendance at a time, straight into UTF-8
// bytes gathered in large blocks before each write: the declaration, the root
// "atendimentos", one element a line indented by four spaces a level, an
// element without text as "<x></x>", and the text as XML carries it (see
// acrescentarTextoXML). These are the bytes the stations have always
// exchanged; each attendance costs no more than its own bytes.

#include "production/exchange/unitImportacaoExportacaoProducao.h"

#include <QByteArray>
#include <QFileDevice>
#include <QStringView>
#include <array>

// `texto` appended to `destino` as the text of an XML element, in UTF-8:
// "<", ">", "&" and '"' as "&lt;", "&gt;", "&amp;" and "&quot;"; a carriage
// return as "&#13;" (every XML reader turns one written as itself into a
// line feed); a control character other than tab, line feed and carriage
// return, U+FFFE and U+FFFF left out (XML has no place for them); half of a
// surrogate pair without its other half as "?".
void acrescentarTextoXML(QByteArray& destino, QStringView texto);

class TEscritorProducaoXML {
public:
    // Writes the declaration and opens the root on `saida` (open for writing).
    explicit TEscritorProducaoXML(QFileDevice& saida);

    // One "atendimento" with its 35 children in their order, the five
    // "atendimento_recurso" of "atendimentos_recurso" by type "P", "R", "C",
    // "U", "O".
    void escreverAtendimento(const TAtendimentoXML& atendimento);

    // Closes the root and writes what is still gathered. Each write that
    // fails raises std::runtime_error naming the file and the cause.
    void terminar();

private:
    void gravarBloco();

    QFileDevice& saida;
    QByteArray bloco;
    bool temAtendimento = false;
    // "\n        <name>" and "</name>" of each child, in UTF-8.
    std::array<QByteArray, TAtendimentoXML::quantidadeElementos> aberturas;
    std::array<QByteArray, TAtendimentoXML::quantidadeElementos> fechamentos;
};
