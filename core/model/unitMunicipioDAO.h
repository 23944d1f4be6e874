#pragma once

#include "core/model/unitMunicipio.h"

class TMunicipioDAO {
public:
    virtual ~TMunicipioDAO() = default;

    virtual int inserirMunicipio(const TMunicipio* municipio) = 0;
    virtual bool deletarMunicipio(const QString& codigoDv) = 0;
    virtual std::unique_ptr<TMunicipio> buscarMunicipio(const QString& codigo) = 0;
    virtual std::unique_ptr<TMunicipio> buscarMunicipioCodigo(const QString& codigo) = 0;
    virtual bool atualizarMunicipio(const TMunicipio* municipio) = 0;
    virtual Lista<TMunicipio> buscarMunicipios(const QString& codigo) = 0;
    virtual Lista<TMunicipio> buscarMunicipiosPorDescricao(const QString& codigo, const QString& descricao) = 0;
    virtual Lista<TMunicipio> buscarTodosMunicipios() = 0;
};
