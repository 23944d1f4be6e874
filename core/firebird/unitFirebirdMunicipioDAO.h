/*
 * Declares the Firebird version of the TMunicipioDAO interface. Mind the parameter names: deletion
 * takes codigoDv, while the lookups take codigo, and the two are matched against different
 * columns. Single lookups return null when no row is found.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitMunicipioDAO.h"

class TFirebirdMunicipioDAO : public TMunicipioDAO, private TFirebirdDAO {
public:
    int inserirMunicipio(const TMunicipio* municipio) override;
    bool deletarMunicipio(const QString& codigoDv) override;
    std::unique_ptr<TMunicipio> buscarMunicipio(const QString& codigo) override;
    std::unique_ptr<TMunicipio> buscarMunicipioCodigo(const QString& codigo) override;
    bool atualizarMunicipio(const TMunicipio* municipio) override;
    Lista<TMunicipio> buscarMunicipios(const QString& codigo) override;
    Lista<TMunicipio> buscarMunicipiosPorDescricao(const QString& codigo, const QString& descricao) override;
    Lista<TMunicipio> buscarTodosMunicipios() override;
};
