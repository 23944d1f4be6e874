// Applying the logged-in user's rights, the station's role and state, and the
// database version gate to the main window's menus, buttons and bar items.
// Controls of pages that are not in the window are skipped.

#include "core/model/unitAtualizarBanco.h"
#include "core/model/unitLink.h"
#include "core/model/unitParametroUsuario.h"
#include "core/model/unitPermissao.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPaginaInicial.h"
#include "core/ui/unitPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSet>

namespace {

// Both menus are switched on before the links are read, so one that has no link stays enabled; a
// link without the right switches its menu off.
const QSet<QString> menusGuardados = {QStringLiteral("ManutencaodeUsuario"), QStringLiteral("AlterarSenha")};
// Nothing enables these buttons beforehand: a button that has no link keeps the state it already
// had.
const QSet<QString> botoesGuardados = {
    QStringLiteral("btMEAdicionar"), QStringLiteral("btMEAlterar"),         QStringLiteral("btMEExcluir"),
    QStringLiteral("btALAdicionar"), QStringLiteral("btALAlterar"),         QStringLiteral("btALExcluir"),
    QStringLiteral("btALBuscarRequisicao"), QStringLiteral("btMEBuscarRequisicao"),
};
// The report items whose own link decides them on a centralizing station.
const QList<int> relatoriosPorNome = {6, 1, 8, 3, 9, 4, 7, 5, 2, 11, 12};

// The bar reference of a link; the stored "barMovimentoMensal" is the bar barProducaoMensal.
QString referenciaBarra(const QString& nome)
{
    // A working copy, because replace changes the string in place. "barMovimentoMensal.Items[1]"
    // becomes "barProducaoMensal.Items[1]"; other names come back as they are.
    QString referencia = nome;
    return referencia.replace(QLatin1String("barMovimentoMensal."), QLatin1String("barProducaoMensal."));
}

} // namespace

bool TfrmPrincipal::versaoBancoMenorQueSistema(const QString& versao) const
{
    return versao < versaoPrograma();
}

QString TfrmPrincipal::versaoPrograma() const
{
    // The home page shows about.xml's version.
    if (const auto* inicial = paginaColocada<TPaginaInicial>())
        return inicial->versaoMostrada();
    QString versao;
    lerElementoXML(QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("about/about.xml")),
                   QStringLiteral("versao"), versao);
    return versao.left(5);
}

// Applies the rights in layers that override one another: first the two menus and the supervisor's
// default, then one pass over the links, and last the version gate. The order decides the final
// state, since later calls overwrite earlier ones.
void TfrmPrincipal::aplicarPermissoesUsuario()
{
    // The controls are found by name with findChild, so pages still waiting to be built have to be
    // in the window first.
    completarPaginas();
    // An installed function replaces everything below, the login check and the version gate
    // included.
    if (aplicadorPermissoes) {
        aplicadorPermissoes(*this);
        return;
    }
    // Nobody logged in: nothing that changes data, only "Banco de Dados" to set
    // the connection right or restore a backup.
    if (loginUsuario.isEmpty()) {
        bloquearSemLogin();
        return;
    }
    for (const QString& menu : menusGuardados)
        habilitarControle(menu, true);
    const CursorEspera espera;
    const std::unique_ptr<TParametroUsuario> parametro = TParametroUsuario::buscarParametroUsuario();
    // A station without stored parameters counts as centralizing. A lower-case "n" counts as "N".
    const bool auxiliar = parametro && parametro->getFlgCentralizadora().toUpper() == QLatin1String("N");

    registrarVersaoDoPrograma();
    // "Parâmetros do Sistema" and "Banco de Dados" are reached only with their right.
    const bool supervisor = loginUsuario == QLatin1String("SUPERVISOR");
    // For other users both items start disabled, and aplicarLink enables them again when a link
    // grants the right.
    habilitarItens("barTulpe", {1, 2}, supervisor);
    const Lista<TLink> links = TLink::buscarComponentes(QStringLiteral("FRMPRINCIPAL"));
    for (const auto& link : links)
        aplicarLink(*link, auxiliar);
    // Has to come last, because it may disable the items the links have just enabled.
    aplicarBloqueioDeVersao(links);
}

// Records this program's version when the database holds an older one. The missing-table exit
// comes before the flag is set, so a later call tries again once the table exists.
void TfrmPrincipal::registrarVersaoDoPrograma()
{
    if (versaoRegistrada || !TAtualizarBanco::existeTabelaAtualizacaoSistema())
        return;
    // Set before the comparison, so the check is not repeated by this window even when nothing
    // needs writing.
    versaoRegistrada = true;
    if (!versaoBancoMenorQueSistema(TAtualizarBanco::getVersaoAtual()))
        return;
    TAtualizarBanco::inserirAtualizacao(QString::number(TAtualizarBanco::getMaxCodigo() + 1), versaoPrograma(),
                                        Plataforma::atual().agora().date().toString(QStringLiteral("yyyy-MM-dd")));
}

// The supervisor passes without a query; for others the right belongs to the user's group, not to
// the user.
bool TfrmPrincipal::permitido(int codLink) const
{
    return loginUsuario == QLatin1String("SUPERVISOR") || TPermissao::selecionado(codGrupo, codLink);
}

// Actions are looked up before widgets, so an action wins if both carry the same name. A name
// found in neither is ignored.
void TfrmPrincipal::habilitarControle(const QString& nome, bool habilitado)
{
    if (auto* acao = findChild<QAction*>(nome))
        acao->setEnabled(habilitado);
    else if (auto* controle = findChild<QWidget*>(nome))
        controle->setEnabled(habilitado);
}

void TfrmPrincipal::habilitarItens(const char* barra, std::initializer_list<int> itens, bool habilitado)
{
    for (const int indice : itens)
        if (auto* item = itemBarra(QLatin1String(barra), indice))
            item->setEnabled(habilitado);
}

void TfrmPrincipal::habilitarBarra(const char* nomeBarra, bool habilitado)
{
    if (TJvXPBar* alvo = barra(QLatin1String(nomeBarra)))
        for (int i = 0; i < alvo->count(); ++i)
            alvo->item(i)->setEnabled(habilitado);
}

// Runs once for each link. Most settings below are the same on every pass and are merely repeated;
// those that use pode depend on the link in hand. With no links at all, none of this happens.
void TfrmPrincipal::aplicarLink(const TLink& link, bool auxiliar)
{
    const bool pode = permitido(link.getCodLink());
    const QString componente = link.getComponente();
    const QString nome = link.getName();
    if ((componente == QLatin1String("TMainMenu") && menusGuardados.contains(nome))
        || ((componente == QLatin1String("TJvXPButton") || componente == QLatin1String("TSpeedButton"))
            && botoesGuardados.contains(nome)))
        habilitarControle(nome, pode);

    // "Pagina Inicial" is everyone's; the other two items of "KORVA" follow the
    // user's rights in every state of the station.
    habilitarItens("barTulpe", {0}, true);
    // A link named "barTulpe.Items[2]" therefore decides item 2 alone and leaves item 1 to its own
    // link.
    const QString referencia = referenciaBarra(nome);
    for (const int item : {1, 2})
        if (componente == QLatin1String("TJvXPBar")
            && referencia == QStringLiteral("barTulpe.Items[%1]").arg(item))
            habilitarItens("barTulpe", {item}, pode);

    // In state 'F' the tables are open while production and reports are closed. The early return
    // skips the role settings, and barCadastro is not touched on this path.
    if (estadoSistema == QLatin1Char('F')) {
        habilitarBarra("barTabelas", true);
        habilitarBarra("barProducaoMensal", false);
        habilitarBarra("barRelatorio", false);
        return;
    }
    // Links of menus and buttons stop here, so that pode below is the right of a bar link.
    if (componente != QLatin1String("TJvXPBar"))
        return;

    habilitarControle(QStringLiteral("gbExportacaoImportacaoDaProducao"), true);
    habilitarControle(QStringLiteral("gbExportacaoImportacaoDeProfissionais"), true);
    // From here on the controls split by role: those given !auxiliar work on a centralizing
    // station, those given auxiliar on an auxiliary one.
    habilitarControle(QStringLiteral("SpeedButton2"), !auxiliar);
    habilitarControle(QStringLiteral("boImportarDadosApoio"), !auxiliar);
    habilitarControle(QStringLiteral("SpeedButton5"), auxiliar);
    habilitarControle(QStringLiteral("boExportarMaqCentr"), auxiliar);
    habilitarControle(QStringLiteral("btnLocalizarArquivoXMLDaProducaoAmbulatorial"), !auxiliar);
    habilitarControle(QStringLiteral("btnImportarArquivoXMLDaProducaoAmbulatorial"), !auxiliar);
    habilitarControle(QStringLiteral("btnExportarArquivoXMLDoProfissional"), !auxiliar);
    habilitarControle(QStringLiteral("btnLocalizarArquivoXMLDoProfissional"), auxiliar);
    habilitarControle(QStringLiteral("btnImportarArquivoXMLDoProfissional"), auxiliar);

    if (!auxiliar) {
        for (const char* nomeOculto : {"rbPSApoio", "Label54"})
            if (auto* controle = findChild<QWidget*>(QLatin1String(nomeOculto)))
                controle->setVisible(false);
        // Such an item changes only when its own link comes by: "barRelatorio.Items[6]" sets item
        // 6 and leaves the other ten alone.
        for (const int item : relatoriosPorNome)
            if (referencia == QStringLiteral("barRelatorio.Items[%1]").arg(item))
                habilitarItens("barRelatorio", {item}, pode);
        for (const int item : {4, 5})
            if (referencia == QStringLiteral("barProducaoMensal.Items[%1]").arg(item))
                habilitarItens("barProducaoMensal", {item}, pode);
        // whatever the name: the last bar link read decides these
        habilitarItens("barProducaoMensal", {3}, pode);
        habilitarItens("barRelatorio", {13, 14, 15}, pode);
        habilitarBarra("barCadastro", true);
        habilitarBarra("barTabelas", true);
    } else {
        // On an auxiliary station these values are fixed and ignore pode, so even the supervisor
        // finds the listed items disabled.
        habilitarBarra("barTabelas", true);
        habilitarItens("barRelatorio", {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 14, 15}, false);
        habilitarItens("barRelatorio", {13}, true);
        habilitarItens("barProducaoMensal", {3, 4, 5}, false);
        habilitarItens("barCadastro", {0, 3, 5}, false);
        habilitarItens("barCadastro", {4}, true);
    }

    // Decided by their own links in both roles, after the role settings above, which do not list
    // these positions.
    for (const int item : {0, 1, 2})
        if (referencia == QStringLiteral("barProducaoMensal.Items[%1]").arg(item))
            habilitarItens("barProducaoMensal", {item}, pode);
    for (const int item : {0, 10})
        if (referencia == QStringLiteral("barRelatorio.Items[%1]").arg(item))
            habilitarItens("barRelatorio", {item}, pode);
}

// Closes the bars when the update table is missing, holds no update, or its latest update shows a
// system version different from the database version.
void TfrmPrincipal::aplicarBloqueioDeVersao(const Lista<TLink>& links)
{
    // The table is checked first so that the latest update is not looked for in a table that does
    // not exist.
    bool defasado = !TAtualizarBanco::existeTabelaAtualizacaoSistema();
    if (!defasado) {
        const std::unique_ptr<TAtualizarBanco> ultima = TAtualizarBanco::buscarUltimaAtualizacao();
        // A table with no version at all is no version of this program either.
        defasado = !ultima || ultima->getVersaoSistema() != ultima->getVersaoBanco();
    }
    if (!defasado)
        return;
    mensagemAviso(QStringLiteral("Banco de Dados deve ser atualizado para versão atual do sistema!"));
    // Overrides what the links enabled, "Pagina Inicial" included, which also makes
    // navegacaoLiberada false.
    desabilitarMenus();
    // Only who may use "Banco de Dados" gets it to bring the database forward.
    bool pode = loginUsuario == QLatin1String("SUPERVISOR");
    // One link granting the right is enough: further links to the same item cannot take it back.
    for (const auto& link : links)
        if (link->getName() == QLatin1String("barTulpe.Items[2]"))
            pode = pode || permitido(link->getCodLink());
    habilitarItens("barTulpe", {2}, pode);
}
