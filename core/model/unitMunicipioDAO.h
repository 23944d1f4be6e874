#pragma once

#include "core/model/unitMunicipio.h"

class TMunicipioDAO {
public:
    virtual ~TMunicipioDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row), also in the deletes, updates and checks that
    // answer bool: false only says that no row matched (or none was given).
    virtual int inserirMunicipio(const TMunicipio* municipio) = 0;
    virtual bool deletarMunicipio(const QString& codigoDv) = 0;
    virtual std::unique_ptr<TMunicipio> buscarMunicipio(const QString& codigo) = 0;
    virtual std::unique_ptr<TMunicipio> buscarMunicipioCodigo(const QString& codigo) = 0;
    virtual bool atualizarMunicipio(const TMunicipio* municipio) = 0;
    virtual Lista<TMunicipio> buscarMunicipios(const QString& codigo) = 0;
    virtual Lista<TMunicipio> buscarMunicipiosPorDescricao(const QString& codigo, const QString& descricao) = 0;
    virtual Lista<TMunicipio> buscarTodosMunicipios() = 0;
};
