/*
 * Validates, reads and reformats the contents of Qt form fields. The mandatory-field checks share
 * one refusal path, which warns, focuses the field and does not return, so code after such a check
 * runs only when it passed. The phone check and the age calculation warn but return to the caller.
 * Phone fields get a helper object, owned by the field, that switches between a 10-digit and an
 * 11-digit mask as digits come and go. The remaining functions copy a field's content into the
 * caller's string or convert letter case during typing.
 */
#include "core/widgets/unitVerificacaoCampos.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

// Being noreturn, this relies on abortarSilenciosamente() never coming back; the focus must
// therefore be set before that call.
[[noreturn]] void recusar(QWidget* campo, const QString& texto)
{
    mensagemAviso(texto);
    campo->setFocus();
    abortarSilenciosamente();
}

} // namespace

// An empty string also counts as empty, as do "__/__/____" and "_____-___". Parentheses do not, so
// a blank phone mask is not empty here; validarTelefone counts digits instead.
bool isMascaraVazia(const QString& texto)
{
    for (const QChar c : texto)
        if (c != QLatin1Char(' ') && c != QLatin1Char('_') && c != QLatin1Char('/') && c != QLatin1Char('-'))
            return false;
    return true;
}

void validarCampoObrigatorio(QLineEdit* edit, const QString& texto)
{
    // A disabled field passes even when empty, since the user could not fill it. Spaces count as
    // content.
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
    // In an editable combo the index can still point to an item while other text has been typed,
    // so the text must also equal that item's text.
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

namespace {

qsizetype contarDigitos(const QString& texto)
{
    return std::count_if(texto.cbegin(), texto.cend(),
                         [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// The mask of a phone field that follows the digits typed into it.
class MascaraTelefone : public QObject {
public:
    explicit MascaraTelefone(QLineEdit* campo)
        : QObject(campo)
        , campo(campo)
    {
        setObjectName(nome);
        // Whatever follows the semicolon in an input mask is its blank character: "99;_" gives
        // "_". It is kept so that later masks show the same blank.
        const QString brancoDaMascara = campo->inputMask().section(QLatin1Char(';'), 1);
        if (!brancoDaMascara.isEmpty())
            branco = brancoDaMascara.at(0);
        campo->installEventFilter(this);
        // Emptied or changed from the code.
        connect(campo, &QLineEdit::textChanged, this, [this] {
            if (!mudando)
                ajustar();
        });
    }

    // The digits shown in the mask of their count, the cursor after the first `cursor` of them.
    void mostrar(const QString& digitos, qsizetype cursor)
    {
        // Changing the mask and the text emits textChanged; the flag keeps that signal from
        // calling ajustar() halfway through.
        mudando = true;
        const QString mascara = mascaraTelefone(digitos.size());
        // The mask goes in before the text, because an 11th digit would not fit in the 10-digit
        // mask.
        if (campo->inputMask().section(QLatin1Char(';'), 0, 0) != mascara)
            campo->setInputMask(mascara + QLatin1Char(';') + branco);
        campo->setText(digitos);
        campo->setCursorPosition(posicaoDoDigito(mascara, cursor));
        mudando = false;
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || campo->isReadOnly())
            return QObject::eventFilter(objeto, evento);
        if (celular()) {
            // The key handled by the field first, then the mask of what is left.
            mudando = true;
            // Calling event() directly bypasses event filters, so this one is not entered again.
            // Returning true below then stops Qt from delivering the same key twice.
            static_cast<QObject*>(campo)->event(evento);
            mudando = false;
            ajustar();
            return true;
        }
        // An 11th digit typed into a full landline number.
        const QString tecla = static_cast<QKeyEvent*>(evento)->text();
        const QString digitos = obterDigitosDoCampo(campo);
        // Selected text is excluded because the typed digit would replace it instead of adding an
        // 11th.
        if (tecla.size() == 1 && contarDigitos(tecla) == 1 && digitos.size() == 10 && !campo->hasSelectedText()) {
            const qsizetype antes = digitosAntes(campo->cursorPosition());
            // With "(82)3333-4444" and the cursor at 4, antes is 2; typing 9 gives "82" + "9" +
            // "33334444", shown as "(82)93333-4444" with the cursor at 5.
            mostrar(digitos.left(antes) + tecla + digitos.mid(antes), antes + 1);
            return true;
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    // A digit gone from a mobile number: back to a landline's mask.
    void ajustar()
    {
        const QString digitos = obterDigitosDoCampo(campo);
        if (celular() && digitos.size() <= 10)
            mostrar(digitos, digitosAntes(campo->cursorPosition()));
    }

    bool celular() const { return campo->inputMask().section(QLatin1Char(';'), 0, 0) == mascaraTelefone(11); }

    // Cursor positions refer to the displayed text, blanks included; text() drops the blanks and
    // would shift the count.
    qsizetype digitosAntes(int posicao) const { return contarDigitos(campo->displayText().left(posicao)); }

    // Where the cursor stands after that many digits of the mask.
    static int posicaoDoDigito(const QString& mascara, qsizetype digitos)
    {
        int posicao = 0;
        for (qsizetype vistos = 0; posicao < mascara.size(); ++posicao) {
            if (mascara.at(posicao) != QLatin1Char('9'))
                continue;
            // For "(99)99999-9999" and 2 digits this returns 4, past the closing bracket; with all
            // 11 digits the loop runs out and the mask's length, 14, is returned.
            if (vistos++ == digitos)
                return posicao;
        }
        return posicao;
    }

    QLineEdit* campo;
    QChar branco = QLatin1Char(' ');
    bool mudando = false;

public:
    static inline const QString nome = QStringLiteral("mascaraTelefone");
};

MascaraTelefone* mascaraDoCampo(QLineEdit* campo)
{
    // MascaraTelefone has no Q_OBJECT, so findChild cannot look for the type itself; it is found
    // by object name and then cast. The result is null for a field that was not prepared.
    return dynamic_cast<MascaraTelefone*>(
        campo->findChild<QObject*>(MascaraTelefone::nome, Qt::FindDirectChildrenOnly));
}

} // namespace

bool isTelefoneCompleto(const QString& texto)
{
    const qsizetype digitos = contarDigitos(texto);
    return digitos == 10 || digitos == 11;
}

QString mascaraTelefone(qsizetype digitos)
{
    // Counts from 0 to 10 share the landline mask, so an emptied field returns to it.
    return digitos > 10 ? QStringLiteral("(99)99999-9999") : QStringLiteral("(99)9999-9999");
}

void prepararCampoTelefone(QLineEdit* telefone)
{
    // Repeated calls are harmless: a second helper would filter every key twice. The field deletes
    // its helper as its parent.
    if (!mascaraDoCampo(telefone))
        new MascaraTelefone(telefone);
}

void mostrarTelefone(QLineEdit* telefone, const QString& digitos)
{
    if (MascaraTelefone* mascara = mascaraDoCampo(telefone))
        mascara->mostrar(digitos, digitos.size());
    else
        telefone->setText(digitos);
}

void validarTelefone(QLineEdit* telefone)
{
    // The digits typed decide, not the mask's brackets and dash: an empty
    // masked field reads "()-" and passes, "(82)3333-444" has 9 digits and is refused.
    if (contarDigitos(telefone->text()) > 0 && !isTelefoneCompleto(telefone->text())) {
        mensagemAviso(QStringLiteral("Quantidade de digitos inválidos para o Telefone."));
        // Clearing emits textChanged, which also takes a prepared field back to the landline mask.
        telefone->clear();
        telefone->setFocus();
    }
}

void calcularIdadePelaDataNascimento(QLineEdit* dataNascimento, QLineEdit* idade, QComboBox* proximo,
                                     const QDate& data)
{
    // An unfilled date leaves the age and the focus untouched, whereas an invalid one warns,
    // writes 0 and still moves on.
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
    // Only a wholly blank mask becomes an empty string; a partly typed date is passed on as it
    // stands.
    texto = isMascaraVazia(data->text()) ? QString() : data->text();
}

void obterCodigoDoCombo(QComboBox* combo, QString& texto)
{
    const QString atual = combo->currentText();
    const qsizetype hifen = atual.indexOf(QLatin1Char('-'));
    // "12-Abc" gives "12", while "12 - Abc" keeps the space before the hyphen; without a hyphen
    // the whole text is the code.
    texto = hifen < 0 ? atual : atual.left(hifen);
}

void obterSexoDoCombo(QComboBox* combo, QString& texto)
{
    // The item order decides, not the text. With any other index `texto` keeps the caller's value.
    if (combo->currentIndex() == 0)
        texto = QStringLiteral("M");
    else if (combo->currentIndex() == 1)
        texto = QStringLiteral("F");
}

namespace {

// What is typed is rewritten by `converter`, the cursor where it was.
void converterAoDigitar(QLineEdit* edit, QString (QString::*converter)() const &)
{
    // textEdited fires for user edits only, so the setText() below does not re-enter this handler,
    // and text set from code is not converted.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit, converter](const QString& texto) {
        const QString convertido = (texto.*converter)();
        if (convertido == texto)
            return;
        // setText() moves the cursor to the end, so its place is saved first for edits in the
        // middle of the text.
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
