/*
 * Encrypts a text block by block and returns it as Base64. cifrarTexto has iniciar fill a Contexto
 * from the key, then sends each block through cifrarBloco; iniciar uses cifrarBloco too, to
 * replace the tables while it builds them. A Contexto must therefore be started before use, and
 * with the same Rodadas mode as the blocks it will encrypt.
 */
#include "core/platform/unitBlowfishLockBox.h"

#include "core/platform/unitBlowfishPi.h"

#include <cstring>

namespace blowfishLockBox {

namespace {

constexpr int rodadas = 16;
constexpr int tamanhoBloco = 8;

std::uint32_t funcaoF(const Contexto& contexto, std::uint32_t metade)
{
    // For 0x11223344 the indexes are 0x11, 0x22, 0x33 and 0x44. The sums below wrap at 32 bits, as
    // the cipher requires.
    const auto a = std::uint8_t(metade >> 24);
    const auto b = std::uint8_t(metade >> 16);
    const auto c = std::uint8_t(metade >> 8);
    const auto d = std::uint8_t(metade);
    return ((contexto.s[0][a] + contexto.s[1][b]) ^ contexto.s[2][c]) + contexto.s[3][d];
}

std::uint32_t lerPalavra(const char* bytes)
{
    // little-endian, as the component's processor stores a LongInt
    return std::uint32_t(std::uint8_t(bytes[0])) | std::uint32_t(std::uint8_t(bytes[1])) << 8
           | std::uint32_t(std::uint8_t(bytes[2])) << 16 | std::uint32_t(std::uint8_t(bytes[3])) << 24;
}

void escreverPalavra(std::uint32_t palavra, char* bytes)
{
    // Lowest byte first, the inverse of lerPalavra: 0x11223344 is written as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        bytes[i] = char(std::uint8_t(palavra >> (8 * i)));
}

} // namespace

void cifrarBloco(const Contexto& contexto, std::uint32_t bloco[2], Rodadas modo)
{
    // The halves the round function reads: in the component, the block as it came in.
    const std::uint32_t entradaEsquerda = bloco[0];
    const std::uint32_t entradaDireita = bloco[1];
    const bool comoOComponente = modo == Rodadas::ComoOComponente;

    bloco[0] ^= contexto.p[0];
    // Each pass does two rounds, one per half, so the halves need no exchange inside the loop. It
    // uses p[1] to p[16]; p[0] goes before it and p[17] after.
    for (int i = 1; i <= rodadas; i += 2) {
        bloco[1] ^= contexto.p[i] ^ funcaoF(contexto, comoOComponente ? entradaEsquerda : bloco[0]);
        bloco[0] ^= contexto.p[i + 1] ^ funcaoF(contexto, comoOComponente ? entradaDireita : bloco[1]);
    }
    bloco[1] ^= contexto.p[rodadas + 1];
    if (!comoOComponente)
        std::swap(bloco[0], bloco[1]); // the standard cipher ends with the halves exchanged
}

void iniciar(const Chave& chave, Contexto& contexto, Rodadas modo)
{
    // The table must hold 18 words for p followed by 1024 for s, in this order.
    std::memcpy(contexto.p, digitosPi, sizeof contexto.p);
    std::memcpy(contexto.s, digitosPi + 18, sizeof contexto.s);

    std::size_t j = 0;
    // The 18 words take 72 key bytes, so the 16-byte key starts again at p[4], p[8], p[12] and
    // p[16].
    for (std::uint32_t& palavra : contexto.p) {
        std::uint32_t dados = 0;
        for (int k = 0; k < 4; ++k) {
            dados = (dados << 8) | chave[j];
            j = (j + 1) % chave.size();
        }
        palavra ^= dados;
    }

    // The block is never reset: each result is the next input, encrypted with the entries replaced
    // so far. The order, p before s, is part of the result.
    std::uint32_t bloco[2] = {0, 0};
    for (int i = 0; i < rodadas + 2; i += 2) {
        cifrarBloco(contexto, bloco, modo);
        contexto.p[i] = bloco[0];
        contexto.p[i + 1] = bloco[1];
    }
    for (auto& caixa : contexto.s) {
        for (int i = 0; i < 256; i += 2) {
            cifrarBloco(contexto, bloco, modo);
            caixa[i] = bloco[0];
            caixa[i + 1] = bloco[1];
        }
    }
}

QByteArray cifrarTexto(const QByteArray& texto, const Chave& chave)
{
    Contexto contexto;
    iniciar(chave, contexto);

    // 11 bytes leave 3 over: 5 zeros make 16 bytes and the last becomes 3. 8 bytes leave 0 over
    // and gain a whole block of zeros. At least one byte is appended, so the count never
    // overwrites text.
    const auto sobra = int(texto.size() % tamanhoBloco);
    QByteArray blocos = texto;
    blocos.append(QByteArray(tamanhoBloco - sobra, '\0'));
    blocos[blocos.size() - 1] = char(sobra);

    for (qsizetype i = 0; i < blocos.size(); i += tamanhoBloco) {
        char* bytes = blocos.data() + i;
        std::uint32_t bloco[2] = {lerPalavra(bytes), lerPalavra(bytes + 4)};
        cifrarBloco(contexto, bloco);
        escreverPalavra(bloco[0], bytes);
        escreverPalavra(bloco[1], bytes + 4);
    }
    std::memset(&contexto, 0, sizeof contexto);
    return blocos.toBase64();
}

} // namespace blowfishLockBox
