// The "Atendimento Consolidado" page driven as the user does: opened through
// its bar item's handler (the item is not shown), fields typed and left,
// buttons clicked; the messages, the grid and the rows checked.
#include "core/ui/unitBarraNavegacao.h"
#include "core/widgets/KUVStringGrid.h"
#include "reference/search/unitCamposPrincipal.h"
#include "tests/support/TesteComJanela.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Object name under which coluna, grade and clicarLinha find the page's grid.
const QString gradeConsolidado = QStringLiteral("gridAtendimentoConsolidado");
// SetUp stores this code as an establishment of the station's own municipality, 431490, so typing
// it passes the CNES check; 7654321 is the counterpart that fails it.
const QString cnes = QStringLiteral("2345678");
const QString cnsProfissional = QStringLiteral("980016287390004");
// SetUp does not insert this procedure, so it has to exist already in the database the base
// fixture prepares. It is ten characters long, which is why the tests compare left(10) of the
// combo text.
const QString procedimento = QStringLiteral("0101010010");

// Fixture for the page's tests. SetUp stores the reference rows but no attendance line, so a test
// that needs existing lines calls inserirLinha before abrir, because opening the page is what
// loads the grid. The remaining helpers type a line, clear the page and read back what the table
// holds.
class PaginaConsolidado : public TesteComJanela {
protected:
    // Set in the constructor because googletest runs it before SetUp, so the value is in place
    // when the base SetUp starts.
    PaginaConsolidado() { direitos = Direitos::ItensDoKorva; }

    void SetUp() override
    {
        // Must come first: the inserts below go through ambiente.
        TesteComJanela::SetUp();
        // The station (03/2010, Porto Alegre), an establishment of it and one
        // of another municipality, a professional linked to the first.
        ambiente->executar(QStringLiteral("INSERT INTO parametro_usuario (codigo, competencia, cod_municipio, "
                                          "flg_centralizadora) VALUES ('1', '032010', '431490', 'S')"));
        ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_municipio, razao_social, "
                                          "nome, ind_ceo) VALUES (?, '431490', 'PREFEITURA', 'POSTO CENTRO', 'N')"),
                           {cnes});
        ambiente->executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, cod_municipio, razao_social, "
                                          "nome, ind_ceo) VALUES ('7654321', '270430', 'OUTRA', 'OUTRO POSTO', 'N')"));
        // The explicit cod 1 is what the link row below refers to as cod_profissional.
        ambiente->executar(QStringLiteral("INSERT INTO profissional (cod, cns, nome) VALUES (1, ?, 'ANA MEDICA')"),
                           {cnsProfissional});
        // Ties the professional to the establishment under CBO 225142, the same CBO that preencher
        // types.
        ambiente->executar(QStringLiteral("INSERT INTO profissional_cnes_cbo (cod_profissional, cod_cnes, cod_cbo) "
                                          "VALUES (1, ?, '225142')"),
                           {cnes});
    }

    QString legenda()
    {
        // The tab is found through its widget's object name and not by position, so reordering the
        // pages does not affect the result.
        QTabWidget* paginas = janela->JvgPageControl1();
        return paginas->tabText(paginas->indexOf(janela->findChild<QWidget*>(QStringLiteral("TabSheet16"))));
    }

    void abrir()
    {
        // Emptied first so that the size check below counts only the messages of this opening.
        plataforma().mensagens.clear();
        TJvXPBarItem* item = janela->itemBarra(QStringLiteral("barProducaoMensal"), 0);
        ASSERT_TRUE(item);
        // Calls the item's handler directly. Opening must show exactly one message, the competence
        // 03/2010, and land on TabSheet16.
        item->acionar();
        ASSERT_EQ(abaAtual(), QStringLiteral("TabSheet16"));
        ASSERT_EQ(plataforma().mensagens.size(), 1u);
        EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("Competência  "));
        EXPECT_EQ(plataforma().mensagens[0].texto, QStringLiteral("03/2010"));
        EXPECT_EQ(plataforma().mensagens[0].tipo, TipoMensagem::Informacao);
        // The competence message is dropped so that callers find only the messages their own
        // actions cause.
        plataforma().mensagens.clear();
    }

    // The line as the user types it, up to (not including) the field named.
    void preencher(const char* ate = "")
    {
        // The order here is the typing order, and callers depend on it:
        // preencher("edPSProcedimento") types the CNES, the CNS and the CBO, then stops. Moving an
        // entry changes which fields are blank in the tests that stop midway.
        const std::vector<std::pair<const char*, QString>> campos = {
            {"edPSCnes", cnes},           {"edPSCnsCons", cnsProfissional}, {"edPSCbo", QStringLiteral("225142")},
            {"edPSProcedimento", procedimento}, {"cbTipoAtend", QStringLiteral("2")},
            {"edPSPrograma", QStringLiteral("1")}, {"edPSIdade", QStringLiteral("040")},
            {"edPSQuantidade", QStringLiteral("12")}};
        for (const auto& [nome, valor] : campos) {
            // Compares the text and not the pointers. The default "" equals no field name, so a
            // call without an argument types all eight fields.
            if (QLatin1String(nome) == QLatin1String(ate))
                return;
            // The combo is chosen from and not typed into: "2" becomes "2-", the code and hyphen
            // that open the item's text. The macro makes a fatal failure inside escolher end this
            // method too.
            if (QLatin1String(nome) == QLatin1String("cbTipoAtend")) {
                // Picked from the list: the item of that code.
                ASSERT_NO_FATAL_FAILURE(escolher(nome, valor + QLatin1Char('-')));
            } else {
                digitar(nome, valor);
            }
        }
    }

    QString linhaGravada(int cod)
    {
        // Joins the stored columns into one string so that a single comparison covers the whole
        // row. In SQL, joining a NULL makes the entire result NULL, so an absent age is replaced
        // by '-' to keep the rest readable.
        return ambiente
            ->consultar(QStringLiteral("SELECT cnes || '|' || cns_profissional || '|' || cbo || '|' || procedimento "
                                       "|| '|' || cod_programa || '|' || COALESCE(idade, '-') || '|' || quantidade || "
                                       "'|' || mes || '|' || ano || '|' || cod_municipio || '|' || cod_tipo_atendimento "
                                       "FROM mapa_atendimento_consolidado WHERE cod = ?"),
                        {cod})
            .toString();
    }
    void limparCamposDaPagina()
    {
        // The CNES edit and combo are cleared separately below, so a case starts with them blank
        // whatever this call leaves in them.
        limparCamposAtendimento(janela->findChild<QWidget*>(QStringLiteral("TabSheet16")), 0);
        edit("edPSCnes")->clear();
        combo("cbCnes")->clear();
    }
    // A line of 03/2010 written by another station.
    void inserirLinha(int cod, const QString& cbo, int programa)
    {
        // Written straight to the table, past the page's checks. Month 3, year 2010 and
        // municipality 431490 match the station in SetUp, so the page lists the line; age 30,
        // quantity 5 and type 1 are fixed values that the update test expects back.
        ambiente->executar(QStringLiteral("INSERT INTO mapa_atendimento_consolidado (cod, cnes, cns_profissional, cbo, "
                                          "procedimento, cod_programa, idade, quantidade, mes, ano, cod_municipio, "
                                          "cod_tipo_atendimento) VALUES (?, ?, ?, ?, ?, ?, 30, 5, 3, 2010, 431490, '1')"),
                           {cod, cnes, cnsProfissional, cbo, procedimento, programa});
    }
    // Counts the whole table, whatever the competence or municipality, so a line saved under wrong
    // values is noticed too.
    int linhas() { return ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_consolidado")).toInt(); }
};

TEST_F(PaginaConsolidado, AbreComACompetenciaNaLegendaSemAcumularDepoisDoCancelar)
{
    // Read before the first opening, as the reference for the caption without a competence.
    // Repeated openings must give this text plus one "  (03/2010)", never two.
    const QString original = legenda();
    abrir();
    EXPECT_EQ(legenda(), original + QStringLiteral("  (03/2010)"));
    EXPECT_TRUE(edit("edPSCnes")->hasFocus());
    EXPECT_GT(combo("cbTipoAtend")->count(), 0);

    // Cancelling restores the caption, returns to TabSheet1 and leaves the permissions applied
    // once.
    clicar("btnAcCancelar");
    EXPECT_EQ(legenda(), original);
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    EXPECT_EQ(permissoesAplicadas, 1);

    abrir();
    EXPECT_EQ(legenda(), original + QStringLiteral("  (03/2010)"));
    // While the page is open the navigation is locked: the item does nothing.
    plataforma().mensagens.clear();
    // The handler is called directly because abrir would fail here: it demands the competence
    // message, and a locked item shows none.
    janela->itemBarra(QStringLiteral("barProducaoMensal"), 0)->acionar();
    EXPECT_TRUE(plataforma().mensagens.empty());
    // Cancelling releases the navigation again, which the successful abrir that follows proves.
    clicar("btnAcCancelar");
    abrir();
    EXPECT_EQ(legenda(), original + QStringLiteral("  (03/2010)"));
}

TEST_F(PaginaConsolidado, ConferenciasNaOrdemEInclusao)
{
    abrir();
    struct Caso {
        const char* ate;
        const char* mensagem;
    };
    // preencher stops at the named field, so that one and those after it are blank. With
    // edPSCnsCons, the procedure, type, programme and quantity are missing as well, yet only the
    // CNS message may appear; this fixes the order of the checks. CBO and age have no case of
    // their own.
    for (const Caso& caso : {Caso{"edPSCnes", "Informe CNES!"},
                             Caso{"edPSCnsCons", "Informe CNS do Profissional!"},
                             Caso{"edPSProcedimento", "Informe Procedimento!"},
                             Caso{"cbTipoAtend", "Informe o Tipo de Atendimento!"},
                             Caso{"edPSPrograma", "Informe Programa!"},
                             Caso{"edPSQuantidade", "Informe Quantidade!"}}) {
        SCOPED_TRACE(caso.ate);
        limparCamposDaPagina();
        preencher(caso.ate);
        // Cleared after the typing, so only messages caused by the save button are compared.
        plataforma().mensagens.clear();
        clicar("btnAcGravar");
        ASSERT_EQ(plataforma().textosMostrados(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("KORVA - Módulo Município"));
        EXPECT_EQ(linhas(), 0);
    }

    // Codes that name nothing leave their descriptions empty.
    struct Invalido {
        const char* campo;
        QString valor;
        const char* mensagem;
    };
    // Each case types a complete valid line and then replaces one value. CNES 7654321 does exist,
    // but in municipality 270430, so being in the table is not enough; the CNS belongs to no
    // professional inserted by SetUp.
    for (const Invalido& caso : {Invalido{"edPSCnes", QStringLiteral("7654321"), "Verifique CNES!"},
                                 Invalido{"edPSCnsCons", QStringLiteral("898001160660008"),
                                          "Verifique CNS do Profissional!"},
                                 Invalido{"edPSProcedimento", QStringLiteral("0307010031"),
                                          "Procedimento inválido ou incompatível com CBO informado!"}}) {
        SCOPED_TRACE(caso.campo);
        limparCamposDaPagina();
        preencher();
        digitar(caso.campo, caso.valor);
        plataforma().mensagens.clear();
        clicar("btnAcGravar");
        EXPECT_EQ(plataforma().textosMostrados(), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(linhas(), 0);
    }

    limparCamposDaPagina();
    preencher();
    plataforma().mensagens.clear();
    // Answers are queued in the order the messages appear: Ok for the success notice, then Yes for
    // the question. Swapping them would give the question the wrong answer.
    plataforma().responder(QMessageBox::Ok);
    plataforma().responder(QMessageBox::Yes);
    clicar("btnAcGravar");
    ASSERT_EQ(plataforma().textosMostrados(), (QStringList{QStringLiteral("Atendimento inserido com sucesso!"),
                                                          QStringLiteral("Deseja alterar apenas Informações adicionais?")}));
    EXPECT_EQ(plataforma().mensagens[1].titulo, QStringLiteral("Atenção"));
    // The age is written without its leading zero; the station's competence and municipality.
    EXPECT_EQ(linhaGravada(1), QStringLiteral("2345678|980016287390004|225142|0101010010|1|40|12|3|2010|431490|2"));
    // Yes: only the age and quantity go; the header stays for the next line.
    EXPECT_EQ(edit("edPSQuantidade")->text(), QString());
    EXPECT_EQ(edit("edPSIdade")->text(), QString());
    EXPECT_EQ(edit("edPSProcedimento")->text(), procedimento);
    EXPECT_TRUE(edit("edPSProcedimento")->hasFocus());
    EXPECT_EQ(coluna(gradeConsolidado, 0), QStringList{QStringLiteral("1")});
    // Column 6, row 1: the grid shows the programme's description where the line stores its code,
    // 1.
    EXPECT_EQ(grade(gradeConsolidado)->cells(6, 1), QStringLiteral("HIPERDIA"));

    // No: everything goes.
    digitar("edPSQuantidade", QStringLiteral("3"));
    // Only the quantity was typed for this second line; the other values are those kept by the Yes
    // above. The age was cleared then, so it is stored as NULL and reads back as '-'.
    plataforma().responder(QMessageBox::Ok);
    plataforma().responder(QMessageBox::No);
    clicar("btnAcGravar");
    EXPECT_EQ(linhaGravada(2), QStringLiteral("2345678|980016287390004|225142|0101010010|1|-|3|3|2010|431490|2"));
    EXPECT_EQ(edit("edPSProcedimento")->text(), QString());
    EXPECT_EQ(edit("edPSCnsCons")->text(), QString());
    EXPECT_TRUE(edit("edPSCnes")->hasFocus());
    // The grid lists the newest code first.
    EXPECT_EQ(coluna(gradeConsolidado, 0), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));

    // An attendance type removed since the list was loaded.
    preencher();
    // Deleted after preencher has picked type 2, so the combo still offers it. The save has to
    // look in the table to refuse it, and the count stays at the two lines saved before.
    ambiente->executar(QStringLiteral("DELETE FROM tipo_atendimento WHERE cod = 2"));
    plataforma().mensagens.clear();
    clicar("btnAcGravar");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Tipo de Atendimento Inválido!")});
    EXPECT_EQ(linhas(), 2);
}

TEST_F(PaginaConsolidado, LinhaEscolhidaNaGradeEAtualizadaOuExcluida)
{
    // Inserted before abrir, so the opening loads it into the grid.
    inserirLinha(7, QStringLiteral("225142"), 1);
    abrir();
    ASSERT_EQ(coluna(gradeConsolidado, 0), QStringList{QStringLiteral("7")});
    clicarLinha(gradeConsolidado, 1);
    EXPECT_EQ(edit("edPSCodigoAtendimentoConsolidado")->text(), QStringLiteral("7"));
    EXPECT_EQ(edit("edPSCnsCons")->text(), cnsProfissional);
    EXPECT_EQ(edit("edPSPrograma")->text(), QStringLiteral("1"));
    EXPECT_EQ(combo("cbTipoAtend")->currentText().left(2), QStringLiteral("1-"));
    // The text is built from the SetUp row as code, razao_social and nome.
    EXPECT_EQ(combo("cbCnes")->currentText(), QStringLiteral("2345678 - PREFEITURA -> POSTO CENTRO"));
    EXPECT_EQ(combo("cbProcedimento")->currentText().left(10), procedimento);
    EXPECT_TRUE(edit("edPSCnes")->hasFocus());

    digitar("edPSQuantidade", QStringLiteral("9"));
    plataforma().mensagens.clear();
    clicar("btnAcGravar");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Atendimento atualizado com sucesso!")});
    // Only the quantity changes, from 5 to 9; age 30 and type 1 come back as inserirLinha wrote
    // them, which shows that selecting the line loaded them correctly.
    EXPECT_EQ(linhaGravada(7), QStringLiteral("2345678|980016287390004|225142|0101010010|1|30|9|3|2010|431490|1"));
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(edit("edPSCodigoAtendimentoConsolidado")->text(), QString());

    // The line goes meanwhile on another station: the update says so and the
    // typed line stays.
    clicarLinha(gradeConsolidado, 1);
    // Runs after the click, so the page still holds code 7 while the table no longer has it.
    ambiente->executar(QStringLiteral("DELETE FROM mapa_atendimento_consolidado"));
    digitar("edPSQuantidade", QStringLiteral("8"));
    plataforma().mensagens.clear();
    clicar("btnAcGravar");
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{QStringLiteral("Nenhum atendimento com o código 7 foi encontrado.")});
    EXPECT_EQ(edit("edPSQuantidade")->text(), QStringLiteral("8"));
    EXPECT_EQ(edit("edPSCodigoAtendimentoConsolidado")->text(), QStringLiteral("7"));
    EXPECT_EQ(linhas(), 0);
}

TEST_F(PaginaConsolidado, ExcluirPedeUmaLinhaEConfirmacao)
{
    inserirLinha(3, QStringLiteral("225142"), 1);
    abrir();
    // No line is selected yet, so the page asks for one and never reaches the confirmation.
    clicar("JvXPButton4");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Por Favor, selecione um registro para exclusão!")});

    clicarLinha(gradeConsolidado, 1);
    plataforma().mensagens.clear();
    plataforma().responder(QMessageBox::No);
    clicar("JvXPButton4");
    EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("Deseja realmente excluir o registro?")});
    EXPECT_EQ(linhas(), 1);

    plataforma().mensagens.clear();
    // The selection survived the No, so the line is not clicked again. Only the question gets a
    // queued answer; the success notice follows it.
    plataforma().responder(QMessageBox::Yes);
    clicar("JvXPButton4");
    EXPECT_EQ(plataforma().textosMostrados(), (QStringList{QStringLiteral("Deseja realmente excluir o registro?"),
                                                          QStringLiteral("Atendimento excluido com sucesso!")}));
    EXPECT_EQ(linhas(), 0);
    EXPECT_EQ(edit("edPSCodigoAtendimentoConsolidado")->text(), QString());
    // An emptied grid keeps one blank row, so the column reads as a single empty string and not as
    // an empty list.
    EXPECT_EQ(coluna(gradeConsolidado, 0), QStringList{QString()});
}

TEST_F(PaginaConsolidado, ConsultasListamAsLinhasDaCompetencia)
{
    // Makes 61 lines, one more than the opening shows. Codes 1 and 2 carry CBO 225125 and code 61
    // alone has programme 2, so each filter below has a known result.
    for (int cod = 1; cod <= 61; ++cod)
        inserirLinha(cod, cod <= 2 ? QStringLiteral("225125") : QStringLiteral("225142"), cod == 61 ? 2 : 1);
    abrir();
    // "Consulta Geral" and the opening: the 60 newest.
    const QStringList todas = coluna(gradeConsolidado, 0);
    // Fatal, because front and back need a list that is not empty. Codes 61 down to 2 make 60,
    // leaving out code 1.
    ASSERT_EQ(todas.size(), 60);
    EXPECT_EQ(todas.front(), QStringLiteral("61"));
    EXPECT_EQ(todas.back(), QStringLiteral("2"));

    plataforma().mensagens.clear();
    // With no filter typed the search is refused and the grid keeps its 60 lines.
    clicar("JvXPButton45");
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{QStringLiteral("Um dos seguintes parâmetros deve ser informado: CNES, CBO, PROCEDIMENTO ou "
                                         "PROGRAMA.")});
    EXPECT_EQ(coluna(gradeConsolidado, 0).size(), 60);

    // Every match, oldest first, however many.
    digitar("edPSCbo", QStringLiteral("225125"));
    clicar("JvXPButton45");
    // Code 1 was outside the 60 newest, so finding it shows that the search reads the table and
    // not the loaded grid.
    EXPECT_EQ(coluna(gradeConsolidado, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(grade(gradeConsolidado)->cells(5, 1), QStringLiteral("1"));
    // The CBO is blanked so that the next search filters by CNES alone; all 61 lines match, which
    // shows the limit of 60 does not apply here.
    digitar("edPSCbo", QString());
    digitar("edPSCnes", cnes);
    clicar("JvXPButton45");
    EXPECT_EQ(coluna(gradeConsolidado, 0).size(), 61);
    digitar("edPSCnes", QString());
    digitar("edPSPrograma", QStringLiteral("2"));
    clicar("JvXPButton45");
    EXPECT_EQ(coluna(gradeConsolidado, 0), QStringList{QStringLiteral("61")});
    EXPECT_EQ(grade(gradeConsolidado)->cells(6, 1), QString::fromUtf8("PREVENÇÃO DO CÂNCER DO COLO DO ÚTERO"));

    // Programme 2 is still typed, yet 60 lines return: this button ignores the filter fields.
    clicar("JvXPButton46");
    EXPECT_EQ(coluna(gradeConsolidado, 0).size(), 60);
}

TEST_F(PaginaConsolidado, CamposDeCodigoETeclas)
{
    abrir();
    // A CNES of another municipality fills nothing, not even the fields
    // already typed; the station's fills them all.
    digitar("edPSCbo", QStringLiteral("225142"));
    // The combo is emptied while the edit keeps its code, so any text seen later must come from a
    // refill triggered by the CNES.
    combo("cbCbo")->clear();
    digitar("edPSProcedimento", procedimento);
    combo("cbProcedimento")->clear();
    digitar("edPSCnes", QStringLiteral("7654321"));
    EXPECT_EQ(combo("cbCnes")->count(), 0);
    EXPECT_EQ(combo("cbCbo")->currentText(), QString());
    digitar("edPSCnes", cnes);
    EXPECT_EQ(combo("cbCbo")->currentText().left(6), QStringLiteral("225142"));
    EXPECT_EQ(combo("cbProcedimento")->currentText().left(10), procedimento);
    EXPECT_TRUE(plataforma().mensagens.empty());

    // The attendance type takes the codes 1 to 9 only.
    QComboBox* tipo = combo("cbTipoAtend");
    // Starts with nothing selected, so that ignored keys leave -1 and an accepted one is visible.
    tipo->setCurrentIndex(-1);
    tipo->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(tipo, QStringLiteral("0a"));
    EXPECT_EQ(tipo->currentIndex(), -1);
    QTest::keyClicks(tipo, QStringLiteral("3"));
    EXPECT_EQ(tipo->currentText().left(2), QStringLiteral("3-"));

    // Only F10 opens the search, with the field's title.
    QLineEdit* programa = edit("edPSPrograma");
    programa->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(programa, Qt::Key_F9);
    EXPECT_TRUE(plataforma().dialogosMostrados.isEmpty());
    QString titulo;
    // Runs in place of a user when the dialog opens: it notes the title and returns Rejected, so
    // nothing is picked. The title is captured by reference, so the variable is declared outside,
    // and the handler must be registered before F10 is pressed.
    plataforma().aoAbrirDialogo([&titulo](QDialog& dialogo) {
        titulo = dialogo.windowTitle();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(programa, Qt::Key_F10);
    EXPECT_EQ(plataforma().dialogosMostrados, QStringList{QStringLiteral("TfrmPesquisar")});
    EXPECT_EQ(titulo, QStringLiteral("Pesquisar por: PROGRAMA"));
}

} // namespace
