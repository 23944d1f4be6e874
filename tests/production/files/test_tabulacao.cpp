// The tabulation export read back with shapelib: each table's fields as the
// tabulation program expects them, its records, and what a failing step
// leaves in the folder.
#include "production/files/unitExportacaoTabulacao.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/LocalidadeBrasileira.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <shapefil.h>

namespace {

// One column of a table as stored in the file: name, native type letter, width and decimals.
struct Campo {
    QString nome;
    char tipo;
    int largura;
    int decimais;
    // The memberwise comparison lets whole column lists be compared at once, so a column out of
    // order fails just as a wrong width does.
    bool operator==(const Campo&) const = default;
};

// Found by GoogleTest through the argument's namespace, so a mismatch prints as "total F 20.4" and
// not as raw bytes.
void PrintTo(const Campo& c, std::ostream* saida)
{
    *saida << c.nome.toStdString() << ' ' << c.tipo << ' ' << c.largura << '.' << c.decimais;
}

// Each test exports into a temporary folder of its own and reads the tables back from there
// through campos and registros, not through the program.
class Tabulacao : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // An invalid temporary folder has an empty path, and the tables would then land relative
        // to the working directory. A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(pasta.isValid());
        // A known price for one procedure, which the record test later expects as "12.3500".
        ambiente->executar(QStringLiteral("UPDATE procedimento SET vlr_tota = 12.35 WHERE codproc = '0101010010'"));
    }

    QString arquivo(const char* nome) const { return QDir(pasta.path()).filePath(QLatin1String(nome)); }

    // Reads the columns in file order. A table that does not open is reported and gives an empty
    // list; ASSERT cannot be used here because the function returns a value.
    static std::vector<Campo> campos(const QString& caminho)
    {
        std::vector<Campo> lidos;
        DBFHandle dbf = DBFOpen(caminho.toLocal8Bit().constData(), "rb");
        EXPECT_TRUE(dbf) << caminho.toStdString();
        if (!dbf)
            return lidos;
        for (int i = 0; i < DBFGetFieldCount(dbf); ++i) {
            // shapelib writes up to eleven characters of a name and the terminator, so twelve
            // bytes are needed.
            char nome[12] = {};
            int largura = 0;
            int decimais = 0;
            DBFGetFieldInfo(dbf, i, nome, &largura, &decimais);
            // The native letter is read because shapelib's own field types are chosen by width and
            // decimals and do not tell 'N' from 'F', a difference these tests check.
            lidos.push_back({QString::fromLatin1(nome), DBFGetNativeFieldType(dbf, i), largura, decimais});
        }
        DBFClose(dbf);
        return lidos;
    }

    // Every record, its fields as read, joined by "|".
    static QStringList registros(const QString& caminho)
    {
        QStringList lidos;
        DBFHandle dbf = DBFOpen(caminho.toLocal8Bit().constData(), "rb");
        // A marker in place of an empty list: an empty list means a table that opens and holds no
        // record, and the failure tests depend on telling the two apart.
        if (!dbf)
            return {QStringLiteral("(sem tabela)")};
        for (int r = 0; r < DBFGetRecordCount(dbf); ++r) {
            QStringList valores;
            // Every field is read as text whatever its type, so a date comes as 20100305 and a
            // total as 12.3500. Empty fields keep their place between the bars, so splitting a
            // record gives the same indexes as the columns.
            for (int i = 0; i < DBFGetFieldCount(dbf); ++i)
                valores << QString::fromLatin1(DBFReadStringAttribute(dbf, r, i)).trimmed();
            lidos << valores.join(QLatin1Char('|'));
        }
        DBFClose(dbf);
        return lidos;
    }

    // Removes itself and the tables in it when the fixture is destroyed.
    QTemporaryDir pasta;
};

TEST_F(Tabulacao, CamposDeCadaTabelaComoOProgramaDeTabulacaoLe)
{
    ASSERT_TRUE(exportarTabulacao(pasta.path(), nullptr, nullptr));
    // Order, type, width and decimals all count. Names such as "procedimen" and "tipopresta" stop
    // at ten characters, the longest a DBF column name may be.
    const std::pair<const char*, std::vector<Campo>> esperados[] = {
        {"T01.dbf", {{"procedimen", 'C', 8, 0}, {"descricao", 'C', 60, 0}, {"total", 'F', 20, 4}, {"obs", 'C', 100, 0},
                     {"atividade", 'C', 100, 0}, {"espec", 'C', 1, 0}, {"tipo", 'C', 1, 0}, {"tipodes", 'C', 200, 0},
                     {"grupo", 'C', 1, 0}, {"grupodes", 'C', 200, 0}, {"ativo", 'C', 1, 0}, {"tipopresta", 'C', 200, 0},
                     {"faixa", 'C', 1, 0}, {"faixades", 'C', 200, 0}, {"pab", 'C', 1, 0}, {"faec", 'C', 1, 0}}},
        {"uaal.dbf", {{"cad_coduni", 'C', 6, 0}, {"cad_ufmun", 'C', 6, 0}, {"cad_razsoc", 'C', 50, 0},
                      {"cad_nome", 'C', 50, 0}, {"codcnes", 'C', 7, 0}, {"unidantes", 'C', 6, 0}}},
        {"espec.dbf", {{"espec", 'C', 2, 0}, {"descricao", 'C', 50, 0}}},
        {"T09.dbf", {{"municipio", 'C', 7, 0}, {"descricao", 'C', 50, 0}, {"sitple", 'C', 1, 0}, {"mun6", 'C', 6, 0}}},
        {"ategrupo.dbf", {{"grupoatend", 'C', 2, 0}, {"descricao", 'C', 50, 0}}},
        {"consolid.dbf", {{"requisicao", 'C', 8, 0}, {"datasol", 'D', 8, 0}, {"prontuario", 'C', 8, 0},
                          {"mesano", 'C', 6, 0}, {"usuariopac", 'C', 50, 0}, {"nascimento", 'D', 8, 0},
                          {"sexo", 'C', 1, 0}, {"uni_res", 'C', 6, 0}, {"procedime1", 'C', 8, 0},
                          {"mun_res", 'C', 7, 0}, {"mun_ate", 'C', 7, 0}, {"qte", 'N', 11, 0}, {"total", 'F', 20, 4},
                          {"lanca", 'C', 1, 0}, {"critica", 'C', 2, 0}, {"serie", 'C', 2, 0}}},
    };
    for (const auto& [nome, lista] : esperados) {
        SCOPED_TRACE(nome);
        EXPECT_EQ(campos(arquivo(nome)), lista);
    }
    const std::vector<Campo> recebe = campos(arquivo("recebe.dbf"));
    // The count is fatal because the lines below index up to column 15. Only some columns are
    // compared, but the count of 26 fixes how many there are.
    ASSERT_EQ(recebe.size(), 26u);
    EXPECT_EQ(recebe[1], (Campo{"dataexame", 'D', 8, 0}));
    EXPECT_EQ(recebe[10], (Campo{"qte", 'N', 11, 0}));
    EXPECT_EQ(recebe[11], (Campo{"total", 'F', 20, 4}));
    EXPECT_EQ(recebe[15], (Campo{"grupoatend", 'C', 2, 0}));
    // Empty tables keep their fields and hold no record; no requisic.dbf is written.
    EXPECT_EQ(registros(arquivo("T01.dbf")), QStringList());
    EXPECT_EQ(registros(arquivo("recebe.dbf")), QStringList());
    EXPECT_FALSE(QFile::exists(arquivo("requisic.dbf")));
}

TEST_F(Tabulacao, RegistrosComCodigosDatasENumerosComPonto)
{
    ambiente->executar(QStringLiteral("INSERT INTO requisicao_recebida (codigo, tip_requisicao, cod_mun_reside, "
                                      "dat_exame, usuariopac, cod_faixa_etaria, grupo_atendimento, soma) VALUES "
                                      "('12345675', 'P', '4314902', '2010-03-05', 'JOSÉ AÇÃO', '03', '01', 7)"));
    // Two procedures for one requisition, so it yields two records. Only the first has a price;
    // the second is there for the case without one.
    for (const char* proc : {"0101010010", "0301010072"})
        ambiente->executar(QStringLiteral("INSERT INTO procedimento_recebido (cod_requisicao, tip_requisicao, "
                                          "cod_procedimento, cod_atividade) VALUES ('12345675', 'P', ?, '05')"),
                           {QString::fromLatin1(proc)});
    ambiente->executar(QStringLiteral("INSERT INTO requisicao (codigo, tip_requisicao, cod_mun_reside, dat_solicitacao) "
                                      "VALUES ('76543210', 'M', '2704302', '2010-02-01')"));
    ambiente->executar(QStringLiteral("INSERT INTO procedimento_requisicao (cod_requisicao, tip_requisicao, "
                                      "cod_procedimento) VALUES ('76543210', 'M', '0101010010')"));
    // Each number also under another kind, with procedures of its own: a
    // requisition meets only the procedures of its number and kind.
    ambiente->executar(QStringLiteral("INSERT INTO requisicao_recebida (codigo, tip_requisicao) VALUES ('12345675', 'A')"));
    ambiente->executar(QStringLiteral("INSERT INTO procedimento_recebido (cod_requisicao, tip_requisicao, "
                                      "cod_procedimento) VALUES ('12345675', 'A', '0211070149')"));
    ambiente->executar(QStringLiteral("INSERT INTO requisicao (codigo, tip_requisicao) VALUES ('76543210', 'P')"));
    // Two procedures under kind P, against one under kind M with the same number.
    for (const char* proc : {"0202010473", "0202010481"})
        ambiente->executar(QStringLiteral("INSERT INTO procedimento_requisicao (cod_requisicao, tip_requisicao, "
                                          "cod_procedimento) VALUES ('76543210', 'P', ?)"),
                           {QString::fromLatin1(proc)});
    // Under a locale whose decimal separator is a comma.
    bool exportou = false;
    {
        // The comma locale lasts only for this block. The result is kept outside it, so the
        // reading back and the assertions run after the locale object is gone.
        const LocalidadeBrasileira brasil;
        exportou = exportarTabulacao(pasta.path(), nullptr, nullptr);
    }
    ASSERT_TRUE(exportou);

    QStringList recebe = registros(arquivo("recebe.dbf"));
    // Kind P has two procedures and kind A has one: 2 + 1 = 3. Matching by number alone would give
    // both requisitions all three procedures, six records.
    ASSERT_EQ(recebe.size(), 3);
    // Picks the records of one kind. The kind's column differs by table: 12 in recebe.dbf and 13
    // in consolid.dbf, so the caller passes it.
    const auto doTipo = [](const QStringList& lidos, int campoTipo, const QString& tipo) {
        QStringList achados;
        for (const QString& r : lidos)
            if (r.split(QLatin1Char('|'))[campoTipo] == tipo)
                achados << r;
        return achados;
    };
    const QStringList recebeA = doTipo(recebe, 12, QStringLiteral("A"));
    ASSERT_EQ(recebeA.size(), 1);
    // "0211070149" cut to the column's eight characters.
    EXPECT_EQ(recebeA[0].split(QLatin1Char('|'))[8], QStringLiteral("02110701"));
    // From here on `recebe` holds only the two records of kind P; the indexes 0 and 1 further down
    // rely on it.
    recebe = doTipo(recebe, 12, QStringLiteral("P"));
    ASSERT_EQ(recebe.size(), 2);
    for (const QString& r : recebe) {
        const QStringList v = r.split(QLatin1Char('|'));
        EXPECT_EQ(v[0], QStringLiteral("12345675"));
        EXPECT_EQ(v[1], QStringLiteral("20100305"));
        // The accents must be single Latin-1 bytes in the file. Written as UTF-8, each would be
        // read back as two characters.
        EXPECT_EQ(v[4], QString::fromLatin1("JOS\xc9 A\xc7\xc3O"));
        EXPECT_EQ(v[9], QStringLiteral("4314902"));
        // Each procedure record counts one. The 7 stored in the requisition's soma comes in column
        // 23 instead, the same in both records.
        EXPECT_EQ(v[10], QStringLiteral("1"));
        EXPECT_EQ(v[12], QStringLiteral("P"));
        EXPECT_EQ(v[13], QStringLiteral("03"));
        EXPECT_EQ(v[14], QStringLiteral("05"));
        EXPECT_EQ(v[15], QStringLiteral("01"));
        EXPECT_EQ(v[23], QStringLiteral("7"));
    }
    // The procedure's total, "." for decimals; a procedure not in the table has none.
    EXPECT_EQ(recebe[0].split(QLatin1Char('|'))[11] + recebe[1].split(QLatin1Char('|'))[11],
              QStringLiteral("12.3500"));
    const QStringList consolid = registros(arquivo("consolid.dbf"));
    // One record for kind M and two for kind P; by number alone there would be six.
    ASSERT_EQ(consolid.size(), 3);
    // The procedure code is cut to the field's eight characters.
    EXPECT_EQ(doTipo(consolid, 13, QStringLiteral("M")),
              QStringList{QStringLiteral("76543210|20100201|||||||01010100|2704302||1|12.3500|M||")});
    EXPECT_EQ(doTipo(consolid, 13, QStringLiteral("P")).size(), 2);

    // Every table is dated the day of the export (the clock says 2010-03-05).
    for (const char* nome : {"T01.dbf", "T09.dbf", "recebe.dbf", "consolid.dbf"}) {
        QFile tabela(arquivo(nome));
        ASSERT_TRUE(tabela.open(QIODevice::ReadOnly)) << nome;
        // After its first byte a DBF header holds the date of the last update as year less 1900,
        // month and day: 2010 - 1900 = 110 = 0x6e, then 3 and 5.
        EXPECT_EQ(tabela.read(4).mid(1), QByteArray("\x6e\x03\x05", 3)) << nome;
    }

    // The municipalities: the code with its digit and its first six.
    const QStringList municipios = registros(arquivo("T09.dbf"));
    // The digit is the last of the seven: 4314902 becomes 431490 in mun6.
    EXPECT_TRUE(municipios.contains(QStringLiteral("4314902|PORTO ALEGRE|A|431490"))) << municipios.join(QLatin1Char(' ')).toStdString();
}

// The tables in the order the steps write them.
const char* const arquivosDosPassos[] = {"T01.dbf",      "uaal.dbf",     "espec.dbf",  "T09.dbf",
                                         "ategrupo.dbf", "requisic.dbf", "recebe.dbf", "consolid.dbf"};

// Fills the folder with marked files before the export and checks afterwards, file by file, how
// far the export went.
class TabulacaoComFalha : public Tabulacao {
protected:
    // Every table as an earlier run left it.
    void escreverArquivosAntigos()
    {
        for (const char* nome : arquivosDosPassos) {
            QFile antigo(arquivo(nome));
            ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
            // Not a valid table: registros gives "(sem tabela)" for it, so a file that opens as a
            // table must have been written by this run.
            antigo.write("antigo");
        }
    }

    // The export stopped at the step of `falhou`: its warning alone, the earlier
    // tables written anew, its own file gone, the later ones as they were and
    // no temporary file left.
    void conferirParadaNoPasso(const char* falhou, const QString& aviso)
    {
        // The whole list is compared, so a second warning from a later step would fail here.
        EXPECT_EQ(plataforma().textosMostrados(), QStringList{aviso});
        ASSERT_FALSE(plataforma().mensagens.empty());
        EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Aviso);
        // Turns true at the failing step and splits the list in two. For T09.dbf the three names
        // before it must open as tables, and the four after it must still hold "antigo".
        bool depois = false;
        // requisic.dbf is in the list although the export writes none: the steps failed in these
        // tests all come before it, so it must keep its old content.
        for (const char* nome : arquivosDosPassos) {
            SCOPED_TRACE(nome);
            if (QLatin1String(nome) == QLatin1String(falhou)) {
                EXPECT_FALSE(QFile::exists(arquivo(nome)));
                depois = true;
            } else if (depois) {
                QFile antigo(arquivo(nome));
                ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
                EXPECT_EQ(antigo.readAll(), QByteArray("antigo"));
            } else {
                EXPECT_NE(registros(arquivo(nome)), QStringList{QStringLiteral("(sem tabela)")});
            }
        }
        // Only files are listed, so a folder of that pattern made by a test to block a step does
        // not count as a leftover.
        EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("~*.dbf")}, QDir::Files), QStringList());
    }
};

TEST_F(TabulacaoComFalha, PassoQueFalhaParaAExportacaoSemDeixarArquivo)
{
    escreverArquivosAntigos();
    // The municipalities' table cannot be written.
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("~T09.dbf")));
    // A folder now has the name of the step's temporary file, so the table cannot be created and
    // the export stops at its fourth table.
    EXPECT_FALSE(exportarTabulacao(pasta.path(), nullptr, nullptr));
    conferirParadaNoPasso("T09.dbf", u("##Error: Exportação dos municípios falhou!"));
    // The cause goes to erro.log, with the step.
    const QStringList log = ambiente->linhasLog().filter(QStringLiteral(",exportarTabulacao,"));
    // One log line for the one failing step. It starts with the text the user saw and adds the
    // cause and the path, which the warning leaves out.
    ASSERT_EQ(log.size(), 1) << ambiente->linhasLog().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log[0].contains(u("##Error: Exportação dos municípios falhou! Não foi possível criar a tabela ")))
        << log[0].toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("~T09.dbf"))) << log[0].toStdString();
}

// A reference table the database cannot read fails its step: never an empty
// table written in its place.
struct LeituraQuebrada {
    // Must be one of arquivosDosPassos: the check recognises the failing step by this name.
    const char* arquivo;
    std::vector<const char*> quebra; // statements that leave the step's table unreadable
    // Given in full, since the check compares the whole text of the box.
    const char* aviso;
};

// Lets GoogleTest show a case by its table's name instead of the bytes of the struct.
void PrintTo(const LeituraQuebrada& caso, std::ostream* saida)
{
    *saida << caso.arquivo;
}

// The failure fixture with a parameter added, so that each broken table runs as a separate test on
// its own folder.
class TabulacaoSemLeitura : public TabulacaoComFalha, public ::testing::WithParamInterface<LeituraQuebrada> {};

TEST_P(TabulacaoSemLeitura, PassoFalhaSemGravarTabelaVazia)
{
    escreverArquivosAntigos();
    // Run one by one, in order: where a view is dropped it goes before the table, because Firebird
    // refuses to drop a table that a view depends on.
    for (const char* comando : GetParam().quebra)
        ambiente->executar(QString::fromLatin1(comando));
    EXPECT_FALSE(exportarTabulacao(pasta.path(), nullptr, nullptr));
    conferirParadaNoPasso(GetParam().arquivo, u(GetParam().aviso));
}

// One case for each reference table whose step reads a database table that can be dropped here.
// The warnings keep the program's exact wording, since the texts are compared whole.
INSTANTIATE_TEST_SUITE_P(
    TabelasDeReferencia, TabulacaoSemLeitura,
    ::testing::Values(
        LeituraQuebrada{"uaal.dbf",
                        {"DROP VIEW vw_mapa_morbidade", "DROP TABLE estabelecimento_saude"},
                        "##Error: Exportação dos estabelecimento de saúde falhou!"},
        LeituraQuebrada{"espec.dbf", {"DROP TABLE atividade"}, "##Error: Exportação das atividades profissional falhou!"},
        LeituraQuebrada{"T09.dbf",
                        {"DROP VIEW vw_mapa_morbidade", "DROP TABLE municipio"},
                        "##Error: Exportação dos municípios falhou!"},
        LeituraQuebrada{"ategrupo.dbf",
                        {"DROP TABLE grupo_atendimento"},
                        "##Error: Exportação dos grupos de atendimento falhou!"}));

} // namespace
