#include "core/db/unitArquivosDoBanco.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>


namespace {

// The little-endian pages of on-disk structure 12 (Firebird 3): each page
// begins with its type; the header page is the first.
constexpr unsigned char paginaCabecalho = 1;
constexpr unsigned char paginaDados = 5;
constexpr quint16 estrutura12 = 0x8000 | 12;

// The header page: the page size, the structure, the flags (the nbackup
// state in 0x0C00) and, from hdrDados, its items (kind, length, bytes) up to
// the kind 0.
constexpr int hdrTamanhoPagina = 16;
constexpr int hdrEstrutura = 18;
constexpr int hdrFlags = 42;
constexpr int hdrDados = 132;
constexpr quint16 estadoNbackup = 0x0C00;
constexpr unsigned char itemArquivoSecundario = 2;
constexpr unsigned char itemArquivoDiferencas = 6;

// A data page: its table and its record slots (offset and length, two bytes
// each) from dpgSlots; a record's flags at byte 10 of its header.
constexpr int dpgTabela = 20;
constexpr int dpgQuantos = 22;
constexpr int dpgSlots = 24;
constexpr int rhdFlags = 10;
constexpr quint16 registroApagado = 1;
constexpr quint16 versaoAntiga = 2;
constexpr quint16 fragmento = 4;
constexpr quint16 registroBlob = 16;

// RDB$FILES: the shadows, secondary files and difference file declared.
constexpr quint16 tabelaArquivos = 10;

quint16 palavra(const QByteArray& pagina, int posicao)
{
    const auto* b = reinterpret_cast<const unsigned char*>(pagina.constData()) + posicao;
    return quint16(b[0] | (b[1] << 8));
}

// Whether a data page of RDB$FILES holds a record in force: a record's first
// version, not a deletion's mark, an old version, a fragment's continuation
// or a blob.
bool temRegistroVivo(const QByteArray& pagina)
{
    const int quantos = palavra(pagina, dpgQuantos);
    for (int i = 0; i < quantos; ++i) {
        const int slot = dpgSlots + 4 * i;
        if (slot + 4 > pagina.size())
            return true; // a page it cannot read counts as a declaration
        const int inicio = palavra(pagina, slot);
        const int tamanho = palavra(pagina, slot + 2);
        if (tamanho == 0)
            continue;
        if (tamanho < rhdFlags + 2 || inicio + tamanho > pagina.size())
            return true;
        const quint16 flags = palavra(pagina, inicio + rhdFlags);
        if (!(flags & (registroApagado | versaoAntiga | fragmento | registroBlob)))
            return true;
    }
    return false;
}

} // namespace

QString arquivosForaDoBanco(const QString& caminho)
{
    QFile arquivo(caminho);
    // Unbuffered: of most pages only the first bytes are read.
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    const QByteArray inicio = arquivo.read(hdrDados);
    if (inicio.size() < hdrDados || static_cast<unsigned char>(inicio[0]) != paginaCabecalho
        || palavra(inicio, hdrEstrutura) != estrutura12)
        return {};
    const int tamanhoPagina = palavra(inicio, hdrTamanhoPagina);
    if (tamanhoPagina < 1024 || tamanhoPagina > 32768 || (tamanhoPagina & (tamanhoPagina - 1)))
        return {};

    QStringList arquivos;
    arquivo.seek(0);
    const QByteArray cabecalho = arquivo.read(tamanhoPagina);
    bool secundario = false;
    bool diferencas = (palavra(cabecalho, hdrFlags) & estadoNbackup) != 0;
    for (int i = hdrDados; i + 1 < cabecalho.size() && cabecalho[i] != 0;) {
        const auto tipo = static_cast<unsigned char>(cabecalho[i]);
        secundario = secundario || tipo == itemArquivoSecundario;
        diferencas = diferencas || tipo == itemArquivoDiferencas;
        i += 2 + static_cast<unsigned char>(cabecalho[i + 1]);
    }
    if (secundario)
        arquivos << QStringLiteral("arquivos secundários");
    if (diferencas)
        arquivos << QStringLiteral("arquivo de diferenças do nbackup");

    // The rows of RDB$FILES, looked for in every data page of the file.
    bool declarados = false;
    for (qint64 posicao = tamanhoPagina; !declarados && posicao + dpgSlots <= arquivo.size();
         posicao += tamanhoPagina) {
        arquivo.seek(posicao);
        const QByteArray topo = arquivo.read(dpgSlots);
        if (topo.size() < dpgSlots || static_cast<unsigned char>(topo[0]) != paginaDados
            || palavra(topo, dpgTabela) != tabelaArquivos)
            continue;
        arquivo.seek(posicao);
        declarados = temRegistroVivo(arquivo.read(tamanhoPagina));
    }
    // Secondary and difference files have their rows there too: rows of
    // their own are the shadows'.
    if (declarados && arquivos.isEmpty())
        arquivos << QStringLiteral("sombras");
    return arquivos.join(QStringLiteral(", "));
}
