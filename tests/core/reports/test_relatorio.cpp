/*
 * Google Test cases that check a table-shaped report from its rows to the finished PDF, and then
 * from database queries to its rows. The first tests fill a TRelatorio by hand, call exibir and
 * read the file back through the external pdftotext program, so that program must be installed
 * where they run. The later ones use a fixture with a Firebird database: TDMRelatorios holds named
 * statements and opens them as queries, and carregar turns a query into columns and rows. The
 * AmbienteTeste object supplies the folder and records the messages and opened documents that the
 * assertions look at. Columns are set before rows, because rows are fitted to them.
 */
#include "core/db/unitConexaoFirebird.h"
#include "core/reports/unitDMRelatorios.h"
#include "core/reports/unitRelatorio.h"
#include "tests/support/AmbienteTeste.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <stdexcept>

namespace {

// The text of the PDF, page after page, as pdftotext reads it.
QStringList paginasPDF(const QString& caminho)
{
    QProcess pdftotext;
    // The last argument "-" sends the text to standard output, so no second file is left behind.
    // With -layout the words keep their horizontal place, which lets a caller compare character
    // positions within a line.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    // False if the program can't be started or takes more than 30 seconds. EXPECT is used because
    // the ASSERT macros return without a value and don't compile in a function that returns a
    // list.
    EXPECT_TRUE(pdftotext.waitForFinished(30000));
    EXPECT_EQ(pdftotext.exitCode(), 0) << pdftotext.readAllStandardError().toStdString();
    // pdftotext closes each page with a form feed, so one page splits into its text and an empty
    // tail, which is dropped below. Without that, a one-page report would count as two. When
    // nothing was read, the single empty piece goes too and the caller gets an empty list.
    QStringList paginas = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

// Blanks collapsed, so that a row reads as its cells in order.
QString simplificado(const QString& texto)
{
    // Line breaks count as blanks too, so the end of one row and the start of the next are parted
    // by a single blank.
    return texto.simplified();
}

// Builds the report shared by the PDF tests. Row i carries the code 1600000 + i, so each row can
// be told apart in the extracted text; with 3 rows the codes run from 1600001 to 1600003.
TRelatorio relatorioMunicipios(int linhas)
{
    TRelatorio relatorio(QStringLiteral("Relação de Municípios"));
    relatorio.adicionarCabecalho(QStringLiteral("Secretaria Municipal de Saúde de São Vicente"));
    relatorio.adicionarCabecalho(QStringLiteral("Pesquisa: MAC"));
    relatorio.setColunas({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Situação")});
    relatorio.setAlinhamento(0, Qt::AlignRight);
    for (int i = 1; i <= linhas; ++i)
        relatorio.adicionarLinha({QStringLiteral("%1").arg(1600000 + i), QStringLiteral("MUNICÍPIO Nº %1").arg(i),
                                  QStringLiteral("A")});
    relatorio.adicionarRodape(QStringLiteral("Total de registros: %1").arg(linhas));
    return relatorio;
}

} // namespace

TEST(Relatorio, ComLinhasGravaOPDFEEntregaAoVisualizador)
{
    // No database is needed, since the rows are made by hand. The environment has to stand before
    // exibir is called, because the folder, the opened documents and the messages are all checked
    // through it.
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    const TRelatorio relatorio = relatorioMunicipios(3);

    const QString caminho = relatorio.exibir();

    ASSERT_FALSE(caminho.isEmpty());
    EXPECT_EQ(QFileInfo(caminho).absolutePath(), QDir(ambiente.caminho(QStringLiteral("relatorios"))).absolutePath());
    // The name comes from the title, with accents dropped and blanks turned into underscores,
    // followed by date and time. The exact match relies on the clock reading 14:30:00 on 5 March
    // 2010 under this environment, as does the "Emitido em" line further down.
    EXPECT_EQ(QFileInfo(caminho).fileName(), QStringLiteral("Relacao_de_Municipios_20100305_143000.pdf"));
    EXPECT_EQ(ambiente.plataforma().documentosAbertos, QStringList{caminho});
    EXPECT_TRUE(ambiente.plataforma().mensagens.empty());

    const QStringList paginas = paginasPDF(caminho);
    // Fatal on purpose: first() below must not be called on an empty list.
    ASSERT_EQ(paginas.size(), 1);
    const QString texto = simplificado(paginas.first());
    for (const QString& esperado :
         {QStringLiteral("Relação de Municípios"), QStringLiteral("Secretaria Municipal de Saúde de São Vicente"),
          QStringLiteral("Pesquisa: MAC"), QStringLiteral("Código Descrição Situação"),
          QStringLiteral("1600001 MUNICÍPIO Nº 1 A"), QStringLiteral("1600003 MUNICÍPIO Nº 3 A"),
          QStringLiteral("Total de registros: 3"), QStringLiteral("Emitido em 05/03/2010 14:30"),
          QStringLiteral("Página 1 de 1")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << " não está em: " << texto.toStdString();

    // Printed again in the same second: a new file beside the first.
    const QString segundo = relatorio.exibir();
    EXPECT_NE(segundo, caminho);
    EXPECT_TRUE(QFileInfo::exists(caminho));
    // The recorded list keeps the order of opening, and both files were handed over once each.
    EXPECT_EQ(ambiente.plataforma().documentosAbertos, (QStringList{caminho, segundo}));
}

TEST(Relatorio, MuitasLinhasOcupamVariasPaginasSemPerderNenhuma)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    // Both orientations are tried because the number of rows that fit on a page changes with its
    // height, and the page breaks move with it.
    for (const bool paisagem : {false, true}) {
        TRelatorio relatorio = relatorioMunicipios(150);
        relatorio.setPaisagem(paisagem);
        const QStringList paginas = paginasPDF(relatorio.exibir());

        ASSERT_GE(paginas.size(), 3) << "paisagem " << paisagem;
        QString todas;
        for (int i = 0; i < paginas.size(); ++i) {
            const QString pagina = simplificado(paginas[i]);
            // the column titles head every page
            EXPECT_TRUE(pagina.contains(QStringLiteral("Código Descrição Situação"))) << "página " << i + 1;
            // The total is compared with the number of pages actually read back, so a total that
            // is wrong on even one page fails here.
            EXPECT_TRUE(pagina.contains(QStringLiteral("Página %1 de %2").arg(i + 1).arg(paginas.size())));
            // The added blank keeps the last word of a page apart from the first of the next, and
            // gives a row that ends a page the closing blank the search below asks for.
            todas += pagina + QLatin1Char(' ');
        }
        for (int i = 1; i <= 150; ++i) {
            // The blanks at both ends make the match cover whole cells. For i = 150 it looks for "
            // 1600150 MUNICÍPIO Nº 150 A ".
            const QString linha = QStringLiteral(" %1 MUNICÍPIO Nº %2 A ").arg(1600000 + i).arg(i);
            // Exactly one match is wanted: 0 means a row was lost at a page break, 2 that it was
            // printed on both sides of it.
            EXPECT_EQ(todas.count(linha), 1) << linha.toStdString() << " paisagem " << paisagem;
        }
    }
}

TEST(Relatorio, SemLinhasAvisaENaoGravaNada)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    TRelatorio relatorio(QStringLiteral("Procedimentos"));
    relatorio.setColunas({QStringLiteral("Código"), QStringLiteral("Descrição")});

    // Columns alone don't make a report: with no rows the result is an empty path, which is how a
    // caller can tell that nothing was written.
    EXPECT_EQ(relatorio.exibir(), QString());

    // Fatal, since front() needs at least one message.
    ASSERT_EQ(ambiente.plataforma().mensagens.size(), 1u);
    const Mensagem& mensagem = ambiente.plataforma().mensagens.front();
    EXPECT_EQ(mensagem.titulo, QStringLiteral("Atenção"));
    EXPECT_EQ(mensagem.texto, QStringLiteral("Não há dados para ser exibido!"));
    EXPECT_EQ(mensagem.botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(ambiente.plataforma().documentosAbertos.isEmpty());
    // Even the folder must be absent, so the check for rows has to come before the folder is
    // created.
    EXPECT_FALSE(QFileInfo::exists(ambiente.caminho(QStringLiteral("relatorios"))));
}

TEST(Relatorio, PastaQueNaoPodeSerCriadaLevantaErro)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    // a file where the folder should be
    QFile bloqueio(ambiente.caminho(QStringLiteral("relatorios")));
    // Opening for writing creates the file, and a directory can't then be made under the same
    // name.
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();

    // One row is needed here, because an empty report ends with a warning instead of an error, as
    // the test above shows.
    EXPECT_THROW(relatorioMunicipios(1).exibir(), std::runtime_error);
    EXPECT_TRUE(ambiente.plataforma().documentosAbertos.isEmpty());
}

TEST(Relatorio, LinhasSeguemAsColunas)
{
    TRelatorio relatorio;
    // Two columns fix the width of every row that follows: the row with one cell is filled up with
    // an empty one, and the row with three loses its last. Code that indexes a row by column can
    // rely on this.
    relatorio.setColunas({QStringLiteral("A"), QStringLiteral("B")});
    relatorio.adicionarLinha({QStringLiteral("1")});
    relatorio.adicionarLinha({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    EXPECT_EQ(relatorio.linhas(), (std::vector<QStringList>{{QStringLiteral("1"), QString()},
                                                           {QStringLiteral("1"), QStringLiteral("2")}}));
}

TEST(Relatorio, CabecalhoDeGrupoAtravessaATabela)
{
    AmbienteTeste ambiente(AmbienteTeste::Banco::Nenhum);
    TRelatorio relatorio(QStringLiteral("Unidades"));
    relatorio.setColunas({QStringLiteral("Nº"), QStringLiteral("Unidade"), QStringLiteral("Qtde.")});
    relatorio.setAlinhamento(2, Qt::AlignRight);
    const QString grupo = QStringLiteral("Município: 2704302 - MACEIO, CAPITAL DO ESTADO DE ALAGOAS");
    relatorio.adicionarGrupo(grupo);
    relatorio.adicionarLinha({QStringLiteral("1"), QStringLiteral("POSTO ALFA"), QStringLiteral("3")});
    relatorio.adicionarSubtotal({QStringLiteral("Subtotal"), QString(), QStringLiteral("3")});
    // A group heading is stored as an ordinary row, with its text in the first cell and the others
    // empty, so it takes up an index of its own. That is why the data row is 1 and the subtotal 2
    // in the checks below.
    EXPECT_EQ(relatorio.linhas().front(), (QStringList{grupo, QString(), QString()}));
    EXPECT_EQ(relatorio.destaque(0), TRelatorio::Destaque::grupo);
    EXPECT_EQ(relatorio.destaque(1), TRelatorio::Destaque::nenhum);
    EXPECT_EQ(relatorio.destaque(2), TRelatorio::Destaque::subtotal);

    // The heading reads whole on one line and spans the columns: the first
    // column is not widened to hold it, so the second begins before the
    // heading ends.
    const QStringList paginas = paginasPDF(relatorio.exibir());
    ASSERT_EQ(paginas.size(), 1);
    // Character positions within the laid-out lines: where the heading ends and where the second
    // column title begins. Here -1 stands for not found.
    qsizetype fimGrupo = -1;
    qsizetype inicioUnidade = -1;
    for (const QString& linha : paginas.first().split(QLatin1Char('\n'))) {
        if (linha.contains(grupo))
            fimGrupo = linha.indexOf(grupo) + grupo.size();
        // The title row is recognised by "Qtde.", because "Unidade" also occurs in the report
        // title "Unidades".
        if (linha.contains(QStringLiteral("Qtde.")))
            inicioUnidade = linha.indexOf(QStringLiteral("Unidade"));
    }
    EXPECT_NE(fimGrupo, -1) << paginas.first().toStdString();
    // The heading is 57 characters long. Had the first column been widened to hold it, "Unidade"
    // would start after its end.
    EXPECT_LT(inicioUnidade, fimGrupo) << paginas.first().toStdString();
    // The empty middle cell of the subtotal vanishes when blanks are collapsed, so "Subtotal" is
    // followed directly by its 3.
    EXPECT_TRUE(simplificado(paginas.first()).contains(QStringLiteral("1 POSTO ALFA 3 Subtotal 3")));

    // Row 0 was a group heading before. The highlight must be cleared together with the rows, or
    // the new plain row would inherit it by index.
    relatorio.limparLinhas();
    relatorio.adicionarLinha({QStringLiteral("2")});
    EXPECT_EQ(relatorio.destaque(0), TRelatorio::Destaque::nenhum);
}

// ---------------------------------------------------------------------------
// Reports from the queries of the report data module

class RelatorioDoBanco : public TesteComBanco {
protected:
    // Google Test builds a new fixture object for each test, so each test starts with its own
    // module object.
    TDMRelatorios dm;
};

TEST_F(RelatorioDoBanco, ConsultaDoModuloPreencheOModelo)
{
    // The query comes back already executed but not yet read; carregar walks through it. Without
    // titles of its own, the report takes the field names as column titles, in the order of the
    // statement.
    QSqlQuery query = dm.abrir(QStringLiteral("qryMunicipio"));
    TRelatorio relatorio(QStringLiteral("Municípios"));
    relatorio.carregar(query);

    EXPECT_EQ(relatorio.colunas(), (QStringList{QStringLiteral("CODIGO_DV"), QStringLiteral("DESCRICAO"),
                                                QStringLiteral("SITUACAO"), QStringLiteral("CODIGO"),
                                                QStringLiteral("COD_UF")}));
    EXPECT_EQ(relatorio.quantidadeLinhas(),
              ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM municipio WHERE codigo IS NOT NULL")).toInt());
    // With two rows or more, the first and last rows checked below are different ones.
    ASSERT_GE(relatorio.quantidadeLinhas(), 2);
    EXPECT_EQ(relatorio.linhas().front(), (QStringList{QStringLiteral("1600303"), QStringLiteral("MACAPA"),
                                                       QStringLiteral("A"), QStringLiteral("160030"),
                                                       QStringLiteral("16")}));
    // BRASILIA comes last although it sorts before MACAPA by name, so the order of this statement
    // is not that of the description.
    EXPECT_EQ(relatorio.linhas().back()[1], QStringLiteral("BRASILIA"));
}

// Each way the module hands out rows: a fetch that fails after the first
// row raises, and no row is handed out (a report or workbook would pass a
// short read for the whole result).
TEST_F(RelatorioDoBanco, FalhaNoMeioDaLeituraLevantaErroSemLinhas)
{
    // The second row cannot be converted: the error comes only when it is fetched.
    const QString falhaNaSegundaLinha = QStringLiteral(
        "SELECT CAST(v AS INTEGER) AS n FROM (SELECT '1' AS v FROM rdb$database UNION ALL "
        "SELECT 'x' FROM rdb$database)");
    // The same statement with a value that converts. It shows that two rows arrive when nothing
    // fails, so the failure below is down to the value alone. The copy is needed because replace
    // changes the string it is called on.
    const QString duasLinhas = QString(falhaNaSegundaLinha).replace(QStringLiteral("'x'"), QStringLiteral("'2'"));
    const QString consulta = QStringLiteral("qryConsulta");
    struct Caso {
        const char* descricao;
        std::function<int(const QString&)> ler;
    };
    // Each entry wraps one way of reading behind the same signature, statement in and number of
    // rows out, so a single loop can check them all. The lambdas capture the local name and the
    // fixture by reference and are used only within this test.
    const Caso casos[] = {
        {"lerLinhas", [&](const QString& sql) {
             dm.setSql(consulta, sql);
             return int(dm.lerLinhas(consulta).size());
         }},
        {"lerLinhas on a connection of its own", [&](const QString& sql) {
             dm.setSql(consulta, sql);
             return int(dm.lerLinhas(consulta, {}, *TConexaoFirebird::getConexao()).size());
         }},
        {"lerLinhasDoComando", [](const QString& sql) { return int(TDMRelatorios::lerLinhasDoComando(sql, {}).size()); }},
        {"TRelatorio::carregar", [&](const QString& sql) {
             dm.setSql(consulta, sql);
             QSqlQuery query = dm.abrir(consulta);
             TRelatorio relatorio;
             // The report must still be empty after the failure, which can only be seen here,
             // while it exists. The bare throw passes the original exception on, so the loop below
             // still sees its type.
             try {
                 relatorio.carregar(query);
             } catch (...) {
                 EXPECT_TRUE(relatorio.isVazio());
                 throw;
             }
             return relatorio.quantidadeLinhas();
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.descricao);
        EXPECT_EQ(caso.ler(duasLinhas), 2);
        EXPECT_THROW(caso.ler(falhaNaSegundaLinha), std::runtime_error);
    }
}

TEST_F(RelatorioDoBanco, ComandoTrocadoRodaComValoresVinculadosAteSerRestaurado)
{
    // The statement is given as a list of lines. The parameter :inicio appears twice in it but is
    // bound once, by name, when the query is opened.
    dm.setSql(QStringLiteral("qryMunicipio"),
              QStringList{QStringLiteral(" SELECT "), QStringLiteral(" codigo_dv as codigo, descricao FROM MUNICIPIO "),
                          QStringLiteral(" WHERE (CODIGO_DV LIKE :inicio) "),
                          QStringLiteral("        OR (DESCRICAO LIKE :inicio) "),
                          QStringLiteral(" ORDER BY  DESCRICAO,  CODIGO_DV   ")});
    QSqlQuery query = dm.abrir(QStringLiteral("qryMunicipio"), {{QStringLiteral("inicio"), QStringLiteral("MAC%")}});
    TRelatorio relatorio;
    // The titles given here replace the field names, matched by position. The pattern "MAC%" finds
    // MACAPA and MACEIO, in that order because of the ORDER BY.
    relatorio.carregar(query, {QStringLiteral("Código"), QStringLiteral("Município")});
    EXPECT_EQ(relatorio.colunas(), (QStringList{QStringLiteral("Código"), QStringLiteral("Município")}));
    EXPECT_EQ(relatorio.linhas(), (std::vector<QStringList>{{QStringLiteral("1600303"), QStringLiteral("MACAPA")},
                                                           {QStringLiteral("2704302"), QStringLiteral("MACEIO")}}));

    // a quote in the value is a value, not SQL
    query = dm.abrir(QStringLiteral("qryMunicipio"), {{QStringLiteral("inicio"), QStringLiteral("' OR 1=1--")}});
    // The bound text is compared as it stands and no municipality matches it, so there is no first
    // row.
    EXPECT_FALSE(query.next());

    dm.restaurar(QStringLiteral("qryMunicipio"));
    EXPECT_EQ(dm.sql(QStringLiteral("qryMunicipio")), dm.sqlPadrao(QStringLiteral("qryMunicipio")));
    // Only names the module knows can be given a statement; an unknown one raises instead of being
    // added. A known name whose statement is still empty fails later, on opening, with a different
    // exception type.
    EXPECT_THROW(dm.setSql(QStringLiteral("qryInexistente"), QStringLiteral("SELECT 1 FROM RDB$DATABASE")),
                 std::invalid_argument);
    EXPECT_THROW(dm.abrir(QStringLiteral("qryConsulta")), std::runtime_error); // no statement yet
}

TEST_F(RelatorioDoBanco, ValoresDoBancoViramTextoDeRelatorio)
{
    // The casts give each column a definite database type, and the text and alignment are chosen
    // from that type. CHAR(8) pads "São" with five blanks, which must be gone from the cell, and
    // the NULL has to become an empty cell.
    dm.setSql(QStringLiteral("qryConsulta"),
              QStringLiteral("SELECT CAST(:data AS DATE) AS DATA, CAST(:momento AS TIMESTAMP) AS MOMENTO,"
                             " CAST(:hora AS TIME) AS HORA, CAST(:valor AS NUMERIC(12,2)) AS VALOR,"
                             " CAST(:quantidade AS INTEGER) AS QTDE, CAST(:texto AS CHAR(8)) AS TEXTO,"
                             " CAST(NULL AS VARCHAR(5)) AS VAZIO FROM RDB$DATABASE"));
    QSqlQuery query = dm.abrir(QStringLiteral("qryConsulta"),
                               {{QStringLiteral("data"), QDate(2010, 3, 5)},
                                {QStringLiteral("momento"), QDateTime(QDate(2010, 3, 5), QTime(14, 30))},
                                {QStringLiteral("hora"), QTime(8, 5)},
                                {QStringLiteral("valor"), 1234.5},
                                {QStringLiteral("quantidade"), 42},
                                {QStringLiteral("texto"), QStringLiteral("São")}});
    TRelatorio relatorio;
    relatorio.carregar(query);

    ASSERT_EQ(relatorio.quantidadeLinhas(), 1);
    EXPECT_EQ(relatorio.linhas().front(),
              (QStringList{QStringLiteral("05/03/2010"), QStringLiteral("05/03/2010 14:30"), QStringLiteral("08:05"),
                           QStringLiteral("1.234,50"), QStringLiteral("42"), QStringLiteral("São"), QString()}));
    // numbers line up on the right, the rest on the left
    EXPECT_EQ(relatorio.alinhamento(3), Qt::AlignRight);
    // Column 3 is the NUMERIC value, 4 the INTEGER and 5 the text. No alignment was set by hand,
    // so these come from carregar.
    EXPECT_EQ(relatorio.alinhamento(4), Qt::AlignRight);
    EXPECT_EQ(relatorio.alinhamento(5), Qt::AlignLeft);
}

TEST_F(RelatorioDoBanco, ComandosDoModuloSaoAceitosPeloBanco)
{
    // Every statement of the module prepares on a new database, those over
    // the requisition tables included.
    for (const QString& nome : dm.nomes()) {
        // A name may have no statement until setSql gives it one, as with qryConsulta, and there
        // is nothing to prepare then.
        if (dm.sql(nome).isEmpty())
            continue;
        SCOPED_TRACE(nome.toStdString());
        EXPECT_NO_THROW(dm.preparar(nome));
    }
    // The loop above skips empty statements silently, so these are checked by name: one that lost
    // its text would otherwise go unnoticed.
    for (const char* nome : {"qryMunicipioAtendimento", "qryFaturamentoProcedimento", "qryResumoReqRecebida",
                             "qryRequisicaoNaoUsada", "qryValidadeFaixa", "qryProducaoRequisicoesRecebidas"})
        EXPECT_FALSE(dm.sql(QString::fromLatin1(nome)).isEmpty()) << nome;
}

TEST_F(RelatorioDoBanco, UnidadesPorMunicipioAceitamOCodigoComOuSemDigito)
{
    // Two units of the same municipality, one stored with the seven-digit code 5300108 and the
    // other with 530010, the same code without its last digit. The query must give both the full
    // code in COD_MUNICIPIO_DV.
    ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_cnes, cod_municipio, nome)"
                                      " VALUES (?, ?, ?, ?)"),
                       {QStringLiteral("9990001"), QStringLiteral("999000"), QStringLiteral("5300108"),
                        QStringLiteral("UNIDADE COM DIGITO")});
    ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_cnes, cod_municipio, nome)"
                                      " VALUES (?, ?, ?, ?)"),
                       {QStringLiteral("9990002"), QStringLiteral("999000"), QStringLiteral("530010"),
                        QStringLiteral("UNIDADE SEM DIGITO")});
    QSqlQuery query = dm.abrir(QStringLiteral("qryUnidadeMunicipio"));
    TRelatorio relatorio;
    relatorio.carregar(query);

    // Columns are found by name, so the test doesn't depend on their order in the statement. A
    // missing one gives -1, and the assertions below stop before it is used as an index.
    const int municipio = static_cast<int>(relatorio.colunas().indexOf(QStringLiteral("COD_MUNICIPIO_DV")));
    const int nome = static_cast<int>(relatorio.colunas().indexOf(QStringLiteral("NOME")));
    ASSERT_GE(municipio, 0);
    ASSERT_GE(nome, 0);
    QStringList deBrasilia;
    for (const QStringList& linha : relatorio.linhas()) {
        if (linha[municipio] == QStringLiteral("5300108"))
            deBrasilia << linha[nome];
    }
    // Sorted so that the order of the query doesn't matter. Comparing the whole list also catches
    // a unit that comes back twice.
    deBrasilia.sort();
    EXPECT_EQ(deBrasilia, (QStringList{QStringLiteral("UNIDADE COM DIGITO"), QStringLiteral("UNIDADE SEM DIGITO")}));
}

TEST_F(RelatorioDoBanco, ResumoDeRecebidasCobreOitoMesesAteACompetencia)
{
    // The competence is month then year, so 032010 is March 2010 and the eight months run from
    // 082009 to 032010. As plain text "082009" is greater than "032010", so text order is not the
    // order of time across the turn of the year.
    ambiente->executar(QStringLiteral("INSERT INTO parametro_usuario (codigo, competencia) VALUES ('1', ?)"),
                       {QStringLiteral("032010")});
    struct Linha {
        const char* codigo;
        const char* tipo;
        const char* mes;
        const char* usada;
    };
    // Five of the eight rows fall within the window: three of type P, one A and one M. The flags
    // S, N and C are counted as used, not used and cancelled.
    const Linha linhas[] = {
        {"00000010", "P", "072009", "N"}, // before the window
        {"00000027", "P", "082009", "S"}, {"00000035", "P", "082009", "N"}, {"00000043", "P", "082009", "C"},
        {"00000051", "A", "122009", "N"}, {"00000060", "M", "032010", "S"},
        {"00000078", "M", "042010", "N"}, // after the competence
        {"00000086", "M", "", "N"},       // never received
    };
    for (const Linha& linha : linhas)
        ambiente->executar(QStringLiteral("INSERT INTO requisicao_distribuida (codigo, tip_requisicao, mes_recebe,"
                                          " flg_usada) VALUES (?, ?, ?, ?)"),
                           {QString::fromLatin1(linha.codigo), QString::fromLatin1(linha.tipo),
                            QString::fromLatin1(linha.mes), QString::fromLatin1(linha.usada)});

    QSqlQuery query = dm.abrir(QStringLiteral("qryResumoReqRecebida"));
    QStringList resumo;
    // Each result row becomes one line of text, read by field name, so a mismatch shows all its
    // figures at once. Giving arg all the values together fills the places in one pass.
    while (query.next())
        resumo << QStringLiteral("%1 %2 cota %3 usada %4 nao_usada %5 cancelada %6 credito %7")
                      .arg(query.value(QStringLiteral("TIP_COTA")).toString(),
                           query.value(QStringLiteral("MES_RECEBE")).toString(),
                           query.value(QStringLiteral("COTA")).toString(),
                           query.value(QStringLiteral("USADA")).toString(),
                           query.value(QStringLiteral("NAO_USADA")).toString(),
                           query.value(QStringLiteral("CANCELADA")).toString(),
                           query.value(QStringLiteral("CREDITO")).toString());
    resumo.sort();
    // PATOLOGIA has a quota of 3, from one used, one not used and one cancelled, and a credit of
    // 1. The cancelled one therefore adds nothing to the credit, which in all three lines equals
    // the number not used.
    EXPECT_EQ(resumo, (QStringList{
                          QStringLiteral("ALTA 122009 cota 1 usada 0 nao_usada 1 cancelada 0 credito 1"),
                          QStringLiteral("MÉDIA 032010 cota 1 usada 1 nao_usada 0 cancelada 0 credito 0"),
                          QStringLiteral("PATOLOGIA 082009 cota 3 usada 1 nao_usada 1 cancelada 1 credito 1"),
                      }));
}
