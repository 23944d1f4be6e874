// The professional group of the "Banco de Dados" page and the establishment
// consult page's XML buttons, driven as the user does; the files written and
// the rows stored checked.
#include "core/db/unitPacoteDados.h"
#include "core/ui/unitBarraNavegacao.h"
#include "tests/support/TesteComJanela.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// The export writes its file under this name and the import accepts no other, letter case
// included. The import tests name their files with it too, otherwise they would stop at the name
// check and never reach the contents.
const QString nomeProfissionais = QStringLiteral("Profissional_e_Profissional_CNES_CBO.xml");
// Failed imports open their message with this text. The reason follows it, so a test can compare
// the whole message or, where the reason is not fixed, its beginning alone.
const QString erroImportacao = u("Ocorreu algum problema durante a importação do arquivo XML. Erro: ");

// Folds the table into one string, so a single comparison notices a row added, lost or changed.
// The inner ORDER BY fixes the order in which LIST joins the rows. COALESCE is needed because a
// NULL makes the whole concatenation NULL, and the aggregate would then skip that professional.
const QString todosProfissionais = QStringLiteral(
    "SELECT LIST(cod || ':' || cns || ':' || nome || ':' || COALESCE(conselho, '') || ':' || COALESCE(cpf, ''), ';') "
    "FROM (SELECT * FROM profissional ORDER BY cod)");
// Sorted by all three columns because one professional may have several links, as in
// "7:9990011:225125;7:9990021:223208".
const QString todosVinculos = QStringLiteral(
    "SELECT LIST(cod_profissional || ':' || cod_cnes || ':' || cod_cbo, ';') "
    "FROM (SELECT * FROM profissional_cnes_cbo ORDER BY cod_profissional, cod_cnes, cod_cbo)");

// A packet of the professional export's columns, one row a link ("" leaves a value out).
QByteArray pacoteProfissionais(const QList<QStringList>& linhas)
{
    std::vector<TCampoPacote> campos;
    // The order of these names is the order in which callers must give a row's values, since
    // values are matched to columns by position alone.
    for (const char* nome : {"CODIGO_PROFISSIONAL", "NOME_PROFISSIONAL", "CNS_PROFISSIONAL",
                             "NUMERO_CONSELHO_PROFISSIONAL", "CPF_PROFISSIONAL", "CODIGO_PROFISSIONAL_CBO",
                             "CODIGO_CNES", "CODIGO_CBO"}) {
        TCampoPacote campo;
        campo.nome = QLatin1String(nome);
        // The prefix catches two names, CODIGO_PROFISSIONAL and CODIGO_PROFISSIONAL_CBO, at
        // positions 0 and 5. CODIGO_CNES and CODIGO_CBO do not start with it and stay text.
        campo.tipo = QLatin1String(nome).startsWith(QLatin1String("CODIGO_PROFISSIONAL")) ? TipoCampoPacote::Inteiro4
                                                                                            : TipoCampoPacote::Texto;
        // The declared width must not cut a value: one case sends a name of 201 characters through
        // such a column and expects the import to count all 201.
        campo.largura = 200;
        campos.push_back(campo);
    }
    TPacoteDados pacote(campos);
    for (const QStringList& linha : linhas) {
        std::vector<QVariant> valores;
        for (int c = 0; c < linha.size(); ++c) {
            // An empty string becomes an invalid QVariant, meaning no value at all, which is how a
            // row leaves out its CPF or its link. Positions 0 and 5 are the integer columns chosen
            // above, so both places must change together if the column list does.
            if (linha.at(c).isEmpty())
                valores.emplace_back();
            else if (c == 0 || c == 5)
                valores.emplace_back(linha.at(c).toInt());
            else
                valores.emplace_back(linha.at(c));
        }
        pacote.adicionarLinha(valores);
    }
    return pacote.paraXml();
}

// Each test gets a fresh fixture whose window already shows the page with the professional
// buttons. Tests put rows straight into the database, act through the buttons, then compare the
// messages and the tables. mensagensNovas yields what was shown since its last call, so a test
// that skips a check must still call it before the next one.
class IntercambioCadastros : public TesteComJanela {
protected:
    // The base set-up goes first because abrirItem works on the window, which comes from there.
    void SetUp() override
    {
        TesteComJanela::SetUp();
        abrirItem(QStringLiteral("barTulpe"), 2);
    }

    // caminhoAplicacao is joined without a separator, so it must end in one. The expected export
    // messages build the folder's name in the same way.
    QString caminhoExportacao(const QString& nome) const
    {
        return QDir(janela->caminhoAplicacao + QStringLiteral("exportacao")).filePath(nome);
    }

    // Opening with WriteOnly empties a file that already exists, so a loop can reuse one name for
    // all its cases. The QFile closes when the function returns, which puts the contents on disk
    // before the import reads them. EXPECT is used because ASSERT cannot stand in a function that
    // returns a value.
    QString escrever(const QString& nome, const QByteArray& conteudo)
    {
        const QString caminho = ambiente->caminho(nome);
        QFile arquivo(caminho);
        EXPECT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write(conteudo);
        return caminho;
    }

    // "Localizar Arquivo" with the file chosen, then "Importar".
    void importar(const QString& caminho)
    {
        // The answer is set before the click, since the click is what asks for the file. The
        // second button takes no path of its own and works with what the first one left selected.
        plataforma().aoEscolher(caminho);
        clicar(QStringLiteral("btnLocalizarArquivoXMLDoProfissional"));
        clicar(QStringLiteral("btnImportarArquivoXMLDoProfissional"));
    }

    // Council and CPF are the same for everyone inserted here. A row still ending in
    // "CRM:111.222.333-96" after an import was therefore left alone, while one with other values
    // took them from the file.
    void inserirProfissional(int cod, const QString& cns, const QString& nome)
    {
        ambiente->executar(QStringLiteral("INSERT INTO profissional (cod, cns, nome, conselho, cpf) "
                                          "VALUES (?, ?, ?, 'CRM', '111.222.333-96')"),
                           {cod, cns, nome});
    }
};

} // namespace

// Goes from an empty table, which gives a message and no file, to a filled one, and then feeds the
// exported file back to the import.
TEST_F(IntercambioCadastros, ExportacaoDeProfissionais)
{
    // Kept so that the button can be checked after both runs: neither the refusal nor the finished
    // export may leave it disabled.
    auto* exportar = controle<QPushButton>(QStringLiteral("btnExportarArquivoXMLDoProfissional"));
    clicar(QStringLiteral("btnExportarArquivoXMLDoProfissional"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("A tabela de Profissionais está VAZIA.")});
    EXPECT_TRUE(exportar->isEnabled());
    EXPECT_FALSE(QFile::exists(caminhoExportacao(nomeProfissionais)));

    inserirProfissional(1, QStringLiteral("123456789010000"), QStringLiteral("ANA"));
    inserirProfissional(2, QStringLiteral("200000000010009"), QStringLiteral("BRUNO"));
    // ANA gets two links and BRUNO none. The export writes one record for each link and one for a
    // professional without links, so 2 + 1 gives the three records expected below.
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (1, '9990011', '225125')"));
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (1, '9990021', '223208')"));
    clicar(QStringLiteral("btnExportarArquivoXMLDoProfissional"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("O arquivo XML Profissional_e_Profissional_CNES_CBO.xml foi gerado no "
                                              "diretório ")
                                            + janela->caminhoAplicacao + QStringLiteral("exportacao")});
    EXPECT_TRUE(exportar->isEnabled());
    EXPECT_EQ(controle<QProgressBar>(QStringLiteral("barraDeProgressoExportacaoDeProfissionais"))->value(), 0);

    const TPacoteDados pacote = TPacoteDados::ler(caminhoExportacao(nomeProfissionais));
    // ASSERT ends the test here if the count differs, because the loop reads records 0 to 2
    // without asking again.
    ASSERT_EQ(pacote.quantidadeLinhas(), 3);
    QStringList lidas;
    for (int i = 0; i < 3; ++i) {
        // BRUNO's record has no CNES and no CBO. Both read as empty text, which gives
        // "2:200000000010009::".
        const TLinhaPacote linha = pacote.linha(i);
        lidas << linha.texto(QStringLiteral("codigo_profissional")) + QLatin1Char(':')
                     + linha.texto(QStringLiteral("cns_profissional")) + QLatin1Char(':')
                     + linha.texto(QStringLiteral("codigo_cnes")) + QLatin1Char(':')
                     + linha.texto(QStringLiteral("codigo_cbo"));
    }
    // Sorting keeps the order of the records in the file out of the comparison.
    lidas.sort();
    EXPECT_EQ(lidas, (QStringList{QStringLiteral("1:123456789010000:9990011:225125"),
                                  QStringLiteral("1:123456789010000:9990021:223208"),
                                  QStringLiteral("2:200000000010009::")}));

    // What was exported comes back whole on a station without professionals.
    ambiente->executar(QStringLiteral("DELETE FROM profissional_cnes_cbo"));
    // The links go first so that none is left without its professional. Both tables must be empty,
    // or rows already there could pass for imported ones.
    ambiente->executar(QStringLiteral("DELETE FROM profissional"));
    importar(caminhoExportacao(nomeProfissionais));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Importação realizada com sucesso!")});
    EXPECT_EQ(ambiente->consultar(todosVinculos).toString(),
              QStringLiteral("1:9990011:225125;1:9990021:223208"));
    // Three records make two professionals: ANA's two records share one CNS and must not be stored
    // as two people.
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM profissional")).toInt(), 2);
}

TEST_F(IntercambioCadastros, LocalizarEImportarRecusamOQueNaoServe)
{
    // No file is written at this .txt path. The choice is refused at once and the edit stays
    // empty, which is why the click on the import button further down finds nothing selected.
    plataforma().aoEscolher(ambiente->caminho(QStringLiteral("profissionais.txt")));
    clicar(QStringLiteral("btnLocalizarArquivoXMLDoProfissional"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Arquivo de importação XML inválido")});
    EXPECT_EQ(plataforma().escolhasPedidas.back().titulo, QStringLiteral("Importar Dados"));
    EXPECT_TRUE(edit(QStringLiteral("edtCaminhoArquivoXMLProfissionalIhProfissionalCnesCbo"))->text().isEmpty());

    clicar(QStringLiteral("btnImportarArquivoXMLDoProfissional"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Selecione o arquivo a ser importado.")});
    // After the refusal the focus goes to the button the user needs next.
    EXPECT_TRUE(controle<QPushButton>(QStringLiteral("btnLocalizarArquivoXMLDoProfissional"))->hasFocus());

    // The name must be exactly the export's, letter case included.
    const QByteArray conteudo = pacoteProfissionais({{QStringLiteral("1"), QStringLiteral("ANA"),
                                                      QStringLiteral("123456789010000"), QString(), QString(),
                                                      QString(), QString(), QString()}});
    // Only letter case differs from the expected name and the contents are sound, so nothing but
    // the name can cause the refusal. The single message also shows that choosing the file was
    // accepted: a refusal there would have been followed by the request to select a file.
    importar(escrever(QStringLiteral("profissional_e_profissional_cnes_cbo.xml"), conteudo));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Nome do arquivo inválido. Arquivo deve conter a seguinte nomenclatura: "
                                              "Profissional_e_Profissional_CNES_CBO.xml")});
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM profissional")).toInt(), 0);
}

// The CNS decides who a record is about; the file's code is only a wish. The rows are set up so
// that codes clash in both ways: the same person under another code, and the same code for another
// person.
TEST_F(IntercambioCadastros, ImportacaoLigaOsVinculosPeloCns)
{
    // Here: ANA under code 7; code 2 belongs to someone the file does not know.
    inserirProfissional(7, QStringLiteral("123456789010000"), QStringLiteral("ANA ANTIGA"));
    inserirProfissional(2, QStringLiteral("100000000020008"), QStringLiteral("DAVI"));
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (2, '9990011', '322205')"));
    // Four records describe three people. The first two differ only in CNES and CBO and give ANA
    // two links, while CARLA has no link. Her CPF comes as bare digits, 22233344405, and is
    // expected to be stored as 222.333.444-05.
    const QString caminho = escrever(
        nomeProfissionais,
        pacoteProfissionais({
            {QStringLiteral("1"), QStringLiteral("ANA SOUZA"), QStringLiteral("123456789010000"), QStringLiteral("CRM 9"),
             QStringLiteral("123.456.789-09"), QStringLiteral("1"), QStringLiteral("9990011"), QStringLiteral("225125")},
            {QStringLiteral("1"), QStringLiteral("ANA SOUZA"), QStringLiteral("123456789010000"), QStringLiteral("CRM 9"),
             QStringLiteral("123.456.789-09"), QStringLiteral("1"), QStringLiteral("9990021"), QStringLiteral("223208")},
            {QStringLiteral("2"), QStringLiteral("BRUNO"), QStringLiteral("200000000010009"), QString(),
             QStringLiteral("987.654.321-00"), QStringLiteral("2"), QStringLiteral("9990011"), QStringLiteral("223505")},
            {QStringLiteral("3"), QStringLiteral("CARLA"), QStringLiteral("198765432100003"), QString(),
             QStringLiteral("22233344405"), QString(), QString(), QString()},
        }));
    importar(caminho);
    EXPECT_EQ(mensagensNovas(), QStringList{u("Importação realizada com sucesso!")});
    // A finished import clears the chosen path, so another click cannot repeat it without a new
    // choice.
    EXPECT_TRUE(edit(QStringLiteral("edtCaminhoArquivoXMLProfissionalIhProfissionalCnesCbo"))->text().isEmpty());
    EXPECT_EQ(controle<QProgressBar>(QStringLiteral("barraDeProgressoImportacaoDeProfissionais"))->value(), 0);
    // ANA keeps her code here and takes the file's data; BRUNO cannot take the
    // code of DAVI and gets the next free one; CARLA keeps the file's code.
    EXPECT_EQ(ambiente->consultar(todosProfissionais).toString(),
              QStringLiteral("2:100000000020008:DAVI:CRM:111.222.333-96;"
                             "3:198765432100003:CARLA::222.333.444-05;"
                             "7:123456789010000:ANA SOUZA:CRM 9:123.456.789-09;"
                             "8:200000000010009:BRUNO::987.654.321-00"));
    // Links follow the codes given here, not those of the file: 1 becomes 7 for ANA and 2 becomes
    // 8 for BRUNO. With 2, 3 and 7 taken, the new code comes after the highest and does not fill
    // the gap at 1 or 4. DAVI's link under code 2 stays as it was.
    EXPECT_EQ(ambiente->consultar(todosVinculos).toString(),
              QStringLiteral("2:9990011:322205;7:9990011:225125;7:9990021:223208;8:9990011:223505"));
}

TEST_F(IntercambioCadastros, ArquivoRuimNaoMudaNada)
{
    // ANA is present beforehand so that an unwanted update would show as well as an unwanted
    // insert. One case below carries her CNS with a refused CPF.
    inserirProfissional(1, QStringLiteral("123456789010000"), QStringLiteral("ANA"));
    const QString antes = ambiente->consultar(todosProfissionais).toString();
    const QString linhaBoa = QStringLiteral("5");
    // A sound first record (with a link), then the one that breaks a rule.
    const auto segunda = [&](const QStringList& linha) {
        // BIA's record could be imported by itself. If records were stored one by one and kept
        // after a later failure, she would appear in the table and her link in the count.
        return pacoteProfissionais({{linhaBoa, QStringLiteral("BIA"), QStringLiteral("200000000010009"), QString(),
                                     QStringLiteral("123.456.789-09"), linhaBoa, QStringLiteral("9990011"),
                                     QStringLiteral("225125")},
                                    linha});
    };
    struct Caso {
        const char* nome;
        QByteArray conteudo;
        // Null where only the common beginning of the message is checked and the reason may vary.
        const char* motivo;
    };
    // Reasons count records from 1 and the faulty one comes second, hence the 2 in them. The long
    // name is 201 times U+00C7, which takes 402 bytes in UTF-8, yet the message must say 201: the
    // limit of 200 counts characters, not bytes.
    const Caso casos[] = {
        {"texto", "isto nao e um pacote", nullptr},
        {"sem coluna", "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                       "<FIELD attrname=\"CODIGO_PROFISSIONAL\" fieldtype=\"i4\"/></FIELDS></METADATA>"
                       "<ROWDATA><ROW CODIGO_PROFISSIONAL=\"1\"/></ROWDATA></DATAPACKET>",
         nullptr},
        {"sem cns", pacoteProfissionais({{linhaBoa, QStringLiteral("BIA"), QStringLiteral("200000000010009"), QString(),
                                          QString(), QString(), QString(), QString()},
                                         {QStringLiteral("6"), QStringLiteral("SEM CNS"), QString(), QString(),
                                          QString(), QString(), QString(), QString()}}),
         "Linha 2 do arquivo: profissional sem CNS."},
        // What the register page would refuse, or the database could not hold, refuses the file whole.
        {"cns longo", segunda({QStringLiteral("6"), QStringLiteral("LONGO"), QStringLiteral("2000000000100091234"),
                               QString(), QString(), QString(), QString(), QString()}),
         "O registro 2 do arquivo: o CNS_PROFISSIONAL \"2000000000100091234\" não é um CNS válido. Nada foi importado."},
        {"cns de letras", segunda({QStringLiteral("6"), QStringLiteral("LETRAS"), QStringLiteral("ABC"), QString(),
                                   QString(), QString(), QString(), QString()}),
         "O registro 2 do arquivo: o CNS_PROFISSIONAL \"ABC\" não é um CNS válido. Nada foi importado."},
        {"cns de dígito errado", segunda({QStringLiteral("6"), QStringLiteral("DIGITO"), QStringLiteral("123456789010001"),
                                          QString(), QString(), QString(), QString(), QString()}),
         "O registro 2 do arquivo: o CNS_PROFISSIONAL \"123456789010001\" não é um CNS válido. Nada foi importado."},
        // ANA's CPF is not replaced by one of eleven equal digits.
        {"cpf repetido", segunda({QStringLiteral("1"), QStringLiteral("ANA"), QStringLiteral("123456789010000"),
                                  QString(), QStringLiteral("111.111.111-11"), QString(), QString(), QString()}),
         "O registro 2 do arquivo: o CPF_PROFISSIONAL \"111.111.111-11\" não é um CPF válido. Nada foi importado."},
        {"cpf curto", segunda({QStringLiteral("6"), QStringLiteral("CURTO"), QStringLiteral("198765432100003"),
                               QString(), QStringLiteral("123.456.789"), QString(), QString(), QString()}),
         "O registro 2 do arquivo: o CPF_PROFISSIONAL \"123.456.789\" não é um CPF válido. Nada foi importado."},
        {"nome longo", segunda({QStringLiteral("6"), QString(201, QChar(0x00C7)), QStringLiteral("198765432100003"),
                                QString(), QString(), QString(), QString(), QString()}),
         "O registro 2 do arquivo: \"NOME_PROFISSIONAL\" tem 201 caracteres, o máximo é 200. Nada foi importado."},
        {"conselho longo", segunda({QStringLiteral("6"), QStringLiteral("C"), QStringLiteral("198765432100003"),
                                    QString(101, QLatin1Char('9')), QString(), QString(), QString(), QString()}),
         "O registro 2 do arquivo: \"NUMERO_CONSELHO_PROFISSIONAL\" tem 101 caracteres, o máximo é 100. Nada foi "
         "importado."},
        {"cnes desconhecido", segunda({QStringLiteral("6"), QStringLiteral("C"), QStringLiteral("198765432100003"),
                                       QString(), QString(), QStringLiteral("6"), QStringLiteral("7777777"),
                                       QStringLiteral("225125")}),
         "O registro 2 do arquivo: o CODIGO_CNES 7777777 não é de um estabelecimento cadastrado; importe antes o "
         "arquivo EstabelecimentoSaude.xml. Nada foi importado."},
        {"cbo desconhecido", segunda({QStringLiteral("6"), QStringLiteral("C"), QStringLiteral("198765432100003"),
                                      QString(), QString(), QStringLiteral("6"), QStringLiteral("9990011"),
                                      QStringLiteral("999999")}),
         "O registro 2 do arquivo: o CODIGO_CBO 999999 não é de um CBO cadastrado. Nada foi importado."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each case is written under the export's name, replacing the one before it, so that the
        // refusal comes from the contents.
        importar(escrever(nomeProfissionais, caso.conteudo));
        const QStringList mensagens = mensagensNovas();
        // first() needs a list that is not empty, so a different count ends the test here, with
        // the remaining cases not run.
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens.first().startsWith(erroImportacao)) << mensagens.first().toStdString();
        if (caso.motivo) {
            EXPECT_EQ(mensagens.first(), erroImportacao + u(caso.motivo));
        }
        EXPECT_EQ(ambiente->consultar(todosProfissionais).toString(), antes);
        // No link existed before the loop, so one found here could only come from the refused
        // file.
        EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM profissional_cnes_cbo")).toInt(), 0);
    }
}

// The station's role decides which side may be used: "S" exports and does not import, "N" the
// reverse.
TEST_F(IntercambioCadastros, PapelDaEstacaoDecideOLadoHabilitado)
{
    ambiente->escreverSobre(AmbienteTeste::versaoDoPrograma());
    ambiente->executar(QStringLiteral("INSERT INTO grupos (cod_grupo, descricao) VALUES (50, 'RECEPCAO')"));
    struct Caso {
        const char* papel;
        bool exportar;
        bool importar;
    };
    // Both roles pass through the same window, so the second round also shows that the export
    // button enabled in the first is disabled again.
    for (const Caso& caso : {Caso{"S", true, false}, Caso{"N", false, true}}) {
        SCOPED_TRACE(caso.papel);
        definirEstacao(QStringLiteral("270430"), QLatin1String(caso.papel));
        // The hook is emptied so that the states checked below cannot come from a function set
        // there, such as one that enables every item.
        janela->aplicadorPermissoes = nullptr;
        janela->carregarVersaoSistema();
        janela->loginUsuario = QStringLiteral("SUPERVISOR");
        // The same number as the group inserted above. Role, login and group are all set before
        // the permissions are applied, and the page is opened after that.
        janela->codGrupo = 50;
        janela->aplicarPermissoesUsuario();
        abrirItem(QStringLiteral("barTulpe"), 2);
        EXPECT_EQ(controle<QPushButton>(QStringLiteral("btnExportarArquivoXMLDoProfissional"))->isEnabled(),
                  caso.exportar);
        EXPECT_EQ(controle<QPushButton>(QStringLiteral("btnLocalizarArquivoXMLDoProfissional"))->isEnabled(),
                  caso.importar);
        EXPECT_EQ(controle<QPushButton>(QStringLiteral("btnImportarArquivoXMLDoProfissional"))->isEnabled(),
                  caso.importar);
    }
}

TEST_F(IntercambioCadastros, EstabelecimentosExportadosEImportados)
{
    const QString todos = QStringLiteral(
        "SELECT LIST(cod_cnes_dv || ':' || COALESCE(cod_municipio, '') || ':' || COALESCE(ind_ceo, ''), ';') "
        "FROM (SELECT * FROM estabelecimento_saude ORDER BY cod_cnes_dv)");
    const QString original = ambiente->consultar(todos).toString();
    // SetUp left the professional page open. This click comes before an item of another bar is
    // opened, as in the other establishment tests.
    clicar(QStringLiteral("JvXPButton40"));
    abrirItem(QStringLiteral("barTabelas"), 3);
    clicar(QStringLiteral("btnExportarEstabelecimentoSaude"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("O arquivo XML de Estabelecimentos de Saúde foi gerado no diretório ")
                                            + janela->caminhoAplicacao + QStringLiteral("exportacao")});
    const QString exportado = caminhoExportacao(QStringLiteral("EstabelecimentoSaude.xml"));
    const TPacoteDados pacote = TPacoteDados::ler(exportado);
    EXPECT_EQ(pacote.quantidadeLinhas(), 4);
    EXPECT_TRUE(pacote.temColuna(QStringLiteral("IND_CEO")));

    // Choosing no file does nothing.
    plataforma().aoEscolher(QString());
    clicar(QStringLiteral("btnImportarEstabelecimentoSaude"));
    EXPECT_EQ(mensagensNovas(), QStringList());

    // The file replaces every establishment, of every municipality.
    ambiente->executar(QStringLiteral("DELETE FROM estabelecimento_saude WHERE cod_cnes_dv = '9990041'"));
    // This row is not in the file and has no municipality, so it disappears only if the import
    // clears the whole table. The deleted 9990041 must come back from the file. Equality with the
    // original needs both.
    ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, nome) VALUES ('5550001', 'LOCAL')"));
    plataforma().aoEscolher(exportado);
    clicar(QStringLiteral("btnImportarEstabelecimentoSaude"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Importação Realizada com Sucesso!")});
    EXPECT_EQ(ambiente->consultar(todos).toString(), original);
    // The grid must show the imported rows without the page being opened again.
    EXPECT_EQ(linhas(QStringLiteral("gridCNES")).size(), 4);

    // A file that is no packet of the table, or has one CNES twice, leaves the table as it was.
    QByteArray dobrado = QByteArray("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    // Every column is declared although the rows fill only COD_CNES_DV. That leaves the repeated
    // code, not a missing column, as the reason for the refusal.
    for (const char* coluna : {"COD_CNES_DV", "COD_CNES", "COD_MUNICIPIO", "RAZAO_SOCIAL", "NOME", "COD_SIASUS", "IND_CEO"})
        dobrado += QByteArray("<FIELD attrname=\"") + coluna + "\" fieldtype=\"string\" WIDTH=\"100\"/>";
    dobrado += "</FIELDS></METADATA><ROWDATA><ROW COD_CNES_DV=\"1111111\"/><ROW COD_CNES_DV=\"1111111\"/></ROWDATA>"
               "</DATAPACKET>";
    for (const QByteArray& conteudo : {QByteArray("<DATAPACKET>quebrado"), dobrado}) {
        // The name differs from the export's on purpose or not, but it does not matter here:
        // unlike the professional import, this one goes on to read the contents.
        plataforma().aoEscolher(escrever(QStringLiteral("estab.xml"), conteudo));
        clicar(QStringLiteral("btnImportarEstabelecimentoSaude"));
        const QStringList mensagens = mensagensNovas();
        ASSERT_EQ(mensagens.size(), 1);
        EXPECT_TRUE(mensagens.first().startsWith(u("Houve algum erro no processo de importação! ")))
            << mensagens.first().toStdString();
        EXPECT_EQ(ambiente->consultar(todos).toString(), original);
    }
    EXPECT_EQ(mensagensNovas(), QStringList());
}

// A file without an establishment that professionals are linked to would
// leave their links pointing at nothing: it is refused, naming the CNES and
// its professionals, and no table changes.
TEST_F(IntercambioCadastros, EstabelecimentoComProfissionaisVinculadosFaltandoRecusaOArquivo)
{
    // Both professionals are linked to 9990041, and the second also to 9990011, which stays in the
    // file. The message must name the missing CNES alone, with both people under it.
    inserirProfissional(1, QStringLiteral("123456789010000"), QStringLiteral("ANA"));
    inserirProfissional(2, QStringLiteral("200000000010009"), QStringLiteral("JOÃO"));
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (1, '9990041', '225125')"));
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (2, '9990041', '223208')"));
    ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo VALUES (2, '9990011', '223208')"));
    // A dash marks NULL, so a value changed from NULL to empty text would be noticed too.
    const QString estabelecimentos = QStringLiteral(
        "SELECT LIST(cod_cnes_dv || ':' || COALESCE(cod_cnes, '-') || ':' || COALESCE(cod_municipio, '-') || ':' || "
        "COALESCE(razao_social, '-') || ':' || COALESCE(nome, '-') || ':' || COALESCE(ind_ceo, '-'), ';') "
        "FROM (SELECT * FROM estabelecimento_saude ORDER BY cod_cnes_dv)");
    const QString antes = ambiente->consultar(estabelecimentos).toString();
    const QString vinculosAntes = ambiente->consultar(todosVinculos).toString();

    clicar(QStringLiteral("JvXPButton40"));
    abrirItem(QStringLiteral("barTabelas"), 3);
    clicar(QStringLiteral("btnExportarEstabelecimentoSaude"));
    // Takes the export's message out of the way, so the check after the import sees only the
    // import's own.
    mensagensNovas();
    // The export without 9990041, as a station that never had it would write it.
    const TPacoteDados exportado = TPacoteDados::ler(caminhoExportacao(QStringLiteral("EstabelecimentoSaude.xml")));
    TPacoteDados semUm(exportado.campos());
    for (int i = 0; i < exportado.quantidadeLinhas(); ++i) {
        if (exportado.linha(i).texto(QStringLiteral("COD_CNES_DV")) == QLatin1String("9990041"))
            continue;
        std::vector<QVariant> valores;
        // adicionarLinha takes values by position. Both packets have the same columns in the same
        // order, so walking the exported fields puts each value in its place.
        for (const TCampoPacote& campo : exportado.campos())
            valores.push_back(exportado.linha(i).valor(campo.nome));
        semUm.adicionarLinha(valores);
    }
    // Makes sure that exactly one row was left out. Had none been, the import would have nothing
    // to refuse.
    ASSERT_EQ(semUm.quantidadeLinhas(), exportado.quantidadeLinhas() - 1);
    plataforma().aoEscolher(escrever(QStringLiteral("EstabelecimentoSaude.xml"), semUm.paraXml()));
    clicar(QStringLiteral("btnImportarEstabelecimentoSaude"));
    EXPECT_EQ(mensagensNovas(),
              QStringList{u("Houve algum erro no processo de importação! O arquivo não traz estabelecimentos aos quais "
                            "há profissionais vinculados; nada foi importado.\n"
                            "CNES 9990041: ANA (CNS 123456789010000), JOÃO (CNS 200000000010009)")});
    EXPECT_EQ(ambiente->consultar(estabelecimentos).toString(), antes);
    EXPECT_EQ(ambiente->consultar(todosVinculos).toString(), vinculosAntes);

    // Once the links are gone the same file replaces the table.
    ambiente->executar(QStringLiteral("DELETE FROM profissional_cnes_cbo WHERE cod_cnes = '9990041'"));
    // The same file written for the refused attempt is chosen again. Only the links have changed,
    // so they alone made the difference.
    plataforma().aoEscolher(ambiente->caminho(QStringLiteral("EstabelecimentoSaude.xml")));
    clicar(QStringLiteral("btnImportarEstabelecimentoSaude"));
    EXPECT_EQ(mensagensNovas(), QStringList{u("Importação Realizada com Sucesso!")});
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM estabelecimento_saude WHERE cod_cnes_dv = "
                                                 "'9990041'")).toInt(),
              0);
}

// An establishment without its code, or with a municipality that is no code,
// refuses the file and leaves the table as it was.
TEST_F(IntercambioCadastros, EstabelecimentoSemCodigoOuComMunicipioQueNaoECodigoRecusaOArquivo)
{
    const QString todos = QStringLiteral(
        "SELECT LIST(cod_cnes_dv || ':' || COALESCE(cod_municipio, ''), ';') "
        "FROM (SELECT * FROM estabelecimento_saude ORDER BY cod_cnes_dv)");
    const QString original = ambiente->consultar(todos).toString();
    // Wraps the given rows in a packet that declares all seven columns, so a row may leave out an
    // attribute and still be judged by its values.
    const auto pacote = [](const QByteArray& linhas) {
        QByteArray xml("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
        for (const char* coluna :
             {"COD_CNES_DV", "COD_CNES", "COD_MUNICIPIO", "RAZAO_SOCIAL", "NOME", "COD_SIASUS", "IND_CEO"})
            xml += QByteArray("<FIELD attrname=\"") + coluna + "\" fieldtype=\"string\" WIDTH=\"100\"/>";
        return xml + "</FIELDS></METADATA><ROWDATA>" + linhas + "</ROWDATA></DATAPACKET>";
    };
    // Sound by itself and placed first, so a partial import would show as "1111111:270430". One
    // case repeats its code to clash with it.
    const QByteArray boa = "<ROW COD_CNES_DV=\"1111111\" COD_MUNICIPIO=\"270430\" NOME=\"BOA\"/>";
    struct Caso {
        const char* descricao;
        QByteArray segunda;
        const char* motivo;
    };
    // A code of two spaces counts as missing, and a municipality with the letter O in place of
    // zeros is no code. The accented text is 101 times U+00C9, 202 bytes in UTF-8, and must be
    // reported as 101 characters against the limit of 100.
    const Caso casos[] = {
        {"sem código", "<ROW COD_MUNICIPIO=\"270430\" NOME=\"SEM\"/>", "Linha 2 do arquivo: estabelecimento sem COD_CNES_DV."},
        {"código em branco", "<ROW COD_CNES_DV=\"  \" NOME=\"SEM\"/>",
         "Linha 2 do arquivo: estabelecimento sem COD_CNES_DV."},
        {"município com letra O", "<ROW COD_CNES_DV=\"2222222\" COD_MUNICIPIO=\"27O43O\" NOME=\"O\"/>",
         "Linha 2 do arquivo: o COD_MUNICIPIO \"27O43O\" não é um código de município."},
        {"código repetido", "<ROW COD_CNES_DV=\"1111111\" NOME=\"OUTRA\"/>",
         "O registro 2 do arquivo repete o \"COD_CNES_DV\" 1111111 do registro 1. Nada foi importado."},
        {"nome longo", "<ROW COD_CNES_DV=\"2222222\" NOME=\"" + QByteArray(101, 'N') + "\"/>",
         "O registro 2 do arquivo: \"NOME\" tem 101 caracteres, o máximo é 100. Nada foi importado."},
        {"razão social longa com acentos", "<ROW COD_CNES_DV=\"2222222\" RAZAO_SOCIAL=\"" + QString(101, QChar(0x00C9)).toUtf8() + "\"/>",
         "O registro 2 do arquivo: \"RAZAO_SOCIAL\" tem 101 caracteres, o máximo é 100. Nada foi importado."},
    };
    clicar(QStringLiteral("JvXPButton40"));
    abrirItem(QStringLiteral("barTabelas"), 3);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        plataforma().aoEscolher(escrever(QStringLiteral("estab.xml"), pacote(boa + caso.segunda)));
        clicar(QStringLiteral("btnImportarEstabelecimentoSaude"));
        // Comparing the whole list also demands that a refusal show exactly one message.
        EXPECT_EQ(mensagensNovas(), QStringList{u("Houve algum erro no processo de importação! ") + u(caso.motivo)});
        EXPECT_EQ(ambiente->consultar(todos).toString(), original);
    }
}
