// F10 on the "Parametros do Sistema" page: the municipality, the municipal
// secretariat and the establishment searched in the search dialog as the user
// does, and what the page's fields hold afterwards.
#include "core/widgets/KUVStringGrid.h"
#include "tests/support/TesteComJanela.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

class PesquisaParametros : public TesteComJanela {
protected:
    PesquisaParametros() { direitos = Direitos::ItensDoKorva; }

    void SetUp() override
    {
        TesteComJanela::SetUp();
        abrirItem(QStringLiteral("barTulpe"), 1);
    }

    // F10 in the field; the dialog shown meanwhile gets the text typed and
    // Enter, then the row of that code is double-clicked (an empty code: Escape).
    QStringList f10(const char* campo, const QString& texto, const QString& codigo, QString* titulo = nullptr)
    {
        QStringList listados;
        plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
            if (titulo)
                *titulo = dialogo.windowTitle();
            auto* grade = dialogo.findChild<TKUVStringGrid*>(QStringLiteral("gridListagem"));
            ::digitar(dialogo, QStringLiteral("edPQNome"), texto, Saida::Enter);
            for (int linha = 1; linha < grade->rowCount(); ++linha)
                if (!grade->cells(0, linha).isEmpty())
                    listados << grade->cells(0, linha);
            if (codigo.isEmpty()) {
                QTest::keyClick(grade, Qt::Key_Escape);
            } else {
                for (int linha = 1; linha < grade->rowCount(); ++linha)
                    if (grade->cells(0, linha) == codigo)
                        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, grade->cellRect(1, linha).center());
            }
            return dialogo.result();
        });
        QLineEdit* origem = edit(campo);
        origem->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(origem, Qt::Key_F10);
        EXPECT_EQ(plataforma().dialogosMostrados.size(), ++dialogos);
        return listados;
    }

    qsizetype dialogos = 0;
};

TEST_F(PesquisaParametros, MunicipalityPickFillsTheSecretariat)
{
    QString titulo;
    const QStringList listados = f10("edPSMunicipio", QStringLiteral("mace"), QStringLiteral("270430"), &titulo);
    EXPECT_EQ(titulo, u("Pesquisar por: MUNICÍPIO"));
    EXPECT_EQ(listados, QStringList{QStringLiteral("270430")});
    EXPECT_EQ(edit("edPSMunicipio")->text(), QStringLiteral("270430"));
    EXPECT_EQ(combo("edPSDescricaoMunicipio")->currentText(), QStringLiteral("270430 - MACEIO"));
    // As much of the name as the organ's field takes.
    EXPECT_EQ(edit("edPSNome")->text(),
              QStringLiteral("SECRETARIA MUNICIPAL DE SAUDE DE MACEIO").left(edit("edPSNome")->maxLength()));

    // Escape on a second search changes nothing.
    edit("edPSNome")->setText(QStringLiteral("OUTRO NOME"));
    f10("edPSMunicipio", QStringLiteral("ara"), QString());
    EXPECT_EQ(edit("edPSMunicipio")->text(), QStringLiteral("270430"));
    EXPECT_EQ(edit("edPSNome")->text(), QStringLiteral("OUTRO NOME"));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(PesquisaParametros, SecretariatPickFillsTheMunicipality)
{
    QString titulo;
    const QStringList listados = f10("edPSNome", QStringLiteral("SECRETARIA MUNICIPAL DE SAUDE DE A"),
                                     QStringLiteral("2700300"), &titulo);
    EXPECT_EQ(titulo, QStringLiteral("Pesquisar por: SECRETARIA MUNICIPAL"));
    EXPECT_EQ(listados, QStringList{QStringLiteral("2700300")});
    EXPECT_EQ(edit("edPSNome")->text(),
              QStringLiteral("SECRETARIA MUNICIPAL DE SAUDE DE ARAPIRACA").left(edit("edPSNome")->maxLength()));
    // The code without check digit, as the municipality's own lookup keeps it.
    EXPECT_EQ(edit("edPSMunicipio")->text(), QStringLiteral("270030"));
    EXPECT_EQ(combo("edPSDescricaoMunicipio")->currentText(), QStringLiteral("270030 - ARAPIRACA"));
}

TEST_F(PesquisaParametros, EstablishmentsOnlyOfTheMunicipality)
{
    QTest::keyClicks(edit("edPSMunicipio"), QStringLiteral("270430"));
    QString titulo;
    const QStringList listados = f10("edEstabSaude", QString(), QStringLiteral("9990021"), &titulo);
    EXPECT_EQ(titulo, u("Pesquisar por: ESTABELECIMENTO DE SAÚDE"));
    EXPECT_EQ(listados, (QStringList{QStringLiteral("9990011"), QStringLiteral("9990021")}) );
    EXPECT_EQ(edit("edEstabSaude")->text(), QStringLiteral("9990021"));
    EXPECT_EQ(combo("cbEstabSaude")->currentText(),
              QStringLiteral("9990021 - SECRETARIA MUNICIPAL DE SAUDE DE MACEIO -> CENTRO DE ESPECIALIDADES ODONTOLOGICAS"));
}

} // namespace
