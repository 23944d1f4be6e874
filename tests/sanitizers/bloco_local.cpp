// A library with a thread-local block, loaded by verificacao_vazamentos: as
// the Firebird engine's plugins and Qt's plugins are, it is opened with
// dlopen, so glibc gives each thread its block with malloc on first use.
#include <cstddef>
#include <cstdlib>

namespace {

struct Bloco {
    void* guardado;
    char resto[104];
};

thread_local Bloco bloco;

} // namespace

extern "C" {

// The size glibc asks malloc for, the block's own (this library has no other
// thread-local variable).
std::size_t korva_tamanho_bloco_local()
{
    return sizeof(Bloco);
}

// Keeps a new allocation reachable only from this thread's block; the first
// call of a thread makes the block.
void* korva_guardar_no_bloco_local()
{
    Bloco* meu = &bloco; // before the allocation below, which could take the block's place
    meu->guardado = std::malloc(100);
    return meu;
}

} // extern "C"
