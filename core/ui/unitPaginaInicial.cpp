/*
 * Shows on the home page whether the station is open or closed, and sets the window state that
 * goes with it. ConfigurarStatusSistema reads the station's row, derives estadoSistema and
 * competenciaAtual from it, adjusts menus and the parameters page, and hands the texts to the home
 * page. carregarVersaoSistema runs that first and then adds the module and version from about.xml.
 * Either page may be absent from the window; its part is then skipped.
 */
#include "core/ui/unitPaginaInicial.h"

#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/ui/unitPaginaParametros.h"
#include "core/ui/unitPrincipal.h"
#include "ui_unitPaginaInicial.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The page and the window each hold the slot number; a change to just one of them stops the build.
static_assert(TPaginaInicial::indicePagina == TfrmPrincipal::paginaInicial);

const QStringList linhasFechado = {
    QStringLiteral("O KORVA está fechado"),
    QStringLiteral("aguardando abertura de nova"),
    QStringLiteral("competência para cadastrar"),
    QStringLiteral("produção mensal (informe os Parâmetros do Sistema)."),
};

const QStringList linhasAberto = {
    QStringLiteral("O KORVA está aberto,"),
    QStringLiteral("disponível para cadastro"),
    QStringLiteral("da produção mensal."),
};

} // namespace

TPaginaInicial::TPaginaInicial(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TPaginaInicial>())
{
    ui->setupUi(this);
    QFont marca = ui->JvSpecialImage1->font();
    marca.setPointSize(28);
    marca.setBold(true);
    ui->JvSpecialImage1->setFont(marca);
    QFont destaque = ui->lbStatusMaqCentralizadora->font();
    destaque.setBold(true);
    ui->lbStatusMaqCentralizadora->setFont(destaque);
}

TPaginaInicial::~TPaginaInicial() = default;

void TPaginaInicial::mostrarSituacao(bool aberto)
{
    ui->mmDescricaoStatus->setPlainText((aberto ? linhasAberto : linhasFechado).join(QLatin1Char('\n')));
    // The picture of the program folder, when there is one; else the picture stays.
    const QString caminho = QDir(Plataforma::atual().caminhoAplicacao())
                                .filePath(aberto ? QStringLiteral("aberto.bmp") : QStringLiteral("fechado.bmp"));
    if (!QFileInfo::exists(caminho))
        return;
    const QPixmap imagem(caminho);
    // A file that exists but cannot be read as an image gives a null pixmap, and setting that
    // would blank the picture.
    if (!imagem.isNull())
        ui->imgStatus->setPixmap(imagem);
}

void TPaginaInicial::mostrarPapel(const QString& texto)
{
    ui->lbStatusMaqCentralizadora->setText(texto);
}

void TPaginaInicial::mostrarVersao(const QString& modulo, const QString& versao)
{
    ui->lbModulo->setText(modulo);
    ui->lbPrincipalVersao->setText(QStringLiteral("Versão ") + versao);
}

QString TPaginaInicial::versaoMostrada() const
{
    return ui->lbPrincipalVersao->text().mid(7, 5);
}

void TfrmPrincipal::ConfigurarStatusSistema()
{
    TPaginaInicial* inicial = paginaColocada<TPaginaInicial>();
    TPaginaParametros* parametros = paginaColocada<TPaginaParametros>();
    const std::unique_ptr<TParametroUsuario> parametro = TParametroUsuario::buscarParametroUsuario();
    if (!parametro) {
        // No row yet: the station is closed and its competence can be typed.
        estadoSistema = QLatin1Char('F');
        if (parametros)
            parametros->habilitarCompetencia();
        desabilitarMenus();
        // Has to follow desabilitarMenus, which would otherwise switch these entries off again.
        for (int item = 0; item < 3; ++item)
            itemBarra(QStringLiteral("barTulpe"), item)->setEnabled(true);
        if (inicial)
            inicial->mostrarSituacao(false);
        return;
    }

    const QString competencia = parametro->getCompetencia();
    // The row holds month and year without a separator: "032011" becomes "03/2011".
    competenciaAtual = competencia.left(2) + QLatin1Char('/') + competencia.mid(2, 4);
    const QString hoje = Plataforma::atual().agora().date().toString(QStringLiteral("dd/MM/yyyy"));
    mostrarCabecalho(parametro->getNome() + QString(50, QLatin1Char(' ')) + getDiaDaSemana() + QStringLiteral(", ")
                     + hoje);

    // A row without a competence also closes the station, but with fewer entries left: two of
    // barTulpe, and the fourth of barTabelas is switched off.
    if (competencia.trimmed().isEmpty()) {
        estadoSistema = QLatin1Char('F');
        desabilitarMenus();
        if (parametros)
            parametros->habilitarCompetencia();
        itemBarra(QStringLiteral("barTulpe"), 0)->setEnabled(true);
        itemBarra(QStringLiteral("barTulpe"), 1)->setEnabled(true);
        if (auto* estabelecimento = itemBarra(QStringLiteral("barTabelas"), 3))
            estabelecimento->setEnabled(false);
        if (inicial)
            inicial->mostrarSituacao(false);
        return;
    }

    // The open branch enables no menus; that is left to the callers. The state is set before the
    // test for the home page, so it holds without one.
    estadoSistema = QLatin1Char('A');
    const QString papel = parametro->getFlgCentralizadora().toUpper();
    if (parametros)
        parametros->marcarPapel(papel);
    if (!inicial)
        return;
    // Any role other than "S", an empty one included, is shown as auxiliary, whereas marcarPapel
    // leaves the buttons alone unless it gets "S" or "N".
    inicial->mostrarPapel(papel == QLatin1String("S")
                              ? QStringLiteral(":: Maquina Centralizadora - ") + competenciaAtual + QStringLiteral(" ::")
                              : QStringLiteral(":: Máquina Auxiliar - ") + competenciaAtual + QStringLiteral(" ::"));
    inicial->mostrarSituacao(true);
}

void TfrmPrincipal::carregarVersaoSistema()
{
    ConfigurarStatusSistema();
    const QString sobre = QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("about/about.xml"));
    QString modulo;
    QString versao;
    lerElementoXML(sobre, QStringLiteral("modulo"), modulo);
    lerElementoXML(sobre, QStringLiteral("versao"), versao);
    if (auto* inicial = paginaColocada<TPaginaInicial>())
        inicial->mostrarVersao(modulo, versao);
}
