/*
 * Moves the attendances of one competence between the database and an XML file. The export runs
 * one SELECT, turns each row into an "atendimento" element and puts the file in place only once it
 * is complete. The import receives attendances already parsed, builds an attendance record and,
 * when there is a CNS, a patient from each, and inserts them inside one emUmaTransacao call. The
 * two directions mirror each other: the joined service/classification, the S/N flags and the
 * separators of CEP and phone written by one are undone by the other, so a change of format has to
 * be made on both sides.
 */
#include "production/unitFirebirdImportacaoExportacaoProducaoDAO.h"

#include "core/unitUteis.h"
#include "production/unitFirebirdAtendimentoIndividualizadoDAO.h"
#include "production/unitFirebirdPacienteDAO.h"
#include "production/unitPaciente.h"

#include <QDate>
#include <QDir>
#include <QSaveFile>
#include <QSet>
#include <QSqlQuery>
#include <QXmlStreamWriter>

namespace {

// Columns of the export's statement, by position.
enum Coluna {
    // The order must match the SELECT list of instrucaoExportacao column by column, since the
    // values are read by number alone. A column added in the middle of only one of them shifts
    // every later value into the wrong element without an error.
    cnes, cnsProfissional, cbo, cnsPaciente, nome, dataNascimento, sexo, racaCor, codigoLogradouro, endereco,
    bairro, numero, complemento, cep, codigoMunicipioPaciente, telefone, email, tipoAtendimento, procedimento,
    codServico, codClassificacao, estadoNutricional, saidaPaciente, quantidade, dataAtendimento, cid, programa,
    recursoP, recursoR, recursoC, recursoU, recursoO, numAutorizacao, tfdCnes, tfdTratamento, tfdSessoes,
    isOdonto, tipoTratamento, tipoDemanda, diagAltMucosa,
};

// digits 1-5, "-", digits 6-8; empty without a CEP.
QString formatarCep(const QString& valor)
{
    // "12345678" becomes "12345-678"; the import takes the hyphen out again with semSeparadores.
    return valor.isEmpty() ? QString() : valor.left(5) + QLatin1Char('-') + valor.mid(5, 3);
}

// digits 1-2, a blank, digits 3-6, "-", digits 7-10; empty without a phone.
QString formatarTelefone(const QString& valor)
{
    return valor.isEmpty() ? QString()
                           : valor.left(2) + QLatin1Char(' ') + valor.mid(2, 4) + QLatin1Char('-') + valor.mid(6, 4);
}

// A code that the entry pages write as 0 for "none" travels empty.
QString vazioSeZero(const QString& valor)
{
    // Only the exact text "0" is emptied; "00" or an empty value passes as it is.
    return valor == QLatin1String("0") ? QString() : valor;
}

QString semSeparadores(const QString& valor)
{
    // Applied to the CEP and the phone of the file, so that the hyphen and blank added by the
    // export are not stored in the patient register.
    return removerCaracteres(valor, QStringLiteral("- "));
}

// The attendance record of one "atendimento" of the file.
TAtendimentoIndividualizado atendimentoDoArquivo(const TAtendimentoXML& x, const QString& codMunicipio,
                                                 const QString& mes, const QString& ano)
{
    // Values are copied as the file gives them, without checking. The code is not set here: the
    // caller numbers the record, and fills in the age where it can.
    TAtendimentoIndividualizado a;
    a.setCnes(x.valor(QStringLiteral("cnes_estabelecimento")));
    a.setCnsProfissional(x.valor(QStringLiteral("cns_profissional")));
    a.setCbo(x.valor(QStringLiteral("cbo_profissional")));
    a.setCnsPaciente(x.valor(QStringLiteral("cns_paciente")));
    a.setNome(x.valor(QStringLiteral("nome_paciente")));
    a.setDataNascimento(x.valor(QStringLiteral("data_nascimento_paciente")));
    a.setSexo(x.valor(QStringLiteral("sexo_paciente")));
    a.setRacaCor(x.valor(QStringLiteral("codigo_raca_cor_paciente")));
    a.setCodTipoAtendimento(x.valor(QStringLiteral("codigo_tipo_atendimento")));
    a.setProcedimento(x.valor(QStringLiteral("codigo_procedimento")));
    const QString servicoClassificacao = x.valor(QStringLiteral("codigo_servico_classificacao"));
    // "135/003" splits into service "135" and classification "003". Without a slash the whole text
    // is the service and the classification stays empty; an empty element leaves both empty.
    const qsizetype barra = servicoClassificacao.indexOf(QLatin1Char('/'));
    a.setCodServico(barra < 0 ? servicoClassificacao : servicoClassificacao.left(barra));
    a.setCodClassificacao(barra < 0 ? QString() : servicoClassificacao.mid(barra + 1));
    a.setCodEstNutricional(x.valor(QStringLiteral("codigo_estado_nutricional")));
    a.setCodSaidaPaciente(x.valor(QStringLiteral("codigo_saida_paciente")));
    a.setQuantidade(x.valor(QStringLiteral("quantidade")));
    a.setDataAtendimento(x.valor(QStringLiteral("data_atendimento")));
    a.setCid(x.valor(QStringLiteral("codigo_cid")));
    a.setCodPrograma(x.valor(QStringLiteral("codigo_programa")));
    // The resources are looked up by the letter the export writes in tipo_recurso, so their order
    // in the file does not matter. A letter that is absent gives an empty quantity.
    a.setRecSolicitadoPc(x.recursos.value(QStringLiteral("P")));
    a.setRecSolicitadoRd(x.recursos.value(QStringLiteral("R")));
    a.setRecSolicitadoCco(x.recursos.value(QStringLiteral("C")));
    a.setRecSolicitadoUso(x.recursos.value(QStringLiteral("U")));
    a.setRecSolicitadoOu(x.recursos.value(QStringLiteral("O")));
    a.setNumAutorizacao(x.valor(QStringLiteral("num_autorizacao")));
    a.setLocalTfd(x.valor(QStringLiteral("tfd_cnes_estabelecimento")));
    a.setCodTratamentoTfd(x.valor(QStringLiteral("tfd_codigo_tipo_tratamento")));
    a.setQtdSessoesTfd(x.valor(QStringLiteral("tfd_num_sessoes")));
    // Only "N" means not odontology; "S", an empty text or any other value is recorded as "1".
    a.setIsOdonto(x.valor(QStringLiteral("indicador_odontologia")) == QLatin1String("N") ? QStringLiteral("0")
                                                                                        : QStringLiteral("1"));
    a.setTipoTratamento(x.valor(QStringLiteral("tipo_tratamento_odontologico")));
    a.setTipoDemanda(x.valor(QStringLiteral("tipo_demanda_odontologica")));
    const QString mucosa = x.valor(QStringLiteral("diagnostico_alteracao_mucosa"));
    // Three states are kept apart: "S" becomes "1", "N" becomes "0", and anything else stays
    // empty, meaning no answer rather than a no.
    a.setDiagAltMucosa(mucosa == QLatin1String("S")   ? QStringLiteral("1")
                       : mucosa == QLatin1String("N") ? QStringLiteral("0")
                                                      : QString());
    // The competence and its municipality come from the caller and not from the file, so the whole
    // import lands in the chosen month. The patient's own municipality, set below, is the file's.
    a.setMes(mes);
    a.setAno(ano);
    a.setCodMunicipioComp(codMunicipio);
    a.setCodMunicipio(x.valor(QStringLiteral("codigo_municipio_paciente")));
    return a;
}

// The patient of an attendance of the file (no ethnicity: the file has none).
TPaciente pacienteDoArquivo(const TAtendimentoXML& x, const TAtendimentoIndividualizado& a)
{
    // Identity values are taken from the attendance record, so it must be built first and both
    // records agree. The address, phone and e-mail are read straight from the file.
    TPaciente p;
    // The street type and the municipality are set through the objects their getters give access
    // to, not through setters of the patient.
    p.getTipoLogradouro().setCodigo(x.valor(QStringLiteral("codigo_logradouro")));
    p.getMunicipio().setCodigo(a.getCodMunicipio());
    p.setNome(a.getNome());
    p.setCNS(a.getCnsPaciente());
    p.setDataNascimento(a.getDataNascimento());
    p.setSexo(a.getSexo());
    p.setRacaCor(a.getRacaCor());
    p.setEndereco(x.valor(QStringLiteral("descricao_endereco")));
    p.setBairro(x.valor(QStringLiteral("bairro")));
    p.setNumero(x.valor(QStringLiteral("numero")));
    p.setComplemento(x.valor(QStringLiteral("complemento")));
    p.setCEP(semSeparadores(x.valor(QStringLiteral("cep"))));
    p.setTelefone(semSeparadores(x.valor(QStringLiteral("telefone"))));
    p.setEmail(x.valor(QStringLiteral("email")));
    return p;
}

} // namespace

QStringList TFirebirdImportacaoExportacaoProducaoDAO::instrucaoExportacao()
{
    // The name, birth date, sex, race and municipality come from the attendance, as recorded then;
    // the address, phone and e-mail come from the patient's current register. The LEFT JOIN keeps
    // an attendance whose CNS is empty or not registered, with those columns null. The column
    // order is the one of Coluna.
    return {
        QStringLiteral("SELECT mai.cnes AS cnes_estabelecimento, mai.cns_profissional, mai.cbo AS cbo_profissional,"),
        QStringLiteral("       mai.cns_paciente, mai.nome AS nome_paciente,"),
        QStringLiteral("       mai.data_nascimento AS data_nascimento_paciente, mai.sexo AS sexo_paciente,"),
        QStringLiteral("       mai.raca_cor AS codigo_raca_cor_paciente, p.cod_tipo_logradouro AS codigo_logradouro,"),
        QStringLiteral("       p.dsc_endereco AS descricao_endereco, p.dsc_bairro AS bairro, p.num_numero AS numero,"),
        QStringLiteral("       p.dsc_complemento AS complemento, p.num_cep AS cep,"),
        QStringLiteral("       mai.cod_municipio AS codigo_municipio_paciente, p.num_telefone AS telefone,"),
        QStringLiteral("       p.dsc_email AS email, mai.cod_tipo_atendimento AS codigo_tipo_atendimento,"),
        QStringLiteral("       mai.procedimento AS codigo_procedimento, mai.cod_servico, mai.cod_classificacao,"),
        QStringLiteral("       mai.cod_est_nutricional AS codigo_estado_nutricional,"),
        QStringLiteral("       mai.cod_saida_paciente AS codigo_saida_paciente, mai.quantidade, mai.data_atendimento,"),
        QStringLiteral("       mai.cid AS codigo_cid, mai.cod_programa AS codigo_programa,"),
        QStringLiteral("       mai.rec_solicitado_pc AS atendimento_recurso_p, mai.rec_solicitado_rd AS atendimento_recurso_r,"),
        QStringLiteral("       mai.rec_solicitado_cco AS atendimento_recurso_c,"),
        QStringLiteral("       mai.rec_solicitado_uso AS atendimento_recurso_u, mai.rec_solicitado_ou AS atendimento_recurso_o,"),
        QStringLiteral("       mai.num_autorizacao, mai.local_tfd AS tfd_cnes_estabelecimento,"),
        QStringLiteral("       mai.cod_tratamento_tfd AS tfd_codigo_tipo_tratamento, mai.qtd_sessoes_tfd AS tfd_num_sessoes,"),
        QStringLiteral("       mai.is_odonto AS indicador_odontologia, mai.tipo_tratamento AS tipo_tratamento_odontologico,"),
        QStringLiteral("       mai.tipo_demanda AS tipo_demanda_odontologica,"),
        QStringLiteral("       mai.diag_alt_mucosa AS diagnostico_alteracao_mucosa"),
        QStringLiteral("  FROM mapa_atendimento_indiv mai"),
        // One patient a row even where an older register holds a CNS twice.
        QStringLiteral("  LEFT JOIN paciente p ON (p.cod = (SELECT MIN(p2.cod) FROM paciente p2"),
        QStringLiteral("                                     WHERE p2.cns = mai.cns_paciente))"),
        QStringLiteral(" WHERE mai.mes = :mes AND mai.ano = :ano"),
        QStringLiteral(" ORDER BY mai.cod"),
    };
}

// Counts the rows, streams them into the file and returns how many attendances were written.
// Failing to create or to write the file throws std::runtime_error with the path and the reason. A
// competence without rows still produces a file, with an empty "atendimentos" element, and returns
// 0.
int TFirebirdImportacaoExportacaoProducaoDAO::gerarArquivoXMLDaProducaoAmbulatorial(
    const QString& mes, const QString& ano, const QString& arquivo, const ProgressoProducao& progresso)
{
    // The same two values feed the count and the export, so both select the same rows. They are
    // trimmed and bound as integers: "05" is searched as 5.
    const Parametros competencia = {{QStringLiteral(":mes"), converterInteiro(mes.trimmed())},
                                    {QStringLiteral(":ano"), converterInteiro(ano.trimmed())}};
    // The total only serves the progress callback. It can be taken from the attendance table alone
    // because the join adds no rows.
    const int total = lerInteiro({QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv mai"),
                                  QStringLiteral(" WHERE mai.mes = :mes AND mai.ano = :ano")},
                                 competencia);
    if (progresso)
        progresso(0, total);

    // Written beside and put in place only when whole: a failure leaves no file.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                     .arg(QDir::toNativeSeparators(arquivo), saida.errorString())
                                     .toStdString());
    QXmlStreamWriter xml(&saida);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("atendimentos"));

    // Element names are taken by index, so this list must hold the names for indexes 0 to 34 in
    // the order used below.
    const QStringList& elementos = TImportacaoExportacaoProducao::elementosAtendimento();
    int feitos = 0;
    // The lambda runs once for each row and writes one complete element, so the rows are not
    // gathered in memory first.
    percorrer(instrucaoExportacao(), competencia, [&](const QSqlQuery& q) {
        // A null column becomes an empty text, so its element is still written, only without
        // content.
        const auto valor = [&q](Coluna coluna) { return q.isNull(coluna) ? QString() : q.value(coluna).toString(); };
        const auto elemento = [&xml, &elementos](int indice, const QString& texto) {
            xml.writeTextElement(elementos.at(indice), texto);
        };
        xml.writeStartElement(QStringLiteral("atendimento"));
        // Element indexes and columns run in step up to 18 and then part: service and
        // classification share element 19, and the five resources share element 26. So quantidade
        // is column 23 but element 22, and numAutorizacao is column 32 but element 27.
        elemento(0, valor(cnes));
        elemento(1, valor(cnsProfissional));
        elemento(2, valor(cbo));
        elemento(3, valor(cnsPaciente));
        elemento(4, valor(nome));
        elemento(5, valor(dataNascimento));
        elemento(6, valor(sexo));
        elemento(7, valor(racaCor));
        elemento(8, valor(codigoLogradouro));
        elemento(9, valor(endereco));
        elemento(10, valor(bairro));
        elemento(11, valor(numero));
        elemento(12, valor(complemento));
        elemento(13, formatarCep(valor(cep)));
        elemento(14, valor(codigoMunicipioPaciente));
        elemento(15, formatarTelefone(valor(telefone)));
        elemento(16, valor(email));
        elemento(17, valor(tipoAtendimento));
        elemento(18, valor(procedimento));
        // Both parts are needed: "135" and "003" give "135/003", and if either is null the element
        // is empty rather than a lone slash.
        elemento(19, q.isNull(codServico) || q.isNull(codClassificacao)
                         ? QString()
                         : valor(codServico) + QLatin1Char('/') + valor(codClassificacao));
        elemento(20, vazioSeZero(valor(estadoNutricional)));
        elemento(21, vazioSeZero(valor(saidaPaciente)));
        elemento(22, valor(quantidade));
        elemento(23, valor(dataAtendimento));
        elemento(24, valor(cid));
        elemento(25, valor(programa));
        // This element holds others, so it is opened by hand and closed after the loop instead of
        // going through elemento.
        xml.writeStartElement(elementos.at(26));
        // All five resources are written for every attendance, even with an empty quantity. The
        // letters are the keys atendimentoDoArquivo looks up.
        const std::pair<const char*, Coluna> recursos[] = {
            {"P", recursoP}, {"R", recursoR}, {"C", recursoC}, {"U", recursoU}, {"O", recursoO}};
        for (const auto& [tipo, coluna] : recursos) {
            xml.writeStartElement(QStringLiteral("atendimento_recurso"));
            xml.writeTextElement(QStringLiteral("tipo_recurso"), QLatin1String(tipo));
            xml.writeTextElement(QStringLiteral("quantidade"), valor(coluna));
            xml.writeEndElement();
        }
        xml.writeEndElement();
        elemento(27, valor(numAutorizacao));
        elemento(28, valor(tfdCnes));
        elemento(29, vazioSeZero(valor(tfdTratamento)));
        elemento(30, valor(tfdSessoes));
        // Mirrors the import: only "0" is written as "N", so a null column goes out as "S".
        elemento(31, valor(isOdonto) == QLatin1String("0") ? QStringLiteral("N") : QStringLiteral("S"));
        elemento(32, valor(tipoTratamento));
        elemento(33, valor(tipoDemanda));
        const QString mucosa = valor(diagAltMucosa);
        // An unanswered diagnosis travels as an empty element, which the import reads back as
        // empty.
        elemento(34, mucosa == QLatin1String("1")   ? QStringLiteral("S")
                     : mucosa == QLatin1String("0") ? QStringLiteral("N")
                                                    : QString());
        xml.writeEndElement();
        // Counted after the element is closed, so progress reports only attendances fully handed
        // to the writer.
        ++feitos;
        if (progresso)
            progresso(feitos, total);
    });
    xml.writeEndElement();
    xml.writeEndDocument();
    // The order matters: after a writer error commit is not reached, and QSaveFile leaves any
    // earlier file of that name untouched. Without a successful commit the destructor discards
    // what was written.
    if (xml.hasError() || !saida.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(QDir::toNativeSeparators(arquivo), saida.errorString())
                                     .toStdString());
    return feitos;
}

// Inserts the attendances in the order of the document, each preceded by its patient when the CNS
// is not yet registered. The first failure ends the import with an exception that tells which
// attendance caused it.
void TFirebirdImportacaoExportacaoProducaoDAO::importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal(
    const std::vector<TAtendimentoXML>& documento, const ProgressoProducao& progresso, const QString& codMunicipio,
    const QString& mes, const QString& ano)
{
    const int total = int(documento.size());
    if (progresso)
        progresso(0, total);
    // The highest codes are read once and counted on in memory: with 120 as the highest, the
    // attendances get 121, 122 and so on.
    int proximoAtendimento = TFirebirdAtendimentoIndividualizadoDAO().getMaxCodigo() + 1;
    int proximoPaciente = TFirebirdPacienteDAO().getMaxCodigo() + 1;
    // The CNS registered here, read once; those this import inserts join them.
    QSet<QString> registrados;
    // Reading every CNS beforehand spares a query for each attendance in the loop.
    percorrer({QStringLiteral("SELECT p.cns FROM paciente p")}, {},
              [&registrados](const QSqlQuery& q) { registrados.insert(q.value(0).toString()); });

    emUmaTransacao([&] {
        // One parameter set serves all statements of the loop. Each instrucaoInsercao must be
        // followed directly by the execution of its own statement, before the next one reuses the
        // set.
        Parametros parametros;
        for (int i = 0; i < total; ++i) {
            const TAtendimentoXML& x = documento[std::size_t(i)];
            try {
                // Built inside the try, so that an error in the conversion is also reported with
                // its position in the file.
                TAtendimentoIndividualizado a = atendimentoDoArquivo(x, codMunicipio, mes, ano);
                a.setCodigo(QString::number(proximoAtendimento));
                // An attendance without a CNS is still inserted, but registers no patient, and its
                // age is not set here.
                if (!a.getCnsPaciente().isEmpty()) {
                    TPaciente p = pacienteDoArquivo(x, a);
                    p.setCodigo(QString::number(proximoPaciente));
                    // The age on the day of the import; a date that does not
                    // exist is refused by the save below, in one message.
                    if (QDate::fromString(a.getDataNascimento(), QStringLiteral("dd/MM/yyyy")).isValid())
                        a.setIdade(TPaciente::calcularIdade(a.getDataNascimento()));
                    // A patient already registered is left as he is: the file's address or phone
                    // does not update him. When a new CNS appears several times in the file, the
                    // first attendance supplies the register.
                    if (!registrados.contains(p.getCNS())) {
                        const QStringList insercao = TFirebirdPacienteDAO::instrucaoInsercao(p, parametros);
                        executarSemConfirmar(insercao, parametros);
                        // Added only after the insert succeeded, so that later attendances of the
                        // same patient do not insert him again.
                        registrados.insert(p.getCNS());
                    }
                    // Advances for every attendance with a CNS, inserted or not, so the patient
                    // codes may have gaps but none is given twice in one import.
                    ++proximoPaciente;
                }
                // The attendance goes in after its patient, once the age has been set on the
                // record.
                const QStringList insercao = TFirebirdAtendimentoIndividualizadoDAO::instrucaoInsercao(a, parametros);
                executarSemConfirmar(insercao, parametros);
                ++proximoAtendimento;
            } catch (const std::exception& erro) {
                // The position is counted from 1, so index 0 is reported as "Atendimento 1 do
                // arquivo". The new exception leaves the loop, and no later attendance is tried.
                throw std::runtime_error(
                    QStringLiteral("Atendimento %1 do arquivo: %2").arg(i + 1).arg(QString::fromUtf8(erro.what()))
                        .toStdString());
            }
            // Reported after the inserts of this attendance, while the surrounding emUmaTransacao
            // call is still running.
            if (progresso)
                progresso(i + 1, total);
        }
        return 0;
    });
}
