// The "Procedências" page driven as the user does: opened through its bar
// item's handler (the item is not shown), fields typed and left, buttons
// clicked; the messages, the grid and the rows of mapa_procedencia checked.
#include "core/db/unitConexaoFirebird.h"
#include "core/ui/unitBarraNavegacao.h"
#include "core/widgets/KUVStringGrid.h"
#include "reference/search/unitCamposPrincipal.h"
#include "tests/support/TesteMapas.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace {

const QString aba = QStringLiteral("TabSheet30");
const QString gradeMapa = QStringLiteral("gridProcedencia");
const QString procedimento = QStringLiteral("0101010010");
// Asked after a successful inclusion, never after an update in these tests: Yes keeps the codes
// for the next count, No empties the whole form.
const QString perguntaAdicionais = QStringLiteral("Deseja alterar apenas Informações adicionais?");

// Drives the page on top of the window and database that TesteMapas supplies. The tests call
// abrirPagina themselves, so rows written beforehand with inserir are already there when the grid
// first loads. What the page saved is then read back from the database with gravada and total, not
// from the screen.
class PaginaProcedencia : public TesteMapas {
protected:
    // A fatal failure inside abrir ends this helper; as with any Google Test assertion in a
    // helper, the calling test goes on by itself.
    void abrirPagina() { ASSERT_NO_FATAL_FAILURE(abrir(2, aba)); }

    // The count as the user types it, up to (not including) the field named.
    void preencher(const char* ate = "")
    {
        // The default "" matches no field, so all five are typed. With "edPSCboProcedencia" just
        // the municipality and the CNES are typed, which leaves the CBO as the first empty field.
        preencherAte(
            {
                {"edPSMunicipioProcedencia", QStringLiteral("270430")},
                {"edPSCnesProcedencia", cnes},
                {"edPSCboProcedencia", QStringLiteral("225142")},
                {"edPSProcedimentoProcedencia", procedimento},
                {"edPSQtdProcedencia", QStringLiteral("12")},
            },
            ate);
    }
    void limparPagina() { TesteMapas::limparPagina(aba); }

    QString gravada(int cod)
    {
        // The columns come back joined by "|" in the order of this SELECT. The month is the stored
        // number, so March reads "3" here while the grid shows "03".
        return linha(QStringLiteral("SELECT cod_municipio_origem, cnes, cbo, procedimento, quantidade, mes, ano "
                                    "FROM mapa_procedencia WHERE cod = ?"),
                     {cod});
    }
    // Counts the rows of every competence, including those the grid leaves out.
    int total() { return contar(QStringLiteral("SELECT COUNT(*) FROM mapa_procedencia")); }
    // A count written by another station.
    void inserir(int cod, const QString& cbo, int mes = 3)
    {
        // Written straight to the database, so a page already open doesn't show it until its list
        // is loaded again. The default month 3 falls in the station's competence, 03/2010; 2 or 4
        // gives a row that the list must leave out. The quantity is fixed at 5 and the year at
        // 2010.
        ambiente->executar(QStringLiteral("INSERT INTO mapa_procedencia (cod, cod_municipio_origem, cnes, cbo, "
                                          "procedimento, quantidade, mes, ano) VALUES (?, '270430', ?, ?, ?, 5, ?, 2010)"),
                           {cod, cnes, cbo, procedimento, mes});
    }
};

TEST_F(PaginaProcedencia, AbrirSomaACompetenciaNaLegendaACadaVezECancelarDevolveAAnterior)
{
    // Read before the first opening, since each opening changes the caption.
    const QString original = legenda(aba);
    EXPECT_EQ(original, QStringLiteral("Procedências"));
    abrirPagina();
    EXPECT_EQ(janela->competenciaAtual, QStringLiteral("03/2010"));
    EXPECT_EQ(legenda(aba), original + QStringLiteral("  (03/2010)"));
    EXPECT_TRUE(edit("edPSMunicipioProcedencia")->hasFocus());

    // Opened again without "Cancelar": the competence is added once more.
    janela->itemBarra(QStringLiteral("barTulpe"), 0)->setEnabled(true);
    abrirPagina();
    EXPECT_EQ(legenda(aba), original + QStringLiteral("  (03/2010)  (03/2010)"));

    // Gives the cancel something to clear: both the edit and the combo its lookup fills are
    // checked below.
    digitar("edPSCnesProcedencia", cnes);
    clicar("btnCancelarProcedencia");
    // The cancel takes back one opening, not all of them: of the two suffixes one stays.
    EXPECT_EQ(legenda(aba), original + QStringLiteral("  (03/2010)"));
    EXPECT_EQ(abaAtual(), QStringLiteral("TabSheet1"));
    // Two openings and one cancel leave the counter at 1.
    EXPECT_EQ(permissoesAplicadas, 1);
    EXPECT_EQ(edit("edPSCnesProcedencia")->text(), QString());
    EXPECT_EQ(combo("cbCnesProcedencia")->count(), 0);
}

TEST_F(PaginaProcedencia, ConferenciasNaOrdemEInclusaoComACompetenciaDaEstacao)
{
    abrirPagina();
    struct Caso {
        const char* ate;
        const char* mensagem;
    };
    // Each case names the first field left empty, and those after it are empty too, so a single
    // message proves the order of the checks. At the CBO, for instance, the procedure and the
    // quantity are also missing, yet just "Informe CBO!" is shown.
    for (const Caso& caso : {Caso{"edPSMunicipioProcedencia", "Informe Município de origem!"},
                             Caso{"edPSCnesProcedencia", "Informe CNES!"},
                             Caso{"edPSCboProcedencia", "Informe CBO!"},
                             Caso{"edPSProcedimentoProcedencia", "Informe Procedimento!"},
                             Caso{"edPSQtdProcedencia", "Informe Quantidade!"}}) {
        SCOPED_TRACE(caso.ate);
        // Starts each turn from an empty page, so a value typed in the turn before can't satisfy
        // the check under test.
        limparPagina();
        preencher(caso.ate);
        EXPECT_EQ(clicarRespondendo("btnGravarProcedencia"), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(plataforma().mensagens[0].titulo, QStringLiteral("KORVA - Módulo Município"));
        // The focus lands on the missing field, ready for the user to type.
        EXPECT_TRUE(edit(QLatin1String(caso.ate))->hasFocus());
        EXPECT_EQ(total(), 0);
    }

    // Codes whose lookup finds nothing leave their descriptions empty.
    struct Invalido {
        const char* campo;
        QString valor;
        const char* mensagem;
    };
    // All five fields are filled here, so it is the lookup and not the empty-field check that
    // refuses. "22514" is a valid CBO cut by one digit: a partial code must not match. The
    // procedure's message serves both an unknown code and one that doesn't fit the CBO.
    for (const Invalido& caso :
         {Invalido{"edPSCnesProcedencia", cnesDeFora, "Verifique CNES!"},
          Invalido{"edPSCboProcedencia", QStringLiteral("999999"), "verifique CBO!"},
          Invalido{"edPSCboProcedencia", QStringLiteral("22514"), "verifique CBO!"},
          Invalido{"edPSProcedimentoProcedencia", QStringLiteral("0307010031"),
                   "Procedimento inválido ou incompatível com CBO informado!"}}) {
        SCOPED_TRACE(caso.campo);
        limparPagina();
        preencher();
        // Replaces the good value just typed and leaves the field, which runs the lookup again
        // with the bad code.
        digitar(caso.campo, caso.valor);
        EXPECT_EQ(clicarRespondendo("btnGravarProcedencia"), QStringList{QString::fromUtf8(caso.mensagem)});
        EXPECT_EQ(total(), 0);
    }

    // Everything filled: a new count under the highest code + 1, the confirmation before the question.
    inserir(4, QStringLiteral("225125"), 2);
    limparPagina();
    preencher();
    EXPECT_EQ(combo("cbMunicipioProcedencia")->currentText(), QStringLiteral("270430 - MACEIO"));
    // The replies are used in the order of the boxes: Ok closes the confirmation, Yes answers the
    // question.
    EXPECT_EQ(clicarRespondendo("btnGravarProcedencia", {QMessageBox::Ok, QMessageBox::Yes}),
              (QStringList{QStringLiteral("Procedencia cadastrada com sucesso!"), perguntaAdicionais}));
    EXPECT_EQ(plataforma().mensagens[1].titulo, QStringLiteral("Atenção"));
    // Code 4 belongs to February but still counts for the highest code, hence 4 + 1 = 5. Month and
    // year are not typed anywhere; they come from the station's competence.
    EXPECT_EQ(gravada(5), QStringLiteral("270430|2345678|225142|0101010010|12|3|2010"));
    // Yes: only the quantity goes.
    EXPECT_EQ(edit("edPSQtdProcedencia")->text(), QString());
    EXPECT_EQ(edit("edPSProcedimentoProcedencia")->text(), procedimento);
    EXPECT_TRUE(edit("edPSQtdProcedencia")->hasFocus());
    // Row 4 is missing because it is of 02/2010, while the new row appears without the page being
    // opened again.
    EXPECT_EQ(linhas(gradeMapa), QStringList{QStringLiteral("5|270430|MACEIO|2345678|225142|0101010010|12|03|2010")});

    // No: everything goes.
    digitar("edPSQtdProcedencia", QStringLiteral("3"));
    // The codes kept by the Yes above are saved again with the new quantity, which is why row 6
    // differs from row 5 only there.
    EXPECT_EQ(clicarRespondendo("btnGravarProcedencia", {QMessageBox::Ok, QMessageBox::No}).size(), 2);
    EXPECT_EQ(gravada(6), QStringLiteral("270430|2345678|225142|0101010010|3|3|2010"));
    EXPECT_EQ(edit("edPSMunicipioProcedencia")->text(), QString());
    EXPECT_EQ(combo("cbCboProcedencia")->count(), 0);
    EXPECT_TRUE(edit("edPSMunicipioProcedencia")->hasFocus());
    // The list shows the highest code first.
    EXPECT_EQ(coluna(gradeMapa, 0), (QStringList{QStringLiteral("6"), QStringLiteral("5")}));
}

TEST_F(PaginaProcedencia, EstacaoFechadaNaoGravaNada)
{
    abrirPagina();
    preencher();
    // Closed after the fields are filled, so the field checks pass and the refusal comes from the
    // missing competence.
    fecharEstacao();
    EXPECT_EQ(clicarRespondendo("btnGravarProcedencia"),
              QStringList{QStringLiteral("A estação está fechada: sem competência aberta, nada foi gravado.")});
    EXPECT_EQ(total(), 0);
    // What was typed stays on the page after the refusal.
    EXPECT_EQ(edit("edPSQtdProcedencia")->text(), QStringLiteral("12"));
}

TEST_F(PaginaProcedencia, LinhaEscolhidaAtualizaSoElaEGuardaMesEAno)
{
    inserir(7, QStringLiteral("225125"), 2);
    inserir(8, QStringLiteral("225125"));
    abrirPagina();
    // Row 7 is of February, so the grid holds row 8 alone.
    ASSERT_EQ(coluna(gradeMapa, 0), QStringList{QStringLiteral("8")});
    // Row 1 is the first row of data in the grid.
    clicarLinha(gradeMapa, 1);
    EXPECT_EQ(edit("edPSCodProcedencia")->text(), QStringLiteral("8"));
    EXPECT_EQ(edit("edPSCboProcedencia")->text(), QStringLiteral("225125"));
    EXPECT_TRUE(edit("edPSMunicipioProcedencia")->hasFocus());

    // Leaving the municipality looks every code up.
    edit("edPSCboProcedencia")->setText(QStringLiteral("225142"));
    // The CBO above was changed with setText, which doesn't leave the field. Leaving the
    // municipality is therefore what refreshes the descriptions of all the codes, the changed CBO
    // included.
    digitar("edPSMunicipioProcedencia", QStringLiteral("431490"));
    EXPECT_EQ(combo("cbCnesProcedencia")->currentText(), QStringLiteral("2345678 - PREFEITURA -> POSTO CENTRO"));
    EXPECT_EQ(combo("cbCboProcedencia")->currentText().left(6), QStringLiteral("225142"));
    EXPECT_EQ(combo("cbProcedimentoProcedencia")->currentText().left(10), procedimento);
    digitar("edPSQtdProcedencia", QStringLiteral("9"));
    // The list has one message: an update doesn't ask the question that follows an inclusion.
    EXPECT_EQ(clicarRespondendo("btnGravarProcedencia"),
              QStringList{QStringLiteral("Procedencia atualizada com sucesso!")});
    EXPECT_EQ(gravada(8), QStringLiteral("431490|2345678|225142|0101010010|9|3|2010"));
    // The February row has the same initial codes and must come through untouched.
    EXPECT_EQ(gravada(7), QStringLiteral("270430|2345678|225125|0101010010|5|2|2010"));
    // The code is emptied after the update, so the page no longer points at row 8.
    EXPECT_EQ(edit("edPSCodProcedencia")->text(), QString());

    // Deleted meanwhile by another station: the update says so, nothing else changes.
    clicarLinha(gradeMapa, 1);
    // Removed behind the page's back while its code is still loaded in the form.
    ambiente->executar(QStringLiteral("DELETE FROM mapa_procedencia WHERE cod = 8"));
    EXPECT_EQ(clicarRespondendo("btnGravarProcedencia"),
              QStringList{QStringLiteral("Nenhuma procedência com o código 8 foi encontrada.")});
    EXPECT_EQ(edit("edPSCodProcedencia")->text(), QStringLiteral("8"));
    // The one row left is 7: the failed update didn't insert row 8 again.
    EXPECT_EQ(total(), 1);
}

TEST_F(PaginaProcedencia, CodigosDeSeteEDezDigitosAgemNaLinhaEscolhida)
{
    // Codes that share their first six digits with another row.
    for (const int cod : {123456, 1234567, 1234567890})
        inserir(cod, QStringLiteral("225125"));
    abrirPagina();
    // All three codes fit a 32-bit int, whose maximum is 2147483647, and must be shown whole.
    ASSERT_EQ(coluna(gradeMapa, 0),
              (QStringList{QStringLiteral("1234567890"), QStringLiteral("1234567"), QStringLiteral("123456")}));

    clicarLinha(gradeMapa, 2);
    EXPECT_EQ(edit("edPSCodProcedencia")->text(), QStringLiteral("1234567"));
    EXPECT_EQ(clicarRespondendo("btnExcluirProcedencia", {QMessageBox::Yes}),
              (QStringList{QStringLiteral("Deseja realmente excluir o registro?"),
                           QStringLiteral("Procedencia excluida com sucesso!")}));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM mapa_procedencia WHERE cod = 1234567")), 0);
    // If the code were cut to six digits, the deletion of 1234567 would have hit this row instead.
    EXPECT_EQ(gravada(123456), QStringLiteral("270430|2345678|225125|0101010010|5|3|2010"));

    // The ten-digit row, updated after the station went on to another
    // competence: it keeps its own month and year.
    clicarLinha(gradeMapa, 1);
    // The deleted row was below it, so the ten-digit code is still in row 1.
    EXPECT_EQ(edit("edPSCodProcedencia")->text(), QStringLiteral("1234567890"));
    ambiente->executar(QStringLiteral("UPDATE parametro_usuario SET competencia = '042010'"));
    edit("edPSCboProcedencia")->setText(QStringLiteral("225142"));
    // The municipality is the same as before; typing it and leaving the field is what looks up the
    // CBO set above.
    digitar("edPSMunicipioProcedencia", QStringLiteral("270430"));
    digitar("edPSQtdProcedencia", QStringLiteral("7"));
    EXPECT_EQ(clicarRespondendo("btnGravarProcedencia"),
              QStringList{QStringLiteral("Procedencia atualizada com sucesso!")});
    // Month 3 stays although the station is now in 04/2010: an update doesn't take the current
    // competence, as an inclusion does.
    EXPECT_EQ(gravada(1234567890), QStringLiteral("270430|2345678|225142|0101010010|7|3|2010"));
    EXPECT_EQ(gravada(123456), QStringLiteral("270430|2345678|225125|0101010010|5|3|2010"));
}

TEST_F(PaginaProcedencia, CliqueEmLinhaQueNaoExisteMaisNaoMexeNosCampos)
{
    inserir(3, QStringLiteral("225125"));
    abrirPagina();
    digitar("edPSQtdProcedencia", QStringLiteral("44"));
    // The grid still shows row 3, which no longer exists in the table.
    ambiente->executar(QStringLiteral("DELETE FROM mapa_procedencia"));
    // clicarLinha doesn't return the messages as clicarRespondendo does, so older ones are dropped
    // before the list is compared.
    plataforma().mensagens.clear();
    clicarLinha(gradeMapa, 1);
    EXPECT_EQ(plataforma().textosMostrados(),
              QStringList{QStringLiteral("O registro não existe mais; a lista foi atualizada.")});
    EXPECT_EQ(edit("edPSCodProcedencia")->text(), QString());
    // The quantity typed before the click survives, since no row was loaded over it.
    EXPECT_EQ(edit("edPSQtdProcedencia")->text(), QStringLiteral("44"));
    EXPECT_EQ(linhas(gradeMapa), QStringList());
}

TEST_F(PaginaProcedencia, ExcluirPedeUmaLinhaEConfirmacao)
{
    inserir(3, QStringLiteral("225125"));
    abrirPagina();
    // With no row loaded the deletion stops at this notice and the confirmation is never asked.
    EXPECT_EQ(clicarRespondendo("btnExcluirProcedencia"),
              QStringList{QStringLiteral("Por Favor, selecione um registro para exclusão!")});
    clicarLinha(gradeMapa, 1);
    EXPECT_EQ(clicarRespondendo("btnExcluirProcedencia", {QMessageBox::No}),
              QStringList{QStringLiteral("Deseja realmente excluir o registro?")});
    EXPECT_EQ(total(), 1);
    // Answering No kept the row loaded, so it can be deleted without being clicked again.
    EXPECT_EQ(clicarRespondendo("btnExcluirProcedencia", {QMessageBox::Yes}),
              (QStringList{QStringLiteral("Deseja realmente excluir o registro?"),
                           QStringLiteral("Procedencia excluida com sucesso!")}));
    EXPECT_EQ(total(), 0);
    EXPECT_EQ(edit("edPSCodProcedencia")->text(), QString());
    EXPECT_EQ(linhas(gradeMapa), QStringList());
}

TEST_F(PaginaProcedencia, ConsultasListamAsLinhasDaCompetencia)
{
    // Codes 1 to 61 are of March, the first two with a different CBO from the rest; 62 is of
    // April.
    for (int cod = 1; cod <= 61; ++cod)
        inserir(cod, cod <= 2 ? QStringLiteral("225125") : QStringLiteral("225142"));
    inserir(62, QStringLiteral("225125"), 4);
    abrirPagina();
    const QStringList todas = coluna(gradeMapa, 0);
    // The opening list stops at 60 rows, highest code first: 61 down to 2. Code 1 falls off the
    // end and 62 is of another month.
    ASSERT_EQ(todas.size(), 60);
    EXPECT_EQ(todas.front(), QStringLiteral("61"));
    EXPECT_EQ(todas.back(), QStringLiteral("2"));

    EXPECT_EQ(clicarRespondendo("btnConsultarProcedencia"),
              QStringList{QStringLiteral("Um dos seguintes parâmetros deve ser informado: MUNICÍPIO, CNES, CBO ou "
                                         "PROCEDIMENTO.")});
    // Every match of the competence, oldest first.
    digitar("edPSCboProcedencia", QStringLiteral("225125"));
    // Row 62 has this CBO too, but it is of April and stays out.
    clicar("btnConsultarProcedencia");
    EXPECT_EQ(coluna(gradeMapa, 0), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The CBO is emptied so that the next search goes by municipality alone.
    digitar("edPSCboProcedencia", QString());
    digitar("edPSMunicipioProcedencia", QStringLiteral("270430"));
    clicar("btnConsultarProcedencia");
    // A search isn't cut at 60 as the opening list is: all 61 rows of March come, starting with
    // code 1.
    EXPECT_EQ(coluna(gradeMapa, 0).size(), 61);
    EXPECT_EQ(coluna(gradeMapa, 0).front(), QStringLiteral("1"));

    // Goes back to the list of the opening, with its limit of 60.
    clicar("btnConsultaGeralProcedencia");
    EXPECT_EQ(coluna(gradeMapa, 0).size(), 60);
}

TEST_F(PaginaProcedencia, MaiorCodigoIlegivelRecusaAInclusao)
{
    abrirPagina();
    preencher();
    // The application's connection is closed before the DROP, because Firebird refuses to drop a
    // table that is in use.
    TConexaoFirebird::finalizar();
    ambiente->executar(QStringLiteral("DROP TABLE mapa_procedencia"));
    ambiente->fecharVerificacao();
    const QStringList mostradas = clicarRespondendo("btnGravarProcedencia");
    // Two errors and nothing else: the highest code can't be read, then the list can't be loaded.
    // No success box or question is shown.
    ASSERT_EQ(mostradas.size(), 2);
    EXPECT_TRUE(mostradas[0].startsWith(QStringLiteral("#Erro : unitProcedencia.getMaxCodigo\r\n")));
    EXPECT_TRUE(mostradas[1].startsWith(QStringLiteral("#Erro : unitProcedencia.buscarProcedencias\r\n")));
}

TEST_F(PaginaProcedencia, CodigosEmMaiusculasF10ComOTituloDoCampo)
{
    abrirPagina();
    struct Caso {
        const char* campo;
        const char* titulo;
    };
    for (const Caso& caso : {Caso{"edPSMunicipioProcedencia", "Município"},
                             Caso{"edPSCnesProcedencia", "Estabelecimento de Saúde"}, Caso{"edPSCboProcedencia", "CBO"},
                             Caso{"edPSProcedimentoProcedencia", "Procedimento"}}) {
        SCOPED_TRACE(caso.campo);
        QLineEdit* campo = edit(QLatin1String(caso.campo));
        campo->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(campo, Qt::Key_F9);
        // F9 opens nothing in these fields; F10 alone opens the search.
        EXPECT_TRUE(plataforma().dialogosMostrados.isEmpty());
        QString titulo;
        // Must be set before F10 is pressed, since the dialog is answered during the key event. It
        // notes the title and rejects the dialog, so no code is chosen.
        plataforma().aoAbrirDialogo([&titulo](QDialog& dialogo) {
            titulo = dialogo.windowTitle();
            return int(QDialog::Rejected);
        });
        QTest::keyClick(campo, Qt::Key_F10);
        EXPECT_EQ(plataforma().dialogosMostrados, QStringList{QStringLiteral("TfrmPesquisar")});
        // "Município" gives "Pesquisar por: MUNICÍPIO": only the field's title goes to capitals,
        // accents included.
        EXPECT_EQ(titulo, QStringLiteral("Pesquisar por: ") + QString::fromUtf8(caso.titulo).toUpper());
        // Emptied so that the F9 check of the next field starts from no dialogs.
        plataforma().dialogosMostrados.clear();
    }
    digitar("edPSProcedimentoProcedencia", QStringLiteral("ab"));
    EXPECT_EQ(edit("edPSProcedimentoProcedencia")->text(), QStringLiteral("AB"));
    // Letters are dropped from the quantity and the digits around them are joined.
    digitar("edPSQtdProcedencia", QStringLiteral("1a2"));
    EXPECT_EQ(edit("edPSQtdProcedencia")->text(), QStringLiteral("12"));
}

TEST_F(PaginaProcedencia, LimparCamposAtendimentoLimpaAsDuasPaginas)
{
    // Every code edit of both maps, the fields mode 1 also empties first.
    const QStringList sempre = {"edPSCodProcedencia", "edPSQtdProcedencia", "edPSCodMorbidade", "edPSIdadeMorbidade",
                                "edPSQtdMorbidadeMasc", "edPSQtdMorbidadeFemi"};
    const QStringList codigos = {"edPSMunicipioProcedencia", "edPSCnesProcedencia", "edPSCboProcedencia",
                                 "edPSProcedimentoProcedencia", "edPSCnesMorbidade", "edPSCboMorbidade",
                                 "edPSCidMorbidade"};
    const QStringList combos = {"cbMunicipioProcedencia", "cbCnesProcedencia", "cbCboProcedencia",
                                "cbProcedimentoProcedencia", "cbCnesMorbidade", "cbCboMorbidade", "cbCidMorbidade"};
    // Sets the edits but appends to the combos, so a second call without clearing leaves two items
    // in each combo that was kept.
    const auto preencherTudo = [&] {
        for (const QString& nome : sempre + codigos)
            edit(nome)->setText(QStringLiteral("1"));
        for (const QString& nome : combos)
            combo(nome)->addItem(QStringLiteral("1 - UM"));
    };
    preencherTudo();
    // Mode 1 empties the codes of the loaded rows, the quantities and the age, while the typed
    // codes and their combos stay for the next count. The page isn't opened: the function works on
    // the window's controls directly.
    limparCamposAtendimento(janela.get(), 1);
    for (const QString& nome : sempre)
        EXPECT_EQ(edit(nome)->text(), QString()) << nome.toStdString();
    for (const QString& nome : codigos)
        EXPECT_EQ(edit(nome)->text(), QStringLiteral("1")) << nome.toStdString();
    for (const QString& nome : combos)
        EXPECT_EQ(combo(nome)->count(), 1) << nome.toStdString();

    preencherTudo();
    // Mode 0 empties everything on both pages, including the combos that hold two items by now.
    limparCamposAtendimento(janela.get(), 0);
    for (const QString& nome : sempre + codigos)
        EXPECT_EQ(edit(nome)->text(), QString()) << nome.toStdString();
    for (const QString& nome : combos)
        EXPECT_EQ(combo(nome)->count(), 0) << nome.toStdString();
}

} // namespace
