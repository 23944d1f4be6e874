/*
 * Exports a fixed sequence of dBase tables, one per step, into a folder. passosTabulacao describes
 * each step as data: file name, fields, failure text and a writer that fetches records only when
 * it is called. exportarTabulacao walks the steps in order, deletes the old file and hands any
 * step that has a writer to executarPasso. There the writer first reports its record count through
 * one callback, which sets up the progress bar, and then sends each record through a second
 * callback into the open table. Values are matched to fields by position alone, so a field list
 * and the value list that feeds it must change together.
 */
#include "production/files/unitExportacaoTabulacao.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitMunicipio.h"
#include "core/model/unitMunicipioDAO.h"
#include "core/model/unitUnidadeSaude.h"
#include "core/model/unitUnidadeSaudeDAO.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "production/firebird/unitFirebirdTabulacaoDAO.h"
#include "reference/model/codigos/unitAtividade.h"
#include "reference/model/codigos/unitAtividadeDAO.h"
#include "reference/model/codigos/unitGrupoAtendimento.h"
#include "reference/model/codigos/unitGrupoAtendimentoDAO.h"
#include "reference/model/unitProcedimento.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <stdexcept>

namespace {

using Iniciar = std::function<void(int)>;
using Gravar = std::function<void(const QStringList&)>;

// The rows a DAO reads, one record each. The read goes straight to the DAO:
// a database failure raises and fails the step, never an empty table.
template <class DAO, class Ler, class F>
void gravarLista(std::unique_ptr<DAO> (TDAOFactory::*getter)(), Ler ler, const Iniciar& iniciar, const Gravar& gravar,
                 F valores)
{
    // The whole list is in memory before the count is reported, so the progress range is known
    // before the first record is written. Each item is a pointer, dereferenced before it reaches
    // valores.
    const auto lista = comDAO(getter, ler);
    iniciar(int(lista.size()));
    for (const auto& item : lista)
        gravar(valores(*item));
}

// The order here must match the order of the values that percorrerFaturamentoPrestadores passes to
// gravar, since no name is compared when a record is written. Fields without a width take the
// defaults of TTabelaDBF: 'D' becomes 8, 'N' becomes 11, and 'F' becomes 20 with 4 decimals.
const std::vector<CampoDBF> camposRecebe = {
    {"requisicao", 'C', 8}, {"dataexame", 'D'},   {"prontuario", 'C', 8}, {"mesano", 'C', 6},
    {"usuariopac", 'C', 50}, {"nascimento", 'D'}, {"sexo", 'C', 1},       {"uni_res", 'C', 6},
    {"procedime1", 'C', 8}, {"mun_res", 'C', 7},  {"qte", 'N'},           {"total", 'F'},
    {"lanca", 'C', 1},      {"faixa", 'C', 2},    {"espec", 'C', 2},      {"grupoatend", 'C', 2},
    {"c1", 'C', 1},         {"c2", 'C', 1},       {"c3", 'C', 1},         {"c4", 'C', 1},
    {"c5", 'C', 1},         {"existe", 'C', 1},   {"uni_ate", 'C', 6},    {"soma", 'N'},
    {"pab", 'C', 1},        {"faec", 'C', 1},
};

// Paired by position with the values from percorrerProducaoMunicipio. The list resembles
// camposRecebe but is not interchangeable with it: here mun_ate sits between mun_res and qte, so
// sharing one list would shift every later value by a column.
const std::vector<CampoDBF> camposConsolid = {
    {"requisicao", 'C', 8}, {"datasol", 'D'},     {"prontuario", 'C', 8}, {"mesano", 'C', 6},
    {"usuariopac", 'C', 50}, {"nascimento", 'D'}, {"sexo", 'C', 1},       {"uni_res", 'C', 6},
    {"procedime1", 'C', 8}, {"mun_res", 'C', 7},  {"mun_ate", 'C', 7},    {"qte", 'N'},
    {"total", 'F'},         {"lanca", 'C', 1},    {"critica", 'C', 2},    {"serie", 'C', 2},
};

} // namespace

// Builds a fresh list on each call. The writers capture nothing and touch the database only when
// run, so the list can be built, copied or shortened by a caller without any reading taking place.
std::vector<PassoTabulacao> passosTabulacao()
{
    // The order matters when something fails, because the export stops at the first failing step:
    // if T09.dbf fails, T01.dbf, uaal.dbf and espec.dbf are already new while ategrupo.dbf and
    // those after it are untouched. The requisic.dbf step passes {} as its writer, an empty
    // std::function that tests false, so that step ends once the old file is deleted.
    return {
        {QStringLiteral("exportando arquivo de procedimentos..."), QStringLiteral("T01.dbf"),
         {{"procedimen", 'C', 8}, {"descricao", 'C', 60}, {"total", 'F'}, {"obs", 'C', 100}, {"atividade", 'C', 100},
          {"espec", 'C', 1}, {"tipo", 'C', 1}, {"tipodes", 'C', 200}, {"grupo", 'C', 1}, {"grupodes", 'C', 200},
          {"ativo", 'C', 1}, {"tipopresta", 'C', 200}, {"faixa", 'C', 1}, {"faixades", 'C', 200}, {"pab", 'C', 1},
          {"faec", 'C', 1}},
         // The table goes with its fields and no record.
         [](const Iniciar& iniciar, const Gravar&) { iniciar(0); },
         QStringLiteral("##Error: Exportação dos procedimentos falhou!")},
        {QStringLiteral("exportando arquivo de estabelecimento de saúde..."), QStringLiteral("uaal.dbf"),
         {{"cad_coduni", 'C', 6}, {"cad_ufmun", 'C', 6}, {"cad_razsoc", 'C', 50}, {"cad_nome", 'C', 50},
          {"codcnes", 'C', 7}, {"unidantes", 'C', 6}},
         [](const Iniciar& iniciar, const Gravar& gravar) {
             gravarLista(
                 &TDAOFactory::getUnidadeSaudeDAO, [](TUnidadeSaudeDAO& dao) { return dao.buscarTodasUnidades(); },
                 iniciar, gravar, [](const TUnidadeSaude& u) {
                     // Six values for six fields. The closing empty QString fills unidantes with
                     // blanks and keeps the list visibly aligned with the fields above.
                     return QStringList{u.getCodCnes(), u.getCodMunicipio(), u.getRazaoSocial(), u.getNome(),
                                        u.getCodCnesDv(), QString()};
                 });
         },
         QStringLiteral("##Error: Exportação dos estabelecimento de saúde falhou!")},
        {QStringLiteral("exportando arquivo de atividade profissional..."), QStringLiteral("espec.dbf"),
         {{"espec", 'C', 2}, {"descricao", 'C', 50}},
         [](const Iniciar& iniciar, const Gravar& gravar) {
             gravarLista(
                 &TDAOFactory::getAtividadeDAO, [](TAtividadeDAO& dao) { return dao.buscarTodasAtividade(); },
                 iniciar, gravar, [](const TAtividade& a) { return QStringList{a.getCodigo(), a.getDescricao()}; });
         },
         QStringLiteral("##Error: Exportação das atividades profissional falhou!")},
        {QStringLiteral("exportando arquivo de municípios..."), QStringLiteral("T09.dbf"),
         {{"municipio", 'C', 7}, {"descricao", 'C', 50}, {"sitple", 'C', 1}, {"mun6", 'C', 6}},
         [](const Iniciar& iniciar, const Gravar& gravar) {
             // mun6 keeps the first six characters: the code without check digit.
             gravarLista(
                 &TDAOFactory::getMunicipioDAO, [](TMunicipioDAO& dao) { return dao.buscarTodosMunicipios(); },
                 iniciar, gravar, [](const TMunicipio& m) {
                     // The same code is sent twice and the field width does the shortening in
                     // TTabelaDBF::formatar: "1234567" is stored whole in municipio (7) and as
                     // "123456" in mun6 (6). Widening mun6 would therefore change its content.
                     return QStringList{m.getCodigoDv(), m.getDescricao(), m.getSituacao(), m.getCodigoDv()};
                 });
         },
         QStringLiteral("##Error: Exportação dos municípios falhou!")},
        {QStringLiteral("exportando arquivo de grupos de atendimento..."), QStringLiteral("ategrupo.dbf"),
         {{"grupoatend", 'C', 2}, {"descricao", 'C', 50}},
         [](const Iniciar& iniciar, const Gravar& gravar) {
             gravarLista(
                 &TDAOFactory::getGrupoAtendimentoDAO,
                 [](TGrupoAtendimentoDAO& dao) { return dao.buscarTodosGruposAtendimento(); }, iniciar, gravar,
                 [](const TGrupoAtendimento& g) { return QStringList{g.getCodigo(), g.getDescricao()}; });
         },
         QStringLiteral("##Error: Exportação dos grupos de atendimento falhou!")},
        {QStringLiteral("exportando arquivo de gerência das requisições..."), QStringLiteral("requisic.dbf"), {}, {},
         QStringLiteral("##Error: Exportação do arquivo de gerência das requisições falhou!")},
        {QStringLiteral("exportando arquivo de faturamento dos prestadores..."), QStringLiteral("recebe.dbf"),
         camposRecebe,
         [](const Iniciar& iniciar, const Gravar& gravar) {
             // The DAO is used directly here, and gravar goes to it as the receiver of the rows,
             // so this step builds no list of its own. The count comes from a separate call and
             // only sets the range of the bar; a count that differs from the rows walked does not
             // change what is written.
             TFirebirdTabulacaoDAO dao;
             iniciar(dao.contarFaturamentoPrestadores());
             dao.percorrerFaturamentoPrestadores(gravar);
         },
         QStringLiteral("##Error: Exportação do faturamento dos prestadores falhou!")},
        {QStringLiteral("exportando arquivo de produção do município..."), QStringLiteral("consolid.dbf"),
         camposConsolid,
         [](const Iniciar& iniciar, const Gravar& gravar) {
             // Same order as in the previous step: the count has to come first, because iniciar
             // resets the bar to 0.
             TFirebirdTabulacaoDAO dao;
             iniciar(dao.contarProducaoMunicipio());
             dao.percorrerProducaoMunicipio(gravar);
         },
         QStringLiteral("##Error: Exportação de produção do município falhou!")},
    };
}

QString pastaTabulacao()
{
    const QString pasta = QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("tabulacao"));
    // mkpath also creates missing parent folders and returns true when the folder already exists,
    // so repeated exports pass here.
    if (!QDir().mkpath(pasta))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1.").arg(pasta).toStdString());
    return pasta;
}

namespace {

// The step's table under a temporary name, renamed to its own when whole.
void executarPasso(const QDir& pasta, const PassoTabulacao& passo, QProgressBar* gauge)
{
    // The temporary file lies in the same folder as the final one, for example "~T01.dbf" beside
    // "T01.dbf", so the rename only changes a name and moves no data.
    const QString temporario = pasta.filePath(QStringLiteral("~") + passo.arquivo);
    // Clears what an interrupted run may have left under this name. A missing file is the normal
    // case, so the result is not checked.
    QFile::remove(temporario);
    try {
        // Declared inside the try on purpose: when a write throws, unwinding destroys the table
        // and closes its handle before the catch block deletes the file. An open file cannot be
        // deleted on some platforms.
        TTabelaDBF tabela(temporario, passo.campos);
        int gravados = 0;
        passo.escritor(
            [gauge](int total) {
                if (!gauge)
                    return;
                gauge->setMinimum(0);
                // The range starts at 0, so 200 records give a maximum of 199. The std::max keeps
                // an empty table from producing a maximum of -1.
                gauge->setMaximum(std::max(0, total - 1));
                gauge->setValue(0);
            },
            [&](const QStringList& valores) {
                tabela.adicionar(valores);
                ++gravados;
                // The dialog repaints and its dots move while the records go.
                if (gauge && gravados % 64 == 0) {
                    // Updating on every 64th record keeps repainting cheap: with 200 records the
                    // bar is set at 64, 128 and 192. processEvents runs pending events while the
                    // table is still open, so slots reached from here must not start another
                    // export into the same folder.
                    gauge->setValue(gravados);
                    QCoreApplication::processEvents();
                }
            });
        // Closing comes before the rename so that the file has its complete content and no open
        // handle when it takes its final name.
        tabela.fechar();
        QFile escrito(temporario);
        // QFile::rename refuses a name that is already taken. It relies on exportarTabulacao
        // having deleted the old file first.
        if (!escrito.rename(pasta.filePath(passo.arquivo)))
            throw std::runtime_error(QStringLiteral("Não foi possível dar a %1 o nome %2: %3")
                                         .arg(temporario, passo.arquivo, escrito.errorString())
                                         .toStdString());
    } catch (...) {
        QFile::remove(temporario);
        throw;
    }
}

} // namespace

// Both widgets may be null, in which case the export runs without display. After a false return,
// the files of the steps that had finished remain in the folder, so it can hold new and old tables
// side by side.
bool exportarTabulacao(const QString& pasta, QProgressBar* gauge, QLabel* rotulo,
                       const std::vector<PassoTabulacao>& passos)
{
    const QDir dir(pasta);
    for (const PassoTabulacao& passo : passos) {
        if (rotulo)
            rotulo->setText(passo.rotulo);
        // Lets the new label be painted before the step starts its database read, which blocks the
        // event loop.
        QCoreApplication::processEvents();
        try {
            const QString arquivo = dir.filePath(passo.arquivo);
            QFile antigo(arquivo);
            // remove returns false for a missing file too, so exists is asked first to tell
            // "nothing to delete" from "could not delete".
            if (antigo.exists() && !antigo.remove())
                throw std::runtime_error(QStringLiteral("Não foi possível apagar %1: %2")
                                             .arg(arquivo, antigo.errorString())
                                             .toStdString());
            if (passo.escritor)
                executarPasso(dir, passo, gauge);
        } catch (const EAbortoSilencioso&) {
            // Passed on to the caller with no log entry and no warning. This handler stands before
            // the one for std::exception so that the general case cannot take it first.
            throw;
        } catch (const std::exception& erro) {
            // The warning names the step; the log keeps why it failed.
            registrarNoLogDeErros(QStringLiteral("TfrmPrincipal"), QStringLiteral("exportarTabulacao"),
                                  passo.falha + QLatin1Char(' ') + QString::fromStdString(erro.what()));
            mensagemAviso(passo.falha);
            return false;
        }
    }
    return true;
}
