#include "core/ui/unitPaginaInicial.h"

#include "core/ui/unitBarraNavegacao.h"
#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/ui/unitPrincipal.h"
#include "core/platform/unitUteis.h"
#include "ui_unitPaginaInicial.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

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

template <class T>
T* controle(const QWidget& janela, const char* nome)
{
    return janela.findChild<T*>(QLatin1String(nome));
}

void habilitar(const QWidget& janela, const char* nome)
{
    if (auto* campo = controle<QWidget>(janela, nome))
        campo->setEnabled(true);
}

void descrever(const QWidget& janela, const QStringList& linhas)
{
    if (auto* memo = controle<QPlainTextEdit>(janela, "mmDescricaoStatus"))
        memo->setPlainText(linhas.join(QLatin1Char('\n')));
}

// The picture of the program folder, when there is one; else the picture stays.
void mostrarFigura(const QWidget& janela, const QString& arquivo)
{
    const QString caminho = QDir(Plataforma::atual().caminhoAplicacao()).filePath(arquivo);
    auto* figura = controle<QLabel>(janela, "imgStatus");
    if (!figura || !QFileInfo::exists(caminho))
        return;
    const QPixmap imagem(caminho);
    if (!imagem.isNull())
        figura->setPixmap(imagem);
}

void definirTexto(const QWidget& janela, const char* nome, const QString& texto)
{
    if (auto* rotulo = controle<QLabel>(janela, nome))
        rotulo->setText(texto);
}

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

void TfrmPrincipal::ConfigurarStatusSistema()
{
    const std::unique_ptr<TParametroUsuario> parametro = TParametroUsuario::buscarParametroUsuario();
    if (!parametro) {
        estadoSistema = QLatin1Char('F');
        habilitar(*this, "edPSMesAno");
        desabilitarMenus();
        for (int item = 0; item < 3; ++item)
            itemBarra(QStringLiteral("barTulpe"), item)->setEnabled(true);
        descrever(*this, linhasFechado);
        mostrarFigura(*this, QStringLiteral("fechado.bmp"));
        return;
    }

    const QString competencia = parametro->getCompetencia();
    competenciaAtual = competencia.left(2) + QLatin1Char('/') + competencia.mid(2, 4);
    const QString hoje = Plataforma::atual().agora().date().toString(QStringLiteral("dd/MM/yyyy"));
    definirTexto(*this, "lbCabecalhoDescricaoUnidade",
                 parametro->getNome() + QString(50, QLatin1Char(' ')) + getDiaDaSemana() + QStringLiteral(", ") + hoje);

    if (competencia.trimmed().isEmpty()) {
        estadoSistema = QLatin1Char('F');
        desabilitarMenus();
        habilitar(*this, "edPSMesAno");
        itemBarra(QStringLiteral("barTulpe"), 0)->setEnabled(true);
        itemBarra(QStringLiteral("barTulpe"), 1)->setEnabled(true);
        if (auto* estabelecimento = itemBarra(QStringLiteral("barTabelas"), 3))
            estabelecimento->setEnabled(false);
        descrever(*this, linhasFechado);
        mostrarFigura(*this, QStringLiteral("fechado.bmp"));
        return;
    }

    estadoSistema = QLatin1Char('A');
    const QString papel = parametro->getFlgCentralizadora().toUpper();
    if (papel == QLatin1String("S")) {
        if (auto* opcao = controle<QRadioButton>(*this, "rbPSCentralizadora"))
            opcao->setChecked(true);
    } else if (papel == QLatin1String("N")) {
        if (auto* opcao = controle<QRadioButton>(*this, "rbPSApoio"))
            opcao->setChecked(true);
    }
    definirTexto(*this, "lbStatusMaqCentralizadora",
                 papel == QLatin1String("S")
                     ? QStringLiteral(":: Maquina Centralizadora - ") + competenciaAtual + QStringLiteral(" ::")
                     : QStringLiteral(":: Máquina Auxiliar - ") + competenciaAtual + QStringLiteral(" ::"));
    descrever(*this, linhasAberto);
    mostrarFigura(*this, QStringLiteral("aberto.bmp"));
}

void TfrmPrincipal::carregarVersaoSistema()
{
    ConfigurarStatusSistema();
    const QString sobre = QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("about/about.xml"));
    QString modulo;
    QString versao;
    lerElementoXML(sobre, QStringLiteral("modulo"), modulo);
    lerElementoXML(sobre, QStringLiteral("versao"), versao);
    definirTexto(*this, "lbModulo", modulo);
    definirTexto(*this, "lbPrincipalVersao", QStringLiteral("Versão ") + versao);
}
