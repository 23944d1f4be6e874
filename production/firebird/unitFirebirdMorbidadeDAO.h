/*
 * Declares the Firebird implementation of TMorbidadeDAO. The database helpers are inherited
 * privately, so callers reach only the morbidity operations; the three writes take a pointer and
 * answer -1 when it is null, without touching the database.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "production/model/unitMorbidadeDAO.h"

class TFirebirdMorbidadeDAO : public TMorbidadeDAO, private TFirebirdDAO {
public:
    int inserirMorbidade(const TMorbidade* morbidade) override;
    int excluirMorbidade(const TMorbidade* morbidade) override;
    int atualizarMorbidade(const TMorbidade* morbidade) override;
    int getMaxCodigo() override;
    Lista<TMorbidade> buscarMorbidades(int mes, int ano) override;
    Lista<TMorbidade> consultarMorbidade(int mes, int ano, const TMorbidade& filtro) override;
    std::unique_ptr<TMorbidade> carregarMorbidade(const QString& codigo) override;
    int getNumRegistros(const QString& mes, const QString& ano) override;
    qint64 getSomaCodigos(const QString& mes, const QString& ano) override;
};
