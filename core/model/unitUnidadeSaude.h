#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// A health unit: a row of estabelecimento_saude without the CEO indicator.
// cod_municipio holds the municipality as the state's unit list writes it
// (its codigo_dv), though rows of the establishment register (its codigo)
// are read the same way.
class TUnidadeSaude {
public:
    QString getCodCnesDv() const { return codCnesDv; }
    QString getCodCnes() const { return codCnes; }
    QString getCodMunicipio() const { return codMunicipio; }
    QString getRazaoSocial() const { return razaoSocial; }
    QString getNome() const { return nome; }
    QString getCodSiasus() const { return codSiasus; }
    void setCodCnesDv(const QString& valor) { codCnesDv = valor; }
    void setCodCnes(const QString& valor) { codCnes = valor; }
    void setCodMunicipio(const QString& valor) { codMunicipio = valor; }
    void setRazaoSocial(const QString& valor) { razaoSocial = valor; }
    void setNome(const QString& valor) { nome = valor; }
    void setCodSiasus(const QString& valor) { codSiasus = valor; }

    // Writes; on failure the "Erro" box, then 0 (false).
    static int inserirUnidadeSaude(const TUnidadeSaude* unidade);
    static bool deletarUnidadeSaude(const QString& codCnesDv);
    // Updates the unit of that code, or inserts it when there is none.
    static bool atualizarUnidadeSaude(const TUnidadeSaude* unidade);

    // Reads; nothing (or an empty list) when no row matches or the read failed.
    // The unit with its name followed by " (municipality)".
    static std::unique_ptr<TUnidadeSaude> buscarUnidadeSaude(const QString& codCnesDv);
    // The unit as stored.
    static std::unique_ptr<TUnidadeSaude> buscarUnidadeSaudeCodigo(const QString& codCnesDv);
    // Units whose code begins with codCnesDv, by name, names with the municipality.
    static Lista<TUnidadeSaude> buscarUnidadesSaudeCodigo(const QString& codCnesDv);
    // Units whose name contains nome (case and accents do not count), by name, names with
    // the municipality. codigo is not looked at.
    static Lista<TUnidadeSaude> buscarUnidadesSaude(const QString& codigo, const QString& nome);
    // 1 when a unit of that code exists, else 0.
    static int existiUnidadeSaude(const QString& codCnesDv);
    // The unit of exactly that name (the first, when several).
    static std::unique_ptr<TUnidadeSaude> buscarUnidadesSaudeNome(const QString& nome);
    // Every unit, by CNES code.
    static Lista<TUnidadeSaude> buscarTodasUnidades();

private:
    QString codCnesDv;
    QString codCnes;
    QString codMunicipio;
    QString razaoSocial;
    QString nome;
    QString codSiasus;
};
