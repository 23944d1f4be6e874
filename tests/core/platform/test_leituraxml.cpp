// The one way an outside XML file is read: what the guard refuses, with which
// message, how early, and what it lets through untouched.
#include "core/platform/unitLeituraXML.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A device that gives at most `passo` bytes a read, so that every construct
// of a document is split across the guard's blocks.
class AosPoucos : public QIODevice {
public:
    AosPoucos(QByteArray dados, qint64 passo)
        : dados(std::move(dados))
        , passo(passo)
    {
        // The device opens itself, because QIODevice refuses reads on a closed device and the
        // tests hand it straight to the reader.
        open(QIODevice::ReadOnly);
    }
    // As a sequential source it has no size to ask for beforehand, so a size limit can only be
    // noticed as the bytes arrive.
    bool isSequential() const override { return true; }
    // Counts the bytes that left the source through readData, which includes any that are buffered
    // on the way and not yet parsed.
    qint64 entregues() const { return posicao; }

protected:
    qint64 readData(char* destino, qint64 maximo) override
    {
        // The smallest of the room offered, the step and what is left. Ten bytes with a step of 3
        // come out as 3, 3, 3 and 1; after that n is 0, so the end is told by an empty read and
        // not by -1.
        const qint64 n = std::min({maximo, passo, qint64(dados.size()) - posicao});
        std::memcpy(destino, dados.constData() + posicao, std::size_t(n));
        posicao += n;
        return n;
    }
    // QIODevice declares this pure virtual, so it has to exist; -1 makes every write fail.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray dados;
    qint64 passo;
    // Offset of the next byte to give, which is also the total given so far.
    qint64 posicao = 0;
};

// Reads the whole document through the guard; the refusal's message, or
// empty when it was read to its end. `entregues` gets what the source gave.
QString lerTudo(const QByteArray& documento, const LimitesXML& limites = {}, qint64 passo = 1 << 20,
                qint64* entregues = nullptr)
{
    auto origem = std::make_unique<AosPoucos>(documento, passo);
    // A plain pointer is kept because the ownership moves into the reader on the next line. It may
    // be used only while `leitor` is alive, which is why the count is taken before the function
    // returns.
    AosPoucos* fonte = origem.get();
    TLeitorXML leitor(std::move(origem), limites);
    QString mensagem;
    try {
        // The loop needs no body: going through the tokens is what makes the guard examine the
        // document. A refusal leaves the loop as an exception, and any other type of exception
        // escapes to the test.
        while (leitor.proximo() != QXmlStreamReader::EndDocument) {
        }
    } catch (const ErroLeituraXML& erro) {
        mensagem = QString::fromStdString(erro.what());
    }
    if (entregues)
        *entregues = fonte->entregues();
    return mensagem;
}

// All the openings come before all the closings, so the depth reached equals `niveis`:
// aninhados(2) is "<a><a></a></a>".
QByteArray aninhados(int niveis)
{
    return QByteArray("<a>").repeated(niveis) + QByteArray("</a>").repeated(niveis);
}

// The attributes are numbered so that no name repeats, since a repeated one would be refused for
// another reason. comAtributos(2) is `<ROW A0="v" A1="v"/>`.
QByteArray comAtributos(int quantidade)
{
    QByteArray linha = "<ROW";
    for (int i = 0; i < quantidade; ++i)
        linha += " A" + QByteArray::number(i) + "=\"v\"";
    return linha + "/>";
}

} // namespace

TEST(LeituraXML, RecusaCadaArquivoHostilComSuaMensagem)
{
    const QByteArray entidade =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e \"" + QByteArray(1000, 'x') + "\">]>\n<r>"
        + QByteArray("&e;").repeated(1000) + "</r>";
    const struct {
        const char* caso;
        QByteArray documento;
        // Empty where the exact wording is left open; the loop then accepts either of two
        // openings. The line numbers in the others come from the line breaks placed before the
        // offending element, and the `<r>` around aninhados(32) supplies the 33rd level.
        QString mensagem;
    } casos[] = {
        {"DTD com entidade", entidade,
         QStringLiteral("O arquivo traz uma declaração de tipo de documento (DTD), que não é aceita (linha 2).")},
        {"DTD sem entidade", "<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r/>",
         QStringLiteral("O arquivo traz uma declaração de tipo de documento (DTD), que não é aceita (linha 1).")},
        {"33 níveis", "<r>\n" + aninhados(32) + "</r>",
         QStringLiteral("O arquivo tem elementos aninhados em mais de 32 níveis (linha 2).")},
        {"257 atributos", "<r>\n\n" + comAtributos(257) + "</r>",
         QStringLiteral("Um elemento do arquivo tem mais de 256 atributos (linha 3).")},
        {"entidade não declarada", "<r>&e;</r>", QString()},
    };
    for (const auto& c : casos) {
        const QString mensagem = lerTudo(c.documento);
        if (c.mensagem.isEmpty())
            EXPECT_TRUE(mensagem.startsWith(QStringLiteral("O arquivo não é um XML válido: ")) ||
                        mensagem.startsWith(QStringLiteral("O arquivo traz a entidade desconhecida")))
                << c.caso << ": " << mensagem.toStdString();
        else
            EXPECT_EQ(mensagem, c.mensagem) << c.caso;
    }
}

TEST(LeituraXML, LimitesExatosPassamEUmAlemEhRecusado)
{
    // Exactly 32 levels and exactly 256 attributes pass, so both limits are inclusive; the 33rd
    // level is the first refused.
    EXPECT_EQ(lerTudo(aninhados(32)), QString());
    EXPECT_EQ(lerTudo("<r>" + comAtributos(256) + "</r>"), QString());
    EXPECT_NE(lerTudo(aninhados(33)), QString());

    LimitesXML pequenos;
    // 1,048,576 bytes. A text of exactly that length passes and one more "x" is refused.
    pequenos.tamanhoMaximoTrecho = 1 << 20;
    const QByteArray texto(1 << 20, 'x');
    EXPECT_EQ(lerTudo("<r>" + texto + "</r>", pequenos), QString());
    EXPECT_EQ(lerTudo("<r>" + texto + "x</r>", pequenos), QStringLiteral("O arquivo tem um texto de mais de 1 MB (linha 1)."));
    // The value has the length that was accepted as text, but the whole tag is 9 bytes longer with
    // `<r a="` and `"/>`. The comment further down goes over by the 7 bytes of its own marks.
    EXPECT_EQ(lerTudo("<r a=\"" + texto + "\"/>", pequenos),
              QStringLiteral("O arquivo tem uma marcação, um valor ou um comentário de mais de 1 MB (linha 1)."));
    EXPECT_EQ(lerTudo("<r><!--" + texto + "--></r>", pequenos),
              QStringLiteral("O arquivo tem uma marcação, um valor ou um comentário de mais de 1 MB (linha 1)."));

    LimitesXML curto;
    // The 4 MB of blanks alone would just fit; the 7 bytes of `<r>` and `</r>` carry the document
    // past the limit. This message names no line, unlike those about a single construct.
    curto.tamanhoMaximo = 4 << 20;
    EXPECT_EQ(lerTudo("<r>" + QByteArray(4 << 20, ' ') + "</r>", curto),
              QStringLiteral("O arquivo passa de 4 MB, o maior tamanho aceito."));
}

TEST(LeituraXML, RecusaAntesDeLerOArquivoInteiro)
{
    // 200,000 levels and then 8 MB more: the guard stops within the first blocks.
    const QByteArray fundo = aninhados(200000) + QByteArray(8 << 20, ' ');
    // About 2.29 million bytes in a single tag, which is more than the 2,097,152 allowed below.
    // Waiting for the end of the tag before counting its attributes would therefore fail the test.
    const QByteArray atributos = "<r>" + comAtributos(200000) + "</r>";
    for (const QByteArray& documento : {fundo, atributos}) {
        qint64 entregues = 0;
        EXPECT_FALSE(lerTudo(documento, {}, 1 << 20, &entregues).isEmpty());
        // Twice the step of 1 MB. The deep document has some 9.8 million bytes, of which the first
        // 600,000 are opening tags, so the excess depth already shows in the first megabyte.
        EXPECT_LE(entregues, 2 << 20) << "de " << documento.size();
    }
}

TEST(LeituraXML, DeixaPassarOQueUmArquivoBomTemMesmoPartidoEmPedacos)
{
    // Comments, CDATA, instructions and values holding markup characters do
    // not count as elements or attributes; 33 "<a>" inside CDATA and comments
    // and a value with 300 "=" are no nesting or attribute.
    const QByteArray documento =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- <a><a> a=\"1\" - -->\n"
        "<?instrucao a=\"<b>\"?>\n"
        "<raiz versao='1.0' nome=\"a > b = c\">\n"
        "  <vazio/><vazio a=\"/>\" />\n"
        "  <texto><![CDATA[" + aninhados(33) + "]]>Módulo &amp; Município</texto>\n"
        "  <valor v=\"" + QByteArray("=").repeated(300) + "\">" + aninhados(30) + "</valor>\n"
        "</raiz>\n";
    // A step of 1 cuts between every two bytes, also inside "]]>", "-->" and the two-byte accented
    // letters; the last step gives the document in one piece. The 30 levels inside `valor` lie
    // below `raiz` and `valor`, so the depth peaks at 32, the most that is accepted.
    for (qint64 passo : {qint64(1), qint64(2), qint64(3), qint64(7), qint64(1 << 20)}) {
        auto origem = std::make_unique<AosPoucos>(documento, passo);
        TLeitorXML leitor(std::move(origem));
        ASSERT_TRUE(leitor.proximoFilho()) << passo;
        EXPECT_EQ(leitor.xml().name(), QLatin1String("raiz"));
        // The ">" inside the quotes must not end the tag, nor the "=" start another attribute.
        EXPECT_EQ(leitor.xml().attributes().value(QLatin1String("nome")), QLatin1String("a > b = c"));
        QStringList vistos;
        // The call above entered `raiz`, so these calls give its children until its end tag. Every
        // child has to be consumed, by texto() or pular(), or the next call would look for
        // children inside it.
        while (leitor.proximoFilho()) {
            vistos << leitor.xml().name().toString();
            // texto() joins the CDATA section and the text after it, with the reference already
            // resolved; the tags inside the CDATA arrive as plain characters.
            if (leitor.xml().name() == QLatin1String("texto"))
                EXPECT_EQ(leitor.texto(), QString::fromUtf8(aninhados(33)) + QStringLiteral("Módulo & Município"));
            else
                leitor.pular();
        }
        EXPECT_EQ(vistos, QStringList({QStringLiteral("vazio"), QStringLiteral("vazio"), QStringLiteral("texto"),
                                       QStringLiteral("valor")}))
            << passo;
        EXPECT_EQ(leitor.proximo(), QXmlStreamReader::EndDocument);
    }
}

TEST(LeituraXML, ArquivosRecusadosAntesDeAbrir)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Blanks and accents in the name, because the refusal must repeat the path unharmed.
    const QString grande = pasta.filePath(QStringLiteral("Produção grande.xml"));
    {
        // The inner block destroys the QFile, which writes out its buffer, before the size is
        // looked at.
        QFile arquivo(grande);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("<r>" + QByteArray(2 << 20, ' ') + "</r>");
    }
    LimitesXML limites;
    limites.tamanhoMaximo = 1 << 20;
    // Runs the callable and gives the message of its refusal, or an empty text when nothing was
    // refused.
    const auto mensagem = [](const auto& abrir) {
        try {
            abrir();
        } catch (const ErroLeituraXML& erro) {
            return QString::fromStdString(erro.what());
        }
        return QString();
    };
    EXPECT_EQ(mensagem([&] { TLeitorXML leitor(grande, limites); }),
              QStringLiteral("O arquivo %1 passa de 1 MB, o maior tamanho aceito; nada foi lido.").arg(grande));
    // A device can be opened and read without end, so it has to be refused for its kind and not
    // for its size.
    EXPECT_EQ(mensagem([] { abrirArquivoXML(QStringLiteral("/dev/zero")); }),
              QStringLiteral("/dev/zero não é um arquivo comum."));
    EXPECT_TRUE(mensagem([&] { abrirArquivoXML(pasta.filePath(QStringLiteral("ausente.xml"))); })
                    .startsWith(QStringLiteral("Não foi possível abrir o arquivo ")));
    // The same 2 MB file passes under the default limits, so the first refusal came from the 1 MB
    // limit alone.
    EXPECT_EQ(mensagem([&] { TLeitorXML leitor(grande); }), QString());
}

TEST(LeituraXML, DocumentoInteiroSoPelaMesmaGuarda)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // Returns the path after the local QFile has been closed, so the document is complete on disk
    // when it is loaded.
    const auto gravar = [&](const char* nome, const QByteArray& conteudo) {
        QFile arquivo(pasta.filePath(QLatin1String(nome)));
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
        return arquivo.fileName();
    };
    QDomDocument documento;
    // The declared ISO-8859-1 is accepted on this route; TLeitorXMLDireto refuses it.
    carregarDocumentoXML(gravar("bom.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><sobre><versao>1.0.0</versao></sobre>"),
                         documento);
    EXPECT_EQ(documento.documentElement().firstChildElement(QStringLiteral("versao")).text(), QStringLiteral("1.0.0"));

    const QString comDTD = gravar("dtd.xml", "<!DOCTYPE sobre [<!ENTITY e \"x\">]><sobre><versao>&e;</versao></sobre>");
    EXPECT_THROW(carregarDocumentoXML(comDTD, documento), ErroLeituraXML);
    // Well-formed, so only the depth can be the reason; the next file has the opposite fault, a
    // wrong end tag at a small depth.
    EXPECT_THROW(carregarDocumentoXML(gravar("fundo.xml", aninhados(1000)), documento), ErroLeituraXML);
    EXPECT_THROW(carregarDocumentoXML(gravar("quebrado.xml", "<sobre><versao></sobre>"), documento), ErroLeituraXML);
}

namespace {

// What a reader makes of a document, walked the way the importers walk one:
// each element by its name, the text of those whose name starts with "t",
// the children of the others, up to the end of the document. A refusal is
// its message.
template <class Leitor, class Nome>
QString percorrerDocumento(Leitor& leitor, Nome nome)
{
    QString visto;
    // A lambda cannot call itself by name, so it receives itself as an argument in order to
    // recurse.
    const auto filhos = [&](const auto& proprio) -> void {
        while (leitor.proximoFilho()) {
            const QString elemento = nome(leitor);
            // `<r><tA>1</tA><e/></r>` becomes "[r[tA=1][e]]". Both branches below consume the
            // element to its end, so the next proximoFilho() stands at its sibling.
            visto += QLatin1Char('[') + elemento;
            if (elemento.startsWith(QLatin1Char('t')))
                visto += QLatin1Char('=') + leitor.texto();
            else
                proprio(proprio);
            visto += QLatin1Char(']');
        }
    };
    try {
        // Starts outside the root and goes on after it, so a fault behind the root, as in "<r/>x",
        // is reached too.
        filhos(filhos);
    } catch (const ErroLeituraXML& erro) {
        // Replaces what was gathered so far: for a refused document only the message is compared.
        visto = QString::fromStdString(erro.what());
    }
    return visto;
}

QString lidoPeloQt(const QString& arquivo)
{
    // percorrerDocumento catches refusals during the walk; this catch is for those raised while
    // the reader is being built.
    try {
        TLeitorXML leitor(arquivo);
        return percorrerDocumento(leitor, [](TLeitorXML& l) { return l.xml().name().toString(); });
    } catch (const ErroLeituraXML& erro) {
        return QString::fromStdString(erro.what());
    }
}

QString lidoDireto(const QString& arquivo, qint64 bloco)
{
    try {
        // `bloco` sets the size of the reader's blocks, which takes the place of AosPoucos here
        // because both readers open the file by its path.
        TLeitorXMLDireto leitor(arquivo, {}, bloco);
        return percorrerDocumento(leitor, [](TLeitorXMLDireto& l) {
            return QString::fromUtf8(l.nome().data(), qsizetype(l.nome().size()));
        });
    } catch (const ErroLeituraXML& erro) {
        return QString::fromStdString(erro.what());
    }
}

} // namespace

// The direct reader takes and refuses what QXmlStreamReader takes and
// refuses, reads the same texts and says the same of a fault, however its
// blocks cut the document.
TEST(LeituraXML, LeitorDiretoLeEOQtLeem)
{
    // No results are listed, since what lidoPeloQt makes of each document is the expected value.
    // The control character's literal is split after \x01 because the hexadecimal escape would
    // otherwise take the "b" as one more digit.
    const std::vector<std::pair<const char*, QByteArray>> casos = {
        // Sound documents.
        {"declaração e espaços", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n  <tA>1</tA>\n  <tB></tB>\n</r>\n"},
        {"declaração com aspas simples e standalone",
         "<?xml version='1.0' encoding='utf-8' standalone='yes' ?><r><t>x</t></r>"},
        {"sem declaração, com BOM", "\xEF\xBB\xBF<r><t>x</t></r>"},
        {"referências", "<r><t>&amp;&lt;&gt;&apos;&quot; &#65;&#x42;&#xe9;&#128512; Jo\xC3\xA3o</t></r>"},
        {"CDATA e comentários no texto", "<r><t>a<![CDATA[<b>&amp;]]]>b<!-- c -->c<?p d?>d</t></r>"},
        {"fins de linha", "<r><t>a\r\nb\rc\n</t><t2><![CDATA[x\r\ny]]></t2></r>"},
        {"elementos dentro do texto", "<r><t>a<i>b<j>c</j></i>d</t></r>"},
        {"vazios e atributos", "<r a=\"1\" b='&lt;&#34;>' c = \"2\"><e/><e x=\"/>\" /><tv/><f><tg x='1'/></f></r>"},
        {"nomes com pontos, hífens e acentos", "<r><t-a.b_c>1</t-a.b_c><\xC3\xA7\xC3\xA3o><tX>2</tX></\xC3\xA7\xC3\xA3o></r>"},
        {"prólogo e epílogo", "<?xml version=\"1.0\"?><!-- a --><?p?>\n<r/>\n<!-- b --><?q r?>\n\n"},
        {"marca final com espaço", "<r><t>1</t ></r >"},
        {"colchetes no texto", "<r><t>]] ]>]</t></r>"},
        // Documents that are not well-formed.
        {"vazio", ""},
        {"só a declaração", "<?xml version=\"1.0\"?>"},
        {"cortado", "<r><t>abc</t><t>de"},
        {"marca final trocada", "<r><t>a</u></r>"},
        {"marca final a mais", "<r></r></r>"},
        {"duas raízes", "<r/><s/>"},
        {"texto fora da raiz", "<r/>x"},
        {"texto antes da raiz", "x<r/>"},
        {"entidade não declarada", "<r><t>&e;</t></r>"},
        {"referência sem ponto e vírgula", "<r><t>&amp</t></r>"},
        {"referência a caractere proibido", "<r><t>&#0;</t></r>"},
        {"referência sem algarismos", "<r><t>&#x;</t></r>"},
        {"& solto", "<r><t>a & b</t></r>"},
        {"]]> no texto", "<r><t>a]]>b</t></r>"},
        {"caractere de controle", "<r><t>a\x01" "b</t></r>"},
        {"UTF-8 inválido", "<r><t>a\xC3(b</t></r>"},
        {"UTF-8 longo demais", "<r><t>\xC0\xAF</t></r>"},
        {"-- no comentário", "<r><!-- a -- b --></r>"},
        {"comentário sem fim", "<r><!-- a </r>"},
        {"atributo repetido", "<r a=\"1\" a=\"2\"/>"},
        {"atributo sem aspas", "<r a=1/>"},
        {"< no atributo", "<r a=\"<\"/>"},
        {"atributo colado", "<r a=\"1\"b=\"2\"/>"},
        {"declaração fora do início", "<r><?xml version=\"1.0\"?></r>"},
        {"declaração depois de espaço", " <?xml version=\"1.0\"?><r/>"},
        {"versão 2.0", "<?xml version=\"2.0\"?><r/>"},
        {"CDATA fora da raiz", "<![CDATA[x]]><r/>"},
        {"nome começando por algarismo", "<r><1a/></r>"},
        {"prefixo não declarado", "<p:r/>"},
        {"instrução com dois-pontos no alvo", "<r><t>a</t><?a:b c?></r>"},
        // What the guard refuses, the same way through either reader.
        {"DTD", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>"},
        {"fundo demais", aninhados(40)},
    };
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    int numero = 0;
    for (const auto& [caso, documento] : casos) {
        SCOPED_TRACE(caso);
        const QString arquivo = pasta.filePath(QStringLiteral("caso %1 ç.xml").arg(++numero));
        QFile saida(arquivo);
        ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
        saida.write(documento);
        // Both readers open the file anew by its path, so the bytes must have left the buffer by
        // then.
        saida.close();
        // Read once per document; the direct reader must give this same text for all five block
        // sizes.
        const QString esperado = lidoPeloQt(arquivo);
        for (qint64 bloco : {qint64(1), qint64(2), qint64(3), qint64(7), qint64(1 << 20)})
            EXPECT_EQ(lidoDireto(arquivo, bloco).toStdString(), esperado.toStdString()) << "blocos de " << bloco;
    }
}

// A document in another encoding is refused by its name, not read as UTF-8.
TEST(LeituraXML, LeitorDiretoSoLeUTF8)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    // The first document declares its encoding, and the message names it. The second has only a
    // UTF-16 byte order mark, and its length of 10 is given because the literal holds zero bytes
    // that would end it early.
    const struct {
        QByteArray documento;
        QString mensagem;
    } casos[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><t>Jo\xE3o</t></r>",
         QStringLiteral("O arquivo está codificado em ISO-8859-1; só se aceita UTF-8.")},
        {QByteArray("\xFF\xFE<\0r\0/\0>\0", 10), QStringLiteral("O arquivo não está em UTF-8, a única codificação aceita.")},
    };
    for (const auto& c : casos) {
        const QString arquivo = pasta.filePath(QStringLiteral("outra.xml"));
        QFile saida(arquivo);
        ASSERT_TRUE(saida.open(QIODevice::WriteOnly));
        saida.write(c.documento);
        saida.close();
        EXPECT_EQ(lidoDireto(arquivo, 1 << 20), c.mensagem);
    }
}
