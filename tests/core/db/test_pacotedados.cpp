/*
 * Checks the XML data packet in both directions. Packets built from fields and rows are written as
 * XML and parsed back, and XML written by hand is parsed to check either the values it gives or
 * the exact refusal it raises as ErroPacote. Files on disk are read whole or row by row, and one
 * fixture builds its packet from a database query. The order of steps matters where a test changes
 * state shared by the process: the file size limit and its signal are put back before the results
 * are judged.
 */
#include "core/db/unitPacoteDados.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/LocalidadeBrasileira.h"

#include <QDomDocument>
#include <QFile>
#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

// Builds a column description in one expression. A width or decimals left at 0 means the type has
// none: in EstruturaDoArquivo the i4 field built this way comes out without WIDTH and DECIMALS.
TCampoPacote campo(const char* nome, TipoCampoPacote tipo, int largura = 0, int decimais = 0)
{
    TCampoPacote c;
    c.nome = QString::fromLatin1(nome);
    c.tipo = tipo;
    c.largura = largura;
    c.decimais = decimais;
    return c;
}

// Turns a refusal into text that can be compared. The text is copied into a std::string before the
// exception ends. Only ErroPacote is caught, so an exception of another type still fails the test
// that called this.
std::string mensagemDe(const QByteArray& conteudo)
{
    try {
        TPacoteDados::lerXml(conteudo);
    } catch (const ErroPacote& erro) {
        return erro.what();
    }
    // A content read without complaint gives this text, which matches none of the expected
    // messages, so the failure shows that the refusal did not happen.
    return "(lido sem erro)";
}

// The column's text in the first row of the packet.
QString primeiroTexto(const TPacoteDados& pacote, const char* coluna)
{
    return pacote.linha(0).texto(QString::fromLatin1(coluna));
}

// Holds the five characters XML reserves, the controls CR, LF and tab, a backslash and accented
// letters. The controls matter most: an XML parser turns a raw line break or tab inside an
// attribute into a space, so they return intact only when written as character references.
const QString textoDificil = QStringLiteral("A & B <c> \"d\" 'e'\r\nf\tg\\h ção");

} // namespace

TEST(PacoteDados, TextoComCaracteresEspeciaisUsaOsEscapesEVoltaIgual)
{
    TPacoteDados pacote({campo("CODIGO", TipoCampoPacote::Texto, 10),
                         campo("DESCRICAO", TipoCampoPacote::Texto, 150)});
    pacote.adicionarLinha({QStringLiteral("1"), textoDificil});
    const QByteArray xml = pacote.paraXml();

    // Checks the bytes themselves, since a round trip alone would also accept other spellings.
    // Controls and the backslash are three-digit decimal references (CR is 013, tab is 009), while
    // "çã" stays as the UTF-8 bytes C3 A7 C3 A3.
    EXPECT_TRUE(xml.contains("DESCRICAO=\"A &amp; B &lt;c&gt; &quot;d&quot; &apos;e&apos;&#013;&#010;f&#009;g&#092;h "
                             "\xC3\xA7\xC3\xA3o\""))
        << xml.constData();

    const TPacoteDados lido = TPacoteDados::lerXml(xml);
    ASSERT_EQ(lido.quantidadeLinhas(), 1);
    EXPECT_EQ(lido.linha(0).texto(QStringLiteral("DESCRICAO")), textoDificil);
}

// The writer's own UTF-8: every length of character, a pair of halves
// making one, and half of a pair alone, byte for byte as Qt converts them.
TEST(PacoteDados, TextoForaDoASCIIGravadoEmUTF8)
{
    const QString textos[] = {
        QStringLiteral("ação ÀÉÎÕÜ ñ"),                                // two bytes
        QStringLiteral("€ \u201Caspas\u201D \u4E2D\u6587"),                // three bytes
        QString::fromUcs4(U"\U0001F600 e \U00010348"),                  // four bytes (pairs of halves)
        QString(QChar(0xD800)) + QLatin1Char('x') + QChar(0xDC00),      // halves alone
    };
    for (const QString& texto : textos) {
        TPacoteDados pacote({campo("DESCRICAO", TipoCampoPacote::Texto, 150)});
        pacote.adicionarLinha({texto});
        const QByteArray xml = pacote.paraXml();
        // None of these texts holds a character the writer escapes, so their plain UTF-8 can be
        // searched for between the quotes.
        EXPECT_TRUE(xml.contains("DESCRICAO=\"" + texto.toUtf8() + '"')) << xml.constData();
        const TPacoteDados lido = TPacoteDados::lerXml(xml);
        // The expected text takes the same trip through UTF-8 instead of being the original,
        // because half of a pair alone has no UTF-8 form: the conversion puts a substitute in its
        // place and the original cannot come back.
        EXPECT_EQ(lido.linha(0).texto(QStringLiteral("DESCRICAO")), QString::fromUtf8(texto.toUtf8()));
    }
}

// A real column's text is read to the same number QString::toDouble gives,
// and refused where that refuses it, under the Brazilian locale too.
TEST(PacoteDados, RealLidoComoOQtLe)
{
    LocalidadeBrasileira brasil;
    const char* textos[] = {"0",     "-0",    "12.50",   "-3.25",  "0.1",     "007.5",   "1234567890123.4567",
                            "0.30000000000000004", "99999999999999999999", "1.",    ".5",     "-.5", "1e5", "-2.5E-3",
                            "+3",    " 4.5 ", "1,5",     "1.2.3",  "-",       "--1",    "5-",     "abc", "1 000",
                            "١٢", "12345678901234567890123456789012345678901234567890.5"};
    for (const char* texto : textos) {
        const QString t = QString::fromUtf8(texto);
        bool ok = false;
        const double esperado = t.toDouble(&ok);
        // The text goes raw into the attribute, which works because no entry of the list has a
        // quote, an ampersand or a less-than sign. One with any of them would break the XML and be
        // refused for the wrong reason.
        const QByteArray xml = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"V\" fieldtype=\"r8\"/>"
                               "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW V=\""
                               + t.toUtf8() + "\"/></ROWDATA></DATAPACKET>";
        if (ok) {
            const TPacoteDados lido = TPacoteDados::lerXml(xml);
            // Exact equality, without tolerance: a parser that is off by one unit in the last
            // place must fail here.
            EXPECT_EQ(lido.linha(0).real(QStringLiteral("V")), esperado) << texto;
        } else {
            // The column is declared r8, so the bad text is refused while the packet is parsed. In
            // a string column the same text is accepted and fails only when asked for as a number,
            // as TextoOndeCabeNumeroEErro shows.
            EXPECT_THROW(TPacoteDados::lerXml(xml), ErroPacote) << texto;
        }
    }
}

TEST(PacoteDados, EstruturaDoArquivo)
{
    TPacoteDados pacote({campo("CODIGO", TipoCampoPacote::Texto, 10), campo("QTD", TipoCampoPacote::Inteiro4),
                         campo("VALOR", TipoCampoPacote::Fixo, 12, 2)});
    pacote.adicionarLinha({QStringLiteral("A"), 3, 1.5});
    const QByteArray xml = pacote.paraXml();
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>")) << xml.constData();

    QDomDocument documento;
    // An assertion that stops the test: without a parsed document the elements below would be
    // null, and each check after it would fail with an empty name that says nothing of the cause.
    ASSERT_TRUE(documento.setContent(xml));
    const QDomElement raiz = documento.documentElement();
    EXPECT_EQ(raiz.tagName(), QStringLiteral("DATAPACKET"));
    EXPECT_EQ(raiz.attribute(QStringLiteral("Version")), QStringLiteral("2.0"));
    // From here the elements are reached by position, as first child or next sibling, so the test
    // fixes their order too: METADATA with FIELDS and then PARAMS, followed by ROWDATA.
    const QDomElement metadata = raiz.firstChildElement();
    EXPECT_EQ(metadata.tagName(), QStringLiteral("METADATA"));
    EXPECT_EQ(metadata.firstChildElement().tagName(), QStringLiteral("FIELDS"));
    EXPECT_EQ(metadata.firstChildElement().nextSiblingElement().tagName(), QStringLiteral("PARAMS"));
    EXPECT_EQ(metadata.nextSiblingElement().tagName(), QStringLiteral("ROWDATA"));

    struct Esperado {
        const char* attrname;
        const char* fieldtype;
        const char* width;
        const char* decimals;
    };
    // An empty string stands for an attribute that is not there, because QDomElement::attribute
    // gives an empty text for a missing name. The order is that of the packet's columns.
    const Esperado esperados[] = {{"CODIGO", "string", "10", ""}, {"QTD", "i4", "", ""}, {"VALOR", "fixed", "12", "2"}};
    QDomElement field = metadata.firstChildElement().firstChildElement(QStringLiteral("FIELD"));
    for (const Esperado& e : esperados) {
        ASSERT_FALSE(field.isNull()) << e.attrname;
        EXPECT_EQ(field.attribute(QStringLiteral("attrname")), QLatin1String(e.attrname));
        EXPECT_EQ(field.attribute(QStringLiteral("fieldtype")), QLatin1String(e.fieldtype));
        EXPECT_EQ(field.attribute(QStringLiteral("WIDTH")), QLatin1String(e.width));
        EXPECT_EQ(field.attribute(QStringLiteral("DECIMALS")), QLatin1String(e.decimals));
        field = field.nextSiblingElement(QStringLiteral("FIELD"));
    }
    // After the three expected fields there must be no fourth, which the loop alone would not
    // notice.
    EXPECT_TRUE(field.isNull());
    const QDomElement row = metadata.nextSiblingElement().firstChildElement(QStringLiteral("ROW"));
    EXPECT_EQ(row.attribute(QStringLiteral("CODIGO")), QStringLiteral("A"));
    EXPECT_EQ(row.attribute(QStringLiteral("QTD")), QStringLiteral("3"));
    // A fixed column is padded to its decimals: 1.5 with two decimals is written as 1.50.
    EXPECT_EQ(row.attribute(QStringLiteral("VALOR")), QStringLiteral("1.50"));
}

// Numbers, dates and times are written by the packet's patterns, never the
// workstation's locale, and read back the same under it.
TEST(PacoteDados, NumerosEDatasIndependemDaLocalidade)
{
    LocalidadeBrasileira brasil;
    TPacoteDados pacote({campo("REAL", TipoCampoPacote::Real), campo("FIXO", TipoCampoPacote::Fixo, 12, 2),
                         campo("GRANDE", TipoCampoPacote::Inteiro8), campo("DATA", TipoCampoPacote::Data),
                         campo("MOMENTO", TipoCampoPacote::SQLDataHora), campo("HORA", TipoCampoPacote::Hora),
                         campo("FLAG", TipoCampoPacote::Logico), campo("BYTES", TipoCampoPacote::Binario)});
    // The 250 milliseconds are there to show that the fraction is written and read back; a moment
    // on a whole second would not tell.
    const QDateTime momento(QDate(2025, 1, 31), QTime(8, 5, 7, 250));
    pacote.adicionarLinha({1234.5, 12.3, Q_INT64_C(9876543210), QDate(2025, 1, 31), momento, QTime(23, 59, 59),
                           true, QByteArray("\x01\xAB", 2)});
    const QByteArray xml = pacote.paraXml();
    // The whole row in one comparison, so the order of the attributes is checked as well.
    // Milliseconds follow the seconds as three digits with no separator: 08:05:07 and 250 give
    // 08:05:07250, and 23:59:59 gives 23:59:59000. The fixed 12.3 becomes 12.30, and the bytes 01
    // and AB become the hexadecimal text 01AB. 9876543210 does not fit in 32 bits, so it must go
    // through the 8-byte type.
    EXPECT_TRUE(xml.contains("<ROW REAL=\"1234.5\" FIXO=\"12.30\" GRANDE=\"9876543210\" DATA=\"20250131\" "
                             "MOMENTO=\"20250131T08:05:07250\" HORA=\"23:59:59000\" FLAG=\"TRUE\" BYTES=\"01AB\"/>"))
        << xml.constData();

    const TPacoteDados lido = TPacoteDados::lerXml(xml);
    const TLinhaPacote linha = lido.linha(0);
    EXPECT_DOUBLE_EQ(linha.real(QStringLiteral("REAL")), 1234.5);
    EXPECT_DOUBLE_EQ(linha.real(QStringLiteral("FIXO")), 12.3);
    EXPECT_EQ(linha.inteiro(QStringLiteral("GRANDE")), Q_INT64_C(9876543210));
    EXPECT_EQ(linha.data(QStringLiteral("DATA")), QDate(2025, 1, 31));
    EXPECT_EQ(linha.dataHora(QStringLiteral("MOMENTO")), momento);
    EXPECT_EQ(linha.valor(QStringLiteral("HORA")).toTime(), QTime(23, 59, 59));
    EXPECT_TRUE(linha.valor(QStringLiteral("FLAG")).toBool());
    EXPECT_EQ(linha.valor(QStringLiteral("BYTES")).toByteArray(), QByteArray("\x01\xAB", 2));
    // The text of a number column keeps the packet's point as well; in the Brazilian manner it
    // would have a comma.
    EXPECT_EQ(linha.texto(QStringLiteral("REAL")), QStringLiteral("1234.5"));
}

// Columns are found without regard to case; a row without a column's
// attribute gives the empty value, never the previous row's.
TEST(PacoteDados, ColunasSemCaixaEValoresAusentes)
{
    // The second row lacks VLR_SA. The third spells codproc in lower case and brings Extra, which
    // no FIELD declares; its two attributes do not exceed the two declared fields, unlike the row
    // with three attributes for one field that ArquivosQueNaoSaoPacotesDaoErroClaro expects to be
    // refused.
    const QByteArray xml = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                           "<FIELD attrname=\"CODPROC\" fieldtype=\"string\" WIDTH=\"10\"/>"
                           "<FIELD attrname=\"VLR_SA\" fieldtype=\"r8\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
                           "<ROW CODPROC=\"0101\" VLR_SA=\"2.5\"/><ROW CODPROC=\"0102\"/>"
                           "<ROW codproc=\"0103\" Extra=\"x\"/></ROWDATA></DATAPACKET>";
    const TPacoteDados pacote = TPacoteDados::lerXml(xml);
    ASSERT_EQ(pacote.quantidadeLinhas(), 3);
    EXPECT_EQ(pacote.linha(0).texto(QStringLiteral("codproc")), QStringLiteral("0101"));
    EXPECT_DOUBLE_EQ(pacote.linha(0).real(QStringLiteral("Vlr_Sa")), 2.5);
    // nulo is what tells an absent value from a real zero, since real and inteiro both give 0 for
    // it. The row before holds 2.5, which would show here if values were carried over.
    EXPECT_TRUE(pacote.linha(1).nulo(QStringLiteral("VLR_SA")));
    EXPECT_DOUBLE_EQ(pacote.linha(1).real(QStringLiteral("VLR_SA")), 0.0);
    EXPECT_EQ(pacote.linha(1).inteiro(QStringLiteral("VLR_SA")), 0);
    EXPECT_EQ(pacote.linha(2).texto(QStringLiteral("CODPROC")), QStringLiteral("0103"));
    // A column only the rows name is a column too; earlier rows have it empty.
    EXPECT_TRUE(pacote.temColuna(QStringLiteral("EXTRA")));
    // EXTRA became a column at the third row, yet the first row answers for it with an empty text
    // instead of an error.
    EXPECT_EQ(pacote.linha(0).texto(QStringLiteral("EXTRA")), QString());
    EXPECT_EQ(pacote.linha(2).texto(QStringLiteral("EXTRA")), QStringLiteral("x"));

    EXPECT_NO_THROW(pacote.exigirColunas({QStringLiteral("codproc"), QStringLiteral("VLR_SA")}));
    try {
        // The column that exists is passed over and the message names the missing one, in the
        // spelling the caller asked for.
        pacote.exigirColunas({QStringLiteral("CODPROC"), QStringLiteral("NOME")});
        FAIL() << "sem a coluna NOME";
    } catch (const ErroPacote& erro) {
        EXPECT_STREQ(erro.what(), "O arquivo não é um pacote de dados desta tabela: falta a coluna \"NOME\".");
    }
    // A column the packet does not know at all is an error, whereas a known column without a value
    // is merely empty.
    EXPECT_THROW(pacote.linha(0).texto(QStringLiteral("NOME")), ErroPacote);
}

TEST(PacoteDados, TextoOndeCabeNumeroEErro)
{
    // The column is declared as string, so parsing accepts "12a"; the refusal comes only when the
    // value is asked for as a number. The messages count records from 1, so linha(0) is "registro
    // 1".
    const QByteArray xml = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                           "<FIELD attrname=\"A\" fieldtype=\"string\" WIDTH=\"5\"/></FIELDS><PARAMS/></METADATA>"
                           "<ROWDATA><ROW A=\"12a\"/></ROWDATA></DATAPACKET>";
    const TPacoteDados pacote = TPacoteDados::lerXml(xml);
    try {
        pacote.linha(0).inteiro(QStringLiteral("A"));
        FAIL() << "12a lido como inteiro";
    } catch (const ErroPacote& erro) {
        EXPECT_STREQ(erro.what(), "O valor \"12a\" da coluna \"A\" (registro 1) não é um número inteiro.");
    }
    try {
        pacote.linha(0).real(QStringLiteral("A"));
        FAIL() << "12a lido como número";
    } catch (const ErroPacote& erro) {
        EXPECT_STREQ(erro.what(), "O valor \"12a\" da coluna \"A\" (registro 1) não é um número.");
    }
}

TEST(PacoteDados, ArquivosQueNaoSaoPacotesDaoErroClaro)
{
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        const char* mensagem;
    };
    // The wording depends on how far the reading got. Content that never becomes a DATAPACKET is
    // "não é um pacote", while one cut in the middle of a row is "corrompido". The DTD case is
    // refused for the declaration itself, with no word about the entity it defines. Faults in
    // values name the record, counted from 1, so the "x" in the second ROW is "registro 2".
    const Caso casos[] = {
        {"vazio", "", "O arquivo não é um pacote de dados XML: …(linha 1 do arquivo)."},
        {"texto", "CODIGO;DESCRICAO\n1;A\n",
         "O arquivo não é um pacote de dados XML: …(linha 1 do arquivo)."},
        {"outro XML", "<?xml version=\"1.0\"?><sobre><versao>1.0.0</versao></sobre>",
         "O arquivo não é um pacote de dados XML: o elemento principal é \"sobre\", e não DATAPACKET."},
        {"cortado", "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\"/>"
                    "</FIELDS></METADATA><ROWDATA><ROW A=\"1\"/><ROW A=",
         "O arquivo está corrompido: …(linha 1 do arquivo)."},
        {"entidade externa",
         "<?xml version=\"1.0\"?><!DOCTYPE DATAPACKET [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<DATAPACKET Version=\"2.0\"><ROWDATA><ROW A=\"&x;\"/></ROWDATA></DATAPACKET>",
         "O arquivo traz uma declaração de tipo de documento (DTD), que não é aceita (linha 1)."},
        {"mais atributos que campos",
         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\"/></FIELDS>"
         "</METADATA><ROWDATA><ROW A=\"1\" RowState=\"4\" X=\"1\"/></ROWDATA></DATAPACKET>",
         "O registro 1 do arquivo tem 3 atributos, mais do que os 1 campos que o pacote declara (linha 1 do "
         "arquivo)."},
        {"tipo desconhecido",
         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"blob\"/></FIELDS>"
         "</METADATA></DATAPACKET>",
         "O arquivo não é um pacote de dados XML: o campo \"A\" tem o tipo desconhecido \"blob\" (linha 1 do "
         "arquivo)."},
        {"inteiro inválido",
         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"N\" fieldtype=\"i4\"/></FIELDS>"
         "</METADATA><ROWDATA><ROW N=\"1\"/><ROW N=\"x\"/></ROWDATA></DATAPACKET>",
         "O valor \"x\" da coluna \"N\" (registro 2) não é válido para o tipo \"i4\" (linha 1 do arquivo)."},
        {"data inválida",
         "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"D\" fieldtype=\"date\"/></FIELDS>"
         "</METADATA><ROWDATA><ROW D=\"31/01/2025\"/></ROWDATA></DATAPACKET>",
         "O valor \"31/01/2025\" da coluna \"D\" (registro 1) não é válido para o tipo \"date\" (linha 1 do "
         "arquivo)."},
        {"sem nada", "<DATAPACKET Version=\"2.0\"/>",
         "O arquivo não é um pacote de dados XML: não traz campos nem registros."},
    };
    // "…" stands for the XML reader's own words (in the language of the Qt
    // translation loaded).
    for (const Caso& caso : casos) {
        const QString mensagem = QString::fromStdString(mensagemDe(caso.conteudo));
        const QStringList partes = QString::fromUtf8(caso.mensagem).split(QStringLiteral("…"));
        // A message with the mark splits into what comes before and after it. Both ends must
        // match, and the whole must be longer than the two together, so that an explanation from
        // the XML reader is really present between them. Without the mark there is one part,
        // compared whole.
        if (partes.size() == 2) {
            EXPECT_TRUE(mensagem.startsWith(partes[0]) && mensagem.endsWith(partes[1])
                        && mensagem.size() > partes[0].size() + partes[1].size())
                << caso.nome << ": " << mensagem.toStdString();
        } else {
            EXPECT_EQ(mensagem, partes[0]) << caso.nome;
        }
    }
}

// A row of tens of thousands of attributes costs the XML reader the square of
// their number: refused before it is parsed. A packet without METADATA makes
// its columns from its rows, a bounded number of them.
TEST(PacoteDados, LinhaDeAtributosDemaisRecusadaAntesDeLida)
{
    const QByteArray inicio = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"CODIGO\" "
                              "fieldtype=\"string\" WIDTH=\"6\"/></FIELDS></METADATA><ROWDATA>\n<ROW";
    QByteArray atributos;
    for (int i = 0; i < 200000; ++i)
        atributos += " A" + QByteArray::number(i) + "=\"1\"";
    EXPECT_EQ(mensagemDe(inicio + atributos + "/></ROWDATA></DATAPACKET>"),
              "Um elemento do arquivo tem mais de 256 atributos (linha 2).");

    QByteArray linhas;
    // Each row has a single attribute but a new name, from C0 to C299, so only the total of
    // columns grows. Rows 1 to 256 fill the limit with C0 to C255, and C256, in row 257, goes past
    // it.
    for (int i = 0; i < 300; ++i)
        linhas += "<ROW C" + QByteArray::number(i) + "=\"1\"/>";
    EXPECT_EQ(mensagemDe("<DATAPACKET Version=\"2.0\"><ROWDATA>" + linhas + "</ROWDATA></DATAPACKET>"),
              "O registro 257 do arquivo traz colunas demais (mais de 256) (linha 1 do arquivo).");
}

// A packet of an older station: no encoding in the declaration, text in the
// single-byte code page. A UTF-8 one without the encoding reads as UTF-8.
TEST(PacoteDados, CodificacaoAntigaAindaSeLe)
{
    const QByteArray inicio = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                              "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"50\"/></FIELDS><PARAMS/>"
                              "</METADATA><ROWDATA><ROW DESCRICAO=\"";
    const QByteArray fim = "\"/></ROWDATA></DATAPACKET>";
    const QString esperado = QStringLiteral("CIRURGIÃO DENTISTA – CLÍNICO “GERAL”");

    // These bytes cannot be UTF-8: C3 would need a continuation byte after it and is followed by
    // the letter O. They also need Windows-1252 rather than ISO-8859-1, since 96, 93 and 94 are
    // the dash and the curly quotes only in the former.
    const QByteArray antigo = inicio + "CIRURGI\xC3O DENTISTA \x96 CL\xCDNICO \x93GERAL\x94" + fim;
    EXPECT_EQ(primeiroTexto(TPacoteDados::lerXml(antigo), "DESCRICAO"), esperado);

    const QByteArray utf8 = inicio + esperado.toUtf8() + fim;
    EXPECT_EQ(primeiroTexto(TPacoteDados::lerXml(utf8), "DESCRICAO"), esperado);

    QByteArray declarado = inicio + "CIRURGI\xC3O" + fim;
    // XML requires the encoding to come before standalone in the declaration, so it is inserted
    // right there. The text is cut down to a letter that has the same code in both single-byte
    // pages.
    declarado.replace("standalone", "encoding=\"ISO-8859-1\" standalone");
    EXPECT_EQ(primeiroTexto(TPacoteDados::lerXml(declarado), "DESCRICAO"),
              QStringLiteral("CIRURGIÃO"));
}

TEST(PacoteDados, GravarSubstituiOArquivoELerUmArquivoQueFalta)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("CBO.xml"));
    {
        // The old content is longer than its replacement's column value and the file is closed at
        // the end of this block, before the packet is saved. If saving wrote over the old bytes or
        // appended to them, the comparison with paraXml below would differ.
        QFile velho(caminho);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("conteúdo antigo, bem mais longo que o pacote novo ............................................");
    }
    TPacoteDados pacote({campo("CODIGO", TipoCampoPacote::Texto, 10)});
    pacote.adicionarLinha({QStringLiteral("225125")});
    pacote.gravar(caminho);
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_EQ(arquivo.readAll(), pacote.paraXml());
    EXPECT_EQ(primeiroTexto(TPacoteDados::ler(caminho), "CODIGO"), QStringLiteral("225125"));

    EXPECT_THROW(TPacoteDados::ler(pasta.filePath(QStringLiteral("nao-existe.xml"))), ErroPacote);
    // Saving does not create a missing folder; it fails with ErroPacote, the same type a missing
    // file gives when read.
    EXPECT_THROW(pacote.gravar(pasta.filePath(QStringLiteral("sem-pasta/CBO.xml"))), ErroPacote);
}

// A disk that takes only part of the packet (here a file size limit, as a
// full disk does) fails the save with the system's cause and leaves no file.
TEST(PacoteDados, GravarNumDiscoSemEspacoDizOMotivoDoSistema)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("PACIENTE.xml"));
    TPacoteDados pacote({campo("NOME", TipoCampoPacote::Texto, 100)});
    // Each row takes at least 24 bytes in the file, so 2000 of them pass 48000 bytes, well beyond
    // the 16384 allowed below. With too few rows the save would succeed and test nothing.
    for (int i = 0; i < 2000; ++i)
        pacote.adicionarLinha({QStringLiteral("PACIENTE %1").arg(i)});

    // Going over the file size limit raises SIGXFSZ, whose default action ends the process. With
    // the signal ignored, the write fails with EFBIG instead, and the program can report it. This
    // must come before the limit is lowered.
    const auto sinalAnterior = std::signal(SIGXFSZ, SIG_IGN);
    rlimit anterior{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &anterior), 0);
    // Only the soft limit is changed. The hard one keeps its value, which lets an ordinary process
    // raise the soft limit again afterwards.
    rlimit limite = anterior;
    limite.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    QString mensagem;
    try {
        pacote.gravar(caminho);
    } catch (const ErroPacote& erro) {
        mensagem = QString::fromUtf8(erro.what());
    }
    // The limit holds for the whole process, so it is put back before any check is made: a test
    // report written to a file, or a later test, would run into it too. The message is kept in a
    // variable until then.
    setrlimit(RLIMIT_FSIZE, &anterior);
    std::signal(SIGXFSZ, sinalAnterior);

    EXPECT_EQ(mensagem, QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                            .arg(caminho, QString::fromLocal8Bit(std::strerror(EFBIG))));
    // A packet cut short must not remain under the final name, where it could be taken for a
    // complete one.
    EXPECT_FALSE(QFile::exists(caminho));
}

// The fields of a query's packet come from its columns: names in upper
// case, types and widths from the database; nulls are left out of the rows.
class PacoteDadosConsulta : public TesteComBanco {};

TEST_F(PacoteDadosConsulta, CamposELinhasVemDaConsulta)
{
    // The query below has no WHERE, so the table is emptied first to make the inserted row the
    // only one.
    ambiente->executar(QStringLiteral("DELETE FROM procedimento"));
    ambiente->executar(QStringLiteral("INSERT INTO procedimento (codproc, nome, vlr_sa, idade_min, valida_idade) "
                                      "VALUES ('0301010072', 'CONSULTA & \"RETORNO\"', 10.5, 3, NULL)"));
    QSqlQuery consulta(ambiente->verificacao());
    ASSERT_TRUE(consulta.exec(QStringLiteral("SELECT codproc, nome, vlr_sa, idade_min, valida_idade "
                                             "FROM procedimento")));
    // The connection speaks UTF-8: four bytes a character.
    const TPacoteDados pacote = TPacoteDados::deConsulta(consulta, 4);

    // Must stop the test when it fails, because the loop uses the packet's field count to index
    // the array of five expected fields.
    ASSERT_EQ(pacote.campos().size(), 5u);
    struct Esperado {
        const char* nome;
        TipoCampoPacote tipo;
        int largura;
    };
    // Widths count characters, not bytes: the ten-character code has 10. Numeric columns have
    // width 0.
    const Esperado esperados[] = {{"CODPROC", TipoCampoPacote::Texto, 10},
                                  {"NOME", TipoCampoPacote::Texto, 250},
                                  {"VLR_SA", TipoCampoPacote::Real, 0},
                                  {"IDADE_MIN", TipoCampoPacote::Inteiro4, 0},
                                  {"VALIDA_IDADE", TipoCampoPacote::Texto, 1}};
    for (size_t i = 0; i < pacote.campos().size(); ++i) {
        EXPECT_EQ(pacote.campos()[i].nome, QLatin1String(esperados[i].nome));
        EXPECT_EQ(pacote.campos()[i].tipo, esperados[i].tipo) << esperados[i].nome;
        EXPECT_EQ(pacote.campos()[i].largura, esperados[i].largura) << esperados[i].nome;
    }
    ASSERT_EQ(pacote.quantidadeLinhas(), 1);
    const QByteArray xml = pacote.paraXml();
    // The search includes the end of the element right after IDADE_MIN, which proves that the null
    // VALIDA_IDADE leaves no attribute, not even an empty one. Its field is still among those
    // checked above.
    EXPECT_TRUE(xml.contains("<ROW CODPROC=\"0301010072\" NOME=\"CONSULTA &amp; &quot;RETORNO&quot;\" VLR_SA=\"10.5\" "
                             "IDADE_MIN=\"3\"/>"))
        << xml.constData();
}

// A file read row by row holds one row at a time and finds a fault where the
// reading gets to it: the rows before it come out, each numbered as in the
// file, and the fault names its record.
TEST(PacoteDados, LidoLinhaALinhaNumeraOsRegistrosEAchaOErroOndeEle)
{
    TPacoteDados modelo({campo("CODIGO", TipoCampoPacote::Texto, 6), campo("IDADE", TipoCampoPacote::Inteiro4)});
    for (int i = 1; i <= 4; ++i)
        modelo.adicionarLinha({QStringLiteral("C%1").arg(i), i * 10});
    const QByteArray inteiro = modelo.paraXml();
    struct Caso {
        const char* descricao;
        QByteArray conteudo;
        QStringList lidos;   // "CODIGO IDADE" of each row read
        QString erro;        // the reader's, or the key's of the row read last
    };
    // Each case changes the same four-row file. 2147483648 is one more than an i4 holds, so record
    // 3 fails while being read. Without its CODIGO, record 3 is read and fails only when the key
    // is asked for, leaving "-" in the list. The cut keeps 8 characters of the third row, "<ROW
    // COD", so the first two rows must still come out.
    const Caso casos[] = {
        {"inteiro", inteiro, {"C1 10", "C2 20", "C3 30", "C4 40"}, {}},
        {"terceiro sem chave", QByteArray(inteiro).replace("CODIGO=\"C3\" ", ""), {"C1 10", "C2 20", "-"},
         u("O registro 3 do arquivo não tem \"CODIGO\"; nada foi alterado.")},
        {"terceiro com número inválido", QByteArray(inteiro).replace("\"30\"", "\"2147483648\""),
         {"C1 10", "C2 20"},
         u("O valor \"2147483648\" da coluna \"IDADE\" (registro 3) não é válido para o tipo \"i4\"")},
        {"cortado depois do segundo", inteiro.left(inteiro.indexOf("<ROW CODIGO=\"C3\"") + 8), {"C1 10", "C2 20"},
         u("O arquivo está corrompido")},
        {"sem registros", TPacoteDados(modelo.campos()).paraXml(), {},
         u("O arquivo não tem registros; nada foi alterado.")},
    };
    QTemporaryDir pasta;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        const QString caminho = pasta.filePath(QStringLiteral("CBO.xml"));
        QFile arquivo(caminho);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(caso.conteudo);
        // The file is closed before the reader opens it, so that what was written is no longer
        // waiting in the buffer. Each case reuses the path, and opening for writing discards the
        // content of the one before.
        arquivo.close();

        QStringList lidos;
        QString erro;
        try {
            // Built inside the try, so a fault found on opening is recorded like one found at a
            // later row.
            TLeitorPacote leitor(caminho);
            while (leitor.proximaLinha()) {
                EXPECT_EQ(leitor.pacote().quantidadeLinhas(), 1);
                const TLinhaPacote linha = leitor.linha();
                lidos << QStringLiteral("-");  // until the key is read
                // If chave throws, the assignment does not happen and the "-" added above stays,
                // showing that the row was delivered and only its key was missing.
                lidos.back() = linha.chave(QStringLiteral("CODIGO")) + QLatin1Char(' ') + linha.texto(QStringLiteral("IDADE"));
            }
            // Reached only when the rows ended without a fault. It throws for the file without
            // records and must accept the complete one, even though the reader holds no more than
            // one row at a time.
            leitor.pacote().exigirRegistros();
        } catch (const ErroPacote& e) {
            erro = QString::fromUtf8(e.what());
        }
        EXPECT_EQ(lidos, caso.lidos);
        // The expected text is only the beginning of the message, since the rest may carry the
        // line or the XML reader's words. An empty expectation is treated apart because every text
        // starts with an empty one, and an unexpected error would pass.
        EXPECT_TRUE(caso.erro.isEmpty() ? erro.isEmpty() : erro.startsWith(caso.erro)) << erro.toStdString();
    }
}
