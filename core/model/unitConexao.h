#pragma once

#include <QString>

// The connection test of the "Banco de Dados" page.
class TConexao {
public:
    static bool testarConexao(const QString& database, const QString& hostname, int porta);
};
