// The consult pages of procedures, occupations and CIDs driven as the user
// does: opened from the "Consultas" bar, a code typed, the buttons clicked,
// the XML files exported and imported through the file chooser.
#include "app/paginas.h"
#include "core/widgets/KUVStringGrid.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPrincipal.h"
#include "reference/pages/unitConsultas.h"
#include "reference/pages/unitPaginaGrupo.h"
#include "tests/support/AmbienteTeste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

QString u(const char* texto)
{
    return QString::fromUtf8(texto);
}

// The pages of the "Consultas" bar: item, slot, grid, the field that gets the
// focus, and the first row the whole table shows.
struct Pagina {
    int item;
    const char* aba;
    const char* grade;
    const char* foco;
    QStringList primeira;
};

const Pagina procedimento = {0, "TabSheet21", "gridProcedimento", "edPSProcedimentoConsultaCod",
                             {"0101010010", u("ATIVIDADE EDUCATIVA / ORIENTAÇÃO EM GRUPO NA ATENÇÃO BÁSICA"), "1"}};
const Pagina cbo = {1, "TabSheet22", "gridCBO", "gridCBO", {"515105", u("AGENTE COMUNITÁRIO DE SAÚDE")}};
const Pagina cid = {2, "TabSheet23", "gridCID", "edPSCIDConsultaCod", {"A00", u("Cólera"), "1"}};

class PaginasConsulta : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        janela = std::make_unique<TfrmPrincipal>();
        janela->aplicadorPermissoes = [this](TfrmPrincipal& principal) {
            ++permissoesAplicadas;
            for (TJvXPBar* barra : principal.barras())
                for (TJvXPBarItem* item : barra->items())
                    item->setEnabled(true);
        };
        montarPaginas(*janela);
        ocultarItensSemPagina(*janela);
        janela->aplicarPermissoesUsuario();
        permissoesAplicadas = 0;
        janela->resize(1024, 768);
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }

    void TearDown() override
    {
        janela.reset();
        TesteComBanco::TearDown();
    }

    template <class T>
    T* controle(const char* nome)
    {
        T* encontrado = janela->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(encontrado, nullptr) << nome;
        return encontrado;
    }
    TKUVStringGrid* grade(const char* nome) { return controle<TKUVStringGrid>(nome); }

    void abrir(const Pagina& pagina)
    {
        TJvXPBarItem* item = janela->itemBarra(QStringLiteral("barTabelas"), pagina.item);
        ASSERT_TRUE(item);
        // The "Consultas" bar unfolded by its header, as the user does.
        TJvXPBar* barra = janela->barra(QStringLiteral("barTabelas"));
        if (barra->collapsed())
            QTest::mouseClick(barra->findChild<QAbstractButton*>(QStringLiteral("cabecalho")), Qt::LeftButton);
        ASSERT_TRUE(item && item->isVisible() && item->isEnabled());
        QTest::mouseClick(item, Qt::LeftButton);
        ASSERT_EQ(abaAtual(), QLatin1String(pagina.aba));
    }

    void clicar(const char* nome)
    {
        auto* botao = controle<QPushButton>(nome);
        ASSERT_TRUE(botao && botao->isVisible() && botao->isEnabled()) << nome;
        QTest::mouseClick(botao, Qt::LeftButton);
    }

    void digitar(const char* nome, const QString& texto)
    {
        auto* campo = controle<QLineEdit>(nome);
        campo->setFocus(Qt::OtherFocusReason);
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Delete);
        QTest::keyClicks(campo, texto);
    }

    // The texts of the grid's data rows that are not empty.
    static std::vector<QStringList> linhas(const TKUVStringGrid* grade)
    {
        std::vector<QStringList> resultado;
        for (int r = grade->fixedRows(); r < grade->rowCount(); ++r) {
            QStringList linha;
            bool vazia = true;
            for (int c = 0; c < grade->colCount(); ++c) {
                linha << grade->cells(c, r);
                vazia = vazia && grade->cells(c, r).isEmpty();
            }
            if (!vazia)
                resultado.push_back(linha);
        }
        return resultado;
    }

    QString abaAtual() const { return janela->JvgPageControl1()->currentWidget()->objectName(); }
    QStringList mensagens() const { return ambiente->plataforma().textosMostrados(); }

    std::unique_ptr<TfrmPrincipal> janela;
    int permissoesAplicadas = 0;
};

} // namespace

TEST_F(PaginasConsulta, ItensDaBarraAbremAsPaginasComATabelaInteira)
{
    const struct {
        const Pagina& pagina;
        int total;
    } casos[] = {{procedimento, ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM procedimento")).toInt()},
                 {cbo, ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cbo")).toInt()},
                 {cid, ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cid")).toInt()}};
    for (const auto& caso : casos) {
        abrir(caso.pagina);
        const auto mostradas = linhas(grade(caso.pagina.grade));
        ASSERT_EQ(static_cast<int>(mostradas.size()), caso.total) << caso.pagina.aba;
        EXPECT_EQ(mostradas.front(), caso.pagina.primeira) << caso.pagina.aba;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QLatin1String(caso.pagina.foco));
        // Only the item itself stays enabled.
        for (TJvXPBar* barra : janela->barras())
            for (TJvXPBarItem* item : barra->items())
                EXPECT_EQ(item->isEnabled(), item == janela->itemBarra(QStringLiteral("barTabelas"), caso.pagina.item))
                    << item->objectName().toStdString();
        janela->aplicarPermissoesUsuario();
    }
    // The occupations come by description.
    const auto ocupacoes = linhas(grade("gridCBO"));
    for (size_t i = 1; i < ocupacoes.size(); ++i)
        EXPECT_LE(QString::compare(ocupacoes[i - 1][1], ocupacoes[i][1]), 0);
}

TEST_F(PaginasConsulta, NavegacaoTravadaNaoAbre)
{
    janela->itemBarra(QStringLiteral("barTulpe"), 0)->setEnabled(false);
    janela->itemBarra(QStringLiteral("barTabelas"), 1)->acionar();
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    EXPECT_TRUE(linhas(grade("gridCBO")).empty());
}

TEST_F(PaginasConsulta, PesquisaPorCodigo)
{
    const struct {
        const Pagina& pagina;
        const char* edit;
        const char* pesquisar;
        const char* listar;
        int maximo;
        const char* digitado;
        QStringList achada;
    } casos[] = {
        {procedimento, "edPSProcedimentoConsultaCod", "btnPesquisarProcedimento", "JvXPButton3", 10, "0202020380",
         {"0202020380", "HEMOGRAMA COMPLETO", "2"}},
        {cid, "edPSCIDConsultaCod", "btnPesquisarCID", "JvXPButton20", 4, "j00",
         {"J00", "Nasofaringite aguda [resfriado comum]", "10"}},
    };
    for (const auto& caso : casos) {
        abrir(caso.pagina);
        TKUVStringGrid* g = grade(caso.pagina.grade);
        const auto todas = linhas(g);
        const int linhasGrade = g->rowCount();

        // No code: the message and the grid as it was.
        digitar(caso.edit, QString());
        clicar(caso.pesquisar);
        ASSERT_EQ(mensagens(), QStringList{u("Informe o código!")});
        EXPECT_EQ(ambiente->plataforma().mensagens.back().tipo, TipoMensagem::Caixa);
        EXPECT_EQ(linhas(g), todas);
        ambiente->plataforma().mensagens.clear();

        // Typed in upper case, at most the code's length.
        digitar(caso.edit, QString::fromLatin1(caso.digitado) + QStringLiteral("99999"));
        EXPECT_EQ(controle<QLineEdit>(caso.edit)->text(),
                  (QString::fromLatin1(caso.digitado) + QStringLiteral("99999")).toUpper().left(caso.maximo));
        digitar(caso.edit, QString::fromLatin1(caso.digitado));
        clicar(caso.pesquisar);
        EXPECT_EQ(linhas(g), std::vector<QStringList>{caso.achada});
        EXPECT_EQ(g->rowCount(), linhasGrade);

        // A code nobody has: an empty grid.
        digitar(caso.edit, QStringLiteral("X999"));
        clicar(caso.pesquisar);
        EXPECT_TRUE(linhas(g).empty());
        EXPECT_TRUE(mensagens().isEmpty());

        // "Listar Todos": the whole table again, the grid no longer than it was.
        clicar(caso.listar);
        EXPECT_EQ(linhas(g), todas);
        EXPECT_EQ(g->rowCount(), linhasGrade);
        janela->aplicarPermissoesUsuario();
    }
}

TEST_F(PaginasConsulta, CancelarEVoltarAplicamPermissoesEVoltamAoInicio)
{
    const struct {
        const Pagina& pagina;
        const char* botao;
    } casos[] = {{procedimento, "btnCancelarPesquisaProcedimento"}, {cbo, "JvXPButton5"}, {cid, "btnCancelaPesquisaCID"}};
    for (const auto& caso : casos) {
        abrir(caso.pagina);
        const int antes = permissoesAplicadas;
        clicar(caso.botao);
        EXPECT_EQ(permissoesAplicadas, antes + 1) << caso.botao;
        EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1")) << caso.botao;
    }
}

TEST_F(PaginasConsulta, ExportarEImportarPelosBotoes)
{
    const QString pasta = ambiente->caminho(QStringLiteral("exportacao"));
    const struct {
        const Pagina& pagina;
        const char* exportar;
        const char* importar;
        const char* arquivo;
        QString gerado;
        const char* tabela;
    } casos[] = {
        {cbo, "btnExportarCBO", "btnImportarCBO", "CBO.xml", u("O arquivo XML de CBO foi gerado no diretório ") + pasta,
         "cbo"},
        {procedimento, "btnExportarProcedimento", "btnImportarProcedimento", "Procedimentos.xml",
         u("O arquivo XML de Procedimentos foi gerado no diretório ") + pasta, "procedimento"},
    };
    for (const auto& caso : casos) {
        abrir(caso.pagina);
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(caso.tabela);
        const int total = ambiente->consultar(contagem).toInt();

        clicar(caso.exportar);
        ASSERT_EQ(mensagens(), QStringList{caso.gerado});
        EXPECT_EQ(ambiente->plataforma().mensagens.back().tipo, TipoMensagem::Informacao);
        const QString arquivo = QDir(pasta).filePath(QLatin1String(caso.arquivo));
        ASSERT_TRUE(QFile::exists(arquivo));
        ambiente->plataforma().mensagens.clear();

        // The user gives up in the chooser: nothing happens.
        ambiente->plataforma().aoEscolher(QString());
        clicar(caso.importar);
        EXPECT_TRUE(mensagens().isEmpty());
        ASSERT_FALSE(ambiente->plataforma().escolhasPedidas.empty());
        EXPECT_EQ(ambiente->plataforma().escolhasPedidas.back().titulo, QStringLiteral("Importar Dados"));

        // The table emptied meanwhile comes back from the file, and the grid with it.
        ambiente->executar(QStringLiteral("DELETE FROM ") + QLatin1String(caso.tabela));
        ambiente->plataforma().aoEscolher(arquivo);
        clicar(caso.importar);
        EXPECT_EQ(mensagens(), QStringList{u("Importação Realizada com Sucesso!")});
        EXPECT_EQ(ambiente->consultar(contagem).toInt(), total);
        EXPECT_EQ(static_cast<int>(linhas(grade(caso.pagina.grade)).size()), total);
        ambiente->plataforma().mensagens.clear();
        janela->aplicarPermissoesUsuario();
    }
}

TEST_F(PaginasConsulta, PacoteDePacientesNaPaginaDeCBO)
{
    const QString arquivo = ambiente->caminho(QStringLiteral("PACIENTE.xml"));
    {
        QFile paciente(arquivo);
        ASSERT_TRUE(paciente.open(QIODevice::WriteOnly));
        paciente.write("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                       "<FIELD attrname=\"COD\" fieldtype=\"i4\"/><FIELD attrname=\"NOME\" fieldtype=\"string\" "
                       "WIDTH=\"100\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW COD=\"1\" NOME=\"ANA\"/></ROWDATA>"
                       "</DATAPACKET>");
    }
    const int total = ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cbo")).toInt();
    abrir(cbo);
    ambiente->plataforma().aoEscolher(arquivo);
    clicar("btnImportarCBO");
    ASSERT_EQ(mensagens(), QStringList{u("Houve algum erro no processo de importação! O arquivo não é um pacote de "
                                         "dados desta tabela: falta a coluna \"CODIGO\".")});
    EXPECT_EQ(ambiente->plataforma().mensagens.back().tipo, TipoMensagem::Erro);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM cbo")).toInt(), total);
    EXPECT_EQ(static_cast<int>(linhas(grade("gridCBO")).size()), total);
}

TEST_F(PaginasConsulta, EnterNoCodigoPassaAoProximo)
{
    abrir(procedimento);
    auto* campo = controle<QLineEdit>("edPSProcedimentoConsultaCod");
    ASSERT_TRUE(campo->hasFocus());
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btnPesquisarProcedimento"));
}

TEST_F(PaginasConsulta, GradeDeGruposQuandoAPaginaExiste)
{
    ambiente->executar(QStringLiteral("DELETE FROM grupo_atendimento"));
    ambiente->executar(QStringLiteral("INSERT INTO grupo_atendimento (cod, descricao) VALUES (2, 'IDOSOS')"));
    ambiente->executar(QStringLiteral("INSERT INTO grupo_atendimento (cod, descricao) VALUES (1, 'GESTANTES')"));
    janela->paginaColocada<TPaginaGrupo>()->preencherGridGrupo();
    EXPECT_EQ(linhas(grade("gridGrupo")), (std::vector<QStringList>{{"1", "GESTANTES"}, {"2", "IDOSOS"}}));
}
