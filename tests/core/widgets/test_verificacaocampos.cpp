/*
 * Drives the form pages' field checks and field readers on real Qt widgets in a visible window,
 * and judges them by what a user would see: the message shown, the text left in the field and the
 * place of the focus. Required-field and minimum-length checks refuse by throwing
 * EAbortoSilencioso after one warning, which recusou turns into a bool; the phone and age
 * functions return normally and are judged by message count and text. Focus is parked on a neutral
 * field, so that a check which pulls it back can be noticed.
 */
#include "core/widgets/unitVerificacaoCampos.h"
#include "tests/support/AmbienteTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// A small form with the kinds of field the pages check.
class VerificacaoCampos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ambiente = std::make_unique<AmbienteTeste>(AmbienteTeste::Banco::Nenhum);
        edit = new QLineEdit(&pagina);
        data = new QLineEdit(&pagina);
        // A masked field is never an empty string: with no digit typed, text() still gives the
        // separators, here "//".
        data->setInputMask(QStringLiteral("99/99/9999"));
        cep = new QLineEdit(&pagina);
        // The character after the semicolon stands for a blank position, so an empty field is
        // displayed as "_____-___".
        cep->setInputMask(QStringLiteral("99999-999;_"));
        combo = new QComboBox(&pagina);
        combo->addItems({QStringLiteral("1-janeiro"), QStringLiteral("12-dezembro")});
        outro = new QLineEdit(&pagina);
        pagina.show();
        pagina.activateWindow();
        // Only a widget in the active window can have the focus, so the hasFocus() checks depend
        // on this wait; a failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pagina));
        outro->setFocus();
    }

    // Runs a check; true when it refused (and then its warning and focus are checked).
    template <class F>
    bool recusou(F verificacao, QWidget* campo, const QString& texto)
    {
        // Messages pile up during a test, so the count is compared with the one before this call.
        const size_t antes = ambiente->plataforma().mensagens.size();
        try {
            verificacao();
        } catch (const EAbortoSilencioso&) {
            EXPECT_EQ(ambiente->plataforma().mensagens.size(), antes + 1);
            EXPECT_EQ(ambiente->plataforma().mensagens.back().texto, texto);
            EXPECT_EQ(ambiente->plataforma().mensagens.back().tipo, TipoMensagem::Aviso);
            EXPECT_TRUE(campo->hasFocus());
            // The focus goes away again, or the next refusal on the same field would find it there
            // already.
            outro->setFocus();
            return true;
        }
        // A check that passes must also be silent; campo and texto play no part on this path.
        EXPECT_EQ(ambiente->plataforma().mensagens.size(), antes);
        return false;
    }

    // Declared before pagina, so it is destroyed after the page and its fields.
    std::unique_ptr<AmbienteTeste> ambiente;
    // Built with the fixture, before SetUp, so a QApplication must exist by then. It owns the
    // fields below as their parent.
    QWidget pagina;
    QLineEdit* edit = nullptr;
    QLineEdit* data = nullptr;
    QLineEdit* cep = nullptr;
    QComboBox* combo = nullptr;
    QLineEdit* outro = nullptr;
};

} // namespace

TEST_F(VerificacaoCampos, CampoObrigatorioETamanhoMinimo)
{
    const QString aviso = QStringLiteral("Informe o nome.");
    EXPECT_TRUE(recusou([&] { validarCampoObrigatorio(edit, aviso); }, edit, aviso));
    // A disabled field is not required: the same empty text now passes.
    edit->setEnabled(false);
    EXPECT_FALSE(recusou([&] { validarCampoObrigatorio(edit, aviso); }, edit, aviso));
    edit->setEnabled(true);
    EXPECT_TRUE(recusou([&] { validarTamanhoMinimo(edit, 3, aviso); }, edit, aviso));
    QTest::keyClicks(edit, QStringLiteral("abc"));
    // The minimum is inclusive: three letters pass for 3 and are refused for 4.
    EXPECT_FALSE(recusou([&] { validarCampoObrigatorio(edit, aviso); }, edit, aviso));
    EXPECT_FALSE(recusou([&] { validarTamanhoMinimo(edit, 3, aviso); }, edit, aviso));
    EXPECT_TRUE(recusou([&] { validarTamanhoMinimo(edit, 4, aviso); }, edit, aviso));
}

TEST_F(VerificacaoCampos, ComboObrigatorioPrecisaDeUmItemEscolhido)
{
    const QString aviso = QStringLiteral("Informe o mês.");
    combo->setCurrentIndex(-1);
    EXPECT_TRUE(recusou([&] { validarComboObrigatorio(combo, aviso); }, combo, aviso));
    combo->setEditable(true);
    combo->setCurrentIndex(1);
    // Typing over an editable combo leaves currentIndex at 1, so the check cannot go by the index
    // alone: a text outside the list is refused.
    combo->setEditText(QStringLiteral("13-nada"));
    EXPECT_TRUE(recusou([&] { validarComboObrigatorio(combo, aviso); }, combo, aviso));
    // The index is already 1; setting it again puts the item's own text back in the edit.
    combo->setCurrentIndex(1);
    EXPECT_FALSE(recusou([&] { validarComboObrigatorio(combo, aviso); }, combo, aviso));

    QString codigo;
    // The code is what comes before the hyphen: "12-dezembro" gives "12". A text without a hyphen
    // comes back whole, as below.
    obterCodigoDoCombo(combo, codigo);
    EXPECT_EQ(codigo, QStringLiteral("12"));
    combo->setEditText(QStringLiteral("sem hifen"));
    obterCodigoDoCombo(combo, codigo);
    EXPECT_EQ(codigo, QStringLiteral("sem hifen"));
}

TEST_F(VerificacaoCampos, DataECEPSoComAMascaraSaoVazios)
{
    const QString aviso = QStringLiteral("Informe a data.");
    EXPECT_TRUE(recusou([&] { validarDataObrigatoria(data, aviso); }, data, aviso));
    // Starts filled, so that the empty result proves the function wrote to it.
    QString lida = QStringLiteral("x");
    obterDataDoCampo(data, lida);
    EXPECT_EQ(lida, QString());
    data->setFocus();
    // In a masked field typing lands at the cursor, so it is put on the first position.
    data->setCursorPosition(0);
    QTest::keyClicks(data, QStringLiteral("05"));
    // "05//" is enough: this check asks for something typed, not for a complete date.
    EXPECT_FALSE(recusou([&] { validarDataObrigatoria(data, aviso); }, data, aviso));

    EXPECT_TRUE(recusou([&] { validarCEPObrigatorio(cep, aviso); }, cep, aviso));
    QString mascara;
    obterTextoMascara(cep, mascara);
    // The blanks come back as underscores, which text() would have dropped.
    EXPECT_EQ(mascara, QStringLiteral("_____-___"));
    cep->setText(QStringLiteral("57035-000"));
    EXPECT_FALSE(recusou([&] { validarCEPObrigatorio(cep, aviso); }, cep, aviso));
    obterTextoMascara(cep, mascara);
    EXPECT_EQ(mascara, QStringLiteral("57035-000"));
}

TEST_F(VerificacaoCampos, TelefoneContaOsDigitosDigitados)
{
    // Phone fields are masked: an empty one reads "()-". A landline has 10
    // digits, a mobile 11: the mask takes an 11th digit typed, no 12th.
    auto* telefone = new QLineEdit(&pagina);
    telefone->setInputMask(QStringLiteral("(99)9999-9999"));
    prepararCampoTelefone(telefone);
    // A child created after its page was shown stays hidden until shown itself, and a hidden field
    // takes no focus.
    telefone->show();
    struct Caso {
        const char* digitado;
        bool recusado;
        const char* mostrado;
    };
    for (const Caso& caso : {Caso{"", false, "()-"}, Caso{"823333444", true, "(82)3333-444"},
                             Caso{"8233334444", false, "(82)3333-4444"}, Caso{"82999887766", false, "(82)99988-7766"},
                             Caso{"829998877665", false, "(82)99988-7766"}}) {
        telefone->clear();
        telefone->setFocus();
        telefone->setCursorPosition(0);
        QTest::keyClicks(telefone, QString::fromLatin1(caso.digitado));
        // Kept from before the check, to prove that an accepted number is left as it was.
        const QString mostrado = telefone->text();
        EXPECT_EQ(mostrado, QString::fromLatin1(caso.mostrado));
        outro->setFocus();
        const size_t antes = ambiente->plataforma().mensagens.size();
        validarTelefone(telefone);
        if (caso.recusado) {
            ASSERT_EQ(ambiente->plataforma().mensagens.size(), antes + 1) << caso.digitado;
            EXPECT_EQ(ambiente->plataforma().mensagens.back().texto,
                      QStringLiteral("Quantidade de digitos inválidos para o Telefone."));
            // A refused number is wiped, not left for correction.
            EXPECT_EQ(telefone->text(), QStringLiteral("()-"));
            EXPECT_TRUE(telefone->hasFocus());
        } else {
            EXPECT_EQ(ambiente->plataforma().mensagens.size(), antes) << caso.digitado;
            EXPECT_EQ(telefone->text(), mostrado);
            EXPECT_FALSE(telefone->hasFocus()) << caso.digitado;
        }
    }

    // A digit taken out of a mobile number (the cursor in the middle), then
    // typed back: the mask of its count each time.
    telefone->setFocus();
    // Position 7 of "(82)99988-7766" is just after the third 9, the digit Backspace takes out.
    // Were the cursor then sent to the end, the 9 typed back would land last.
    telefone->setCursorPosition(7);
    QTest::keyClick(telefone, Qt::Key_Backspace);
    EXPECT_EQ(telefone->text(), QStringLiteral("(82)9988-7766"));
    EXPECT_EQ(obterDigitosDoCampo(telefone), QStringLiteral("8299887766"));
    QTest::keyClicks(telefone, QStringLiteral("9"));
    EXPECT_EQ(telefone->text(), QStringLiteral("(82)99988-7766"));
    // A stored phone shown in the mask of its digits.
    mostrarTelefone(telefone, QStringLiteral("8233334444"));
    EXPECT_EQ(telefone->text(), QStringLiteral("(82)3333-4444"));
    mostrarTelefone(telefone, QStringLiteral("82999887766"));
    EXPECT_EQ(obterDigitosDoCampo(telefone), QStringLiteral("82999887766"));

    // Without a mask the same count holds.
    for (const auto& [texto, fica] : {std::pair{"823333444", false}, {"8233334444", true}, {"82999887766", true},
                                      {"829998877665", false}}) {
        // With no mask to stop it, the field holds all 12 digits, so here the check itself refuses
        // them and empties the field.
        edit->setText(QString::fromLatin1(texto));
        validarTelefone(edit);
        EXPECT_EQ(edit->text(), fica ? QString::fromLatin1(texto) : QString()) << texto;
    }
}

TEST_F(VerificacaoCampos, IdadePelaDataDeNascimento)
{
    // the test clock says 05/03/2010
    // (or on the attendance's date, when one is given)
    struct Caso {
        const char* nascimento;
        const char* idade;
        bool aviso;
        QDate atendimento;
    };
    // A birthday still to come takes a year off: 06/03/2000 on 05/03/2010 gives 9, not 10. An age
    // of 0 alone is no error, as a birth on the day itself gives it without a warning.
    const Caso casos[] = {
        {"05/03/2010", "0", false, {}},
        {"06/03/2000", "9", false, {}},
        {"05/03/2000", "10", false, {}},
        {"31/02/2000", "0", true, {}},
        {"05/03/2000", "9", false, QDate(2010, 3, 4)},
        {"29/02/2000", "28", false, QDate(2028, 2, 29)},
    };
    for (const Caso& caso : casos) {
        data->setText(QString::fromLatin1(caso.nascimento));
        outro->clear();
        const size_t antes = ambiente->plataforma().mensagens.size();
        calcularIdadePelaDataNascimento(data, outro, combo, caso.atendimento);
        EXPECT_EQ(outro->text(), QString::fromLatin1(caso.idade)) << caso.nascimento;
        EXPECT_EQ(ambiente->plataforma().mensagens.size(), antes + (caso.aviso ? 1 : 0)) << caso.nascimento;
        // The third argument has the focus after the call, for the impossible date too.
        EXPECT_TRUE(combo->hasFocus());
    }
    // One case alone warns, so the last message is still its own although valid dates followed.
    EXPECT_EQ(ambiente->plataforma().mensagens.back().texto, QStringLiteral("Informe uma data válida."));
}

TEST_F(VerificacaoCampos, SexoPeloItemEscolhido)
{
    QComboBox sexo;
    sexo.addItems({QStringLiteral("Masculino"), QStringLiteral("Feminino")});
    // With no item chosen the variable keeps its old value, unlike obterDataDoCampo, which empties
    // it.
    QString lido = QStringLiteral("antes");
    sexo.setCurrentIndex(-1);
    obterSexoDoCombo(&sexo, lido);
    EXPECT_EQ(lido, QStringLiteral("antes"));
    sexo.setCurrentIndex(1);
    obterSexoDoCombo(&sexo, lido);
    EXPECT_EQ(lido, QStringLiteral("F"));
    sexo.setCurrentIndex(0);
    obterSexoDoCombo(&sexo, lido);
    EXPECT_EQ(lido, QStringLiteral("M"));
}
