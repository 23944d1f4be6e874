#pragma once

#include <QString>

// A chapter of the disease classification (table cid_capitulo); the chapter number
// travels as text and is written as an integer.
// A record of the national-table update: read from the file, written by TSIASUS.
class TCidCapitulo {
public:
    QString getCapitulo() const { return capitulo; }
    QString getDescricao() const { return descricao; }
    void setCapitulo(const QString& valor) { capitulo = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }

private:
    QString capitulo;
    QString descricao;
};
