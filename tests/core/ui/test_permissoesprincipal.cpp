// The user's rights, the station's role and state and the version gate on
// the main window with its pages.
#include "core/ui/unitBarraNavegacao.h"
#include "tests/support/TesteComJanela.h"

#include <QAction>

namespace {

// Fills the tables of station, groups and permissions, applies the rights and compares the indexes
// of the items left enabled in each bar.
class PermissoesPrincipal : public TesteComJanela {
protected:
    PermissoesPrincipal() { direitos = Direitos::DoUsuario; }

    // The window is not shown: the rights decide only whether items are enabled.
    void iniciarJanela() override
    {
        // The program's version and the group are written before the window is built, so it finds
        // them in place.
        ambiente->escreverSobre(AmbienteTeste::versaoDoPrograma());
        ambiente->executar(QStringLiteral("INSERT INTO grupos (cod_grupo, descricao) VALUES (50, 'RECEPCAO')"));
        montarJanela();
    }

    // The competence is given as stored, "032010" for 03/2010. The role is 'S' for the central
    // machine and 'N' for an auxiliary one.
    void estacao(const char* competencia, const char* papel)
    {
        ambiente->executar(QStringLiteral("INSERT INTO parametro_usuario (codigo, nome, competencia, flg_centralizadora) "
                                          "VALUES ('1', 'SMS', ?, ?)"),
                           {QString::fromLatin1(competencia), QString::fromLatin1(papel)});
    }

    // A link number need not be the item's page number: 20 is both for "Atendimento
    // Individualizado", but "Arquivos BPA" has link 37 and page 29.
    void permitir(int grupo, std::initializer_list<int> links)
    {
        for (const int link : links)
            ambiente->executar(QStringLiteral("INSERT INTO permissao (cod_grupo, cod_link) VALUES (?, ?)"), {grupo, link});
    }

    // The window after the home page was built and the user logged in.
    void entrar(const char* login, int grupo)
    {
        janela->carregarVersaoSistema();
        janela->loginUsuario = QString::fromLatin1(login);
        janela->codGrupo = grupo;
        // Comes last, as it works from the version, login and group set above.
        janela->aplicarPermissoesUsuario();
    }

    bool habilitado(const char* barra, int item) const
    {
        return janela->itemBarra(QLatin1String(barra), item)->isEnabled();
    }

    // Counts hidden items too, since being enabled does not depend on being shown.
    QList<int> habilitados(const char* barra) const
    {
        QList<int> itens;
        TJvXPBar* alvo = janela->barra(QLatin1String(barra));
        for (int i = 0; i < alvo->count(); ++i)
            if (alvo->item(i)->isEnabled())
                itens << i;
        return itens;
    }

    bool menu(const char* nome) const { return janela->findChild<QAction*>(QLatin1String(nome))->isEnabled(); }
};

const QList<int> todos(int quantos)
{
    QList<int> itens;
    for (int i = 0; i < quantos; ++i)
        itens << i;
    return itens;
}

} // namespace

// The group has no permission rows here, so everything enabled comes from the SUPERVISOR login.
TEST_F(PermissoesPrincipal, SupervisorRecebeTudoNaEstacaoCentralizadora)
{
    estacao("032010", "S");
    entrar("SUPERVISOR", 50);
    EXPECT_TRUE(menu("ManutencaodeUsuario"));
    EXPECT_TRUE(menu("AlterarSenha"));
    EXPECT_EQ(habilitados("barTulpe"), todos(3));
    EXPECT_EQ(habilitados("barProducaoMensal"), todos(6));
    EXPECT_EQ(habilitados("barRelatorio"), todos(16));
    EXPECT_EQ(habilitados("barCadastro"), todos(6));
    EXPECT_EQ(habilitados("barTabelas"), todos(4));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(PermissoesPrincipal, GrupoSoUsaOQueLheFoiPermitido)
{
    estacao("032010", "S");
    // "Atendimento Individualizado" and "Arquivos BPA" only
    permitir(50, {20, 37});
    entrar("MARIA", 50);
    EXPECT_FALSE(menu("ManutencaodeUsuario"));
    EXPECT_FALSE(menu("AlterarSenha"));
    // Neither link belongs to this bar, so only the home page is left.
    EXPECT_EQ(habilitados("barTulpe"), QList<int>{0});
    // "Mapa de Morbidade" and the last report items follow the last bar link read ("Arquivos BPA")
    EXPECT_EQ(habilitados("barProducaoMensal"), (QList<int>{1, 3}));
    EXPECT_EQ(habilitados("barRelatorio"), (QList<int>{12, 13, 14, 15}));
}

// No station row is written, which leaves the state at 'F'. Even the supervisor then loses
// production, reports and nothing of "KORVA" or the consultations.
TEST_F(PermissoesPrincipal, EstacaoFechadaDeixaSoConsultas)
{
    entrar("SUPERVISOR", 50);
    ASSERT_EQ(janela->estadoSistema, QLatin1Char('F'));
    EXPECT_EQ(habilitados("barTabelas"), todos(4));
    EXPECT_TRUE(habilitados("barProducaoMensal").isEmpty());
    EXPECT_TRUE(habilitados("barRelatorio").isEmpty());
    EXPECT_EQ(habilitados("barTulpe"), todos(3));
}

// With role 'N' the supervisor keeps only part of the register, and in the reports item 13 stays
// while item 12 goes.
TEST_F(PermissoesPrincipal, MaquinaAuxiliar)
{
    estacao("032010", "N");
    entrar("SUPERVISOR", 50);
    EXPECT_EQ(habilitados("barCadastro"), (QList<int>{1, 2, 4}));
    EXPECT_TRUE(habilitado("barRelatorio", 13));
    EXPECT_FALSE(habilitado("barRelatorio", 12));
    EXPECT_FALSE(habilitado("barProducaoMensal", 3));
}

TEST_F(PermissoesPrincipal, VersaoNovaDoProgramaRegistraUmaVezEBloqueia)
{
    estacao("032010", "S");
    // The program says 2.0.1 while the database is still at 2.0.0, which sets off both the new
    // version row and the block.
    ambiente->escreverSobre(QStringLiteral("2.0.1"));
    ambiente->executar(QStringLiteral("UPDATE atualizacao_sistema SET versao_sistema = '2.0.0', versao_banco = '2.0.0'"));
    permitir(50, {17});
    entrar("MARIA", 50);
    // The second run must find the version row and add no other, yet it warns again: one row, two
    // messages.
    janela->aplicarPermissoesUsuario();

    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM atualizacao_sistema WHERE versao_sistema = '2.0.1'"))
                  .toInt(),
              1);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT dt_versao_sistema FROM atualizacao_sistema "
                                                 "WHERE versao_sistema = '2.0.1'"))
                  .toDate(),
              QDate(2010, 3, 5));
    const QString aviso = QStringLiteral("Banco de Dados deve ser atualizado para versão atual do sistema!");
    EXPECT_EQ(plataforma().textosMostrados(), (QStringList{aviso, aviso}));
    // Link 17 was granted, so "Banco de Dados" is the one item left while the versions differ.
    EXPECT_EQ(habilitados("barTulpe"), QList<int>{2});
    for (const char* barra : {"barProducaoMensal", "barRelatorio", "barCadastro", "barTabelas"})
        EXPECT_TRUE(habilitados(barra).isEmpty()) << barra;
}

// The same block without link 17: the user is left with no item in this bar, not even the home
// page.
TEST_F(PermissoesPrincipal, BloqueioDeVersaoSoDeixaOBancoDeDadosParaQuemTemODireito)
{
    ambiente->executar(QStringLiteral("UPDATE atualizacao_sistema SET versao_banco = '0.9.9'"));
    entrar("MARIA", 50);
    EXPECT_TRUE(habilitados("barTulpe").isEmpty());
}
