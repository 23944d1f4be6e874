/*
 * Exercises the general helpers: identity numbers, dates, text formatting, lists, XML values and
 * MD5 sidecars. Most tests run a table of inputs and expected results through one loop, naming the
 * input when a check fails. The tests of the weekday and of the XML and MD5 files need
 * surroundings: the former installs a fixed clock in place of the platform, the latter share a
 * fixture with a temporary folder and a GUI application. The expected values also fix how a helper
 * fails, be it by false, an empty text, -1 or an exception, because callers meet a different one
 * from helper to helper.
 */
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// CNS

struct CasoTexto {
    // Converted with fromLatin1 by the loops that use it, so the tables keep to ASCII.
    const char* texto;
    bool esperado;
};

// The first 11 digits are weighted 15 down to 5 and the last four follow from the sum. For
// 10000000000 the sum is 15, the remainder by 11 is 4 and the digit is 11 - 4 = 7, giving "0007".
// For 10000000006 the sum is 45 and the digit would be 10, so 2 is added: 47 leaves 3, the digit
// is 8 and the ending becomes "0018".
TEST(ValidarCNS, RegraDefinitiva)
{
    const CasoTexto casos[] = {
        {"100000000000007", true},
        {"100000000080000", true},
        {"100000000060018", true},
        {"000000000090018", true},
        {"100000000060008", false},
        {"1000000000600010", false},
        {"100000000000006", false},
        {"10000000000007", false},
        {"1000000000000070", false},
        {"10000000000000X", false},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(validarCNS(QString::fromLatin1(caso.texto)), caso.esperado) << caso.texto;
}

TEST(ValidarCNS, NaoDigitoNoPisLevantaExcecao)
{
    // Only the first 11 characters are turned into numbers, so a letter, a blank or a missing
    // character among them throws. The table above shows the other side: an "X" in the fifteenth
    // place, or 14 digits, merely gives false.
    EXPECT_THROW(validarCNS(QStringLiteral("1000000000X0007")), std::invalid_argument);
    EXPECT_THROW(validarCNS(QStringLiteral(" 00000000000007")), std::invalid_argument);
    EXPECT_THROW(validarCNS(QStringLiteral("1000000")), std::invalid_argument);
    EXPECT_THROW(validarCNS(QString()), std::invalid_argument);
}

// All 15 digits are weighted 15 down to 1 and the sum must be a multiple of 11: 7 x 15 + 5 = 110
// passes, while 9 x 15 + 7 = 142 does not. A definitive number can pass as well, as
// 100000000000007 does with 15 + 7 = 22.
TEST(ValidarCNSProvisorio, SomaPonderadaMultiplaDeOnze)
{
    const CasoTexto casos[] = {
        {"700000000000005", true},
        {"800000000000001", true},
        {"900000000000008", true},
        {"100000000000007", true},
        {"900000000000007", false},
        {"700000000000050", false},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(validarCNSProvisorio(QString::fromLatin1(caso.texto)), caso.esperado) << caso.texto;

    // Every one of the 15 places enters the sum here, so a letter in the last place throws, where
    // validarCNS returns false. A missing last digit throws too.
    EXPECT_THROW(validarCNSProvisorio(QStringLiteral("70000000000000X")), std::invalid_argument);
    EXPECT_THROW(validarCNSProvisorio(QStringLiteral("70000000000000")), std::invalid_argument);
}

// ---------------------------------------------------------------------------
// Other checks

TEST(ValidarCPF, InteiroComOsDoisDigitosCertos)
{
    // Accepts 11 bare digits or the full mask with its marks in their places; "123-456-789.09" has
    // the right digits and is refused. A number of one repeated digit satisfies the arithmetic and
    // is still refused. Blank masks and the empty text give false, not an exception.
    const CasoTexto casos[] = {
        {"123.456.789-09", true},
        {"12345678909", true},
        {"987.654.321-00", true},
        // The first check digit's remainder is 10, which counts as 0.
        {"222.333.444-05", true},
        {"222.333.444-55", false},
        {"123.456.789-00", false},
        {"123.456.789-19", false},
        {"123.456.789-08", false},
        {"111.111.111-11", false},
        {"000.000.000-00", false},
        {"111.   .   -  ", false},
        {"   .   .   -  ", false},
        {"", false},
        {"1234567890", false},
        {"123456789090", false},
        {"123.456.789-0X", false},
        {"123-456-789.09", false},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(validarCPF(QString::fromLatin1(caso.texto)), caso.esperado) << '"' << caso.texto << '"';
}

// The last digit is the remainder of the first seven, taken as one number, divided by 11. 1234567
// = 11 x 112233 + 4, hence the final 4. 0000010 leaves 10, which counts as 0, and 0000110 leaves 0
// by itself. Blanks around the number are ignored.
TEST(ValidarDigitoMod11, OitoDigitosComRestoDezValendoZero)
{
    const CasoTexto casos[] = {
        {"12345674", true},
        {" 12345674 ", true},
        {"12345675", false},
        {"00000100", true},
        {"00000101", false},
        {"00001100", true},
        {"1234567", false},
        {"123456740", false},
        {"1234567X", false},
        {"12A45674", false},
        {"", false},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(validarDigitoMod11(QString::fromLatin1(caso.texto)), caso.esperado)
            << '"' << caso.texto << '"';
}

TEST(Conversoes, DataCurtaEInteiro32Bits)
{
    // Day first, with the day checked against the month and the year: 29 February exists in 2008
    // and not in 2009. The ISO form is not accepted.
    const CasoTexto datas[] = {
        {"05/03/2010", true},
        {"29/02/2008", true},
        {"29/02/2009", false},
        {"31/04/2010", false},
        {"03/13/2010", false},
        {"2010-03-05", false},
        {"", false},
    };
    for (const auto& caso : datas)
        EXPECT_EQ(isDataValida(QString::fromLatin1(caso.texto)), caso.esperado) << caso.texto;

    // The limit is that of a signed 32-bit integer, so 2147483647 is the last one taken.
    const CasoTexto inteiros[] = {
        {"123", true},
        {"-5", true},
        {"2147483647", true},
        {"2147483648", false},
        {"12a", false},
        {"1.5", false},
        {"", false},
    };
    for (const auto& caso : inteiros)
        EXPECT_EQ(isInteiro(QString::fromLatin1(caso.texto)), caso.esperado) << caso.texto;
}

// Only the space counts as blank; a tab does not. An "x" in place 255 is seen, but one in place
// 256, after 255 spaces, is beyond what is examined, so that text passes for empty.
TEST(IsVazio, SoBrancosNosPrimeiros255Caracteres)
{
    EXPECT_TRUE(isVazio(QString()));
    EXPECT_TRUE(isVazio(QStringLiteral("   ")));
    EXPECT_FALSE(isVazio(QStringLiteral("\t")));
    EXPECT_FALSE(isVazio(QStringLiteral("  a ")));
    EXPECT_FALSE(isVazio(QString(254, QLatin1Char(' ')) + QLatin1Char('x')));
    EXPECT_TRUE(isVazio(QString(255, QLatin1Char(' ')) + QLatin1Char('x')));
}

TEST(IsComandoSQL, LinhasEmBrancoEComentariosNaoSaoComandos)
{
    const CasoTexto casos[] = {
        {"  -- cria a tabela", false},
        {"/* bloco", false},
        {"\t*/", false},
        {"", false},
        {"   ", false},
        {"COMMIT;", true},
        {"  ALTER TABLE x ADD y INTEGER; -- novo", true},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(isComandoSQL(QString::fromLatin1(caso.texto)), caso.esperado) << caso.texto;
}

// ---------------------------------------------------------------------------
// SQL literals and file names

TEST(FormatosDataHora, LiteraisSQLENomeDeArquivo)
{
    // One-digit day, month, hour and minute show the padding. The 59 seconds show that the time is
    // cut to the minute and not rounded.
    const QDateTime manha(QDate(2010, 3, 5), QTime(8, 7, 59));
    const QDateTime noite(QDate(2010, 12, 31), QTime(23, 45));
    // Midnight of 30 December 1899 is day zero of Delphi's date type; the helpers treat it as no
    // date, just like an invalid QDateTime.
    const QDateTime zeroAntigo(QDate(1899, 12, 30), QTime(0, 0));

    // The SQL literal puts the month first, while the file name below puts the day first: 5 March
    // is '03/05/2010' in the one and 05032010 in the other.
    EXPECT_EQ(formatarDataSQL(manha), QStringLiteral("'03/05/2010'"));
    EXPECT_EQ(formatarDataSQL(noite), QStringLiteral("'12/31/2010'"));
    EXPECT_EQ(formatarDataSQL(QDate(2010, 3, 5)), QStringLiteral("'03/05/2010'"));
    EXPECT_EQ(formatarHoraSQL(manha), QStringLiteral("'08:07'"));
    EXPECT_EQ(formatarHoraSQL(noite), QStringLiteral("'23:45'"));
    EXPECT_EQ(formatarDataHoraArquivo(manha), QStringLiteral("05032010_0807"));
    EXPECT_EQ(formatarDataHoraArquivo(noite), QStringLiteral("31122010_2345"));

    // No date becomes the bare word null, without quotes, so that it can stand in a statement as
    // it is. The file name has no such word and comes back empty.
    for (const QDateTime& vazio : {QDateTime(), zeroAntigo}) {
        EXPECT_EQ(formatarDataSQL(vazio), QStringLiteral("null"));
        EXPECT_EQ(formatarHoraSQL(vazio), QStringLiteral("null"));
        EXPECT_EQ(formatarDataHoraArquivo(vazio), QString());
    }
    EXPECT_EQ(formatarDataSQL(QDate()), QStringLiteral("null"));
}

// ---------------------------------------------------------------------------
// Text helpers

TEST(AuxiliaresTexto, PreenchimentoCorteERemocao)
{
    EXPECT_EQ(removerCaracteres(QStringLiteral("03/2010"), QStringLiteral("/")), QStringLiteral("032010"));
    // The second argument is a set of characters and not a sequence: "-/" occurs nowhere in the
    // text, yet both characters are removed.
    EXPECT_EQ(removerCaracteres(QStringLiteral("1/2-3/4"), QStringLiteral("-/")), QStringLiteral("1234"));

    EXPECT_EQ(completarComZeros(QStringLiteral("42"), 5), QStringLiteral("00042"));
    // Zeros are only added; a text longer than the width comes back whole.
    EXPECT_EQ(completarComZeros(QStringLiteral("123456"), 3), QStringLiteral("123456"));

    EXPECT_EQ(replicarCaractere(QLatin1Char('*'), 3), QStringLiteral("***"));
    EXPECT_EQ(replicarCaractere(QLatin1Char('*'), 0), QString());

    // Unlike completarComZeros, this one also cuts, and it keeps the right end: "12345" at 3
    // becomes "345". Filling is done on the left too, with whatever character is given.
    EXPECT_EQ(ajustarTamanho(QStringLiteral("12345"), 3, QLatin1Char('0')), QStringLiteral("345"));
    EXPECT_EQ(ajustarTamanho(QStringLiteral("7"), 3, QLatin1Char('0')), QStringLiteral("007"));
    EXPECT_EQ(ajustarTamanho(QStringLiteral("abc"), 3, QLatin1Char('0')), QStringLiteral("abc"));
    EXPECT_EQ(ajustarTamanho(QStringLiteral("ab"), 4, QLatin1Char(' ')), QStringLiteral("  ab"));

    // Positions count from 1, so that 0 can mean not found: the last point of "a.b.c" has index 3
    // and position 4.
    EXPECT_EQ(ultimaPosicao(QStringLiteral("a.b.c"), QStringLiteral(".")), 4);
    EXPECT_EQ(ultimaPosicao(QStringLiteral(".abc"), QStringLiteral(".")), 1);
    EXPECT_EQ(ultimaPosicao(QStringLiteral("abc"), QStringLiteral(".")), 0);
}

// Two rules that never meet: numbers below 10 get a zero in front, and from 1000 on a point
// separates every three digits. INT_MAX covers the largest argument and three points in one
// number.
TEST(FormatarNumero, ZeroNaFrenteAte9EPontoNosMilhares)
{
    const struct {
        int numero;
        const char* esperado;
    } casos[] = {
        {0, "00"},
        {7, "07"},
        {9, "09"},
        {10, "10"},
        {999, "999"},
        {1000, "1.000"},
        {1234, "1.234"},
        {12345, "12.345"},
        {123456, "123.456"},
        {1234567, "1.234.567"},
        {INT_MAX, "2.147.483.647"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(formatarNumero(caso.numero), QString::fromLatin1(caso.esperado)) << caso.numero;
}

TEST(GetIndiceItem, ComparaOCodigoAntesDoPrimeiroHifen)
{
    // "12" appears twice and the first index wins. The item with "Pré-natal" has a second hyphen,
    // which must not move the end of its code.
    const QStringList lista = {QStringLiteral("1 - a"), QStringLiteral("12 - b"),
                               QStringLiteral("5 - Pré-natal"), QStringLiteral("12 - repetido")};
    EXPECT_EQ(getIndiceItem(QStringLiteral("12"), &lista), 1);
    // The whole code is compared, without the blank before the hyphen: "1" finds "1 - a" and would
    // not be satisfied by the beginning of "12".
    EXPECT_EQ(getIndiceItem(QStringLiteral("1"), &lista), 0);
    EXPECT_EQ(getIndiceItem(QStringLiteral("5"), lista), 2);
    EXPECT_EQ(getIndiceItem(QStringLiteral("Pré"), lista), -1);
    EXPECT_EQ(getIndiceItem(QStringLiteral("3"), lista), -1);
    // The overload that takes a pointer treats a null list as one without the item.
    EXPECT_EQ(getIndiceItem(QStringLiteral("1"), nullptr), -1);
}

// ---------------------------------------------------------------------------
// Weekday

// Only the clock matters here; anything else the code asks of it is a fault.
class RelogioFixo : public Plataforma {
public:
    explicit RelogioFixo(QDateTime agora) : agora_(std::move(agora)) {}
    // falhar() records the failure and hands back a neutral value, so the code under test goes on
    // and the test still ends as failed.
    QMessageBox::StandardButton mostrarMensagem(const Mensagem&) override { return falhar(QMessageBox::NoButton); }
    int executarDialogo(QDialog&) override { return falhar(0); }
    QString escolher(QWidget*, const Escolha&) override { return falhar(QString()); }
    bool escolherImpressora(QWidget*, QPrinter&) override { return falhar(false); }
    ResultadoProcesso executarProcesso(const ChamadaProcesso&) override { return falhar(ResultadoProcesso()); }
    bool iniciarProcesso(const ChamadaProcesso&) override { return falhar(false); }
    bool abrirDocumento(const QString&) override { return falhar(false); }
    QDateTime agora() override { return agora_; }
    // Returns nothing, so the failure is recorded here and not through falhar().
    void encerrarAplicacao() override { ADD_FAILURE() << "encerrarAplicacao inesperado"; }
    // Answered without a failure: asking whether the program is closing is harmless and has a
    // fixed reply.
    bool encerrando() const override { return false; }
    QString caminhoAplicacao() override { return falhar(QString()); }

private:
    // A template so that one body serves the different return types; the argument is what the
    // caller gets back.
    template <class T>
    T falhar(T valor)
    {
        ADD_FAILURE() << "uso inesperado da plataforma";
        return valor;
    }
    QDateTime agora_;
};

TEST(GetDiaDaSemana, NomesDeDomingoASabado)
{
    const char* const nomes[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                                 "quinta-feria", "sexta-feira",   "sábado"};
    // 2 January 2011 was a Sunday, so adding i days goes through the names in order up to Saturday
    // the 8th.
    const QDate domingo(2011, 1, 2);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(getDiaDaSemana(domingo.addDays(i)), QString::fromUtf8(nomes[i])) << i;
}

TEST(GetDiaDaSemana, HojeVemDoRelogioDoPrograma)
{
    // Two different days, so one of them is not the machine's today.
    const struct {
        QDate hoje;
        const char* nome;
    } casos[] = {{QDate(2011, 1, 6), "quinta-feria"}, {QDate(2011, 1, 8), "sábado"}};
    for (const auto& caso : casos) {
        // instalar() gives back the platform that was in place. It is put back right after the
        // call, before the check, so the next round and the tests that follow do not see the fixed
        // clock.
        auto anterior = Plataforma::instalar(std::make_unique<RelogioFixo>(QDateTime(caso.hoje, QTime(23, 59))));
        const QString hoje = getDiaDaSemana();
        Plataforma::instalar(std::move(anterior));
        EXPECT_EQ(hoje, QString::fromUtf8(caso.nome));
    }
}

// ---------------------------------------------------------------------------
// Dates

TEST(CalcularDiferencaDatas, AnosMesesEDiasRestantes)
{
    // Equal dates give zeros, and so does a pair in the wrong order: the last row yields no
    // negative number.
    const struct {
        QDate anterior;
        QDate posterior;
        int anos, meses, dias;
    } casos[] = {
        {QDate(2008, 2, 29), QDate(2009, 2, 28), 0, 11, 28},
        {QDate(2008, 2, 29), QDate(2009, 3, 1), 1, 0, 1},
        {QDate(1980, 5, 15), QDate(2010, 5, 15), 30, 0, 0},
        {QDate(1980, 5, 15), QDate(2010, 5, 14), 29, 11, 30},
        {QDate(2010, 1, 31), QDate(2010, 3, 31), 0, 1, 28},
        {QDate(2010, 12, 31), QDate(2011, 1, 1), 0, 0, 1},
        {QDate(2010, 3, 5), QDate(2010, 3, 5), 0, 0, 0},
        {QDate(2010, 3, 6), QDate(2010, 3, 5), 0, 0, 0},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.anterior.toString(Qt::ISODate).toStdString() + " -> "
                     + caso.posterior.toString(Qt::ISODate).toStdString());
        // Starting at -1, a value the table never expects, shows that all three outputs are
        // written even when the result is zero.
        int anos = -1, meses = -1, dias = -1;
        calcularDiferencaDatas(caso.anterior, caso.posterior, anos, meses, dias);
        EXPECT_EQ(anos, caso.anos);
        EXPECT_EQ(meses, caso.meses);
        EXPECT_EQ(dias, caso.dias);
    }
}

// Read as Qt's general parser reads the format: two, two and four ASCII
// digits, a date that exists, nothing before or after.
TEST(LerDataDDMMAAAA, LeComoQDateFromStringNoFormatoDDMMYYYY)
{
    // ":" and "/" are the ASCII neighbours of "9" and "0", so they catch a digit test that is off
    // by one. The row with \xef\xbc\x94 holds a full-width 4, a digit to Unicode but not an ASCII
    // one. Year 0000 fails because QDate has no year zero.
    const struct {
        const char* texto;
        QDate data;
    } casos[] = {
        {"04/03/2010", QDate(2010, 3, 4)},
        {"29/02/2000", QDate(2000, 2, 29)},
        {"31/12/9999", QDate(9999, 12, 31)},
        {"01/03/0001", QDate(1, 3, 1)},
        // what no calendar has
        {"29/02/1900", QDate()},
        {"31/04/2010", QDate()},
        {"00/01/2010", QDate()},
        {"01/13/2010", QDate()},
        {"01/00/2010", QDate()},
        {"01/03/0000", QDate()},
        // other widths, separators, signs, blanks, digits
        {"4/03/2010", QDate()},
        {"04/3/2010", QDate()},
        {"04/03/10", QDate()},
        {"04/03/02010", QDate()},
        {"+4/03/2010", QDate()},
        {"04/03/-201", QDate()},
        {"04-03-2010", QDate()},
        {"04/03-2010", QDate()},
        {"0:/03/2010", QDate()},
        {"04/03/201/", QDate()},
        {" 04/03/2010", QDate()},
        {"04/03/2010 ", QDate()},
        {"4 /03/2010", QDate()},
        {"0\xef\xbc\x94/03/2010", QDate()},
        {"", QDate()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.texto);
        // UTF-8 and not Latin-1, or the full-width digit would arrive as three unrelated
        // characters.
        const QString texto = QString::fromUtf8(caso.texto);
        EXPECT_EQ(lerDataDDMMAAAA(texto), caso.data);
        // Asks Qt for the same text, so the table cannot drift away from the behaviour the helper
        // has to match.
        EXPECT_EQ(lerDataDDMMAAAA(texto), QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")));
    }
}

TEST(CalcularIdadeEmAnos, AnosInteirosAteADataDoAtendimento)
{
    // The difference of the years, less one while the month and day of the birthday are still
    // ahead. From 31/12/2000 to 01/01/2011 that is 11 - 1 = 10. From 31/01/2000 to 01/02/2010 the
    // later month decides although the day is smaller, so 10 stands. -1 is kept for no age, as 0
    // is a valid one.
    const struct {
        QDate nascimento;
        QDate data;
        int idade;
    } casos[] = {
        // the birthday completes the year; the day before does not
        {QDate(2000, 12, 17), QDate(2026, 12, 17), 26},
        {QDate(2000, 12, 17), QDate(2026, 12, 16), 25},
        {QDate(2000, 6, 1), QDate(2001, 6, 1), 1},
        {QDate(2000, 6, 1), QDate(2001, 5, 31), 0},
        // leap days in between change nothing
        {QDate(1980, 3, 5), QDate(2010, 3, 5), 30},
        {QDate(1980, 3, 5), QDate(2010, 3, 4), 29},
        {QDate(1999, 3, 1), QDate(2000, 2, 29), 0},
        {QDate(1999, 3, 1), QDate(2000, 3, 1), 1},
        // born on 29 February: 1 March of a common year, the day itself in a leap year
        {QDate(2000, 2, 29), QDate(2027, 2, 28), 26},
        {QDate(2000, 2, 29), QDate(2027, 3, 1), 27},
        {QDate(2000, 2, 29), QDate(2028, 2, 28), 27},
        {QDate(2000, 2, 29), QDate(2028, 2, 29), 28},
        // a later month, an earlier day of the month
        {QDate(2000, 1, 31), QDate(2010, 2, 1), 10},
        {QDate(2000, 12, 31), QDate(2011, 1, 1), 10},
        // born that day
        {QDate(2010, 3, 5), QDate(2010, 3, 5), 0},
        // no age: a date before the birth, a date that is none
        {QDate(2010, 3, 6), QDate(2010, 3, 5), -1},
        {QDate(), QDate(2010, 3, 5), -1},
        {QDate(2010, 3, 5), QDate(), -1},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nascimento.toString(Qt::ISODate).toStdString() + " -> "
                     + caso.data.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(calcularIdadeEmAnos(caso.nascimento, caso.data), caso.idade);
    }
}

// ---------------------------------------------------------------------------
// Lists

struct Contado {
    explicit Contado(int& destruidos) : destruidos_(destruidos) {}
    ~Contado() { ++destruidos_; }
    // A reference to the test's counter, so the count survives the objects; the counter must
    // outlive all of them.
    int& destruidos_;
};

TEST(LiberarLista, LiberaOsObjetosEEsvaziaALista)
{
    int destruidos = 0;
    std::vector<std::unique_ptr<Contado>> lista;
    for (int i = 0; i < 3; ++i)
        lista.push_back(std::make_unique<Contado>(destruidos));

    // Takes the address of the list. The three objects must be gone when it returns, not only when
    // the vector goes out of scope.
    liberarLista(&lista);
    EXPECT_TRUE(lista.empty());
    EXPECT_EQ(destruidos, 3);

    // A null list is accepted; there is nothing to check but that the call returns.
    std::vector<std::unique_ptr<Contado>>* nenhuma = nullptr;
    liberarLista(nenhuma);
}

// ---------------------------------------------------------------------------
// Files: XML values and MD5 sidecars

class ArquivosTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the fixture, and leaves an application that already
    // exists alone.
    static void SetUpTestSuite()
    {
        // The hourglass needs a GUI application; it lives until the program ends
        // because other tests of this program may use it too.
        if (!QCoreApplication::instance()) {
            // QApplication takes argc by reference and keeps using argc and argv while it lives,
            // so they are static and not locals of this function. The name is a char array because
            // argv holds pointers to writable text.
            static int argc = 1;
            static char nome[] = "tests_core";
            static char* argv[] = {nome, nullptr};
            new QApplication(argc, argv);
        }
    }

    // A fatal failure here keeps the test body from running without a folder.
    void SetUp() override { ASSERT_TRUE(pasta_.isValid()); }

    QString caminho(const QString& nome) const { return pasta_.filePath(nome); }

    // Opening for writing empties an existing file, so a second call with the same name replaces
    // the content; the MD5 tests depend on that. The file is closed before the caller uses the
    // returned path.
    QString gravar(const QString& nome, const QByteArray& conteudo) const
    {
        QFile arquivo(caminho(nome));
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
        return arquivo.fileName();
    }

    static QByteArray ler(const QString& arquivo)
    {
        QFile entrada(arquivo);
        EXPECT_TRUE(entrada.open(QIODevice::ReadOnly)) << arquivo.toStdString();
        return entrada.readAll();
    }

    // Named apart from the application name, which has blanks and accents.
    QTemporaryDir pasta_{QDir::tempPath() + QStringLiteral("/korva-teste-XXXXXX")};
};

// Tests write this with toLatin1(), which makes the bytes agree with the declared encoding.
// `versao` appears twice, only the first has a `data`, and `outro` has a `numero` of its own: the
// tests use these to tell which parent and which child were taken.
const QString kSobre = QStringLiteral(
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<!-- versões do sistema -->\n"
    "<sobre>\n"
    "  <nome>Módulo Município</nome>\n"
    "  <versao><numero>1.0.0</numero><data>01/02/2011</data></versao>\n"
    "  <outro><numero>9</numero></outro>\n"
    "  <versao><numero>1.0.1</numero></versao>\n"
    "</sobre>\n");

TEST_F(ArquivosTest, ValidadeELeituraDeElemento)
{
    const QString sobre = gravar(QStringLiteral("sobre.xml"), kSobre.toLatin1());
    const QString quebrado = gravar(QStringLiteral("quebrado.xml"), "<sobre><nome>x</sobre>");
    const QString ausente = caminho(QStringLiteral("ausente.xml"));

    EXPECT_TRUE(isXMLValido(sobre));
    EXPECT_FALSE(isXMLValido(quebrado));
    EXPECT_FALSE(isXMLValido(ausente));

    // A value left over from before, so that an empty result proves the helper cleared it. Here a
    // missing element, a broken file and an absent file all end in an empty value; lerValorXML
    // throws for the last two.
    QString valor = QStringLiteral("antigo");
    lerElementoXML(sobre, QStringLiteral("nome"), valor);
    EXPECT_EQ(valor, QStringLiteral("Módulo Município"));
    for (const auto& [arquivo, elemento] : {std::pair{sobre, QStringLiteral("inexistente")},
                                            std::pair{quebrado, QStringLiteral("nome")},
                                            std::pair{ausente, QStringLiteral("nome")}}) {
        valor = QStringLiteral("antigo");
        lerElementoXML(arquivo, elemento, valor);
        EXPECT_TRUE(valor.isEmpty()) << arquivo.toStdString();
    }
}

TEST_F(ArquivosTest, LerValorFicaComOUltimoPaiEMostraAmpulheta)
{
    const QString sobre = gravar(QStringLiteral("sobre.xml"), kSobre.toLatin1());

    bool atendeuEventos = false;
    Qt::CursorShape cursorDuranteALeitura = Qt::ArrowCursor;
    // The timer can fire only if lerValorXML processes events while it works. Its callback then
    // notes the override cursor in force at that moment, which cannot be seen from outside the
    // call.
    QTimer::singleShot(0, [&] {
        atendeuEventos = true;
        if (const QCursor* cursor = QGuiApplication::overrideCursor())
            cursorDuranteALeitura = cursor->shape();
    });

    QString valor;
    lerValorXML(sobre, QStringLiteral("versao"), QStringLiteral("numero"), valor);
    EXPECT_EQ(valor, QStringLiteral("1.0.1"));
    EXPECT_TRUE(atendeuEventos);
    EXPECT_EQ(cursorDuranteALeitura, Qt::WaitCursor);
    // No override is left, so the cursor that was set during the reading was also taken back.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    valor = QStringLiteral("antigo");
    // Only the first `versao` has a `data`. The last parent decides even when it lacks the child,
    // so the result is empty and not 01/02/2011.
    lerValorXML(sobre, QStringLiteral("versao"), QStringLiteral("data"), valor);
    EXPECT_TRUE(valor.isEmpty());
    lerValorXML(sobre, QStringLiteral("inexistente"), QStringLiteral("numero"), valor);
    EXPECT_TRUE(valor.isEmpty());
}

// Both a broken and an absent file throw, and the hourglass must be gone after the exceptions too,
// or the program would keep it on screen.
TEST_F(ArquivosTest, LerValorDeArquivoInvalidoLevantaERestauraOCursor)
{
    const QString quebrado = gravar(QStringLiteral("quebrado.xml"), "<sobre>");
    QString valor;
    EXPECT_THROW(lerValorXML(quebrado, QStringLiteral("versao"), QStringLiteral("numero"), valor),
                 std::runtime_error);
    EXPECT_THROW(lerValorXML(caminho(QStringLiteral("ausente.xml")), QStringLiteral("versao"),
                             QStringLiteral("numero"), valor),
                 std::runtime_error);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ArquivosTest, GravarValorTrocaOFilhoEmCadaPaiEPreservaORestante)
{
    const QString sobre = gravar(QStringLiteral("sobre.xml"), kSobre.toLatin1());
    // The "ã" is one byte in Latin-1 and two in UTF-8, which lets the checks on the raw bytes tell
    // in which encoding the file was written.
    const QString novo = QStringLiteral("2.0 revisão");

    ASSERT_TRUE(gravarValorXML(sobre, QStringLiteral("versao"), QStringLiteral("numero"), novo));

    // Still Latin-1, as the declaration says, with the comment kept.
    const QByteArray bytes = ler(sobre);
    EXPECT_TRUE(bytes.contains(novo.toLatin1()));
    EXPECT_FALSE(bytes.contains(novo.toUtf8()));
    EXPECT_TRUE(bytes.contains(QStringLiteral("versões do sistema").toLatin1()));

    QDomDocument documento;
    ASSERT_TRUE(documento.setContent(bytes));
    const QDomElement raiz = documento.documentElement();
    EXPECT_EQ(raiz.firstChildElement(QStringLiteral("nome")).text(), QStringLiteral("Módulo Município"));
    // The `numero` under `outro` keeps its 9: only children of the named parent are replaced.
    EXPECT_EQ(raiz.firstChildElement(QStringLiteral("outro")).firstChildElement().text(), QStringLiteral("9"));
    int versoes = 0;
    for (QDomElement versao = raiz.firstChildElement(QStringLiteral("versao")); !versao.isNull();
         versao = versao.nextSiblingElement(QStringLiteral("versao"))) {
        ++versoes;
        // One `numero` and in last place: the old one is removed and the new one added at the end.
        // In the first `versao` it therefore moves from before `data` to after it.
        EXPECT_EQ(versao.elementsByTagName(QStringLiteral("numero")).size(), 1);
        EXPECT_EQ(versao.lastChildElement().tagName(), QStringLiteral("numero"));
        EXPECT_EQ(versao.lastChildElement().text(), novo);
    }
    EXPECT_EQ(versoes, 2);
    EXPECT_EQ(raiz.firstChildElement(QStringLiteral("versao")).firstChildElement(QStringLiteral("data")).text(),
              QStringLiteral("01/02/2011"));

    QString lido;
    lerValorXML(sobre, QStringLiteral("versao"), QStringLiteral("numero"), lido);
    EXPECT_EQ(lido, novo);
}

TEST_F(ArquivosTest, GravarValorEmArquivoInvalidoNaoMexeNele)
{
    // The root is never closed, so the file cannot be parsed. The helper must return false with
    // the bytes as they were, and must not create the absent file either.
    const QByteArray conteudo = "<sobre><versao><numero>1</numero></versao>";
    const QString quebrado = gravar(QStringLiteral("quebrado.xml"), conteudo);

    EXPECT_FALSE(gravarValorXML(quebrado, QStringLiteral("versao"), QStringLiteral("numero"), QStringLiteral("2")));
    EXPECT_EQ(ler(quebrado), conteudo);
    EXPECT_FALSE(gravarValorXML(caminho(QStringLiteral("ausente.xml")), QStringLiteral("versao"),
                                QStringLiteral("numero"), QStringLiteral("2")));
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("ausente.xml"))));
}

TEST_F(ArquivosTest, SidecarMD5GeradoEVerificado)
{
    const QString dados = gravar(QStringLiteral("tabela.zip"), "abc");
    const QString sidecar = caminho(QStringLiteral("tabela.md5"));
    // A longer sidecar is there beforehand; the exact comparison below fails if any of its 100
    // characters remain.
    gravar(QStringLiteral("tabela.md5"), QByteArray(100, 'x'));

    gerarArquivoMD5(dados);
    // The sidecar takes the name of the data file with the extension changed to md5, and holds the
    // 32 digits in capitals with no line break.
    EXPECT_EQ(ler(sidecar), QByteArray("900150983CD24FB0D6963F7D28E17F72"));
    EXPECT_TRUE(verificarArquivoMD5(dados, sidecar));

    // Only the first line counts, without its carriage return; what follows it is ignored.
    gravar(QStringLiteral("outro.md5"), "900150983CD24FB0D6963F7D28E17F72\r\nresto\r\n");
    EXPECT_TRUE(verificarArquivoMD5(dados, caminho(QStringLiteral("outro.md5"))));
    // The comparison is sensitive to case, so the right digest in small letters does not match.
    gravar(QStringLiteral("minusculo.md5"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_FALSE(verificarArquivoMD5(dados, caminho(QStringLiteral("minusculo.md5"))));

    // The data changes while the sidecar stays, which is an ordinary mismatch: false, and no
    // exception.
    gravar(QStringLiteral("tabela.zip"), "abd");
    EXPECT_FALSE(verificarArquivoMD5(dados, sidecar));
}

TEST_F(ArquivosTest, SidecarMD5ComArquivoAusenteLevanta)
{
    const QString ausente = caminho(QStringLiteral("ausente.zip"));
    const QString dados = gravar(QStringLiteral("tabela.zip"), "abc");

    // The failure must not leave a sidecar behind for data that was never read.
    EXPECT_THROW(gerarArquivoMD5(ausente), std::runtime_error);
    EXPECT_FALSE(QFile::exists(caminho(QStringLiteral("ausente.md5"))));
    EXPECT_THROW(verificarArquivoMD5(dados, caminho(QStringLiteral("ausente.md5"))), std::runtime_error);
    // Puts a valid sidecar in place, so that the next exception can only come from the absent data
    // file.
    gerarArquivoMD5(dados);
    EXPECT_THROW(verificarArquivoMD5(ausente, caminho(QStringLiteral("tabela.md5"))), std::runtime_error);
}

// A sidecar is read only as far as a digest can go: a first line of 400 MB
// or a sidecar that never ends (a device) costs nothing.
TEST_F(ArquivosTest, SidecarMD5LidoSoAteOTamanhoDeUmDigest)
{
    const QString dados = gravar(QStringLiteral("tabela.zip"), "abc");
    const QByteArray digest = "900150983CD24FB0D6963F7D28E17F72";
    // The first 32 characters are the right digest but the line goes on, so it must not be
    // accepted for its beginning. With a line break after the digest, in the next sidecar, the
    // same 8 MB do no harm.
    gravar(QStringLiteral("longo.md5"), digest + QByteArray(8 << 20, '0'));
    EXPECT_FALSE(verificarArquivoMD5(dados, caminho(QStringLiteral("longo.md5"))));
    gravar(QStringLiteral("resto.md5"), digest + "\r\n" + QByteArray(8 << 20, '0'));
    EXPECT_TRUE(verificarArquivoMD5(dados, caminho(QStringLiteral("resto.md5"))));

    // A device in the place of the sidecar or of the file itself.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), caminho(QStringLiteral("zero.md5"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), caminho(QStringLiteral("zero.zip"))));
    gravar(QStringLiteral("bom.md5"), digest);
    EXPECT_THROW(verificarArquivoMD5(dados, caminho(QStringLiteral("zero.md5"))), std::runtime_error);
    EXPECT_THROW(verificarArquivoMD5(caminho(QStringLiteral("zero.zip")), caminho(QStringLiteral("bom.md5"))),
                 std::runtime_error);
    // The same sidecar with the real data file passes, so the exception before it was due to the
    // device.
    EXPECT_TRUE(verificarArquivoMD5(dados, caminho(QStringLiteral("bom.md5"))));
}

// The marker files and about.xml are read through the guard of every
// outside XML file: a DTD and its entities are never expanded.
TEST_F(ArquivosTest, ValoresDeXMLComDTDNaoSaoLidos)
{
    // Expanded, `&b;` would give 10 x 10 = 100 letters, small enough to load without trouble; the
    // refusal is for the DTD itself. Each helper reports it in its usual way: false, an emptied
    // value, an exception, or false with the file left byte for byte as it was.
    const QString bomba = gravar(QStringLiteral("bomba.xml"),
                                 "<?xml version=\"1.0\"?><!DOCTYPE s [<!ENTITY a \"aaaaaaaaaa\">"
                                 "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
                                 "<s><versao><numero>&b;</numero></versao><nome>&b;</nome></s>");
    EXPECT_FALSE(isXMLValido(bomba));
    QString valor = QStringLiteral("antigo");
    lerElementoXML(bomba, QStringLiteral("nome"), valor);
    EXPECT_TRUE(valor.isEmpty());
    EXPECT_THROW(lerValorXML(bomba, QStringLiteral("versao"), QStringLiteral("numero"), valor), std::runtime_error);
    const QByteArray antes = ler(bomba);
    EXPECT_FALSE(gravarValorXML(bomba, QStringLiteral("versao"), QStringLiteral("numero"), QStringLiteral("2")));
    EXPECT_EQ(ler(bomba), antes);
}

TEST(CompararTextos, IguaisSoComMesmoTamanhoECaracteres)
{
    const QString digest = QStringLiteral("900150983CD24FB0D6963F7D28E17F72");
    EXPECT_TRUE(compararTextos(digest, QStringLiteral("900150983CD24FB0D6963F7D28E17F72")));
    EXPECT_FALSE(compararTextos(digest, QStringLiteral("900150983CD24FB0D6963F7D28E17F73")));
    // The longer text begins with the whole digest, so the lengths have to be compared as well.
    EXPECT_FALSE(compararTextos(digest, digest + QLatin1Char('2')));
    EXPECT_TRUE(compararTextos(QString(), QString()));

    QString longo(10000, QLatin1Char('a'));
    QString quaseIgual = longo;
    // The only difference is in the last of 10,000 characters, so a comparison that stops short of
    // the end would call the two equal.
    quaseIgual[9999] = QLatin1Char('b');
    EXPECT_TRUE(compararTextos(longo, QString(10000, QLatin1Char('a'))));
    EXPECT_FALSE(compararTextos(longo, quaseIgual));
}

} // namespace
