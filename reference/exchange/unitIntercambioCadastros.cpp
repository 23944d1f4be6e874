#include "reference/exchange/unitIntercambioCadastros.h"

#include "core/db/unitFirebirdDAO.h"
#include "core/db/unitPacoteDados.h"
#include "core/model/unitEntidade.h"
#include "core/model/unitEstabelecimentoDAO.h"
#include "core/platform/unitUteis.h"
#include "reference/model/unitProfissionalDAO.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>

const QString TIntercambioCadastros::arquivoProfissionais = QStringLiteral("Profissional_e_Profissional_CNES_CBO.xml");
const QString TIntercambioCadastros::arquivoEstabelecimentos = QStringLiteral("EstabelecimentoSaude.xml");

namespace {

// The file in the exchange folder, the folder made when missing.
QString caminhoNaPasta(const QString& arquivo)
{
    return QDir(pastaExportacao()).filePath(arquivo);
}

[[noreturn]] void recusarLinha(int linha, const QString& motivo)
{
    throw ErroPacote(QStringLiteral("Linha %1 do arquivo: %2").arg(linha).arg(motivo).toStdString());
}

struct LinhaProfissional {
    qint64 codigoArquivo = 0;
    QString cns;
    QString nome;
    QString conselho;
    QString cpf;
    bool temVinculo = false;
    QString cnes;
    QString cbo;
};

} // namespace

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

QString TIntercambioCadastros::exportarEstabelecimentos()
{
    const TPacoteDados pacote = comDAO(&TDAOFactory::getEstabelecimentoDAO,
                                       [](TEstabelecimentoDAO& dao) { return dao.lerPacoteEstabelecimentos(); });
    const QString destino = caminhoNaPasta(arquivoEstabelecimentos);
    pacote.gravar(destino);
    return destino;
}

int TIntercambioCadastros::importarProfissionais(const QString& arquivo, const Progresso& progresso)
{
    // The whole file read and checked before anything is written.
    const TPacoteDados pacote = TPacoteDados::ler(arquivo);
    pacote.exigirColunas({QStringLiteral("CODIGO_PROFISSIONAL"), QStringLiteral("NOME_PROFISSIONAL"),
                          QStringLiteral("CNS_PROFISSIONAL"), QStringLiteral("NUMERO_CONSELHO_PROFISSIONAL"),
                          QStringLiteral("CPF_PROFISSIONAL"), QStringLiteral("CODIGO_PROFISSIONAL_CBO"),
                          QStringLiteral("CODIGO_CNES"), QStringLiteral("CODIGO_CBO")});
    pacote.exigirRegistros();
    std::vector<LinhaProfissional> linhas;
    for (int i = 0; i < pacote.quantidadeLinhas(); ++i) {
        const TLinhaPacote linha = pacote.linha(i);
        LinhaProfissional lida;
        lida.codigoArquivo = linha.inteiro(QStringLiteral("CODIGO_PROFISSIONAL"));
        lida.cns = linha.texto(QStringLiteral("CNS_PROFISSIONAL")).trimmed();
        if (lida.cns.isEmpty())
            recusarLinha(i + 1, QStringLiteral("profissional sem CNS."));
        lida.nome = linha.texto(QStringLiteral("NOME_PROFISSIONAL"));
        lida.conselho = linha.texto(QStringLiteral("NUMERO_CONSELHO_PROFISSIONAL"));
        lida.cpf = linha.texto(QStringLiteral("CPF_PROFISSIONAL"));
        lida.cnes = linha.texto(QStringLiteral("CODIGO_CNES")).trimmed();
        lida.cbo = linha.texto(QStringLiteral("CODIGO_CBO")).trimmed();
        lida.temVinculo = !linha.texto(QStringLiteral("CODIGO_PROFISSIONAL_CBO")).trimmed().isEmpty()
                          && !lida.cnes.isEmpty() && !lida.cbo.isEmpty();
        linhas.push_back(lida);
    }

    return comDAO(&TDAOFactory::getProfissionalDAO, [&](TProfissionalDAO& dao) {
        // The code of each CNS: the one it has here; for one new here the
        // file's code unless a professional here has it, else the next free one.
        QHash<QString, int> codigoDoCns;
        QSet<qint64> usados;
        qint64 maior = 0;
        for (const auto& profissional : dao.carregarProfissionais()) {
            const int codigo = profissional->getCodigo().toInt();
            codigoDoCns.insert(profissional->getCns(), codigo);
            usados.insert(codigo);
            maior = std::max<qint64>(maior, codigo);
        }
        for (const LinhaProfissional& linha : linhas) {
            if (codigoDoCns.contains(linha.cns))
                continue;
            qint64 codigo = linha.codigoArquivo;
            if (codigo <= 0 || codigo > std::numeric_limits<int>::max() || usados.contains(codigo))
                codigo = maior + 1;
            if (codigo > std::numeric_limits<int>::max())
                throw ErroPacote("Não há código livre para um novo profissional.");
            codigoDoCns.insert(linha.cns, static_cast<int>(codigo));
            usados.insert(codigo);
            maior = std::max(maior, codigo);
        }

        emUmaTransacao([&] {
            QSet<QString> gravados;
            const int total = static_cast<int>(linhas.size());
            for (int i = 0; i < total; ++i) {
                const LinhaProfissional& linha = linhas[static_cast<size_t>(i)];
                const QString codigo = QString::number(codigoDoCns.value(linha.cns));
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
                if (progresso)
                    progresso(i + 1, total);
            }
        });
        return static_cast<int>(linhas.size());
    });
}

int TIntercambioCadastros::importarEstabelecimentos(const QString& arquivo)
{
    const TPacoteDados pacote = TPacoteDados::ler(arquivo);
    pacote.exigirColunas({QStringLiteral("COD_CNES_DV"), QStringLiteral("COD_CNES"), QStringLiteral("COD_MUNICIPIO"),
                          QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("NOME"), QStringLiteral("COD_SIASUS"),
                          QStringLiteral("IND_CEO")});
    pacote.exigirRegistros();
    std::vector<std::unique_ptr<TEstabelecimento>> estabelecimentos;
    QSet<QString> codigos;
    for (int i = 0; i < pacote.quantidadeLinhas(); ++i) {
        const TLinhaPacote linha = pacote.linha(i);
        auto estabelecimento = std::make_unique<TEstabelecimento>();
        estabelecimento->setCodCnesDv(linha.texto(QStringLiteral("COD_CNES_DV")).trimmed());
        if (estabelecimento->getCodCnesDv().isEmpty())
            recusarLinha(i + 1, QStringLiteral("estabelecimento sem COD_CNES_DV."));
        if (codigos.contains(estabelecimento->getCodCnesDv()))
            recusarLinha(i + 1, QStringLiteral("o COD_CNES_DV %1 já veio numa linha anterior.")
                                    .arg(estabelecimento->getCodCnesDv()));
        codigos.insert(estabelecimento->getCodCnesDv());
        estabelecimento->setCodCnes(linha.texto(QStringLiteral("COD_CNES")));
        static const QRegularExpression municipio(QStringLiteral("^[0-9]{6,7}$"));
        const QString codMunicipio = linha.texto(QStringLiteral("COD_MUNICIPIO")).trimmed();
        if (!codMunicipio.isEmpty() && !municipio.match(codMunicipio).hasMatch())
            recusarLinha(i + 1, QStringLiteral("o COD_MUNICIPIO \"%1\" não é um código de município.").arg(codMunicipio));
        estabelecimento->getMunicipio().setCodigo(codMunicipio);
        estabelecimento->setRazaoSocial(linha.texto(QStringLiteral("RAZAO_SOCIAL")));
        estabelecimento->setNome(linha.texto(QStringLiteral("NOME")));
        estabelecimento->setCodSiasus(linha.texto(QStringLiteral("COD_SIASUS")));
        estabelecimento->setIndCeo(linha.texto(QStringLiteral("IND_CEO")));
        estabelecimentos.push_back(std::move(estabelecimento));
    }

    return comDAO(&TDAOFactory::getEstabelecimentoDAO, [&](TEstabelecimentoDAO& dao) {
        emUmaTransacao([&] {
            dao.deletaEstabelecimentos();
            for (const auto& estabelecimento : estabelecimentos)
                dao.inserirEstabelecimento(estabelecimento.get());
        });
        return static_cast<int>(estabelecimentos.size());
    });
}
