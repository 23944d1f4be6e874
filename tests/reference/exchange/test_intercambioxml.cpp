// The CBO and procedure exchange files: what is written, what an import
// puts into the table, and what a wrong file or a refused row leaves.
#include "core/db/unitPacoteDados.h"
#include "core/db/unitTransacaoFirebird.h"
#include "core/firebird/unitFirebirdDAOFactory.h"
#include "reference/exchange/unitIntercambioXML.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/LocalidadeBrasileira.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QSqlRecord>


namespace {

// Every row of a table as text, all its columns, in key order.
QStringList tabela(QSqlDatabase banco, const QString& sql)
{
    QStringList linhas;
    QSqlQuery consulta(banco);
    // EXPECT rather than ASSERT, because a function that returns a value cannot use ASSERT. A
    // query that fails marks the test as failed and the function still returns, with an empty
    // list.
    EXPECT_TRUE(consulta.exec(sql)) << sql.toStdString();
    while (consulta.next()) {
        QStringList colunas;
        // NULL gets a mark of its own, so that a column going from NULL to an empty text, or back,
        // shows up as a difference when two lists are compared.
        for (int i = 0; i < consulta.record().count(); ++i)
            colunas << (consulta.isNull(i) ? QStringLiteral("<null>") : consulta.value(i).toString());
        linhas << colunas.join(QLatin1Char('|'));
    }
    return linhas;
}

// The order by key makes two readings comparable with ==, even after the rows were deleted and
// inserted again in another order.
const QString todosCBOs = QStringLiteral("SELECT codigo, descricao FROM cbo ORDER BY codigo");
// The literal rows in ProcedimentoNovoEValoresAusentes follow this column order, so a column added
// or moved here must be added or moved there too. Of the 23 columns, twelve travel in the file and
// the rest show what an import does with data it was not given.
const QString todosProcedimentos = QStringLiteral(
    "SELECT codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento, complexidade, vlr_sa, vlr_sh, "
    "vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo, exige_autorizacao, cnrac, adm_trat_continuado, "
    "especial, dias_permanencia, ptos_ato, valida_idade FROM procedimento ORDER BY codproc");

const QByteArray cabecalhoProcedimentos =
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"CODPROC\" fieldtype=\"string\" WIDTH=\"10\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" "
    "WIDTH=\"250\"/><FIELD attrname=\"COMPLEXIDADE\" fieldtype=\"string\" WIDTH=\"2\"/>"
    "<FIELD attrname=\"DIAS_PERMANENCIA\" fieldtype=\"i4\"/><FIELD attrname=\"PTOS_ATO\" fieldtype=\"string\" "
    "WIDTH=\"10\"/><FIELD attrname=\"VLR_SA\" fieldtype=\"r8\"/><FIELD attrname=\"VLR_SH\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"VLR_SP\" fieldtype=\"r8\"/><FIELD attrname=\"IDADE_MIN\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"IDADE_MAX\" fieldtype=\"i4\"/><FIELD attrname=\"SEXO\" fieldtype=\"string\" WIDTH=\"1\"/>"
    "<FIELD attrname=\"VALIDA_IDADE\" fieldtype=\"string\" WIDTH=\"1\"/></FIELDS><PARAMS/></METADATA><ROWDATA>";
// Closes the two elements that the headers leave open. A packet without it is cut short, which
// ArquivoDeOutraTabelaNaoTocaNaTabela uses on purpose.
const QByteArray rodape = "</ROWDATA></DATAPACKET>";

// A FIELD of type "string" for each name: the packet declares the columns its rows carry.
QByteArray camposTexto(std::initializer_list<const char*> nomes)
{
    QByteArray campos;
    for (const char* nome : nomes)
        campos += QByteArray("<FIELD attrname=\"") + nome + "\" fieldtype=\"string\" WIDTH=\"20\"/>";
    return campos;
}

// Each test writes or exports a file in the test's own folder, imports it and compares whole
// tables before and after. The tables are read with plain SQL and not through the class under
// test, so a mistake in the exchange code cannot hide itself.
class IntercambioXML : public TesteComBanco {
protected:
    QString escrever(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = ambiente->caminho(nome);
        QFile arquivo(caminho);
        // WriteOnly also empties a file that already exists, so a test may write the same name
        // again and again.
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
        // The file is closed when arquivo goes out of scope on return, so its content is complete
        // on disk before an import opens the path.
        return caminho;
    }
    QStringList cbos() { return tabela(ambiente->verificacao(), todosCBOs); }
    QStringList procedimentos() { return tabela(ambiente->verificacao(), todosProcedimentos); }
    // The message of what importar threw.
    template <class F>
    std::string falha(F importar)
    {
        // Only std::exception is turned into text; anything else thrown goes on to the test
        // framework. The fixed text for no exception makes a missing refusal show up as a plain
        // difference, and lets a test expect success by the same route.
        try {
            importar();
        } catch (const std::exception& erro) {
            return erro.what();
        }
        return "(sem erro)";
    }
};

} // namespace

// A round trip: export, look at the bytes of the file, empty the table, import and compare. The
// bytes are checked as well because an export and an import with the same mistake would still
// agree with each other.
TEST_F(IntercambioXML, CBOExportadoEImportadoEmOutraInstalacao)
{
    // Holds the characters that an attribute value has to escape, plus a backslash. The line break
    // and the tab matter most: written raw inside an attribute, an XML parser would turn them into
    // blanks and the text would come back changed.
    const QString dificil = u("ODONTÓLOGO & \"CIA\" <'A'>\r\n\tC:\\");
    ambiente->executar(QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES ('999999', ?)"), {dificil});
    const QStringList antes = cbos();

    const QString caminho = TIntercambioXML::exportarCBO();
    EXPECT_EQ(caminho, QDir(ambiente->caminho(QStringLiteral("exportacao"))).filePath(QStringLiteral("CBO.xml")));

    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray xml = arquivo.readAll();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
    // Pins the column declarations, with their order, widths and required mark, since another
    // reader of the packet depends on them and not only on the rows.
    EXPECT_TRUE(xml.contains("<FIELDS><FIELD attrname=\"CODIGO\" fieldtype=\"string\" required=\"true\" WIDTH=\"10\"/>"
                             "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"150\"/></FIELDS><PARAMS/>"
                             "</METADATA>"))
        << xml.constData();
    // The accented letter goes out as its two UTF-8 bytes, C3 93, while CR, LF, tab and the
    // backslash go out as three-digit decimal references: 013, 010, 009 and 092.
    EXPECT_TRUE(xml.contains("DESCRICAO=\"ODONT\xC3\x93LOGO &amp; &quot;CIA&quot; &lt;&apos;A&apos;&gt;&#013;&#010;"
                             "&#009;C:&#092;\""))
        << xml.constData();

    // The other installation: a table of its own, replaced by the file's.
    ambiente->executar(QStringLiteral("DELETE FROM cbo"));
    // A row that the file does not have. It must be gone after the import, which tells a
    // replacement of the table from a merge into it.
    ambiente->executar(QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES ('111111', 'SÓ AQUI')"));
    EXPECT_EQ(TIntercambioXML::importarCBO(caminho), antes.size());
    EXPECT_EQ(cbos(), antes);
}

// The control characters XML 1.0 cannot carry, even as references (U+0001
// to U+001F but tab, CR and LF, which travel as references): left out of the
// file, whose import then takes it, instead of a file its own import refuses.
TEST_F(IntercambioXML, CaracteresDeControleFicamForaEOArquivoVolta)
{
    QString controles;
    // Starts at 1, so NUL is not among them: 31 characters, of which tab, LF and CR are the three
    // that survive.
    for (char16_t c = 1; c < 0x20; ++c)
        controles += QChar(c);
    // Of the 38 characters stored here, 29 are dropped by the export: the extra ESC and the 28
    // forbidden controls. What returns is "ESC", tab, LF, CR and "ÇÃO", nine characters.
    ambiente->executar(QStringLiteral("INSERT INTO cbo (codigo, descricao) VALUES ('999998', ?)"),
                       {u("ESC\x1B") + controles + u("ÇÃO")});
    // The expected rows are worked out from what the table holds, by taking the forbidden
    // characters out of each line. The column separator is no control character, so the columns
    // stay apart.
    QStringList esperados = cbos();
    for (QString& linha : esperados)
        for (const QChar c : controles)
            if (c != u'\t' && c != u'\r' && c != u'\n')
                linha.remove(c);

    const QString caminho = TIntercambioXML::exportarCBO();
    ambiente->executar(QStringLiteral("DELETE FROM cbo"));
    EXPECT_EQ(TIntercambioXML::importarCBO(caminho), esperados.size());
    EXPECT_EQ(cbos(), esperados);
}

TEST_F(IntercambioXML, ArquivoDeOutraTabelaNaoTocaNaTabela)
{
    // A well-formed packet of a patient table. It shares the NOME column with the procedures, so
    // the refusal has to come from the missing key column, which each message names.
    const QByteArray paciente = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                                "<FIELD attrname=\"COD\" fieldtype=\"i4\"/><FIELD attrname=\"CNS\" fieldtype=\"string\" "
                                "WIDTH=\"15\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"100\"/></FIELDS>"
                                "<PARAMS/></METADATA><ROWDATA><ROW COD=\"1\" CNS=\"980000000000001\" NOME=\"ANA\"/>"
                                "</ROWDATA></DATAPACKET>";
    const QString arquivo = escrever(QStringLiteral("PACIENTE.xml"), paciente);
    const QStringList cbosAntes = cbos();
    const QStringList procedimentosAntes = procedimentos();

    EXPECT_EQ(falha([&] { TIntercambioXML::importarCBO(arquivo); }),
              "O arquivo não é um pacote de dados desta tabela: falta a coluna \"CODIGO\".");
    EXPECT_EQ(falha([&] { TIntercambioXML::importarProcedimentos(arquivo); }),
              "O arquivo não é um pacote de dados desta tabela: falta a coluna \"CODPROC\".");
    // The header is whole and declares every expected column, but the text stops inside an
    // attribute value. The refusal can therefore only come from the broken XML.
    const QString cortado = escrever(QStringLiteral("cortado.xml"), cabecalhoProcedimentos + "<ROW CODPROC=\"01");
    // After the colon, the XML reader's own words.
    EXPECT_TRUE(QString::fromStdString(falha([&] { TIntercambioXML::importarProcedimentos(cortado); }))
                    .startsWith(u("O arquivo está corrompido: ")));
    EXPECT_EQ(cbos(), cbosAntes);
    EXPECT_EQ(procedimentos(), procedimentosAntes);
}

// A row the database refuses undoes the whole import; every refusal is told
// in one message.
TEST_F(IntercambioXML, LinhaRecusadaDesfazTudo)
{
    // One character more than the 150 that the exported packet declares for DESCRICAO. The packet
    // below declares a width of 200, so its own declaration does not rule the text out.
    const QString longa(151, QLatin1Char('X'));
    // Three rows: the first is good, the second has the long description and the third repeats the
    // code of the first. The import has to go on after the second row is refused, or the third
    // would not be reported.
    QByteArray xml = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"CODIGO\" fieldtype=\"string\" "
                     "WIDTH=\"10\"/><FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"200\"/></FIELDS>"
                     "<PARAMS/></METADATA><ROWDATA><ROW CODIGO=\"100001\" DESCRICAO=\"BOA\"/>"
                     "<ROW CODIGO=\"100002\" DESCRICAO=\"" + longa.toUtf8() + "\"/>"
                     "<ROW CODIGO=\"100001\" DESCRICAO=\"REPETIDA\"/></ROWDATA></DATAPACKET>";
    const QString arquivo = escrever(QStringLiteral("CBO.xml"), xml);
    const QStringList antes = cbos();

    const QStringList linhas = QString::fromStdString(falha([&] { TIntercambioXML::importarCBO(arquivo); }))
                                   .split(QLatin1Char('\n'));
    // One heading and one line for each refused row, 1 + 2 = 3. ASSERT stops the test here,
    // because the lines are indexed below.
    ASSERT_EQ(linhas.size(), 3) << linhas.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(linhas[0], u("2 registros não puderam ser gravados e nada foi importado."));
    // Only the start is compared: the row's position in the file, counted from 1, and its code.
    // The reason that follows is left open.
    EXPECT_TRUE(linhas[1].startsWith(u("registro 2 (código 100002): "))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[2].startsWith(u("registro 3 (código 100001): "))) << linhas[2].toStdString();
    // Code 100001 was acceptable by itself the first time, and still must not remain.
    EXPECT_EQ(cbos(), antes);
}

// The file carries twelve columns; what it does not carry stays. 5,000
// procedures exported and imported back give the same table, every column.
TEST_F(IntercambioXML, ProcedimentosVoltamComTodasAsColunas)
{
    ambiente->executar(QStringLiteral("DELETE FROM procedimento"));
    // The block runs on the server as one statement, instead of 5,000 separate inserts. The code
    // is built from i: for i = 13 it is "0", then 1 + 13 mod 8 = 6, then 1 + (13 / 8) mod 10 = 2
    // as "02", then "000013", giving 0602000013. That fills the ten characters, and the last six
    // digits keep each code unique.
    ambiente->executar(QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "  DECLARE i INTEGER = 0;\n"
        "  DECLARE c VARCHAR(10);\n"
        "BEGIN\n"
        "  WHILE (i < 5000) DO\n"
        "  BEGIN\n"
        "    c = '0' || (1 + MOD(i, 8)) || LPAD(1 + MOD(i / 8, 10), 2, '0') || LPAD(i, 6, '0');\n"
        "    INSERT INTO procedimento (codproc, id, adm_anestesia, nome, cod_grupo, cod_subgrupo, mod_atendimento,\n"
        "      complexidade, vlr_sa, vlr_sh, vlr_sp, vlr_tota, idade_min, idade_max, tp_financiamento, sexo,\n"
        "      exige_autorizacao, cnrac, adm_trat_continuado, especial, dias_permanencia, ptos_ato, valida_idade)\n"
        "    VALUES (:c, :i, 'S', 'PROC ' || :i || ' & <A> \"B\"', '9' || MOD(:i, 10), 'S' || MOD(:i, 7), '0' || MOD(:i, 3),\n"
        "      MOD(:i, 3) + 1, :i * 0.01, 1.1, 0.25, :i * 0.01 + 1.35, MOD(:i, 12), 1560, '0' || MOD(:i, 6), 'M',\n"
        "      'S', 'N', 'S', 'N', MOD(:i, 4), '0' || MOD(:i, 9), 'S');\n"
        "    i = i + 1;\n"
        "  END\n"
        "END"));
    const QStringList antes = procedimentos();
    // Guards the final comparison: had the block inserted nothing, two empty lists would be equal
    // and prove nothing.
    ASSERT_EQ(antes.size(), 5000);

    const QString caminho = TIntercambioXML::exportarProcedimentos();

    // The table changes afterwards in the columns the file carries, and
    // gains a procedure the file does not have.
    ambiente->executar(QStringLiteral("UPDATE procedimento SET nome = 'OUTRO', vlr_sa = 9, idade_max = 1, sexo = 'F'"));
    ambiente->executar(QStringLiteral("INSERT INTO procedimento (codproc, nome) VALUES ('0999999999', 'SOBRA')"));
    EXPECT_EQ(TIntercambioXML::importarProcedimentos(caminho), 5000);
    // Equality here needs three things: the changed columns restored, the extra procedure gone,
    // and the columns outside the file kept. The group shows the last one: for i = 13 it is "93"
    // while the code begins with "06", so a group worked out again from the code would differ.
    EXPECT_EQ(procedimentos(), antes);
}

// A procedure only in the file is inserted with group and subgroup from its
// code; a row without VLR_SA after one with it gets 0; a number read from
// text with "." whatever the locale.
TEST_F(IntercambioXML, ProcedimentoNovoEValoresAusentes)
{
    // Declared outside the block so that the comparisons run after brasil is destroyed, while the
    // import and the reading of the table run during its life.
    QStringList depois;
    {
        const LocalidadeBrasileira brasil;
        // The first row carries all twelve columns; the second leaves out six of them: the three
        // prices, DIAS_PERMANENCIA, PTOS_ATO and VALIDA_IDADE. The literal is split after \x89
        // because D is a hexadecimal digit and would otherwise be read as part of the escape.
        const QString arquivo = escrever(
            QStringLiteral("Procedimentos.xml"),
            cabecalhoProcedimentos
                + "<ROW CODPROC=\"0202010473\" NOME=\"DOSAGEM DE GLICOSE\" COMPLEXIDADE=\"2\" DIAS_PERMANENCIA=\"0\" "
                  "PTOS_ATO=\"0\" VLR_SA=\"12.34\" VLR_SH=\"0\" VLR_SP=\"0\" IDADE_MIN=\"0\" IDADE_MAX=\"1560\" SEXO=\"I\" "
                  "VALIDA_IDADE=\"S\"/>"
                  "<ROW CODPROC=\"0301010072\" NOME=\"CONSULTA M\xC3\x89" "DICA\" COMPLEXIDADE=\"1\" IDADE_MIN=\"0\" "
                  "IDADE_MAX=\"9999\" SEXO=\"I\"/>"
                + rodape);
        TIntercambioXML::importarProcedimentos(arquivo);
        depois = procedimentos();
    }

    // Exactly the two codes of the file, whatever else the table held before.
    ASSERT_EQ(depois.size(), 2);
    // Kept: id, anesthesia, group, subgroup, modality, total value, financing, flags.
    EXPECT_EQ(depois[0], u("0202010473|0|N|DOSAGEM DE GLICOSE|02|02|01|2|12.34|0|0|1.85|0|1560|06|I|N|N|N|N|0|0|S"));
    // Group "03" and subgroup "01" are the first four digits of the code. Absent numbers are
    // stored as 0, so the 12.34 of the row before does not leak into this one, and absent texts
    // are stored empty and not as NULL.
    EXPECT_EQ(depois[1], u("0301010072|0||CONSULTA MÉDICA|03|01||1|0|0|0|0|0|9999||I|||||0||"));
}

TEST_F(IntercambioXML, TextoOndeCabeNumeroNaoTocaNaTabela)
{
    // Every column is declared as text, so the packet's own type check has nothing against "dois".
    // The import must do the conversion itself, which is why this message differs from the one for
    // a bad "i4" value in PacoteRecusadoAntesDeApagarQualquerCoisa.
    const QString arquivo = escrever(
        QStringLiteral("Procedimentos.xml"),
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + camposTexto({"CODPROC", "NOME", "COMPLEXIDADE",
                                                                      "DIAS_PERMANENCIA", "PTOS_ATO", "VLR_SA",
                                                                      "VLR_SH", "VLR_SP", "IDADE_MIN", "IDADE_MAX",
                                                                      "SEXO", "VALIDA_IDADE"})
            + "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW CODPROC=\"0101010010\" NOME=\"A\" COMPLEXIDADE=\"1\" "
        "DIAS_PERMANENCIA=\"dois\" PTOS_ATO=\"0\" VLR_SA=\"0\" VLR_SH=\"0\" VLR_SP=\"0\" IDADE_MIN=\"0\" "
        "IDADE_MAX=\"0\" SEXO=\"I\" VALIDA_IDADE=\"N\"/></ROWDATA></DATAPACKET>");
    const QStringList antes = procedimentos();
    EXPECT_EQ(falha([&] { TIntercambioXML::importarProcedimentos(arquivo); }),
              "O valor \"dois\" da coluna \"DIAS_PERMANENCIA\" (registro 1) não é um número inteiro.");
    EXPECT_EQ(procedimentos(), antes);
}

TEST_F(IntercambioXML, ExportacaoSemPastaPossivel)
{
    // A file where the folder should be.
    QFile bloqueio(ambiente->caminho(QStringLiteral("exportacao")));
    // Without this file the export could create its folder and succeed, so the test stops if it
    // cannot be made.
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    EXPECT_EQ(falha([] { TIntercambioXML::exportarCBO(); }),
              u("Não foi possível criar a pasta %1.").arg(ambiente->caminho(QStringLiteral("exportacao"))).toStdString());
}

// Packets an import must refuse before anything is deleted: no rows, a row
// without its key, integers wider than their type or their column, prices
// that are no finite number or are negative, ages out of order.
TEST_F(IntercambioXML, PacoteRecusadoAntesDeApagarQualquerCoisa)
{
    const QByteArray cabecalhoCBO = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"CODIGO\" "
                                    "fieldtype=\"string\" WIDTH=\"6\"/><FIELD attrname=\"DESCRICAO\" "
                                    "fieldtype=\"string\" WIDTH=\"150\"/></FIELDS><PARAMS/></METADATA><ROWDATA>";
    // A row the import accepts as it stands. Each procedure case below spoils one attribute of it,
    // so a refusal has a single possible cause.
    const QByteArray procedimento = "<ROW CODPROC=\"0101010010\" NOME=\"A\" DIAS_PERMANENCIA=\"1\" VLR_SA=\"1.5\" "
                                    "VLR_SH=\"0\" VLR_SP=\"0\" IDADE_MIN=\"0\" IDADE_MAX=\"1560\"/>";
    // Replaces inside a copy, leaving the base row as it was for the next case. The searched text
    // must match the row exactly: if it is not found, nothing is replaced, and the good row would
    // go through as "(sem erro)".
    const auto trocar = [&](const char* de, const char* para) {
        return cabecalhoProcedimentos + QByteArray(procedimento).replace(de, para) + rodape;
    };
    struct Caso {
        const char* descricao;
        bool cbo;
        QByteArray conteudo;
        const char* mensagem;
    };
    // The messages come in two kinds. Values that do not fit the declared type name the type and
    // the line of the file; values that fit but break a rule of the table do not. 4294967297 is
    // 2^32 + 1 and would become a plausible 1 if cut to 32 bits; 2147483648 is one above the
    // largest i4. -1 is a valid i4, so it is the range rule that stops it.
    const Caso casos[] = {
        {"CBO sem registros", true, cabecalhoCBO + rodape, "O arquivo não tem registros; nada foi alterado."},
        {"CBO com ROW vazio", true, cabecalhoCBO + "<ROW/>" + rodape,
         "O registro 1 do arquivo não tem \"CODIGO\"; nada foi alterado."},
        {"procedimentos sem registros", false, cabecalhoProcedimentos + rodape,
         "O arquivo não tem registros; nada foi alterado."},
        {"procedimento sem código", false, trocar("CODPROC=\"0101010010\"", "CODPROC=\"\""),
         "O registro 1 do arquivo não tem \"CODPROC\"; nada foi alterado."},
        {"i4 acima de 32 bits", false, trocar("DIAS_PERMANENCIA=\"1\"", "DIAS_PERMANENCIA=\"4294967297\""),
         "O valor \"4294967297\" da coluna \"DIAS_PERMANENCIA\" (registro 1) não é válido para o tipo \"i4\" "
         "(linha 1 do arquivo)."},
        {"i4 logo acima do máximo", false, trocar("IDADE_MAX=\"1560\"", "IDADE_MAX=\"2147483648\""),
         "O valor \"2147483648\" da coluna \"IDADE_MAX\" (registro 1) não é válido para o tipo \"i4\" (linha 1 do arquivo)."},
        {"preço nan", false, trocar("VLR_SA=\"1.5\"", "VLR_SA=\"nan\""),
         "O valor \"nan\" da coluna \"VLR_SA\" (registro 1) não é válido para o tipo \"r8\" (linha 1 do arquivo)."},
        {"preço inf", false, trocar("VLR_SH=\"0\"", "VLR_SH=\"inf\""),
         "O valor \"inf\" da coluna \"VLR_SH\" (registro 1) não é válido para o tipo \"r8\" (linha 1 do arquivo)."},
        {"preço negativo", false, trocar("VLR_SP=\"0\"", "VLR_SP=\"-2\""),
         "O valor \"-2\" da coluna \"VLR_SP\" (registro 1) é negativo."},
        {"idade negativa", false, trocar("IDADE_MIN=\"0\"", "IDADE_MIN=\"-1\""),
         "O valor \"-1\" da coluna \"IDADE_MIN\" (registro 1) está fora do intervalo de 0 a 2147483647."},
        {"idade mínima acima da máxima", false, trocar("IDADE_MIN=\"0\"", "IDADE_MIN=\"1561\""),
         "A idade mínima 1561 do registro 1 é maior que a idade máxima 1560."},
    };
    const QStringList cbosAntes = cbos();
    const QStringList procedimentosAntes = procedimentos();
    // With an empty table, "nothing was deleted" would hold by itself, so both must have rows.
    ASSERT_FALSE(cbosAntes.isEmpty());
    ASSERT_FALSE(procedimentosAntes.isEmpty());
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        const QString arquivo = escrever(QStringLiteral("pacote.xml"), caso.conteudo);
        EXPECT_EQ(falha([&] {
                      if (caso.cbo)
                          TIntercambioXML::importarCBO(arquivo);
                      else
                          TIntercambioXML::importarProcedimentos(arquivo);
                  }),
                  caso.mensagem);
        // Both tables are compared after each case, whichever import ran, so that a refusal cannot
        // leave its mark on the other one either.
        EXPECT_EQ(cbos(), cbosAntes);
        EXPECT_EQ(procedimentos(), procedimentosAntes);
    }
    // The edges of each rule go in.
    const QString limites = escrever(QStringLiteral("limites.xml"),
                                     trocar("DIAS_PERMANENCIA=\"1\"", "DIAS_PERMANENCIA=\"2147483647\"")
                                         .replace("IDADE_MIN=\"0\"", "IDADE_MIN=\"1560\""));
    // Runs last because this import does replace the table. It takes 2147483647, the largest i4,
    // and a minimum age equal to the maximum, 1560, showing that both limits are inclusive.
    EXPECT_EQ(falha([&] { TIntercambioXML::importarProcedimentos(limites); }), "(sem erro)");
    EXPECT_EQ(tabela(ambiente->verificacao(),
                     QStringLiteral("SELECT codproc, dias_permanencia, idade_min, idade_max FROM procedimento")),
              QStringList{QStringLiteral("0101010010|2147483647|1560|1560")});
}
