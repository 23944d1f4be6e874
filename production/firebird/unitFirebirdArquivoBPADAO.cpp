/*
 * Reads the individual attendances of one month in two ways. lerRegistrosBPAI streams the selected
 * rows one at a time to a callback, each with its patient when one is registered.
 * lerAtendimentosForaDosArquivos returns the opposite set: rows of the month that neither the
 * individual nor the consolidated selection picks up, with flags from the reference tables. Both
 * reuse the selections of the other two DAOs as nested SQL, so a change in those selections moves
 * rows between the two results. Both also read columns by position, which ties the reading code to
 * the order of the SELECT lists.
 */
#include "production/firebird/unitFirebirdArquivoBPADAO.h"

#include "production/firebird/unitFirebirdAtendimentoConsolidadoDAO.h"
#include "production/firebird/unitFirebirdAtendimentoIndividualizadoDAO.h"

#include <QSqlQuery>

namespace {

// Columns of the statement, by position.
enum Coluna {
    // The order must follow the SELECT list of instrucaoRegistrosBPAI exactly: cod is 0, descRaca
    // is 16, pacienteCns is 20 and pacienteEtnia is 29. A column added in the middle of one has to
    // be added at the same place in the other, or every later field reads its neighbour.
    cod, cnes, cnsProfissional, cbo, dataAtendimento, procedimento, cnsPaciente, sexo, codMunicipio, cid, idade,
    quantidade, codTipoAtendimento, numAutorizacao, nome, dataNascimento, descRaca, etnia, codServico,
    codClassificacao, pacienteCns, numCep, codTipoLogradouro, dscEndereco, dscComplemento, numNumero, dscBairro,
    numTelefone, dscEmail, pacienteEtnia,
};

} // namespace

// Returns the statement as lines with the selection of codes nested as a derived table. The lines
// written here contain no :mes or :ano of their own, although lerRegistrosBPAI binds both, so the
// nested selection has to carry them.
QStringList TFirebirdArquivoBPADAO::instrucaoRegistrosBPAI()
{
    QStringList linhas = {
        QStringLiteral("SELECT mai.cod, mai.cnes, mai.cns_profissional, mai.cbo, mai.data_atendimento,"),
        QStringLiteral("       mai.procedimento, mai.cns_paciente, mai.sexo, mai.cod_municipio, mai.cid,"),
        QStringLiteral("       TRIM(mai.idade) AS idade, TRIM(mai.quantidade) AS quantidade, mai.cod_tipo_atendimento,"),
        QStringLiteral("       mai.num_autorizacao, mai.nome, mai.data_nascimento, rc.descricao AS desc_raca, mai.etnia,"),
        QStringLiteral("       mai.cod_servico, mai.cod_classificacao,"),
        QStringLiteral("       p.cns AS paciente_cns, p.num_cep, p.cod_tipo_logradouro, p.dsc_endereco,"),
        QStringLiteral("       p.dsc_complemento, p.num_numero, p.dsc_bairro, p.num_telefone, p.dsc_email,"),
        QStringLiteral("       p.etnia AS paciente_etnia"),
        QStringLiteral("  FROM ("),
    };
    // The selection's UNION runs on the codes; the rows are read after it,
    // with the race and the patient of each (race code and CNS are keys).
    linhas << TFirebirdAtendimentoIndividualizadoDAO::instrucaoCodigosBPAI();
    // The INNER JOIN fetches the full row for each selected code. The LEFT JOINs keep a row whose
    // race or patient is not registered and leave those columns null. The test for '' stops
    // attendances without a CNS from matching a patient whose CNS is also blank. The ordering
    // keeps the rows of one unit, and within it of one professional, next to each other.
    linhas << QStringLiteral("       ) sel")
           << QStringLiteral(" INNER JOIN mapa_atendimento_indiv mai ON (mai.cod = sel.cod)")
           << QStringLiteral("  LEFT JOIN raca_cor rc ON (rc.cod = mai.raca_cor)")
           << QStringLiteral("  LEFT JOIN paciente p ON (p.cns = mai.cns_paciente AND mai.cns_paciente <> '')")
           << QStringLiteral(" ORDER BY mai.cnes, mai.cns_profissional, mai.cod");
    return linhas;
}

// Calls receber once per row, in the order of the statement. The attendance and the patient passed
// to it are the same two objects every time, refilled for the next row, so a receiver that needs
// them later must copy them and not keep the pointer.
void TFirebirdArquivoBPADAO::lerRegistrosBPAI(int mes, int ano, const ReceberRegistroBPAI& receber)
{
    // Each field set below is set again on every row, including to an empty text for a null
    // column, so no value carries over from the row before.
    TAtendimentoIndividualizado a;
    TPaciente paciente;
    // A null column is an empty text (its variant would read as 0).
    const auto valor = [](const QSqlQuery& q, Coluna coluna) {
        return q.isNull(coluna) ? QString() : q.value(coluna).toString();
    };
    percorrer(instrucaoRegistrosBPAI(), {{QStringLiteral(":mes"), mes}, {QStringLiteral(":ano"), ano}},
              [&](const QSqlQuery& q) {
                  a.setCodigo(valor(q, cod));
                  a.setCnes(valor(q, cnes));
                  a.setCnsProfissional(valor(q, cnsProfissional));
                  a.setCbo(valor(q, cbo));
                  a.setDataAtendimento(valor(q, dataAtendimento));
                  a.setProcedimento(valor(q, procedimento));
                  a.setCnsPaciente(valor(q, cnsPaciente));
                  a.setSexo(valor(q, sexo));
                  a.setCodMunicipio(valor(q, codMunicipio));
                  a.setCid(valor(q, cid));
                  a.setIdade(valor(q, idade).trimmed());
                  a.setQuantidade(valor(q, quantidade).trimmed());
                  a.setCodTipoAtendimento(valor(q, codTipoAtendimento));
                  a.setNumAutorizacao(valor(q, numAutorizacao));
                  a.setNome(valor(q, nome));
                  a.setDataNascimento(valor(q, dataNascimento));
                  // This is the description from raca_cor, not the code stored in the attendance;
                  // it is empty when the code has no match there. lerAtendimentosForaDosArquivos,
                  // by contrast, returns the code itself.
                  a.setRacaCor(valor(q, descRaca));
                  a.setEtnia(valor(q, etnia));
                  a.setCodServico(valor(q, codServico));
                  a.setCodClassificacao(valor(q, codClassificacao));
                  // p.cns is the join key, so it is null exactly when no patient matched. Other
                  // patient columns can be null for a registered patient and would not answer the
                  // question.
                  const bool registrado = !q.isNull(pacienteCns);
                  if (registrado) {
                      paciente.setCNS(valor(q, pacienteCns));
                      paciente.setCEP(valor(q, numCep));
                      paciente.getTipoLogradouro().setCodigo(valor(q, codTipoLogradouro));
                      paciente.setEndereco(valor(q, dscEndereco));
                      paciente.setComplemento(valor(q, dscComplemento));
                      paciente.setNumero(valor(q, numNumero));
                      paciente.setBairro(valor(q, dscBairro));
                      paciente.setTelefone(valor(q, numTelefone));
                      paciente.setEmail(valor(q, dscEmail));
                      paciente.setEtnia(valor(q, pacienteEtnia));
                  }
                  // For an unmatched row paciente still holds the data of an earlier one, which is
                  // why a null pointer is passed in its place.
                  receber(a, registrado ? &paciente : nullptr);
              });
}

// Collects its rows in a vector, unlike the streaming read above, and returns an empty one when
// every attendance of the month belongs to a selection. The extra columns show for each row
// whether its race and procedure are registered and which registro entries the procedure has.
std::vector<TAtendimentoForaBPA> TFirebirdArquivoBPADAO::lerAtendimentosForaDosArquivos(int mes, int ano)
{
    QStringList linhas = {
        QStringLiteral("SELECT fora.cod, fora.cnes, fora.nome, fora.cns_paciente, fora.procedimento, fora.is_odonto,"),
        QStringLiteral("       fora.raca_cor, rc.cod AS raca_cadastrada, p.codproc AS procedimento_cadastrado,"),
        QStringLiteral("       (SELECT COUNT(*) FROM procedimento_registro pr"),
        QStringLiteral("         WHERE pr.cod_procedimento = fora.procedimento) AS instrumentos,"),
        QStringLiteral("       (SELECT COUNT(*) FROM procedimento_registro pr"),
        QStringLiteral("         WHERE pr.cod_procedimento = fora.procedimento AND pr.cod_registro = '02')"),
        QStringLiteral("       AS individualizado"),
        QStringLiteral("  FROM mapa_atendimento_indiv fora"),
        QStringLiteral("  LEFT JOIN raca_cor rc ON (rc.cod = fora.raca_cor)"),
        QStringLiteral("  LEFT JOIN procedimento p ON (p.codproc = fora.procedimento)"),
        QStringLiteral(" WHERE fora.mes = :mes AND fora.ano = :ano"),
        QStringLiteral("   AND fora.cod NOT IN (SELECT bpai.cod FROM ("),
    };
    // Both selections must yield codes that are never null: in SQL a single null inside a NOT IN
    // list makes the condition unknown for every row not found in it, and the result would come
    // back empty. The first selection is wrapped as bpai and has to expose a column named cod.
    linhas << TFirebirdAtendimentoIndividualizadoDAO::instrucaoPartesBPAI()
           << QStringLiteral("       ) bpai)")
           << QStringLiteral("   AND fora.cod NOT IN (")
           << TFirebirdAtendimentoConsolidadoDAO::instrucaoCodigosBPAC()
           << QStringLiteral("       )")
           << QStringLiteral(" ORDER BY fora.cnes, fora.cod");
    std::vector<TAtendimentoForaBPA> fora;
    // The numbers used with this helper are positions in the SELECT list above, from 0 for
    // fora.cod to 10 for individualizado, and have to be renumbered when that list changes.
    const auto valor = [](const QSqlQuery& q, int coluna) {
        return q.isNull(coluna) ? QString() : q.value(coluna).toString();
    };
    percorrer(linhas, {{QStringLiteral(":mes"), mes}, {QStringLiteral(":ano"), ano}}, [&](const QSqlQuery& q) {
        TAtendimentoForaBPA a;
        a.codigo = valor(q, 0);
        a.cnes = valor(q, 1);
        a.nome = valor(q, 2);
        a.cnsPaciente = valor(q, 3);
        a.procedimento = valor(q, 4);
        a.isOdonto = valor(q, 5);
        a.racaCor = valor(q, 6);
        // Columns 7 and 8 are the keys of the two LEFT JOINs, so null means that the code of the
        // attendance has no entry in the reference table. An attendance with an empty race code is
        // normally reported this way too.
        a.racaCadastrada = !q.isNull(7);
        a.procedimentoCadastrado = !q.isNull(8);
        // COUNT gives 0 and not null when nothing matches, so these two need no null test. A
        // procedure with three registro rows, one of them '02', gives instrumentos 3 and
        // individualizado true; one with no rows gives 0 and false.
        a.instrumentos = q.value(9).toInt();
        a.individualizado = q.value(10).toInt() > 0;
        fora.push_back(a);
    });
    return fora;
}
