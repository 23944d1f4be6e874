#include "bench/memoria.h"

#include <fstream>
#include <string>

namespace {

// A line of /proc/self/status ("VmRSS:", "VmHWM:"), in kilobytes.
long kilobytes(const char* campo)
{
    std::ifstream status("/proc/self/status");
    std::string linha;
    while (std::getline(status, linha))
        if (linha.rfind(campo, 0) == 0)
            return std::stol(linha.substr(std::string(campo).size()));
    return 0;
}

} // namespace

PicoMemoria::PicoMemoria()
{
    // The kernel sets the peak back to the resident memory of now.
    std::ofstream("/proc/self/clear_refs") << "5";
    inicialKB = kilobytes("VmRSS:");
}

double PicoMemoria::crescimentoMB() const
{
    return double(kilobytes("VmHWM:") - inicialKB) / 1024;
}
