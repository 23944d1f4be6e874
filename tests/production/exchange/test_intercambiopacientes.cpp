// The patient exchange of the "Banco de Dados" page: exportacao/PACIENTE.xml
// written from one station's table and read into another's, as the user
// clicks "Exportar" and "Importar"; the files and the rows checked.
#include "core/db/unitPacoteDados.h"
#include "core/ui/unitBarraNavegacao.h"
#include "tests/support/TesteComJanela.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Patients are told apart by CNS, since an import may give them other codes than the file's.
const QString cnsAna = QStringLiteral("898001160660001");
const QString cnsBia = QStringLiteral("898001160660028");
const QString cnsLocal = QStringLiteral("898001160660036");

// Opens the settings page in the real window and works it by clicks, then looks at the results
// from outside: the file through TPacoteDados, the rows through SQL on the environment's
// connections. One database plays both stations: a test exports, empties or changes the table, and
// imports the file back into it.
class IntercambioPacientes : public TesteComJanela {
protected:
    // Set in the constructor, so that it is in place before the base SetUp runs.
    IntercambioPacientes() { direitos = Direitos::ItensDoKorva; }

    void SetUp() override
    {
        TesteComJanela::SetUp();
        janela->loginUsuario = QStringLiteral("SUPERVISOR");
        abrirItem(QStringLiteral("barTulpe"), 2);
        ASSERT_EQ(abaAtual(), QStringLiteral("tsConfiguracoes"));
        // The tests compare the whole list of messages, so whatever opening the page may have
        // shown is dropped.
        plataforma().mensagens.clear();
    }

    QString arquivo() const { return ambiente->caminho(QStringLiteral("exportacao/PACIENTE.xml")); }

    // Code, CNS and name vary; the rest is fixed, and the export test relies on the street, number
    // and CEP given here.
    void inserir(int cod, const QString& cns, const QString& nome)
    {
        ambiente->executar(QStringLiteral("INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, "
                                          "cod_tipo_logradouro, dsc_endereco, num_numero, num_cep) VALUES "
                                          "(?, ?, ?, 'F', '05/03/1980', '01', 270430, 81, 'RUA A', 10, '57020000')"),
                           {cod, cns, nome});
    }

    // Code and name of every patient, by code.
    QStringList pacientes()
    {
        // Read on the verificacao() connection, the one CodigoPresoEmOutraEstacao opens its
        // transaction on; that test must roll back first, or its own uncommitted row would be
        // listed.
        QStringList linhas;
        QSqlQuery consulta(ambiente->verificacao());
        // In SQL a NULL joined with || makes the whole line NULL, so this suits only patients with
        // both a name and a CNS.
        consulta.exec(QStringLiteral("SELECT cod || ' ' || nome || ' ' || cns FROM paciente ORDER BY cod"));
        while (consulta.next())
            linhas << consulta.value(0).toString();
        return linhas;
    }

    void importar(const QString& caminho)
    {
        // Old messages go first and the chooser's answer is set before the click, because the
        // import asks for the file while the click is handled. An empty path stands for a chooser
        // closed without a file.
        plataforma().mensagens.clear();
        plataforma().aoEscolher(caminho);
        clicar("btnImportarPaciente");
    }
};

TEST_F(IntercambioPacientes, TabelaVaziaNaoGeraArquivo)
{
    clicar("btnExportarPaciente");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("A tabela de Pacientes está VAZIA!!!")});
    EXPECT_FALSE(QFile::exists(arquivo()));
}

TEST_F(IntercambioPacientes, ExportadoELidoPorOutraEstacaoUmaVezSo)
{
    inserir(4, cnsAna, QStringLiteral("ANA SOUZA"));
    inserir(9, cnsBia, QStringLiteral("BIA LIMA"));
    clicar("btnExportarPaciente");
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{QStringLiteral("O arquivo XML de PACIENTE foi gerado no diretório ")
                          + QDir::toNativeSeparators(ambiente->caminho(QStringLiteral("exportacao")))});
    // The gauge is back at 0 once the export is over.
    EXPECT_EQ(controle<QProgressBar>("barraDeProgressoExportacaoImportacaoDePaciente")->value(), 0);
    // Names, CNS and addresses: for the user only, in a folder of his only.
    EXPECT_EQ(acessoDeOutros(arquivo()), QStringLiteral("0"));
    EXPECT_EQ(acessoDeOutros(ambiente->caminho(QStringLiteral("exportacao"))), QStringLiteral("0"));
    EXPECT_TRUE(QFileInfo(arquivo()).permissions().testFlag(QFileDevice::ReadOwner));
    const TPacoteDados pacote = TPacoteDados::ler(arquivo());
    // Stops here if the count is wrong, since linha(1) below needs a second record.
    ASSERT_EQ(pacote.quantidadeLinhas(), 2);
    QStringList nomes;
    for (const TCampoPacote& campo : pacote.campos())
        nomes << campo.nome;
    EXPECT_EQ(nomes, (QStringList{"COD", "CNS", "NOME", "DATANASC", "SEXO", "COD_RACA", "ETNIA", "COD_MUN",
                                  "COD_TIPO_LOGRADOURO", "DSC_ENDERECO", "NUM_NUMERO", "DSC_BAIRRO", "NUM_TELEFONE",
                                  "DSC_COMPLEMENTO", "DSC_EMAIL", "NUM_CEP"}));
    EXPECT_EQ(pacote.linha(1).texto(QStringLiteral("CNS")), cnsBia);
    // The file carries the exporting station's codes, here 4 and 9, which the import does not
    // keep.
    EXPECT_EQ(pacote.linha(1).inteiro(QStringLiteral("COD")), 9);

    // The other station: its own patient under code 4, one of the file's codes.
    ambiente->executar(QStringLiteral("DELETE FROM paciente"));
    inserir(4, cnsLocal, QStringLiteral("CARLA LOCAL"));
    // The first round adds both patients after the highest local code, 4, as 5 and 6. The second
    // finds their CNS in the table and adds nobody, so the list is the same.
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        importar(arquivo());
        EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Importação Realizada com Sucesso!")});
        // Every patient kept, the imported ones under this station's next codes.
        EXPECT_EQ(pacientes(), (QStringList{QStringLiteral("4 CARLA LOCAL ") + cnsLocal,
                                            QStringLiteral("5 ANA SOUZA ") + cnsAna,
                                            QStringLiteral("6 BIA LIMA ") + cnsBia}));
    }
    // Street, number and CEP run together: "RUA A", 10 and "57020000".
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT dsc_endereco || num_numero || num_cep FROM paciente "
                                                 "WHERE cod = 6")).toString(),
              QStringLiteral("RUA A1057020000"));
}

// What the export writes its import reads back: a patient with every nullable
// column NULL, and one whose texts carry accents and every control character
// (U+0001 to U+001F), which XML cannot carry and the file leaves out.
TEST_F(IntercambioPacientes, NulosEControlesVoltamComoEramSemOsControles)
{
    // Holds 31 characters, so the one at index i is U+0001 plus i; the slices below count on it.
    QString controles;
    for (char16_t c = 1; c < 0x20; ++c)
        controles += QChar(c);
    ambiente->executar(QStringLiteral("INSERT INTO paciente (cod, cns) VALUES (1, ?)"), {cnsAna});
    // left(8) is U+0001 to U+0008, none of which survives the file. mid(8, 12) is U+0009 to
    // U+0014, of which tab, LF and CR come back, so "AP" returns with three characters after it.
    ambiente->executar(
        QStringLiteral("INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia, "
                       "cod_tipo_logradouro, dsc_endereco, num_numero, dsc_bairro, num_telefone, dsc_complemento, "
                       "dsc_email, num_cep) VALUES (2, ?, ?, 'F', '05/03/1980', '01', 270430, ?, 81, ?, 10, ?, "
                       "'8233334444', ?, ?, '57020000')"),
        {cnsBia, u("JOÃO") + controles + u("ÇÃ"), u("ETNIA") + controles.left(8), u("RUA Ã") + controles,
         u("PONTA VERDE") + controles, u("AP") + controles.mid(8, 12), QStringLiteral("a@b.c") + controles});
    // The code is left out because an import may change it; ordering by CNS keeps the two readings
    // in the same order.
    const QString colunas = QStringLiteral(
        "SELECT cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia, cod_tipo_logradouro, dsc_endereco, num_numero, "
        "dsc_bairro, num_telefone, dsc_complemento, dsc_email, num_cep FROM paciente ORDER BY cns");
    const auto linhas = [&] {
        QStringList lidas;
        QSqlQuery consulta(ambiente->verificacao());
        EXPECT_TRUE(consulta.exec(colunas));
        while (consulta.next()) {
            QStringList valores;
            // A NULL becomes an empty string here, so the joined lines cannot tell the two apart.
            for (int i = 0; i < consulta.record().count(); ++i)
                valores << consulta.value(i).toString();
            lidas << valores.join(QLatin1Char('|'));
        }
        ambiente->fecharVerificacao();
        return lidas;
    };
    // Read before the export, as the rows are deleted before the import.
    QStringList esperadas = linhas();
    // Tab, CR and LF travel (as references); the other controls are left out.
    for (QString& linha : esperadas)
        for (const QChar c : controles)
            if (c != u'\t' && c != u'\n' && c != u'\r')
                linha.remove(c);

    clicar("btnExportarPaciente");
    ambiente->executar(QStringLiteral("DELETE FROM paciente"));
    importar(arquivo());
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Importação Realizada com Sucesso!")});
    // (A NULL text may come back empty: the file writes neither.)
    EXPECT_EQ(linhas().join(QLatin1Char('\n')).toStdString(), esperadas.join(QLatin1Char('\n')).toStdString());
    // Asked of the table itself, since the joined lines hide the difference: the municipality code
    // missing from the first patient must come back NULL, and the other patient's must not.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM paciente WHERE cod_mun IS NULL")).toInt(), 1);
}

TEST_F(IntercambioPacientes, FalhaNoMeioNaoDeixaNadaGravado)
{
    inserir(1, cnsAna, QStringLiteral("ANA SOUZA"));
    inserir(2, cnsBia, QStringLiteral("BIA LIMA"));
    inserir(3, cnsLocal, QStringLiteral("CARLA"));
    // A house number with letters in the last record.
    ambiente->executar(QStringLiteral("ALTER TABLE paciente ALTER COLUMN num_numero TYPE VARCHAR(20)"));
    // Needs the column widened just above, which can hold letters.
    ambiente->executar(QStringLiteral("UPDATE paciente SET num_numero = '12A' WHERE cod = 3"));
    clicar("btnExportarPaciente");
    ASSERT_TRUE(QFile::exists(arquivo()));
    // With the table empty, any row found after the import is one the import wrote.
    ambiente->executar(QStringLiteral("DELETE FROM paciente"));

    importar(arquivo());
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(QStringLiteral("Houve algum erro no processo de importação! ")))
        << plataforma().mensagens[0].texto.toStdString();
    // The two good records before the bad one must not stay either: an import is all or nothing.
    EXPECT_TRUE(pacientes().isEmpty());

    // A file of another table, and the chooser left without a file.
    QFile outro(ambiente->caminho(QStringLiteral("CBO.xml")));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    // A package with one foreign column and no records. The message names the missing column, not
    // the lack of records, so the columns are checked first.
    TCampoPacote codigo;
    codigo.nome = QStringLiteral("CODIGO");
    outro.write(TPacoteDados(std::vector<TCampoPacote>{codigo}).paraXml());
    // Closed before the import, so that the content has reached the file when it is read.
    outro.close();
    importar(outro.fileName());
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_EQ(plataforma().mensagens[0].texto,
              QStringLiteral("Houve algum erro no processo de importação! O arquivo não é um pacote de dados desta "
                             "tabela: falta a coluna \"COD\"."));
    // Giving up in the chooser is no error: no message appears, though the chooser was opened, as
    // its title shows.
    importar(QString());
    EXPECT_TRUE(plataforma().mensagens.empty());
    EXPECT_EQ(plataforma().escolhasPedidas.back().titulo, QStringLiteral("Importar Dados"));
}

} // namespace

// A file without records, or with a record without CNS, is refused and the
// register stays as it was; a good file moves the gauge and leaves it at 0.
TEST_F(IntercambioPacientes, ArquivoSemRegistrosOuSemCNSRecusado)
{
    inserir(1, cnsAna, QStringLiteral("ANA SOUZA"));
    clicar("btnExportarPaciente");
    ASSERT_TRUE(QFile::exists(arquivo()));
    // The real export serves as a mould: its columns and its only record are copied into the files
    // made below.
    const TPacoteDados exportado = TPacoteDados::ler(arquivo());
    // Writes a file of `linhas` copies of that record and returns its path. The path is the same
    // for each call, so a file must be imported before the next one is made. semCns blanks the CNS
    // at index 1, so it needs at least two records to matter.
    const auto gravarCom = [&](int linhas, bool semCns) {
        TPacoteDados pacote(exportado.campos());
        for (int i = 0; i < linhas; ++i) {
            std::vector<QVariant> valores;
            for (const TCampoPacote& campo : exportado.campos())
                valores.push_back(exportado.linha(0).valor(campo.nome));
            // Each copy gets a CNS of its own, the index padded to four digits: i = 2 gives
            // "798001160660002". Without that the copies would count as one patient.
            valores[static_cast<std::size_t>(pacote.indiceCampo(QStringLiteral("CNS")))] =
                semCns && i == 1 ? QVariant() : QVariant(QStringLiteral("79800116066%1").arg(i, 4, 10, QLatin1Char('0')));
            pacote.adicionarLinha(std::move(valores));
        }
        const QString caminho = ambiente->caminho(QStringLiteral("outro.xml"));
        pacote.gravar(caminho);
        return caminho;
    };
    const QString erro = QStringLiteral("Houve algum erro no processo de importação! ");
    importar(gravarCom(0, false));
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{erro + QStringLiteral("O arquivo não tem registros; nada foi alterado.")});
    // Index 1 is "registro 2" to the user, as the message counts from one. The first record is
    // good, yet it is not saved either.
    importar(gravarCom(3, true));
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{erro + QStringLiteral("O registro 2 do arquivo não tem \"CNS\"; nada foi alterado.")});
    EXPECT_EQ(pacientes(), QStringList{QStringLiteral("1 ANA SOUZA ") + cnsAna});

    auto* barra = controle<QProgressBar>(QStringLiteral("barraDeProgressoExportacaoImportacaoDePaciente"));
    QList<int> valores;
    // Connected only now, so that the refused imports above leave nothing in the list.
    QObject::connect(barra, &QProgressBar::valueChanged, janela.get(), [&](int valor) { valores << valor; });
    importar(gravarCom(4, false));
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Importação Realizada com Sucesso!")});
    // One step for each of the four records, 100 / 4 = 25, and then back to 0.
    EXPECT_EQ(valores, (QList<int>{25, 50, 75, 100, 0}));
    // Ana plus four: the copies share her name and her code in the file, but their CNS are new to
    // the table.
    EXPECT_EQ(pacientes().size(), 5);
}

// The code the import would give its first patient, held uncommitted by
// another station past the wait: the import stops whole with a plain message
// instead of waiting on it over and over.
TEST_F(IntercambioPacientes, CodigoPresoEmOutraEstacaoParaAImportacaoSemGravarNada)
{
    inserir(1, cnsAna, QStringLiteral("ANA SOUZA"));
    inserir(2, cnsBia, QStringLiteral("BIA LIMA"));
    clicar("btnExportarPaciente");
    ASSERT_TRUE(QFile::exists(arquivo()));
    // Bia has to be imported again, and with Ana left at code 1 the next code is 2, the one held
    // below.
    ambiente->executar(QStringLiteral("DELETE FROM paciente WHERE cod = 2"));

    QSqlDatabase outra = ambiente->verificacao();
    // Left open during the import: until it ends, the database cannot tell whether code 2 is free
    // and makes another insert of it wait.
    outra.transaction();
    QSqlQuery presa(outra);
    // The CNS is a different one, so the two stations clash over the code alone.
    ASSERT_TRUE(presa.exec(QStringLiteral("INSERT INTO paciente (cod, cns, nome) VALUES (2, '898001160660044', 'OUTRA')")));
    importar(arquivo());
    // The query is finished before its transaction is undone, and the rollback comes before
    // pacientes() reads on this same connection.
    presa.finish();
    outra.rollback();
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{u("Outra estação está gravando pacientes neste banco de dados; nada foi importado. "
                            "Importe o arquivo novamente em alguns instantes.")});
    // Neither Bia nor the other station's patient is there: the import saved nothing and the held
    // row was rolled back.
    EXPECT_EQ(pacientes(), QStringList{QStringLiteral("1 ANA SOUZA ") + cnsAna});
}
