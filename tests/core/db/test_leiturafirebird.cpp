// The reads of TLeiturasEmUmaTransacao through the client library: each
// column comes as Qt's driver gives it for the same row, and a statement kept
// on the attachment is never run on another opening of the connection.
#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitFirebirdDAO.h"
#include "core/db/unitLeituraFirebird.h"
#include "tests/support/AmbienteTeste.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QTest>

namespace {

struct Coluna {
    const char* tipo;
    const char* valor; // a literal of the row with values; the other row holds nulls
};

// A column of each type the schema and its expressions give.
const std::vector<Coluna> colunas = {
    {"SMALLINT", "-12"},
    {"INTEGER", "2147483647"},
    {"BIGINT", "-9000000000000000001"},
    {"NUMERIC(4,1)", "-123.4"},
    {"NUMERIC(9,2)", "1234567.89"},
    {"NUMERIC(18,3)", "-123456789012.345"},
    {"DOUBLE PRECISION", "3.141592653589793"},
    {"FLOAT", "2.5"},
    {"DATE", "'2010-03-31'"},
    {"TIME", "'13:45:07.1234'"},
    {"TIMESTAMP", "'2010-03-31 23:59:58.9876'"},
    {"CHAR(5)", "'ÁB'"},
    {"VARCHAR(20)", "' D''Ávila ção '"},
    {"VARCHAR(20)", "''"},
    {"BLOB SUB_TYPE TEXT", "'texto longo ção'"},
    {"BLOB SUB_TYPE BINARY", "x'00FF10'"},
    {"BOOLEAN", "TRUE"},
};

class DAOLeitura : public TFirebirdDAO {
public:
    int inteiro(const QString& sql) { return lerInteiro({sql}); }
    // What each reader of the DAO base gives for sql, as text.
    QString umaLinha(const QString& sql)
    {
        const auto registro = lerUmaLinha({sql}, {{QStringLiteral(":limite"), 2}});
        return registro ? registro->value(0).toString() : QStringLiteral("nenhuma");
    }
    QString lista(const QString& sql, const Parametros& parametros = {{QStringLiteral(":limite"), 2}})
    {
        QStringList textos;
        for (const auto& texto : lerLista<QString>({sql}, parametros, [](const QSqlRecord& r) {
                 return std::make_unique<QString>(r.value(0).toString());
             }))
            textos << *texto;
        return textos.join(u',');
    }
};

// Every row of sql through Qt's driver on the shared connection.
std::vector<QSqlRecord> peloQt(QSqlDatabase& conexao, const QString& sql)
{
    QSqlQuery query(conexao);
    query.setForwardOnly(true);
    EXPECT_TRUE(query.exec(sql));
    std::vector<QSqlRecord> linhas;
    while (query.next())
        linhas.push_back(query.record());
    return linhas;
}

std::vector<QSqlRecord> pelaLeitura(QSqlDatabase& conexao, const QString& sql)
{
    std::vector<QSqlRecord> linhas;
    TLeituraFirebird leitura(conexao);
    leitura.ler(sql, {}, [&](const QSqlRecord& linha) {
        linhas.push_back(linha);
        return true;
    });
    return linhas;
}

// Statements of the shared connection's attachment prepared with this text.
int preparadasCom(QSqlDatabase& conexao, const QString& marca)
{
    QSqlQuery query(conexao);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM mon$statements WHERE mon$attachment_id = CURRENT_CONNECTION "
                                 "AND mon$sql_text CONTAINING ?"));
    query.addBindValue(marca);
    EXPECT_TRUE(query.exec() && query.next());
    return query.value(0).toInt();
}

using LeituraFirebird = TesteComBanco;

} // namespace

TEST_F(LeituraFirebird, CadaTipoComoODriverDoQtODa)
{
    QStringList definicoes;
    QStringList valores;
    QStringList nulos;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
        definicoes << QStringLiteral("c%1 %2").arg(i).arg(QString::fromUtf8(colunas[i].tipo));
        valores << QString::fromUtf8(colunas[i].valor);
        nulos << QStringLiteral("NULL");
    }
    ambiente->executar(QStringLiteral("CREATE TABLE tipos (id INTEGER NOT NULL, %1)").arg(definicoes.join(u',')));
    ambiente->executar(QStringLiteral("INSERT INTO tipos VALUES (1, %1)").arg(valores.join(u',')));
    ambiente->executar(QStringLiteral("INSERT INTO tipos VALUES (2, %1)").arg(nulos.join(u',')));

    QSqlDatabase* conexao = TConexaoFirebird::getConexao();
    ASSERT_NE(conexao, nullptr);
    // The columns, and expressions the DAOs read: a literal, a count, a sum,
    // an alias and an untyped null.
    const QString sql = QStringLiteral("SELECT t.*, 'AB' AS literal, (SELECT COUNT(*) FROM tipos) AS quantos, "
                                       "SUM(id) OVER () AS soma, id AS \"Apelido Misto\", NULL AS nada "
                                       "FROM tipos t ORDER BY id");
    const std::vector<QSqlRecord> esperadas = peloQt(*conexao, sql);
    const std::vector<QSqlRecord> lidas = pelaLeitura(*conexao, sql);
    ASSERT_EQ(esperadas.size(), 2u);
    ASSERT_EQ(lidas.size(), esperadas.size());
    for (std::size_t linha = 0; linha < lidas.size(); ++linha) {
        ASSERT_EQ(lidas[linha].count(), esperadas[linha].count());
        for (int i = 0; i < lidas[linha].count(); ++i) {
            const QSqlField esperado = esperadas[linha].field(i);
            const QSqlField lido = lidas[linha].field(i);
            SCOPED_TRACE(QStringLiteral("linha %1, coluna %2").arg(linha).arg(esperado.name()).toStdString());
            EXPECT_EQ(lido.name(), esperado.name());
            EXPECT_EQ(lido.metaType(), esperado.metaType());
            EXPECT_EQ(lido.tableName(), esperado.tableName());
            EXPECT_EQ(lido.value().metaType(), esperado.value().metaType());
            EXPECT_EQ(lido.isNull(), esperado.isNull());
            EXPECT_EQ(lido.value(), esperado.value());
            EXPECT_EQ(lido.value().toString(), esperado.value().toString());
        }
    }

    // The same rows read by position: each column's nullness and text. A
    // null of any type is an empty text (a null number's value would give
    // "0"), by position and by name, through Qt's driver and the client library.
    std::size_t linha = 0;
    TLeituraFirebird(*conexao).percorrer(sql, {}, [&](const TLeituraFirebird::Linha& lida) {
        const QSqlRecord& esperada = esperadas.at(linha);
        const QSqlRecord& porRegistro = lidas.at(linha++);
        for (int i = 0; i < esperada.count(); ++i) {
            SCOPED_TRACE(QStringLiteral("linha %1, coluna %2").arg(linha).arg(esperada.fieldName(i)).toStdString());
            const QString textoEsperado = esperada.isNull(i) ? QString() : esperada.value(i).toString();
            EXPECT_EQ(lida.nula(i), esperada.isNull(i));
            EXPECT_EQ(lida.texto(i), textoEsperado);
            EXPECT_EQ(lida.texto(i).isNull(), textoEsperado.isNull());
            for (const QSqlRecord* registro : {&esperada, &porRegistro})
                EXPECT_EQ(texto(*registro, registro->fieldName(i).toUtf8().constData()), textoEsperado);
        }
        return true;
    });
    // The row of nulls holds numbers, dates and a boolean: none of them reads as a value.
    ASSERT_TRUE(esperadas[1].isNull(1));
    EXPECT_EQ(esperadas[1].value(1).toString(), QStringLiteral("0"));
    EXPECT_EQ(linha, esperadas.size());
}

// A read by position shares the texts that repeat down a column: each row
// still reads its own value, whether its column repeats little or much,
// before and after the read stops looking for repeats in a column, in texts
// that differ only in their length, their blanks or their case.
TEST_F(LeituraFirebird, TextosRepetidosNumaColunaCadaLinhaComOSeu)
{
    ambiente->executar(QStringLiteral("CREATE TABLE repetidos (id INTEGER NOT NULL, unico VARCHAR(20), "
                                      "poucos VARCHAR(10), prefixos VARCHAR(10), fixo CHAR(4), numero SMALLINT)"));
    ambiente->executar(QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "  DECLARE i INTEGER = 0;\n"
        "BEGIN\n"
        "  WHILE (i < 3000) DO BEGIN\n"
        "    INSERT INTO repetidos VALUES (:i, 'N' || :i, DECODE(MOD(:i, 3), 0, 'F', 1, 'M', NULL),\n"
        "      SUBSTRING('ABCDEFG' FROM 1 FOR MOD(:i, 7)) || IIF(MOD(:i, 5) = 0, ' ', ''),\n"
        "      IIF(MOD(:i, 2) = 0, 'ab', 'AB'), MOD(:i, 1500) - 700);\n"
        "    i = i + 1;\n"
        "  END\n"
        "END"));
    QSqlDatabase* conexao = TConexaoFirebird::getConexao();
    ASSERT_NE(conexao, nullptr);
    const QString sql = QStringLiteral("SELECT * FROM repetidos ORDER BY id");
    const std::vector<QSqlRecord> esperadas = peloQt(*conexao, sql);
    ASSERT_EQ(esperadas.size(), 3000u);
    std::size_t linha = 0;
    QStringList diferentes;
    TLeituraFirebird(*conexao).percorrer(sql, {}, [&](const TLeituraFirebird::Linha& lida) {
        const QSqlRecord& esperada = esperadas.at(linha++);
        for (int i = 0; i < esperada.count(); ++i) {
            const QString texto = lida.texto(i);
            const QString esperado = esperada.value(i).toString();
            if (texto != esperado || texto.isNull() != esperado.isNull())
                diferentes << QStringLiteral("linha %1, %2: \"%3\" em vez de \"%4\"")
                                  .arg(linha)
                                  .arg(esperada.fieldName(i), texto, esperado);
        }
        return true;
    });
    EXPECT_EQ(linha, esperadas.size());
    EXPECT_TRUE(diferentes.isEmpty()) << diferentes.mid(0, 5).join(u'\n').toStdString();
}

// Each reader of the DAO base gives inside TLeiturasEmUmaTransacao what it
// gives outside it: one row (the second when there are more), every row, an
// integer (0 for null or no row).
TEST_F(LeituraFirebird, LeitoresDoDAOComoForaDasLeiturasDeUmPasso)
{
    const QString linhas = QStringLiteral(
        "SELECT cod_uf FROM estado WHERE cod_uf IN ('16', '27', '31') AND CHAR_LENGTH(cod_uf) <= :limite "
        "ORDER BY cod_uf");
    const QString nenhuma = QStringLiteral("SELECT cod_uf FROM estado WHERE cod_uf = 'XX' AND 1 < :limite");
    const QString nulo = QStringLiteral("SELECT MAX(CAST(NULL AS INTEGER)) FROM rdb$database");
    const QString numero = QStringLiteral("SELECT COUNT(*) FROM estado WHERE cod_uf IN ('16', '27')");
    DAOLeitura dao;
    const auto lerTudo = [&] {
        return QStringList{dao.umaLinha(linhas), dao.umaLinha(nenhuma), dao.lista(linhas), dao.lista(nenhuma),
                           QString::number(dao.inteiro(nulo)), QString::number(dao.inteiro(numero))};
    };
    const QStringList fora = lerTudo();
    EXPECT_EQ(fora, (QStringList{QStringLiteral("27"), QStringLiteral("nenhuma"), QStringLiteral("16,27,31"),
                                 QString(), QStringLiteral("0"), QStringLiteral("2")}));
    const TLeiturasEmUmaTransacao leituras;
    ASSERT_NE(TLeiturasEmUmaTransacao::atual(), nullptr);
    EXPECT_EQ(lerTudo(), fora);
}

// A value bound to a parameter of another type finds inside the reads of one
// step what it finds through Qt's driver, and fails only where that fails.
TEST_F(LeituraFirebird, ValoresLigadosComoPeloDriverDoQt)
{
    ambiente->executar(QStringLiteral("CREATE TABLE ligados (id INTEGER, i INTEGER, p SMALLINT, g BIGINT, "
                                      "n NUMERIC(9,2), d DATE, h TIMESTAMP, c CHAR(3), v VARCHAR(2), f DOUBLE PRECISION)"));
    ambiente->executar(QStringLiteral("INSERT INTO ligados VALUES (1, 0, 7, 9000000000, 1234567.89, '2010-03-31', "
                                      "'2010-03-31 10:20:30', 'AB', '27', 2.5)"));
    ambiente->executar(QStringLiteral("INSERT INTO ligados VALUES (2, 27, -3, 1, 0.5, '2011-01-01', "
                                      "'2011-01-01 00:00:00', 'ABC', '', 0)"));
    const struct {
        const char* coluna;
        QVariant valor;
    } casos[] = {
        {"i", QStringLiteral("abc")},
        {"i", QStringLiteral("")},
        {"i", QStringLiteral("27")},
        {"i", 26.6},
        {"i", QVariant()},
        {"p", QStringLiteral("7")},
        {"g", QStringLiteral("9000000000")},
        {"n", 1234567.885},
        {"n", QStringLiteral("0.5")},
        {"d", QStringLiteral("2010-03-31")},
        {"d", QDate(2011, 1, 1)},
        {"h", QDateTime(QDate(2010, 3, 31), QTime(10, 20, 30))},
        {"c", QStringLiteral("AB")},
        {"c", QStringLiteral("ABCD")},
        {"v", QStringLiteral("27 longo demais para a coluna")},
        {"v", QString()},
        {"f", 2.5},
        {"f", QStringLiteral("x")},
    };
    DAOLeitura dao;
    for (const auto& caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(QString::fromUtf8(caso.coluna), caso.valor.toString()).toStdString());
        const QString sql = QStringLiteral("SELECT id FROM ligados WHERE %1 = :v ORDER BY id").arg(caso.coluna);
        const auto lerIds = [&] {
            try {
                return dao.lista(sql, {{QStringLiteral(":v"), caso.valor}});
            } catch (const ErroBanco&) {
                return QStringLiteral("erro");
            }
        };
        const QString peloQt = lerIds();
        const TLeiturasEmUmaTransacao leituras;
        EXPECT_EQ(lerIds(), peloQt);
    }
}

TEST_F(LeituraFirebird, InstrucaoGuardadaNuncaRodaEmOutraAberturaDaConexao)
{
    QSqlDatabase* conexao = TConexaoFirebird::getConexao();
    ASSERT_NE(conexao, nullptr);
    const QString marca = QStringLiteral("marca_guardada");
    const QString sql = QStringLiteral("SELECT COUNT(*) AS %1 FROM estado").arg(marca);
    const int estados = ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM estado")).toInt();
    ASSERT_GT(estados, 0);
    DAOLeitura dao;
    const auto lerNumPasso = [&] {
        const TLeiturasEmUmaTransacao leituras;
        return dao.inteiro(sql);
    };

    // kept from one step to the next: one statement on the attachment
    EXPECT_EQ(lerNumPasso(), estados);
    EXPECT_EQ(lerNumPasso(), estados);
    EXPECT_EQ(preparadasCom(*conexao, marca), 1);

    // closed and opened again by the program (backup, restore)
    TConexaoFirebird::desconectar();
    TConexaoFirebird::conectar();
    EXPECT_EQ(preparadasCom(*conexao, marca), 0);
    EXPECT_EQ(lerNumPasso(), estados);
    EXPECT_EQ(preparadasCom(*conexao, marca), 1);

    // closed and opened again behind the program's back
    conexao->close();
    ASSERT_TRUE(conexao->open());
    EXPECT_EQ(lerNumPasso(), estados);
    EXPECT_EQ(preparadasCom(*conexao, marca), 1);
}

// A station left idle holds no statement on the server, where another one
// may be updating the tables.
TEST_F(LeituraFirebird, InstrucoesGuardadasSaemDepoisDeUmTempoSemLeitura)
{
    QSqlDatabase* conexao = TConexaoFirebird::getConexao();
    ASSERT_NE(conexao, nullptr);
    const QString marca = QStringLiteral("marca_ociosa");
    const QString sql = QStringLiteral("SELECT COUNT(*) AS %1 FROM estado").arg(marca);
    DAOLeitura dao;
    const auto lerNumPasso = [&] {
        const TLeiturasEmUmaTransacao leituras;
        return dao.inteiro(sql);
    };
    TLeituraFirebird::definirOciosidade(std::chrono::milliseconds(1000));
    lerNumPasso();
    QTest::qWait(600);
    lerNumPasso();
    QTest::qWait(500);
    EXPECT_EQ(preparadasCom(*conexao, marca), 1) << "a read starts the wait again";
    QTest::qWait(700);
    EXPECT_EQ(preparadasCom(*conexao, marca), 0);
    EXPECT_GT(lerNumPasso(), 0);
    EXPECT_EQ(preparadasCom(*conexao, marca), 1);
    TLeituraFirebird::definirOciosidade(std::chrono::minutes(5));
}

TEST_F(LeituraFirebird, LeituraDentroDeOutraDaMesmaInstrucao)
{
    QSqlDatabase* conexao = TConexaoFirebird::getConexao();
    ASSERT_NE(conexao, nullptr);
    const QString sql =
        QStringLiteral("SELECT cod_uf FROM estado WHERE cod_uf IN ('27', '31') OR cod_uf = :outro ORDER BY cod_uf");
    TLeituraFirebird leitura(*conexao);
    QStringList lidos;
    leitura.ler(sql, {{QStringLiteral(":outro"), QStringLiteral("")}}, [&](const QSqlRecord& linha) {
        // the same text while its cursor is open: a statement of its own
        leitura.ler(sql, {{QStringLiteral(":outro"), linha.value(0)}}, [&](const QSqlRecord& interna) {
            lidos << linha.value(0).toString() + QLatin1Char('/') + interna.value(0).toString();
            return true;
        });
        return true;
    });
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("27/27"), QStringLiteral("27/31"), QStringLiteral("31/27"),
                                  QStringLiteral("31/31")}));
}

TEST_F(LeituraFirebird, ScriptMudaATabelaDeUmaInstrucaoGuardada)
{
    class DAOScript : public DAOLeitura {
    public:
        void rodarScript(const QString& sql)
        {
            executarNaTransacaoDaConexao({sql});
            conexao->commit();
        }
    } dao;
    ambiente->executar(QStringLiteral("CREATE TABLE guardada (id INTEGER)"));
    {
        const TLeiturasEmUmaTransacao leituras;
        EXPECT_EQ(dao.inteiro(QStringLiteral("SELECT COUNT(*) FROM guardada")), 0);
    }
    EXPECT_NO_THROW(dao.rodarScript(QStringLiteral("DROP TABLE guardada")));
    EXPECT_FALSE(ambiente->consultar(
                             QStringLiteral("SELECT 1 FROM rdb$relations WHERE rdb$relation_name = 'GUARDADA'"))
                     .isValid());
}

// The one-row reads of the write transactions (the highest code of a save)
// take the statements the reads keep on the attachment: prepared once, and
// seeing in each transaction what it wrote and what was committed before.
// The writes go with their transaction.
TEST_F(LeituraFirebird, LeituraDeUmaLinhaDaGravacaoGuardadaEntreTransacoes)
{
    QSqlDatabase* conexao = TConexaoFirebird::getConexao();
    ASSERT_NE(conexao, nullptr);
    ambiente->executar(QStringLiteral("CREATE TABLE guardada (id INTEGER)"));
    const QString maximo = QStringLiteral("SELECT MAX(id) AS marca_maximo FROM guardada");
    const QString insercao = QStringLiteral("INSERT INTO guardada (id) VALUES (:id) -- marca_insercao");
    const QString varias = QStringLiteral("SELECT id AS marca_varias FROM guardada ORDER BY id");
    for (int id = 1; id <= 3; ++id) {
        TTransacaoFirebird transacao(*conexao, 5);
        EXPECT_EQ(transacao.lerInteiro(maximo, {}), id - 1);
        transacao.executar(insercao, {{QStringLiteral(":id"), id}});
        EXPECT_EQ(transacao.lerInteiro(maximo, {}), id);
        // more than one row: refused, and the statement is as good as before
        if (id == 1)
            EXPECT_EQ(transacao.lerInteiro(varias, {}), 1);
        else
            EXPECT_THROW(transacao.lerInteiro(varias, {}), ErroBanco);
        transacao.confirmar();
        EXPECT_EQ(preparadasCom(*conexao, QStringLiteral("marca_maximo")), 1);
        EXPECT_EQ(preparadasCom(*conexao, QStringLiteral("marca_insercao")), 0);
    }
    QStringList lidos;
    TLeituraFirebird leitura(*conexao);
    leitura.ler(varias, {}, [&](const QSqlRecord& linha) {
        lidos << linha.value(0).toString();
        return true;
    });
    EXPECT_EQ(lidos, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    leitura.ler(maximo, {}, [&](const QSqlRecord& linha) {
        EXPECT_EQ(linha.value(0).toInt(), 3);
        return false;
    });
    EXPECT_EQ(preparadasCom(*conexao, QStringLiteral("marca_maximo")), 1);
}
