// A DAO's reads of many rows: a fetch that fails after some rows raises like
// a statement that fails, so no caller writes a file or a grid from a short read.
#include "core/db/unitFirebirdDAO.h"
#include "core/db/unitPacoteDados.h"
#include "tests/support/AmbienteTeste.h"

namespace {

class DAOLeitura : public TFirebirdDAO {
public:
    Lista<QString> lista(const QString& sql)
    {
        return lerLista<QString>({sql}, {}, [](const QSqlRecord& registro) {
            return std::make_unique<QString>(registro.value(0).toString());
        });
    }
    int linhasDoPacote(const QString& sql) { return lerPacote({sql}).quantidadeLinhas(); }
};

// The second row cannot be converted: the error comes only when it is fetched.
const QString falhaNaSegundaLinha = QStringLiteral(
    "SELECT CAST(v AS INTEGER) FROM (SELECT '1' AS v FROM rdb$database UNION ALL SELECT 'x' FROM rdb$database)");
const QString duasLinhas = QStringLiteral(
    "SELECT CAST(v AS INTEGER) FROM (SELECT '1' AS v FROM rdb$database UNION ALL SELECT '2' FROM rdb$database)");

using LeituraDAO = TesteComBanco;

} // namespace

TEST_F(LeituraDAO, FalhaNoMeioDaLeituraNaoDevolveListaCurta)
{
    DAOLeitura dao;
    ASSERT_EQ(dao.lista(duasLinhas).size(), 2u);
    EXPECT_EQ(dao.linhasDoPacote(duasLinhas), 2);

    EXPECT_THROW(dao.lista(falhaNaSegundaLinha), ErroBanco);
    EXPECT_THROW(dao.linhasDoPacote(falhaNaSegundaLinha), ErroBanco);
    // the DAO is usable again after the failure
    EXPECT_EQ(dao.lista(duasLinhas).size(), 2u);
}
