/*
 * Keeps the rows of mapa_atendimento_indiv and builds the selection that decides which of them
 * belong to the BPA-I. selecaoBPAI is the one source of that rule: the listing, the selection of
 * codes and the count of records all take it from there. Readers turn records into objects through
 * copiarComuns and copiarComplementos, which get a function that fetches a field either by name or
 * by position. Writers pass through valoresGravacao, which checks the attendance and lists its
 * parameters, and instrucaoGravacao, which makes the statement from that list. The key is the
 * first parameter, and its value is filled in last.
 */
#include "production/firebird/unitFirebirdAtendimentoIndividualizadoDAO.h"

#include "core/platform/unitUteis.h"
#include "production/firebird/unitValoresProducao.h"

#include <QDate>
#include <QSqlDatabase>
#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

// How many codes a new row tries when other stations keep taking the next one.
constexpr int tentativasCodigo = 50;

// The 35 columns of every part of the BPA-I selection, in their order.
const QStringList colunasSelecao = {
    QStringLiteral("SELECT mai.cod, mai.cnes, mai.cod_servico, mai.cod_classificacao, mai.nome,"),
    QStringLiteral("       mai.data_nascimento, TRIM(mai.idade) AS idade, mai.sexo, mai.raca_cor, mai.etnia,"),
    QStringLiteral("       mai.procedimento, mai.cid, TRIM(mai.quantidade) AS quantidade, mai.cod_municipio,"),
    QStringLiteral("       mai.cod_programa, mai.cod_tipo_atendimento, mai.cns_profissional, mai.cns_paciente,"),
    QStringLiteral("       mai.num_autorizacao, mai.data_atendimento, mai.mes, mai.ano, mai.cod_municipio_comp,"),
    QStringLiteral("       mai.cbo, rc.descricao AS desc_raca, mai.rec_solicitado_pc, mai.rec_solicitado_rd,"),
    QStringLiteral("       mai.rec_solicitado_cco, mai.rec_solicitado_uso, mai.rec_solicitado_ou,"),
    QStringLiteral("       mai.cod_est_nutricional, mai.cod_saida_paciente, mai.local_tfd,"),
    QStringLiteral("       mai.cod_tratamento_tfd, mai.qtd_sessoes_tfd"),
};

// The three parts of the BPA-I selection joined by UNION, for :mes and :ano;
// each part limited to its newest 15 rows when not todos. Each part selects
// the columns (their first line starts with "SELECT").
QStringList selecaoBPAI(bool todos, const QStringList& colunas = colunasSelecao)
{
    // Works on a copy of the columns, so each part starts again from an untouched first line. The
    // six characters replaced are the word SELECT: "SELECT mai.cod" becomes "SELECT FIRST 15
    // mai.cod". The ORDER BY belongs to the limit, since without it FIRST would take any 15 rows.
    const auto parte = [todos, &colunas](QStringList corpo) {
        QStringList linhas = colunas;
        if (!todos)
            linhas[0].replace(0, 6, QStringLiteral("SELECT FIRST 15"));
        linhas << corpo;
        if (!todos)
            linhas << QStringLiteral(" ORDER BY mai.cod DESC");
        return linhas;
    };
    // A: individualized rows whose procedure is recorded in the BPA-I ("02").
    const QStringList a = parte({
        QStringLiteral("  FROM mapa_atendimento_indiv mai"),
        QStringLiteral("  LEFT JOIN raca_cor rc ON (rc.cod = mai.raca_cor)"),
        QStringLiteral("  LEFT JOIN procedimento_registro pr ON (pr.cod_procedimento = mai.procedimento)"),
        QStringLiteral(" WHERE mai.mes = :mes AND mai.ano = :ano"),
        QStringLiteral("   AND pr.cod_registro = '02'"),
        QStringLiteral("   AND mai.is_odonto = '0'"),
    });
    // B: odontology rows of dental speciality centres in programs 6, 67 and 222.
    const QStringList b = parte({
        QStringLiteral("  FROM mapa_atendimento_indiv mai"),
        QStringLiteral(" INNER JOIN estabelecimento_saude es ON (es.cod_cnes_dv = mai.cnes)"),
        QStringLiteral("  LEFT JOIN raca_cor rc ON (rc.cod = mai.raca_cor)"),
        QStringLiteral(" WHERE mai.is_odonto = '1'"),
        QStringLiteral("   AND es.ind_ceo = 'S'"),
        QStringLiteral("   AND mai.cod_programa IN ('6', '67', '222')"),
        QStringLiteral("   AND mai.mes = :mes AND mai.ano = :ano"),
    });
    // C: odontology rows whose procedure's only instrument is "02"; a row
    // whose race code has no raca_cor row is left out.
    const QStringList c = parte({
        QStringLiteral("  FROM (SELECT pru.cod_procedimento FROM procedimento_registro pru"),
        QStringLiteral("         GROUP BY pru.cod_procedimento"),
        QStringLiteral("        HAVING COUNT(1) = 1 AND MAX(pru.cod_registro) = '02') so"),
        QStringLiteral(" INNER JOIN mapa_atendimento_indiv mai ON (mai.procedimento = so.cod_procedimento)"),
        QStringLiteral(" INNER JOIN raca_cor rc ON (rc.cod = mai.raca_cor)"),
        QStringLiteral(" WHERE mai.is_odonto = '1'"),
        QStringLiteral("   AND mai.mes = :mes AND mai.ano = :ano"),
    });
    const auto embrulhar = [todos](const QStringList& linhas) {
        // A part with its own FIRST and ORDER BY goes into a derived table.
        if (todos)
            return linhas;
        QStringList envolta = {QStringLiteral("SELECT * FROM (")};
        envolta << linhas << QStringLiteral(")");
        return envolta;
    };
    // UNION, not UNION ALL, because B and C overlap: an odontology row of a speciality centre in
    // program 67 whose procedure is registered only under 02 meets both and must appear once. This
    // works because mai.cod is among the columns, which also keeps two different attendances with
    // equal data apart. With the limit, at most 45 rows remain.
    QStringList selecao = embrulhar(a);
    selecao << QStringLiteral("UNION") << embrulhar(b) << QStringLiteral("UNION") << embrulhar(c);
    return selecao;
}

// The attendance's columns, in the order of the list's selection (which
// reads them by position); the other readers find them by these names.
namespace campo {
// The numbers are column positions, counted from 0, in the SELECT of
// buscarUltimosAtendimentosIndividualizados: cod is 0, qtdSessoesTfd 33 and descRaca 34. A column
// added or moved there must be added or moved here too, or every later field reads its neighbour's
// value.
enum Campo {
    cod, cnes, codServico, codClassificacao, nome, dataNascimento, idade, sexo, racaCor, etnia,
    procedimento, cid, cbo, quantidade, cnsProfissional, cnsPaciente, numAutorizacao, codMunicipio,
    codPrograma, codTipoAtendimento, mes, ano, codMunicipioComp, recSolicitadoPc, recSolicitadoRd,
    recSolicitadoCco, recSolicitadoUso, recSolicitadoOu, codEstNutricional, codSaidaPaciente,
    dataAtendimento, localTfd, codTratamentoTfd, qtdSessoesTfd,
    // What the list joins to the row, in its order.
    descRaca, nomeLocalTfd, descTratamentoTfd, codPaciente, dscTipoLogradouro, dscEndereco, dscBairro,
    numNumero, dscComplemento, numCep, numTelefone, dscEmail, dscClassificacao
};
} // namespace campo

// Indexed by Campo, so the order must be that of the enum up to qtdSessoesTfd, 34 names in all. A
// name too many does not compile, but a missing one does and leaves a null pointer at the end. The
// values from descRaca on have no name here and must not be asked of porNome.
const std::array<const char*, campo::qtdSessoesTfd + 1> nomesCampos = {
    "cod", "cnes", "cod_servico", "cod_classificacao", "nome", "data_nascimento", "idade", "sexo", "raca_cor",
    "etnia", "procedimento", "cid", "cbo", "quantidade", "cns_profissional", "cns_paciente", "num_autorizacao",
    "cod_municipio", "cod_programa", "cod_tipo_atendimento", "mes", "ano", "cod_municipio_comp",
    "rec_solicitado_pc", "rec_solicitado_rd", "rec_solicitado_cco", "rec_solicitado_uso", "rec_solicitado_ou",
    "cod_est_nutricional", "cod_saida_paciente", "data_atendimento", "local_tfd", "cod_tratamento_tfd",
    "qtd_sessoes_tfd"};

// A row's attendance columns found by name.
auto porNome(const QSqlRecord& r)
{
    // The function returned holds a reference to the record and may be used only while that record
    // lives.
    return [&r](campo::Campo c) { return texto(r, nomesCampos[c]); };
}

// A row of the list's selection read by position.
auto porPosicao(const QSqlRecord& r)
{
    // Spares the search by name for each field, at the price of depending on the column order. A
    // null column becomes an empty string. The record is held by reference here as well.
    return [&r](campo::Campo c) { return r.isNull(c) ? QString() : r.value(c).toString(); };
}

// The fields that every reader fills, each read by valor(campo).
void copiarComuns(const auto& valor, TAtendimentoIndividualizado& a)
{
    using namespace campo;
    // Race, service and classification are left out on purpose: the readers fill race with a
    // description, a code or both, and some do not fill the service. A selection used with porNome
    // has to offer all the columns read here.
    a.setCodigo(valor(cod));
    a.setCnes(valor(cnes));
    a.setNome(valor(nome));
    a.setDataNascimento(valor(dataNascimento));
    a.setIdade(valor(idade).trimmed());
    a.setSexo(valor(sexo));
    a.setEtnia(valor(etnia));
    a.setProcedimento(valor(procedimento));
    a.setCid(valor(cid));
    a.setQuantidade(valor(quantidade).trimmed());
    a.setCodMunicipio(valor(codMunicipio));
    a.setCodPrograma(valor(codPrograma));
    a.setCodTipoAtendimento(valor(codTipoAtendimento));
    a.setCnsProfissional(valor(cnsProfissional));
    a.setCnsPaciente(valor(cnsPaciente));
    a.setNumAutorizacao(valor(numAutorizacao));
    a.setDataAtendimento(valor(dataAtendimento));
    a.setMes(valor(mes));
    a.setAno(valor(ano));
    a.setCodMunicipioComp(valor(codMunicipioComp));
    a.setCbo(valor(cbo));
}

// The fields of the requested resources, nutrition, outcome and TFD.
void copiarComplementos(const auto& valor, TAtendimentoIndividualizado& a)
{
    using namespace campo;
    // Kept apart from copiarComuns because consultarAtendimentosIndividualizados does not fill
    // these fields.
    a.setRecSolicitadoPc(valor(recSolicitadoPc));
    a.setRecSolicitadoRd(valor(recSolicitadoRd));
    a.setRecSolicitadoCco(valor(recSolicitadoCco));
    a.setRecSolicitadoUso(valor(recSolicitadoUso));
    a.setRecSolicitadoOu(valor(recSolicitadoOu));
    a.setCodEstNutricional(valor(codEstNutricional));
    a.setCodSaidaPaciente(valor(codSaidaPaciente));
    a.setLocalTfd(valor(localTfd));
    a.setCodTratamentoTfd(valor(codTratamentoTfd));
    a.setQtdSessoesTfd(valor(qtdSessoesTfd));
}

// Accepts only the characters 0 to 9; QChar::isDigit would also let through the digits of other
// scripts. An empty text fails for any length above 0.
bool isDigitos(const QString& texto, int tamanho)
{
    return texto.size() == tamanho
           && std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A date as the entry pages write it: day, month and year with two, two and
// four digits, a date that exists; or empty.
void conferirData(const QString& data, const QString& nome)
{
    if (data.isEmpty())
        return;
    // The message repeats the label and the text received, so the user can tell which of the two
    // dates was refused.
    if (!lerDataDDMMAAAA(data).isValid())
        throw std::invalid_argument(QStringLiteral("%1 inválida: \"%2\" (dia/mês/ano).").arg(nome, data).toStdString());
}

// The values of a save, each named as its column (the key's :codigo), in
// the column order of the table's upsert; the optional columns only when
// their field is not empty. Every value is checked here, before anything is
// written.
struct ValoresGravacao {
    // The entry for :codigo comes first, and callers set the code through parametros.front(). Keep
    // that position when adding columns.
    Parametros parametros;
};

// Throws std::invalid_argument at the first value refused, with a message in the user's language.
// Both gravarAtendimentoIndividualizado and inserirAtendimentoIndividualizado call it before their
// transaction, so a refused attendance starts none.
ValoresGravacao valoresGravacao(const TAtendimentoIndividualizado& a)
{
    // Month and year are converted once here; the same numbers are bound further down, so what is
    // stored is what passed the range check.
    const int mes = converterInteiro(a.getMes().trimmed());
    if (mes < 1 || mes > 12)
        throw std::invalid_argument(QStringLiteral("Mês da competência inválido: \"%1\".").arg(a.getMes()).toStdString());
    const int ano = converterInteiro(a.getAno().trimmed());
    if (ano < 1900 || ano > 9999)
        throw std::invalid_argument(QStringLiteral("Ano da competência inválido: \"%1\".").arg(a.getAno()).toStdString());
    // The professional's CNS is required, as an empty text does not have 15 digits. The patient's
    // may be empty and is checked only when given.
    if (!isDigitos(a.getCnsProfissional(), 15))
        throw std::invalid_argument(QStringLiteral("CNS do profissional inválido: \"%1\" (15 dígitos).")
                                        .arg(a.getCnsProfissional())
                                        .toStdString());
    if (!a.getCnsPaciente().isEmpty() && !isDigitos(a.getCnsPaciente(), 15))
        throw std::invalid_argument(
            QStringLiteral("CNS do paciente inválido: \"%1\" (15 dígitos).").arg(a.getCnsPaciente()).toStdString());
    conferirData(a.getDataNascimento(), QStringLiteral("Data de nascimento"));
    conferirData(a.getDataAtendimento(), QStringLiteral("Data do atendimento"));

    ValoresGravacao v;
    // Every column of the table at most: a save grows neither list.
    constexpr qsizetype colunasDaTabela = 40;
    // At most 38 parameters are added below, so the room for 40 is enough and the list is not
    // moved while it fills.
    v.parametros.reserve(colunasDaTabela);
    // Each column given as its parameter (":" + the column), a literal read
    // in place: a save builds no name.
    const auto coluna = [&v](QStringView parametro, QVariant valor) {
        // fromRawData does not copy the characters, so the name must outlive the parameter list.
        // The u":..." literals do, as they last as long as the program; a view of a temporary
        // string would be left pointing at freed memory.
        v.parametros.emplace_back(QString::fromRawData(parametro.data(), parametro.size()), std::move(valor));
    };
    const auto textoCol = [&coluna](QStringView parametro, const QString& valor) { coluna(parametro, valor); };
    const auto inteiroCol = [&coluna](QStringView parametro, const QString& valor) {
        // Blanks around the number are dropped before it is converted.
        coluna(parametro, converterInteiro(valor.trimmed()));
    };
    // The key first; its value is set by the caller.
    v.parametros.emplace_back(QStringLiteral(":codigo"), 0);
    textoCol(u":cnes", a.getCnes());
    textoCol(u":nome", a.getNome());
    textoCol(u":data_nascimento", a.getDataNascimento());
    // A column left out gets its default when the row is inserted. When UPDATE OR INSERT finds an
    // existing row, a column left out keeps the value already stored.
    if (!a.getIdade().isEmpty())
        inteiroCol(u":idade", a.getIdade());
    // Service and classification go together: the classification is written only when there is a
    // service, and is ignored without one.
    if (!a.getCodServico().isEmpty()) {
        inteiroCol(u":cod_servico", a.getCodServico());
        inteiroCol(u":cod_classificacao", a.getCodClassificacao());
    }
    textoCol(u":sexo", a.getSexo());
    if (!a.getRacaCor().isEmpty())
        textoCol(u":raca_cor", a.getRacaCor());
    if (!a.getEtnia().isEmpty())
        textoCol(u":etnia", a.getEtnia());
    textoCol(u":procedimento", a.getProcedimento());
    textoCol(u":cid", a.getCid());
    textoCol(u":cbo", a.getCbo());
    // Quantity and municipality have no test for empty, unlike the optional numbers, so they are
    // converted in every save.
    inteiroCol(u":quantidade", a.getQuantidade());
    textoCol(u":cns_profissional", a.getCnsProfissional());
    textoCol(u":cns_paciente", a.getCnsPaciente());
    textoCol(u":num_autorizacao", a.getNumAutorizacao());
    inteiroCol(u":cod_municipio", a.getCodMunicipio());
    textoCol(u":cod_programa", a.getCodPrograma());
    textoCol(u":cod_tipo_atendimento", a.getCodTipoAtendimento());
    v.parametros.emplace_back(QStringLiteral(":mes"), mes);
    v.parametros.emplace_back(QStringLiteral(":ano"), ano);
    if (!a.getCodMunicipioComp().isEmpty())
        inteiroCol(u":cod_municipio_comp", a.getCodMunicipioComp());
    // Text columns without a test are written even when empty, so on an existing row an emptied
    // field replaces the old text.
    textoCol(u":rec_solicitado_pc", a.getRecSolicitadoPc());
    textoCol(u":rec_solicitado_rd", a.getRecSolicitadoRd());
    textoCol(u":rec_solicitado_cco", a.getRecSolicitadoCco());
    textoCol(u":rec_solicitado_uso", a.getRecSolicitadoUso());
    textoCol(u":rec_solicitado_ou", a.getRecSolicitadoOu());
    if (!a.getCodEstNutricional().isEmpty())
        inteiroCol(u":cod_est_nutricional", a.getCodEstNutricional());
    if (!a.getCodSaidaPaciente().isEmpty())
        inteiroCol(u":cod_saida_paciente", a.getCodSaidaPaciente());
    textoCol(u":data_atendimento", a.getDataAtendimento());
    textoCol(u":tipo_tratamento", a.getTipoTratamento());
    textoCol(u":tipo_demanda", a.getTipoDemanda());
    textoCol(u":diag_alt_mucosa", a.getDiagAltMucosa());
    textoCol(u":is_odonto", a.getIsOdonto());
    textoCol(u":local_tfd", a.getLocalTfd());
    if (!a.getCodTratamentoTfd().isEmpty())
        inteiroCol(u":cod_tratamento_tfd", a.getCodTratamentoTfd());
    if (!a.getQtdSessoesTfd().isEmpty())
        inteiroCol(u":qtd_sessoes_tfd", a.getQtdSessoesTfd());
    return v;
}

// "INSERT INTO" or "UPDATE OR INSERT INTO" the table with the columns and
// their parameters (the key's is :codigo).
QStringList instrucaoGravacao(const QString& inicio, const ValoresGravacao& v)
{
    // Walks the parameters once for both lists, so a column and its value stand at the same place
    // in each. The parameter :cnes gives the column cnes and the value :cnes, while :codigo gives
    // the column cod. Only names enter the text; the values are bound later.
    QStringList colunas;
    QStringList nomes;
    for (const auto& [nome, valor] : v.parametros) {
        colunas << (nome == QLatin1String(":codigo") ? QStringLiteral("cod") : nome.mid(1));
        nomes << nome;
    }
    return {inicio + QStringLiteral(" mapa_atendimento_indiv (") + colunas.join(QStringLiteral(", ")) + QLatin1Char(')'),
            QStringLiteral("VALUES (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')')};
}

} // namespace

// Adds the order to the selection, by column position because the rows come out of a UNION. In
// colunasSelecao, 2 is the establishment, 17 the professional's CNS and 1 the code, so moving a
// column there changes this order. The short list shows the highest codes first.
QStringList TFirebirdAtendimentoIndividualizadoDAO::instrucaoSelecaoBPAI(bool todos)
{
    QStringList linhas = selecaoBPAI(todos);
    // Ties of establishment and professional keep the order of the codes.
    linhas << (todos ? QStringLiteral("ORDER BY 2, 17, 1") : QStringLiteral("ORDER BY 1 DESC"));
    return linhas;
}

// The full selection without an ORDER BY, so that whoever uses it can wrap it or add an order of
// its own.
QStringList TFirebirdAtendimentoIndividualizadoDAO::instrucaoPartesBPAI()
{
    return selecaoBPAI(true);
}

// Takes the same rows as the full selection but only their codes. The UNION then compares codes
// alone, so a row found by two parts still gives one code.
QStringList TFirebirdAtendimentoIndividualizadoDAO::instrucaoCodigosBPAI()
{
    return selecaoBPAI(true, {QStringLiteral("SELECT mai.cod")});
}

// Deletes by the code alone; the other fields are not looked at. A null atendimento gives -1.
int TFirebirdAtendimentoIndividualizadoDAO::excluirAtendimentoIndividualizado(
    const TAtendimentoIndividualizado* atendimento)
{
    if (!atendimento)
        return -1;
    return executarEscrita({QStringLiteral("DELETE FROM mapa_atendimento_indiv WHERE cod = :cod")},
                           {{QStringLiteral(":cod"), converterInteiro(atendimento->getCodigo().trimmed())}});
}

// The highest code over all months. inserirAtendimentoIndividualizado does not build on this
// method: it takes its codes from the generator.
int TFirebirdAtendimentoIndividualizadoDAO::getMaxCodigo()
{
    return lerInteiro({QStringLiteral("SELECT MAX(COD) AS COD FROM mapa_atendimento_indiv")});
}

Lista<TAtendimentoIndividualizado> TFirebirdAtendimentoIndividualizadoDAO::buscarAtendimentosIndividualizados(
    int mes, int ano, bool todos)
{
    return lerLista<TAtendimentoIndividualizado>(instrucaoSelecaoBPAI(todos), competencia(mes, ano),
                                                 [](const QSqlRecord& r) {
        auto a = std::make_unique<TAtendimentoIndividualizado>();
        copiarComuns(porNome(r), *a);
        copiarComplementos(porNome(r), *a);
        a->setCodServico(texto(r, "cod_servico"));
        a->setCodClassificacao(texto(r, "cod_classificacao"));
        // RacaCor receives the description here, not the code that valoresGravacao writes to
        // raca_cor.
        a->setRacaCor(texto(r, "desc_raca"));
        return a;
    });
}

// Gives the ten attendances of the month with the highest codes, newest first, whatever their
// instrument: the BPA-I rule is not applied here. All the joins are LEFT, so an attendance with no
// patient, race or service on record still shows. The tests against '' keep an empty code from
// matching a row whose key is empty. The classification's description is reached through ps, so it
// appears only when the procedure is registered with that service and classification.
Lista<TAtendimentoDaLista> TFirebirdAtendimentoIndividualizadoDAO::buscarUltimosAtendimentosIndividualizados(int mes,
                                                                                                      int ano)
{
    // The ten rows are taken first; only they are joined with the tables of
    // what the list shows (each joined on its key: at most one row each).
    return lerLista<TAtendimentoDaLista>(
        {QStringLiteral("SELECT mai.*, rc.descricao AS desc_raca, lt.nome AS nome_local_tfd,"),
         QStringLiteral("       tt.descricao AS desc_tratamento_tfd, p.cod AS cod_paciente,"),
         QStringLiteral("       tl.dsc_tipo_logradouro, p.dsc_endereco, p.dsc_bairro, p.num_numero,"),
         QStringLiteral("       p.dsc_complemento, p.num_cep, p.num_telefone, p.dsc_email, sc.dsc_classificacao"),
         QStringLiteral("  FROM (SELECT FIRST 10 m.cod, m.cnes, m.cod_servico, m.cod_classificacao, m.nome,"),
         QStringLiteral("               m.data_nascimento, TRIM(m.idade) AS idade, m.sexo, m.raca_cor, m.etnia,"),
         QStringLiteral("               m.procedimento, m.cid, m.cbo, TRIM(m.quantidade) AS quantidade,"),
         QStringLiteral("               m.cns_profissional, m.cns_paciente, m.num_autorizacao, m.cod_municipio,"),
         QStringLiteral("               m.cod_programa, m.cod_tipo_atendimento, m.mes, m.ano, m.cod_municipio_comp,"),
         QStringLiteral("               m.rec_solicitado_pc, m.rec_solicitado_rd, m.rec_solicitado_cco,"),
         QStringLiteral("               m.rec_solicitado_uso, m.rec_solicitado_ou, m.cod_est_nutricional,"),
         QStringLiteral("               m.cod_saida_paciente, m.data_atendimento, m.local_tfd,"),
         QStringLiteral("               m.cod_tratamento_tfd, m.qtd_sessoes_tfd"),
         QStringLiteral("          FROM mapa_atendimento_indiv m"),
         QStringLiteral("         WHERE m.mes = :mes AND m.ano = :ano"),
         QStringLiteral("         ORDER BY m.cod DESC) mai"),
         QStringLiteral("  LEFT JOIN raca_cor rc ON (rc.cod = mai.raca_cor AND mai.raca_cor <> '')"),
         QStringLiteral("  LEFT JOIN estabelecimento_saude lt ON (lt.cod_cnes_dv = mai.local_tfd AND mai.local_tfd <> '')"),
         // The stored number against the table's text code, as it is written ("1" is not "01").
         QStringLiteral("  LEFT JOIN tratamento_tfd tt ON (tt.cod = CAST(mai.cod_tratamento_tfd AS VARCHAR(11)))"),
         QStringLiteral("  LEFT JOIN paciente p ON (p.cns = mai.cns_paciente AND mai.cns_paciente <> '')"),
         QStringLiteral("  LEFT JOIN voq_tipo_logradouro tl"),
         QStringLiteral("         ON (tl.cod_tipo_logradouro = p.cod_tipo_logradouro AND tl.dsc_situacao_registro = 'A')"),
         QStringLiteral("  LEFT JOIN voq_procedimento_servicoclass ps ON (ps.cod_procedimento = mai.procedimento"),
         QStringLiteral("         AND ps.cod_servico = mai.cod_servico AND ps.cod_classificacao = mai.cod_classificacao"),
         QStringLiteral("         AND mai.procedimento <> '')"),
         QStringLiteral("  LEFT JOIN voq_servico_classificacao sc"),
         QStringLiteral("         ON (sc.cod_servico = ps.cod_servico AND sc.cod_classificacao = ps.cod_classificacao)"),
         QStringLiteral(" ORDER BY mai.cod DESC")},
        competencia(mes, ano), [](const QSqlRecord& r) {
            using namespace campo;
            // By position, so this lambda depends on the order of the SELECT above: the 34 columns
            // of mai first, then the joined ones as Campo lists them.
            const auto valor = porPosicao(r);
            auto a = std::make_unique<TAtendimentoDaLista>();
            copiarComuns(valor, *a);
            copiarComplementos(valor, *a);
            a->setCodServico(valor(codServico));
            a->setCodClassificacao(valor(codClassificacao));
            // Unlike the other lists, this one leaves the code in RacaCor and gives the
            // description its own field.
            a->setRacaCor(valor(racaCor));
            a->descricaoRacaCor = valor(descRaca);
            a->nomeLocalidadeTfd = valor(nomeLocalTfd);
            a->descricaoTratamentoTfd = valor(descTratamentoTfd);
            a->descricaoServicoClassificacao = valor(dscClassificacao);
            // A null cod_paciente means that the left join found no patient with this CNS. The
            // patient is then not set, which differs from a patient whose address fields are
            // empty.
            if (!r.isNull(codPaciente))
                a->paciente = TAtendimentoDaLista::Paciente{
                    // The values are given by position and all are text, so two of them swapped
                    // would still compile.
                    valor(dscTipoLogradouro), valor(dscEndereco), valor(dscBairro), valor(numNumero),
                    valor(dscComplemento),    valor(numCep),      valor(numTelefone), valor(dscEmail)};
            return a;
        });
}

namespace {

// The row with the race description and the joins of the code tables.
const QStringList origemComDescricoes = {
    QStringLiteral("  FROM mapa_atendimento_indiv mai"),
    QStringLiteral("  LEFT JOIN raca_cor rc ON (rc.cod = mai.raca_cor)"),
    QStringLiteral("  LEFT JOIN estado_nutricional en ON (en.cod = CAST(mai.cod_est_nutricional AS VARCHAR(10)))"),
    QStringLiteral("  LEFT JOIN saida_paciente sp ON (sp.cod = CAST(mai.cod_saida_paciente AS VARCHAR(10)))"),
};

} // namespace

// Searches the month's rows by the filled fields of filtro, in ascending order of code and without
// a limit. The conditions are joined by AND, so each filled field narrows the result.
Lista<TAtendimentoIndividualizado> TFirebirdAtendimentoIndividualizadoDAO::consultarAtendimentosIndividualizados(
    int mes, int ano, const TAtendimentoIndividualizado& filtro)
{
    QStringList linhas = {QStringLiteral("SELECT mai.*, rc.descricao AS desc_raca")};
    linhas << origemComDescricoes << QStringLiteral(" WHERE mai.mes = :mes AND mai.ano = :ano");
    Parametros parametros = competencia(mes, ano);
    // The test is made on valor and the binding on ligado, because the two differ for the name.
    // Text is not trimmed here, so a filter of blanks counts as filled.
    const auto filtrar = [&](const QString& valor, const char* condicao, const char* nome, const QString& ligado) {
        if (valor.isEmpty())
            return;
        linhas << QStringLiteral("   AND ") + QLatin1String(condicao);
        parametros.emplace_back(QLatin1String(nome), ligado);
    };
    filtrar(filtro.getCnes(), "mai.cnes = :cnes", ":cnes", filtro.getCnes());
    filtrar(filtro.getCbo(), "mai.cbo = :cbo", ":cbo", filtro.getCbo());
    filtrar(filtro.getProcedimento(), "mai.procedimento = :procedimento", ":procedimento", filtro.getProcedimento());
    filtrar(filtro.getCnsProfissional(), "mai.cns_profissional = :cns_profissional", ":cns_profissional",
            filtro.getCnsProfissional());
    filtrar(filtro.getCodPrograma(), "mai.cod_programa = :cod_programa", ":cod_programa", filtro.getCodPrograma());
    // Finds the text anywhere in the name: ANA becomes %ANA% and also matches MARIANA. An empty
    // name would give %%, which is why filtrar tests the name itself and not this pattern. A % or
    // _ typed by the user works as a wildcard.
    filtrar(filtro.getNome(), "mai.nome LIKE :nome", ":nome", QLatin1Char('%') + filtro.getNome() + QLatin1Char('%'));
    linhas << QStringLiteral(" ORDER BY mai.cod");
    return lerLista<TAtendimentoIndividualizado>(linhas, parametros, [](const QSqlRecord& r) {
        auto a = std::make_unique<TAtendimentoIndividualizado>();
        // Only the common fields and the race are filled. The requested resources, nutrition,
        // outcome, TFD and service stay unset, although mai.* brings their columns.
        copiarComuns(porNome(r), *a);
        a->setRacaCor(texto(r, "desc_raca"));
        return a;
    });
}

// Loads one attendance with its odontology fields as well, which the lists do not fill. Gives
// nullptr when the code does not exist.
std::unique_ptr<TAtendimentoIndividualizado> TFirebirdAtendimentoIndividualizadoDAO::buscarAtendimentoIndividualizado(
    const QString& cod)
{
    // The race code needs the name cod_raca because mai.* already brings a column called cod.
    QStringList linhas = {QStringLiteral("SELECT mai.*, rc.descricao AS desc_raca, rc.cod AS cod_raca")};
    linhas << origemComDescricoes << QStringLiteral(" WHERE mai.cod = :cod")
           << QStringLiteral(" ORDER BY mai.cod, mai.cns_profissional");
    const auto registro = lerUmaLinha(linhas, {{QStringLiteral(":cod"), converterInteiro(cod.trimmed())}});
    if (!registro)
        return nullptr;
    const QSqlRecord& r = *registro;
    auto a = std::make_unique<TAtendimentoIndividualizado>();
    copiarComuns(porNome(r), *a);
    copiarComplementos(porNome(r), *a);
    a->setCodServico(texto(r, "cod_servico"));
    a->setCodClassificacao(texto(r, "cod_classificacao"));
    // Code and description share the field, joined by a hyphen: code 01 with description PARDA
    // reads 01-PARDA. The lists in this class hold only one of the two.
    a->setRacaCor(texto(r, "cod_raca") + QLatin1Char('-') + texto(r, "desc_raca"));
    a->setTipoTratamento(texto(r, "tipo_tratamento"));
    a->setTipoDemanda(texto(r, "tipo_demanda"));
    a->setDiagAltMucosa(texto(r, "diag_alt_mucosa"));
    a->setIsOdonto(texto(r, "is_odonto"));
    return a;
}

int TFirebirdAtendimentoIndividualizadoDAO::getNumRegistros(const QString& mes, const QString& ano)
{
    // The rows of the selection itself: a row that meets two parts is one row.
    QStringList linhas = {QStringLiteral("SELECT COUNT(*) AS num_registros FROM (")};
    linhas << selecaoBPAI(true) << QStringLiteral(")");
    return lerInteiro(linhas, competencia(mes, ano));
}

// Adds the codes of all the month's rows, including those outside the BPA-I, so it does not cover
// the same set as getNumRegistros. A month without rows gives a null SUM, which converts to 0.
qint64 TFirebirdAtendimentoIndividualizadoDAO::getSomaCodigos(const QString& mes, const QString& ano)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT SUM(mai.cod) AS soma FROM mapa_atendimento_indiv mai"),
                                       QStringLiteral(" WHERE mai.mes = :mes AND mai.ano = :ano")},
                                      competencia(mes, ano));
    return registro ? registro->value(QStringLiteral("soma")).toLongLong() : 0;
}

// Has no condition: it empties the table for all months and establishments. Use
// excluirAtendimentosDaCompetencia to clear a single month.
void TFirebirdAtendimentoIndividualizadoDAO::deletarTodosAtendimentosIndividualizados()
{
    executarEscrita({QStringLiteral("DELETE FROM mapa_atendimento_indiv")});
}

// Gives all the month's rows of one establishment in the order of their codes, odontology or not
// and whatever the instrument.
Lista<TAtendimentoIndividualizado> TFirebirdAtendimentoIndividualizadoDAO::buscarAtendimentosPorEstabelecimento(
    int mes, int ano, const QString& cnes)
{
    Parametros parametros = competencia(mes, ano);
    parametros.emplace_back(QStringLiteral(":cnes"), cnes);
    // The columns are named one by one so that age and quantity come back trimmed under their own
    // names. The list must hold every column that copiarComuns and copiarComplementos read.
    // Service and classification are not selected, and the reader below does not set them.
    QStringList linhas = {
        QStringLiteral("SELECT mai.cod, mai.cnes, mai.nome, mai.data_nascimento, TRIM(mai.idade) AS idade, mai.sexo,"),
        QStringLiteral("       mai.raca_cor, mai.etnia, mai.procedimento, mai.cid, mai.cbo,"),
        QStringLiteral("       TRIM(mai.quantidade) AS quantidade, mai.cns_profissional, mai.cns_paciente,"),
        QStringLiteral("       mai.num_autorizacao, mai.cod_municipio, mai.cod_programa, mai.cod_tipo_atendimento,"),
        QStringLiteral("       mai.mes, mai.ano, mai.cod_municipio_comp, mai.rec_solicitado_pc, mai.rec_solicitado_rd,"),
        QStringLiteral("       mai.rec_solicitado_cco, mai.rec_solicitado_uso, mai.rec_solicitado_ou,"),
        QStringLiteral("       mai.cod_est_nutricional, mai.cod_saida_paciente, mai.data_atendimento, mai.local_tfd,"),
        QStringLiteral("       mai.cod_tratamento_tfd, mai.qtd_sessoes_tfd, rc.descricao AS desc_raca")};
    linhas << origemComDescricoes
           << QStringLiteral(" WHERE mai.cnes = :cnes AND mai.mes = :mes AND mai.ano = :ano")
           << QStringLiteral(" ORDER BY mai.cod");
    return lerLista<TAtendimentoIndividualizado>(linhas, parametros, [](const QSqlRecord& r) {
        auto a = std::make_unique<TAtendimentoIndividualizado>();
        copiarComuns(porNome(r), *a);
        copiarComplementos(porNome(r), *a);
        a->setRacaCor(texto(r, "desc_raca"));
        return a;
    });
}

// Saves under the code the attendance already has: MATCHING (cod) updates the row with that code,
// or inserts one if there is none. Returns that code, or -1 for a null atendimento. For a new
// attendance that still needs a code, use inserirAtendimentoIndividualizado.
int TFirebirdAtendimentoIndividualizadoDAO::gravarAtendimentoIndividualizado(
    const TAtendimentoIndividualizado* atendimento)
{
    if (!atendimento)
        return -1;
    const int codigo = converterInteiro(atendimento->getCodigo().trimmed());
    ValoresGravacao v = valoresGravacao(*atendimento);
    // valoresGravacao leaves 0 as the key, so the real code must be set before the statement runs.
    v.parametros.front().second = codigo;
    QStringList linhas = instrucaoGravacao(QStringLiteral("UPDATE OR INSERT INTO"), v);
    linhas << QStringLiteral("MATCHING (cod)");
    emTransacaoDoDAO([&] { return executarSemConfirmar(linhas, v.parametros); });
    return codigo;
}

// Builds an INSERT that names every column, so its text is the same for all attendances, while the
// one in inserirAtendimentoIndividualizado varies with the optional fields. A column added to
// valoresGravacao must be added to this list at the same place.
TTransacaoFirebird::Escrita TFirebirdAtendimentoIndividualizadoDAO::insercao()
{
    // Every column, in the order valoresGravacao gives them.
    static const char* const colunas[] = {
        "cod", "cnes", "nome", "data_nascimento", "idade", "cod_servico", "cod_classificacao", "sexo", "raca_cor",
        "etnia", "procedimento", "cid", "cbo", "quantidade", "cns_profissional", "cns_paciente", "num_autorizacao",
        "cod_municipio", "cod_programa", "cod_tipo_atendimento", "mes", "ano", "cod_municipio_comp",
        "rec_solicitado_pc", "rec_solicitado_rd", "rec_solicitado_cco", "rec_solicitado_uso", "rec_solicitado_ou",
        "cod_est_nutricional", "cod_saida_paciente", "data_atendimento", "tipo_tratamento", "tipo_demanda",
        "diag_alt_mucosa", "is_odonto", "local_tfd", "cod_tratamento_tfd", "qtd_sessoes_tfd"};
    ValoresGravacao todas;
    for (const char* coluna : colunas) {
        // The first name is :codigo and not :cod, as instrucaoGravacao expects for the key. The
        // values stay empty because only the names are used here.
        todas.parametros.emplace_back(todas.parametros.empty() ? QStringLiteral(":codigo")
                                                               : QLatin1Char(':') + QLatin1String(coluna),
                                      QVariant());
    }
    QStringList nomes;
    for (const auto& [nome, valor] : todas.parametros)
        nomes << nome;
    // The names go along with the text in the order of its placeholders.
    return {instrucaoGravacao(QStringLiteral("INSERT INTO"), todas).join(QLatin1Char('\n')), nomes};
}

// The values that go with insercao, after the same checks as a save. The list leaves out the
// optional columns that are empty, so it can be shorter than the names insercao gives, and :codigo
// is still 0 until the caller sets it.
Parametros TFirebirdAtendimentoIndividualizadoDAO::valoresInsercao(const TAtendimentoIndividualizado& atendimento)
{
    return valoresGravacao(atendimento).parametros;
}

// Writes a new attendance under a code from the generator and returns that code; the code in
// atendimento is not used. A null atendimento gives -1. Checks and statement are done once before
// the transaction, as only the key changes between attempts.
int TFirebirdAtendimentoIndividualizadoDAO::inserirAtendimentoIndividualizado(
    const TAtendimentoIndividualizado* atendimento)
{
    if (!atendimento)
        return -1;
    ValoresGravacao v = valoresGravacao(*atendimento);
    const QStringList linhas = instrucaoGravacao(QStringLiteral("INSERT INTO"), v);
    return emTransacaoDoDAO([&] {
        // The loop has no condition of its own: it ends by returning the code or by an exception.
        // Only a duplicate key leads to another attempt, and the 50th one in a row is passed on;
        // any other error leaves at the first attempt.
        for (int tentativa = 1;; ++tentativa) {
            // From the generator: no other station, saving or importing, is handed this code.
            const auto codigo = static_cast<int>(reservarCodigos(geradorAtendimentos, maiorAtendimento()));
            v.parametros.front().second = codigo;
            try {
                executarSemConfirmar(linhas, v.parametros);
                return codigo;
            } catch (const ErroChaveDuplicada&) {
                // A row written under this code of its own meanwhile: it stays, and a new code is taken.
                if (tentativa == tentativasCodigo)
                    throw;
            }
        }
    });
}

// True as soon as the establishment has one row in the month, whatever its instrument. Rows of
// mapa_atendimento_consolidado are not looked at.
bool TFirebirdAtendimentoIndividualizadoDAO::isJaExisteRegistroParaOhEstabelecimentoDeSaudeIhCompetencia(
    const QString& cnes, const QString& mes, const QString& ano)
{
    Parametros parametros = competencia(mes, ano);
    parametros.emplace_back(QStringLiteral(":cnes"), cnes);
    return lerInteiro({QStringLiteral("SELECT COUNT(*) AS quantidade_atendimento FROM mapa_atendimento_indiv mai"),
                       QStringLiteral(" WHERE mai.cnes = :cnes AND mai.mes = :mes AND mai.ano = :ano")},
                      parametros)
           > 0;
}

// Removes the month's rows of all establishments, including odontology rows and those that only
// feed the BPA-C. Lines already consolidated for the month stay in their own table.
int TFirebirdAtendimentoIndividualizadoDAO::excluirAtendimentosDaCompetencia(const QString& mes, const QString& ano)
{
    return executarEscrita({QStringLiteral("DELETE FROM mapa_atendimento_indiv WHERE mes = :mes AND ano = :ano")},
                           competencia(mes, ano));
}
