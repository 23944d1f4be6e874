// The "Exportar Arquivos BPA" page driven as the user does: opened from the
// "Exportação" bar, its labels and buttons checked, a file exported (the
// messages in their order, the backup, the end) or refused.
#include "core/db/unitConexaoFirebird.h"
#include "core/ui/unitBarraNavegacao.h"
#include "production/pages/unitPaginaArquivosBPA.h"
#include "tests/support/TesteComJanela.h"
#include "tests/support/TesteProducao.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Closes the message list of a successful export. Where the backup fails, the expected list ends
// without it.
const QString reiniciar = u("É necessário reinicar a aplicação!");

// Fixture for a station that already has its data. DadosProducao is a protected base so that the
// tests can call gravar, atendimento and the procedure constants unqualified. Each test then saves
// its own attendances and opens the page afterwards, because the labels and buttons are worked out
// on opening.
class PaginaArquivosBPA : public TesteComJanela, protected DadosProducao {
protected:
    // The production rows and the station (centralizing, 03/2010) in place
    // before the pages are built.
    void iniciarJanela() override
    {
        inserirDados(*ambiente);
        ambiente->escreverSobre(AmbienteTeste::versaoDoPrograma());
        // Emptied first so that the row inserted below is the station's sole one and the labels
        // can depend on no other.
        ambiente->executar(QStringLiteral("DELETE FROM parametro_usuario"));
        // The competence is stored as MMAAAA, so '032010' must reach the labels as 03/2010. The
        // row holds just the code 270430 of the municipality; the name MACEIO shown beside it has
        // to be looked up.
        ambiente->executar(QStringLiteral(
            "INSERT INTO parametro_usuario (codigo, nome, competencia, cod_municipio, flg_centralizadora, cnpj) "
            "VALUES ('1', 'SECRETARIA DE SAUDE DE MACEIO', '032010', '270430', 'S', '12345678000195')"));
        TesteComJanela::iniciarJanela();
        // The address is handed over, not the value, so a test can still make the backup fail by
        // changing gbakConsegue once the window is up.
        plataforma().simularGbak(&gbakConsegue);
    }

    QString texto(const char* rotulo) { return controle<QLabel>(rotulo)->text(); }
    bool habilitado(const char* botao) { return controle<QPushButton>(botao)->isEnabled(); }

    // "Arquivos BPA" of the "Exportação" bar.
    void abrir()
    {
        abrirItem(QStringLiteral("barRelatorio"), 12);
        // A fatal assertion in a void helper leaves the helper alone: the calling test goes on
        // after a failure here.
        ASSERT_EQ(abaAtual(), QStringLiteral("TabSheet26"));
    }

    // Path of the individualized export. The test that exports both kinds builds its own path,
    // since the file name changes with the button.
    QString arquivo() const { return ambiente->caminho(QStringLiteral("exportacao/BPA-I.txt")); }

    // Read through the pointer given in iniciarJanela. True lets the simulated backup succeed; a
    // test that wants a failure sets it to false before the click.
    bool gbakConsegue = true;
};

// Opens the page three times over growing data: nothing saved, two individualized attendances,
// then one consolidated besides. A count kept from an earlier opening would show up as a wrong
// number at the next.
TEST_F(PaginaArquivosBPA, AbrirMostraOsDadosDaEstacaoEOsBotoesConformeARegistros)
{
    abrir();
    // The empty suffix gives the labels of the consolidated half, such as lbOrgaoPublico, and the
    // other gives lbOrgaoPublicoIndividualizado. The joined string is a temporary that lives until
    // the whole expression ends, so its c_str() is valid during the call.
    for (const char* sufixo : {"", "Individualizado"}) {
        SCOPED_TRACE(sufixo);
        EXPECT_EQ(texto(("lbOrgaoPublico" + std::string(sufixo)).c_str()), u("Orgão: SECRETARIA DE SAUDE DE MACEIO"));
        EXPECT_EQ(texto(("lbCompetencia" + std::string(sufixo)).c_str()), u("Competência: 03/2010"));
        EXPECT_EQ(texto(("lbMunicipio" + std::string(sufixo)).c_str()), u("Município: 270430 - MACEIO"));
    }
    for (const char* rotulo : {"lbNumRegistrosConsolidado", "lbNumRegistrosIndividualizado"})
        EXPECT_EQ(texto(rotulo), u("Número de registros: #0"));
    // With a count of zero there is nothing to export, so both buttons must stay disabled. Further
    // down, each is enabled as soon as its own count leaves zero, whatever the other shows.
    EXPECT_FALSE(habilitado("btnExportarConsolidado"));
    EXPECT_FALSE(habilitado("btnExportarIndividualizado"));
    // Only the page's own item stays enabled.
    EXPECT_FALSE(janela->itemBarra(QStringLiteral("barTulpe"), 0)->isEnabled());
    EXPECT_TRUE(janela->itemBarra(QStringLiteral("barRelatorio"), 12)->isEnabled());

    // Two identical attendances are saved on purpose: the individualized count must be 2, as equal
    // rows are not merged there.
    gravar(atendimento());
    gravar(atendimento());
    // Opened again (the item is the only one enabled): the counts are read afresh.
    abrir();
    EXPECT_EQ(texto("lbNumRegistrosConsolidado"), u("Número de registros: #0"));
    EXPECT_FALSE(habilitado("btnExportarConsolidado"));
    EXPECT_EQ(texto("lbNumRegistrosIndividualizado"), u("Número de registros: #2"));
    EXPECT_TRUE(habilitado("btnExportarIndividualizado"));

    TAtendimentoIndividualizado consolidado = atendimento();
    // The procedure is the one thing changed, and it moves the attendance to the consolidated
    // count while the individualized one stays at 2.
    consolidado.setProcedimento(procConsolidado);
    gravar(consolidado);
    abrir();
    EXPECT_EQ(texto("lbNumRegistrosConsolidado"), u("Número de registros: #1"));
    EXPECT_TRUE(habilitado("btnExportarConsolidado"));
    EXPECT_EQ(texto("lbNumRegistrosIndividualizado"), u("Número de registros: #2"));
    EXPECT_TRUE(plataforma().mensagens.empty());

    clicar("btVoltarArquivosBPA");
    EXPECT_EQ(janela->JvgPageControl1()->currentIndex(), TfrmPrincipal::paginaInicial);
    // The permissions are applied once, on going back; the three openings must not have applied
    // them.
    EXPECT_EQ(permissoesAplicadas, 1);
}

TEST_F(PaginaArquivosBPA, AtendimentosForaDosDoisArquivosSaoContadosENomeados)
{
    // Three attendances that go into one line of the BPA-C, one of the BPA-I.
    TAtendimentoIndividualizado consolidado = atendimento();
    consolidado.setProcedimento(procConsolidado);
    // Equal attendances are grouped in the consolidated file: three of them count as 3 in the
    // attendance label but as 1 in the label of lines in the file.
    for (int i = 0; i < 3; ++i)
        gravar(consolidado);
    gravar(atendimento());
    abrir();
    EXPECT_EQ(texto("lbNumRegistrosConsolidado"), u("Número de registros: #3"));
    EXPECT_EQ(texto("lbRegistrosArquivoConsolidado"), u("Registros no arquivo: 1"));
    EXPECT_EQ(texto("lbNumRegistrosIndividualizado"), u("Número de registros: #1"));
    EXPECT_EQ(texto("lbRegistrosArquivoIndividualizado"), u("Registros no arquivo: 1"));
    EXPECT_EQ(texto("lbForaDosArquivos"), u("Atendimentos da competência que não vão para nenhum dos dois arquivos: 0"));
    EXPECT_TRUE(linhas(QStringLiteral("gridForaDosArquivos")).isEmpty());

    // An odontology attendance of a procedure of the BPA-I alone whose race
    // is not in the table; one whose procedure is not registered; an
    // individualized one whose procedure has no instrument; one of another month.
    TAtendimentoIndividualizado odonto = atendimento(QStringLiteral("JOAO SEM RACA"));
    odonto.setIsOdonto(QStringLiteral("1"));
    odonto.setProcedimento(procOdonto);
    odonto.setRacaCor(QStringLiteral("77"));
    const int semRaca = gravar(odonto);
    // The object is used again, so its earlier defect is undone: the race goes back to a valid
    // "03". The name is emptied to show that the grid then identifies the patient by the CNS,
    // 898001160660008 in the expected row.
    odonto.setNome(QString());
    odonto.setRacaCor(QStringLiteral("03"));
    odonto.setProcedimento(QStringLiteral("0307019999"));
    // The code gets an instrument row but none in the procedure table. The reason expected is
    // therefore "não cadastrado", and not the missing instrument reported for the next attendance.
    ambiente->executar(QStringLiteral("INSERT INTO procedimento_registro (cod_procedimento, cod_registro) "
                                      "VALUES ('0307019999', '01')"));
    const int naoCadastrado = gravar(odonto);
    TAtendimentoIndividualizado semInstrumento = atendimento(QStringLiteral("ANA SEM INSTRUMENTO"));
    semInstrumento.setProcedimento(QStringLiteral("0211020010"));
    const int semRegistro = gravar(semInstrumento);
    // Month 4 is outside the competence 03/2010. The number gravar returns is not kept because
    // this attendance must not be listed: four are saved in this round and 3 are counted.
    semInstrumento.setMes(QStringLiteral("4"));
    gravar(semInstrumento);
    abrir();
    EXPECT_EQ(texto("lbForaDosArquivos"), u("Atendimentos da competência que não vão para nenhum dos dois arquivos: 3"));
    // The list is compared whole, so the order of the rows matters as well: they come in the order
    // of saving. Each row joins the number, the CNES, the name or CNS, and the reason with "|".
    EXPECT_EQ(linhas(QStringLiteral("gridForaDosArquivos")),
              (QStringList{QString::number(semRaca) + u("|9820021|JOAO SEM RACA|Odontológico de procedimento só do "
                                                         "BPA-I com a Raça/Cor \"77\", que não está cadastrada."),
                           QString::number(naoCadastrado)
                               + u("|9820021|898001160660008|Procedimento 0307019999 não cadastrado."),
                           QString::number(semRegistro)
                               + u("|9820021|ANA SEM INSTRUMENTO|Procedimento 0211020010 sem instrumento de "
                                   "registro.")}));
    // The counts of the files are as before.
    EXPECT_EQ(texto("lbNumRegistrosIndividualizado"), u("Número de registros: #1"));
    EXPECT_EQ(texto("lbRegistrosArquivoConsolidado"), u("Registros no arquivo: 1"));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(PaginaArquivosBPA, ExportarDizOndeGravouFazOBackupEEncerra)
{
    // One attendance of each kind is saved before the loop, since a button whose count is zero
    // would be disabled and the click would export nothing.
    gravar(atendimento());
    TAtendimentoIndividualizado consolidado = atendimento();
    consolidado.setProcedimento(procConsolidado);
    gravar(consolidado);
    const QString pastaBackup = ambiente->caminho(QStringLiteral("backup"));
    for (const auto& [botao, nome] : {std::pair{"btnExportarConsolidado", "BPA-C.txt"},
                                      std::pair{"btnExportarIndividualizado", "BPA-I.txt"}}) {
        SCOPED_TRACE(botao);
        // The program started again (the backup left the database closed).
        TConexaoFirebird::finalizar();
        plataforma().mensagens.clear();
        // Both passes expect the same backup name. A file left by the first would let the second
        // pass its check without having made a backup.
        QDir(pastaBackup).removeRecursively();
        janela->aplicarPermissoesUsuario();
        janela->show();
        abrir();
        clicar(botao);

        // Hides the fixture's arquivo(), which always gives BPA-I.txt, while this loop needs the
        // name of the current pass.
        const QString arquivo = ambiente->caminho(QStringLiteral("exportacao/") + QLatin1String(nome));
        EXPECT_TRUE(QFile::exists(arquivo));
        // Comparing the whole list checks the order and also that no further message came between
        // the export, its path, the backup and the restart notice.
        EXPECT_EQ(plataforma().textosMostrados(),
                  (QStringList{u("Arquivo exportado com sucesso!"),
                               u("Diretório do Arquivo: \r\n") + QDir::toNativeSeparators(arquivo),
                               u("Um arquivo de Backup de Dados foi gerado no diretório ")
                                   + QDir::toNativeSeparators(pastaBackup + QLatin1Char('/'))
                                   + u(", para segurança e integridade das informações."),
                               reiniciar}));
        EXPECT_EQ(QDir(pastaBackup).entryList(QDir::Files), QStringList{QStringLiteral("Korva_05032010_1430.fbk")});
        EXPECT_EQ(janela->flagSaida, QStringLiteral("N"));
        EXPECT_TRUE(plataforma().encerrada);
        plataforma().concluirEncerramento();
    }
}

TEST_F(PaginaArquivosBPA, BackupQueFalhaDizQueFalhouEOArquivoFica)
{
    gravar(atendimento());
    // Changed after the window was built, which works because the platform holds a pointer to this
    // flag.
    gbakConsegue = false;
    abrir();
    clicar("btnExportarIndividualizado");

    EXPECT_TRUE(QFile::exists(arquivo()));
    // The list stops at the failure, which carries the text of gbak after a line break, and the
    // restart notice does not follow.
    EXPECT_EQ(plataforma().textosMostrados(),
              (QStringList{u("Arquivo exportado com sucesso!"),
                           u("Diretório do Arquivo: \r\n") + QDir::toNativeSeparators(arquivo()),
                           u("Não foi possível realizar o backup do Banco de Dados.\r\ngbak: I/O error")}));
    EXPECT_FALSE(plataforma().encerrada);
    // Unlike a successful backup, a failed one must leave the program running with its database
    // connection open, so the user can carry on.
    EXPECT_TRUE(TConexaoFirebird::getConexao()->isOpen());
}

TEST_F(PaginaArquivosBPA, ExportacaoQueFalhaMostraOErroSemArquivoNemBackup)
{
    struct Caso {
        const char* descricao;
        std::function<void()> preparar;
        QString mensagem;
    };
    // The cases build on each other, as nothing undoes the first. When the second runs, the
    // quantity is still 1234567, seven digits for six positions, and yet the competence is what
    // gets reported: month 13 is refused before the records are.
    const std::vector<Caso> casos = {
        {"a quantity too wide",
         [this] { ambiente->executar(QStringLiteral("UPDATE mapa_atendimento_indiv SET quantidade = 1234567")); },
         u("#Erro : unitPrincipal.exportarIndividualizado\r\nO registro 1 do arquivo (CNES 9820021, atendimento 1) "
           "não cabe no leiaute do BPA: o campo \"quantidade\" tem 6 posições e recebeu \"1234567\". Nenhum arquivo "
           "foi gravado.")},
        {"the competence of the station is not one",
         [this] { ambiente->executar(QStringLiteral("UPDATE parametro_usuario SET competencia = '132010'")); },
         u("#Erro : unitPrincipal.exportarIndividualizado\r\nA competência da estação (\"132010\") não é um mês e ano "
           "válidos (MMAAAA).")},
    };
    // The attendance is saved and the page opened while the data is still good, so the button is
    // enabled. The cases spoil the data later, which shows that the export reads it again at the
    // click.
    gravar(atendimento());
    abrir();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        plataforma().mensagens.clear();
        caso.preparar();
        clicar("btnExportarIndividualizado");
        // Fatal, since the lines below index the first message and would read past the end of an
        // empty list.
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Erro"));
        EXPECT_EQ(plataforma().mensagens[0].texto, caso.mensagem);
        EXPECT_FALSE(QFile::exists(arquivo()));
        EXPECT_TRUE(plataforma().processos.empty()) << "no backup";
        EXPECT_FALSE(plataforma().encerrada);
    }

    // The list cannot be read: the error, no file.
    plataforma().mensagens.clear();
    // The competence is made valid again; otherwise its refusal would come first and the missing
    // table would never be reached.
    ambiente->executar(QStringLiteral("UPDATE parametro_usuario SET competencia = '032010'"));
    // The program's connection is closed before the DROP, because Firebird can refuse to drop a
    // table that another connection has in use.
    TConexaoFirebird::finalizar();
    ambiente->executar(QStringLiteral("DROP TABLE mapa_atendimento_indiv"));
    ambiente->fecharVerificacao();
    clicar("btnExportarIndividualizado");
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    // The start alone is compared, as the rest of the text comes from the database error.
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(u("#Erro : unitPrincipal.exportarIndividualizado\r\n")));
    EXPECT_FALSE(QFile::exists(arquivo()));
    EXPECT_TRUE(plataforma().processos.empty());
}

} // namespace
