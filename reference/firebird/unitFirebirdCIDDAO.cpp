#include "reference/firebird/unitFirebirdCIDDAO.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace {

// A code as the code index orders it, for a plain comparison of UTF-16
// units: trailing blanks left out, and the units from U+D800 up moved so
// that the surrogates (characters beyond U+FFFF) go after the rest of the
// basic plane, as code points do. A code of a few characters stays in the
// string itself, with no allocation.
std::u16string chaveDeOrdem(const QString& codigo)
{
    qsizetype fim = codigo.size();
    while (fim > 0 && codigo.at(fim - 1) == u' ')
        --fim;
    std::u16string chave(reinterpret_cast<const char16_t*>(codigo.utf16()), static_cast<std::size_t>(fim));
    for (char16_t& unidade : chave) {
        if (unidade >= 0xD800 && unidade <= 0xDFFF)
            unidade = static_cast<char16_t>(unidade + 0x2000);
        else if (unidade >= 0xE000)
            unidade = static_cast<char16_t>(unidade - 0x800);
    }
    return chave;
}

std::unique_ptr<TCID> copiarCID(const QSqlRecord& registro)
{
    auto cid = std::make_unique<TCID>();
    cid->setCodigo(texto(registro, "codigo"));
    cid->setDescricao(texto(registro, "descricao"));
    return cid;
}

std::unique_ptr<TCID> copiarCIDComCapitulo(const QSqlRecord& registro)
{
    auto cid = copiarCID(registro);
    cid->setCapitulo(inteiro(registro, "capitulo"));
    return cid;
}

} // namespace

Lista<TCID> TFirebirdCIDDAO::buscarCIDs(const QString& codigo, const QString& codProcedimento)
{
    if (codigo.isEmpty())
        return {};
    const bool comProcedimento = !codProcedimento.isEmpty();
    QStringList linhas{QStringLiteral("SELECT c.* FROM cid c")};
    Parametros parametros{{QStringLiteral(":codigo"), codigo}};
    if (comProcedimento)
        linhas << QStringLiteral("left join procedimento_cid pc on (pc.cod_cid = c.codigo)");
    linhas << QStringLiteral("WHERE c.codigo = :codigo");
    if (comProcedimento) {
        linhas << QStringLiteral("AND pc.cod_procedimento = :procedimento");
        parametros.emplace_back(QStringLiteral(":procedimento"), codProcedimento);
    }
    linhas << QStringLiteral("ORDER BY c.codigo");
    return lerLista<TCID>(linhas, parametros, copiarCIDComCapitulo);
}

Lista<TCID> TFirebirdCIDDAO::pesquisaremCIDs(const QString& codigo)
{
    if (codigo.isEmpty())
        return {};
    return lerLista<TCID>({QStringLiteral("SELECT c.* FROM cid c"), QStringLiteral("WHERE c.codigo = :codigo"),
                           QStringLiteral("ORDER BY c.codigo")},
                          {{QStringLiteral(":codigo"), codigo}}, copiarCID);
}

Lista<TCID> TFirebirdCIDDAO::buscarCIDsPorDescricao(const QString& descricao, const QString& codProcedimento)
{
    const bool comProcedimento = !codProcedimento.isEmpty();
    // Only the join with the procedure's CIDs can repeat a row.
    // Code and description are all that is read.
    QStringList linhas{comProcedimento ? QStringLiteral("SELECT distinct c.codigo, c.descricao FROM cid c")
                                       : QStringLiteral("SELECT c.codigo, c.descricao FROM cid c")};
    Parametros parametros;
    if (comProcedimento)
        linhas << QStringLiteral("inner join procedimento_cid pc on (pc.cod_cid = c.codigo)");
    // An empty text lists every CID that has a description ('%%' matches any
    // text, never a null): lowering and matching each row is left out then.
    if (descricao.isEmpty()) {
        linhas << QStringLiteral("WHERE c.descricao IS NOT NULL");
    } else {
        const TextoLivre livre(QStringLiteral("c.descricao"), QStringLiteral(":descricao"),
                               QLatin1Char('%') + descricao + QLatin1Char('%'));
        linhas << QStringLiteral("WHERE ") + livre.condicao();
        livre.ligar(parametros);
    }
    if (!comProcedimento)
        return lerCIDs(linhas, parametros, false, Ordem::porCodigo);
    linhas << QStringLiteral("AND pc.cod_procedimento = :procedimento") << QStringLiteral("ORDER BY c.codigo");
    parametros.emplace_back(QStringLiteral(":procedimento"), codProcedimento);
    return lerCIDs(linhas, parametros, false, Ordem::daInstrucao);
}

Lista<TCID> TFirebirdCIDDAO::buscarTodosCIDs()
{
    return lerCIDs({QStringLiteral("SELECT codigo, descricao, capitulo FROM cid")}, {}, true, Ordem::porCodigo);
}

Lista<TCID> TFirebirdCIDDAO::buscarCIDCBO(const QString& descricao, const QString& cbo, const QString& codigo)
{
    if (cbo.isEmpty())
        return {};
    const TextoLivre livre(QStringLiteral("c.descricao"), QStringLiteral(":descricao"),
                           QLatin1Char('%') + descricao + QLatin1Char('%'));
    QStringList linhas{
        QStringLiteral("SELECT distinct c.* FROM cid c"),
        QStringLiteral("inner join procedimento_cid pc on (pc.cod_cid = c.codigo) "),
        QStringLiteral("inner join procedimento p on (p.codproc = pc.cod_procedimento)  "),
        QStringLiteral("inner join procedimento_cbo pb on (pb.cod_procedimento = p.codproc)  "),
        QStringLiteral("WHERE ") + livre.condicao(),
        QStringLiteral("and pb.cod_cbo = :cbo"),
    };
    Parametros parametros{{QStringLiteral(":cbo"), cbo}};
    livre.ligar(parametros);
    if (!codigo.isEmpty()) {
        linhas << QStringLiteral("and c.codigo = :codigo");
        parametros.emplace_back(QStringLiteral(":codigo"), codigo);
    }
    linhas << QStringLiteral("ORDER BY c.codigo");
    return lerLista<TCID>(linhas, parametros, copiarCID);
}

Lista<TCID> TFirebirdCIDDAO::lerCIDs(const QStringList& linhas, const Parametros& parametros, bool comCapitulo,
                                     Ordem ordem)
{
    Lista<TCID> lista;
    std::vector<std::u16string> chaves;
    percorrer(linhas, parametros, [&, comCapitulo](const QSqlQuery& linha) {
        auto cid = std::make_unique<TCID>();
        QString codigo = linha.value(0).toString();
        if (ordem == Ordem::porCodigo)
            chaves.push_back(chaveDeOrdem(codigo));
        cid->setCodigo(codigo);
        cid->setDescricao(linha.value(1).toString());
        if (comCapitulo)
            cid->setCapitulo(linha.value(2).toInt());
        lista.push_back(std::move(cid));
    });
    if (ordem == Ordem::daInstrucao)
        return lista;
    // The order of the code index: unit by unit on the keys, a code that
    // begins another one before it.
    std::vector<std::size_t> posicoes(lista.size());
    std::iota(posicoes.begin(), posicoes.end(), std::size_t{0});
    std::sort(posicoes.begin(), posicoes.end(),
              [&chaves](std::size_t a, std::size_t b) { return chaves[a] < chaves[b]; });
    Lista<TCID> ordenada;
    ordenada.reserve(lista.size());
    for (const std::size_t posicao : posicoes)
        ordenada.push_back(std::move(lista[posicao]));
    return ordenada;
}
