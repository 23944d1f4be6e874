/*
 * Exports the CBO and procedure tables to packet files and imports them back. For an export a DAO
 * builds the packet, which is then written to disk. An import has two phases: first every row is
 * read into objects in memory, where a bad value throws while the table is still untouched; then
 * one transaction changes the table and writes the objects one by one. Rows the database refuses
 * are gathered without stopping the loop, and the check after the loop throws, which undoes the
 * transaction.
 */
#include "reference/exchange/unitIntercambioXML.h"

#include "core/db/unitFirebirdDAO.h"
#include "core/db/unitPacoteDados.h"
#include "core/model/unitEntidade.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "reference/model/unitCBODAO.h"
#include "reference/model/unitProcedimentoDAO.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <cstdint>

#include <utility>
#include <vector>

namespace {

const QString arquivoCBO = QStringLiteral("CBO.xml");
const QString arquivoProcedimentos = QStringLiteral("Procedimentos.xml");

// Columns importarCBO demands of a file. The exported columns are chosen in the DAO, so a change
// on one side needs the same change on the other.
const QStringList colunasCBO = {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")};
const QStringList colunasProcedimento = {
    QStringLiteral("CODPROC"),   QStringLiteral("NOME"),      QStringLiteral("COMPLEXIDADE"),
    QStringLiteral("DIAS_PERMANENCIA"), QStringLiteral("PTOS_ATO"), QStringLiteral("VLR_SA"),
    QStringLiteral("VLR_SH"),    QStringLiteral("VLR_SP"),    QStringLiteral("IDADE_MIN"),
    QStringLiteral("IDADE_MAX"), QStringLiteral("SEXO"),      QStringLiteral("VALIDA_IDADE")};

// Rows refused by the database, gathered for one message; what the
// database said goes to erro.log, not to the user.
class Recusas {
public:
    explicit Recusas(QString operacao) : operacao(std::move(operacao)) {}

    // Called from a catch block, so the caller's loop goes on to the next row. registro counts
    // from 1.
    void registrar(int registro, const QString& codigo, const std::exception& erro)
    {
        ++quantas;
        const QString qual = QStringLiteral("registro %1 (código %2)").arg(registro).arg(codigo);
        // simplified() folds the line breaks in the database's message, so each refusal is logged
        // as a single line of text.
        registrarNoLogDeErros(QStringLiteral("unitIntercambioXML"), operacao,
                              qual + QStringLiteral(": ") + QString::fromUtf8(erro.what()).simplified());
        // Only the first ten are listed while quantas counts them all: 12 refusals list 10 and end
        // with "... e mais 2."
        if (linhas.size() < maximoListado)
            linhas << qual;
    }
    // Throws ErroImportacao when a row was refused.
    void verificar() const
    {
        // Must run inside the transaction and after the last row: the exception leaving the lambda
        // is what undoes the rows already written.
        if (quantas == 0)
            return;
        QString texto = quantas == 1 ? QStringLiteral("1 registro não pôde ser gravado")
                                     : QStringLiteral("%1 registros não puderam ser gravados").arg(quantas);
        texto += QStringLiteral(" e nada foi importado (o motivo está no erro.log).\n") + linhas.join(QLatin1Char('\n'));
        if (quantas > linhas.size())
            texto += QStringLiteral("\n... e mais %1.").arg(quantas - linhas.size());
        throw ErroImportacao(texto.toStdString());
    }

private:
    static constexpr int maximoListado = 10;
    QString operacao;
    int quantas = 0;
    QStringList linhas;
};

QString gravarPacote(const QString& nome, const TPacoteDados& pacote)
{
    const QString caminho = QDir(pastaExportacao()).filePath(nome);
    pacote.gravar(caminho);
    return caminho;
}

// A price of the file: a finite number, never below zero, and no more than
// money columns of twelve digits with two decimals hold.
double valorNaoNegativo(const TLinhaPacote& linha, const char* coluna, int registro)
{
    // Ten digits before the point and two after; the limit itself is accepted, as is 0.
    constexpr double maximo = 9999999999.99;
    const double valor = linha.real(QLatin1String(coluna));
    if (valor < 0)
        throw ErroPacote(QStringLiteral("O valor \"%1\" da coluna \"%2\" (registro %3) é negativo.")
                             .arg(linha.texto(QLatin1String(coluna)), QLatin1String(coluna))
                             .arg(registro)
                             .toStdString());
    if (valor > maximo)
        throw ErroPacote(QStringLiteral("O valor \"%1\" da coluna \"%2\" (registro %3) passa de 9999999999.99.")
                             .arg(linha.texto(QLatin1String(coluna)), QLatin1String(coluna))
                             .arg(registro)
                             .toStdString());
    return valor;
}

} // namespace

QString TIntercambioXML::exportarCBO()
{
    // The packet is complete before the file is written, so a query that throws leaves an earlier
    // export as it was.
    const TPacoteDados pacote = comDAO(&TDAOFactory::getCBODAO, [](TCBODAO& dao) { return dao.exportarCBOs(); });
    return gravarPacote(arquivoCBO, pacote);
}

QString TIntercambioXML::exportarProcedimentos()
{
    const TPacoteDados pacote = comDAO(&TDAOFactory::getProcedimentoDAO,
                                       [](TProcedimentoDAO& dao) { return dao.exportarProcedimentos(); });
    return gravarPacote(arquivoProcedimentos, pacote);
}

int TIntercambioXML::importarCBO(const QString& arquivo)
{
    const TPacoteDados pacote = TPacoteDados::ler(arquivo);
    pacote.exigirColunas(colunasCBO);
    // A file without rows must stop here: the import deletes the whole table first and, with
    // nothing to insert, would leave it empty.
    pacote.exigirRegistros();
    // Each row into an object of its own: a row without a column has it empty.
    const QHash<QString, int> larguras = largurasDeTexto(QStringLiteral("CBO"));
    // Sized once and never grown, so the reference taken in the loop stays valid and cbos[i] is
    // always record i + 1.
    std::vector<TCBO> cbos(static_cast<size_t>(pacote.quantidadeLinhas()));
    TRegistrosUnicos codigos(QStringLiteral("CODIGO"));
    for (int i = 0; i < pacote.quantidadeLinhas(); ++i) {
        const TLinhaPacote linha = pacote.linha(i);
        TCBO& cbo = cbos[static_cast<size_t>(i)];
        cbo.setCodigo(linha.chave(QStringLiteral("CODIGO"), larguras.value(QStringLiteral("CODIGO"))));
        codigos.exigirUnico(linha, cbo.getCodigo());
        cbo.setDescricao(linha.texto(QStringLiteral("DESCRICAO"), larguras.value(QStringLiteral("DESCRICAO"))));
    }

    comDAO(&TDAOFactory::getCBODAO, [&](TCBODAO& dao) {
        emUmaTransacao([&] {
            // Deleted first so that a code in both the table and the file does not meet its old
            // row. The old rows come back if verificar() throws.
            dao.deletarTodosCBOs();
            Recusas recusas(QStringLiteral("importarCBO"));
            for (size_t i = 0; i < cbos.size(); ++i) {
                try {
                    dao.inserirCBO(&cbos[i]);
                } catch (const ErroBanco& erro) {
                    recusas.registrar(static_cast<int>(i) + 1, cbos[i].getCodigo(), erro);
                }
            }
            recusas.verificar();
        });
        return 0;
    });
    // Reached only when no row was refused, so this is also the number of rows inserted.
    return pacote.quantidadeLinhas();
}

int TIntercambioXML::importarProcedimentos(const QString& arquivo)
{
    const TPacoteDados pacote = TPacoteDados::ler(arquivo);
    pacote.exigirColunas(colunasProcedimento);
    pacote.exigirRegistros();
    const QHash<QString, int> larguras = largurasDeTexto(QStringLiteral("PROCEDIMENTO"));
    // Looks up the width by column name, so that each text read below is held to its own column.
    const auto texto = [&larguras](const TLinhaPacote& linha, const QString& coluna) {
        return linha.texto(coluna, larguras.value(coluna));
    };
    std::vector<TProcedimento> procedimentos(static_cast<size_t>(pacote.quantidadeLinhas()));
    QSet<QString> codigos;
    TRegistrosUnicos unicos(QStringLiteral("CODPROC"));
    for (int i = 0; i < pacote.quantidadeLinhas(); ++i) {
        const TLinhaPacote linha = pacote.linha(i);
        TProcedimento& p = procedimentos[static_cast<size_t>(i)];
        p.setCodproc(linha.chave(QStringLiteral("CODPROC"), larguras.value(QStringLiteral("CODPROC"))));
        unicos.exigirUnico(linha, p.getCodproc());
        p.setNome(texto(linha, QStringLiteral("NOME")));
        p.setComplexidade(texto(linha, QStringLiteral("COMPLEXIDADE")));
        // The range keeps the number within int, so the cast cannot change it.
        p.setDiasPermanencia(static_cast<int>(linha.inteiro(QStringLiteral("DIAS_PERMANENCIA"), 0, INT32_MAX)));
        p.setPtosAto(texto(linha, QStringLiteral("PTOS_ATO")));
        p.setVlrSa(valorNaoNegativo(linha, "VLR_SA", i + 1));
        p.setVlrSh(valorNaoNegativo(linha, "VLR_SH", i + 1));
        p.setVlrSp(valorNaoNegativo(linha, "VLR_SP", i + 1));
        p.setIdadeMin(static_cast<int>(linha.inteiro(QStringLiteral("IDADE_MIN"), 0, INT32_MAX)));
        p.setIdadeMax(static_cast<int>(linha.inteiro(QStringLiteral("IDADE_MAX"), 0, INT32_MAX)));
        // Equal ages pass: 12 and 12 is accepted, 13 and 12 is refused.
        if (p.getIdadeMin() > p.getIdadeMax())
            throw ErroPacote(QStringLiteral("A idade mínima %1 do registro %2 é maior que a idade máxima %3.")
                                 .arg(p.getIdadeMin())
                                 .arg(i + 1)
                                 .arg(p.getIdadeMax())
                                 .toStdString());
        p.setSexo(texto(linha, QStringLiteral("SEXO")));
        p.setValidaIdade(texto(linha, QStringLiteral("VALIDA_IDADE")));
        codigos.insert(p.getCodproc());
    }

    comDAO(&TDAOFactory::getProcedimentoDAO, [&](TProcedimentoDAO& dao) {
        // Read before anything is written.
        const QSet<QString> guardados = dao.buscarCodigosProcedimentos();
        // Stored codes the file lacks. With A, B and C stored and B, C and D in the file, ausentes
        // holds A; B and C are then saved with the flag true, as rows already there, and D with
        // false.
        QStringList ausentes;
        for (const QString& codigo : guardados)
            if (!codigos.contains(codigo))
                ausentes << codigo;
        emUmaTransacao([&] {
            // Only the absent codes go; deleting the others as well would lose the columns the
            // file does not carry.
            dao.deletarProcedimentos(ausentes);
            Recusas recusas(QStringLiteral("importarProcedimentos"));
            for (size_t i = 0; i < procedimentos.size(); ++i) {
                try {
                    dao.gravarProcedimentoImportado(&procedimentos[i],
                                                    guardados.contains(procedimentos[i].getCodproc()));
                } catch (const ErroBanco& erro) {
                    recusas.registrar(static_cast<int>(i) + 1, procedimentos[i].getCodproc(), erro);
                }
            }
            recusas.verificar();
        });
        return 0;
    });
    return pacote.quantidadeLinhas();
}
