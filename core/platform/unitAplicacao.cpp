#include "core/platform/unitAplicacao.h"

#include "core/platform/unitInstalacao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPushButton>
#include <QTranslator>

namespace {

// Enter on a focused button presses it, in every window. The program's buttons
// are no auto-default buttons (Enter in an edit of a dialog must not press the
// first button), and Qt lets only those react to Enter.
class EnterNoBotao : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
            || (tecla->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* botao = qobject_cast<QPushButton*>(objeto);
        if (!botao || botao->autoDefault() || botao->isDefault() || !botao->hasFocus() || !botao->isEnabled())
            return false;
        if (!tecla->isAutoRepeat())
            botao->click();
        return true;
    }
};

} // namespace

bool carregarTraducoesDoQt(QCoreApplication& aplicacao)
{
    auto* traducao = new QTranslator(&aplicacao);
    if (!traducao->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}

void prepararAplicacao(QApplication& aplicacao)
{
    TInstalacao::prepararLocalidade();
    TInstalacao::prepararPastaDeTravas();
    QApplication::setApplicationName(tituloAplicacao);
    carregarTraducoesDoQt(aplicacao);
    aplicacao.installEventFilter(new EnterNoBotao(&aplicacao));
}
