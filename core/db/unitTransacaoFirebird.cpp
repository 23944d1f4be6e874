#include "core/db/unitTransacaoFirebird.h"

#include "core/db/unitClienteFirebird.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <functional>

using namespace clienteFirebird;

namespace {

// INSERT, UPDATE, DELETE or a SELECT read whole at once: statements that
// may be kept prepared.
bool podeSerGuardada(isc_stmt_handle& comando)
{
    const int tipo = tipoDaInstrucao(comando);
    return tipo == isc_info_sql_stmt_insert || tipo == isc_info_sql_stmt_update
           || tipo == isc_info_sql_stmt_delete || tipo == isc_info_sql_stmt_select;
}

} // namespace

ErroBloqueio::ErroBloqueio()
    : ErroBanco("O registro está sendo alterado em outra estação. Tente novamente em alguns instantes.")
{
}

struct TTransacaoFirebird::Dados {
    isc_db_handle banco = 0;
    isc_tr_handle transacao = 0;

    // A statement prepared in this transaction, kept for the next time the
    // same text comes with the same parameter names (an import writes one
    // statement per row: preparing it again each time would cost more than
    // running it). Only INSERT, UPDATE, DELETE and one-row SELECTs are kept, at most
    // maximoPreparadas of them, until the transaction ends.
    struct Preparada {
        isc_stmt_handle comando = 0;
        QStringList nomes;                  // the parameter names it was prepared with, in their order
        std::vector<std::size_t> valores;   // for each "?", the position of its value
        std::vector<char> descritor;        // the input descriptor as the server described it
    };
    static constexpr int maximoPreparadas = 32;
    QHash<QString, Preparada> preparadas;

    // The prepared statement for sql with these parameters: a kept one, or
    // one prepared now (kept when it may be, else left in avulsa for the
    // caller to free).
    const Preparada& preparar(const QString& sql, const Parametros& parametros, Preparada& avulsa);
    void liberarPreparadas();
    // Runs sql with its values, the output of a SELECT into saida (or none),
    // then depois with the statement before it is freed.
    void rodar(const QString& sql, const Parametros& parametros, XSQLDA* saida,
               const std::function<void(isc_stmt_handle&)>& depois);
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
    dados->liberarPreparadas();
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
    dados->liberarPreparadas();
    VetorStatus status = {};
    isc_commit_transaction(status, &dados->transacao);
    if (falhou(status)) {
        desfazer();
        verificar(status);
    }
    dados->transacao = 0;
}

void TTransacaoFirebird::Dados::liberarPreparadas()
{
    for (Preparada& preparada : preparadas)
        liberar(preparada.comando);
    preparadas.clear();
}

const TTransacaoFirebird::Dados::Preparada& TTransacaoFirebird::Dados::preparar(const QString& sql,
                                                                                const Parametros& parametros,
                                                                                Preparada& avulsa)
{
    const auto achada = preparadas.constFind(sql);
    if (achada != preparadas.cend() && mesmosNomes(achada->nomes, parametros))
        return *achada;

    const InstrucaoPosicional instrucao = posicional(sql, parametros);
    const auto quantos = static_cast<short>(instrucao.valores.size());
    Preparada nova;
    VetorStatus status = {};
    isc_dsql_allocate_statement(status, &banco, &nova.comando);
    verificar(status);
    try {
        isc_dsql_prepare(status, &transacao, &nova.comando, 0, instrucao.sql.constData(), SQL_DIALECT_V6, nullptr);
        verificar(status);
        nova.descritor.assign(XSQLDA_LENGTH(std::max<short>(quantos, 1)), 0);
        auto* descritor = reinterpret_cast<XSQLDA*>(nova.descritor.data());
        descritor->version = SQLDA_VERSION1;
        descritor->sqln = std::max<short>(quantos, 1);
        descritor->sqld = 0;
        isc_dsql_describe_bind(status, &nova.comando, SQL_DIALECT_V6, descritor);
        verificar(status);
        if (descritor->sqld != quantos)
            throw ErroBanco(QStringLiteral("A instrução pede %1 valores e recebeu %2.")
                                .arg(descritor->sqld)
                                .arg(quantos)
                                .toStdString());
    } catch (...) {
        liberar(nova.comando);
        throw;
    }
    nova.valores = instrucao.valores;
    for (const auto& parametro : parametros)
        nova.nomes << parametro.first;

    if (podeSerGuardada(nova.comando)) {
        if (achada != preparadas.cend()) {
            // Same text, other names: the new one takes its place.
            liberar(preparadas[sql].comando);
            preparadas.remove(sql);
        }
        if (preparadas.size() < maximoPreparadas)
            return *preparadas.insert(sql, std::move(nova));
    }
    avulsa = std::move(nova);
    return avulsa;
}

void TTransacaoFirebird::Dados::rodar(const QString& sql, const Parametros& parametros, XSQLDA* saida,
                                      const std::function<void(isc_stmt_handle&)>& depois)
{
    if (!transacao)
        throw ErroBanco("Não há transação aberta.");

    // A statement not kept is freed when this ends.
    struct Avulsa : Preparada {
        ~Avulsa() { liberar(comando); }
    } avulsa;
    const Preparada& preparada = preparar(sql, parametros, avulsa);
    isc_stmt_handle comando = preparada.comando;

    const auto quantos = static_cast<short>(preparada.valores.size());
    // The binding changes the descriptor's types: a copy of the described one each time.
    std::vector<char> memoriaDescritor = preparada.descritor;
    auto* descritor = reinterpret_cast<XSQLDA*>(memoriaDescritor.data());
    std::vector<QByteArray> memorias(static_cast<std::size_t>(quantos));
    std::vector<short> indicadores(static_cast<std::size_t>(quantos));
    for (short i = 0; i < quantos; ++i)
        vincular(descritor->sqlvar[i], parametros[preparada.valores[std::size_t(i)]].second,
                 memorias[std::size_t(i)], indicadores[std::size_t(i)], banco, transacao);

    VetorStatus status = {};
    isc_dsql_execute2(status, &transacao, &comando, SQL_DIALECT_V6, quantos > 0 ? descritor : nullptr, saida);
    // A SELECT that found no row leaves its output as it was.
    if (!(saida && falhou(status) && status[1] == isc_stream_eof))
        verificar(status);
    depois(comando);
}

int TTransacaoFirebird::executar(const QString& sql, const Parametros& parametros)
{
    int afetadas = 0;
    dados->rodar(sql, parametros, nullptr, [&afetadas](isc_stmt_handle& comando) {
        VetorStatus status = {};
        const char pedido[] = {isc_info_sql_records};
        char resposta[128] = {};
        isc_dsql_sql_info(status, &comando, short(sizeof pedido), pedido, short(sizeof resposta), resposta);
        verificar(status);
        if (resposta[0] != isc_info_sql_records)
            return;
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
    });
    return afetadas;
}

qint64 TTransacaoFirebird::lerInteiro(const QString& sql, const Parametros& parametros)
{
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
    dados->rodar(sql, parametros, saida, [](isc_stmt_handle&) {});
    return indicador < 0 ? 0 : valor;
}
