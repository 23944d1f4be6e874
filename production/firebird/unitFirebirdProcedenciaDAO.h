/*
 * Declares the Firebird side of TProcedenciaDAO; the private base keeps the statement helpers out
 * of its users' reach.
 */
#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "production/model/unitProcedenciaDAO.h"

class TFirebirdProcedenciaDAO : public TProcedenciaDAO, private TFirebirdDAO {
public:
    int inserirProcedencia(const TProcedencia* procedencia) override;
    /* Deletes by the object's code alone, and a null pointer gives -1, as in the other two writes. */
    int excluirProcedencia(const TProcedencia* procedencia) override;
    int atualizarProcedencia(const TProcedencia* procedencia) override;
    int getMaxCodigo() override;
    Lista<TProcedencia> buscarProcedencias(int mes, int ano) override;
    Lista<TProcedencia> consultarProcedencia(int mes, int ano, const TProcedencia& filtro) override;
    std::unique_ptr<TProcedencia> carregarProcedencia(const QString& codigo) override;
    int getNumRegistros(const QString& mes, const QString& ano) override;
    qint64 getSomaCodigos(const QString& mes, const QString& ano) override;
};
