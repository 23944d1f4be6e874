#pragma once

#include "core/db/unitLista.h"
#include "core/model/unitMunicipio.h"

#include <QString>
#include <memory>

// A health establishment: a row of estabelecimento_saude with its CEO
// indicator and its municipality. The register writes the municipality's
// codigo into cod_municipio; rows of the state's unit list hold its
// codigo_dv there, and the lookups by municipality find both.
class TEstabelecimento {
public:
    QString getCodCnes() const { return codCnes; }
    // The owned municipality; of its fields only codigo is written.
    TMunicipio& getMunicipio() { return municipio; }
    const TMunicipio& getMunicipio() const { return municipio; }
    QString getRazaoSocial() const { return razaoSocial; }
    QString getNome() const { return nome; }
    QString getCodCnesDv() const { return codCnesDv; }
    QString getCodSiasus() const { return codSiasus; }
    QString getIndCeo() const { return indCeo; }
    void setCodCnes(const QString& valor) { codCnes = valor; }
    // Copies codigo_dv, descricao, codigo and situacao of the given municipality.
    void setMunicipio(const TMunicipio& valor);
    void setRazaoSocial(const QString& valor) { razaoSocial = valor; }
    void setNome(const QString& valor) { nome = valor; }
    void setCodCnesDv(const QString& valor) { codCnesDv = valor; }
    void setCodSiasus(const QString& valor) { codSiasus = valor; }
    void setIndCeo(const QString& valor) { indCeo = valor; }

    // Writes; on failure the "Erro" box, then -1.
    static int inserirEstabelecimento(const TEstabelecimento* estabelecimento);
    // The row of codCnesDvAnterior (of the establishment's own code when
    // empty) is rewritten; rows updated.
    static int atualizarEstabSaude(const TEstabelecimento* estabelecimento,
                                   const QString& codCnesDvAnterior = QString());
    // Deletes every establishment; the rows deleted.
    static int deletaEstabelecimentos();
    // Professional links and attendances that name the establishment of
    // that code; on failure the "Erro" box, then -1.
    static int contarVinculos(const QString& codCnesDv);

    // Reads; nothing (or an empty list) when no row matches or the read failed.
    // Corporate name containing razaoSocial (case and accents do not count),
    // of that municipality when one is given, by corporate name.
    static Lista<TEstabelecimento> pesquisarEstabelecimentos(const QString& codMunicipio, const QString& razaoSocial);
    static std::unique_ptr<TEstabelecimento> pesquisarCodDVEstabelecimento(const QString& codCnesDv);
    // The establishment of exactly that code, of that municipality when one is given.
    static Lista<TEstabelecimento> buscarEstabelecimento(const QString& codMunicipio, const QString& codCnesDv);
    static Lista<TEstabelecimento> buscarTodosEstabelecimento();
    static Lista<TEstabelecimento> pesquisarEstabelecimentoPorMunicipio(const QString& codigoMunicipio);

private:
    QString codCnes;
    TMunicipio municipio;
    QString razaoSocial;
    QString nome;
    QString codCnesDv;
    QString codSiasus;
    QString indCeo;
};
