#pragma once

#include "core/unitDAOFactory.h"

class QSqlDatabase;

class TFirebirdDAOFactory : public TDAOFactory {
public:
    std::unique_ptr<TMunicipioDAO> getMunicipioDAO() override;
    bool testarConexao(const QString& database, const QString& hostname, int porta) override;
    bool desconectar() override;
    bool conectar() override;
    std::unique_ptr<TAtualizarBancoDAO> getAtualizarBancoDAO() override;

    // The shared connection, opened on first use from the INI and the
    // installation settings; nothing when the INI is incomplete or the
    // database cannot be reached (the latter also ends the program).
    static QSqlDatabase* getConexao();
    // Closes and drops the shared connection (program end).
    static void finalizar();
};
