#include "production/firebird/unitFirebirdImportacaoExportacaoProducaoDAO.h"

#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "production/exchange/unitEscritorProducaoXML.h"
#include "production/firebird/unitFirebirdAtendimentoIndividualizadoDAO.h"
#include "production/firebird/unitFirebirdCodigosCadastrados.h"
#include "production/firebird/unitFirebirdPacienteDAO.h"
#include "production/model/unitPaciente.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>

#include <algorithm>
#include <exception>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace {

using E = TAtendimentoXML;

// How many codes an attendance tries before its failure is passed on.
constexpr int tentativasCodigo = 50;

// Columns of the export's statement, by position.
enum Coluna {
    cnes, cnsProfissional, cbo, cnsPaciente, nome, dataNascimento, sexo, racaCor, codigoLogradouro, endereco,
    bairro, numero, complemento, cep, codigoMunicipioPaciente, telefone, email, tipoAtendimento, procedimento,
    codServico, codClassificacao, estadoNutricional, saidaPaciente, quantidade, dataAtendimento, cid, programa,
    recursoP, recursoR, recursoC, recursoU, recursoO, numAutorizacao, tfdCnes, tfdTratamento, tfdSessoes,
    isOdonto, tipoTratamento, tipoDemanda, diagAltMucosa, codigoAtendimento,
};

// A patient's CEP or phone that cannot travel: the export stops, naming the
// attendance, so the register can be corrected first.
[[noreturn]] void recusarValor(const QString& campo, const QString& valor, const QString& algarismos,
                               const QString& atendimento, const QString& cns)
{
    throw std::runtime_error(QStringLiteral("O %1 \"%2\" do paciente %3 (atendimento %4) não tem %5 algarismos. "
                                            "Corrija-o no cadastro do paciente e exporte de novo.")
                                 .arg(campo, valor, cns, atendimento, algarismos)
                                 .toStdString());
}

// The digits of the stored CEP as digits 1-5, "-", digits 6-8; empty without a CEP.
QString formatarCep(const QString& valor, const QString& atendimento, const QString& cns)
{
    const QString cep = algarismosDe(valor);
    if (cep.isEmpty() && valor.trimmed().isEmpty())
        return QString();
    if (cep.size() != 8)
        recusarValor(QStringLiteral("CEP"), valor, QStringLiteral("8"), atendimento, cns);
    return cep.left(5) + QLatin1Char('-') + cep.mid(5);
}

// The digits of the stored phone as the area code, a blank, then the number
// with a hyphen before its last four digits: "dd dddd-dddd" for 10 digits,
// "dd ddddd-dddd" for a mobile's 11; empty without a phone.
QString formatarTelefone(const QString& valor, const QString& atendimento, const QString& cns)
{
    const QString telefone = algarismosDe(valor);
    if (telefone.isEmpty() && valor.trimmed().isEmpty())
        return QString();
    if (telefone.size() != 10 && telefone.size() != 11)
        recusarValor(QStringLiteral("telefone"), valor, QStringLiteral("10 nem 11"), atendimento, cns);
    return telefone.left(2) + QLatin1Char(' ') + telefone.mid(2, telefone.size() - 6) + QLatin1Char('-')
           + telefone.right(4);
}

// A code that the entry pages write as 0 for "none" travels empty.
QString vazioSeZero(const QString& valor)
{
    return valor == QLatin1String("0") ? QString() : valor;
}

// The other way: an empty code of the file is the 0 that left the station.
QString zeroSeVazio(const QString& valor)
{
    return valor.isEmpty() ? QStringLiteral("0") : valor;
}

// The age the entry page gives the attendance: whole years from the birth
// date to the attendance's date (to today for an attendance without a date);
// "0" without a birth date, none for a birth after the attendance. A date
// that does not exist is left to the save, which refuses it.
QString idadeNoAtendimento(const QString& nascimento, const QString& atendimento)
{
    if (nascimento.isEmpty())
        return QStringLiteral("0");
    QDate data = lerDataDDMMAAAA(atendimento);
    if (!data.isValid())
        data = Plataforma::atual().agora().date();
    const int anos = calcularIdadeEmAnos(lerDataDDMMAAAA(nascimento), data);
    return anos < 0 ? QString() : QString::number(anos);
}

// The attendance record of one "atendimento" of the file.
TAtendimentoIndividualizado atendimentoDoArquivo(const TAtendimentoXML& x, const QString& codMunicipio,
                                                 const QString& mes, const QString& ano)
{
    TAtendimentoIndividualizado a;
    a.setCnes(x.valor(E::cnesEstabelecimento));
    a.setCnsProfissional(x.valor(E::cnsProfissional));
    a.setCbo(x.valor(E::cboProfissional));
    a.setCnsPaciente(x.valor(E::cnsPaciente));
    a.setNome(x.valor(E::nomePaciente));
    a.setDataNascimento(x.valor(E::dataNascimentoPaciente));
    a.setSexo(x.valor(E::sexoPaciente));
    a.setRacaCor(x.valor(E::codigoRacaCorPaciente));
    a.setCodTipoAtendimento(x.valor(E::codigoTipoAtendimento));
    a.setProcedimento(x.valor(E::codigoProcedimento));
    const QString servicoClassificacao = x.valor(E::codigoServicoClassificacao);
    const qsizetype barra = servicoClassificacao.indexOf(QLatin1Char('/'));
    a.setCodServico(barra < 0 ? servicoClassificacao : servicoClassificacao.left(barra));
    a.setCodClassificacao(barra < 0 ? QString() : servicoClassificacao.mid(barra + 1));
    a.setCodEstNutricional(zeroSeVazio(x.valor(E::codigoEstadoNutricional)));
    a.setCodSaidaPaciente(zeroSeVazio(x.valor(E::codigoSaidaPaciente)));
    a.setQuantidade(x.valor(E::quantidade));
    a.setDataAtendimento(x.valor(E::dataAtendimento));
    a.setCid(x.valor(E::codigoCid));
    a.setCodPrograma(x.valor(E::codigoPrograma));
    a.setRecSolicitadoPc(x.recurso('P'));
    a.setRecSolicitadoRd(x.recurso('R'));
    a.setRecSolicitadoCco(x.recurso('C'));
    a.setRecSolicitadoUso(x.recurso('U'));
    a.setRecSolicitadoOu(x.recurso('O'));
    a.setNumAutorizacao(x.valor(E::numAutorizacao));
    a.setLocalTfd(x.valor(E::tfdCnesEstabelecimento));
    a.setCodTratamentoTfd(zeroSeVazio(x.valor(E::tfdCodigoTipoTratamento)));
    a.setQtdSessoesTfd(x.valor(E::tfdNumSessoes));
    a.setIsOdonto(x.valor(E::indicadorOdontologia) == QLatin1String("N") ? QStringLiteral("0")
                                                                                        : QStringLiteral("1"));
    a.setTipoTratamento(x.valor(E::tipoTratamentoOdontologico));
    a.setTipoDemanda(x.valor(E::tipoDemandaOdontologica));
    const QString mucosa = x.valor(E::diagnosticoAlteracaoMucosa);
    a.setDiagAltMucosa(mucosa == QLatin1String("S")   ? QStringLiteral("1")
                       : mucosa == QLatin1String("N") ? QStringLiteral("0")
                                                      : QString());
    a.setMes(mes);
    a.setAno(ano);
    a.setCodMunicipioComp(codMunicipio);
    // The entry page's rule: the station's municipality when none is given.
    const QString municipio = x.valor(E::codigoMunicipioPaciente).trimmed();
    a.setCodMunicipio(municipio.isEmpty() ? codMunicipio : municipio);
    a.setIdade(idadeNoAtendimento(a.getDataNascimento(), a.getDataAtendimento()));
    return a;
}

// The patient of an attendance of the file (no ethnicity: the file has none).
TPaciente pacienteDoArquivo(const TAtendimentoXML& x, const TAtendimentoIndividualizado& a)
{
    TPaciente p;
    p.getTipoLogradouro().setCodigo(x.valor(E::codigoLogradouro));
    // The patient's own municipality, none when the file gives none.
    p.getMunicipio().setCodigo(x.valor(E::codigoMunicipioPaciente));
    p.setNome(a.getNome());
    p.setCNS(a.getCnsPaciente());
    p.setDataNascimento(a.getDataNascimento());
    p.setSexo(a.getSexo());
    p.setRacaCor(a.getRacaCor());
    p.setEndereco(x.valor(E::descricaoEndereco));
    p.setBairro(x.valor(E::bairro));
    p.setNumero(x.valor(E::numero));
    p.setComplemento(x.valor(E::complemento));
    p.setCEP(algarismosDe(x.valor(E::cep)));
    p.setTelefone(algarismosDe(x.valor(E::telefone)));
    p.setEmail(x.valor(E::email));
    return p;
}

// The texts of an attendance of the file and the columns they are stored in
// (the attendance's or its patient's).
struct TextoArmazenado {
    E::Elemento elemento;
    const char* tabela;
    const char* coluna;
};
constexpr TextoArmazenado textosArmazenados[] = {
    {E::nomePaciente, "MAPA_ATENDIMENTO_INDIV", "NOME"},
    {E::nomePaciente, "PACIENTE", "NOME"},
    {E::sexoPaciente, "MAPA_ATENDIMENTO_INDIV", "SEXO"},
    {E::codigoRacaCorPaciente, "MAPA_ATENDIMENTO_INDIV", "RACA_COR"},
    {E::descricaoEndereco, "PACIENTE", "DSC_ENDERECO"},
    {E::bairro, "PACIENTE", "DSC_BAIRRO"},
    {E::complemento, "PACIENTE", "DSC_COMPLEMENTO"},
    {E::email, "PACIENTE", "DSC_EMAIL"},
    {E::codigoTipoAtendimento, "MAPA_ATENDIMENTO_INDIV", "COD_TIPO_ATENDIMENTO"},
    {E::codigoCid, "MAPA_ATENDIMENTO_INDIV", "CID"},
    {E::codigoPrograma, "MAPA_ATENDIMENTO_INDIV", "COD_PROGRAMA"},
    {E::numAutorizacao, "MAPA_ATENDIMENTO_INDIV", "NUM_AUTORIZACAO"},
    {E::tfdCnesEstabelecimento, "MAPA_ATENDIMENTO_INDIV", "LOCAL_TFD"},
    {E::tipoTratamentoOdontologico, "MAPA_ATENDIMENTO_INDIV", "TIPO_TRATAMENTO"},
    {E::tipoDemandaOdontologica, "MAPA_ATENDIMENTO_INDIV", "TIPO_DEMANDA"},
};

// The most characters each text of an attendance may have: that of the
// narrowest column it is stored in.
std::vector<std::pair<E::Elemento, int>> largurasDosTextos()
{
    QHash<QString, QHash<QString, int>> porTabela;
    std::vector<std::pair<E::Elemento, int>> larguras;
    for (const TextoArmazenado& texto : textosArmazenados) {
        const QString tabela = QLatin1String(texto.tabela);
        if (!porTabela.contains(tabela))
            porTabela.insert(tabela, largurasDeTexto(tabela));
        const int largura = porTabela.value(tabela).value(QLatin1String(texto.coluna));
        const auto mesmo = std::find_if(larguras.begin(), larguras.end(),
                                        [&](const auto& par) { return par.first == texto.elemento; });
        if (mesmo == larguras.end())
            larguras.emplace_back(texto.elemento, largura);
        else
            mesmo->second = std::min(mesmo->second, largura);
    }
    return larguras;
}

// The first text of the attendance longer than its column, told as the
// import tells a broken rule; empty when every one fits.
QString problemaDeLargura(const TAtendimentoXML& x, int posicao, const std::vector<std::pair<E::Elemento, int>>& larguras)
{
    for (const auto& [elemento, largura] : larguras) {
        const QString& valor = x.valor(elemento);
        if (largura > 0 && valor.size() > largura)
            return QStringLiteral("Atendimento %1 do arquivo: \"%2\" tem %3 caracteres, o máximo é %4. Nada foi importado.")
                .arg(posicao)
                .arg(TImportacaoExportacaoProducao::elementosAtendimento().at(elemento))
                .arg(valor.size())
                .arg(largura);
    }
    return {};
}

// The gauge's end while a file is read: the attendances the whole file would
// hold at the size the ones read so far take, never fewer than those.
int totalPrevisto(int lidos, double fracaoLida)
{
    if (fracaoLida <= 0)
        return lidos;
    return int(std::clamp(lidos / fracaoLida, double(lidos), double(std::numeric_limits<int>::max())));
}

// What refuses a production file being imported, the first of each kind,
// told at its end in the order a check of the whole file before any write
// would tell them (the file's own faults, which the reader raises at once,
// come before all of them).
struct RecusaDoArquivo {
    // The first attendance that breaks a field rule.
    QString problema;
    // The units whose production of the competence is stored here already.
    QStringList jaImportadas;
    // The first save that failed.
    std::exception_ptr falha;

    // Nothing refused so far: the attendance read may be written.
    bool gravando() const { return problema.isEmpty() && jaImportadas.isEmpty() && !falha; }

    // The save of the attendance at `posicao` failed with what is being handled.
    void registrarFalha(int posicao)
    {
        try {
            throw;
        } catch (const ErroProducaoJaImportada& erro) {
            jaImportadas << erro.cnes;
        } catch (const ErroBloqueio&) {
            falha = std::current_exception();
        } catch (const ErroBanco& erro) {
            // What the database said is for the log; the user is told which attendance.
            registrarNoLogDeErros(QStringLiteral("unitImportacaoExportacaoProducao"),
                                  QStringLiteral("importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal"),
                                  QStringLiteral("Atendimento %1 do arquivo: %2").arg(posicao).arg(QString::fromUtf8(erro.what())));
            falha = std::make_exception_ptr(std::runtime_error(
                QStringLiteral("O atendimento %1 do arquivo não pôde ser gravado (o motivo está no erro.log). Nada "
                               "foi importado.")
                    .arg(posicao)
                    .toStdString()));
        } catch (const std::exception& erro) {
            falha = std::make_exception_ptr(std::runtime_error(
                QStringLiteral("Atendimento %1 do arquivo: %2").arg(posicao).arg(QString::fromUtf8(erro.what()))
                    .toStdString()));
        }
    }

    // Raises the refusal of a file of `lidos` attendances, if any.
    void exigirAceito(int lidos) const
    {
        if (lidos == 0)
            throw ErroArquivoProducao("O arquivo não contém atendimentos.");
        if (!problema.isEmpty())
            throw ErroArquivoProducao(problema.toStdString());
        if (!jaImportadas.isEmpty())
            throw ErroProducaoJaImportada(*std::min_element(jaImportadas.cbegin(), jaImportadas.cend()));
        if (falha)
            std::rethrow_exception(falha);
    }
};

// The :mes and :ano of the competence's statements.
Parametros parametrosCompetencia(const QString& mes, const QString& ano)
{
    return {{QStringLiteral(":mes"), converterInteiro(mes.trimmed())},
            {QStringLiteral(":ano"), converterInteiro(ano.trimmed())}};
}

} // namespace

QStringList TFirebirdImportacaoExportacaoProducaoDAO::instrucaoExportacao()
{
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
        QStringLiteral("       mai.diag_alt_mucosa AS diagnostico_alteracao_mucosa, mai.cod"),
        QStringLiteral("  FROM mapa_atendimento_indiv mai"),
        QStringLiteral("  LEFT JOIN paciente p ON (p.cns = mai.cns_paciente)"),
        QStringLiteral(" WHERE mai.mes = :mes AND mai.ano = :ano"),
        // A register that holds a CNS twice gives an attendance twice, its
        // rows one after the other: the reader keeps the first.
        QStringLiteral(" ORDER BY mai.cod, p.cod"),
    };
}

int TFirebirdImportacaoExportacaoProducaoDAO::contarAtendimentosDaCompetencia(const QString& mes, const QString& ano)
{
    return lerInteiro({QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv mai"),
                       QStringLiteral(" WHERE mai.mes = :mes AND mai.ano = :ano")},
                      parametrosCompetencia(mes, ano));
}

int TFirebirdImportacaoExportacaoProducaoDAO::gerarArquivoXMLDaProducaoAmbulatorial(
    const QString& mes, const QString& ano, const QString& arquivo, const ProgressoProducao& progresso)
{
    const Parametros competencia = parametrosCompetencia(mes, ano);
    const int total = contarAtendimentosDaCompetencia(mes, ano);
    if (progresso)
        progresso(0, total);

    // Written beside and put in place only when whole: a failure leaves no file.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        throw std::runtime_error(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                     .arg(QDir::toNativeSeparators(arquivo), saida.errorString())
                                     .toStdString());
    // The file carries the patients' data: for the user only.
    saida.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TEscritorProducaoXML escritor(saida);
    TAtendimentoXML x;
    int feitos = 0;
    QString anterior;
    // Read by position from what the client library fetched: a competence
    // holds tens of thousands of rows.
    percorrerPorPosicao(instrucaoExportacao(), competencia, [&](const TLeituraFirebird::Linha& q) {
        const auto valor = [&q](Coluna coluna) { return q.texto(coluna); };
        QString codigo = valor(codigoAtendimento);
        if (codigo == anterior)
            return;
        anterior = std::move(codigo);
        const auto elemento = [&x](E::Elemento indice, QString texto) { x.valores[indice] = std::move(texto); };
        elemento(E::cnesEstabelecimento, valor(cnes));
        elemento(E::cnsProfissional, valor(cnsProfissional));
        elemento(E::cboProfissional, valor(cbo));
        elemento(E::cnsPaciente, valor(cnsPaciente));
        elemento(E::nomePaciente, valor(nome));
        elemento(E::dataNascimentoPaciente, valor(dataNascimento));
        elemento(E::sexoPaciente, valor(sexo));
        elemento(E::codigoRacaCorPaciente, valor(racaCor));
        elemento(E::codigoLogradouro, valor(codigoLogradouro));
        elemento(E::descricaoEndereco, valor(endereco));
        elemento(E::bairro, valor(bairro));
        elemento(E::numero, valor(numero));
        elemento(E::complemento, valor(complemento));
        elemento(E::cep, formatarCep(valor(cep), anterior, valor(cnsPaciente)));
        elemento(E::codigoMunicipioPaciente, valor(codigoMunicipioPaciente));
        elemento(E::telefone, formatarTelefone(valor(telefone), anterior, valor(cnsPaciente)));
        elemento(E::email, valor(email));
        elemento(E::codigoTipoAtendimento, valor(tipoAtendimento));
        elemento(E::codigoProcedimento, valor(procedimento));
        elemento(E::codigoServicoClassificacao, q.nula(codServico) || q.nula(codClassificacao)
                         ? QString()
                         : valor(codServico) + QLatin1Char('/') + valor(codClassificacao));
        elemento(E::codigoEstadoNutricional, vazioSeZero(valor(estadoNutricional)));
        elemento(E::codigoSaidaPaciente, vazioSeZero(valor(saidaPaciente)));
        elemento(E::quantidade, valor(quantidade));
        elemento(E::dataAtendimento, valor(dataAtendimento));
        elemento(E::codigoCid, valor(cid));
        elemento(E::codigoPrograma, valor(programa));
        const Coluna recursos[] = {recursoP, recursoR, recursoC, recursoU, recursoO};
        for (std::size_t tipo = 0; tipo < x.recursos.size(); ++tipo)
            x.recursos[tipo] = valor(recursos[tipo]);
        elemento(E::numAutorizacao, valor(numAutorizacao));
        elemento(E::tfdCnesEstabelecimento, valor(tfdCnes));
        elemento(E::tfdCodigoTipoTratamento, vazioSeZero(valor(tfdTratamento)));
        elemento(E::tfdNumSessoes, valor(tfdSessoes));
        elemento(E::indicadorOdontologia, valor(isOdonto) == QLatin1String("0") ? QStringLiteral("N") : QStringLiteral("S"));
        elemento(E::tipoTratamentoOdontologico, valor(tipoTratamento));
        elemento(E::tipoDemandaOdontologica, valor(tipoDemanda));
        const QString mucosa = valor(diagAltMucosa);
        elemento(E::diagnosticoAlteracaoMucosa, mucosa == QLatin1String("1")   ? QStringLiteral("S")
                     : mucosa == QLatin1String("0") ? QStringLiteral("N")
                                                    : QString());
        escritor.escreverAtendimento(x);
        ++feitos;
        if (progresso)
            progresso(feitos, total);
    });
    escritor.terminar();
    if (!saida.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(QDir::toNativeSeparators(arquivo), causaFalhaGravacao(saida))
                                     .toStdString());
    return feitos;
}

bool TFirebirdImportacaoExportacaoProducaoDAO::producaoJaImportada(const QString& cnes, int gravados,
                                                                  const Parametros& competencia)
{
    Parametros parametros = competencia;
    parametros.emplace_back(QStringLiteral(":cnes"), cnes);
    return lerInteiroNaTransacao({QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv mai"),
                                  QStringLiteral(" WHERE mai.cnes = :cnes AND mai.mes = :mes AND mai.ano = :ano")},
                                 parametros)
           > gravados;
}

int TFirebirdImportacaoExportacaoProducaoDAO::importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal(
    const QString& arquivo, const ProgressoProducao& progresso, const QString& codMunicipio, const QString& mes,
    const QString& ano)
{
    if (progresso)
        progresso(0, 0);
    const Parametros competencia = parametrosCompetencia(mes, ano);
    TFirebirdPacienteDAO pacientes;
    TLeitorProducaoXML leitor(arquivo);
    const std::vector<std::pair<E::Elemento, int>> larguras = largurasDosTextos();
    // The registers' codes once, not a query an attendance.
    const CodigosCarregados cadastrados = TFirebirdCodigosCadastrados().ler();

    // Everything below runs in one transaction and reads inside it: the check
    // of each unit, the highest codes and the known patients see what other
    // stations committed and what this import wrote, and stand or fall with
    // its rows. The file is read once, each attendance checked and written as
    // it comes; after the first refusal the rest is only read, and the
    // refusal told at the end rolls back what was written.
    return emUmaTransacao([&] {
        // The units met so far, each with the attendances written of it: the check sees them too.
        QHash<QString, int> gravadosPorUnidade;
        // A unit met again after a duplicate code: another station may have imported it meanwhile.
        const auto unidadeJaImportada = [&]() -> std::optional<QString> {
            for (auto u = gravadosPorUnidade.cbegin(); u != gravadosPorUnidade.cend(); ++u)
                if (producaoJaImportada(u.key(), u.value(), competencia))
                    return u.key();
            return std::nullopt;
        };
        // Codes from the generators, a block at a time: a station saving
        // meanwhile is never handed one of them, nor this import one of its.
        TCodigosNovos codigosAtendimento(*this, TFirebirdAtendimentoIndividualizadoDAO::geradorAtendimentos,
                                         TFirebirdAtendimentoIndividualizadoDAO::maiorAtendimento());
        TCodigosNovos codigosPaciente = pacientes.codigosNovos();
        TFirebirdPacienteDAO::CNSConhecidos conhecidos = pacientes.cnsCadastrados();
        // Prepared once for the whole file.
        TTransacaoFirebird::Escrita insercao = TFirebirdAtendimentoIndividualizadoDAO::insercao();
        // The indigenous attendances whose patient has no ethnicity: the file
        // has none, and the BPA-I refuses them until the register has one.
        int semEtnia = 0;
        const auto gravar = [&](const TAtendimentoXML& x) {
            TAtendimentoIndividualizado a = atendimentoDoArquivo(x, codMunicipio, mes, ano);
            if (!a.getCnsPaciente().isEmpty()) {
                // A known patient is never changed; the code counts on for him too.
                if (!pacientes.inserirSeNovo(pacienteDoArquivo(x, a), codigosPaciente, conhecidos))
                    codigosPaciente.proximo();
                if (a.getRacaCor().trimmed() == QLatin1String("05")
                    && lerInteiroNaTransacao({QStringLiteral("SELECT COUNT(*) FROM paciente p WHERE p.cns = :cns"),
                                              QStringLiteral("   AND TRIM(p.etnia) <> ''")},
                                             {{QStringLiteral(":cns"), a.getCnsPaciente()}})
                           == 0)
                    ++semEtnia;
            }
            Parametros valores = TFirebirdAtendimentoIndividualizadoDAO::valoresInsercao(a);
            for (int tentativa = 1;; ++tentativa) {
                valores.front().second = codigosAtendimento.proximo();
                try {
                    executarSemConfirmar(insercao, valores);
                    ++gravadosPorUnidade[a.getCnes()];
                    break;
                } catch (const ErroChaveDuplicada&) {
                    // A row written under this code of its own meanwhile; a
                    // unit another station imported is seen now.
                    if (const std::optional<QString> cnes = unidadeJaImportada())
                        throw ErroProducaoJaImportada(*cnes);
                    if (tentativa == tentativasCodigo)
                        throw;
                }
            }
        };

        RecusaDoArquivo recusa;
        int lidos = 0;
        for (TAtendimentoXML x; leitor.proximo(x);) {
            const int posicao = ++lidos;
            const QString& cnes = x.valor(E::cnesEstabelecimento);
            if (!gravadosPorUnidade.contains(cnes)) {
                gravadosPorUnidade.insert(cnes, 0);
                if (producaoJaImportada(cnes, 0, competencia))
                    recusa.jaImportadas << cnes;
            }
            if (recusa.problema.isEmpty())
                recusa.problema = TImportacaoExportacaoProducao::problemaNoAtendimento(x, posicao, mes, ano, cadastrados);
            if (recusa.problema.isEmpty())
                recusa.problema = problemaDeLargura(x, posicao, larguras);
            if (recusa.gravando()) {
                try {
                    gravar(x);
                } catch (const std::exception&) {
                    recusa.registrarFalha(posicao);
                }
            }
            if (progresso)
                progresso(posicao, totalPrevisto(posicao, leitor.fracaoLida()));
        }
        // Its rows written, each unit is looked at once more: another station
        // that stored rows of it meanwhile (its codes never meet this
        // import's) has imported or typed its production.
        if (recusa.gravando())
            if (const std::optional<QString> cnes = unidadeJaImportada())
                recusa.jaImportadas << *cnes;
        recusa.exigirAceito(lidos);
        return semEtnia;
    });
}
