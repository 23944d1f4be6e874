// The patient consult listing every patient ("Todos"), at 50,000 patients
// and at a quarter and four times that, side by side with its floor
// (bench/lado_a_lado.h): the list through entity, factory and DAO against
// the same SELECT fetched through the client library (bench/clientefb.h),
// every column of every row kept as its bytes, the rows then sorted by name
// and code as the program sorts them (the program reads them unsorted too).
// Target: the listing of 50,000 under half a second.
#include "bench/clientefb.h"
#include "bench/competencia.h"
#include "bench/lado_a_lado.h"
#include "core/db/unitConexaoFirebird.h"
#include "production/model/unitPaciente.h"
#include "tests/support/AmbienteTeste.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <benchmark/benchmark.h>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void preencherPacientes(AmbienteTeste& ambiente, int quantos)
{
    ambiente.executar(QStringLiteral(
                          "EXECUTE BLOCK (n INTEGER = ?) AS\n"
                          "  DECLARE i INTEGER = 0;\n"
                          "BEGIN\n"
                          "  WHILE (i < n) DO BEGIN\n"
                          "    INSERT INTO paciente (cod, cns, nome, sexo, datanasc, cod_raca, cod_mun, etnia,\n"
                          "      cod_tipo_logradouro, dsc_endereco, num_numero, dsc_bairro, num_telefone,\n"
                          "      dsc_complemento, dsc_email, num_cep)\n"
                          "    VALUES (:i + 1, '898' || LPAD(:i, 12, '0'), 'PACIENTE ' || :i, 'F', '05/03/1980',\n"
                          "      '01', 431490, '', 8, 'AVENIDA ALVARO OTACILIO', MOD(:i, 3000), 'PONTA VERDE',\n"
                          "      '8233334444', 'APTO 201', 'paciente@exemplo.com.br', '57035000');\n"
                          "    i = i + 1;\n"
                          "  END\n"
                          "END"),
                      {quantos});
    exigirLinhas(ambiente, "paciente", quantos);
    ambiente.fecharVerificacao();
}

} // namespace

namespace {

// The rows as fetched: every column's bytes one after the other in one
// buffer, each row with where its columns start (a null is empty) and its code.
struct LinhasPacientes {
    std::string bytes;
    std::vector<std::array<std::uint32_t, 17>> inicios;
    std::vector<qint64> codigos;

    std::string_view coluna(std::size_t linha, int c) const
    {
        const auto& inicio = inicios[linha];
        return std::string_view(bytes).substr(inicio[std::size_t(c)], inicio[std::size_t(c) + 1] - inicio[std::size_t(c)]);
    }
};

// Names compared as the database's UTF8 collation compares them: byte by
// byte (code point by code point), the shorter read as padded with blanks.
bool nomeAntes(std::string_view a, std::string_view b)
{
    const std::size_t comum = std::min(a.size(), b.size());
    if (const int diferenca = std::memcmp(a.data(), b.data(), comum))
        return diferenca < 0;
    const std::string_view resto = a.size() > comum ? a.substr(comum) : b.substr(comum);
    for (const char c : resto)
        if (c != ' ')
            return (static_cast<unsigned char>(c) > ' ') != (a.size() > comum);
    return false;
}

// The rows fetched, then their order by name and code (an index, as the
// program sorts positions, not rows).
std::vector<std::size_t> listarDiretamente(LinhasPacientes& linhas)
{
    linhas.bytes.clear();
    linhas.inicios.clear();
    linhas.codigos.clear();
    piso::Transacao transacao;
    piso::Instrucao consulta(transacao,
                             "SELECT p.cod, p.cns, p.nome, p.sexo, p.datanasc, p.cod_raca, p.cod_mun, p.etnia,"
                             " p.cod_tipo_logradouro, p.dsc_endereco, p.num_numero, p.dsc_bairro, p.num_telefone,"
                             " p.dsc_complemento, p.dsc_email, p.num_cep FROM paciente p");
    consulta.abrir();
    while (consulta.proxima()) {
        auto& inicio = linhas.inicios.emplace_back();
        for (int c = 0; c < 16; ++c) {
            inicio[std::size_t(c)] = std::uint32_t(linhas.bytes.size());
            if (!consulta.nula(c))
                linhas.bytes += consulta.bytes(c);
        }
        inicio[16] = std::uint32_t(linhas.bytes.size());
        std::int32_t codigo = 0;
        std::memcpy(&codigo, consulta.bytes(0).data(), sizeof codigo);
        linhas.codigos.push_back(codigo);
    }
    transacao.confirmar();
    std::vector<std::size_t> ordem(linhas.codigos.size());
    for (std::size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    std::sort(ordem.begin(), ordem.end(), [&linhas](std::size_t a, std::size_t b) {
        const std::string_view nomeA = linhas.coluna(a, 2);
        const std::string_view nomeB = linhas.coluna(b, 2);
        if (nomeAntes(nomeA, nomeB))
            return true;
        if (nomeAntes(nomeB, nomeA))
            return false;
        return linhas.codigos[a] < linhas.codigos[b];
    });
    return ordem;
}

} // namespace

static void ListarPacientes(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    preencherPacientes(ambiente, int(estado.range(0)));
    TConexaoFirebird::getConexao();
    std::size_t lidos = 0;
    std::size_t noPiso = 0;
    LinhasPacientes linhas;
    compararComOPiso(estado, {
        .programa = [&] { lidos = TPaciente::carregarPaciente().size(); },
        .piso = [&] { noPiso = listarDiretamente(linhas).size(); },
    });
    if (lidos != std::size_t(estado.range(0)) || noPiso != lidos)
        estado.SkipWithError("a lista não trouxe todos os pacientes");
}
BENCHMARK(ListarPacientes)->Arg(12500)->Arg(50000)->Arg(200000)->Iterations(6)->Unit(benchmark::kMillisecond)->UseManualTime();
