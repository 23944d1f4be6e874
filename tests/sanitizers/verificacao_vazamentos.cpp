// Checks that the sanitizer build's leak check works in a process where
// glibc gave a dlopen'ed library's thread-local block an address 16 bytes
// into a page, where an older runtime takes the block for one with a header
// and makes up a range for the leak check to scan:
//
//   korva_verificacao_vazamentos <library> [--vazar]
//
// Loads the library (bloco_local.cpp), places its block at such an address in
// the main thread and keeps an allocation reachable only from that block; with
// --vazar, also loses 77 bytes. Needs AddressSanitizer's quarantine off
// (quarantine_size_mb=0:thread_local_quarantine_size_kb=0) to place the
// block. Ends with 2 if it could not set
// the case up; otherwise the leak check at exit decides the status and prints
// the leaks.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::uintptr_t deslocamentoNaPagina = 16;

void* volatile perdido = nullptr;

bool noDeslocamento(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p) % 4096 == deslocamentoNaPagina;
}

// Frees an allocation of `tamanho` bytes at the offset, after holding every
// other one malloc gave before it, so that this thread's next allocation of
// that size reuses it. False if none came in a bounded number of tries.
bool liberarUmaNoDeslocamento(std::size_t tamanho)
{
    std::vector<void*> antes;
    void* alvo = nullptr;
    for (int tentativa = 0; tentativa < 100000 && !alvo; ++tentativa) {
        void* p = std::malloc(tamanho);
        if (noDeslocamento(p))
            alvo = p;
        else
            antes.push_back(p);
    }
    for (void* p : antes)
        std::free(p);
    std::free(alvo); // the last freed is the first given again
    return alvo != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: %s <biblioteca> [--vazar]\n", argv[0]);
        return 2;
    }
    void* biblioteca = dlopen(argv[1], RTLD_NOW);
    if (!biblioteca) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto tamanho = reinterpret_cast<std::size_t (*)()>(dlsym(biblioteca, "korva_tamanho_bloco_local"));
    auto guardar = reinterpret_cast<void* (*)()>(dlsym(biblioteca, "korva_guardar_no_bloco_local"));
    if (!tamanho || !guardar) {
        std::fprintf(stderr, "a biblioteca não tem o bloco local\n");
        return 2;
    }

    if (!liberarUmaNoDeslocamento(tamanho())) {
        std::fprintf(stderr, "nenhuma alocação a %ju bytes do início de uma página\n",
                     static_cast<std::uintmax_t>(deslocamentoNaPagina));
        return 2;
    }
    void* bloco = guardar();
    if (!noDeslocamento(bloco)) {
        std::fprintf(stderr, "o bloco local ficou em %p, fora do deslocamento\n", bloco);
        return 2;
    }

    if (argc > 2 && std::strcmp(argv[2], "--vazar") == 0) {
        perdido = std::malloc(77);
        perdido = nullptr;
    }
    return 0;
}
