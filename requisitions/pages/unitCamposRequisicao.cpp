#include "requisitions/pages/unitCamposRequisicao.h"

#include "core/model/unitMunicipio.h"
#include "core/model/unitUnidadeSaude.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

// Runs saida when the field, once entered, loses the focus to another
// control than cancelar. A field that a check's warning sent the focus
// through before it was entered is not left, so two fields never send the
// focus back and forth.
class FiltroSaida : public QObject {
public:
    FiltroSaida(QWidget* campo, QWidget* cancelar, std::function<void()> saida)
        : QObject(campo)
        , cancelar(cancelar)
        , saida(std::move(saida))
    {
        campo->installEventFilter(this);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::FocusIn) {
            entrou = true;
        } else if (evento->type() == QEvent::FocusOut && entrou) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
            // The focus is already where it goes when the field hears it left.
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
                entrou = false;
                if (QApplication::focusWidget() != cancelar)
                    executarTratador(saida);
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QPointer<QWidget> cancelar;
    std::function<void()> saida;
    bool entrou = false;
};

class FiltroF10 : public QObject {
public:
    FiltroF10(QWidget* campo, std::function<void()> acao)
        : QObject(campo)
        , acao(std::move(acao))
    {
        campo->installEventFilter(this);
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F10)
            executarTratador(acao);
        return QObject::eventFilter(objeto, evento);
    }

private:
    std::function<void()> acao;
};

void preencherCombo(QLineEdit* campo, QComboBox* combo, const QStringList& itens)
{
    combo->clear();
    combo->addItems(itens);
    combo->setCurrentIndex(campo->text().size() == campo->maxLength() ? getIndiceItem(campo->text(), itens) : -1);
}

} // namespace

void aoSairDoCampo(QWidget* campo, QWidget* cancelar, std::function<void()> saida)
{
    new FiltroSaida(campo, cancelar, std::move(saida));
}

void aoTeclarF10(QWidget* campo, std::function<void()> acao)
{
    new FiltroF10(campo, std::move(acao));
}

void ligarComboAoCampo(QComboBox* combo, QLineEdit* campo)
{
    QObject::connect(combo, &QComboBox::activated, campo, [combo, campo](int indice) {
        campo->setText(combo->itemText(indice).section(QLatin1Char('-'), 0, 0).trimmed());
    });
}

void carregarUnidadesSaudeCodigo(QLineEdit* campo, QComboBox* combo)
{
    QStringList itens;
    if (!campo->text().isEmpty()) {
        for (const auto& unidade : TUnidadeSaude::buscarUnidadesSaudeCodigo(campo->text()))
            itens << unidade->getCodCnesDv() + QStringLiteral(" - ") + unidade->getNome();
    }
    preencherCombo(campo, combo, itens);
}

void carregarMunicipiosCodigo(QLineEdit* campo, QComboBox* combo)
{
    // The field takes the code with its check digit, the municipalities are
    // looked up by the code without it (its first six digits).
    const QString texto = campo->text();
    QStringList itens;
    if (!texto.isEmpty()) {
        for (const auto& municipio : TMunicipio::buscarMunicipios(texto.left(6))) {
            if (municipio->getCodigoDv().startsWith(texto))
                itens << municipio->getCodigoDv() + QStringLiteral(" - ") + municipio->getDescricao();
        }
    }
    preencherCombo(campo, combo, itens);
}
