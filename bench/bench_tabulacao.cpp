// The tabulation export of 50,000 received requisitions with two procedures
// each (100,000 records of recebe.dbf), side by side with its floor
// (bench/lado_a_lado.h):
//  - the program: the eight steps as the wait dialog runs them, its gauge
//    and step label on the screen;
//  - the floor: the same joined rows fetched through the client library
//    (bench/clientefb.h), then a plain shapelib write of 100,000 records of
//    recebe.dbf's fields, values already in hand.
// Target: the export at most twice its floor.
#include "bench/clientefb.h"
#include "bench/competencia.h"
#include "bench/lado_a_lado.h"
#include "core/db/unitConexaoFirebird.h"
#include "production/files/unitExportacaoTabulacao.h"
#include "tests/support/AmbienteTeste.h"

#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <shapefil.h>

namespace {

// Stores the rows both sides read. The codes run from 10000000 to 10049999, so they keep the eight
// digits that the requisicao field of the floor's file holds.
void prepararBanco(AmbienteTeste& ambiente)
{
    // Both procedures of a requisition carry its code and type 'P', the pair the floor's SELECT
    // joins on. For i = 7 that is requisition 10000007 of 'PACIENTE 7', with procedures 0101010010
    // and 0301010072.
    ambiente.executar(QStringLiteral(
        "EXECUTE BLOCK AS\n"
        "  DECLARE i INTEGER = 0;\n"
        "BEGIN\n"
        "  WHILE (i < 50000) DO BEGIN\n"
        "    INSERT INTO requisicao_recebida (codigo, tip_requisicao, cod_mun_reside, cod_unid_atendimento, dat_exame,\n"
        "      num_prontuario, competencia, usuariopac, dat_nascimento, sexo, soma, cod_faixa_etaria, grupo_atendimento)\n"
        "    VALUES (10000000 + :i, 'P', '4314902', '234567', '2010-03-05', :i, '032010', 'PACIENTE ' || :i,\n"
        "      '1980-05-03', 'F', 1, '03', '01');\n"
        "    INSERT INTO procedimento_recebido (cod_requisicao, tip_requisicao, cod_procedimento, cod_atividade)\n"
        "    VALUES (10000000 + :i, 'P', '0101010010', '05');\n"
        "    INSERT INTO procedimento_recebido (cod_requisicao, tip_requisicao, cod_procedimento, cod_atividade)\n"
        "    VALUES (10000000 + :i, 'P', '0301010072', '05');\n"
        "    i = i + 1;\n"
        "  END\n"
        "END"));
    ambiente.fecharVerificacao();
}

// The joined rows of recebe.dbf fetched, every column's bytes touched.
std::size_t buscarDiretamente()
{
    piso::Transacao transacao;
    // The inner join gives one row per procedure, 50,000 * 2 = 100,000. The LEFT JOIN keeps a row
    // whose procedure has no entry in procedimento, with a null vlr_tota. The 26 columns stand in
    // the order of the fields that escreverDiretamente declares.
    piso::Instrucao consulta(transacao,
        "SELECT r.codigo, r.dat_exame, r.num_prontuario, r.competencia, r.usuariopac, r.dat_nascimento, r.sexo,"
        " r.cod_unid_atendimento, p.cod_procedimento, r.municipio_residencia, 1, ps.vlr_tota, r.tip_requisicao,"
        " r.cod_faixa_etaria, p.cod_atividade, r.grupo_atendimento, r.flg_critica_prontuario, r.flg_critica_nome,"
        " r.flg_critica_nascimento, r.flg_critica_sexo, r.flg_critica_procedimento, r.flg_existe,"
        " r.cod_unid_atendimento, r.soma, r.flg_pab, r.flg_faec"
        " FROM requisicao_recebida r"
        " JOIN procedimento_recebido p ON (p.cod_requisicao = r.codigo AND p.tip_requisicao = r.tip_requisicao)"
        " LEFT JOIN procedimento ps ON (ps.codproc = p.cod_procedimento)");
    consulta.abrir();
    std::size_t bytes = 0;
    // A null column adds 0. The sum goes back to the caller, which keeps it from being optimized
    // away, so the reading of each column has to take place.
    while (consulta.proxima())
        for (int c = 0; c < consulta.colunas(); ++c)
            bytes += consulta.nula(c) ? 0 : consulta.bytes(c).size();
    transacao.confirmar();
    return bytes;
}

// 100,000 records of recebe.dbf's fields written by shapelib.
void escreverDiretamente(const QString& pasta)
{
    const QByteArray caminho = (pasta + QStringLiteral("/recebe.dbf")).toLocal8Bit();
    // Name, type, width and decimals. The position in this list is the field index used in the
    // writes below, so a field moved here must be moved there too. Names stay within the 10
    // characters that a DBF field name can have.
    const std::vector<std::tuple<const char*, char, int, int>> campos = {
        {"requisicao", 'C', 8, 0}, {"dataexame", 'D', 8, 0}, {"prontuario", 'C', 8, 0}, {"mesano", 'C', 6, 0},
        {"usuariopac", 'C', 50, 0}, {"nascimento", 'D', 8, 0}, {"sexo", 'C', 1, 0}, {"uni_res", 'C', 6, 0},
        {"procedime1", 'C', 8, 0}, {"mun_res", 'C', 7, 0}, {"qte", 'N', 11, 0}, {"total", 'F', 20, 4},
        {"lanca", 'C', 1, 0}, {"faixa", 'C', 2, 0}, {"espec", 'C', 2, 0}, {"grupoatend", 'C', 2, 0},
        {"c1", 'C', 1, 0}, {"c2", 'C', 1, 0}, {"c3", 'C', 1, 0}, {"c4", 'C', 1, 0}, {"c5", 'C', 1, 0},
        {"existe", 'C', 1, 0}, {"uni_ate", 'C', 6, 0}, {"soma", 'N', 11, 0}, {"pab", 'C', 1, 0}, {"faec", 'C', 1, 0}};
    DBFHandle dbf = DBFCreateEx(caminho.constData(), "LDID/87");
    // All fields are added before the first record, while there is no stored record to widen.
    for (const auto& [nome, tipo, largura, decimais] : campos)
        DBFAddNativeFieldType(dbf, nome, tipo, largura, decimais);
    // Two records to a requisition: r = 14 and r = 15 both give 10000007 and 'PACIENTE 7', the
    // even one with the first procedure and the odd one with the second.
    for (int r = 0; r < 100000; ++r) {
        const std::string codigo = std::to_string(10000000 + r / 2);
        const std::string nome = "PACIENTE " + std::to_string(r / 2);
        DBFWriteStringAttribute(dbf, r, 0, codigo.c_str());
        // A date goes in as the number YYYYMMDD, whose eight digits fill the 'D' field exactly.
        DBFWriteIntegerAttribute(dbf, r, 1, 20100305);
        DBFWriteStringAttribute(dbf, r, 2, std::to_string(r / 2).c_str());
        DBFWriteStringAttribute(dbf, r, 3, "032010");
        DBFWriteStringAttribute(dbf, r, 4, nome.c_str());
        DBFWriteIntegerAttribute(dbf, r, 5, 19800503);
        DBFWriteStringAttribute(dbf, r, 6, "F");
        DBFWriteStringAttribute(dbf, r, 7, "234567");
        // The field is 8 wide, so these are the first eight digits of the ten-digit codes in the
        // database.
        DBFWriteStringAttribute(dbf, r, 8, r % 2 ? "03010100" : "01010100");
        DBFWriteStringAttribute(dbf, r, 9, "4314902");
        DBFWriteIntegerAttribute(dbf, r, 10, 1);
        DBFWriteDoubleAttribute(dbf, r, 11, 12.35);
        DBFWriteStringAttribute(dbf, r, 12, "P");
        DBFWriteStringAttribute(dbf, r, 13, "03");
        DBFWriteStringAttribute(dbf, r, 14, "05");
        DBFWriteStringAttribute(dbf, r, 15, "01");
        // Fields c1 to c5 and existe. They are written even though empty, so that each record
        // costs 26 field writes.
        for (int c = 16; c <= 21; ++c)
            DBFWriteStringAttribute(dbf, r, c, "");
        DBFWriteStringAttribute(dbf, r, 22, "234567");
        DBFWriteIntegerAttribute(dbf, r, 23, 1);
        DBFWriteStringAttribute(dbf, r, 24, "");
        DBFWriteStringAttribute(dbf, r, 25, "");
    }
    // shapelib holds the current record in memory and completes the header on closing; without
    // this call the last record and the final record count would not reach the file.
    DBFClose(dbf);
}

} // namespace

static void ExportarTabulacao(benchmark::State& estado)
{
    AmbienteTeste ambiente;
    prepararBanco(ambiente);
    // Asked for before the comparison, so that a first connection is not charged to the program's
    // side.
    TConexaoFirebird::getConexao();
    // The wait dialog's gauge and step label, on the screen.
    QWidget dialogo;
    // The dialog owns the gauge, the label and the layout and deletes them when it goes out of
    // scope, after the comparison has ended.
    auto* gauge = new QProgressBar(&dialogo);
    auto* rotulo = new QLabel(&dialogo);
    auto* disposicao = new QVBoxLayout(&dialogo);
    disposicao->addWidget(rotulo);
    disposicao->addWidget(gauge);
    dialogo.show();
    // One folder for each side, so that neither writes over the other's files; both are removed at
    // the end of the function.
    QTemporaryDir pastaPrograma;
    QTemporaryDir pastaPiso;
    compararComOPiso(estado, {
        .programa =
            [&] {
                // A failed export throws, so that its short time is not taken for a result.
                if (!exportarTabulacao(pastaPrograma.path(), gauge, rotulo))
                    throw std::runtime_error("a exportação falhou");
            },
        .piso =
            [&] {
                // The floor is the sum of both halves, reading and then writing. The records
                // written do not come from the rows read, so no conversion between them is
                // counted.
                benchmark::DoNotOptimize(buscarDiretamente());
                escreverDiretamente(pastaPiso.path());
            },
    });
}
// The iteration count is fixed, so the library does not rerun the function, fill included, to find
// one. With manual time it reports what is set on the state for each iteration, not its own clock
// over the loop.
BENCHMARK(ExportarTabulacao)->Iterations(6)->Unit(benchmark::kMillisecond)->UseManualTime();
