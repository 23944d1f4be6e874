#include "requisitions/exchange/unitArquivosFaixa.h"

#include <QFile>
#include <QHash>
#include <QTextStream>
#include <QXmlStreamReader>
#include <cstdlib>
#include <functional>
#include <stdexcept>

namespace {

// For every child of the root named `elemento`, its child elements' texts by
// name, handed to receber. False when the document did not read to its end.
bool lerFilhosDaRaiz(const QString& arquivo, const QString& elemento,
                     const std::function<void(const QHash<QString, QString>&)>& receber)
{
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&entrada);
    if (!xml.readNextStartElement())
        return false;
    while (xml.readNextStartElement()) {
        if (xml.name() != elemento) {
            xml.skipCurrentElement();
            continue;
        }
        QHash<QString, QString> valores;
        while (xml.readNextStartElement()) {
            const QString nome = xml.name().toString();
            valores.insert(nome, xml.readElementText(QXmlStreamReader::IncludeChildElements));
        }
        if (xml.hasError())
            return false;
        receber(valores);
    }
    if (xml.hasError())
        return false;
    // Nothing may follow the root but the end of the document.
    while (!xml.atEnd())
        xml.readNext();
    return !xml.hasError();
}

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
const CampoCota camposCota[] = {
    {"cod_municipio", 16, 6}, {"competencia", 14, 6}, {"tip_requisicao", 17, 1},
    {"serie_requisicao", 19, 1}, {"req_inicial", 14, 8}, {"req_final", 12, 8},
};

} // namespace

bool lerArquivoFaixaRequisicao(const QString& arquivo, Lista<TFaixaRequisicao>& lista)
{
    return lerFilhosDaRaiz(arquivo, QStringLiteral("faixa_requisicao"), [&](const QHash<QString, QString>& valores) {
        auto faixa = std::make_unique<TFaixaRequisicao>(faixaLida(valores));
        faixa->setValidade(valores.value(QStringLiteral("validade")));
        lista.push_back(std::move(faixa));
    });
}

bool lerArquivoFaixaDistribuida(const QString& arquivo, Lista<TFaixaDistribuida>& lista)
{
    return lerFilhosDaRaiz(arquivo, QStringLiteral("faixa_distribuida"), [&](const QHash<QString, QString>& valores) {
        auto distribuida = std::make_unique<TFaixaDistribuida>();
        distribuida->setFaixaRequisicao(faixaLida(valores));
        TMunicipio municipio;
        municipio.setCodigo(valores.value(QStringLiteral("municipio")));
        distribuida->setMunicipio(municipio);
        lista.push_back(std::move(distribuida));
    });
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
        const QString linha = texto.readLine().trimmed();
        if (linha.mid(1, 6) == QLatin1String("/faixa")) {
            cotas.push_back(atual);
            atual = CotaRequisicao();
            continue;
        }
        for (std::size_t coluna = 0; coluna < std::size(camposCota); ++coluna) {
            const CampoCota& campo = camposCota[coluna];
            const QLatin1String nome(campo.nome);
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
    const int primeiro = inicial.left(7).toInt(&okInicial);
    const int ultimo = final.left(7).toInt(&okFinal);
    if (valido)
        *valido = okInicial && okFinal;
    if (!okInicial || !okFinal)
        return 0;
    return std::abs(ultimo - primeiro + 1);
}
