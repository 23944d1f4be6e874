#include "core/platform/unitLeituraXML.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

QString emMB(qint64 bytes)
{
    return QString::number(bytes >> 20);
}

[[noreturn]] void falhar(const QString& mensagem)
{
    throw ErroLeituraXML(mensagem);
}

} // namespace

ErroLeituraXML::ErroLeituraXML(const QString& mensagem, bool malformado)
    : std::runtime_error(mensagem.toStdString())
    , malformado(malformado)
{
}

// ---------------------------------------------------------------------------
// The guard

TFiltroXML::TFiltroXML(QIODevice& origem, const LimitesXML& limites)
    : origem(origem)
    , limites(limites)
{
    open(QIODevice::ReadOnly);
}

void TFiltroXML::recusar(const QString& texto)
{
    if (motivo.isEmpty())
        motivo = texto;
}

qint64 TFiltroXML::readData(char* dados, qint64 maximo)
{
    if (!motivo.isEmpty())
        return -1;
    // As much as asked for: the XML reader takes a short read at the start
    // of a document for its end. Each piece the source gives is examined as it comes.
    qint64 total = 0;
    while (total < maximo) {
        const qint64 n = origem.read(dados + total, maximo - total);
        if (n < 0 && total == 0)
            return -1;
        if (n <= 0)
            break;
        lidos += n;
        if (lidos > limites.tamanhoMaximo) {
            recusar(QStringLiteral("O arquivo passa de %1 MB, o maior tamanho aceito.").arg(emMB(limites.tamanhoMaximo)));
            return -1;
        }
        if (!examinar(dados + total, n))
            return -1;
        total += n;
    }
    return total;
}

bool TFiltroXML::examinar(const char* dados, qint64 quantidade)
{
    const char* p = dados;
    const char* const fim = dados + quantidade;
    const auto onde = [this] { return QStringLiteral(" (linha %1)").arg(linha); };
    while (p < fim) {
        if (estado == Estado::Texto) {
            // Text runs to the next "<": passed over in one step.
            const char* menor = static_cast<const char*>(std::memchr(p, '<', std::size_t(fim - p)));
            const char* ate = menor ? menor : fim;
            linha += std::count(p, ate, '\n');
            trecho += ate - p;
            if (trecho > limites.tamanhoMaximoTrecho) {
                recusar(QStringLiteral("O arquivo tem um texto de mais de %1 MB").arg(emMB(limites.tamanhoMaximoTrecho))
                        + onde() + QLatin1Char('.'));
                return false;
            }
            if (!menor)
                return true;
            p = menor + 1;
            estado = Estado::AposMenor;
            trecho = 1;
            continue;
        }
        const char c = *p++;
        if (c == '\n')
            ++linha;
        if (++trecho > limites.tamanhoMaximoTrecho) {
            recusar(QStringLiteral("O arquivo tem uma marcação, um valor ou um comentário de mais de %1 MB")
                        .arg(emMB(limites.tamanhoMaximoTrecho))
                    + onde() + QLatin1Char('.'));
            return false;
        }
        switch (estado) {
        case Estado::Texto:
            break;
        case Estado::AposMenor:
            if (c == '/') {
                estado = Estado::Fechamento;
            } else if (c == '?') {
                estado = Estado::Instrucao;
                anterior1 = anterior2 = 0;
            } else if (c == '!') {
                estado = Estado::AposExclamacao;
            } else {
                if (++profundidade > limites.profundidadeMaxima) {
                    recusar(QStringLiteral("O arquivo tem elementos aninhados em mais de %1 níveis")
                                .arg(limites.profundidadeMaxima)
                            + onde() + QLatin1Char('.'));
                    return false;
                }
                atributos = 0;
                estado = Estado::Marca;
            }
            break;
        case Estado::Marca:
            if (c == '"' || c == '\'') {
                aspa = c;
                estado = Estado::Valor;
            } else if (c == '=') {
                if (++atributos > limites.atributosPorElemento) {
                    recusar(QStringLiteral("Um elemento do arquivo tem mais de %1 atributos")
                                .arg(limites.atributosPorElemento)
                            + onde() + QLatin1Char('.'));
                    return false;
                }
            } else if (c == '/') {
                estado = Estado::AposBarra;
            } else if (c == '>') {
                estado = Estado::Texto;
                trecho = 0;
            }
            break;
        case Estado::AposBarra:
            if (c == '>') {
                // An element closed in its own tag.
                --profundidade;
                estado = Estado::Texto;
                trecho = 0;
            } else {
                // Not "/>": the XML reader finds the fault; the tag goes on.
                estado = Estado::Marca;
                --p;
                --trecho;
                if (c == '\n')
                    --linha;
            }
            break;
        case Estado::Valor:
            if (c == aspa)
                estado = Estado::Marca;
            break;
        case Estado::Fechamento:
            if (c == '>') {
                profundidade = std::max(profundidade - 1, 0);
                estado = Estado::Texto;
                trecho = 0;
            }
            break;
        case Estado::Instrucao:
            if (c == '>' && anterior1 == '?') {
                estado = Estado::Texto;
                trecho = 0;
            }
            anterior2 = anterior1;
            anterior1 = c;
            break;
        case Estado::AposExclamacao:
            // Only a comment or a CDATA section may follow "<!" in a document
            // without DTD; anything else declares one.
            if (c == '-') {
                estado = Estado::Comentario;
            } else if (c == '[') {
                estado = Estado::CDATA;
            } else {
                recusar(QStringLiteral("O arquivo traz uma declaração de tipo de documento (DTD), que não é aceita")
                        + onde() + QLatin1Char('.'));
                return false;
            }
            anterior1 = anterior2 = 0;
            break;
        case Estado::Comentario:
            if (c == '>' && anterior1 == '-' && anterior2 == '-') {
                estado = Estado::Texto;
                trecho = 0;
            }
            anterior2 = anterior1;
            anterior1 = c;
            break;
        case Estado::CDATA:
            if (c == '>' && anterior1 == ']' && anterior2 == ']') {
                estado = Estado::Texto;
                trecho = 0;
            }
            anterior2 = anterior1;
            anterior1 = c;
            break;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Opening

std::unique_ptr<QFile> abrirArquivoXML(const QString& arquivo, const LimitesXML& limites)
{
    const QString nome = QDir::toNativeSeparators(arquivo);
    const QFileInfo info(arquivo);
    if (info.exists() && !info.isFile())
        falhar(QStringLiteral("%1 não é um arquivo comum.").arg(nome));
    auto entrada = std::make_unique<QFile>(arquivo);
    if (!entrada->open(QIODevice::ReadOnly))
        falhar(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(nome, entrada->errorString()));
    if (entrada->size() > limites.tamanhoMaximo)
        falhar(QStringLiteral("O arquivo %1 passa de %2 MB, o maior tamanho aceito; nada foi lido.")
                   .arg(nome, emMB(limites.tamanhoMaximo)));
    return entrada;
}

// ---------------------------------------------------------------------------
// The reader

TLeitorXML::TLeitorXML(const QString& arquivo, const LimitesXML& limites)
    : TLeitorXML(abrirArquivoXML(arquivo, limites), limites)
{
}

TLeitorXML::TLeitorXML(std::unique_ptr<QIODevice> origem, const LimitesXML& limites)
    : dispositivo(std::move(origem))
    , filtro(*dispositivo, limites)
{
    leitor.setDevice(&filtro);
}

TLeitorXML::~TLeitorXML() = default;

void TLeitorXML::verificar() const
{
    if (!filtro.recusa().isEmpty())
        falhar(filtro.recusa());
    if (leitor.hasError())
        throw ErroLeituraXML(QStringLiteral("O arquivo não é um XML válido: %1 (linha %2, coluna %3).")
                                 .arg(leitor.errorString())
                                 .arg(leitor.lineNumber())
                                 .arg(leitor.columnNumber()),
                             true);
}

QXmlStreamReader::TokenType TLeitorXML::proximo()
{
    const QXmlStreamReader::TokenType token = leitor.readNext();
    verificar();
    // The guard lets no DTD through; these stay as a second wall.
    if (token == QXmlStreamReader::DTD)
        falhar(QStringLiteral("O arquivo traz uma declaração de tipo de documento (DTD), que não é aceita (linha %1).")
                   .arg(leitor.lineNumber()));
    if (token == QXmlStreamReader::EntityReference)
        falhar(QStringLiteral("O arquivo traz a entidade desconhecida \"&%1;\" (linha %2).")
                   .arg(leitor.name())
                   .arg(leitor.lineNumber()));
    return token;
}

bool TLeitorXML::proximoFilho()
{
    while (true) {
        switch (proximo()) {
        case QXmlStreamReader::StartElement:
            return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Invalid:
            return false;
        default:
            break;
        }
    }
}

QString TLeitorXML::texto()
{
    QString resultado;
    int dentro = 0;
    while (true) {
        switch (proximo()) {
        case QXmlStreamReader::Characters:
            if (dentro == 0)
                resultado += leitor.text();
            break;
        case QXmlStreamReader::StartElement:
            ++dentro;
            break;
        case QXmlStreamReader::EndElement:
            if (dentro-- == 0)
                return resultado;
            break;
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Invalid:
            return resultado;
        default:
            break;
        }
    }
}

void TLeitorXML::pular()
{
    int dentro = 0;
    while (true) {
        switch (proximo()) {
        case QXmlStreamReader::StartElement:
            ++dentro;
            break;
        case QXmlStreamReader::EndElement:
            if (dentro-- == 0)
                return;
            break;
        case QXmlStreamReader::EndDocument:
        case QXmlStreamReader::Invalid:
            return;
        default:
            break;
        }
    }
}

void carregarDocumentoXML(const QString& arquivo, QDomDocument& documento, const LimitesXML& limites)
{
    TLeitorXML leitor(arquivo, limites);
    QString mensagem;
    int linha = 0;
    int coluna = 0;
    const bool carregado = documento.setContent(&leitor.xml(), false, &mensagem, &linha, &coluna);
    leitor.verificar();
    if (!carregado)
        throw ErroLeituraXML(
            QStringLiteral("O arquivo não é um XML válido: %1 (linha %2, coluna %3).").arg(mensagem).arg(linha).arg(coluna),
            true);
}
