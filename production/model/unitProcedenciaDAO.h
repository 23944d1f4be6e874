#pragma once

#include "production/model/unitProcedencia.h"

class TProcedenciaDAO {
public:
    virtual ~TProcedenciaDAO() = default;

    // Rows affected; -1 without a count.
    virtual int inserirProcedencia(const TProcedencia* procedencia) = 0;
    virtual int excluirProcedencia(const TProcedencia* procedencia) = 0;
    virtual int atualizarProcedencia(const TProcedencia* procedencia) = 0;
    virtual int getMaxCodigo() = 0;
    virtual Lista<TProcedencia> buscarProcedencias(int mes, int ano) = 0;
    virtual Lista<TProcedencia> consultarProcedencia(int mes, int ano, const TProcedencia& filtro) = 0;
    virtual std::unique_ptr<TProcedencia> carregarProcedencia(const QString& codigo) = 0;
    // Counts of the competence and the sum of their codes (0 without any).
    virtual int getNumRegistros(const QString& mes, const QString& ano) = 0;
    virtual qint64 getSomaCodigos(const QString& mes, const QString& ano) = 0;
};
