#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// A municipality of table municipio, with its state's name when read by the
// search by name.
class TMunicipio {
public:
    QString getCodigoDv() const { return codigoDv; }
    QString getDescricao() const { return descricao; }
    QString getCodigo() const { return codigo; }
    QString getSituacao() const { return situacao; }
    QString getDescricaoUf() const { return descricaoUf; }
    void setCodigoDv(const QString& valor) { codigoDv = valor; }
    void setDescricao(const QString& valor) { descricao = valor; }
    void setCodigo(const QString& valor) { codigo = valor; }
    void setSituacao(const QString& valor) { situacao = valor; }
    void setDescricaoUf(const QString& valor) { descricaoUf = valor; }
    // Takes the four columns of the other municipality (code with check digit,
    // name, code and situation); the state's name stays as it was.
    void copiarColunas(const TMunicipio& outro)
    {
        codigoDv = outro.codigoDv;
        descricao = outro.descricao;
        codigo = outro.codigo;
        situacao = outro.situacao;
    }

    // Lookups; nothing (or an empty list) when no row matches or the read failed.
    static std::unique_ptr<TMunicipio> buscarMunicipio(const QString& codigo);
    static std::unique_ptr<TMunicipio> buscarMunicipioCodigo(const QString& codigo);
    // Municipalities whose code begins with codigo, by name.
    static Lista<TMunicipio> buscarMunicipios(const QString& codigo);
    // Municipalities whose name begins with descricao (and of that code, when one is given),
    // by state name and name.
    static Lista<TMunicipio> buscarMunicipios(const QString& codigo, const QString& descricao);
    static Lista<TMunicipio> buscarTodosMunicipios();

private:
    QString codigoDv;
    QString descricao;
    QString codigo;
    QString situacao;
    QString descricaoUf;
};
