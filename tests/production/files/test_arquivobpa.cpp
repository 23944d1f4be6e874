// The BPA-I file written from the database and read back byte by byte:
// every field at its place and width, sheets and lines, the header's counts
// and control field, values that do not fit, failed reads and the
// replacement of the read-only file.
#include "core/db/unitConexaoFirebird.h"
#include "production/files/unitArquivoBPA.h"
#include "tests/support/ArquivoIntercambioTeste.h"
#include "tests/support/ArquivosProducaoLidos.h"
#include "tests/support/TesteProducao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>

namespace {

// Building padding by count lets an expected record state the width of each blank stretch, which
// is easier to check than a run of spaces in a literal.
QByteArray brancos(int n)
{
    return QByteArray(n, ' ');
}

// The fixture's attendances carry this CNS by default, and cadastrarPaciente registers the patient
// under it. The two must stay equal, since an attendance whose CNS is not in the register is
// exported without an address.
const QString cnsPaciente = QStringLiteral("898001160660008");

class ArquivoBPAI : public TesteProducao {
protected:
    // The base class goes first because ambiente is used from the next line on.
    void SetUp() override
    {
        TesteProducao::SetUp();
        ambiente->escreverSobre(AmbienteTeste::versaoDoPrograma());
        // The single row inserted below is the source of the header values the tests compare. Its
        // name has 29 characters, so the 30-wide field ends in one blank.
        ambiente->executar(QStringLiteral("DELETE FROM parametro_usuario"));
        ambiente->executar(QStringLiteral(
            "INSERT INTO parametro_usuario (codigo, nome, competencia, cod_municipio, flg_centralizadora, cnpj) "
            "VALUES ('1', 'SECRETARIA DE SAUDE DE MACEIO', '032010', '270430', 'S', '12345678000195')"));
        // Race 05 needs a description here: CamposDoRegistro expects a race without one to be
        // written as 99, which would hide the indigenous cases.
        ambiente->executar(QStringLiteral("INSERT INTO raca_cor (cod, descricao) VALUES ('05', ?)"),
                           {QString::fromUtf8("INDÍGENA")});
    }

    QString caminho() const { return ambiente->caminho(QStringLiteral("exportacao/BPA-I.txt")); }

    // The patient of the fixture's attendances, with his whole address.
    void cadastrarPaciente()
    {
        // The numbers are shorter than their fields, so the padding shows: street type 8 becomes
        // 008, house number 123 becomes 00123 and the ten-digit telephone gets a leading zero. The
        // ethnicity is left empty and is filled by the test that needs it.
        ambiente->executar(QStringLiteral(
            "INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia, cod_tipo_logradouro, "
            "dsc_endereco, num_numero, dsc_bairro, num_telefone, dsc_complemento, dsc_email, num_cep) "
            "VALUES (1, ?, 'MARIA DA SILVA', 'F', '05/03/1980', '03', 431490, '', 8, ?, 123, 'PONTA VERDE', "
            "'8233334444', 'APTO 201', 'maria@exemplo.com.br', '57035000')"),
            {cnsPaciente, QString::fromUtf8("AVENIDA ÁLVARO OTACÍLIO")});
    }

    // Exports and gives back the file's lines (without their CR LF).
    QList<QByteArray> exportar()
    {
        // The origin is read again on each call, so every export starts from what the database
        // holds at that moment.
        TArquivoBPA::exportarIndividualizado(TArquivoBPA::lerOrigem());
        return linhasBPA(caminho());
    }

    // Exports a file that must not be written; gives back the reason.
    QString exportacaoRecusada()
    {
        // std::exception is caught rather than ErroArquivoBPA, so a failed database read also
        // comes back as a reason.
        try {
            TArquivoBPA::exportarIndividualizado(TArquivoBPA::lerOrigem());
        } catch (const std::exception& erro) {
            return QString::fromUtf8(erro.what());
        }
        // Reached when nothing was thrown. ADD_FAILURE does not leave the function, so an empty
        // reason is returned and the caller's comparison fails as well.
        ADD_FAILURE() << "the export went through";
        return {};
    }

    // Starts from a fresh fixture attendance each time, lets the caller change it in place and
    // stores it. An empty lambda stores it as it is. The code returned is what the export's error
    // messages name.
    int salvar(const std::function<void(TAtendimentoIndividualizado&)>& alterar)
    {
        TAtendimentoIndividualizado a = atendimento();
        alterar(a);
        return gravar(a);
    }
};

// Pins the whole layout in one go, so a field that moves or changes its width shows up here even
// if no other test looks at it. The later tests pick single fields out of lines of this same
// shape.
TEST_F(ArquivoBPAI, CabecalhoERegistroCampoACampoEmWindows1252)
{
    cadastrarPaciente();
    salvar([](TAtendimentoIndividualizado& a) {
        a.setNome(QString::fromUtf8("JOSÉ D'ÁVILA"));
        a.setNumAutorizacao(QStringLiteral("1234567890123"));
    });
    const QList<QByteArray> linhas = exportar();
    ASSERT_EQ(linhas.size(), 2);

    // The record count, 000002, includes the header itself. The control field is (sum of procedure
    // codes and quantities) % 1111 + 1111: 301010072 + 1 = 301010073, the remainder is 177, and
    // 177 + 1111 = 1288. The literal is split after \xDA because the D and E that follow are
    // hexadecimal digits and would be taken into the escape.
    const QByteArray cabecalho = QByteArray("01#BPA#") + "2010" + "03" + "000002" + "000001" + "1288"
                                 + "SECRETARIA DE SAUDE DE MACEIO " + "270430" + "12345678000195"
                                 + "SECRETARIA MUNICIPAL DE SA\xDA" "DE" + brancos(11) + "M" + "Vers\xE3o 1.0";
    EXPECT_EQ(linhas[0], cabecalho);
    EXPECT_EQ(linhas[0].size(), 130);

    // Each piece is one field or a padded part of one, in file order. Text is filled with blanks
    // on the right and numbers with zeros on the left. The pieces add up to 328 bytes, and the
    // address group, from the postal code on, starts at offset 191.
    const QByteArray registro = QByteArray("03") + "9820021" + "201003" + "980016287390004" + "225125" + "20100304"
                                + "001" + "01" + "0301010072" + "898001160660008" + "F" + "431490" + "J069" + "030"
                                + "000001" + "01" + "1234567890123" + "EXT" + "JOS\xC9 D'\xC1VILA" + brancos(18)
                                + "19800305" + "03" + brancos(4) + brancos(3) + "115" + "002" + brancos(8 + 4 + 14)
                                + "57035000" + "008" + "AVENIDA \xC1LVARO OTAC\xCDLIO" + brancos(7) + "APTO 201  "
                                + "00123" + "PONTA VERDE" + brancos(19) + "08233334444" + "maria@exemplo.com.br"
                                + brancos(20);
    EXPECT_EQ(linhas[1], registro);
    EXPECT_EQ(linhas[1].size(), 328);
}

// One attendance (changed as the case says) exported, one field of its record checked.
struct CasoCampo {
    const char* descricao;
    // Applied to a fresh fixture attendance, so a case sets just what differs from the default.
    std::function<void(TAtendimentoIndividualizado&)> alterar;
    // Position in the record counted from 1, where field 1 is the "03" that opens it; the name is
    // therefore 19 and the postal code 29.
    int campo;
    // Given at the field's full width, padding included, so that both the value and its alignment
    // are compared.
    QByteArray esperado;
};

TEST_F(ArquivoBPAI, CamposDoRegistro)
{
    cadastrarPaciente();
    const QString indigena = QString::fromUtf8("INDÍGENA");
    // A case checks one field, so a change that affects two of them, such as race and ethnicity,
    // is listed twice. The table shows two treatments of long text: names, ethnicities and
    // authorisation numbers are cut, whereas values such as the quantity are refused, as
    // ValorQueNaoCabeNaoGeraArquivo checks.
    const std::vector<CasoCampo> casos = {
        {"CID of three characters", [](auto& a) { a.setCid(QStringLiteral("A01")); }, 13, "A01 "},
        {"empty CID", [](auto& a) { a.setCid(QString()); }, 13, "    "},
        {"name longer than 30 is cut",
         [](auto& a) { a.setNome(QStringLiteral("MARIA APARECIDA DOS SANTOS FERREIRA")); }, 19,
         "MARIA APARECIDA DOS SANTOS FER"},
        {"a line break in the name is a blank", [](auto& a) { a.setNome(QStringLiteral("ANA\r\nLUZ")); }, 19,
         "ANA  LUZ" + brancos(22)},
        {"indigenous with a 3-character ethnicity (race)", [](auto& a) {
             // An ethnicity goes into the file only together with race 05; the case with the
             // fixture's own race expects four blanks for the same value.
             a.setRacaCor(QStringLiteral("05"));
             a.setEtnia(QStringLiteral("123"));
         }, 21, "05"},
        {"indigenous with a 3-character ethnicity", [](auto& a) {
             a.setRacaCor(QStringLiteral("05"));
             a.setEtnia(QStringLiteral("123"));
         }, 22, "123 "},
        {"indigenous with a 1-character ethnicity", [](auto& a) {
             a.setRacaCor(QStringLiteral("05"));
             a.setEtnia(QStringLiteral("7"));
         }, 22, "7   "},
        {"indigenous with an ethnicity wider than the field", [](auto& a) {
             // Seven characters for a field of four: the first four are kept, with no error.
             a.setRacaCor(QStringLiteral("05"));
             a.setEtnia(QStringLiteral("X123456"));
         }, 22, "X123"},
        {"ethnicity of another race is left out", [](auto& a) { a.setEtnia(QStringLiteral("123")); }, 22, "    "},
        {"race without a description", [](auto& a) { a.setRacaCor(QStringLiteral("77")); }, 21, "99"},
        {"service keeps its leading zero", [](auto& a) { a.setCodServico(QStringLiteral("15")); }, 24, "015"},
        {"no service", [](auto& a) {
             // Service and classification are cleared together here and in the next case; each
             // case then looks at one of the two fields.
             a.setCodServico(QString());
             a.setCodClassificacao(QString());
         }, 24, "   "},
        {"no classification", [](auto& a) {
             a.setCodServico(QString());
             a.setCodClassificacao(QString());
         }, 25, "   "},
        {"age of one digit", [](auto& a) { a.setIdade(QStringLiteral("7")); }, 14, "007"},
        {"no age", [](auto& a) { a.setIdade(QString()); }, 14, "000"},
        {"quantity", [](auto& a) { a.setQuantidade(QStringLiteral("123456")); }, 15, "123456"},
        {"no attendance date", [](auto& a) { a.setDataAtendimento(QString()); }, 6, brancos(8)},
        {"no birth date", [](auto& a) { a.setDataNascimento(QString()); }, 20, "00000000"},
        {"no patient CNS", [](auto& a) { a.setCnsPaciente(QString()); }, 10, brancos(15)},
        {"attendance type 3: its valid code as two digits", [](auto& a) { a.setCodTipoAtendimento(QStringLiteral("3")); },
         16, "03"},
        {"attendance type that does not exist", [](auto& a) { a.setCodTipoAtendimento(QStringLiteral("42")); }, 16,
         "  "},
        {"no attendance type", [](auto& a) { a.setCodTipoAtendimento(QString()); }, 16, "  "},
        {"authorisation number longer than 13 is cut",
         [](auto& a) { a.setNumAutorizacao(QStringLiteral("12345678901234567")); }, 17, "1234567890123"},
    };
    // A one-digit valid code shows that the file's two digits come from padding: '3' has to be
    // written as 03. The other cases do not use type 3, so one update before the loop is enough.
    ambiente->executar(QStringLiteral("UPDATE tipo_atendimento SET cod_valido = '3' WHERE cod = 3"));
    for (const CasoCampo& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_indiv"));
        salvar(caso.alterar);
        const QList<QByteArray> linhas = exportar();
        // Guards the indexing below. A failed ASSERT leaves the whole test, so the remaining cases
        // are not run.
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(campoI(linhas[1], caso.campo), caso.esperado);
        // The length is checked again for each case because a field of the wrong width could still
        // hold the right start while shifting all that follows it.
        EXPECT_EQ(linhas[1].size(), 328);
    }
    // The exports must not have raised a message to the user, not even for values they cut or
    // replaced.
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Two ways of having no patient row are covered, an unknown CNS and an empty one, followed by a
// registered patient.
TEST_F(ArquivoBPAI, PacienteForaDoCadastroTemOGrupoDeEnderecoVazio)
{
    cadastrarPaciente();
    salvar([](auto& a) { a.setCnsPaciente(QStringLiteral("700000000000005")); });
    salvar([](auto& a) { a.setCnsPaciente(QString()); });
    salvar([](auto&) {});
    const QList<QByteArray> linhas = exportar();
    ASSERT_EQ(linhas.size(), 4);
    // An empty group still fills its place: zeros for postal code, street type, house number and
    // telephone, blanks for the texts. The widths 8 + 3 + 30 + 10 + 5 + 30 + 11 + 40 make 137,
    // which added to offset 191 gives the 328 of the record.
    const QByteArray grupoVazio = "00000000" "000" + brancos(30) + brancos(10) + "00000" + brancos(30) + "00000000000"
                                  + brancos(40);
    for (int i : {1, 2}) {
        EXPECT_EQ(linhas[i].mid(191), grupoVazio) << i;
        EXPECT_EQ(linhas[i].size(), 328);
    }
    // The registered patient comes after the two others and still gets the address, so a failed
    // lookup does not carry over to the next record.
    EXPECT_EQ(campoI(linhas[3], 29), "57035000");
}

// An indigenous attendance without an ethnicity of its own (one imported
// from another station has none) takes the patient register's; with none
// anywhere the export stops, naming the attendance.
TEST_F(ArquivoBPAI, EtniaDoIndigenaVemDoCadastroQuandoOAtendimentoNaoTem)
{
    cadastrarPaciente();
    struct Caso {
        const char* atendimento;
        const char* cadastro;
        QString cnsPaciente;
        QByteArray campo;  // empty: the export is refused
    };
    // The third case has a value in both places, and the attendance's own wins. In the last two
    // the register does hold 456, but the attendance's CNS does not lead to that patient, so it
    // must not be used.
    const std::vector<Caso> casos = {
        {"123", "", cnsPaciente, "123 "},
        {"", "456", cnsPaciente, "456 "},
        {"123", "456", cnsPaciente, "123 "},
        {"", "", cnsPaciente, {}},
        {"", "456", QStringLiteral("700000000000005"), {}},
        {"", "456", QString(), {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.atendimento) + "/" + caso.cadastro + "/" + caso.cnsPaciente.toStdString());
        ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_indiv"));
        // No WHERE is needed, as cadastrarPaciente registered the one patient the test works with.
        ambiente->executar(QStringLiteral("UPDATE paciente SET etnia = ?"), {QLatin1String(caso.cadastro)});
        // The code is kept because the refusal message names it; attendances of earlier cases have
        // been stored and deleted by then, so the test does not assume a number.
        const int codigo = salvar([&caso](auto& a) {
            a.setRacaCor(QStringLiteral("05"));
            a.setEtnia(QLatin1String(caso.atendimento));
            a.setCnsPaciente(caso.cnsPaciente);
        });
        // A field of four blanks would not count as empty here, so an empty QByteArray can stand
        // for the refusal without clashing with a real field value.
        if (caso.campo.isEmpty()) {
            EXPECT_EQ(exportacaoRecusada(),
                      QStringLiteral("O registro 1 do arquivo (CNES 9820021, atendimento %1) não cabe no leiaute do "
                                     "BPA: a raça/cor é INDÍGENA (05) e a etnia não foi informada nem no atendimento "
                                     "nem no cadastro do paciente. Nenhum arquivo foi gravado.")
                          .arg(codigo));
            continue;
        }
        const QList<QByteArray> linhas = exportar();
        ASSERT_EQ(linhas.size(), 2);
        EXPECT_EQ(campoI(linhas[1], 21), "05");
        EXPECT_EQ(campoI(linhas[1], 22), caso.campo);
    }
}

TEST_F(ArquivoBPAI, FolhasDeVinteLinhasPorEstabelecimentoECabecalhoConfereComOsRegistros)
{
    // 21 records of the health post, then one of the dental centre.
    for (int i = 0; i < 21; ++i)
        salvar([i](auto& a) { a.setQuantidade(QString::number(i + 1)); });
    // Saved last but expected first in the file, which shows that the order comes from the
    // establishment's code and not from the order of saving.
    salvar([this](auto& a) {
        a.setCnes(ceo);
        a.setIsOdonto(QStringLiteral("1"));
        a.setCodPrograma(QStringLiteral("6"));
        a.setProcedimento(procOdonto);
    });
    // One header, one record of the centre and 21 of the health post.
    const QList<QByteArray> linhas = exportar();
    ASSERT_EQ(linhas.size(), 23);
    // The centre's code sorts first.
    EXPECT_EQ(campoI(linhas[1], 2), ceo.toLatin1());
    EXPECT_EQ(campoI(linhas[1], 7) + campoI(linhas[1], 8), "00101");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(campoI(linhas[2 + i], 7) + campoI(linhas[2 + i], 8), "001" + QByteArray::number(i + 1).rightJustified(2, '0'));
    // The 21st record of the health post no longer fits on sheet 1 and opens sheet 2.
    EXPECT_EQ(campoI(linhas[22], 7) + campoI(linhas[22], 8), "00201");

    // Counts of what was written; the control field recomputed from the records.
    EXPECT_EQ(campoCab(linhas[0], 4), "000023");
    // Sheets are added up over the establishments: one of the centre and two of the health post,
    // although the highest number written is 002.
    EXPECT_EQ(campoCab(linhas[0], 5), "000003");
    // The sum is taken from the written lines, fields 9 (procedure) and 15 (quantity), so header
    // and records are checked against each other.
    qint64 soma = 0;
    for (int i = 1; i < linhas.size(); ++i)
        soma += campoI(linhas[i], 9).toLongLong() + campoI(linhas[i], 15).toLongLong();
    // Makes sure the case is large enough to matter: the health post's procedure codes alone add
    // up to 21 x 301010072 = 6321211512, which no 32-bit integer holds. A narrower accumulator in
    // the export would give another control value.
    EXPECT_GT(soma, qint64(1) << 32);
    // A remainder of 0 to 1110 plus 1111 lies between 1111 and 2221, so the field has four digits
    // for any sum.
    EXPECT_EQ(campoCab(linhas[0], 6), QByteArray::number(soma % 1111 + 1111));
}

TEST_F(ArquivoBPAI, OutroProfissionalDoMesmoEstabelecimentoComecaNovaFolha)
{
    // Higher than the fixture's professional, 980016287390004, and expected after that
    // professional's records in the file.
    const QString outro = QStringLiteral("980016287390012");
    struct Caso {
        int registrosDoPrimeiro;
        QByteArray folhaLinhaDoSegundo;
        QByteArray folhasUsadas;
    };
    // After a line-20 record the next sheet number is passed over (it holds
    // nothing and is not counted as a sheet).
    for (const Caso& caso : {Caso{5, "00201", "000002"}, Caso{20, "00301", "000002"}, Caso{21, "00301", "000003"}}) {
        // With 5 records the first professional stays on sheet 1 and the second opens sheet 2.
        // With 20, sheet 1 is full and the number has already moved to 2, so the change of
        // professional moves it to 3, while two sheets hold records. With 21, sheet 2 holds one
        // record, the second again starts on 3, and three sheets are counted.
        SCOPED_TRACE(caso.registrosDoPrimeiro);
        ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_indiv"));
        for (int i = 0; i < caso.registrosDoPrimeiro; ++i)
            salvar([](auto&) {});
        salvar([&](auto& a) { a.setCnsProfissional(outro); });
        salvar([&](auto& a) { a.setCnsProfissional(outro); });
        const QList<QByteArray> linhas = exportar();
        // The 3 is the header plus the second professional's two records.
        ASSERT_EQ(linhas.size(), caso.registrosDoPrimeiro + 3);
        const QByteArray& segundo = linhas[caso.registrosDoPrimeiro + 1];
        EXPECT_EQ(campoI(segundo, 4), outro.toLatin1());
        EXPECT_EQ(campoI(segundo, 7) + campoI(segundo, 8), caso.folhaLinhaDoSegundo);
        const QByteArray& seguinte = linhas.last();
        EXPECT_EQ(campoI(seguinte, 7), campoI(segundo, 7));
        EXPECT_EQ(campoI(seguinte, 8), "02");
        EXPECT_EQ(campoCab(linhas[0], 5), caso.folhasUsadas);
    }
}

TEST_F(ArquivoBPAI, MesSemRegistrosDaSoOCabecalho)
{
    // No attendance is saved. The export still writes a file, whose header counts itself as one
    // record, has no sheets, and gets control field 0 % 1111 + 1111 = 1111.
    const QList<QByteArray> linhas = exportar();
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(campoCab(linhas[0], 4), "000001");
    EXPECT_EQ(campoCab(linhas[0], 5), "000000");
    EXPECT_EQ(campoCab(linhas[0], 6), "1111");
}

TEST_F(ArquivoBPAI, SegundaExportacaoSubstituiOArquivoSomenteLeitura)
{
    salvar([](auto&) {});
    const QList<QByteArray> primeira = exportar();
    // (Who may write is asked of the file's mode, not of this user, who may be root.)
    const QFileDevice::Permissions escrita = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Masking with the three write bits and comparing with an empty set means that owner, group
    // and others all lack write permission, whatever the read bits are.
    EXPECT_EQ(QFile::permissions(caminho()) & escrita, QFileDevice::Permissions());

    // The file on disk is read-only by now, so this export succeeds only if it can replace such a
    // file. The changed name tells the new content from the old.
    salvar([](auto& a) { a.setNome(QStringLiteral("SEGUNDA")); });
    const QList<QByteArray> segunda = exportar();
    ASSERT_EQ(primeira.size(), 2);
    ASSERT_EQ(segunda.size(), 3);
    EXPECT_EQ(campoI(segunda[2], 19), "SEGUNDA" + brancos(23));
    // The replacement has to be read-only again, not just the first file.
    EXPECT_EQ(QFile::permissions(caminho()) & escrita, QFileDevice::Permissions());
    // Nothing but the file is left in the folder.
    EXPECT_EQ(QDir(ambiente->caminho(QStringLiteral("exportacao"))).entryList(QDir::Files),
              QStringList{QStringLiteral("BPA-I.txt")});
}

// A value that would shift the line or be written wrong stops the export;
// the file of the export before stays as it was.
TEST_F(ArquivoBPAI, ValorQueNaoCabeNaoGeraArquivo)
{
    // This good export leaves the file that each refused one below must not touch; its bytes are
    // kept in memory for the comparison.
    salvar([](auto&) {});
    exportar();
    QFile anterior(caminho());
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    const QByteArray conteudoAnterior = anterior.readAll();
    anterior.close();

    struct Caso {
        const char* descricao;
        // Run straight against the database after saving, so the bad value reaches the export
        // without passing through the attendance object.
        QString sql;
        QString mensagem;
    };
    // The record number leaves the header out, so attendance 2 is record 2. The cases that spoil
    // attendance type 1 report record 1 instead, because both attendances use that type and the
    // first one stops the export.
    const QString registro2 = QStringLiteral("O registro 2 do arquivo (CNES 9820021, atendimento 2) não cabe no "
                                             "leiaute do BPA: ");
    const QString nenhum = QStringLiteral(" Nenhum arquivo foi gravado.");
    const std::vector<Caso> casos = {
        {"quantity", QStringLiteral("UPDATE mapa_atendimento_indiv SET quantidade = 1234567 WHERE cod = 2"),
         registro2 + QStringLiteral("o campo \"quantidade\" tem 6 posições e recebeu \"1234567\".") + nenhum},
        {"age", QStringLiteral("UPDATE mapa_atendimento_indiv SET idade = 1000 WHERE cod = 2"),
         registro2 + QStringLiteral("o campo \"idade\" tem 3 posições e recebeu \"1000\".") + nenhum},
        {"valid code that is no number", QStringLiteral("UPDATE tipo_atendimento SET cod_valido = 'X' WHERE cod = 1"),
         QStringLiteral("O registro 1 do arquivo (CNES 9820021, atendimento 1) não cabe no leiaute do BPA: o tipo de "
                        "atendimento 1 tem o código válido \"X\", que não é um número de 0 a 99.")
             + nenhum},
        {"valid code above 99", QStringLiteral("UPDATE tipo_atendimento SET cod_valido = '100' WHERE cod = 1"),
         QStringLiteral("O registro 1 do arquivo (CNES 9820021, atendimento 1) não cabe no leiaute do BPA: o tipo de "
                        "atendimento 1 tem o código válido \"100\", que não é um número de 0 a 99.")
             + nenhum},
        {"CID wider than its field", QStringLiteral("UPDATE mapa_atendimento_indiv SET cid = 'J0691' WHERE cod = 2"),
         registro2 + QStringLiteral("o campo \"CID\" tem 4 posições e recebeu \"J0691\".") + nenhum},
        {"attendance date of another form",
         QStringLiteral("UPDATE mapa_atendimento_indiv SET data_atendimento = '4/3/2010' WHERE cod = 2"),
         registro2 + QStringLiteral("o campo \"data do atendimento\" espera uma data dia/mês/ano e recebeu "
                                    "\"4/3/2010\".")
             + nenhum},
    };
    // With a second attendance stored, an export that did go through would write one line more
    // than the kept file, so equal bytes show that it was not rewritten.
    salvar([](auto&) {});
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        // Undoes the previous case's damage in both tables. Otherwise the export could stop at the
        // earlier fault and report the wrong field.
        ambiente->executar(QStringLiteral("UPDATE mapa_atendimento_indiv SET quantidade = 1, idade = 30, cid = 'J069', "
                                          "data_atendimento = '04/03/2010'"));
        ambiente->executar(QStringLiteral("UPDATE tipo_atendimento SET cod_valido = '01' WHERE cod = 1"));
        ambiente->executar(caso.sql);
        EXPECT_EQ(exportacaoRecusada(), caso.mensagem);
        QFile depois(caminho());
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        EXPECT_EQ(depois.readAll(), conteudoAnterior);
    }
    // The refused exports must not leave a partly written file beside the old one either.
    EXPECT_EQ(QDir(ambiente->caminho(QStringLiteral("exportacao"))).entryList(QDir::Files),
              QStringList{QStringLiteral("BPA-I.txt")});
}

TEST_F(ArquivoBPAI, FolhaMilDeUmEstabelecimentoNaoCabeEmTresPosicoes)
{
    // 19,980 records fill sheets 1 to 999; the next one would be sheet 1000.
    salvar([](auto&) {});
    // rdb$database has exactly one row, so each SELECT yields one digit and the UNION ALL makes a
    // ten-row table of 0 to 9 to be used as a subquery.
    QString digitos = QStringLiteral("(SELECT 0 AS x FROM rdb$database");
    for (int d = 1; d <= 9; ++d)
        digitos += QStringLiteral(" UNION ALL SELECT %1 FROM rdb$database").arg(d);
    digitos += QLatin1Char(')');
    // Joining the digit table to itself five times gives the numbers 0 to 99999, of which 2 to
    // 19981 are kept as codes. Each becomes a copy of attendance 1, so a single statement brings
    // the table to 19,981 rows. One arg() call fills all five places marked %1.
    ambiente->executar(
        QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, cnes, nome, idade, sexo, raca_cor, procedimento, cid, "
                       "cbo, quantidade, cns_profissional, cns_paciente, cod_municipio, cod_tipo_atendimento, mes, ano, "
                       "is_odonto, data_nascimento, data_atendimento) "
                       "SELECT n.i, m.cnes, m.nome, m.idade, m.sexo, m.raca_cor, m.procedimento, m.cid, m.cbo, "
                       "m.quantidade, m.cns_profissional, m.cns_paciente, m.cod_municipio, m.cod_tipo_atendimento, "
                       "m.mes, m.ano, m.is_odonto, m.data_nascimento, m.data_atendimento "
                       "FROM mapa_atendimento_indiv m, "
                       "(SELECT u.x + 10 * d.x + 100 * c.x + 1000 * k.x + 10000 * z.x AS i "
                       "FROM %1 u, %1 d, %1 c, %1 k, %1 z) n "
                       "WHERE m.cod = 1 AND n.i BETWEEN 2 AND 19981")
            .arg(digitos));
    // Record 19981 is 999 x 20 + 1, the first that would need a sheet number of four digits.
    EXPECT_EQ(exportacaoRecusada(),
              QStringLiteral("O registro 19981 do arquivo (CNES 9820021, atendimento 19981) não cabe no leiaute do "
                             "BPA: o campo \"folha\" tem 3 posições e recebeu \"1000\". Nenhum arquivo foi gravado."));
    // Nothing was exported earlier in this test, so a refused export must leave no file at all.
    EXPECT_FALSE(QFile::exists(caminho()));

    // One record fewer fits: the last is sheet 999, line 20.
    ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_indiv WHERE cod = 19981"));
    // 19,980 records and the header, which is why the number of lines equals the code of the
    // attendance just deleted.
    const QList<QByteArray> linhas = exportar();
    ASSERT_EQ(linhas.size(), 19981);
    EXPECT_EQ(campoI(linhas.last(), 7) + campoI(linhas.last(), 8), "99920");
    EXPECT_EQ(campoCab(linhas[0], 4), "019981");
    EXPECT_EQ(campoCab(linhas[0], 5), "000999");
}

TEST_F(ArquivoBPAI, LeituraQueFalhaNaoGeraArquivo)
{
    cadastrarPaciente();
    salvar([](auto&) {});
    exportar();
    QFile anterior(caminho());
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    const QByteArray conteudoAnterior = anterior.readAll();
    anterior.close();
    // Makes the database differ from the exported file, so that a file written in spite of the
    // failed read would not match the kept bytes.
    salvar([](auto&) {});
    // Each read the file needs, in turn gone from the database.
    for (const char* tabela : {"tipo_atendimento", "paciente", "mapa_atendimento_indiv"}) {
        SCOPED_TRACE(tabela);
        // Firebird does not drop a table that another connection has in use, so the program's
        // connection is closed before the DROP.
        TConexaoFirebird::finalizar();
        ambiente->executar(QStringLiteral("DROP TABLE ") + QLatin1String(tabela));
        ambiente->fecharVerificacao();
        const QString motivo = exportacaoRecusada();
        // Just the presence of a reason is required; its wording is left open, unlike in the tests
        // of values that do not fit.
        EXPECT_FALSE(motivo.isEmpty());
        QFile depois(caminho());
        ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
        EXPECT_EQ(depois.readAll(), conteudoAnterior);
    }
    // The failure reaches the caller as an exception and must not also be shown as a message.
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// ---------------------------------------------------------------------------
// BPA-C

class ArquivoBPAC : public ArquivoBPAI {
protected:
    void SetUp() override
    {
        ArquivoBPAI::SetUp();
        // The consolidated procedure keeps the age of its lines; the one of both instruments does not.
        const QString procedimento =
            QStringLiteral("UPDATE OR INSERT INTO procedimento (codproc, valida_idade) VALUES (?, ?) MATCHING (codproc)");
        // MATCHING looks the procedure up by its code, so the flag is set whether or not the
        // fixture already has the row. With S the lines are split by age; with N the age is
        // written as 000 and all ages share a line.
        ambiente->executar(procedimento, {procConsolidado, QStringLiteral("S")});
        ambiente->executar(procedimento, {procAmbos, QStringLiteral("N")});
    }

    QString caminhoC() const { return ambiente->caminho(QStringLiteral("exportacao/BPA-C.txt")); }

    // Nothing is caught here: a refused export throws out of the test and fails it. Tests that
    // expect a refusal call exportarConsolidado themselves.
    QList<QByteArray> exportarC()
    {
        TArquivoBPA::exportarConsolidado(TArquivoBPA::lerOrigem());
        return linhasBPA(caminhoC());
    }
};

TEST_F(ArquivoBPAC, LinhasAgregadasCampoACampo)
{
    // Two attendances of the consolidated procedure at age 30 make one line;
    // the other procedure's ages fall into one line of age 0.
    for (int i = 0; i < 2; ++i)
        salvar([this](auto& a) {
            // Same establishment, CBO, procedure and age for both, so the two quantities of 2
            // merge into one line with 000004.
            a.setProcedimento(procConsolidado);
            a.setQuantidade(QStringLiteral("2"));
        });
    // Keeps the fixture's age of 30, but the file shows 000 for this procedure, which also puts
    // its line before the others.
    salvar([this](auto& a) { a.setProcedimento(procAmbos); });
    salvar([this](auto& a) {
        a.setProcedimento(procConsolidado);
        a.setIdade(QStringLiteral("40"));
        a.setCbo(QString());
    });
    const QList<QByteArray> linhas = exportarC();
    // Four attendances give three lines, plus the header.
    ASSERT_EQ(linhas.size(), 4);
    // Ages ascending; no CBO is six blanks.
    EXPECT_EQ(linhas[1], QByteArray("02") + "9820021" + "201003" + "225125" + "001" + "01" + "0301010080" + "000"
                             + "000001" + "EXT");
    EXPECT_EQ(linhas[2], QByteArray("02") + "9820021" + "201003" + "225125" + "001" + "02" + "0101010010" + "030"
                             + "000004" + "EXT");
    EXPECT_EQ(linhas[3], QByteArray("02") + "9820021" + "201003" + brancos(6) + "001" + "03" + "0101010010" + "040"
                             + "000001" + "EXT");
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(linhas[i].size(), 48);
    // The header counts the records written, not the attendances behind them.
    const qint64 soma = 301010080LL + 2 * 101010010LL + 1 + 4 + 1;
    // Each written line adds its procedure code once, so 0101010010 counts twice for its two lines
    // although three attendances lie behind them. The sum is 503030106, its remainder by 1111 is
    // 414, and the control field is 1525. The count 000004 is three lines and the header.
    EXPECT_EQ(linhas[0], QByteArray("01#BPA#") + "2010" + "03" + "000004" + "000001"
                             + QByteArray::number(soma % 1111 + 1111) + "SECRETARIA DE SAUDE DE MACEIO " + "270430"
                             + "12345678000195" + "SECRETARIA MUNICIPAL DE SA\xDA" "DE" + brancos(11) + "M"
                             + "Vers\xE3o 1.0");
    EXPECT_EQ(QFile::permissions(caminhoC()) & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(ArquivoBPAC, VinteLinhasPorFolhaRecomecandoPorEstabelecimento)
{
    // 21 ages of the health post, one line each, and one line of the centre.
    for (int idade = 1; idade <= 21; ++idade)
        salvar([&](auto& a) {
            // The age is what keeps these attendances apart, as this procedure has one line per
            // age. The CNS alternates between the endings 04 and 01, so a sheet break on each
            // change of professional would show at once.
            a.setProcedimento(procConsolidado);
            a.setIdade(QString::number(idade));
            a.setCnsProfissional(QStringLiteral("9800162873900%1").arg(idade % 2 ? 4 : 1, 2, 10, QLatin1Char('0')));
        });
    salvar([this](auto& a) {
        a.setCnes(QStringLiteral("9820031"));
        a.setProcedimento(procConsolidado);
    });
    const QList<QByteArray> linhas = exportarC();
    ASSERT_EQ(linhas.size(), 23);
    // Other professionals do not start sheets in the consolidated file.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(campoC(linhas[1 + i], 5) + campoC(linhas[1 + i], 6), "001" + QByteArray::number(i + 1).rightJustified(2, '0'));
    EXPECT_EQ(campoC(linhas[21], 5) + campoC(linhas[21], 6), "00201");
    EXPECT_EQ(campoC(linhas[22], 2), "9820031");
    // Numbering starts over with the second establishment; its one sheet and the two before it
    // make the three in the header.
    EXPECT_EQ(campoC(linhas[22], 5) + campoC(linhas[22], 6), "00101");
    EXPECT_EQ(campoCab(linhas[0], 4), "000023");
    EXPECT_EQ(campoCab(linhas[0], 5), "000003");
}

TEST_F(ArquivoBPAC, QuantidadeSomadaLargaDemaisNaoGeraArquivo)
{
    // 999999 is the largest quantity six positions can hold, and the export that follows shows
    // that it is accepted.
    salvar([this](auto& a) {
        a.setProcedimento(procConsolidado);
        a.setQuantidade(QStringLiteral("999999"));
    });
    exportarC();
    // Same key as the first attendance, so the sum becomes 1000000. Neither quantity is too wide
    // by itself; the check has to be made on the total.
    salvar([this](auto& a) { a.setProcedimento(procConsolidado); });
    // exportacaoRecusada cannot be used, as it exports the individual file. An exception of
    // another type is not caught and fails the test.
    try {
        TArquivoBPA::exportarConsolidado(TArquivoBPA::lerOrigem());
        ADD_FAILURE() << "the export went through";
    } catch (const ErroArquivoBPA& erro) {
        // The message names the procedure where the individual file names an attendance, since a
        // consolidated line may stand for several attendances.
        EXPECT_EQ(QString::fromUtf8(erro.what()),
                  QStringLiteral("O registro 1 do arquivo (CNES 9820021, procedimento 0101010010) não cabe no leiaute "
                                 "do BPA: o campo \"quantidade\" tem 6 posições e recebeu \"1000000\". Nenhum "
                                 "arquivo foi gravado."));
    }
    // The file of the export before is as it was.
    const QList<QByteArray> linhas = [this] {
        QFile arquivo(caminhoC());
        // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
        // lambda that gives back the lines.
        EXPECT_TRUE(arquivo.open(QIODevice::ReadOnly));
        return arquivo.readAll().split('\n');
    }();
    // Header, one record and the empty piece after the last line feed. The lines keep their CR
    // here, which does not disturb field 9, as it is not the last one.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(campoC(linhas[1], 9), "999999");
}

TEST(CampoBPA, Windows1252)
{
    // The euro sign, the curly quotes, the dash, Š and Ÿ lie between 0x80 and 0x9F, the range
    // where Windows-1252 differs from Latin-1, so a plain Latin-1 conversion would fail here.
    EXPECT_EQ(CampoBPA::windows1252(QString::fromUtf8("AÇÃO€“x”—ŠŸ")), QByteArray("A\xC7\xC3O\x80\x93x\x94\x97\x8A\x9F"));
    // Letters the code page lacks take one position each, accents written apart are joined first.
    EXPECT_EQ(CampoBPA::windows1252(QString::fromUtf8("Ω😀E\u0301\tZ")), QByteArray("??\xC9 Z"));
    EXPECT_EQ(CampoBPA::windows1252(QString::fromUtf8("JOA\u0303O C\u0327")), QByteArray("JO\xC3O \xC7"));
    // The cut counts positions in the file: each emoji takes two units in a QString but gives one
    // question mark, so a width of 2 holds two of them.
    EXPECT_EQ(CampoBPA::texto(QString::fromUtf8("😀😀😀"), 2), QByteArray("??"));
}

} // namespace

// A disk that takes only part of the file (here a file size limit, which
// cuts a write short and then fails it as a full disk does, the cause in
// errno): the export stops with the file's name and the system's cause, the
// file it was to replace stays as it was and nothing of the new one is left
// beside it.
TEST(GravacaoBPA, DiscoSemEspacoDizOMotivoDoSistemaENaoDeixaArquivo)
{
    // Works on TGravacaoBPA directly in a folder of its own, with no database, so the folder's
    // content at the end is down to the writer alone.
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(TArquivoBPA::nomeIndividualizado);
    escreverBytes(caminho, "BPA DO MES ANTERIOR");
    const TOrigemBPA origem{QStringLiteral("032010"), QStringLiteral("SECRETARIA DE SAUDE"), QStringLiteral("270430"),
                            QStringLiteral("MACEIO"), QStringLiteral("12345678000190"), QStringLiteral("Versão 1.0.0")};
    const QByteArray registro(350, '3');

    // The default action of SIGXFSZ ends the process. When it is ignored, a write beyond the limit
    // fails with EFBIG and the export can report it.
    const auto sinalAnterior = std::signal(SIGXFSZ, SIG_IGN);
    rlimit anterior{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &anterior), 0);
    // Copying the old limits and lowering just the soft one keeps the hard limit, so that the
    // process may raise the soft limit again afterwards.
    rlimit limite = anterior;
    // 400 records of 350 bytes come to 140000 bytes without their line ends, well beyond these
    // 40123, so the file cannot be completed.
    limite.rlim_cur = 40 * 1000 + 123;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    QString mensagem;
    // The exception must be caught here, because the limit and the signal handler still have to be
    // put back. Leaving the block also destroys the writer before the folder is examined. If
    // nothing is thrown, the message stays empty and the comparison below fails.
    try {
        TGravacaoBPA arquivo(origem, caminho);
        for (int i = 0; i < 400; ++i)
            arquivo.registro(registro);
        arquivo.concluir(400, 20, 0, 0);
    } catch (const ErroArquivoBPA& erro) {
        mensagem = QString::fromUtf8(erro.what());
    }
    // Both settings apply to the whole process, so they are restored before the checks, which
    // themselves may write output or read files.
    setrlimit(RLIMIT_FSIZE, &anterior);
    std::signal(SIGXFSZ, sinalAnterior);

    // The expected cause is built from EFBIG with strerror, so it follows the system's own
    // wording. Both sides become std::string so that a mismatch is printed as readable text.
    EXPECT_EQ(mensagem.toStdString(), QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                          .arg(QDir::toNativeSeparators(caminho),
                                               QString::fromLocal8Bit(std::strerror(EFBIG)))
                                          .toStdString());
    EXPECT_EQ(lerBytes(caminho), QByteArray("BPA DO MES ANTERIOR"));
    // Hidden files are listed too, since an entry list leaves them out by default and a leftover
    // with a leading dot would go unnoticed.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{TArquivoBPA::nomeIndividualizado});
}
