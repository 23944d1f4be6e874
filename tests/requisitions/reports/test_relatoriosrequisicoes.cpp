// The requisition printouts: what the pages and the report items print, from
// the rows keyed to the text of the PDF.
#include "core/db/unitConexaoFirebird.h"
#include "core/reports/unitRelatorio.h"
#include "core/ui/unitPrincipal.h"
#include "core/widgets/KUVStringGrid.h"
#include "reference/search/unitFrmPesquisar.h"
#include "requisitions/pages/unitPaginaGerenciarReqRecebidas.h"
#include "requisitions/reports/unitItensRelatorioRequisicoes.h"
#include "tests/support/PlataformaTeste.h"
#include "tests/support/TesteRelatorios.h"

#include <QApplication>
#include <QComboBox>
#include <QTabWidget>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>

namespace {

namespace itens = itensRelatorioRequisicoes;

// Shared by the printouts that find no rows. The tests compare it as the whole message list, so an
// extra message fails as well.
const QString semDados = QStringLiteral("Não há dados para ser exibido!");

class RelatoriosRequisicoes : public TesteRelatorios {
protected:
    // The base class runs first, because the station and the price update need the window and the
    // database it prepares. Each procedure's vlr_tota becomes a hundredth of its vlr_sa, which
    // gives the money the tests add up: 10,50 for procA and 3,33 for procB.
    void iniciarJanela() override
    {
        TesteRelatorios::iniciarJanela();
        definirEstacao(QStringLiteral("270430"), QStringLiteral("S"));
        ambiente->executar(QStringLiteral("UPDATE procedimento SET vlr_tota = vlr_sa / 100.0"));
    }

    // A keyed requisition of Maceió with its procedures.
    void requisicao(const QString& codigo, const QString& tipo, const QString& folha, const QString& competencia,
                    const QStringList& procedimentos, const QString& paciente = QStringLiteral("JOSE DA SILVA"),
                    const QString& unidade = postoAlfa)
    {
        // The unit varies with the caller, but both municipalities are fixed at 2704302. A
        // requisition is told apart by its number together with its kind, so the same number may
        // be keyed once as "P" and once as "M".
        ambiente->executar(QStringLiteral("INSERT INTO requisicao (codigo, tip_requisicao, num_folha, competencia,"
                                          " usuariopac, cod_unidade, cod_mun_atend, cod_mun_reside)"
                                          " VALUES (?, ?, ?, ?, ?, ?, '2704302', '2704302')"),
                           {codigo, tipo, folha, competencia, paciente, unidade});
        // Raised before use, so the procedures are numbered from 1 in the order of the list. They
        // repeat the requisition's number and kind, the pair that ties them to it.
        int posicao = 0;
        for (const QString& procedimento : procedimentos)
            ambiente->executar(QStringLiteral("INSERT INTO procedimento_requisicao (cod_requisicao, tip_requisicao,"
                                              " cod_procedimento, ind_procedimento) VALUES (?, ?, ?, ?)"),
                               {codigo, tipo, procedimento, ++posicao});
    }

    // The text of the PDF the last printout opened; empty when none was opened since `antes`.
    QString impresso(qsizetype antes)
    {
        // The caller takes abertos() before printing and passes it here. If the count has not
        // grown the text is empty, so an old PDF cannot satisfy the check. When several were
        // opened, just the last is read.
        const QStringList& abertos = plataforma().documentosAbertos;
        if (abertos.size() <= antes)
            return QString();
        return textoPDF(abertos.last());
    }
    static int paginasPDF(const QString& caminho)
    {
        // Needs the pdfinfo program on the machine. If it cannot be started, takes over a minute,
        // or prints no page count, the result is -1, which equals no count the tests expect.
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {caminho});
        if (!pdfinfo.waitForFinished(60000))
            return -1;
        // Picks the number from a line such as "Pages:          2".
        const auto achado = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                .match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
        return achado.hasMatch() ? achado.captured(1).toInt() : -1;
    }
    // The PDF's text holds every one of presentes and none of ausentes.
    static void conferirTexto(const QString& texto, const QStringList& presentes, const QStringList& ausentes = {})
    {
        // These checks are not fatal, so one run reports each fragment that is wrong. A missing
        // fragment prints the whole text too, since the cause is usually seen there.
        for (const QString& presente : presentes)
            EXPECT_TRUE(texto.contains(presente)) << presente.toStdString() << "\n" << texto.toStdString();
        for (const QString& ausente : ausentes)
            EXPECT_FALSE(texto.contains(ausente)) << ausente.toStdString();
    }
    qsizetype abertos() { return plataforma().documentosAbertos.size(); }
    // The lines of the PDF's text, their blanks squeezed, hold each fragment
    // in turn, each on a later line than the one before; empty when they do,
    // else the fragment missing.
    static QString emOrdem(const QString& texto, const QStringList& fragmentos)
    {
        // Searches forward from where the last fragment was found and does not go back. An empty
        // text gives a single empty line, so the first fragment is returned as missing.
        const QStringList linhas = texto.split(QLatin1Char('\n'));
        qsizetype linha = 0;
        for (const QString& fragmento : fragmentos) {
            // simplified() turns the wide gaps between the printed columns into single blanks, so
            // "Subtotal     2     13,83" is found as "Subtotal 2 13,83".
            while (linha < linhas.size() && !linhas[linha].simplified().contains(fragmento))
                ++linha;
            if (linha == linhas.size())
                return fragmento;
            // Steps past the matched line, so a fragment given twice needs two lines. "CONSULTA
            // TESTE A" under two providers is such a case.
            ++linha;
        }
        return QString();
    }
};

TEST_F(RelatoriosRequisicoes, ConferenciaPelaFolhaDigitada)
{
    // Two sheets of kind "P", and one of kind "M" that repeats sheet 001. The filter by sheet
    // alone would bring in "CAIO MEDIA", so its absence shows that the kind is also applied.
    requisicao(QStringLiteral("00000011"), QStringLiteral("P"), QStringLiteral("001"), QStringLiteral("032011"),
               {procA, procB}, QStringLiteral("ANA PRIMEIRA"));
    requisicao(QStringLiteral("00000012"), QStringLiteral("P"), QStringLiteral("002"), QStringLiteral("032011"),
               {procA}, QStringLiteral("BIA SEGUNDA"));
    requisicao(QStringLiteral("00000013"), QStringLiteral("M"), QStringLiteral("001"), QStringLiteral("032011"),
               {procA}, QStringLiteral("CAIO MEDIA"));
    itens::barRelatorioItems1Click(*janela);
    EXPECT_EQ(abaAtual(), QStringLiteral("tsConferencia"));

    struct Caso {
        const char* folha;
        QStringList presentes;
        QStringList ausentes;
    };
    const Caso casos[] = {
        // Of every competence: not the station's.
        {"",
         {"ANA PRIMEIRA", "BIA SEGUNDA", "SECRETARIA", "Competência: todas", "Conferência - Patologia Clínica"},
         {"CAIO MEDIA", "Competência: 03/2010"}},
        {"001", {"ANA PRIMEIRA", procA, procB}, {"BIA SEGUNDA", "CAIO MEDIA"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.folha);
        // Taken anew for each case, so that the text compared is from the PDF this case opened.
        const qsizetype antes = abertos();
        // Enter in the sheet field prints.
        digitar(QStringLiteral("edConferenciaFolha"), QString::fromLatin1(caso.folha), Saida::Enter);
        conferirTexto(impresso(antes), caso.presentes, caso.ausentes);
    }

    mensagensNovas();
    // A sheet with no requisitions: the message replaces the PDF, the number opened stays the
    // same, and the focus returns to the sheet field so that another number can be typed.
    const qsizetype antes = abertos();
    digitar(QStringLiteral("edConferenciaFolha"), QStringLiteral("009"), Saida::Fica);
    clicar(QStringLiteral("btImprimirConferencia"));
    EXPECT_EQ(mensagensNovas(), QStringList{semDados});
    EXPECT_EQ(abertos(), antes);
    EXPECT_EQ(QApplication::focusWidget(), edit(QStringLiteral("edConferenciaFolha")));
}

TEST_F(RelatoriosRequisicoes, FaturamentoPelaCompetenciaOuSemEla)
{
    // Number 00000011 exists as "P" with two procedures and, below, as "M" with one. Joined by
    // number alone, the three procedures would count for both requisitions and 03/2011 would show
    // 6 instead of 3.
    requisicao(QStringLiteral("00000011"), QStringLiteral("P"), QStringLiteral("001"), QStringLiteral("032011"),
               {procA, procB});
    requisicao(QStringLiteral("00000012"), QStringLiteral("P"), QStringLiteral("001"), QStringLiteral("042011"),
               {procA});
    // The same number under another kind: its procedures are its own.
    requisicao(QStringLiteral("00000011"), QStringLiteral("M"), QStringLiteral("001"), QStringLiteral("032011"),
               {procA});
    itens::barRelatorioItems2Click(*janela);
    EXPECT_EQ(abaAtual(), QStringLiteral("tsFaturamentoApresentado"));
    EXPECT_EQ(QApplication::focusWidget(), edit(QStringLiteral("edFatPrestador")));

    struct Caso {
        const char* tipo;
        const char* competencia;
        bool competenciaAtiva;
        QStringList presentes;
    };
    // The station is in 03/2010: its competence heads none of them.
    const Caso casos[] = {
        // 03/2011 only: 2 × 10,50 + 3,33.
        {"rbFatPorPrestador",
         "032011",
         true,
         {"Competência: 03/2011", "POSTO ALFA", "CONSULTA TESTE A", "Valor total: 24,33", "Quantidade: 3"}},
        // Only the mask: every competence.
        {"rbFatPorPrestador", "", true, {"Competência: todas", "Valor total: 34,83", "Quantidade: 4"}},
        {"rbFatPorResidencia", "032011", true, {"Competência: 03/2011", "MACEIO", "Valor total: 24,33", "Quantidade: 3"}},
        {"rbFatPorResidencia", "042011", true, {"Competência: 04/2011", "Valor total: 10,50", "Quantidade: 1"}},
        // Its competence field is disabled and nothing filters.
        {"rbFatPorAtendimento", nullptr, false, {"Competência: todas", "MACEIO", "Valor total: 34,83"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        // click() is used, not setChecked(), so that the button reacts as it does to the user.
        // Choosing the kind also enables or disables the competence field, which is checked next.
        controle<QRadioButton>(QString::fromLatin1(caso.tipo))->click();
        EXPECT_EQ(edit(QStringLiteral("edFatPrestador"))->isEnabled(), caso.competenciaAtiva);
        const qsizetype antes = abertos();
        // A null pointer and an empty string part ways here: "" is typed and confirmed with Enter,
        // while null leaves the disabled field alone and prints with the button.
        if (caso.competencia)
            digitar(QStringLiteral("edFatPrestador"), QString::fromLatin1(caso.competencia), Saida::Enter);
        else
            clicar(QStringLiteral("btImprimirFaturamentoApresentado"));
        conferirTexto(impresso(antes), caso.presentes, {u("Competência: 03/2010")});
    }
}

TEST_F(RelatoriosRequisicoes, AtendimentoPorResidencia)
{
    requisicao(QStringLiteral("00000011"), QStringLiteral("P"), QStringLiteral("001"), QStringLiteral("032011"),
               {procA, procB});
    itens::barRelatorioItems4Click(*janela);
    EXPECT_EQ(abaAtual(), QStringLiteral("tsAtendimentoResidencia"));
    EXPECT_EQ(janela->JvgPageControl1()->tabText(8), QStringLiteral("Atendimento x Residencia"));

    // Typing and leaving the field triggers the lookup that fills the combo with code and name.
    digitar(QStringLiteral("edRelCodMunicipio"), QStringLiteral("2704302"));
    EXPECT_EQ(combo(QStringLiteral("edRelDescMunicipio"))->currentText(), QStringLiteral("2704302 - MACEIO"));
    clicar(QStringLiteral("JvXPButton10"));
    ASSERT_EQ(abertos(), 1);
    // One procA and one procB: 10,50 + 3,33 = 13,83.
    conferirTexto(impresso(0), {"MACEIO", "CONSULTA TESTE B", "Valor total: 13,83"});
    EXPECT_EQ(QApplication::focusWidget(), edit(QStringLiteral("edRelCodMunicipio")));

    mensagensNovas();
    // A municipality for which no requisition was keyed. The printout must end in the message, and
    // the count must stay at the one PDF opened above.
    digitar(QStringLiteral("edRelCodMunicipio"), QStringLiteral("3106200"));
    clicar(QStringLiteral("JvXPButton10"));
    EXPECT_EQ(mensagensNovas(), QStringList{semDados});
    EXPECT_EQ(abertos(), 1);
}

TEST_F(RelatoriosRequisicoes, CapaDeControleEmDuasViasEAProximaEmUma)
{
    // Feeds the cover sheet: the secretary's name is looked for in its text. The range row that
    // follows feeds the second printout, which is recognised by its final number, 00000100.
    ambiente->executar(QStringLiteral("INSERT INTO parametro_endereco (codigo, secretario, endereco, cidade, uf)"
                                      " VALUES ('1', 'FULANO SECRETARIO', 'RUA DO SOL, 10', 'MACEIO', 'AL')"));
    ambiente->executar(QStringLiteral("INSERT INTO faixa_requisicao (codigo, requisicao_inicial, requisicao_final,"
                                      " tip_requisicao, competencia, validade) VALUES (1, '00000001', '00000100', 'P',"
                                      " '032010', '092010')"));
    itens::barRelatorioItems8Click(*janela);
    ASSERT_EQ(abertos(), 1);
    // The path is kept because the same PDF is examined twice, for its text and for its pages. Two
    // pages stand for the two copies of the cover; the ranges below come out on one.
    const QString capa = plataforma().documentosAbertos.last();
    EXPECT_TRUE(textoPDF(capa).contains(QStringLiteral("FULANO SECRETARIO")));
    EXPECT_EQ(paginasPDF(capa), 2);

    itens::barRelatorioItems9Click(*janela);
    ASSERT_EQ(abertos(), 2);
    const QString faixas = plataforma().documentosAbertos.last();
    EXPECT_TRUE(textoPDF(faixas).contains(QStringLiteral("00000100")));
    EXPECT_EQ(paginasPDF(faixas), 1);
}

TEST_F(RelatoriosRequisicoes, ProducaoDasRecebidasCasaNumeroETipo)
{
    // The form was handed out as kind "P" and marked as used by the unit. The first printout runs
    // while just an "M" requisition has that number, and must find nothing; keying the "P" one is
    // the single change before the second.
    ambiente->executar(QStringLiteral("INSERT INTO requisicao_distribuida (codigo, tip_requisicao, flg_usada,"
                                      " unidade_usada) VALUES ('00000011', 'P', 'S', ?)"),
                       {postoAlfa});
    // The same number keyed as another kind is not this form's use.
    requisicao(QStringLiteral("00000011"), QStringLiteral("M"), QStringLiteral("001"), QStringLiteral("032011"),
               {procA});
    mensagensNovas();
    itens::barRelatorioItems11Click(*janela);
    EXPECT_EQ(mensagensNovas(), QStringList{semDados});
    EXPECT_EQ(abertos(), 0);

    requisicao(QStringLiteral("00000011"), QStringLiteral("P"), QStringLiteral("001"), QStringLiteral("032011"),
               {procA});
    itens::barRelatorioItems11Click(*janela);
    ASSERT_EQ(abertos(), 1);
    const QString texto = impresso(0);
    EXPECT_TRUE(texto.contains(QStringLiteral("00000011")) && texto.contains(QStringLiteral("POSTO ALFA")))
        << texto.toStdString();
}

TEST_F(RelatoriosRequisicoes, ItensQueImprimemSemLinhasOuComFalha)
{
    using Item = void (*)(TfrmPrincipal&);
    // With no requisitions and no ranges keyed, these items have nothing to print. They are plain
    // functions that take the window, so a table of pointers is enough to run them alike.
    const Item vazios[] = {&itens::barRelatorioItems3Click, &itens::barRelatorioItems5Click,
                           &itens::barRelatorioItems6Click, &itens::barRelatorioItems9Click};
    for (Item item : vazios) {
        mensagensNovas();
        item(*janela);
        EXPECT_EQ(mensagensNovas(), QStringList{semDados});
    }
    EXPECT_EQ(abertos(), 0);

    // A statement that fails is told, not swallowed.
    TConexaoFirebird::finalizar();
    ambiente->executar(QStringLiteral("DROP TABLE faixa_requisicao"));
    ambiente->fecharVerificacao();
    mensagensNovas();
    itens::barRelatorioItems9Click(*janela);
    // The last message is judged by its title alone, as its text depends on what the database
    // reports.
    const auto& mensagens = plataforma().mensagens;
    ASSERT_FALSE(mensagens.empty());
    EXPECT_EQ(mensagens.back().titulo, QStringLiteral("Erro"));
    EXPECT_EQ(abertos(), 0);
    // A wait cursor set for the printout has to be taken off on the failing path too, or the
    // window would go on looking busy.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(RelatoriosRequisicoes, RequisicoesImportadasDoPrestador)
{
    // Two providers and two months, so each filter has something to leave out. unidade is a
    // reference to the shared code strings, not a copy; they outlive this array.
    const struct {
        const char* codigo;
        const QString& unidade;
        const char* competencia;
        const char* paciente;
    } recebidas[] = {
        {"00000031", postoAlfa, "032011", "ANA ALFA"},
        {"00000032", postoBeta, "032011", "BIA BETA"},
        {"00000033", postoAlfa, "042011", "CAIO ALFA"},
    };
    for (const auto& r : recebidas) {
        ambiente->executar(QStringLiteral("INSERT INTO requisicao_recebida (codigo, tip_requisicao, cod_unid_atendimento,"
                                          " competencia, usuariopac, cod_mun_atend) VALUES (?, 'P', ?, ?, ?, '2704302')"),
                           {QString::fromLatin1(r.codigo), r.unidade, QString::fromLatin1(r.competencia),
                            QString::fromLatin1(r.paciente)});
        ambiente->executar(QStringLiteral("INSERT INTO procedimento_recebido (cod_requisicao, tip_requisicao,"
                                          " cod_procedimento) VALUES (?, 'P', ?)"),
                           {QString::fromLatin1(r.codigo), procA});
    }
    // The page is brought into view first: isVisible() is also false for the controls of a page
    // that is not shown, which would make the next check pass for the wrong reason.
    janela->exibirAba(18);
    EXPECT_FALSE(controle<QRadioButton>(QStringLiteral("rbRelRejeitadas"))->isVisible());

    // A code of no unit is refused and emptied.
    mensagensNovas();
    digitar(QStringLiteral("edtRelPrestador"), QStringLiteral("9999999"), Saida::Enter);
    EXPECT_EQ(mensagensNovas(), QStringList{QStringLiteral("Cnes do prestador inválida.")});
    EXPECT_EQ(edit(QStringLiteral("edtRelPrestador"))->text(), QString());

    // Here the combo shows the name by itself, unlike the unit combos elsewhere that put the code
    // before it. This provider stays chosen for the printouts that follow.
    digitar(QStringLiteral("edtRelPrestador"), postoAlfa, Saida::Enter);
    EXPECT_EQ(combo(QStringLiteral("cboRelPrestador"))->currentText(), QStringLiteral("POSTO ALFA"));

    // A competence without its whole year prints nothing.
    digitar(QStringLiteral("edtRelCompetencia"), QStringLiteral("1320"), Saida::Fica);
    clicar(QStringLiteral("btnRelImprimir"));
    EXPECT_EQ(mensagensNovas(), QStringList{QStringLiteral("Mes/Ano invalido!")});
    EXPECT_EQ(abertos(), 0);

    struct Caso {
        const char* competencia;
        const char* tipo;
        QStringList presentes;
        QStringList ausentes;
    };
    // The synthetic form sums up by procedure and the analytic one names patient and requisition.
    // With the competence blank, April appears beside March, while "POSTO BETA" stays out because
    // the provider still filters. The station's 03/2010 must head none of them.
    const Caso casos[] = {
        {"032011",
         "rbRelSintetico",
         {"POSTO ALFA", "CONSULTA TESTE A", "Sintético", "Competência: 03/2011"},
         {"POSTO BETA", "Competência: 03/2010"}},
        {"", "rbRelSintetico", {"POSTO ALFA", "042011", "Competência: todas"}, {"POSTO BETA", "Competência: 03/2010"}},
        {"032011",
         "rbRelAnalitico",
         {"ANA ALFA", "00000031", "MACEIO", "Competência: 03/2011"},
         {"CAIO ALFA", "BIA BETA", "Competência: 03/2010"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.competencia);
        digitar(QStringLiteral("edtRelCompetencia"), QString::fromLatin1(caso.competencia), Saida::Fica);
        controle<QRadioButton>(QString::fromLatin1(caso.tipo))->click();
        const qsizetype antes = abertos();
        clicar(QStringLiteral("btnRelImprimir"));
        conferirTexto(impresso(antes), caso.presentes, caso.ausentes);
    }

    clicar(QStringLiteral("btnRelCancelar"));
    EXPECT_EQ(janela->JvgPageControl1()->currentIndex(), TfrmPrincipal::paginaInicial);
}

TEST_F(RelatoriosRequisicoes, ImpressosAgrupadosComSubtotais)
{
    // POSTO ALFA gets procA and procB, 13,83 in two procedures; POSTO BETA gets one procA, 10,50.
    // Together they make the 24,33 expected at the end of the billing printout.
    requisicao(QStringLiteral("00000011"), QStringLiteral("P"), QStringLiteral("001"), QStringLiteral("032011"),
               {procA, procB}, QStringLiteral("ANA ALFA"));
    requisicao(QStringLiteral("00000012"), QStringLiteral("P"), QStringLiteral("001"), QStringLiteral("032011"),
               {procA}, QStringLiteral("BIA BETA"), postoBeta);
    struct Caso {
        const char* nome;
        std::function<void()> imprimir;
        // Group headings and subtotals, in the order they print.
        QStringList ordem;
    };
    // Each case opens its page and prints by itself, so a case needs nothing from the one before.
    // The expected lines interleave headings, rows and subtotals, which catches a subtotal printed
    // under the wrong group even when the figures are right.
    const Caso casos[] = {
        {"faturamento por prestador",
         [&] {
             itens::barRelatorioItems2Click(*janela);
             clicar(QStringLiteral("btImprimirFaturamentoApresentado"));
         },
         {"Prestador: 2700011 - POSTO ALFA", "CONSULTA TESTE A", "CONSULTA TESTE B", "Subtotal 2 13,83",
          "Prestador: 2700021 - POSTO BETA", "CONSULTA TESTE A", "Subtotal 1 10,50", "Valor total: 24,33"}},
        {"conferencia",
         [&] {
             itens::barRelatorioItems1Click(*janela);
             clicar(QStringLiteral("btImprimirConferencia"));
         },
         {"Unidade: 2700011 - POSTO ALFA", "ANA ALFA", "Subtotal 2", "Unidade: 2700021 - POSTO BETA", "BIA BETA",
          "Subtotal 1", "Procedimentos: 3"}},
        // Without sums a group has no subtotal.
        {"unidades por municipio", [&] { itens::barRelatorioItems0Click(*janela); },
         {"Município: 2704302 - MACEIO", "POSTO ALFA", "POSTO BETA", "Município: 3550308 - SAO PAULO"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qsizetype antes = abertos();
        caso.imprimir();
        const QString texto = impresso(antes);
        // emOrdem() returns the fragment it could not find, so a failure names the first line that
        // is missing or out of place.
        EXPECT_EQ(emOrdem(texto, caso.ordem), QString()) << texto.toStdString();
    }
    // impresso(0) reads the last PDF opened, which is the units listing because it is the last
    // case. A case added after it would change what is checked here.
    EXPECT_FALSE(impresso(0).contains(QStringLiteral("Subtotal")));
}

TEST_F(RelatoriosRequisicoes, UnidadeDistribuidaProcuradaAoSairDoCodigo)
{
    itens::barRelatorioItems7Click(*janela);
    EXPECT_EQ(abaAtual(), QStringLiteral("tsRelatorioRequisicaoDistribuida"));
    EXPECT_EQ(QApplication::focusWidget(), edit(QStringLiteral("edRelUnidadeDistribuida")));

    struct Caso {
        QString codigo;
        QStringList unidades;
        QString escolhida;
        bool recusado;
    };
    // "27000" begins both codes, so both units are listed and none is chosen. A whole code lists
    // and chooses one. "88" fits none and is refused, while a blank code lists nothing and gives
    // no warning, so the two empty lists differ just in the message.
    const Caso casos[] = {
        {QStringLiteral("27000"), {"2700011 - POSTO ALFA (MACEIO)", "2700021 - POSTO BETA (MACEIO)"}, QString(), false},
        {postoBeta, {"2700021 - POSTO BETA (MACEIO)"}, QStringLiteral("2700021 - POSTO BETA (MACEIO)"), false},
        {QStringLiteral("88"), {}, QString(), true},
        // Blank prints every unit.
        {QString(), {}, QString(), false},
    };
    QComboBox* unidades = combo(QStringLiteral("edRelDescricaoUnidadeDistribuidaSaude"));
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.codigo.toStdString());
        mensagensNovas();
        // Typing here also leaves the field, which is what runs the lookup. The list is then read
        // item by item, so a unit kept from the case before would show up as an extra entry.
        digitar(QStringLiteral("edRelUnidadeDistribuida"), caso.codigo);
        QStringList listadas;
        for (int i = 0; i < unidades->count(); ++i)
            listadas << unidades->itemText(i);
        EXPECT_EQ(listadas, caso.unidades);
        EXPECT_EQ(unidades->currentText(), caso.escolhida);
        if (caso.recusado) {
            EXPECT_EQ(mensagensNovas(), QStringList{QStringLiteral("Unidade não localizada!")});
            EXPECT_EQ(plataforma().mensagens.back().titulo, QStringLiteral("Atenção"));
            // The refused code holds the focus, and the blank case after it must be able to free
            // the field again.
            EXPECT_EQ(QApplication::focusWidget(), edit(QStringLiteral("edRelUnidadeDistribuida")));
        } else {
            EXPECT_EQ(mensagensNovas(), QStringList());
        }
    }

    // "&Imprimir" does nothing.
    clicar(QStringLiteral("btImprimirRelRequisicaoDistribuida"));
    EXPECT_EQ(mensagensNovas(), QStringList());
    EXPECT_EQ(abertos(), 0);
    EXPECT_EQ(abaAtual(), QStringLiteral("tsRelatorioRequisicaoDistribuida"));
}

TEST_F(RelatoriosRequisicoes, CancelarDasPaginasDeUnidadeEsvaziaAsRecebidas)
{
    struct Caso {
        int pagina;
        const char* cancelar;
    };
    // Two pages with their own cancel buttons, both of which must empty a grid that belongs to a
    // third page.
    for (const Caso& caso : {Caso{18, "btnRelCancelar"}, Caso{15, "JvXPButton38"}}) {
        SCOPED_TRACE(caso.cancelar);
        janela->exibirAba(TPaginaGerenciarReqRecebidas::indicePagina);
        // The pointer is taken while that page is in view and used again after other tabs were
        // shown, so the page must stay alive when its tab is left.
        TKUVStringGrid* recebidas = janela->paginaColocada<TPaginaGerenciarReqRecebidas>()->grade();
        // One row for the heading and one for data. The number is put back for each page, or the
        // second turn would find the grid already emptied by the first.
        recebidas->setRowCount(2);
        recebidas->setCells(TPaginaGerenciarReqRecebidas::colCodigo, 1, QStringLiteral("00000011"));
        janela->exibirAba(caso.pagina);
        clicar(QString::fromLatin1(caso.cancelar));
        EXPECT_EQ(recebidas->cells(TPaginaGerenciarReqRecebidas::colCodigo, 1), QString());
        EXPECT_EQ(janela->JvgPageControl1()->currentIndex(), TfrmPrincipal::paginaInicial);
    }
}

TEST_F(RelatoriosRequisicoes, F10NasUnidadesComOTituloDoCampo)
{
    struct Caso {
        int pagina;
        const char* campo;
        const char* titulo;
    };
    for (const Caso& caso : {Caso{18, "edtRelPrestador", "Pesquisar por: PRESTADOR"},
                             Caso{15, "edRelUnidadeDistribuida", "Pesquisar por: UNIDADE DE SAÚDE"}}) {
        SCOPED_TRACE(caso.campo);
        janela->exibirAba(caso.pagina);
        int tipo = -1;
        QString titulo;
        // Notes what was opened and returns as if the user had given up, so no unit is chosen and
        // the fields stay as they were. The cast gives the lambda the plain int result that a
        // dialog returns.
        plataforma().aoAbrirDialogo([&](QDialog& dialogo) {
            tipo = dynamic_cast<TfrmPesquisar&>(dialogo).getTipoPesquisa();
            titulo = dialogo.windowTitle();
            return int(QDialog::Rejected);
        });
        QLineEdit* campo = edit(QString::fromLatin1(caso.campo));
        campo->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(campo, Qt::Key_F10);
        EXPECT_EQ(tipo, 1);
        // Read as UTF-8 because of the accent in "SAÚDE"; fromLatin1(), used for the control
        // names, would turn it into two wrong characters. Both fields use search kind 1, so the
        // title is what tells them apart.
        EXPECT_EQ(titulo, QString::fromUtf8(caso.titulo));
    }
}

TEST_F(RelatoriosRequisicoes, EnterNoNomeDoPrestadorDaOCodigo)
{
    janela->exibirAba(18);
    // Typed without confirming or leaving, so that the code is simply in the field when the name
    // is tried.
    digitar(QStringLiteral("edtRelPrestador"), postoAlfa, Saida::Fica);

    // A name of no unit: the code typed before stays, the focus too.
    mensagensNovas();
    // A wrong name must not cost the user the code already there: unlike a wrong code, which is
    // emptied, this refusal leaves postoAlfa in place and the focus in the combo.
    digitar(QStringLiteral("cboRelPrestador"), QStringLiteral("POSTO NENHUM"), Saida::Enter);
    EXPECT_EQ(mensagensNovas(), QStringList{QStringLiteral("Cnes do prestador inválida.")});
    EXPECT_EQ(edit(QStringLiteral("edtRelPrestador"))->text(), postoAlfa);
    EXPECT_EQ(QApplication::focusWidget(), combo(QStringLiteral("cboRelPrestador")));

    // The name is turned back into its code, which replaces postoAlfa, and Enter goes on to the
    // competence as the next field to fill.
    digitar(QStringLiteral("cboRelPrestador"), QStringLiteral("POSTO BETA"), Saida::Enter);
    EXPECT_EQ(mensagensNovas(), QStringList());
    EXPECT_EQ(edit(QStringLiteral("edtRelPrestador"))->text(), postoBeta);
    EXPECT_EQ(QApplication::focusWidget(), edit(QStringLiteral("edtRelCompetencia")));
}

} // namespace
