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
        data->setInputMask(QStringLiteral("99/99/9999"));
        cep = new QLineEdit(&pagina);
        cep->setInputMask(QStringLiteral("99999-999;_"));
        combo = new QComboBox(&pagina);
        combo->addItems({QStringLiteral("1-janeiro"), QStringLiteral("12-dezembro")});
        outro = new QLineEdit(&pagina);
        pagina.show();
        pagina.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pagina));
        outro->setFocus();
    }

    // Runs a check; true when it refused (and then its warning and focus are checked).
    template <class F>
    bool recusou(F verificacao, QWidget* campo, const QString& texto)
    {
        const size_t antes = ambiente->plataforma().mensagens.size();
        try {
            verificacao();
        } catch (const EAbortoSilencioso&) {
            EXPECT_EQ(ambiente->plataforma().mensagens.size(), antes + 1);
            EXPECT_EQ(ambiente->plataforma().mensagens.back().texto, texto);
            EXPECT_EQ(ambiente->plataforma().mensagens.back().tipo, TipoMensagem::Aviso);
            EXPECT_TRUE(campo->hasFocus());
            outro->setFocus();
            return true;
        }
        EXPECT_EQ(ambiente->plataforma().mensagens.size(), antes);
        return false;
    }

    std::unique_ptr<AmbienteTeste> ambiente;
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
    edit->setEnabled(false);
    EXPECT_FALSE(recusou([&] { validarCampoObrigatorio(edit, aviso); }, edit, aviso));
    edit->setEnabled(true);
    EXPECT_TRUE(recusou([&] { validarTamanhoMinimo(edit, 3, aviso); }, edit, aviso));
    QTest::keyClicks(edit, QStringLiteral("abc"));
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
    combo->setEditText(QStringLiteral("13-nada"));
    EXPECT_TRUE(recusou([&] { validarComboObrigatorio(combo, aviso); }, combo, aviso));
    combo->setCurrentIndex(1);
    EXPECT_FALSE(recusou([&] { validarComboObrigatorio(combo, aviso); }, combo, aviso));

    QString codigo;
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
    QString lida = QStringLiteral("x");
    obterDataDoCampo(data, lida);
    EXPECT_EQ(lida, QString());
    data->setFocus();
    data->setCursorPosition(0);
    QTest::keyClicks(data, QStringLiteral("05"));
    EXPECT_FALSE(recusou([&] { validarDataObrigatoria(data, aviso); }, data, aviso));

    EXPECT_TRUE(recusou([&] { validarCEPObrigatorio(cep, aviso); }, cep, aviso));
    QString mascara;
    obterTextoMascara(cep, mascara);
    EXPECT_EQ(mascara, QStringLiteral("_____-___"));
    cep->setText(QStringLiteral("57035-000"));
    EXPECT_FALSE(recusou([&] { validarCEPObrigatorio(cep, aviso); }, cep, aviso));
    obterTextoMascara(cep, mascara);
    EXPECT_EQ(mascara, QStringLiteral("57035-000"));
}

TEST_F(VerificacaoCampos, TelefoneContaOsDigitosDigitados)
{
    // Phone fields are masked: an empty one reads "()-".
    auto* telefone = new QLineEdit(&pagina);
    telefone->setInputMask(QStringLiteral("(99)9999-9999"));
    telefone->show();
    struct Caso {
        const char* digitado;
        bool recusado;
    };
    for (const Caso& caso : {Caso{"", false}, Caso{"823333444", true}, Caso{"8233334444", false}}) {
        telefone->clear();
        telefone->setFocus();
        telefone->setCursorPosition(0);
        QTest::keyClicks(telefone, QString::fromLatin1(caso.digitado));
        const QString mostrado = telefone->text();
        outro->setFocus();
        const size_t antes = ambiente->plataforma().mensagens.size();
        validarTelefone(telefone);
        if (caso.recusado) {
            ASSERT_EQ(ambiente->plataforma().mensagens.size(), antes + 1) << caso.digitado;
            EXPECT_EQ(ambiente->plataforma().mensagens.back().texto,
                      QStringLiteral("Quantidade de digitos inválidos para o Telefone."));
            EXPECT_EQ(telefone->text(), QStringLiteral("()-"));
            EXPECT_TRUE(telefone->hasFocus());
        } else {
            EXPECT_EQ(ambiente->plataforma().mensagens.size(), antes) << caso.digitado;
            EXPECT_EQ(telefone->text(), mostrado);
            EXPECT_FALSE(telefone->hasFocus()) << caso.digitado;
        }
    }

    // Without a mask the same count holds.
    edit->setText(QStringLiteral("823333444"));
    validarTelefone(edit);
    EXPECT_EQ(edit->text(), QString());
    edit->setText(QStringLiteral("8233334444"));
    validarTelefone(edit);
    EXPECT_EQ(edit->text(), QStringLiteral("8233334444"));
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
        EXPECT_TRUE(combo->hasFocus());
    }
    EXPECT_EQ(ambiente->plataforma().mensagens.back().texto, QStringLiteral("Informe uma data válida."));
}

TEST_F(VerificacaoCampos, SexoPeloItemEscolhido)
{
    QComboBox sexo;
    sexo.addItems({QStringLiteral("Masculino"), QStringLiteral("Feminino")});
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
