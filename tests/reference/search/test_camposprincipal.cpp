// The shared lookups, combo loaders and clearing routines of the entry pages,
// on a fixture widget that holds controls with the pages' object names.
#include "core/platform/unitPlataforma.h"
#include "reference/search/unitCamposPrincipal.h"
#include "tests/support/AmbienteTeste.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Copies the item texts in index order, so comparing two of these lists checks content and order
// together. An empty combo gives an empty list.
QStringList itens(const QComboBox* combo)
{
    QStringList lista;
    for (int i = 0; i < combo->count(); ++i)
        lista << combo->itemText(i);
    return lista;
}

class CamposPrincipal : public TesteComBanco {
protected:
    void SetUp() override
    {
        TesteComBanco::SetUp();
        // The layout installs itself on the page it gets as parent. Without it pagina.layout()
        // would be null in criar.
        new QVBoxLayout(&pagina);
        pagina.show();
        pagina.activateWindow();
        // A fatal failure during set-up makes GoogleTest skip the test body, so no focus check
        // runs on a page that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&pagina));
    }

    // Makes a control as a child of the page, which owns and deletes it, and gives it the object
    // name by which findChild reaches it. The explicit show() is there because the page is already
    // visible by then, and Qt does not show a child added later by itself.
    template <class T>
    T* criar(const char* nome)
    {
        auto* controle = new T(&pagina);
        controle->setObjectName(QString::fromLatin1(nome));
        pagina.layout()->addWidget(controle);
        controle->show();
        return controle;
    }

    // Held by value in the fixture. GoogleTest builds a new fixture for each test, so no control
    // or object name carries over from one test to the next.
    QWidget pagina;
};

TEST_F(CamposPrincipal, MunicipalityCodeTypedWholeOrInPart)
{
    auto* codigo = criar<QLineEdit>("edPSMunicipioInd");
    // A whole code has six characters, as in 270430. The "27" typed first leaves the edit short of
    // that limit and the "0430" typed later fills it exactly.
    codigo->setMaxLength(6);
    auto* combo = criar<QComboBox>("cbMunicipioInd");
    auto* proximo = criar<QComboBox>("cbTipoAtendimento");

    // In part: every municipality starting with it, none chosen.
    QTest::keyClicks(codigo, QStringLiteral("27"));
    // The page control and the focus targets are all null here, so the call has to manage with the
    // edit and the combo alone.
    carregarMunicipio(codigo, combo, nullptr, nullptr, nullptr, nullptr, QString());
    EXPECT_EQ(itens(combo), (QStringList{QStringLiteral("270030 - ARAPIRACA"), QStringLiteral("270430 - MACEIO")}));
    // An empty QComboBox selects its first item when items are added, so -1 shows that the loader
    // removed the choice afterwards.
    EXPECT_EQ(combo->currentIndex(), -1);

    // Whole: its item chosen; with a page control and no patient being registered the focus goes on.
    auto* paginas = criar<QTabWidget>("pgDadosPacienteInd");
    // The first tab added becomes the current one, so index 0 after the next call means that the
    // page was not changed.
    paginas->addTab(new QWidget, QStringLiteral("Paciente"));
    paginas->addTab(new QWidget, u("Endereço"));
    // These digits go after the "27" still in the edit and make 270430. This works only because
    // the partial lookup left the typed text in place.
    QTest::keyClicks(codigo, QStringLiteral("0430"));
    carregarMunicipio(codigo, combo, paginas, nullptr, nullptr, proximo, QString());
    EXPECT_EQ(combo->currentText(), QStringLiteral("270430 - MACEIO"));
    EXPECT_EQ(paginas->currentIndex(), 0);
    EXPECT_EQ(pagina.focusWidget(), proximo);

    // A patient being registered: the address page and its street type.
    auto* logradouro = criar<QLineEdit>("edPSCodigoLogradouroInd");
    // The edit still holds 270430. What differs from the call before is the street type edit and
    // the last argument, and together they send the focus to page 1 instead of to proximo.
    carregarMunicipio(codigo, combo, paginas, logradouro, nullptr, proximo, QStringLiteral("cadastrar"));
    EXPECT_EQ(paginas->currentIndex(), 1);
    EXPECT_EQ(pagina.focusWidget(), logradouro);
    // Nothing has cleared the messages since the test began, so this covers all three lookups
    // above.
    EXPECT_TRUE(plataforma().mensagens.empty());

    // Unknown.
    codigo->setText(QStringLiteral("999999"));
    carregarMunicipio(codigo, combo, nullptr, nullptr, nullptr, nullptr, QString());
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{u("Município inválido.")});
    // A refused code leaves nothing behind: the edit is emptied, the combo loses the item of the
    // earlier lookup, and the focus returns to the edit for another try.
    EXPECT_TRUE(codigo->text().isEmpty());
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(pagina.focusWidget(), codigo);
}

TEST_F(CamposPrincipal, CepFillsTheMunicipality)
{
    auto* cep = criar<QLineEdit>("edPSCEPInd");
    // With this mask text() keeps the hyphen even when nothing is typed, so the empty case below
    // hands over "-" and not an empty string.
    cep->setInputMask(QStringLiteral("99999-999;_"));
    auto* cns = criar<QLineEdit>("edPSCnsPaciente");
    auto* municipio = criar<QLineEdit>("edPSMunicipioInd");
    int saidas = 0;
    // Counts how often the validation calls back. The callback is expected once when a
    // municipality was filled in and not at all otherwise.
    const auto sair = [&] { ++saidas; };

    // One CEP and CNS pair with its outcome. A null mensagem means that no message may appear, and
    // an empty municipio also means that sair must not be called.
    struct Caso {
        const char* cep;
        const char* cns;
        bool aceito;
        const char* municipio;
        const char* mensagem;
    };
    // The two rows with seven digits differ only in the CNS: with one the digit count is reported,
    // without one the CEP itself is called invalid. An empty CEP is accepted and fills nothing.
    const Caso casos[] = {
        {"", "", true, "", nullptr},
        {"57020000", "", true, "270430", nullptr},
        {"5702000", "898001160660761", false, "", "Quantidade de digitos inválidos para o CEP."},
        // Seven digits without a patient CNS are looked up as typed.
        {"5702000", "", false, "", "CEP inválido. Por favor corrija."},
        {"99999999", "", false, "", "CEP inválido. Por favor corrija."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.cep);
        // The controls, the counter and the message list are shared by all rows, so each row
        // starts by resetting them.
        plataforma().mensagens.clear();
        saidas = 0;
        municipio->clear();
        cep->clear();
        QTest::keyClicks(cep, QString::fromLatin1(caso.cep));
        cns->setText(QString::fromLatin1(caso.cns));
        EXPECT_EQ(validarCampoCEP(cep, cns, municipio, sair), caso.aceito);
        EXPECT_EQ(municipio->text(), QString::fromLatin1(caso.municipio));
        // The expected count follows from the municipality: "270430" gives 1 and an empty text
        // gives 0.
        EXPECT_EQ(saidas, QString::fromLatin1(caso.municipio).isEmpty() ? 0 : 1);
        EXPECT_EQ(plataforma().textosMostrados(), caso.mensagem ? QStringList{u(caso.mensagem)} : QStringList{});
    }
}

TEST_F(CamposPrincipal, StreetTypeCode)
{
    auto* codigo = criar<QLineEdit>("edPSCodigoLogradouroInd");
    auto* combo = criar<QComboBox>("cbLogradouroPacienteInd");
    codigo->setText(QStringLiteral("81"));
    carregarTipoLogradouro(codigo, combo);
    EXPECT_EQ(combo->currentText(), QStringLiteral("81 - RUA"));
    // The combo still shows "81 - RUA" from the first lookup, so the count of 0 below proves that
    // a wrong code also removes the old item.
    codigo->setText(QStringLiteral("7777"));
    carregarTipoLogradouro(codigo, combo);
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{u("Tipo de Logradouro inválido.")});
    EXPECT_TRUE(codigo->text().isEmpty());
    EXPECT_EQ(combo->count(), 0);
}

// Every loader twice: one copy of each row, "code-description".
TEST_F(CamposPrincipal, ComboLoadersFillOnce)
{
    // Each loader receives only the page, so the object names in combos are what ties it to the
    // controls it has to fill.
    struct Caso {
        void (*carregar)(QWidget*);
        std::vector<const char*> combos;
        const char* tabela;
        const char* coluna;
    };
    const std::vector<Caso> casos = {
        {carregarComboTipoAtendimento, {"cbTipoAtendimento", "cbTipoAtend", "cbTipoAtendimentoOdonto"}, "tipo_atendimento",
         "cod"},
        {carregarComboRacaCor, {"cbRacaCor", "cbRacaCorPaciente", "cbRacaCorOdonto"}, "raca_cor", "cod"},
        {carregarComboSaidaPaciente, {"cbspaciente", "cbSPacienteOdonto"}, nullptr, nullptr},
        {carregarComboTratamentoTFD, {"cbTratamentoTFD"}, nullptr, nullptr},
        {carregarComboTipoTratamento, {"cbTipoTratamentoOdonto"}, nullptr, nullptr},
        {carregarComboTipoDemanda, {"cbTipoDemandaOdonto"}, nullptr, nullptr},
        {carregarComboEstadoNutricional, {"cbenutricional"}, nullptr, nullptr},
    };
    for (const Caso& caso : casos) {
        // The combos must be on the page before the loader runs. They stay there after their row,
        // which lets the checks after the loop read them again.
        for (const char* nome : caso.combos)
            criar<QComboBox>(nome);
        caso.carregar(&pagina);
        caso.carregar(&pagina);
        for (const char* nome : caso.combos) {
            SCOPED_TRACE(nome);
            const QStringList lista = itens(pagina.findChild<QComboBox*>(QString::fromLatin1(nome)));
            EXPECT_FALSE(lista.isEmpty());
            // A set drops repeated texts. If the second load had appended, a list of 5 would hold
            // 10 items against 5 in the set. An empty list would pass this, hence the check before
            // it.
            EXPECT_EQ(lista.size(), QSet<QString>(lista.begin(), lista.end()).size());
            // The code has no blanks and the hyphen touches both sides: "1-ELETIVO" matches, while
            // "1 - ELETIVO", the style of the municipality combo, does not.
            for (const QString& item : lista)
                EXPECT_TRUE(item.contains(QRegularExpression(QStringLiteral("^\\S+-\\S")))) << item.toStdString();
        }
    }
    const QStringList tipos = itens(pagina.findChild<QComboBox*>(QStringLiteral("cbTipoAtend")));
    EXPECT_EQ(tipos.first(), QStringLiteral("1-ELETIVO"));
    EXPECT_EQ(itens(pagina.findChild<QComboBox*>(QStringLiteral("cbRacaCor"))).first(), QStringLiteral("01-BRANCA"));
}

// Loaded again, a combo that holds the list keeps it with nothing chosen; one
// that holds other items (a row added to the table since) takes the list.
TEST_F(CamposPrincipal, ComboLoadedAgainTakesTheTableAsItIsNow)
{
    auto* raca = criar<QComboBox>("cbRacaCor");
    auto* outra = criar<QComboBox>("cbRacaCorOdonto");
    carregarComboRacaCor(&pagina);
    const QStringList antes = itens(raca);
    // Both combos get a choice first, so that the next load can be seen to reset one and leave the
    // other alone.
    raca->setCurrentIndex(1);
    outra->setCurrentIndex(2);

    carregarCombosRacaCor({raca});
    EXPECT_EQ(itens(raca), antes);
    EXPECT_EQ(raca->currentIndex(), -1);
    EXPECT_EQ(outra->currentIndex(), 2) << "only the combos given are loaded";

    ambiente->executar(QStringLiteral("INSERT INTO raca_cor (cod, descricao) VALUES ('77', 'NOVA')"));
    // Created only after the new row was inserted, so its first load starts from nothing and gives
    // the list that raca is compared with.
    auto* vazia = criar<QComboBox>("cbRacaCorPaciente");
    // Has as many items as the new list and the same code 77, but another description. Comparing
    // counts or codes would not notice the difference; the texts have to be compared.
    const QStringList velha = antes + QStringList{QStringLiteral("77-VELHA")};
    for (const QStringList& outros : {QStringList{}, QStringList{QStringLiteral("X-Y")}, antes.mid(1), velha}) {
        raca->clear();
        raca->addItems(outros);
        // Gives the combo a choice to lose, except in the pass with no items, where the index
        // stays -1.
        raca->setCurrentIndex(0);
        carregarComboRacaCor(&pagina);
        EXPECT_EQ(itens(raca), itens(vazia));
        EXPECT_EQ(itens(raca).size(), antes.size() + 1);
        EXPECT_TRUE(itens(raca).contains(QStringLiteral("77-NOVA")));
        EXPECT_EQ(raca->currentIndex(), -1);
    }
}

TEST_F(CamposPrincipal, CeoIndicatorAndRequiredCpf)
{
    auto* ceo = criar<QComboBox>("cbIndicadorCEOEstabelecimentoSaude");
    ceo->addItems({u("NÃO"), QStringLiteral("SIM")});
    ceo->setCurrentIndex(0);
    EXPECT_EQ(obterIndicadorCEO(ceo), QStringLiteral("N"));
    ceo->setCurrentIndex(1);
    EXPECT_EQ(obterIndicadorCEO(ceo), QStringLiteral("S"));

    auto* cpf = criar<QLineEdit>("edPSCpfProfissionalCad");
    cpf->setInputMask(QStringLiteral("999.999.999-99; "));
    const QString mensagem = QStringLiteral("Informe o CPF!");
    // Both values count as not filled in: no text at all, and a text made of the mask's separators
    // and blanks only.
    for (const QString& valor : {QString(), QStringLiteral("   .   .   -  ")}) {
        plataforma().mensagens.clear();
        cpf->setText(valor);
        bool abortou = false;
        try {
            validarCPFObrigatorio(cpf, mensagem);
        } catch (const EAbortoSilencioso&) {
            abortou = true;
        }
        // The refusal reaches the caller as an exception, after the message was shown and the
        // focus was put on the edit.
        EXPECT_TRUE(abortou);
        EXPECT_EQ(plataforma().textosMostrados(), QStringList{mensagem});
        EXPECT_EQ(pagina.focusWidget(), cpf);
    }
    plataforma().mensagens.clear();
    cpf->clear();
    // Under an input mask typing starts at the cursor, so it goes back to the first position. The
    // assertion on the text confirms that all eleven digits landed before the CPF is validated.
    cpf->setCursorPosition(0);
    QTest::keyClicks(cpf, QStringLiteral("12345678909"));
    ASSERT_EQ(cpf->text(), QStringLiteral("123.456.789-09"));
    EXPECT_NO_THROW(validarCPFObrigatorio(cpf, mensagem));
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(CamposPrincipal, ClearingTheEstablishmentFields)
{
    std::vector<QLineEdit*> edits;
    for (const char* nome : {"edtCNESEstabelecimentoSaude", "edtNomeEstabelecimentoSaude",
                             "edtRazaoSocialEstabelecimentoSaude", "edtCodigoSIASUSEstabelecimentoSaude",
                             "edtMunicipioEstabelecimentoSaude", "edtCNESControleEstabelecimentoSaude"}) {
        edits.push_back(criar<QLineEdit>(nome));
        edits.back()->setText(QStringLiteral("X"));
    }
    auto* municipio = criar<QComboBox>("cbNomeMunicipioEstabelecimentoSaude");
    municipio->addItem(QStringLiteral("270430 - MACEIO"));
    auto* ceo = criar<QComboBox>("cbIndicadorCEOEstabelecimentoSaude");
    // Adding items to an empty combo selects the first, so the -1 checked below can only come from
    // the clearing.
    ceo->addItems({u("NÃO"), QStringLiteral("SIM")});
    limparCamposEstabelecimento(&pagina);
    for (QLineEdit* edit : edits)
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    // The two combos are cleared differently: the municipality loses its items, while the CEO
    // indicator keeps both and loses only its choice.
    EXPECT_EQ(municipio->count(), 0);
    EXPECT_EQ(ceo->count(), 2);
    EXPECT_EQ(ceo->currentIndex(), -1);
}

} // namespace
