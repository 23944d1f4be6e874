/*
 * Turns files of requisition ranges into lists and decides whether the ranges can be stored. The
 * two XML readers share lerFilhosDaRaiz, which hands the texts of each matching child to a
 * callback that builds the object; the quota text takes a separate path, cut at fixed columns.
 * Reading does not judge values: an absent or malformed number gets into the list, and the
 * conferir functions are what refuse it, so they belong between reading and storing. Both reduce
 * their lists to plain range pointers and end in conferirFaixas.
 */
#include "requisitions/exchange/unitArquivosFaixa.h"

#include "core/platform/unitLeituraXML.h"
#include "core/platform/unitUteis.h"

#include <QFile>
#include <QHash>
#include <QTextStream>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <stdexcept>

namespace {

// For every child of the root named `elemento`, its child elements' texts by
// name, handed to receber. The file is refused whole (ErroLeituraXML) at its
// first fault: what the reading policy refuses, XML that is not well-formed,
// anything after the root, or a value given twice in one range.
void lerFilhosDaRaiz(const QString& arquivo, const QString& elemento,
                     const std::function<void(const QHash<QString, QString>&)>& receber)
{
    TLeitorXML leitor(arquivo);
    if (!leitor.proximoFilho())
        throw ErroLeituraXML(QStringLiteral("O arquivo não tem elemento raiz."), true);
    int posicao = 0;
    while (leitor.proximoFilho()) {
        // Other children are skipped with everything inside them, so an element of the wanted name
        // nested deeper is not taken for a range. They do not count in posicao either, which
        // numbers ranges only.
        if (leitor.xml().name() != elemento) {
            leitor.pular();
            continue;
        }
        ++posicao;
        QHash<QString, QString> valores;
        while (leitor.proximoFilho()) {
            const QString nome = leitor.xml().name().toString();
            // Tested before the insert because QHash::insert would silently replace the first
            // value with the second. It covers elements that no reader uses as well.
            if (valores.contains(nome))
                throw ErroLeituraXML(QStringLiteral("A faixa %1 do arquivo traz o elemento \"%2\" mais de uma vez.")
                                         .arg(posicao)
                                         .arg(nome.left(40)));
            valores.insert(nome, leitor.texto());
        }
        // Ranges are handed over before the rest of the file is read. A later fault still leaves
        // no partial result, since the exception discards the list local to the calling reader.
        receber(valores);
    }
    // Nothing may follow the root but the end of the document.
    while (!leitor.xml().atEnd())
        leitor.proximo();
    // atEnd() is also true once the XML reader has stopped at an error, so the end of the loop
    // alone does not prove that the document was whole.
    leitor.verificar();
}

// Fills what both kinds of file share; the validity is left to lerArquivoFaixaRequisicao. An
// element missing from the hash gives an empty text here, not an error.
TFaixaRequisicao faixaLida(const QHash<QString, QString>& valores)
{
    TFaixaRequisicao faixa;
    faixa.setCodigo(QStringLiteral("0"));
    faixa.setRequisicaoInicial(valores.value(QStringLiteral("requisicao_inicial")));
    faixa.setRequisicaoFinal(valores.value(QStringLiteral("requisicao_final")));
    faixa.setTipRequisicao(valores.value(QStringLiteral("tip_requisicao")));
    faixa.setCompetencia(valores.value(QStringLiteral("competencia")));
    return faixa;
}

// A line of the quota file: the name after "<" (characters 2 on), where its
// value starts (1-based) and how long the value is.
struct CampoCota {
    const char* nome;
    int inicio;
    int tamanho;
};
// The start follows from the length of the name: "<", the name and ">" come first, so req_final (9
// letters) has its value at 1 + 9 + 1 + 1 = 12. The order of the entries is the order of the
// columns in CotaRequisicao.
const CampoCota camposCota[] = {
    {"cod_municipio", 16, 6}, {"competencia", 14, 6}, {"tip_requisicao", 17, 1},
    {"serie_requisicao", 19, 1}, {"req_inicial", 14, 8}, {"req_final", 12, 8},
};

// A number of the range files: 8 digits, the last the check digit of the seven before.
bool numeroValido(const QString& numero)
{
    return numero.size() == 8 && validarDigitoMod11(numero);
}

// A competence MMAAAA.
bool competenciaValida(const QString& competencia)
{
    // The comparison with '0' to '9' keeps out the other Unicode digits that QChar::isDigit would
    // accept. "122024" passes and "132024" fails on the month; the year may be any four digits.
    if (competencia.size() != 6
        || !std::all_of(competencia.begin(), competencia.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return false;
    const int mes = competencia.left(2).toInt();
    return mes >= 1 && mes <= 12;
}

// A value as the refusal names it: cut short, a value of any length being possible.
QString citado(const QString& valor)
{
    return QLatin1Char('"') + (valor.size() > 20 ? valor.left(20) + QStringLiteral("...") : valor) + QLatin1Char('"');
}

QString nomeDaFaixa(int posicao, const TFaixaRequisicao& faixa)
{
    // The two texts go in with a single arg call, so a "%3" inside a value read from the file is
    // not taken for a placeholder.
    return QStringLiteral("faixa %1 (%2 a %3)")
        .arg(posicao)
        .arg(citado(faixa.getRequisicaoInicial()), citado(faixa.getRequisicaoFinal()));
}

// Why one range cannot be stored; empty when it can.
QString recusaDaFaixa(int posicao, const TFaixaRequisicao& faixa, bool comValidade)
{
    const auto campo = [&](const char* nome, const QString& regra) {
        // arg applies to the last literal only, before the joining, so a percent sign in the
        // quoted numbers stays as it is.
        return QStringLiteral("A ") + nomeDaFaixa(posicao, faixa) + QStringLiteral(" tem o campo \"%1\" inválido: %2.").arg(QLatin1String(nome), regra);
    };
    const QString regraNumero = QStringLiteral("deve ter 8 algarismos, o último o dígito verificador dos outros");
    const QString regraCompetencia = QStringLiteral("deve ser um mês e ano no formato MMAAAA");
    if (!numeroValido(faixa.getRequisicaoInicial()))
        return campo("requisicao_inicial", regraNumero);
    if (!numeroValido(faixa.getRequisicaoFinal()))
        return campo("requisicao_final", regraNumero);
    // Both texts are known to be 8 characters long by now, which makes the text comparison agree
    // with the numeric one. Equal numbers pass, as a range of one.
    if (faixa.getRequisicaoInicial() > faixa.getRequisicaoFinal())
        return campo("requisicao_final", QStringLiteral("é menor que a requisição inicial"));
    // The length is tested first because contains looks for a substring: an empty text or "PM"
    // would otherwise be found in "PMA".
    if (faixa.getTipRequisicao().size() != 1 || !QStringLiteral("PMA").contains(faixa.getTipRequisicao()))
        return campo("tip_requisicao", QStringLiteral("deve ser P, M ou A"));
    if (!competenciaValida(faixa.getCompetencia()))
        return campo("competencia", regraCompetencia);
    if (comValidade && !competenciaValida(faixa.getValidade()))
        return campo("validade", regraCompetencia);
    return QString();
}

// Every range sound and no two of one kind sharing a number; raises with the
// first fault found.
void conferirFaixas(const std::vector<const TFaixaRequisicao*>& faixas, bool comValidade)
{
    // Each range is checked alone first; the overlap search below relies on every first number
    // being no greater than its last.
    for (std::size_t i = 0; i < faixas.size(); ++i) {
        const QString recusa = recusaDaFaixa(int(i) + 1, *faixas[i], comValidade);
        if (!recusa.isEmpty())
            throw std::runtime_error(recusa.toStdString());
    }
    // By kind and first number, each range must end before the next begins.
    std::vector<std::size_t> ordem(faixas.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    const auto chave = [&](std::size_t i) {
        return std::pair(faixas[i]->getTipRequisicao(), faixas[i]->getRequisicaoInicial());
    };
    // Sorting indices instead of the ranges keeps each one's place in the file for the message.
    std::sort(ordem.begin(), ordem.end(), [&](std::size_t a, std::size_t b) { return chave(a) < chave(b); });
    for (std::size_t k = 1; k < ordem.size(); ++k) {
        const TFaixaRequisicao& antes = *faixas[ordem[k - 1]];
        const TFaixaRequisicao& depois = *faixas[ordem[k]];
        // Neighbours are enough once sorted: if each range ends before the next begins, no distant
        // pair can meet. With simplified numbers of one kind, 10 to 30 followed by 30 to 40 is
        // refused, as 30 belongs to both.
        if (antes.getTipRequisicao() == depois.getTipRequisicao()
            && depois.getRequisicaoInicial() <= antes.getRequisicaoFinal()) {
            // The message names the pair in file order, whatever the sort did: places 3 and 1 are
            // reported as 1 and 3.
            const std::size_t a = std::min(ordem[k - 1], ordem[k]);
            const std::size_t b = std::max(ordem[k - 1], ordem[k]);
            throw std::runtime_error((QStringLiteral("A ") + nomeDaFaixa(int(a) + 1, *faixas[a]) + QStringLiteral(" e a ")
                                      + nomeDaFaixa(int(b) + 1, *faixas[b])
                                      + QStringLiteral(", do tipo %1, têm requisições em comum.")
                                            .arg(faixas[a]->getTipRequisicao()))
                                         .toStdString());
        }
    }
}

} // namespace

void conferirFaixasRequisicao(const Lista<TFaixaRequisicao>& faixas)
{
    std::vector<const TFaixaRequisicao*> lista;
    for (const auto& faixa : faixas)
        lista.push_back(faixa.get());
    conferirFaixas(lista, true);
}

void conferirFaixasDistribuidas(const Lista<TFaixaDistribuida>& faixas)
{
    std::vector<const TFaixaRequisicao*> lista;
    for (const auto& distribuida : faixas)
        lista.push_back(&distribuida->getFaixaRequisicao());
    // The validity is not asked for, since lerArquivoFaixaDistribuida never fills it.
    conferirFaixas(lista, false);
}

Lista<TFaixaRequisicao> lerArquivoFaixaRequisicao(const QString& arquivo)
{
    Lista<TFaixaRequisicao> lista;
    lerFilhosDaRaiz(arquivo, QStringLiteral("faixa_requisicao"), [&](const QHash<QString, QString>& valores) {
        auto faixa = std::make_unique<TFaixaRequisicao>(faixaLida(valores));
        faixa->setValidade(valores.value(QStringLiteral("validade")));
        lista.push_back(std::move(faixa));
    });
    return lista;
}

Lista<TFaixaDistribuida> lerArquivoFaixaDistribuida(const QString& arquivo)
{
    Lista<TFaixaDistribuida> lista;
    lerFilhosDaRaiz(arquivo, QStringLiteral("faixa_distribuida"), [&](const QHash<QString, QString>& valores) {
        auto distribuida = std::make_unique<TFaixaDistribuida>();
        distribuida->setFaixaRequisicao(faixaLida(valores));
        // Only the code is set; nothing is looked up for the municipality here.
        TMunicipio municipio;
        municipio.setCodigo(valores.value(QStringLiteral("municipio")));
        distribuida->setMunicipio(municipio);
        lista.push_back(std::move(distribuida));
    });
    return lista;
}

std::vector<CotaRequisicao> lerArquivoCotaRequisicoes(const QString& arquivo)
{
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(("Não foi possível abrir o arquivo " + arquivo).toStdString());
    std::vector<CotaRequisicao> cotas;
    CotaRequisicao atual;
    QTextStream texto(&entrada);
    while (!texto.atEnd()) {
        // Trimming removes the indentation, so that the fixed positions count from the "<".
        const QString linha = texto.readLine().trimmed();
        if (linha.mid(1, 6) == QLatin1String("/faixa")) {
            cotas.push_back(atual);
            // Starts the next range empty; a field it lacks would otherwise keep the value of the
            // range before.
            atual = CotaRequisicao();
            continue;
        }
        for (std::size_t coluna = 0; coluna < std::size(camposCota); ++coluna) {
            const CampoCota& campo = camposCota[coluna];
            const QLatin1String nome(campo.nome);
            // No name in the table is the beginning of another, so the first match is the only one
            // and the order of the tests is free.
            if (linha.mid(1, nome.size()) == nome) {
                atual[coluna] = linha.mid(campo.inicio - 1, campo.tamanho).trimmed();
                break;
            }
        }
    }
    return cotas;
}

int calcularQuantidadeFaixa(const QString& inicial, const QString& final, bool* valido)
{
    bool okInicial = false;
    bool okFinal = false;
    // From "10000019" to "10000035" the check digits drop out and 1000003 - 1000001 + 1 gives 3
    // numbers. Seven digits fit an int, and the check digits are not verified here.
    const int primeiro = inicial.left(7).toInt(&okInicial);
    const int ultimo = final.left(7).toInt(&okFinal);
    if (valido)
        *valido = okInicial && okFinal;
    if (!okInicial || !okFinal)
        return 0;
    return std::abs(ultimo - primeiro + 1);
}
