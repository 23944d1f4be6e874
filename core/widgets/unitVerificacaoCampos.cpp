#include "core/widgets/unitVerificacaoCampos.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace {

[[noreturn]] void recusar(QWidget* campo, const QString& texto)
{
    mensagemAviso(texto);
    campo->setFocus();
    abortarSilenciosamente();
}

} // namespace

bool isMascaraVazia(const QString& texto)
{
    for (const QChar c : texto)
        if (c != QLatin1Char(' ') && c != QLatin1Char('_') && c != QLatin1Char('/') && c != QLatin1Char('-'))
            return false;
    return true;
}

void validarCampoObrigatorio(QLineEdit* edit, const QString& texto)
{
    if (edit->text().isEmpty() && edit->isEnabled())
        recusar(edit, texto);
}

void validarTamanhoMinimo(QLineEdit* edit, int tamanhoMinimo, const QString& texto)
{
    if (edit->text().size() < tamanhoMinimo)
        recusar(edit, texto);
}

bool isComboEscolhido(const QComboBox* combo)
{
    return !combo->currentText().isEmpty() && combo->currentIndex() >= 0
           && combo->itemText(combo->currentIndex()) == combo->currentText();
}

void validarComboObrigatorio(QComboBox* combo, const QString& texto)
{
    if (!isComboEscolhido(combo))
        recusar(combo, texto);
}

void validarDataObrigatoria(QLineEdit* data, const QString& texto)
{
    if (isMascaraVazia(data->text()))
        recusar(data, texto);
}

void validarCEPObrigatorio(QLineEdit* cep, const QString& texto)
{
    if (isMascaraVazia(cep->text()))
        recusar(cep, texto);
}

void validarTelefone(QLineEdit* telefone)
{
    // The digits typed decide, not the mask's brackets and dash: an empty
    // masked field reads "()-" and passes, "(82)3333-444" has 9 digits and is refused.
    qsizetype digitos = 0;
    for (const QChar c : telefone->text())
        digitos += c.isDigit() ? 1 : 0;
    if (digitos > 0 && digitos < 10) {
        mensagemAviso(QStringLiteral("Quantidade de digitos inválidos para o Telefone."));
        telefone->clear();
        telefone->setFocus();
    }
}

void calcularIdadePelaDataNascimento(QLineEdit* dataNascimento, QLineEdit* idade, QComboBox* proximo,
                                     const QDate& data)
{
    if (isMascaraVazia(dataNascimento->text()))
        return;
    int anos = 0;
    const QDate nascimento = QDate::fromString(dataNascimento->text(), QStringLiteral("dd/MM/yyyy"));
    if (!nascimento.isValid())
        mensagemAviso(QStringLiteral("Informe uma data válida."));
    else
        anos = std::max(0, calcularIdadeEmAnos(nascimento, data.isValid() ? data : Plataforma::atual().agora().date()));
    if (idade)
        idade->setText(QString::number(anos));
    if (proximo && proximo->isEnabled())
        proximo->setFocus();
}

void obterTextoDoCampo(QLineEdit* edit, QString& texto)
{
    texto = edit ? edit->text() : QString();
}

void obterTextoMascara(QLineEdit* edit, QString& texto)
{
    // the mask's literals and blanks included, as "_____-___"
    texto = edit->inputMask().isEmpty() ? edit->text() : edit->displayText();
}

QString obterDigitosDoCampo(const QLineEdit* edit)
{
    QString digitos;
    for (const QChar c : edit->text()) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
    }
    return digitos;
}

void obterDataDoCampo(QLineEdit* data, QString& texto)
{
    texto = isMascaraVazia(data->text()) ? QString() : data->text();
}

void obterCodigoDoCombo(QComboBox* combo, QString& texto)
{
    const QString atual = combo->currentText();
    const qsizetype hifen = atual.indexOf(QLatin1Char('-'));
    texto = hifen < 0 ? atual : atual.left(hifen);
}

void obterSexoDoCombo(QComboBox* combo, QString& texto)
{
    if (combo->currentIndex() == 0)
        texto = QStringLiteral("M");
    else if (combo->currentIndex() == 1)
        texto = QStringLiteral("F");
}

namespace {

// What is typed is rewritten by `converter`, the cursor where it was.
void converterAoDigitar(QLineEdit* edit, QString (QString::*converter)() const &)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, converter](const QString& texto) {
        const QString convertido = (texto.*converter)();
        if (convertido == texto)
            return;
        const int cursor = edit->cursorPosition();
        edit->setText(convertido);
        edit->setCursorPosition(cursor);
    });
}

} // namespace

void exigirMaiusculas(QLineEdit* edit)
{
    converterAoDigitar(edit, &QString::toUpper);
}

void exigirMinusculas(QLineEdit* edit)
{
    converterAoDigitar(edit, &QString::toLower);
}
