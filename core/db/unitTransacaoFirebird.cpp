#include "core/db/unitTransacaoFirebird.h"

#include "core/db/unitClienteFirebird.h"

#include <QStringList>
#include <algorithm>
#include <unordered_map>

using namespace clienteFirebird;

ErroBloqueio::ErroBloqueio()
    : ErroBanco("O registro está sendo alterado em outra estação. Tente novamente em alguns instantes.")
{
}

namespace {

// Each transaction's number, never given twice in a run of the program.
std::uint64_t ultimaTransacao = 0;

} // namespace

struct TTransacaoFirebird::Dados {
    isc_db_handle banco = 0;
    isc_tr_handle transacao = 0;
    const std::uint64_t numero = ++ultimaTransacao;

    // A write prepared in this transaction, kept for the next time the same
    // text comes with the same parameter names (an import writes one
    // statement per row: preparing it again each time would cost more than
    // running it). Kept at most maximoPreparadas of them, until the
    // transaction ends: kept longer, a write would go on firing the triggers
    // it was prepared with after another station changed them. The one-row
    // reads (lerInteiro) take the statements the reads keep on the attachment.
    static constexpr std::size_t maximoPreparadas = 32;
    std::unordered_map<QString, std::shared_ptr<Instrucao>> preparadas;
    // The writes of the Escrita run in it, kept as long as it lasts.
    std::vector<std::shared_ptr<Instrucao>> escritas;

    // The statement for sql with these parameters: a kept one, or one prepared
    // now (kept when it may be).
    std::shared_ptr<Instrucao> preparar(const QString& sql, const Parametros& parametros);
    // Runs the statement with its values bound, the output of a SELECT into
    // saida (or none).
    void rodar(Instrucao& instrucao, Entrada& entrada, XSQLDA* saida);
    // Throws ErroBanco when the transaction has ended.
    void exigirAberta() const;
};

TTransacaoFirebird::TTransacaoFirebird(QSqlDatabase& conexao, int segundosEspera)
    : dados(std::make_unique<Dados>())
{
    dados->banco = anexoDe(conexao);

    const auto espera = static_cast<ISC_LONG>(std::max(segundosEspera, 1));
    const char parametros[] = {isc_tpb_version3,
                               isc_tpb_write,
                               isc_tpb_read_committed,
                               isc_tpb_rec_version,
                               isc_tpb_wait,
                               isc_tpb_lock_timeout,
                               4,
                               char(espera & 0xff),
                               char((espera >> 8) & 0xff),
                               char((espera >> 16) & 0xff),
                               char((espera >> 24) & 0xff)};
    VetorStatus status = {};
    isc_start_transaction(status, &dados->transacao, 1, &dados->banco, short(sizeof parametros), parametros);
    verificar(status);
}

TTransacaoFirebird::~TTransacaoFirebird()
{
    desfazer();
}

void TTransacaoFirebird::desfazer()
{
    dados->preparadas.clear();
    dados->escritas.clear();
    if (!dados->transacao)
        return;
    VetorStatus status = {};
    isc_rollback_transaction(status, &dados->transacao);
    dados->transacao = 0;
}

void TTransacaoFirebird::confirmar()
{
    if (!dados->transacao)
        throw ErroBanco("Não há transação aberta para confirmar.");
    dados->preparadas.clear();
    dados->escritas.clear();
    VetorStatus status = {};
    isc_commit_transaction(status, &dados->transacao);
    if (falhou(status)) {
        desfazer();
        verificar(status);
    }
    dados->transacao = 0;
}

std::shared_ptr<Instrucao> TTransacaoFirebird::Dados::preparar(const QString& sql, const Parametros& parametros)
{
    const auto achada = preparadas.find(sql);
    if (achada != preparadas.end() && mesmosNomes(achada->second->nomes, parametros))
        return achada->second;
    std::shared_ptr<Instrucao> nova = prepararInstrucao(banco, transacao, sql, parametros);
    if (podeSerGuardada(*nova)) {
        if (achada != preparadas.end())
            achada->second = nova; // same text, other names: the new one takes its place
        else if (preparadas.size() < maximoPreparadas)
            preparadas.emplace(sql, nova);
    }
    return nova;
}

void TTransacaoFirebird::Dados::rodar(Instrucao& instrucao, Entrada& entrada, XSQLDA* saida)
{
    VetorStatus status = {};
    isc_dsql_execute2(status, &transacao, &instrucao.comando, SQL_DIALECT_V6, entrada.descritor(), saida);
    // A SELECT that found no row leaves its output as it was.
    if (!(saida && falhou(status) && status[1] == isc_stream_eof))
        verificar(status);
}

void TTransacaoFirebird::Dados::exigirAberta() const
{
    if (!transacao)
        throw ErroBanco("Não há transação aberta.");
}

namespace {

// The rows the statement just run inserted, updated or deleted.
int linhasAfetadas(isc_stmt_handle& comando)
{
    VetorStatus status = {};
    const char pedido[] = {isc_info_sql_records};
    char resposta[128] = {};
    isc_dsql_sql_info(status, &comando, short(sizeof pedido), pedido, short(sizeof resposta), resposta);
    verificar(status);
    if (resposta[0] != isc_info_sql_records)
        return 0;
    int afetadas = 0;
    const char* p = resposta + 3;
    const char* const fim = resposta + sizeof resposta;
    while (p < fim && *p != isc_info_end) {
        const char item = *p++;
        const auto tamanho = static_cast<short>(isc_vax_integer(p, 2));
        p += 2;
        const auto valor = static_cast<int>(isc_vax_integer(p, tamanho));
        p += tamanho;
        if (item == isc_info_req_insert_count || item == isc_info_req_update_count
            || item == isc_info_req_delete_count)
            afetadas += valor;
    }
    return afetadas;
}

} // namespace

int TTransacaoFirebird::executar(const QString& sql, const Parametros& parametros)
{
    dados->exigirAberta();
    const std::shared_ptr<Instrucao> instrucao = dados->preparar(sql, parametros);
    Entrada entrada = vincularValores(*instrucao, parametros, dados->banco, dados->transacao);
    dados->rodar(*instrucao, entrada, nullptr);
    return linhasAfetadas(instrucao->comando);
}

TTransacaoFirebird::Escrita::Escrita(const QString& sql, const QStringList& nomes)
    : sql(sql)
{
    for (const QString& nome : nomes)
        this->nomes.emplace_back(nome, QVariant());
}

TTransacaoFirebird::Escrita::~Escrita() = default;
TTransacaoFirebird::Escrita::Escrita(Escrita&&) noexcept = default;
TTransacaoFirebird::Escrita& TTransacaoFirebird::Escrita::operator=(Escrita&&) noexcept = default;

void TTransacaoFirebird::executar(Escrita& escrita, const Parametros& valores)
{
    dados->exigirAberta();
    // Kept no longer than its transaction: a later one prepares it again, and
    // fires the triggers as they are then.
    std::shared_ptr<Instrucao> instrucao = escrita.instrucao.lock();
    if (!instrucao || escrita.preparadaEm != dados->numero) {
        instrucao = prepararInstrucao(dados->banco, dados->transacao, escrita.sql, escrita.nomes);
        dados->escritas.push_back(instrucao);
        escrita.instrucao = instrucao;
        escrita.preparadaEm = dados->numero;
    }
    static const QVariant nulo;
    escrita.porPosicao.assign(escrita.nomes.size(), &nulo);
    std::size_t posicao = 0;
    for (const auto& [nome, valor] : valores) {
        while (posicao < escrita.nomes.size() && escrita.nomes[posicao].first != nome)
            ++posicao;
        if (posicao == escrita.nomes.size())
            throw ErroBanco(QStringLiteral("O valor %1 não é da instrução ou veio fora da ordem dela.")
                                .arg(nome)
                                .toStdString());
        escrita.porPosicao[posicao++] = &valor;
    }
    if (!escrita.entrada)
        escrita.entrada = std::make_unique<Entrada>();
    vincularValores(
        *escrita.entrada, *instrucao, [&escrita](std::size_t k) -> const QVariant& { return *escrita.porPosicao[k]; },
        dados->banco, dados->transacao);
    dados->rodar(*instrucao, *escrita.entrada, nullptr);
}

qint64 TTransacaoFirebird::lerInteiro(const QString& sql, const Parametros& parametros)
{
    dados->exigirAberta();
    // The first column, whatever its type, comes as a 64-bit integer.
    std::vector<char> memoriaSaida(XSQLDA_LENGTH(1), 0);
    auto* saida = reinterpret_cast<XSQLDA*>(memoriaSaida.data());
    saida->version = SQLDA_VERSION1;
    saida->sqln = 1;
    ISC_INT64 valor = 0;
    short indicador = -1;
    XSQLVAR& coluna = saida->sqlvar[0];
    coluna.sqltype = SQL_INT64 | 1;
    coluna.sqlscale = 0;
    coluna.sqllen = short(sizeof valor);
    coluna.sqldata = reinterpret_cast<char*>(&valor);
    coluna.sqlind = &indicador;
    saida->sqld = 1;
    // A read: the statement the reads keep on the attachment, run in this transaction.
    const InstrucaoEmUso instrucao = leituraNoAnexo(dados->banco, dados->transacao, sql, parametros);
    Entrada entrada = vincularValores(*instrucao, parametros, dados->banco, dados->transacao);
    dados->rodar(*instrucao, entrada, saida);
    return indicador < 0 ? 0 : valor;
}

Anexo clienteFirebird::anexoDaTransacao(TTransacaoFirebird& transacao)
{
    transacao.dados->exigirAberta();
    return Anexo{transacao.dados->banco, transacao.dados->transacao};
}
