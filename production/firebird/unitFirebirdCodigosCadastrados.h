#pragma once

// Every code of the registers that the rules of an attendance and of a
// patient look codes up in (municipalities, procedures), read once: an
// import answers each of its records from memory instead of a query a row.

#include "core/db/unitFirebirdDAO.h"
#include "production/rules/unitRegrasAtendimento.h"

class TFirebirdCodigosCadastrados : private TFirebirdDAO {
public:
    CodigosCarregados ler();

private:
    QSet<QString> lerCodigos(const QStringList& selecao);
};
