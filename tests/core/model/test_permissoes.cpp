/*
 * Checks the menu items (TLink), the user groups (TGrupo) and the permissions (TPermissao) that
 * tie a group to an item. Before each test the fixture swaps the installed items and permissions
 * for a known tree of six items, while the installed groups stay. The tests work mostly through
 * the entities' static methods, call the DAOs directly for a few cases, and count rows by SQL
 * through ambiente. Lists are turned into codes or descriptions so that content and order are
 * compared in one step. The last test takes the database away and checks how each operation
 * reports that.
 */
#include "core/firebird/unitFirebirdLinkDAO.h"
#include "core/firebird/unitFirebirdPermissaoDAO.h"
#include "core/model/unitGrupo.h"
#include "core/model/unitLink.h"
#include "core/model/unitPermissao.h"
#include "core/model/unitUsuario.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/FalhasEntidade.h"

#include <algorithm>
#include <functional>

namespace {

// Calls the given getter on each item through a member pointer and keeps the order of the list, so
// a comparison of the result also checks the sorting. The items must not be null.
template <class T, class F>
QList<int> codigos(const Lista<T>& lista, F codigo)
{
    QList<int> resultado;
    for (const auto& item : lista)
        resultado << ((*item).*codigo)();
    return resultado;
}

// Names the getter once, so that the tests can compare whole lists of items by their codes.
QList<int> codigosLink(const Lista<TLink>& lista)
{
    return codigos(lista, &TLink::getCodLink);
}

QStringList descricoes(const Lista<TGrupo>& lista)
{
    QStringList resultado;
    for (const auto& grupo : lista)
        resultado << grupo->getDescricao();
    return resultado;
}

// A small tree of items of its own, in place of the installation's: the
// display order differs from the key order, and two forms share the table.
class Permissoes : public TesteComBanco {
protected:
    // Emptying both tables first lets the tests state exact codes and counts. The resulting roots
    // are 10, 20 and 30; item 10 holds 11 and 12, and item 12 holds 13. By display order the roots
    // come as 20, 10, 30 and the children of 10 as 12, 11.
    void SetUp() override
    {
        TesteComBanco::SetUp();
        ambiente->executar(QStringLiteral("DELETE FROM permissao"));
        ambiente->executar(QStringLiteral("DELETE FROM link"));
        link(10, {}, "Arquivo", "TMainMenu", "Arquivo1", "FRMTESTE", 2);
        link(20, {}, "Cadastros", "TMainMenu", "Cadastros1", "FRMTESTE", 1);
        link(11, 10, "Abrir", "TMenuItem", "Abrir1", "FRMTESTE", 2);
        link(12, 10, "Fechar", "TMenuItem", "Fechar1", "FRMTESTE", 1);
        link(13, 12, "Fechar tudo", "TMenuItem", "FecharTudo1", "FRMOUTRO", 1);
        link(30, {}, "Relatórios", "TJvXPBar", "barOutro.Items[0]", "FRMOUTRO", 3);
    }

    // Inserts one item, where an empty pai makes it a root. The texts are read as UTF-8 because a
    // description such as Relatórios has an accented letter.
    void link(int codigo, QVariant pai, const char* descricao, const char* componente, const char* name,
              const char* frm, int ordem)
    {
        // An invalid QVariant carries no type. It is replaced by a null of type int, so that the
        // parent column is bound as an integer null.
        if (!pai.isValid())
            pai = QVariant(QMetaType::fromType<int>());
        ambiente->executar(QStringLiteral("INSERT INTO link (cod_link, cod_pai, descricao, componente, name, frm, ordem) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {codigo, pai, QString::fromUtf8(descricao), QString::fromUtf8(componente),
                            QString::fromUtf8(name), QString::fromUtf8(frm), ordem});
    }

    // The condition becomes part of the statement as it stands, so pass only literal SQL. Without
    // one, the always true default counts the whole table.
    int contarPermissoes(const QString& condicao = QStringLiteral("1 = 1"))
    {
        return ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM permissao WHERE ") + condicao).toInt();
    }

    // Sets the group and the item but no key; the key is given when the permission is stored.
    static TPermissao permissao(int codGrupo, int codLink)
    {
        TPermissao p;
        p.setCodGrupo(codGrupo);
        p.setCodLink(codLink);
        return p;
    }
};

} // namespace

// Reads the tree level by level. A root is an item without a parent, and its null parent reads
// back as 0.
TEST_F(Permissoes, ArvoreDeItensPorOrdem)
{
    const auto pais = TLink::buscarPais();
    // Sorting by key would give 10, 20, 30. The expected 20, 10, 30 follows the display orders 1,
    // 2 and 3.
    EXPECT_EQ(codigosLink(pais), (QList<int>{20, 10, 30}));
    ASSERT_EQ(pais.size(), 3u);
    EXPECT_EQ(pais[1]->getCodPai(), 0);
    EXPECT_EQ(pais[1]->getDescricao(), QStringLiteral("Arquivo"));
    EXPECT_EQ(pais[2]->getDescricao(), QStringLiteral("Relatórios"));
    EXPECT_EQ(pais[2]->getName(), QStringLiteral("barOutro.Items[0]"));

    const auto filhos = TLink::buscarFilhos(10);
    EXPECT_EQ(codigosLink(filhos), (QList<int>{12, 11}));
    ASSERT_FALSE(filhos.empty());
    EXPECT_EQ(filhos[0]->getCodPai(), 10);
    EXPECT_EQ(filhos[0]->getComponente(), QStringLiteral("TMenuItem"));
    // Item 13 belongs to FRMOUTRO while its parent 12 belongs to FRMTESTE, so children are found
    // by parent alone, whatever their form.
    EXPECT_EQ(codigosLink(TLink::buscarFilhos(12)), QList<int>{13});
    EXPECT_TRUE(TLink::buscarFilhos(20).empty());
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Reading by form ignores the tree: FRMOUTRO yields the root 30 together with 13, which sits two
// levels below root 10. An unknown form gives an empty list.
TEST_F(Permissoes, ComponentesDeUmFormulario)
{
    // no order asked of the server: compared as sets
    auto deOutro = codigosLink(TLink::buscarComponentes(QStringLiteral("FRMOUTRO")));
    std::sort(deOutro.begin(), deOutro.end());
    EXPECT_EQ(deOutro, (QList<int>{13, 30}));
    auto deTeste = codigosLink(TLink::buscarComponentes(QStringLiteral("FRMTESTE")));
    std::sort(deTeste.begin(), deTeste.end());
    EXPECT_EQ(deTeste, (QList<int>{10, 11, 12, 20}));
    EXPECT_TRUE(TLink::buscarComponentes(QStringLiteral("FRMNENHUM")).empty());

    const auto item = TLink::buscarComponentes(QStringLiteral("FRMOUTRO"));
    // Item 30 is searched for by its code because its position in the list is not fixed. The check
    // for end() must stay before the iterator is used.
    const auto barra = std::find_if(item.begin(), item.end(), [](const auto& l) { return l->getCodLink() == 30; });
    ASSERT_NE(barra, item.end());
    EXPECT_EQ((*barra)->getFrm(), QStringLiteral("FRMOUTRO"));
    EXPECT_EQ((*barra)->getOrdem(), 3);
}

// Covers three reads of the DAO: one item by key, a key by component name, and the complete list.
TEST_F(Permissoes, LeiturasDoDAOSemChamadorNaInterface)
{
    TFirebirdLinkDAO dao;
    const auto item = dao.buscarLink(13);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getDescricao(), QStringLiteral("Fechar tudo"));
    EXPECT_EQ(item->getName(), QStringLiteral("FecharTudo1"));
    EXPECT_EQ(item->getFrm(), QStringLiteral("FRMOUTRO"));
    EXPECT_EQ(item->getCodPai(), 0); // this read leaves the parent out
    EXPECT_EQ(dao.buscarLink(99), nullptr);

    EXPECT_EQ(dao.buscarCodigoLink(QStringLiteral("Abrir1")), 11);
    // A missing name gives no value at all, so the caller cannot mistake it for a code.
    EXPECT_EQ(dao.buscarCodigoLink(QStringLiteral("Nada1")), std::nullopt);

    const auto todos = dao.buscarTodosLinks();
    ASSERT_EQ(todos.size(), 6u);
    // The comparison accepts equal neighbours, which this data needs: items 20, 12 and 13 share
    // display order 1, and 10 and 11 share 2. Nothing is promised about the order within such a
    // group.
    EXPECT_TRUE(std::is_sorted(todos.begin(), todos.end(),
                               [](const auto& a, const auto& b) { return a->getOrdem() < b->getOrdem(); }));
}

// Granting and revoking set a state and may be repeated. The answer true means that the state now
// holds, not that a row changed.
TEST_F(Permissoes, ConcederDuasVezesDeixaUmaLinhaERevogarOQueNaoHaEVerdadeiro)
{
    const TPermissao abrir = permissao(1, 11);
    EXPECT_TRUE(TPermissao::atualizaPermissao(&abrir, true));
    EXPECT_TRUE(TPermissao::atualizaPermissao(&abrir, true));
    EXPECT_EQ(contarPermissoes(QStringLiteral("cod_grupo = 1 AND cod_link = 11")), 1);
    // The entity carried no key, so a positive value here shows that one was supplied when the row
    // was written.
    EXPECT_GT(ambiente->consultar(QStringLiteral("SELECT cod_permissao FROM permissao")).toInt(), 0);
    const TPermissao fechar = permissao(2, 12);
    EXPECT_TRUE(TPermissao::atualizaPermissao(&fechar, true));

    // The rows are now (1, 11) and (2, 12). The pairs (2, 11) and (1, 12) are made of the same
    // numbers but match no row, so group and item must be tested together.
    EXPECT_TRUE(TPermissao::selecionado(1, 11));
    EXPECT_FALSE(TPermissao::selecionado(2, 11));
    EXPECT_FALSE(TPermissao::selecionado(1, 12));

    // revoking an item the group does not have changes nothing
    const TPermissao semLinha = permissao(1, 12);
    EXPECT_TRUE(TPermissao::atualizaPermissao(&semLinha, false));
    EXPECT_EQ(contarPermissoes(), 2);

    // Revoking removes only the pair it names, and (2, 12) stays.
    EXPECT_TRUE(TPermissao::atualizaPermissao(&abrir, false));
    EXPECT_FALSE(TPermissao::selecionado(1, 11));
    EXPECT_EQ(contarPermissoes(), 1);
    EXPECT_TRUE(TPermissao::selecionado(2, 12));

    TFirebirdPermissaoDAO dao;
    // A null permission is refused with false and without a box.
    EXPECT_FALSE(dao.atualizaPermissao(nullptr, true));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Takes groups through insert, exact and partial search, update and delete, next to the installed
// ADMINISTRADORES.
TEST_F(Permissoes, Grupos)
{
    const int administradores =
        ambiente->consultar(QStringLiteral("SELECT cod_grupo FROM grupos WHERE descricao = 'ADMINISTRADORES'")).toInt();
    // CONSULTA goes in before BALCAO D'ÁGUA, so the sorted lists below cannot be the result of
    // insertion order.
    for (const char* descricao : {"CONSULTA", "BALCAO D'ÁGUA"}) {
        TGrupo grupo;
        grupo.setDescricao(QString::fromUtf8(descricao));
        EXPECT_EQ(TGrupo::inserirGrupo(&grupo), 1);
    }
    const auto balcao = TGrupo::buscarGrupoPorDescricao(QStringLiteral("BALCAO D'ÁGUA"));
    ASSERT_NE(balcao, nullptr);
    EXPECT_NE(balcao->getCodGrupo(), administradores); // a key of its own, from the database
    EXPECT_EQ(TGrupo::buscarGrupo(balcao->getCodGrupo())->getDescricao(), QStringLiteral("BALCAO D'ÁGUA"));
    // This search wants the whole description, and the first word of an existing one finds
    // nothing. The partial search is pesquisarGrupos.
    EXPECT_EQ(TGrupo::buscarGrupoPorDescricao(QStringLiteral("BALCAO")), nullptr);

    EXPECT_EQ(descricoes(TGrupo::buscarTodosGrupos()),
              (QStringList{QStringLiteral("ADMINISTRADORES"), QStringLiteral("BALCAO D'ÁGUA"),
                           QStringLiteral("CONSULTA")}));
    // The letter A occurs in all three descriptions, at the start of one and inside the others, so
    // all of them match.
    EXPECT_EQ(descricoes(TGrupo::pesquisarGrupos(QStringLiteral("A"))),
              (QStringList{QStringLiteral("ADMINISTRADORES"), QStringLiteral("BALCAO D'ÁGUA"),
                           QStringLiteral("CONSULTA")}));
    // The apostrophe and the accented letter must reach the search as plain text; here they pick
    // one group by a piece from its middle.
    EXPECT_EQ(descricoes(TGrupo::pesquisarGrupos(QStringLiteral("'ÁG"))), QStringList{QStringLiteral("BALCAO D'ÁGUA")});
    EXPECT_TRUE(TGrupo::pesquisarGrupos(QStringLiteral("NADA")).empty());

    balcao->setDescricao(QStringLiteral("RECEPÇÃO"));
    EXPECT_TRUE(TGrupo::atualizarGrupo(balcao.get()));
    EXPECT_EQ(TGrupo::buscarGrupo(balcao->getCodGrupo())->getDescricao(), QStringLiteral("RECEPÇÃO"));
    TGrupo inexistente;
    inexistente.setCodGrupo(9999);
    // No group has the key 9999, so the update matches no row and answers false without a box.
    EXPECT_FALSE(TGrupo::atualizarGrupo(&inexistente));

    // a group with a user stays; once empty it goes and leaves its permissions
    const int codigo = balcao->getCodGrupo();
    ambiente->executar(QStringLiteral("INSERT INTO usuario (cod_grupo, nome, login, senha, altera_senha) "
                                      "VALUES (?, 'Ana', 'ANA', '', 'N')"),
                       {codigo});
    const TPermissao p = permissao(codigo, 11);
    ASSERT_TRUE(TPermissao::atualizaPermissao(&p, true));
    EXPECT_EQ(TUsuario::contarUsuariosDoGrupo(codigo), 1);
    // The false comes from the user counted above. The same value is also the answer for a group
    // that no longer exists, further down, so a caller cannot tell the two apart by it.
    EXPECT_FALSE(TGrupo::deletarGrupo(codigo));
    EXPECT_NE(TGrupo::buscarGrupo(codigo), nullptr);
    ambiente->executar(QStringLiteral("DELETE FROM usuario WHERE login = 'ANA'"));
    EXPECT_TRUE(TGrupo::deletarGrupo(codigo));
    EXPECT_EQ(TGrupo::buscarGrupo(codigo), nullptr);
    EXPECT_FALSE(TGrupo::deletarGrupo(codigo));
    // Deleting a group does not touch the permission table. The grant for its old code still reads
    // as selected.
    EXPECT_TRUE(TPermissao::selecionado(codigo, 11));
    // the description is unique in the schema as well
    TGrupo repetido;
    repetido.setDescricao(QStringLiteral("ADMINISTRADORES"));
    // The insert answers 1 on success and 0 on failure, here with a box, and no exception reaches
    // the caller.
    EXPECT_EQ(TGrupo::inserirGrupo(&repetido), 0);
    ASSERT_EQ(plataforma().mensagens.size(), 1u);
    EXPECT_TRUE(plataforma().mensagens[0].texto.startsWith(QStringLiteral("#Erro : unitGrupo.inserirGrupo(param1)")));
    plataforma().mensagens.clear();
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// Without a reachable database, reads and inserts show a box and return null, an empty list, 0 or
// false.
TEST_F(Permissoes, SemBancoCadaOperacaoFalhaNoSeuEstilo)
{
    // The settings are rewritten before this test makes its first entity call, so the operations
    // in the cases meet the unusable database.
    ambiente->escreverINI(ambiente->caminhoBanco(), QStringLiteral("localhost"), 0);
    TGrupo grupo;
    grupo.setCodGrupo(1);
    grupo.setDescricao(QStringLiteral("X"));
    const TPermissao p = permissao(1, 11);

    // Updating and deleting a group are the two cases listed without a signature. Their only sign
    // of failure is false, the same answer they give when no row matches.
    const std::vector<FalhaEsperada> casos = {
        {QStringLiteral("unitGrupo.inserirGrupo(param1)"), [&] { return TGrupo::inserirGrupo(&grupo) == 0; }},
        {QString(), [&] { return !TGrupo::atualizarGrupo(&grupo); }},
        {QString(), [&] { return !TGrupo::deletarGrupo(1); }},
        {QStringLiteral("unitGrupo.buscarGrupo(param1) "), [&] { return TGrupo::buscarGrupo(1) == nullptr; }},
        {QStringLiteral("unitGrupo.buscarGrupoPorDescricao(param1)"),
         [&] { return TGrupo::buscarGrupoPorDescricao(QStringLiteral("X")) == nullptr; }},
        {QStringLiteral("unitGrupo.pesquisarGrupos(param1)"),
         [&] { return TGrupo::pesquisarGrupos(QStringLiteral("X")).empty(); }},
        {QStringLiteral("unitGrupo.buscarTodosGrupos"), [&] { return TGrupo::buscarTodosGrupos().empty(); }},
        {QStringLiteral("unitLink.buscarPais "), [&] { return TLink::buscarPais().empty(); }},
        {QStringLiteral("unitLink.buscarFilhos(param1) "), [&] { return TLink::buscarFilhos(10).empty(); }},
        {QStringLiteral("unitLink.buscarComponentes(param1) "),
         [&] { return TLink::buscarComponentes(QStringLiteral("FRMTESTE")).empty(); }},
        {QStringLiteral("unitPermissao.atualizaPermissao(param1)"),
         [&] { return !TPermissao::atualizaPermissao(&p, true); }},
        {QStringLiteral("unitPermissao.selecionado(param1,param2) "),
         [&] { return !TPermissao::selecionado(1, 11); }},
    };
    conferirFalhas(plataforma(), casos);
}
