#pragma once

#include "production/model/unitMorbidade.h"

class TMorbidadeDAO {
public:
    virtual ~TMorbidadeDAO() = default;

    // Rows affected; -1 without a count.
    virtual int inserirMorbidade(const TMorbidade* morbidade) = 0;
    virtual int excluirMorbidade(const TMorbidade* morbidade) = 0;
    virtual int atualizarMorbidade(const TMorbidade* morbidade) = 0;
    virtual int getMaxCodigo() = 0;
    virtual Lista<TMorbidade> buscarMorbidades(int mes, int ano) = 0;
    virtual Lista<TMorbidade> consultarMorbidade(int mes, int ano, const TMorbidade& filtro) = 0;
    virtual std::unique_ptr<TMorbidade> carregarMorbidade(const QString& codigo) = 0;
    // Counts of the competence and the sum of their codes (0 without any).
    virtual int getNumRegistros(const QString& mes, const QString& ano) = 0;
    virtual qint64 getSomaCodigos(const QString& mes, const QString& ano) = 0;
};
