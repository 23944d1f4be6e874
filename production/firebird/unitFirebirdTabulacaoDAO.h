#pragma once

// The requisition production the tabulation tables carry, row by row as it
// is fetched: the values of each row in the order of the table's fields.

#include "core/db/unitFirebirdDAO.h"

#include <QStringList>
#include <functional>

class TFirebirdTabulacaoDAO : private TFirebirdDAO {
public:
    using Receptor = std::function<void(const QStringList& valores)>;

    // Received requisitions with their procedures (the providers' billing).
    void percorrerFaturamentoPrestadores(const Receptor& receber);
    // The municipality's requisitions with their procedures.
    void percorrerProducaoMunicipio(const Receptor& receber);
    // How many rows each of the two gives.
    int contarFaturamentoPrestadores();
    int contarProducaoMunicipio();
};
