// A patient and an attendance whose nullable columns hold NULL, read through
// every reader of their DAOs (by position and by name, on their own and in
// the transaction of a step's reads): a NULL is an empty text, never the "0"
// of a null number, and a patient or attendance loaded and saved again keeps
// its NULLs.
#include "core/db/unitFirebirdDAO.h"
#include "production/model/unitAtendimentoIndividualizado.h"
#include "production/model/unitPaciente.h"
#include "tests/support/AmbienteTeste.h"

#include <functional>
#include <map>
#include <optional>

namespace {

using Campos = std::map<QString, QString>;

// The key shared by the patient tests. It has the full 15 digits because the patient is also saved
// again, not just read.
const QString cns = QStringLiteral("898001160660008");

// Maps each field to a name, so a failed comparison can say which field was wrong. The
// municipality and the street type are objects of their own and are represented by their codes.
Campos camposDe(const TPaciente& p)
{
    return {{QStringLiteral("codigo"), p.getCodigo()},
            {QStringLiteral("cns"), p.getCNS()},
            {QStringLiteral("nome"), p.getNome()},
            {QStringLiteral("dataNascimento"), p.getDataNascimento()},
            {QStringLiteral("sexo"), p.getSexo()},
            {QStringLiteral("racaCor"), p.getRacaCor()},
            {QStringLiteral("etnia"), p.getEtnia()},
            {QStringLiteral("municipio"), p.getMunicipio().getCodigo()},
            {QStringLiteral("tipoLogradouro"), p.getTipoLogradouro().getCodigo()},
            {QStringLiteral("endereco"), p.getEndereco()},
            {QStringLiteral("numero"), p.getNumero()},
            {QStringLiteral("bairro"), p.getBairro()},
            {QStringLiteral("telefone"), p.getTelefone()},
            {QStringLiteral("complemento"), p.getComplemento()},
            {QStringLiteral("email"), p.getEmail()},
            {QStringLiteral("cep"), p.getCEP()}};
}

// The overload for attendances. The templates below call camposDe by the type of the item, so one
// set of checks serves both classes. A getter left out of this map is a field whose NULL nobody
// checks.
Campos camposDe(const TAtendimentoIndividualizado& a)
{
    return {{QStringLiteral("codigo"), a.getCodigo()},
            {QStringLiteral("codServico"), a.getCodServico()},
            {QStringLiteral("codClassificacao"), a.getCodClassificacao()},
            {QStringLiteral("cnes"), a.getCnes()},
            {QStringLiteral("nome"), a.getNome()},
            {QStringLiteral("dataNascimento"), a.getDataNascimento()},
            {QStringLiteral("idade"), a.getIdade()},
            {QStringLiteral("sexo"), a.getSexo()},
            {QStringLiteral("racaCor"), a.getRacaCor()},
            {QStringLiteral("etnia"), a.getEtnia()},
            {QStringLiteral("procedimento"), a.getProcedimento()},
            {QStringLiteral("cnsProfissional"), a.getCnsProfissional()},
            {QStringLiteral("cnsPaciente"), a.getCnsPaciente()},
            {QStringLiteral("cid"), a.getCid()},
            {QStringLiteral("cbo"), a.getCbo()},
            {QStringLiteral("quantidade"), a.getQuantidade()},
            {QStringLiteral("numAutorizacao"), a.getNumAutorizacao()},
            {QStringLiteral("codMunicipio"), a.getCodMunicipio()},
            {QStringLiteral("codPrograma"), a.getCodPrograma()},
            {QStringLiteral("codTipoAtendimento"), a.getCodTipoAtendimento()},
            {QStringLiteral("mes"), a.getMes()},
            {QStringLiteral("ano"), a.getAno()},
            {QStringLiteral("codMunicipioComp"), a.getCodMunicipioComp()},
            {QStringLiteral("codEstNutricional"), a.getCodEstNutricional()},
            {QStringLiteral("codSaidaPaciente"), a.getCodSaidaPaciente()},
            {QStringLiteral("recSolicitadoPc"), a.getRecSolicitadoPc()},
            {QStringLiteral("recSolicitadoRd"), a.getRecSolicitadoRd()},
            {QStringLiteral("recSolicitadoCco"), a.getRecSolicitadoCco()},
            {QStringLiteral("recSolicitadoUso"), a.getRecSolicitadoUso()},
            {QStringLiteral("recSolicitadoOu"), a.getRecSolicitadoOu()},
            {QStringLiteral("dataAtendimento"), a.getDataAtendimento()},
            {QStringLiteral("tipoTratamento"), a.getTipoTratamento()},
            {QStringLiteral("tipoDemanda"), a.getTipoDemanda()},
            {QStringLiteral("diagAltMucosa"), a.getDiagAltMucosa()},
            {QStringLiteral("isOdonto"), a.getIsOdonto()},
            {QStringLiteral("localTfd"), a.getLocalTfd()},
            {QStringLiteral("codTratamentoTfd"), a.getCodTratamentoTfd()},
            {QStringLiteral("qtdSessoesTfd"), a.getQtdSessoesTfd()}};
}

// The fields of the first item read, or nothing when none was.
template <class L>
std::optional<Campos> primeiro(const L& lista)
{
    // An empty list has no front element to dereference, and returning nothing lets the caller
    // report that the reader missed the row.
    if (lista.empty())
        return std::nullopt;
    return camposDe(*lista.front());
}

template <class T>
std::optional<Campos> campos(const std::unique_ptr<T>& item)
{
    // The counterpart for readers that return a single object, where an empty pointer means that
    // no row was found.
    if (!item)
        return std::nullopt;
    return camposDe(*item);
}

// One reader under test: a label for the failure trace, the call that reads the row, and the
// fields expected to hold a value. Fields not named in the last one must come back empty.
struct Leitor {
    const char* nome;
    std::function<std::optional<Campos>()> ler;
    // The fields that hold something in the row of NULLs.
    Campos preenchidos;
};

// Each reader on its own, then all of them in the reads of one step.
void conferir(const std::vector<Leitor>& leitores)
{
    // Two passes over the same readers, because a read may take a different route inside a shared
    // transaction than on its own.
    for (const bool numaTransacao : {false, true}) {
        // An optional lets the same loop body serve both passes. The object exists in the second
        // pass alone and lives until all readers have run, so they share one transaction.
        std::optional<TLeiturasEmUmaTransacao> leituras;
        if (numaTransacao)
            leituras.emplace();
        for (const Leitor& leitor : leitores) {
            SCOPED_TRACE(std::string(leitor.nome) + (numaTransacao ? " numa transação" : " sozinho"));
            const std::optional<Campos> lidos = leitor.ler();
            // Ends the whole check at the first reader that finds no row, since there would be no
            // fields to compare.
            ASSERT_TRUE(lidos);
            // Walks the fields that were read and not the expected ones, so an unexpected value is
            // caught too. For example, a NULL age arriving as "0" is not in the filled fields, is
            // compared with an empty text and fails.
            for (const auto& [campo, valor] : *lidos) {
                const auto preenchido = leitor.preenchidos.find(campo);
                EXPECT_EQ(valor, preenchido == leitor.preenchidos.end() ? QString() : preenchido->second)
                    << campo.toStdString();
            }
        }
    }
}

class ColunasNulas : public TesteComBanco {
protected:
    // The columns of the one row of sql, NULL shown as "-".
    QStringList colunas(const QString& sql)
    {
        const QStringList linhas = ambiente->linhas(sql);
        EXPECT_EQ(linhas.size(), 1);
        // value(0) gives an empty text when the query found no row, so a failed count above does
        // not turn into an access past the end of the list.
        return linhas.value(0).split(u'|');
    }
};

} // namespace

TEST_F(ColunasNulas, PacienteSemNadaAlemDaChaveLidoPorCadaLeitor)
{
    // (The search by a part of the name finds no patient without a name.)
    ambiente->executar(QStringLiteral("INSERT INTO paciente (cod, cns) VALUES (7, ?)"), {cns});
    // Code and CNS are the two columns inserted, so every other field of the patient must read as
    // empty.
    const Campos chave = {{QStringLiteral("codigo"), QStringLiteral("7")}, {QStringLiteral("cns"), cns}};
    conferir({
        {"buscarPacientes", [] { return campos(TPaciente::buscarPacientes(cns)); }, chave},
        {"consultarPaciente", [] { return campos(TPaciente::consultarPaciente(QStringLiteral("7"))); }, chave},
        {"carregarPaciente", [] { return primeiro(TPaciente::carregarPaciente()); }, chave},
    });
    EXPECT_TRUE(plataforma().mensagens.empty());
}

TEST_F(ColunasNulas, AtendimentoSemNadaAlemDaChaveLidoPorCadaLeitor)
{
    // Month and year have to be filled although the test is about NULLs, because two of the
    // readers look rows up by 3/2010.
    ambiente->executar(QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, mes, ano) VALUES (5, 3, 2010)"));
    // The insert leaves the odontology flag out, yet the reader of a single attendance gives "0"
    // for it. It therefore counts as a filled field and not as a NULL.
    const Campos chave = {{QStringLiteral("codigo"), QStringLiteral("5")},
                          {QStringLiteral("mes"), QStringLiteral("3")},
                          {QStringLiteral("ano"), QStringLiteral("2010")},
                          {QStringLiteral("isOdonto"), QStringLiteral("0")}};
    // The readers that leave the odontology fields out, and the one that
    // gives the race as code, "-" and description.
    Campos semOdonto = chave;
    // The two list readers do not fetch the flag, so for them it must be empty and is taken out of
    // the expected values.
    semOdonto.erase(QStringLiteral("isOdonto"));
    Campos comRaca = chave;
    // With code and description both NULL, the joined text keeps just its separator: "" + "-" + ""
    // gives "-".
    comRaca[QStringLiteral("racaCor")] = QStringLiteral("-");
    conferir({
        {"buscarUltimosAtendimentosIndividualizados",
         [] { return primeiro(TAtendimentoIndividualizado::buscarUltimosAtendimentosIndividualizados(3, 2010)); },
         semOdonto},
        {"consultarAtendimentosIndividualizados",
         [] {
             return primeiro(
                 TAtendimentoIndividualizado::consultarAtendimentosIndividualizados(3, 2010, TAtendimentoIndividualizado()));
         },
         semOdonto},
        {"buscarAtendimentoIndividualizado",
         [] { return campos(TAtendimentoIndividualizado::buscarAtendimentoIndividualizado(QStringLiteral("5"))); },
         comRaca},
    });
    EXPECT_TRUE(plataforma().mensagens.empty());
}

// A patient without address and an attendance without the columns a save may
// leave out, loaded and saved again: each NULL is still NULL.
TEST_F(ColunasNulas, CarregadoEGravadoDeNovoGuardaOsNulos)
{
    // Fills the personal data and the municipality, and leaves address and contact columns NULL,
    // so that the later save has both kinds to preserve.
    ambiente->executar(QStringLiteral("INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun) "
                                      "VALUES (7, ?, 'ANA', 'F', '05/03/1980', '03', 270430)"),
                       {cns});
    const QString selecaoPaciente = QStringLiteral("SELECT * FROM paciente WHERE cod = 7");
    const QStringList pacienteAntes = colunas(selecaoPaciente);
    // Confirms the starting point: nine columns are NULL. Without this the comparison after the
    // save could pass on a row that had no NULLs to lose. A new nullable column in the table
    // changes the number.
    ASSERT_EQ(pacienteAntes.count(QStringLiteral("-")), 9) << pacienteAntes.join(u'|').toStdString();
    const auto paciente = TPaciente::buscarPacientes(cns);
    ASSERT_TRUE(paciente);
    EXPECT_NO_THROW(TPaciente::inserirPaciente(paciente.get()));
    // Compares the whole row, so the save may neither turn a NULL into an empty text or 0 nor
    // alter a column that was filled.
    EXPECT_EQ(colunas(selecaoPaciente), pacienteAntes);

    ambiente->executar(
        QStringLiteral("INSERT INTO mapa_atendimento_indiv (cod, cnes, nome, procedimento, cns_profissional, "
                       "quantidade, cod_municipio, cod_programa, mes, ano) "
                       "VALUES (5, '9990011', 'ANA', '0301010072', '980016287390004', 1, 270430, '0', 3, 2010)"));
    // Names exactly ten columns, all of them absent from the insert above. Their number has to
    // match the list of ten dashes expected below.
    const QString selecaoAtendimento = QStringLiteral(
        "SELECT idade, cod_servico, cod_classificacao, raca_cor, etnia, cod_municipio_comp, cod_est_nutricional, "
        "cod_saida_paciente, cod_tratamento_tfd, qtd_sessoes_tfd FROM mapa_atendimento_indiv WHERE cod = 5");
    const QStringList atendimentoAntes = colunas(selecaoAtendimento);
    ASSERT_EQ(atendimentoAntes, QStringList(10, QStringLiteral("-")));
    auto atendimento = TAtendimentoIndividualizado::buscarAtendimentoIndividualizado(QStringLiteral("5"));
    ASSERT_TRUE(atendimento);
    // The race read as code and description, as the page's combo gives it back: the code alone.
    atendimento->setRacaCor(atendimento->getRacaCor().section(QLatin1Char('-'), 0, 0));
    EXPECT_NO_THROW(TAtendimentoIndividualizado::gravarAtendimentoIndividualizado(atendimento.get()));
    // Empty texts in a loaded attendance must go back as NULL. If the save wrote 0 for a missing
    // number, columns such as idade or qtd_sessoes_tfd would no longer show a dash.
    EXPECT_EQ(colunas(selecaoAtendimento), atendimentoAntes);
    EXPECT_TRUE(plataforma().mensagens.empty());
}
