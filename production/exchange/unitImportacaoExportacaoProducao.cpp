/*
 * Carries a month's attendances out to an XML file and back in. Counting, export and import are
 * handed to the DAO, and this code adds the error policy: count and export report unexpected
 * failures in a box, import leaves all telling to its caller. Reading is a pull loop:
 * TLeitorProducaoXML opens the file, each call of proximo fills one TAtendimentoXML, and
 * lerArquivoXML and contarAtendimentosDoArquivo only repeat that call until it gives false. The
 * position of a name in elementosAtendimento ties the XML to the Elemento index of its value.
 * Errors of the XML reader leave here as ErroArquivoProducao, so callers handle one type for a bad
 * file.
 */
#include "production/exchange/unitImportacaoExportacaoProducao.h"

#include "core/db/unitTransacaoFirebird.h"
#include "core/model/unitEntidade.h"
#include "production/model/unitImportacaoExportacaoProducaoDAO.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

// The operation of the DAO; on an exception the "Erro" box of this class,
// then the exception passes on to the handler, which tells what failed.
template <class F>
auto operacao(const char* nome, F&& passo)
{
    // The four handlers that only rethrow must stand before the one for std::exception.
    // ErroArquivoProducao and ErroProducaoJaImportada derive from it, and would otherwise bring up
    // the box for a refusal the caller words itself.
    try {
        return comDAO(&TDAOFactory::getImportacaoExportacaoProducaoDAO, std::forward<F>(passo));
    } catch (const EAbortoSilencioso&) {
        throw;
    } catch (const ErroArquivoProducao&) {
        throw;
    } catch (const ErroProducaoJaImportada&) {
        throw;
    } catch (const ErroBloqueio&) {
        throw;
    } catch (const std::exception& erro) {
        relatarFalha(EstiloFalha::CaixaErro, QStringLiteral("unitImportacaoExportacaoProducao.") + QLatin1String(nome),
                     erro);
        throw;
    }
}

// Only the text of the reader's error is kept. Being noreturn, it lets abrirProducao end in its
// handler without returning a value.
[[noreturn]] void falharLeitura(const ErroLeituraXML& erro)
{
    throw ErroArquivoProducao(erro.what());
}

std::unique_ptr<QIODevice> abrirProducao(const QString& arquivo)
{
    // The translation is needed here as well as in proximo: the file is opened in the
    // constructor's initializer list, before any try block of proximo is entered.
    try {
        return abrirArquivoXML(arquivo);
    } catch (const ErroLeituraXML& erro) {
        falharLeitura(erro);
    }
}

// The names of the children of an "atendimento" as the reader gives them, in UTF-8.
const std::vector<QByteArray>& nomesAtendimento()
{
    // Built on the first call and kept for the whole run, so the names are converted once and not
    // for each element read. The order is kept: index i here is index i of Elemento.
    static const std::vector<QByteArray> nomes = [] {
        std::vector<QByteArray> emUtf8;
        for (const QString& elemento : TImportacaoExportacaoProducao::elementosAtendimento())
            emUtf8.push_back(elemento.toUtf8());
        return emUtf8;
    }();
    return nomes;
}

bool chamado(std::string_view nome, const QByteArray& esperado)
{
    // Compares the bytes with their length, so neither side needs a terminating zero and nothing
    // is allocated. Upper and lower case differ.
    return nome == std::string_view(esperado.constData(), std::size_t(esperado.size()));
}

} // namespace

// The message names no unit; a caller that wants to tell which one reads it from cnes.
ErroProducaoJaImportada::ErroProducaoJaImportada(const QString& cnes)
    : std::runtime_error("A importação dos dados desta unidade para esta competência já foi realizada.")
    , cnes(cnes)
{
}

QString TAtendimentoXML::recurso(char tipo) const
{
    // The place of the letter in "PRCUO" is the index of its count: 'C' is found at offset 2 and
    // gives recursos[2]. strchr also finds the terminating zero when asked for '\0', which would
    // give index 5, past the array, hence the second test. An unknown letter gives an empty text.
    const char* posicao = std::strchr(tiposRecurso, tipo);
    return posicao && *posicao ? recursos[std::size_t(posicao - tiposRecurso)] : QString();
}

const QStringList& TImportacaoExportacaoProducao::elementosAtendimento()
{
    // The order must follow the enum Elemento, because lerAtendimento uses the position found here
    // as the index into valores: "quantidade" is at 22 in both. A new element goes into both at
    // the same place, before quantidadeElementos, which sizes the arrays.
    static const QStringList elementos = {
        QStringLiteral("cnes_estabelecimento"),
        QStringLiteral("cns_profissional"),
        QStringLiteral("cbo_profissional"),
        QStringLiteral("cns_paciente"),
        QStringLiteral("nome_paciente"),
        QStringLiteral("data_nascimento_paciente"),
        QStringLiteral("sexo_paciente"),
        QStringLiteral("codigo_raca_cor_paciente"),
        QStringLiteral("codigo_logradouro"),
        QStringLiteral("descricao_endereco"),
        QStringLiteral("bairro"),
        QStringLiteral("numero"),
        QStringLiteral("complemento"),
        QStringLiteral("cep"),
        QStringLiteral("codigo_municipio_paciente"),
        QStringLiteral("telefone"),
        QStringLiteral("email"),
        QStringLiteral("codigo_tipo_atendimento"),
        QStringLiteral("codigo_procedimento"),
        QStringLiteral("codigo_servico_classificacao"),
        QStringLiteral("codigo_estado_nutricional"),
        QStringLiteral("codigo_saida_paciente"),
        QStringLiteral("quantidade"),
        QStringLiteral("data_atendimento"),
        QStringLiteral("codigo_cid"),
        QStringLiteral("codigo_programa"),
        QStringLiteral("atendimentos_recurso"),
        QStringLiteral("num_autorizacao"),
        QStringLiteral("tfd_cnes_estabelecimento"),
        QStringLiteral("tfd_codigo_tipo_tratamento"),
        QStringLiteral("tfd_num_sessoes"),
        QStringLiteral("indicador_odontologia"),
        QStringLiteral("tipo_tratamento_odontologico"),
        QStringLiteral("tipo_demanda_odontologica"),
        QStringLiteral("diagnostico_alteracao_mucosa"),
    };
    return elementos;
}

QString TImportacaoExportacaoProducao::gerarNomeArquivoXMLDaProducao(const QString& flgCentralizadora,
                                                                    const QString& codMunicipio,
                                                                    const QString& nomeMunicipio, const QString& ano,
                                                                    const QString& mes)
{
    QString nome = nomeMunicipio;
    // One character for one, so the length stays: "A/B" becomes "A-B". Only the municipality's
    // name is treated; the code, year and month go into the file name as given.
    for (QChar& c : nome) {
        if (c.category() == QChar::Other_Control || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('-');
    }
    // A lower-case "s" counts too; any other flag, an empty one included, gives "VOQ_".
    const QString prefixo = flgCentralizadora.toUpper() == QLatin1String("S") ? QStringLiteral("VOE_")
                                                                              : QStringLiteral("VOQ_");
    return prefixo + codMunicipio + QLatin1Char('_') + nome + QLatin1Char('_') + ano + QLatin1Char('_') + mes
           + QStringLiteral(".xml");
}

int TImportacaoExportacaoProducao::contarAtendimentosDaCompetencia(const QString& mes, const QString& ano)
{
    // The name passed ends up in the error box after the unit's name, so it has to follow the
    // method if that is renamed.
    return operacao("contarAtendimentosDaCompetencia", [&](TImportacaoExportacaoProducaoDAO& dao) {
        return dao.contarAtendimentosDaCompetencia(mes, ano);
    });
}

int TImportacaoExportacaoProducao::gerarArquivoXMLDaProducaoAmbulatorial(const QString& mes, const QString& ano,
                                                                        const QString& arquivo,
                                                                        const ProgressoProducao& progresso)
{
    // Without a gauge, progresso is an empty std::function, and calling one of those throws;
    // whoever reports progress has to test it first.
    return operacao("gerarArquivoXMLDaProducaoAmbulatorial", [&](TImportacaoExportacaoProducaoDAO& dao) {
        return dao.gerarArquivoXMLDaProducaoAmbulatorial(mes, ano, arquivo, progresso);
    });
}

// The members are set up in the order the class declares them: the file is opened first, so one
// that cannot be opened raises its error before the size is asked.
TLeitorProducaoXML::TLeitorProducaoXML(const QString& arquivo)
    : leitor(abrirProducao(arquivo))
    , tamanho(QFileInfo(arquivo).size())
{
}

void TLeitorProducaoXML::repetido(const QString& elemento) const
{
    // proximo raises the counter before it reads an attendance, so the number told starts at 1.
    // The element's text is put in last, so a "%" in it is not taken for a placeholder.
    throw ErroArquivoProducao(QStringLiteral("Atendimento %1 do arquivo: o elemento \"%2\" aparece duas vezes. "
                                             "Nada foi importado.")
                                  .arg(atendimentos)
                                  .arg(elemento)
                                  .toStdString());
}

// The children of "atendimentos_recurso": each "atendimento_recurso" with its
// "tipo_recurso" and "quantidade", each type once.
void TLeitorProducaoXML::lerRecursos(TAtendimentoXML& atendimento)
{
    // One flag for each letter of tiposRecurso, fresh for each attendance: the same type may come
    // again in the next one.
    std::array<bool, 5> vistos{};
    while (leitor.proximoFilho()) {
        if (leitor.nome() != "atendimento_recurso") {
            // An element that is not wanted has to be passed over whole, since the next
            // proximoFilho would otherwise go into it and take its children for siblings.
            leitor.pular();
            continue;
        }
        QString tipo;
        QString quantidade;
        bool temTipo = false;
        bool temQuantidade = false;
        while (leitor.proximoFilho()) {
            const std::string_view nome = leitor.nome();
            // The pointer does two jobs: it is the flag to test and set, and it tells below which
            // of the two texts receives the value.
            bool* visto = nome == "tipo_recurso" ? &temTipo : nome == "quantidade" ? &temQuantidade : nullptr;
            if (!visto) {
                leitor.pular();
                continue;
            }
            if (*visto)
                repetido(QString::fromUtf8(nome.data(), qsizetype(nome.size())));
            *visto = true;
            (visto == &temTipo ? tipo : quantidade) = leitor.texto();
        }
        // A character outside Latin-1 turns into zero, and strchr then finds the terminator; the
        // next test drops it like any unknown type. A type of no or several characters, such as
        // "PR", gives null. The entry is then passed over together with its count.
        const char* posicao = tipo.size() == 1 ? std::strchr(TAtendimentoXML::tiposRecurso, tipo.at(0).toLatin1())
                                                : nullptr;
        if (!posicao || !*posicao)
            continue;
        const std::size_t indice = std::size_t(posicao - TAtendimentoXML::tiposRecurso);
        // The inner quotes close and reopen those of the message, which reads: o elemento
        // "atendimento_recurso" do tipo "P" aparece duas vezes.
        if (vistos[indice])
            repetido(QStringLiteral("atendimento_recurso\" do tipo \"%1").arg(tipo));
        vistos[indice] = true;
        atendimento.recursos[indice] = quantidade;
    }
}

// The attendance the reader stands on: its direct children are read (an
// element it does not know is passed over), each at most once.
void TLeitorProducaoXML::lerAtendimento(TAtendimentoXML& atendimento)
{
    const std::vector<QByteArray>& elementos = nomesAtendimento();
    std::array<bool, TAtendimentoXML::quantidadeElementos> vistos{};
    // The children usually come in their order: the next one is tried first.
    std::size_t esperado = 0;
    // After cns_profissional (1) the guess is 2, so cbo_profissional matches with one comparison.
    // If cns_paciente comes instead, the search from the start finds 3 and the guess moves on to
    // 4. After the last element the guess is 35, which the size test keeps from being used as an
    // index.
    while (leitor.proximoFilho()) {
        const std::string_view nome = leitor.nome();
        std::size_t indice = esperado;
        if (indice >= elementos.size() || !chamado(nome, elementos[indice]))
            indice = std::size_t(std::find_if(elementos.begin(), elementos.end(),
                                              [nome](const QByteArray& elemento) { return chamado(nome, elemento); })
                                 - elementos.begin());
        if (indice == elementos.size()) {
            // The guess is left alone here, so an unknown element between two known ones does not
            // cost a search.
            leitor.pular();
            continue;
        }
        if (vistos[indice])
            repetido(TImportacaoExportacaoProducao::elementosAtendimento().at(qsizetype(indice)));
        vistos[indice] = true;
        // The resources have children of their own, so they go into recursos; their place in
        // valores stays empty.
        if (indice == TAtendimentoXML::atendimentosRecurso)
            lerRecursos(atendimento);
        else
            atendimento.valores[indice] = leitor.texto();
        esperado = indice + 1;
    }
}

bool TLeitorProducaoXML::proximo(TAtendimentoXML& atendimento)
{
    // Once the end was reached or the XML reader failed, further calls give false without touching
    // the reader again.
    if (terminado)
        return false;
    try {
        // The root is entered on the first call, not in the constructor, so a wrong root is told
        // by proximo.
        if (!naRaiz) {
            leitor.proximoFilho();
            if (leitor.nome() != "atendimentos")
                throw ErroArquivoProducao(QStringLiteral("O elemento raiz do arquivo é \"%1\"; esperava-se \"atendimentos\".")
                                              .arg(QString::fromUtf8(leitor.nome().data(), qsizetype(leitor.nome().size())))
                                              .toStdString());
            naRaiz = true;
        }
        // Every child of the root is one attendance.
        if (leitor.proximoFilho()) {
            // lerAtendimento writes only the elements it meets. Without this reset a missing one
            // would keep the value of the attendance before, and lerArquivoXML hands back an
            // object it has just moved from.
            atendimento = TAtendimentoXML();
            ++atendimentos;
            lerAtendimento(atendimento);
            return true;
        }
        // The root ended: the rest of the file.
        leitor.proximoFilho();
    } catch (const ErroLeituraXML& erro) {
        terminado = true;
        // Text that is not well-formed XML is told with its line and column, so the user can find
        // the place; other reader errors keep their own text.
        if (erro.malformado)
            throw ErroArquivoProducao(
                QStringLiteral("%1 Linha %2, coluna %3.").arg(erro.falha).arg(erro.linha).arg(erro.coluna).toStdString());
        falharLeitura(erro);
    }
    // Reached only when the rest after the root was read without error, so false means that the
    // whole file was sound, not just that no attendance is left.
    terminado = true;
    return false;
}

double TLeitorProducaoXML::fracaoLida() const
{
    // 250 bytes read of 1000 give 0.25. An empty size counts as fully read, which avoids a
    // division by zero, and the cap keeps the share at 1 if more is read than the size taken at
    // opening.
    return tamanho > 0 ? std::min(1.0, double(leitor.lidos()) / double(tamanho)) : 1.0;
}

std::vector<TAtendimentoXML> TImportacaoExportacaoProducao::lerArquivoXML(const QString& arquivo)
{
    TLeitorProducaoXML leitor(arquivo);
    std::vector<TAtendimentoXML> lidos;
    // An error midway leaves through here and the list is lost with it: the caller gets all
    // attendances or none.
    for (TAtendimentoXML atendimento; leitor.proximo(atendimento);)
        lidos.push_back(std::move(atendimento));
    return lidos;
}

int TImportacaoExportacaoProducao::contarAtendimentosDoArquivo(const QString& arquivo)
{
    TLeitorProducaoXML leitor(arquivo);
    int atendimentos = 0;
    // Each attendance is parsed in full though only counted, so a file that lerArquivoXML would
    // refuse is refused here too. The field rules of problemaNoAtendimento are not applied.
    for (TAtendimentoXML atendimento; leitor.proximo(atendimento);)
        ++atendimentos;
    return atendimentos;
}

QString TImportacaoExportacaoProducao::problemaNoAtendimento(const TAtendimentoXML& x, int posicao,
                                                             const QString& mes, const QString& ano,
                                                             const CodigosCadastrados& codigos)
{
    using E = TAtendimentoXML;
    // Designated initializers must keep the order in which the struct declares its fields. A
    // missing element goes in as empty text, and the rules decide whether that is allowed. A month
    // or year that is no number becomes 0.
    const auto regra = verificarCamposAtendimento({.cnes = x.valor(E::cnesEstabelecimento),
                                                   .cnsProfissional = x.valor(E::cnsProfissional),
                                                   .cbo = x.valor(E::cboProfissional),
                                                   .cnsPaciente = x.valor(E::cnsPaciente),
                                                   .procedimento = x.valor(E::codigoProcedimento),
                                                   .codMunicipio = x.valor(E::codigoMunicipioPaciente),
                                                   .quantidade = x.valor(E::quantidade),
                                                   .dataAtendimento = x.valor(E::dataAtendimento),
                                                   .dataNascimento = x.valor(E::dataNascimentoPaciente),
                                                   .recursos = {x.recurso('P'), x.recurso('R'), x.recurso('C'),
                                                                x.recurso('U'), x.recurso('O')},
                                                   .sessoesTFD = x.valor(E::tfdNumSessoes),
                                                   .codigoLogradouro = x.valor(E::codigoLogradouro),
                                                   .numeroEndereco = x.valor(E::numero),
                                                   .telefone = x.valor(E::telefone)},
                                                  mes.toInt(), ano.toInt(), codigos);
    if (!regra)
        return {};
    return QStringLiteral("Atendimento %1 do arquivo: %2. Nada foi importado.").arg(posicao).arg(regra->texto);
}

int TImportacaoExportacaoProducao::importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal(
    const QString& arquivo, const ProgressoProducao& progresso, const QString& codMunicipio, const QString& mes,
    const QString& ano)
{
    // No box here: the page tells the refusal once, in its own words.
    return comDAO(&TDAOFactory::getImportacaoExportacaoProducaoDAO, [&](TImportacaoExportacaoProducaoDAO& dao) {
        // Municipality comes before month and year here, unlike in the export; all are QString, so
        // the compiler would not notice a swap. The number given back is not the rows stored but
        // the attendances whose indigenous patient lacks an ethnicity.
        return dao.importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal(arquivo, progresso, codMunicipio, mes,
                                                                                ano);
    });
}
