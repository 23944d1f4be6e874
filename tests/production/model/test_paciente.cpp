/*
 * Exercises the patient model against a Firebird test database: saving, the reads and their order,
 * the messages for refused input or a failing read, the age, and one block of an update script.
 * Patients come from paciente(), go in through inserir() and are read back through TPaciente or by
 * direct SQL through ambiente, so a read is not judged only by the write that fed it. Message
 * boxes land in plataforma().mensagens and pile up within a test. A test that counts them after an
 * earlier box must therefore clear the list first.
 */
#include "core/db/unitConexaoFirebird.h"
#include "core/db/unitFirebirdDAO.h"
#include "core/db/unitScriptAtualizacao.h"
#include "core/model/unitAtualizarBanco.h"
#include "production/model/unitPaciente.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/FalhasEntidade.h"

#include <QFile>
#include <QLocale>
#include <QSqlQuery>

namespace {

// Both numbers have 15 digits, the form that the save asks for in its message on a bad CNS. Most
// tests tell their patients apart by these two alone.
const QString cnsAna = QStringLiteral("898001160660008");
const QString cnsBia = QStringLiteral("898001160660016");

// Builds a patient that the save accepts as it stands, so a test spoils or changes only the field
// it is about. No code is set, which leaves the save to assign one. A null tipoLogradouro stands
// for a patient without a street type, while the rest of the address stays filled in.
TPaciente paciente(const QString& cns, const QString& nome, const QString& tipoLogradouro = QStringLiteral("81"))
{
    TPaciente p;
    p.setCNS(cns);
    p.setNome(nome);
    p.setDataNascimento(QStringLiteral("05/03/1980"));
    p.setSexo(QStringLiteral("F"));
    p.setRacaCor(QStringLiteral("03"));
    p.setEtnia(QString());
    p.getMunicipio().setCodigo(QStringLiteral("431490"));
    p.getTipoLogradouro().setCodigo(tipoLogradouro);
    p.setEndereco(QStringLiteral("DAS FLORES"));
    p.setNumero(QStringLiteral("120"));
    p.setBairro(QStringLiteral("CENTRO"));
    p.setTelefone(QStringLiteral("5133334444"));
    p.setComplemento(QStringLiteral("APTO 2"));
    p.setEmail(QStringLiteral("ana@exemplo.com.br"));
    p.setCEP(QStringLiteral("90010000"));
    return p;
}

// Saves and hands back the code the save returned. EXPECT_NO_THROW records a failure and goes on,
// so the test continues after an exception.
int inserir(const TPaciente& p)
{
    // Stays at -1 when the save throws, a value that none of the expected codes has.
    int codigo = -1;
    EXPECT_NO_THROW(codigo = TPaciente::inserirPaciente(&p));
    return codigo;
}

using Paciente = TesteComBanco;

// A second save under a known CNS must rewrite the existing row and return the code that row
// already has.
TEST_F(Paciente, MesmoCnsDuasVezesFicaUmaLinhaComSeuPrimeiroCodigo)
{
    // An empty table gives 0, so the first patient gets code 1. A failed read gives -1 instead, as
    // FalhasDoBancoNasLeituras checks.
    EXPECT_EQ(TPaciente::getMaxCodigo(), 0);
    EXPECT_EQ(inserir(paciente(cnsAna, QStringLiteral("ANA"))), 1);
    EXPECT_EQ(inserir(paciente(cnsBia, QStringLiteral("BIA"))), 2);

    // The object carries code 7, yet the save must answer 1: the row is found by its CNS and the
    // code in the object does not count.
    TPaciente outraVez = paciente(cnsAna, QStringLiteral("ANA PAULA"));
    outraVez.setCodigo(QStringLiteral("7"));
    outraVez.setBairro(QStringLiteral("MOINHOS"));
    EXPECT_EQ(inserir(outraVez), 1);
    // Counted by SQL, since a read by CNS returns a single patient and would not reveal a second
    // row.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM paciente WHERE cns = ?"), {cnsAna}).toInt(), 1);
    const auto lido = TPaciente::buscarPacientes(cnsAna);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->getCodigo(), QStringLiteral("1"));
    EXPECT_EQ(lido->getNome(), QStringLiteral("ANA PAULA"));
    EXPECT_EQ(lido->getBairro(), QStringLiteral("MOINHOS"));
    EXPECT_EQ(TPaciente::obterCodigoDoPaciente(cnsAna), QStringLiteral("1"));
    // The highest code is still 2. Either a new row for the repeated CNS or a row moved to code 7
    // would have raised it.
    EXPECT_EQ(TPaciente::getMaxCodigo(), 2);
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// A database from before the CNS was unique may hold it twice: the patient
// saved again keeps the lowest of its codes, whatever codes come between.
TEST_F(Paciente, CnsGuardadoDuasVezesFicaComOMenorCodigo)
{
    // With the constraint in place the second row of each CNS below would be refused by the
    // database.
    ambiente->executar(QStringLiteral("ALTER TABLE paciente DROP CONSTRAINT uq_paciente_cns"));
    // Ana gets 5 and then 3, Bia 1 and then 4. Taking the first row written would answer 5 for
    // Ana, and taking the last would answer 4 for Bia, so only the lowest code satisfies both
    // checks. The first pair spells out its type because the braces of the others take theirs from
    // it.
    for (const auto& [codigo, cns] : {std::pair{5, cnsAna}, {3, cnsAna}, {1, cnsBia}, {4, cnsBia}})
        ambiente->executar(QStringLiteral("INSERT INTO paciente (cod, cns, nome) VALUES (?, ?, 'ANTIGO')"),
                           {codigo, cns});
    EXPECT_EQ(inserir(paciente(cnsAna, QStringLiteral("ANA"))), 3);
    EXPECT_EQ(inserir(paciente(cnsBia, QStringLiteral("BIA"))), 1);
    // Both rows of Ana's CNS, 3 and 5, receive the new data, although only the lower code is
    // returned.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM paciente WHERE nome = 'ANA'")).toInt(), 2);
}

// Saving a registered patient without a street type must leave the stored address alone and still
// update the other fields.
TEST_F(Paciente, SemTipoDeLogradouroOEnderecoGravadoFica)
{
    inserir(paciente(cnsAna, QStringLiteral("ANA")));
    // The null third argument replaces the default street type "81". The address fields are then
    // blanked too, so a save that wrote them would wipe what the first one stored.
    TPaciente semEndereco = paciente(cnsAna, QStringLiteral("ANA"), QString());
    semEndereco.setEndereco(QString());
    semEndereco.setNumero(QString());
    semEndereco.setBairro(QString());
    semEndereco.setCEP(QString());
    // One field outside the address changes as well. Without it, a save that wrote nothing at all
    // would pass the address checks below.
    semEndereco.setSexo(QStringLiteral("M"));
    inserir(semEndereco);
    // Code 1 is the one the first save took on the empty table.
    const auto lido = TPaciente::consultarPaciente(QStringLiteral("1"));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->getSexo(), QStringLiteral("M"));
    EXPECT_EQ(lido->getTipoLogradouro().getCodigo(), QStringLiteral("81"));
    EXPECT_EQ(lido->getEndereco(), QStringLiteral("DAS FLORES"));
    EXPECT_EQ(lido->getNumero(), QStringLiteral("120"));
    EXPECT_EQ(lido->getBairro(), QStringLiteral("CENTRO"));
    EXPECT_EQ(lido->getCEP(), QStringLiteral("90010000"));

    // A new patient without a street type has no address.
    inserir(paciente(cnsBia, QStringLiteral("BIA"), QString()));
    // The object did carry "DAS FLORES" from paciente(). The column is null all the same, because
    // the missing street type drops the address of a new patient.
    EXPECT_TRUE(ambiente->consultar(QStringLiteral("SELECT dsc_endereco FROM paciente WHERE cns = ?"), {cnsBia})
                    .isNull());
}

// The three patients take codes 1, 2 and 3 in the order of saving, which is not the order of their
// names. A listing sorted by code would therefore fail.
TEST_F(Paciente, LeiturasPorNomeCodigoECns)
{
    inserir(paciente(cnsBia, QStringLiteral("MARIA BEATRIZ")));
    inserir(paciente(cnsAna, QStringLiteral("ANA MARIA")));
    // The apostrophe and the accents have to survive both the save and the search for "D'Á"
    // further down.
    inserir(paciente(QStringLiteral("898001160660024"), QStringLiteral("JOSÉ D'ÁVILA")));

    const auto nomes = [](const Lista<TPaciente>& lista) {
        QStringList resultado;
        for (const auto& p : lista)
            resultado << p->getNome();
        return resultado;
    };
    // The text may stand anywhere in the name and in either case. The answer comes by name, so
    // code 2 precedes code 1.
    EXPECT_EQ(nomes(TPaciente::buscarPaciente(QString(), QStringLiteral("maria"))),
              (QStringList{QStringLiteral("ANA MARIA"), QStringLiteral("MARIA BEATRIZ")}));
    // Code and name have to match together: both names contain MARIA, but only ANA MARIA has code
    // 2. The next check pairs code 2 with BEATRIZ, who has code 1, and finds nobody.
    EXPECT_EQ(nomes(TPaciente::buscarPaciente(QStringLiteral("2"), QStringLiteral("MARIA"))),
              QStringList{QStringLiteral("ANA MARIA")});
    EXPECT_TRUE(TPaciente::buscarPaciente(QStringLiteral("2"), QStringLiteral("BEATRIZ")).empty());
    EXPECT_EQ(nomes(TPaciente::buscarPaciente(QString(), QStringLiteral("D'Á"))),
              QStringList{QStringLiteral("JOSÉ D'ÁVILA")});
    // Two null filters restrict nothing, so all three patients come back.
    EXPECT_EQ(TPaciente::buscarPaciente(QString(), QString()).size(), 3u);
    EXPECT_EQ(nomes(TPaciente::carregarPaciente()),
              (QStringList{QStringLiteral("ANA MARIA"), QStringLiteral("JOSÉ D'ÁVILA"),
                           QStringLiteral("MARIA BEATRIZ")}));

    const auto lido = TPaciente::consultarPaciente(QStringLiteral("1"));
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->getCNS(), cnsBia);
    EXPECT_EQ(lido->getDataNascimento(), QStringLiteral("05/03/1980"));
    EXPECT_EQ(lido->getRacaCor(), QStringLiteral("03"));
    EXPECT_EQ(lido->getMunicipio().getCodigo(), QStringLiteral("431490"));
    EXPECT_EQ(lido->getTelefone(), QStringLiteral("5133334444"));
    EXPECT_EQ(lido->getComplemento(), QStringLiteral("APTO 2"));
    EXPECT_EQ(lido->getEmail(), QStringLiteral("ana@exemplo.com.br"));
    // Finding nothing is an ordinary answer: a null patient, false or an empty text, according to
    // the method. None of these reads may show a box, which the last line of the test checks.
    EXPECT_FALSE(TPaciente::consultarPaciente(QStringLiteral("9")));
    EXPECT_TRUE(TPaciente::isExisteCNSPacienteJaCadastrado(cnsAna));
    EXPECT_FALSE(TPaciente::isExisteCNSPacienteJaCadastrado(QStringLiteral("898001160660032")));
    EXPECT_EQ(TPaciente::obterCodigoDoPaciente(QStringLiteral("898001160660032")), QString());
    EXPECT_FALSE(TPaciente::buscarPacientes(QStringLiteral("898001160660032")));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// The listings are put in order of name and code by the program, not by the
// database: the order must be the one the database's ORDER BY gives, also
// where names differ only in blanks, case, accents or characters past U+FFFF.
TEST_F(Paciente, ListagensNaOrdemQueOBancoDaria)
{
    // Codes 1 and 9 share the name "ANA", so only the code can order them. Codes 3, 4 and 12 hold
    // a null name, an empty one and one of blanks. For 10 and 11 the way of comparing matters:
    // U+1D538 begins with the UTF-16 unit D835, which is below FB00, while as a code point it lies
    // above it.
    const std::vector<std::pair<int, QString>> nomes = {
        {1, QStringLiteral("ANA")},           {2, QStringLiteral("ANA ")},          {3, QString()},
        {4, QString(QLatin1String(""))},      {5, QStringLiteral("ANA\tB")},       {6, QStringLiteral("ÁLVARO")},
        {7, QStringLiteral("álvaro")},        {8, QStringLiteral("ZULMIRA")},       {9, QStringLiteral("ANA")},
        {10, QStringLiteral("\U0001D538NA")}, {11, QStringLiteral("\uFB00A")},     {12, QStringLiteral("   ")},
        {13, QStringLiteral("anA")},          {14, QStringLiteral("ANA\t")},       {15, QStringLiteral("ANAB")},
    };
    for (const auto& [codigo, nome] : nomes) {
        // The code, padded to two digits, ends the CNS and keeps it unique: code 5 gives
        // 898001160660005. A null name is bound as NULL and an empty one as an empty text, since
        // the two are separate cases of the order.
        ambiente->executar(QStringLiteral("INSERT INTO paciente (cod, cns, nome) VALUES (?, ?, ?)"),
                           {codigo, QStringLiteral("8980011606600%1").arg(codigo, 2, 10, QLatin1Char('0')),
                            nome.isNull() ? QVariant() : QVariant(nome)});
    }
    // The expected order is asked of the database and not written down here, so the test holds for
    // whatever collation the name column has.
    const auto codigosDoBanco = [](const QString& condicao) {
        QSqlQuery consulta(*TConexaoFirebird::getConexao());
        consulta.exec(QStringLiteral("SELECT cod FROM paciente ") + condicao + QStringLiteral(" ORDER BY nome, cod"));
        QStringList codigos;
        while (consulta.next())
            codigos << consulta.value(0).toString();
        return codigos;
    };
    const auto codigos = [](const Lista<TPaciente>& lista) {
        QStringList resultado;
        for (const auto& p : lista)
            resultado << p->getCodigo();
        return resultado;
    };
    const QStringList todos = codigosDoBanco(QString());
    // A query that failed would give an empty list, which an empty listing would match. Checking
    // the size first rules that out.
    ASSERT_EQ(todos.size(), int(nomes.size()));
    EXPECT_EQ(codigos(TPaciente::carregarPaciente()), todos);
    // Searching for "a" must give the rows that the pattern '%A%' gives, in the same order.
    EXPECT_EQ(codigos(TPaciente::buscarPaciente(QString(), QStringLiteral("a"))),
              codigosDoBanco(QStringLiteral("WHERE nome LIKE '%A%'")));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Each field a read gives is the column as Qt's driver turns it to text: a
// null column a null text, a blank one an empty text, blanks kept, the birth
// date as stored, codes and numbers in decimals, names past U+FFFF whole;
// in every read, inside the reads of one step or not.
TEST_F(Paciente, CamposLidosComoODriverDoQtOsDa)
{
    // This one list serves the insert, the query for the expected values and, by position, the
    // table campos. A column added or moved here has to be added or moved in the rows and in
    // campos too.
    const QString colunas = QStringLiteral(
        "cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia, cod_tipo_logradouro, dsc_endereco, num_numero, "
        "dsc_bairro, num_telefone, dsc_complemento, dsc_email, num_cep");
    // An invalid QVariant is bound as NULL.
    const QVariant nulo;
    // The first row is filled in throughout, the second holds only its code and CNS, and the third
    // has empty texts and zeros. The fourth goes to the edges: characters past U+FFFF, texts of
    // blanks or a tab, and the limits of a 32-bit integer. The lowest one is written as
    // -2147483647 - 1 because 2147483648 by itself does not fit an int.
    const QVariantList linhas[] = {
        {1, cnsAna, u("ANA  "), u("F"), u("05/03/1980"), u("03"), 431490, u("KAINGANG"), 81, u("DAS FLORES"), 120,
         u("CENTRO"), u("5133334444"), u("APTO 2"), u("ana@exemplo.com.br"), u("90010000")},
        {2, cnsBia, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo, nulo},
        {3, u("898001160660024"), u(""), u(""), u(""), u(""), 0, u(""), 0, u(""), 0, u(""), u(""), u(""), u(""), u("")},
        {4, u("898001160660032"), QStringLiteral("\U0001D538NA \U0001F600"), u(" "), u("29/02/2000"), u(" 1 "),
         -1, u("ç"), 2147483647, u("RUA \U00020BB7"), -2147483647 - 1, u(" "), u("  "), u("\t"), u("a\U0001F600"),
         u("1")},
    };
    // The statement starts with one placeholder and gets another for each further value: 16 values
    // make "?" and 15 times ", ?".
    for (const QVariantList& linha : linhas)
        ambiente->executar(QStringLiteral("INSERT INTO paciente (%1) VALUES (?%2)")
                               .arg(colunas, QStringLiteral(", ?").repeated(int(linha.size()) - 1)),
                           linha);

    // The fields of a patient in the order of the columns above.
    using Campo = QString (*)(const TPaciente&);
    // Entry i must read the field of column i, because conferir walks both with the same index.
    const Campo campos[] = {
        [](const TPaciente& p) { return p.getCodigo(); },
        [](const TPaciente& p) { return p.getCNS(); },
        [](const TPaciente& p) { return p.getNome(); },
        [](const TPaciente& p) { return p.getSexo(); },
        [](const TPaciente& p) { return p.getDataNascimento(); },
        [](const TPaciente& p) { return p.getRacaCor(); },
        [](const TPaciente& p) { return p.getMunicipio().getCodigo(); },
        [](const TPaciente& p) { return p.getEtnia(); },
        [](const TPaciente& p) { return p.getTipoLogradouro().getCodigo(); },
        [](const TPaciente& p) { return p.getEndereco(); },
        [](const TPaciente& p) { return p.getNumero(); },
        [](const TPaciente& p) { return p.getBairro(); },
        [](const TPaciente& p) { return p.getTelefone(); },
        [](const TPaciente& p) { return p.getComplemento(); },
        [](const TPaciente& p) { return p.getEmail(); },
        [](const TPaciente& p) { return p.getCEP(); },
    };
    // Compares one patient with a fresh query of the same row, field by field. An ASSERT that
    // fails in here leaves only this lambda, so the remaining patients are still compared.
    const auto conferir = [&](const TPaciente* lido, const QString& cod) {
        ASSERT_TRUE(lido);
        SCOPED_TRACE(cod.toStdString());
        QSqlQuery consulta(*TConexaoFirebird::getConexao());
        consulta.prepare(QStringLiteral("SELECT %1 FROM paciente WHERE cod = ?").arg(colunas));
        consulta.addBindValue(cod);
        ASSERT_TRUE(consulta.exec() && consulta.next());
        for (int i = 0; i < int(std::size(campos)); ++i) {
            SCOPED_TRACE(i);
            // (A null number's value would give "0".)
            const QString esperado = consulta.isNull(i) ? QString() : consulta.value(i).toString();
            EXPECT_EQ(campos[i](*lido), esperado);
            // A null QString equals an empty one, so the comparison above cannot tell them apart.
            // The null state needs a check of its own.
            EXPECT_EQ(campos[i](*lido).isNull(), esperado.isNull());
        }
    };
    // Takes every row through the four ways of reading a patient: the full listing, the search
    // without filters, the read by code and the read by CNS.
    const auto conferirTodas = [&] {
        const Lista<TPaciente> todos = TPaciente::carregarPaciente();
        ASSERT_EQ(todos.size(), std::size(linhas));
        for (const auto& p : todos)
            conferir(p.get(), p->getCodigo());
        for (const auto& p : TPaciente::buscarPaciente(QString(), QString()))
            conferir(p.get(), p->getCodigo());
        for (const QVariantList& linha : linhas) {
            const QString cod = linha[0].toString();
            // The patient returned is a temporary that lives until the end of the whole statement,
            // so the bare pointer stays valid during the call.
            conferir(TPaciente::consultarPaciente(cod).get(), cod);
            conferir(TPaciente::buscarPacientes(linha[1].toString()).get(), cod);
        }
    };
    conferirTodas();
    {
        // The comparisons run a second time while this object is alive. It goes out of scope with
        // the block, before the read that follows.
        const TLeiturasEmUmaTransacao leituras;
        conferirTodas();
    }
    // The checks so far compare two conversions with each other. These fixed texts also catch a
    // value that both would spoil in the same way.
    const auto quarto = TPaciente::consultarPaciente(QStringLiteral("4"));
    ASSERT_TRUE(quarto);
    EXPECT_EQ(quarto->getNome(), QStringLiteral("\U0001D538NA \U0001F600"));
    EXPECT_EQ(quarto->getNumero(), QStringLiteral("-2147483648"));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Each case is valid but for one field. The save must refuse it with a box and an exception, and
// the one stored patient must stay as it was.
TEST_F(Paciente, EntradaInvalidaMostraACaixaENadaMuda)
{
    inserir(paciente(cnsAna, QStringLiteral("ANA")));
    struct Caso {
        const char* nome;
        TPaciente paciente;
        QString mensagem;
    };
    // It has the right length, 15 characters, so only a check of the characters themselves can
    // refuse it.
    TPaciente letras = paciente(QStringLiteral("89800116066000A"), QStringLiteral("X"));
    TPaciente data = paciente(cnsAna, QStringLiteral("ANA ALTERADA"));
    data.setDataNascimento(QStringLiteral("30/02/1980"));
    TPaciente numero = paciente(cnsAna, QStringLiteral("ANA ALTERADA"));
    numero.setNumero(QStringLiteral("12B"));
    TPaciente municipio = paciente(cnsBia, QStringLiteral("BIA"));
    municipio.getMunicipio().setCodigo(QStringLiteral("PORTO"));
    const std::vector<Caso> casos = {
        {"CNS com letras", letras, QStringLiteral("CNS do paciente inválido: \"89800116066000A\" (15 dígitos).")},
        {"data que não existe", data, QStringLiteral("Data de nascimento inválida: \"30/02/1980\" (dia/mês/ano).")},
        {"número com letra", numero, QStringLiteral("'12B' não é um valor inteiro válido.")},
        {"município com letras", municipio, QStringLiteral("'PORTO' não é um valor inteiro válido.")},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        plataforma().mensagens.clear();
        // Both signs of a refusal are required: the exception that stops the caller and, below,
        // exactly one box that explains it.
        EXPECT_THROW(TPaciente::inserirPaciente(&caso.paciente), EAbortoSilencioso);
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
        EXPECT_EQ(plataforma().mensagens[0].texto,
                  QStringLiteral("#Erro : unitPaciente.inserirPaciente\r\n") + caso.mensagem);
        // The date and the number cases reuse Ana's CNS, so if they got through they would rename
        // her row. The other two bring a new CNS and would add a row. The count and the name
        // together cover both.
        EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM paciente")).toInt(), 1);
        EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT nome FROM paciente")).toString(), QStringLiteral("ANA"));
    }
}

// With the table gone, each read has to come back with its own value for failure and not let an
// exception out.
TEST_F(Paciente, FalhasDoBancoNasLeituras)
{
    // The program's connection ends before the table is dropped, because Firebird can refuse to
    // drop a table that another connection has in use.
    TConexaoFirebird::finalizar();
    ambiente->executar(QStringLiteral("DROP TABLE paciente"));
    ambiente->fecharVerificacao();
    // Each entry pairs the method named in the message with a call that is true when the method
    // gives its value for failure: -1, null, an empty list, false or an empty text.
    conferirFalhas(plataforma(),
                   {{QStringLiteral("unitPaciente.getMaxCodigo"), [] { return TPaciente::getMaxCodigo() == -1; }},
                    {QStringLiteral("unitPaciente.buscarPacientes"), [] { return !TPaciente::buscarPacientes(cnsAna); }},
                    {QStringLiteral("unitPaciente.buscarPaciente"),
                     [] { return TPaciente::buscarPaciente(QString(), QString()).empty(); }},
                    {QStringLiteral("unitPaciente.carregarPaciente"), [] { return TPaciente::carregarPaciente().empty(); }},
                    {QStringLiteral("unitPaciente.isExisteCNSPacienteJaCadastrado"),
                     [] { return !TPaciente::isExisteCNSPacienteJaCadastrado(cnsAna); }},
                    {QStringLiteral("unitPaciente.obterCodigoDoPaciente"),
                     [] { return TPaciente::obterCodigoDoPaciente(cnsAna).isEmpty(); }}});
    // consultarPaciente stands apart because its box is different: a read that fails is reported
    // as no record selected, without the name of the method.
    plataforma().mensagens.clear();
    EXPECT_FALSE(TPaciente::consultarPaciente(QStringLiteral("1")));
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].texto, QStringLiteral("#Atenção : Nenhum Registro selecionado!"));
}

TEST_F(Paciente, CalcularIdadeLeDiaMesAnoEmQualquerLocalidade)
{
    // The clock of the tests reads 05/03/2010.
    const QLocale anterior;
    // Read month first, 05/03/2000 would be 3 May and the age on 05/03/2010 would be 9. The
    // expected 10 comes out only when the day is read first, whatever the default locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(TPaciente::calcularIdade(QStringLiteral("05/03/2000")), QStringLiteral("10"));
    // The tenth birthday is one day after the tests' clock, so only 9 years are complete.
    EXPECT_EQ(TPaciente::calcularIdade(QStringLiteral("06/03/2000")), QStringLiteral("9"));
    // The year numbers differ by one although barely two months have passed, so subtracting the
    // years alone would give 1.
    EXPECT_EQ(TPaciente::calcularIdade(QStringLiteral("31/12/2009")), QStringLiteral("0"));
    // The default locale belongs to the whole process and is put back so that it does not reach
    // other tests.
    QLocale::setDefault(anterior);
    EXPECT_TRUE(plataforma().mensagens.empty());

    // A missing date is no error: the age is empty and no box appears, unlike the invalid dates
    // that follow.
    EXPECT_EQ(TPaciente::calcularIdade(QString()), QString());
    EXPECT_TRUE(plataforma().mensagens.empty());
    for (const QString& invalida : {QStringLiteral("31/02/2000"), QStringLiteral("13/13/2000"), QStringLiteral("ontem")}) {
        SCOPED_TRACE(invalida.toStdString());
        plataforma().mensagens.clear();
        EXPECT_EQ(TPaciente::calcularIdade(invalida), QString());
        EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Informe uma data válida.")});
        EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Aviso);
    }
}

// The update of version 1.0.1 turns the CEP and phone that the attendance
// page stored with its mask's punctuation into the digits the patient page
// and the BPA-I take; its block of the script run as the update runs it.
TEST_F(Paciente, AtualizacaoDaVersao101DeixaCepETelefoneSoComAlgarismos)
{
    // The values to store are QVariants so that a case can hold NULL. In the expected texts "nulo"
    // stands for NULL and "" for an empty text.
    struct Caso {
        QVariant cep, telefone;
        const char* cepDepois;
        const char* telefoneDepois;
    };
    // The second case is already in digits and must pass through unchanged. A mask without a
    // single digit ends as an empty text, and a NULL has to remain NULL.
    const Caso casos[] = {
        {u("57020-000"), u("(82)3333-4444"), "57020000", "8233334444"},
        {u("57020000"), u("8233334444"), "57020000", "8233334444"},
        // a mask left half typed keeps the digits typed
        {u("5702 -   "), u("(82)    -    "), "5702", "82"},
        {u("57.020-000"), u("82 3333-4444"), "57020000", "8233334444"},
        {u("_____-___"), u("(__)____-____"), "", ""},
        {QVariant(), QVariant(), "nulo", "nulo"},
    };
    int cod = 0;
    // The cases take the codes 1, 2, 3 and so on in the order of the table, and the last loop
    // relies on that to find them. The code padded to four digits completes a 15-digit CNS of its
    // own for each.
    for (const Caso& caso : casos)
        ambiente->executar(QStringLiteral("INSERT INTO paciente (cod, cns, nome, num_cep, num_telefone) "
                                          "VALUES (?, ?, 'PACIENTE', ?, ?)"),
                           {++cod, QStringLiteral("70000000000%1").arg(cod, 4, 10, QLatin1Char('0')), caso.cep,
                            caso.telefone});

    const QString caminho = QStringLiteral(KORVA_PASTA_SQL "/atualizacao/1.0.1.sql");
    // The script is read twice: here into steps with their line numbers, and below as plain text,
    // where the comment that opens the block can be found.
    const TScriptAtualizacao script = TScriptAtualizacao::carregar(caminho);
    EXPECT_EQ(script.versao, QStringLiteral("1.0.1"));
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
    // indexOf counts from 0 and the steps count lines from 1, hence the added 1. A comment that is
    // not found gives -1 and so 0, which the check below refuses. The match is on the whole line,
    // so rewording that comment in the script breaks this test.
    const int inicioBloco = int(linhas.indexOf(
                                u("-- CEP e telefone dos pacientes só com algarismos, como a página de pacientes grava")))
                            + 1;
    ASSERT_GT(inicioBloco, 0) << "the block's comment line";
    int executados = 0;
    for (const TScriptAtualizacao::Passo& passo : script.passos) {
        // Steps up to the comment belong to earlier blocks and are passed over. The first commit
        // step after it ends the block.
        if (passo.numeroLinha <= inicioBloco)
            continue;
        if (passo.tipo == TScriptAtualizacao::Passo::Tipo::Confirmar)
            break;
        TAtualizarBanco instrucao;
        instrucao.setScript(passo.instrucao);
        TAtualizarBanco::atualizarBanco(&instrucao);
        ++executados;
    }
    // Pins the size of the block, so a loop that ran nothing or ran on into another block does not
    // go unnoticed.
    EXPECT_EQ(executados, 2);
    // The loop stopped at the commit step without running it, so the commit is made here.
    ASSERT_TRUE(TAtualizarBanco::getObterConexao()->commit());
    EXPECT_TRUE(plataforma().mensagens.empty());

    // Starts the count again, so that each case meets the row stored for it.
    cod = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cep.toString().toStdString());
        // COALESCE turns NULL into "nulo", which keeps it apart from an empty text. The code
        // advances in this query only, and the one for the phone uses the same value.
        EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COALESCE(num_cep, 'nulo') FROM paciente WHERE cod = ?"),
                                      {++cod})
                      .toString(),
                  u(caso.cepDepois));
        EXPECT_EQ(ambiente
                      ->consultar(QStringLiteral("SELECT COALESCE(num_telefone, 'nulo') FROM paciente WHERE cod = ?"),
                                  {cod})
                      .toString(),
                  u(caso.telefoneDepois));
    }
}

} // namespace
