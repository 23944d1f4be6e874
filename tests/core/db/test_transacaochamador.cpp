// The caller's transaction over several DAO writes while the message loop
// runs between them: what the user starts meanwhile (a click) never joins it,
// so nothing it reports as saved is rolled back with the run.
#include "core/db/unitFirebirdDAO.h"
#include "tests/support/AmbienteTeste.h"

#include <QTimer>

#include <functional>

namespace {

class DAOEscrita : public TFirebirdDAO {
public:
    int inserirCBO(const QString& codigo)
    {
        return executarEscrita({QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES (:codigo, 'TESTE')")},
                               {{QStringLiteral(":codigo"), codigo}});
    }
};

const QString recusa =
    QString::fromUtf8("Uma atualização está em andamento: nada foi gravado. Tente novamente quando ela terminar.");

using TransacaoDoChamador = TesteComBanco;

} // namespace

TEST_F(TransacaoDoChamador, OQueOUsuarioComecaDuranteOsEventosNaoEntraNela)
{
    QStringList recusas;
    bool clicado = false;
    // What a click handler does: a write of its own, then a run of its own.
    QTimer::singleShot(0, [&] {
        clicado = true;
        for (const auto& escrita : std::vector<std::function<void()>>{
                 [] { DAOEscrita().inserirCBO(QStringLiteral("900003")); },
                 [] { emUmaTransacao([] { DAOEscrita().inserirCBO(QStringLiteral("900004")); }); }}) {
            try {
                escrita();
            } catch (const ErroBanco& erro) {
                recusas << QString::fromStdString(erro.what());
            }
        }
    });

    DAOEscrita dao;
    const auto executar = [&] {
        emUmaTransacao([&] {
            dao.inserirCBO(QStringLiteral("900001"));
            TTransacaoDoChamador::atenderEventos();
            // Once the loop has handed back the run writes on.
            dao.inserirCBO(QStringLiteral("900002"));
            throw std::runtime_error("a run that fails");
        });
    };
    EXPECT_THROW(executar(), std::runtime_error);
    EXPECT_TRUE(clicado);
    EXPECT_EQ(recusas, (QStringList{recusa, recusa}));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cbo WHERE codigo LIKE '9000%'")).toInt(), 0);

    // Without a run open the events write as always, and so does the user
    // once the run is over.
    QTimer::singleShot(0, [] { DAOEscrita().inserirCBO(QStringLiteral("900005")); });
    TTransacaoDoChamador::atenderEventos();
    EXPECT_EQ(dao.inserirCBO(QStringLiteral("900006")), 1);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cbo WHERE codigo LIKE '9000%'")).toInt(), 2);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cbo WHERE codigo = '900005'")).toInt(), 1);
}
