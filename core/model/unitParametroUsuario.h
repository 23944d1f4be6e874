#pragma once

#include "core/db/unitLista.h"
#include "core/model/unitMunicipio.h"
#include "core/model/unitUnidadeSaude.h"

#include <QString>
#include <memory>

// The station's parameters: the single row of parametro_usuario, code "1".
// The municipality is stored by its codigo, the health unit by its
// cod_cnes_dv; both are held here as objects of their own.
class TParametroUsuario {
public:
    QString getCodigo() const { return codigo; }
    QString getNome() const { return nome; }
    QString getUf() const { return uf; }
    // MMAAAA; empty while the station is closed.
    QString getCompetencia() const { return competencia; }
    // "S" centralizing machine, "N" auxiliary machine.
    QString getFlgCentralizadora() const { return flgCentralizadora; }
    TUnidadeSaude& getUnidadeSaude() { return unidadeSaude; }
    const TUnidadeSaude& getUnidadeSaude() const { return unidadeSaude; }
    TMunicipio& getMunicipio() { return municipio; }
    const TMunicipio& getMunicipio() const { return municipio; }
    QString getTipMunicipio() const { return tipMunicipio; }
    QString getMfcontrole() const { return mfcontrole; }
    QString getCnpj() const { return cnpj; }
    // Nothing fills it: always empty.
    QString getTipoOrgao() const { return tipoOrgao; }

    void setCodigo(const QString& valor) { codigo = valor; }
    void setNome(const QString& valor) { nome = valor; }
    void setUf(const QString& valor) { uf = valor; }
    void setCompetencia(const QString& valor) { competencia = valor; }
    void setFlgCentralizadora(const QString& valor) { flgCentralizadora = valor; }
    // Copy cod_cnes, cod_municipio, razao_social, cod_cnes_dv and nome of the
    // given unit (not cod_siasus) ...
    void setUnidadeSaude(const TUnidadeSaude& valor);
    // ... and codigo_dv, descricao, codigo and situacao of the given
    // municipality (not descricao_uf). The caller keeps what it passed.
    void setMunicipio(const TMunicipio& valor);
    void setTipMunicipio(const QString& valor) { tipMunicipio = valor; }
    void setMfcontrole(const QString& valor) { mfcontrole = valor; }
    void setCnpj(const QString& valor) { cnpj = valor; }

    // The station's row with its municipality and unit looked up (left empty
    // when not found); with several rows the second by code. Nothing when the
    // station has no row or the read failed.
    static std::unique_ptr<TParametroUsuario> buscarParametroUsuario();
    // Every row by code, with the municipality only.
    static Lista<TParametroUsuario> buscarParametrosUsuario();
    // Rows inserted; on failure the "Erro" box, then -1.
    static int inserirParametroUsuario(const TParametroUsuario* parametro);
    // Deletes every row; a failure is rolled back and not reported.
    static void deleteTodasParametro();
    // The save: every row deleted and this one inserted in one transaction, so
    // a failing insert leaves the old row in place. Rows inserted; on failure
    // the insert's "Erro" box, then -1.
    static int gravarParametroUsuario(const TParametroUsuario* parametro);

private:
    QString codigo;
    QString nome;
    QString uf;
    QString competencia;
    QString flgCentralizadora;
    TUnidadeSaude unidadeSaude;
    TMunicipio municipio;
    QString tipMunicipio;
    QString mfcontrole;
    QString cnpj;
    QString tipoOrgao;
};
