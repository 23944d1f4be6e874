// The quantity of numbers in a range, counted by the first seven digits.
#include "requisitions/exchange/unitArquivosFaixa.h"

#include <gtest/gtest.h>

namespace {

TEST(QuantidadeFaixa, ContaPelosSeteDigitos)
{
    const struct {
        const char* inicial;
        const char* final;
        int quantidade;
        bool valida;
    } casos[] = {
        {"00000011", "00000341", 34, true},    // 0000001 to 0000034
        {"00000341", "00000011", 32, true},    // typed in reverse
        {"00000011", "00000017", 1, true},     // the same seven digits
        {"12345670", "12345689", 2, true},
        {"0000A011", "00000341", 0, false},
        {"", "00000341", 0, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.inicial) + " - " + caso.final);
        bool valida = !caso.valida;
        EXPECT_EQ(calcularQuantidadeFaixa(QString::fromLatin1(caso.inicial), QString::fromLatin1(caso.final), &valida),
                  caso.quantidade);
        EXPECT_EQ(valida, caso.valida);
    }
}

} // namespace
