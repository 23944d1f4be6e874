#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

// The Blowfish string cipher of the component library the earlier program
// used (LockBox 2: a TKey128, ECB, its own padding, Base64), rebuilt here to
// check passwords stored by that program. Only encryption is needed.
//
// What the component does, as its published source reads:
//  - key: 16 bytes (TKey128), cycled over the 18 words of the P-array, four
//    bytes a word, the first byte the highest;
//  - block: 8 bytes read as two 32-bit words in the processor's order
//    (little-endian), the first word the left half;
//  - round function: the usual ((S0[a] + S1[b]) ^ S2[c]) + S3[d], a the
//    highest byte of the half; but the component reads the bytes of both
//    halves once, as they were when the block came in, and uses those in all
//    16 rounds (it copies the block before the rounds). Each half is thus
//    XORed 8 times with the same value, which cancels: a block is only XORed
//    with the P-array's words. Its key schedule runs through the same routine;
//  - text: the bytes of the text, in blocks of 8; the last block always
//    follows, holding the 0 to 7 bytes left over, zeros, and in its last byte
//    the number of bytes left over;
//  - the encrypted bytes written as standard Base64 with "=" padding, in one line.
namespace blowfishLockBox {

using Chave = std::array<std::uint8_t, 16>;

struct Contexto {
    std::uint32_t p[18];
    std::uint32_t s[4][256];
};

enum class Rodadas {
    ComoOComponente, // the round function reads the block as it came in
    Padrao           // the round function reads the halves as the rounds change them (standard Blowfish)
};

void iniciar(const Chave& chave, Contexto& contexto, Rodadas rodadas = Rodadas::ComoOComponente);
// Encrypts one block of two words (left, right) in place.
void cifrarBloco(const Contexto& contexto, std::uint32_t bloco[2], Rodadas rodadas = Rodadas::ComoOComponente);
// The component's string encryption: padding, ECB, Base64.
QByteArray cifrarTexto(const QByteArray& texto, const Chave& chave);

} // namespace blowfishLockBox
