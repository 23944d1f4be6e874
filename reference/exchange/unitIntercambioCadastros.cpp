/*
 * Carries professionals and establishments between stations as XML packages. An export reads a
 * package through the DAO and saves it in the exchange folder. An import first reads and checks
 * the whole file, then writes it in one transaction, so a bad row is found while the database is
 * still untouched. The two imports depend on each other: professionals may only be linked to
 * establishments already stored, and the establishment import, which replaces the whole table,
 * must keep every establishment that has links.
 */
#include "reference/exchange/unitIntercambioCadastros.h"

#include "core/db/unitFirebirdDAO.h"
#include "core/db/unitPacoteDados.h"
#include "core/model/unitEntidade.h"
#include "core/model/unitEstabelecimentoDAO.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "reference/model/unitCBODAO.h"
#include "reference/model/unitProfissionalDAO.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

// The import page accepts only a file with exactly this name, so a new value here would make it
// refuse files exported under the old one.
const QString TIntercambioCadastros::arquivoProfissionais = QStringLiteral("Profissional_e_Profissional_CNES_CBO.xml");
const QString TIntercambioCadastros::arquivoEstabelecimentos = QStringLiteral("EstabelecimentoSaude.xml");

namespace {

// The file in the exchange folder, the folder made when missing.
QString caminhoNaPasta(const QString& arquivo)
{
    return QDir(pastaExportacao()).filePath(arquivo);
}

// The reason is filled in last, so a "%1" inside text quoted from the file is not taken for a
// place marker. The caller passes the number counted from 1.
[[noreturn]] void recusarLinha(int linha, const QString& motivo)
{
    throw ErroPacote(QStringLiteral("Linha %1 do arquivo: %2").arg(linha).arg(motivo).toStdString());
}

// Takes the number from the row itself. The message promises that nothing was imported, so call it
// only before the writing starts.
[[noreturn]] void recusarRegistro(const TLinhaPacote& linha, const QString& motivo)
{
    throw ErroPacote(
        QStringLiteral("O registro %1 do arquivo: %2. Nada foi importado.").arg(linha.numero()).arg(motivo).toStdString());
}

// The CPF of a record, as the page keeps it (ddd.ddd.ddd-dd); one not typed
// (empty, or the bare mask) stays as it came.
QString cpfDaLinha(const TLinhaPacote& linha)
{
    // The digits are cut out and the mask is put back, so "12345678909" and "123.456.789-09" both
    // give "123.456.789-09".
    const QString cpf = linha.texto(QStringLiteral("CPF_PROFISSIONAL"));
    QString digitos = cpf;
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // 14 is the length of the full mask. A longer text without digits is no empty mask and goes on
    // to the validation.
    if (digitos.isEmpty() && cpf.size() <= 14)
        return cpf;
    if (!validarCPF(cpf))
        recusarRegistro(linha, QStringLiteral("o CPF_PROFISSIONAL \"%1\" não é um CPF válido").arg(cpf));
    // The cuts at 3, 6 and 9 count on the eleven digits of a valid CPF, so this must stay after
    // the check.
    return QStringLiteral("%1.%2.%3-%4")
        .arg(digitos.left(3), digitos.mid(3, 3), digitos.mid(6, 3), digitos.right(2));
}

// The file replaces every establishment: one that professionals are linked
// to must be in it, or the links would point at nothing. Throws ErroPacote
// naming each missing CNES and its professionals.
void exigirVinculosNoArquivo(const std::vector<std::unique_ptr<TEstabelecimento>>& estabelecimentos)
{
    // Links hold the establishment's code with check digit, so that is the code collected here.
    QSet<QString> doArquivo;
    for (const auto& estabelecimento : estabelecimentos)
        doArquivo.insert(estabelecimento->getCodCnesDv());
    comDAO(&TDAOFactory::getProfissionalDAO, [&](TProfissionalDAO& dao) {
        // The inner set names a professional once per CNES even when he has several CBOs there;
        // the map lists the CNES codes in order.
        QMap<QString, QSet<QString>> faltam; // CNES -> codes of its professionals
        for (const auto& vinculo : dao.pesquisarProfissionaisCnesCbo())
            if (!doArquivo.contains(vinculo->getCodCnes()))
                faltam[vinculo->getCodCnes()].insert(vinculo->getCodProfissional());
        // The professionals are loaded only when there is a missing establishment to report.
        if (faltam.isEmpty())
            return;
        QHash<QString, QString> nomeDoCodigo;
        for (const auto& profissional : dao.carregarProfissionais())
            nomeDoCodigo.insert(profissional->getCodigo(),
                                QStringLiteral("%1 (CNS %2)").arg(profissional->getNome(), profissional->getCns()));
        QStringList linhas;
        for (auto cnes = faltam.cbegin(); cnes != faltam.cend(); ++cnes) {
            QStringList nomes;
            // A link whose professional is not in the list is still reported, by its code.
            for (const QString& codigo : cnes.value())
                nomes << nomeDoCodigo.value(codigo, QStringLiteral("código %1").arg(codigo));
            // A QSet has no fixed order; sorting gives the same message for the same data.
            nomes.sort();
            constexpr int listados = 10;
            QString lista = nomes.mid(0, listados).join(QStringLiteral(", "));
            // With 13 names the first 10 are listed, followed by " e mais 3".
            if (nomes.size() > listados)
                lista += QStringLiteral(" e mais %1").arg(nomes.size() - listados);
            linhas << QStringLiteral("CNES %1: %2").arg(cnes.key(), lista);
        }
        throw ErroPacote(QStringLiteral("O arquivo não traz estabelecimentos aos quais há profissionais vinculados; "
                                        "nada foi importado.\n%1")
                             .arg(linhas.join(QLatin1Char('\n')))
                             .toStdString());
    });
}

// Writes the record numbered `registro` in the file; a refusal of the
// database (not a row held by another station) goes to erro.log and the user
// is told which record.
template <class F>
void gravarRegistro(const char* operacao, int registro, F&& gravar)
{
    try {
        gravar();
    } catch (const ErroBloqueio&) {
        // Caught ahead of ErroBanco so that a lock reaches the caller unchanged, neither logged
        // nor turned into an ErroPacote.
        throw;
    } catch (const ErroBanco& erro) {
        registrarNoLogDeErros(QStringLiteral("unitIntercambioCadastros"), QLatin1String(operacao),
                              QStringLiteral("Registro %1 do arquivo: %2").arg(registro).arg(QString::fromUtf8(erro.what())));
        // The exception has to leave the caller's emUmaTransacao to undo the records before this
        // one; both imports call this function inside it.
        throw ErroPacote(QStringLiteral("O registro %1 do arquivo não pôde ser gravado (o motivo está no erro.log). "
                                        "Nada foi importado.")
                             .arg(registro)
                             .toStdString());
    }
}

// The codes with check digit, the form in which a professional's row names its establishment. Read
// once per import, so that the rows need no query of their own.
QSet<QString> codigosEstabelecimentos()
{
    QSet<QString> codigos;
    for (const auto& estabelecimento : comDAO(&TDAOFactory::getEstabelecimentoDAO, [](TEstabelecimentoDAO& dao) {
             return dao.buscarTodosEstabelecimento();
         }))
        codigos.insert(estabelecimento->getCodCnesDv());
    return codigos;
}

QSet<QString> codigosCBO()
{
    QSet<QString> codigos;
    for (const auto& cbo : comDAO(&TDAOFactory::getCBODAO, [](TCBODAO& dao) { return dao.buscarTodosCBOs(); }))
        codigos.insert(cbo->getCodigo());
    return codigos;
}

// One checked row of the professionals file. The same CNS may come in several rows, one for each
// link.
struct LinhaProfissional {
    // Only a proposal: the code is used when the CNS is new here and the number is free. It is
    // kept in 64 bits so that its range can be tested before it is narrowed to int.
    qint64 codigoArquivo = 0;
    QString cns;
    QString nome;
    QString conselho;
    QString cpf;
    // When false, cnes and cbo may be empty or half filled and must not be used.
    bool temVinculo = false;
    QString cnes;
    QString cbo;
};

} // namespace

// An empty table returns false before the folder is touched, so a file exported earlier stays as
// it was. caminho may be null and is set only on success.
bool TIntercambioCadastros::exportarProfissionais(QString* caminho)
{
    const TPacoteDados pacote =
        comDAO(&TDAOFactory::getProfissionalDAO, [](TProfissionalDAO& dao) { return dao.lerPacoteProfissionais(); });
    if (pacote.quantidadeLinhas() == 0)
        return false;
    const QString destino = caminhoNaPasta(arquivoProfissionais);
    pacote.gravar(destino);
    if (caminho)
        *caminho = destino;
    return true;
}

// Unlike the professionals' export, it writes the file even when there are no rows.
QString TIntercambioCadastros::exportarEstabelecimentos()
{
    const TPacoteDados pacote = comDAO(&TDAOFactory::getEstabelecimentoDAO,
                                       [](TEstabelecimentoDAO& dao) { return dao.lerPacoteEstabelecimentos(); });
    const QString destino = caminhoNaPasta(arquivoEstabelecimentos);
    pacote.gravar(destino);
    return destino;
}

// Works in three passes: check every row, settle one code for each CNS, then write. The CNS
// identifies a professional between stations; the codes may differ from one station to another.
// Returns the number of rows, which can be higher than the number of professionals.
int TIntercambioCadastros::importarProfissionais(const QString& arquivo, const Progresso& progresso)
{
    // The whole file read and checked before anything is written.
    const TPacoteDados pacote = TPacoteDados::ler(arquivo);
    pacote.exigirColunas({QStringLiteral("CODIGO_PROFISSIONAL"), QStringLiteral("NOME_PROFISSIONAL"),
                          QStringLiteral("CNS_PROFISSIONAL"), QStringLiteral("NUMERO_CONSELHO_PROFISSIONAL"),
                          QStringLiteral("CPF_PROFISSIONAL"), QStringLiteral("CODIGO_PROFISSIONAL_CBO"),
                          QStringLiteral("CODIGO_CNES"), QStringLiteral("CODIGO_CBO")});
    pacote.exigirRegistros();
    // Keyed by the table's column names, which differ from the file's: NOME_PROFISSIONAL is read
    // with the width of NOME.
    const QHash<QString, int> larguras = largurasDeTexto(QStringLiteral("PROFISSIONAL"));
    const QSet<QString> estabelecimentos = codigosEstabelecimentos();
    const QSet<QString> cbos = codigosCBO();
    std::vector<LinhaProfissional> linhas;
    for (int i = 0; i < pacote.quantidadeLinhas(); ++i) {
        const TLinhaPacote linha = pacote.linha(i);
        LinhaProfissional lida;
        lida.codigoArquivo = linha.inteiro(QStringLiteral("CODIGO_PROFISSIONAL"));
        // Trimmed because the CNS is the key that joins repeated rows and finds the professional
        // already stored here.
        lida.cns = linha.texto(QStringLiteral("CNS_PROFISSIONAL")).trimmed();
        if (lida.cns.isEmpty())
            recusarLinha(i + 1, QStringLiteral("profissional sem CNS."));
        if (!cnsValido(lida.cns))
            recusarRegistro(linha, QStringLiteral("o CNS_PROFISSIONAL \"%1\" não é um CNS válido").arg(lida.cns));
        lida.nome = linha.texto(QStringLiteral("NOME_PROFISSIONAL"), larguras.value(QStringLiteral("NOME")));
        lida.conselho =
            linha.texto(QStringLiteral("NUMERO_CONSELHO_PROFISSIONAL"), larguras.value(QStringLiteral("CONSELHO")));
        lida.cpf = cpfDaLinha(linha);
        lida.cnes = linha.texto(QStringLiteral("CODIGO_CNES")).trimmed();
        lida.cbo = linha.texto(QStringLiteral("CODIGO_CBO")).trimmed();
        // A link needs all three columns; a row lacking one still brings in its professional.
        // CODIGO_PROFISSIONAL_CBO is only tested for being filled, and its value is not stored.
        lida.temVinculo = !linha.texto(QStringLiteral("CODIGO_PROFISSIONAL_CBO")).trimmed().isEmpty()
                          && !lida.cnes.isEmpty() && !lida.cbo.isEmpty();
        // Checked only for rows with a link, so a professional without one can be imported before
        // any establishment exists.
        if (lida.temVinculo && !estabelecimentos.contains(lida.cnes))
            recusarRegistro(linha, QStringLiteral("o CODIGO_CNES %1 não é de um estabelecimento cadastrado; importe "
                                                  "antes o arquivo EstabelecimentoSaude.xml")
                                       .arg(lida.cnes));
        if (lida.temVinculo && !cbos.contains(lida.cbo))
            recusarRegistro(linha, QStringLiteral("o CODIGO_CBO %1 não é de um CBO cadastrado").arg(lida.cbo));
        linhas.push_back(lida);
    }

    return comDAO(&TDAOFactory::getProfissionalDAO, [&](TProfissionalDAO& dao) {
        // The code of each CNS: the one it has here; for one new here the
        // file's code unless a professional here has it, else the next free one.
        QHash<QString, int> codigoDoCns;
        QSet<qint64> usados;
        // 64 bits, so that adding 1 to the highest int does not overflow.
        qint64 maior = 0;
        for (const auto& profissional : dao.carregarProfissionais()) {
            const int codigo = profissional->getCodigo().toInt();
            codigoDoCns.insert(profissional->getCns(), codigo);
            usados.insert(codigo);
            maior = std::max<qint64>(maior, codigo);
        }
        for (const LinhaProfissional& linha : linhas) {
            // Also skips the later rows of a CNS that is new here, since its first row has already
            // put a code in the map.
            if (codigoDoCns.contains(linha.cns))
                continue;
            qint64 codigo = linha.codigoArquivo;
            // With codes 1, 2 and 7 in use, a new CNS whose file code is 2 gets 8, while one with
            // 5 keeps 5. The number after the highest is free without a search, as long as maior
            // follows each code given.
            if (codigo <= 0 || codigo > std::numeric_limits<int>::max() || usados.contains(codigo))
                codigo = maior + 1;
            // Reached when the highest code is already the largest int; it stops the import before
            // anything is written.
            if (codigo > std::numeric_limits<int>::max())
                throw ErroPacote("Não há código livre para um novo profissional.");
            codigoDoCns.insert(linha.cns, static_cast<int>(codigo));
            usados.insert(codigo);
            maior = std::max(maior, codigo);
        }

        emUmaTransacao([&] {
            // The first row of a CNS supplies the name, council number and CPF; its later rows add
            // only their links. Three rows of one CNS thus write one professional and up to three
            // links.
            QSet<QString> gravados;
            const int total = static_cast<int>(linhas.size());
            for (int i = 0; i < total; ++i) {
                const LinhaProfissional& linha = linhas[static_cast<size_t>(i)];
                const QString codigo = QString::number(codigoDoCns.value(linha.cns));
                gravarRegistro("importarProfissionais", i + 1, [&] {
                    // The professional is written ahead of the link, which refers to him by code.
                    if (!gravados.contains(linha.cns)) {
                        TProfissional profissional;
                        profissional.setCodigo(codigo);
                        profissional.setCns(linha.cns);
                        profissional.setNome(linha.nome);
                        profissional.setConselho(linha.conselho);
                        profissional.setCpf(linha.cpf);
                        dao.gravarProfissionalImportado(&profissional);
                        gravados.insert(linha.cns);
                    }
                    if (linha.temVinculo) {
                        TProfissionalCnesCbo vinculo;
                        vinculo.setCodProfissional(codigo);
                        vinculo.setCodCnes(linha.cnes);
                        vinculo.setCodCbo(linha.cbo);
                        dao.gravarProfissionalCnesCbo(&vinculo);
                    }
                });
                // Runs while the transaction is still open, so an exception from the callback
                // would stop the import too. An empty function is allowed.
                if (progresso)
                    progresso(i + 1, total);
            }
        });
        return static_cast<int>(linhas.size());
    });
}

// The file becomes the whole table: a stored establishment that is not in it disappears. This is
// why every row, and the links of the professionals already here, are checked before the deletion.
int TIntercambioCadastros::importarEstabelecimentos(const QString& arquivo)
{
    const TPacoteDados pacote = TPacoteDados::ler(arquivo);
    pacote.exigirColunas({QStringLiteral("COD_CNES_DV"), QStringLiteral("COD_CNES"), QStringLiteral("COD_MUNICIPIO"),
                          QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NOME"), QStringLiteral("COD_SIASUS"),
                          QStringLiteral("IND_CEO")});
    pacote.exigirRegistros();
    const QHash<QString, int> larguras = largurasDeTexto(QStringLiteral("ESTABELECIMENTO_SAUDE"));
    // Here the file and the table use the same column names, so one name finds both the text and
    // its width.
    const auto texto = [&larguras](const TLinhaPacote& linha, const char* coluna) {
        return linha.texto(QLatin1String(coluna), larguras.value(QLatin1String(coluna)));
    };
    std::vector<std::unique_ptr<TEstabelecimento>> estabelecimentos;
    TRegistrosUnicos codigos(QStringLiteral("COD_CNES_DV"));
    for (int i = 0; i < pacote.quantidadeLinhas(); ++i) {
        const TLinhaPacote linha = pacote.linha(i);
        auto estabelecimento = std::make_unique<TEstabelecimento>();
        estabelecimento->setCodCnesDv(texto(linha, "COD_CNES_DV").trimmed());
        if (estabelecimento->getCodCnesDv().isEmpty())
            recusarLinha(i + 1, QStringLiteral("estabelecimento sem COD_CNES_DV."));
        // Compared after trimming, so codes that differ only in outer spaces count as the same.
        codigos.exigirUnico(linha, estabelecimento->getCodCnesDv());
        estabelecimento->setCodCnes(texto(linha, "COD_CNES"));
        // Takes the municipality code with or without its check digit: "355030" and "3550308"
        // pass, "35503" does not. An empty one is accepted as it is. Static, so the pattern is
        // built once and not for each row.
        static const QRegularExpression municipio(QStringLiteral("^[0-9]{6,7}$"));
        const QString codMunicipio = linha.texto(QStringLiteral("COD_MUNICIPIO")).trimmed();
        if (!codMunicipio.isEmpty() && !municipio.match(codMunicipio).hasMatch())
            recusarLinha(i + 1, QStringLiteral("o COD_MUNICIPIO \"%1\" não é um código de município.").arg(codMunicipio));
        estabelecimento->getMunicipio().setCodigo(codMunicipio);
        estabelecimento->setRazaoSocial(texto(linha, "RAZAO_SOCIAL"));
        estabelecimento->setNome(texto(linha, "NOME"));
        estabelecimento->setCodSiasus(texto(linha, "COD_SIASUS"));
        estabelecimento->setIndCeo(texto(linha, "IND_CEO"));
        estabelecimentos.push_back(std::move(estabelecimento));
    }
    // Has to come before the deletion, while a refusal still costs nothing.
    exigirVinculosNoArquivo(estabelecimentos);

    return comDAO(&TDAOFactory::getEstabelecimentoDAO, [&](TEstabelecimentoDAO& dao) {
        emUmaTransacao([&] {
            // Deletion and inserts share the transaction, so a refused record brings the old
            // establishments back.
            dao.deletaEstabelecimentos();
            // Rows were kept in file order with none skipped, so the index plus 1 is the record's
            // number in the file.
            for (size_t i = 0; i < estabelecimentos.size(); ++i)
                gravarRegistro("importarEstabelecimentos", static_cast<int>(i) + 1,
                               [&] { dao.inserirEstabelecimento(estabelecimentos[i].get()); });
        });
        return static_cast<int>(estabelecimentos.size());
    });
}
