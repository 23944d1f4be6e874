#include "core/db/unitLeituraFirebird.h"

#include "core/db/unitClienteFirebird.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlField>
#include <QStringList>
#include <QTime>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <optional>
#include <string>
#include <string_view>

using namespace clienteFirebird;

namespace {

// The statements kept, for one attachment.
struct Guardadas {
    isc_db_handle banco = 0;
    std::unordered_map<QString, std::shared_ptr<Instrucao>> porTexto;
    // Dropped after this long without a read: a prepared statement holds its
    // tables on the server, where another station may be changing them (an
    // update of the database); a clerk at work keeps them.
    std::chrono::milliseconds ociosidade = std::chrono::minutes(5);
    std::chrono::steady_clock::time_point ultimaLeitura;
    QTimer* relogio = nullptr;
};

// At most this many texts are kept; a read beyond them prepares its own.
constexpr std::size_t maximoGuardadas = 128;

Guardadas& guardadas()
{
    static Guardadas instrucoes;
    return instrucoes;
}

// The clock rang: the statements go when the last read is the idle time
// old; a read since then makes it wait for what is left.
void relogioTocou()
{
    Guardadas& mantidas = guardadas();
    const auto passado = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now()
                                                                                - mantidas.ultimaLeitura);
    if (passado < mantidas.ociosidade)
        mantidas.relogio->start(mantidas.ociosidade - passado);
    else
        TLeituraFirebird::esquecerInstrucoes();
}

// A read: the idle time counts from now. The clock is set when it is not
// running (setting it again at every read costs more than the read).
void lidoAgora()
{
    Guardadas& mantidas = guardadas();
    mantidas.ultimaLeitura = std::chrono::steady_clock::now();
    if (!mantidas.relogio) {
        if (!QCoreApplication::instance())
            return;
        mantidas.relogio = new QTimer(QCoreApplication::instance());
        mantidas.relogio->setSingleShot(true);
        QObject::connect(mantidas.relogio, &QTimer::timeout, relogioTocou);
        QObject::connect(mantidas.relogio, &QObject::destroyed, [] { guardadas().relogio = nullptr; });
    }
    if (!mantidas.relogio->isActive())
        mantidas.relogio->start(mantidas.ociosidade);
}

XSQLDA* descritor(std::vector<char>& memoria)
{
    return reinterpret_cast<XSQLDA*>(memoria.data());
}

std::vector<char> novoDescritor(short colunas)
{
    std::vector<char> memoria(XSQLDA_LENGTH(std::max<short>(colunas, 1)), 0);
    descritor(memoria)->version = SQLDA_VERSION1;
    descritor(memoria)->sqln = std::max<short>(colunas, 1);
    return memoria;
}

// The type Qt's driver gives a column.
QMetaType tipoQt(const XSQLVAR& coluna)
{
    const bool comEscala = coluna.sqlscale < 0;
    switch (coluna.sqltype & ~1) {
    case SQL_VARYING:
    case SQL_TEXT:
        return QMetaType(QMetaType::QString);
    case SQL_LONG:
    case SQL_SHORT:
        return QMetaType(comEscala ? QMetaType::Double : QMetaType::Int);
    case SQL_INT64:
        return QMetaType(comEscala ? QMetaType::Double : QMetaType::LongLong);
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType(QMetaType::Double);
    case SQL_TIMESTAMP:
        return QMetaType(QMetaType::QDateTime);
    case SQL_TYPE_TIME:
        return QMetaType(QMetaType::QTime);
    case SQL_TYPE_DATE:
        return QMetaType(QMetaType::QDate);
    case SQL_ARRAY:
        return QMetaType(QMetaType::QVariantList);
    case SQL_BLOB:
        return QMetaType(QMetaType::QByteArray);
    case SQL_BOOLEAN:
        return QMetaType(QMetaType::Bool);
    default:
        return QMetaType();
    }
}

template <class T>
T lido(const char* dado)
{
    T valor;
    std::memcpy(&valor, dado, sizeof valor);
    return valor;
}

// The server's time of day is in units of 0.1 ms.
QTime horaDe(ISC_TIME hora)
{
    return QTime(0, 0).addMSecs(int(hora / 10));
}

QByteArray lerBlob(isc_db_handle& banco, isc_tr_handle& transacao, ISC_QUAD id)
{
    VetorStatus status = {};
    isc_blob_handle blob = 0;
    isc_open_blob2(status, &banco, &transacao, &blob, &id, 0, nullptr);
    verificar(status);
    QByteArray bytes;
    char parte[16384];
    unsigned short lidos = 0;
    while (isc_get_segment(status, &blob, &lidos, sizeof parte, parte) == 0 || status[1] == isc_segment)
        bytes.append(parte, lidos);
    const bool falhaNaLeitura = status[1] != isc_segstr_eof;
    VetorStatus fechamento = {};
    isc_close_blob(fechamento, &blob);
    if (falhaNaLeitura)
        verificar(status);
    return bytes;
}

bool nulo(const XSQLVAR& coluna)
{
    return (coluna.sqltype & 1) && *coluna.sqlind;
}

// A text column's value of the row just fetched, not null.
QString textoDe(const XSQLVAR& coluna)
{
    const char* dado = coluna.sqldata;
    if ((coluna.sqltype & ~1) == SQL_VARYING)
        return QString::fromUtf8(dado + sizeof(short), lido<short>(dado));
    // CHAR as the server pads it, to its length in bytes
    return QString::fromUtf8(dado, coluna.sqllen);
}

// A column's value of the row just fetched, as Qt's driver gives it.
QVariant valorDe(const XSQLVAR& coluna, isc_db_handle& banco, isc_tr_handle& transacao)
{
    if (nulo(coluna))
        return QVariant(tipoQt(coluna)); // a null of the column's type
    const char* dado = coluna.sqldata;
    const short escala = coluna.sqlscale;
    QVariant valor;
    switch (coluna.sqltype & ~1) {
    case SQL_VARYING:

    case SQL_TEXT:
        valor = textoDe(coluna);
        break;
    case SQL_INT64:
        valor = escala < 0 ? QVariant(double(lido<qint64>(dado)) * std::pow(10.0, escala))
                           : QVariant(lido<qint64>(dado));
        break;
    case SQL_LONG:
        if (coluna.sqllen != 4)
            valor = QVariant(lido<qint64>(dado));
        else
            valor = escala < 0 ? QVariant(lido<qint32>(dado) * std::pow(10.0, escala)) : QVariant(lido<qint32>(dado));
        break;
    case SQL_SHORT:
        valor = escala < 0 ? QVariant(long(lido<short>(dado)) * std::pow(10.0, escala))
                           : QVariant(int(lido<short>(dado)));
        break;
    case SQL_FLOAT:
        valor = QVariant(double(lido<float>(dado)));
        break;
    case SQL_DOUBLE:
        valor = QVariant(lido<double>(dado));
        break;
    case SQL_TIMESTAMP: {
        const auto momento = lido<ISC_TIMESTAMP>(dado);
        valor = QDateTime(diaZero().addDays(momento.timestamp_date), horaDe(momento.timestamp_time));
        break;
    }
    case SQL_TYPE_TIME:
        valor = horaDe(lido<ISC_TIME>(dado));
        break;
    case SQL_TYPE_DATE:
        valor = diaZero().addDays(lido<ISC_DATE>(dado));
        break;
    case SQL_BLOB:
        valor = lerBlob(banco, transacao, lido<ISC_QUAD>(dado));
        break;
    case SQL_BOOLEAN:
        valor = QVariant(*dado != 0);
        break;
    default:
        throw ErroBanco(QStringLiteral("Tipo de coluna não suportado na leitura: %1.")
                            .arg(coluna.sqltype & ~1)
                            .toStdString());
    }
    // A scaled number is a double, as the driver's default precision gives it.
    if (escala < 0) {
        QVariant numero = valor;
        if (numero.convert(QMetaType(QMetaType::Double)))
            valor = numero;
    }
    return valor;
}

// The columns of a prepared statement described, with the memory each row
// is fetched into, and the record Qt's driver would give for them.
void descreverSaida(Instrucao& instrucao)
{
    VetorStatus status = {};
    instrucao.saida = novoDescritor(1);
    isc_dsql_describe(status, &instrucao.comando, SQL_DIALECT_V6, descritor(instrucao.saida));
    verificar(status);
    const short colunas = descritor(instrucao.saida)->sqld;
    if (colunas > descritor(instrucao.saida)->sqln) {
        instrucao.saida = novoDescritor(colunas);
        isc_dsql_describe(status, &instrucao.comando, SQL_DIALECT_V6, descritor(instrucao.saida));
        verificar(status);
    }
    XSQLDA* saida = descritor(instrucao.saida);
    std::vector<std::size_t> inicios;
    std::size_t unidades = 0;
    for (short i = 0; i < colunas; ++i) {
        const XSQLVAR& coluna = saida->sqlvar[i];
        const std::size_t bytes =
            std::size_t(coluna.sqllen) + ((coluna.sqltype & ~1) == SQL_VARYING ? sizeof(short) : 0);
        inicios.push_back(unidades);
        unidades += std::max<std::size_t>(1, (bytes + sizeof(qint64) - 1) / sizeof(qint64));
    }
    instrucao.memoria.assign(unidades, 0);
    instrucao.indicadores.assign(std::size_t(colunas), 0);
    for (short i = 0; i < colunas; ++i) {
        XSQLVAR& coluna = saida->sqlvar[i];
        coluna.sqldata = reinterpret_cast<char*>(instrucao.memoria.data() + inicios[std::size_t(i)]);
        coluna.sqlind = &instrucao.indicadores[std::size_t(i)];
        QSqlField campo(QString::fromLatin1(coluna.aliasname, coluna.aliasname_length).simplified(), tipoQt(coluna),
                        QString::fromLatin1(coluna.relname, coluna.relname_length));
        campo.setLength(coluna.sqllen);
        campo.setPrecision(qAbs(coluna.sqlscale));
        campo.setRequiredStatus((coluna.sqltype & 1) == 0 ? QSqlField::Required : QSqlField::Optional);
        campo.setSqlType(coluna.sqltype);
        instrucao.modelo.append(campo);
    }
}

} // namespace

// The SELECT for sql with these parameter names, taken for one read: the one
// kept on the attachment, or one prepared now (and kept when there is room).
// On another attachment than the kept ones' (the connection closed and
// opened again), those are dropped first. Only SELECTs are kept: a write
// kept past its transaction would go on firing the triggers it was prepared
// with after another station changed them.
InstrucaoEmUso clienteFirebird::leituraNoAnexo(isc_db_handle& banco, isc_tr_handle& transacao, const QString& sql,
                                               const Parametros& parametros)
{
    lidoAgora();
    Guardadas& mantidas = guardadas();
    if (mantidas.banco != banco) {
        mantidas.porTexto.clear();
        mantidas.banco = banco;
    }
    const auto achada = mantidas.porTexto.find(sql);
    const bool livre = achada != mantidas.porTexto.end() && !achada->second->emUso;
    if (livre && mesmosNomes(achada->second->nomes, parametros))
        return InstrucaoEmUso(achada->second);
    std::shared_ptr<Instrucao> nova = prepararInstrucao(banco, transacao, sql, parametros);
    if (nova->tipo == isc_info_sql_stmt_select) {
        if (livre)
            achada->second = nova; // same text, other names: the new one takes its place
        else if (achada == mantidas.porTexto.end() && mantidas.porTexto.size() < maximoGuardadas)
            mantidas.porTexto.emplace(sql, nova);
    }
    return InstrucaoEmUso(std::move(nova));
}

struct TLeituraFirebird::Dados {
    isc_db_handle banco = 0;
    isc_tr_handle transacao = 0;
    // The write transaction read in, when the reads are not in one of their own.
    TTransacaoFirebird* gravacao = nullptr;
};

TLeituraFirebird::TLeituraFirebird(QSqlDatabase& conexao)
    : dados(std::make_unique<Dados>())
{
    dados->banco = anexoDe(conexao);
    // No options: the client's defaults, as the connection's own transactions.
    VetorStatus status = {};
    isc_start_transaction(status, &dados->transacao, 1, &dados->banco, 0, nullptr);
    verificar(status);
}

TLeituraFirebird::TLeituraFirebird(TTransacaoFirebird& gravacao)
    : dados(std::make_unique<Dados>())
{
    dados->gravacao = &gravacao;
}

TLeituraFirebird::~TLeituraFirebird()
{
    if (dados->gravacao)
        return; // the write transaction ends with its owner
    // Nothing was written in it: committing only ends it.
    VetorStatus status = {};
    isc_commit_transaction(status, &dados->transacao);
    if (falhou(status)) {
        VetorStatus desfeita = {};
        isc_rollback_transaction(desfeita, &dados->transacao);
    }
}

void TLeituraFirebird::esquecerInstrucoes()
{
    // One still reading is dropped when its read ends.
    guardadas().porTexto.clear();
}

void TLeituraFirebird::definirOciosidade(std::chrono::milliseconds tempo)
{
    Guardadas& mantidas = guardadas();
    mantidas.ociosidade = tempo;
    // A clock running for the old time waits for the new one from now.
    if (mantidas.relogio && mantidas.relogio->isActive())
        mantidas.relogio->start(tempo);
}

// The texts a column gave in one read, by the bytes the client fetched: a
// value met again is shared instead of made again. A column whose values
// hardly repeat (names, card numbers) is no longer looked up once its
// dictionary is full.
struct TLeituraFirebird::TextosDaColuna {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
    };
    using Feitos = std::unordered_map<std::string, QString, Hash, std::equal_to<>>;
    static constexpr std::size_t maximo = 1024;

    Feitos feitos;
    // The previous row's, looked at first: rows next to each other often
    // hold the same value (a municipality, a street type).
    const Feitos::value_type* anterior = nullptr;
    std::size_t repetidos = 0;
    std::size_t novos = 0;

    template <class F>
    QString texto(std::string_view bytes, F fazer)
    {
        if (feitos.size() == maximo && repetidos < novos)
            return fazer();
        if (anterior && anterior->first == bytes) {
            ++repetidos;
            return anterior->second;
        }
        if (const auto achado = feitos.find(bytes); achado != feitos.end()) {
            ++repetidos;
            anterior = &*achado;
            return achado->second;
        }
        ++novos;
        QString feito = fazer();
        if (feitos.size() < maximo)
            anterior = &*feitos.emplace(std::string(bytes), feito).first;
        return feito;
    }
};

TLeituraFirebird::Linha::Linha(Anexo& anexo, const Instrucao& instrucao, TextosDaColuna* textos)
    : anexo(anexo)
    , instrucao(instrucao)
    , textos(textos)
{
}

namespace {

const XSQLVAR& colunaDe(const Instrucao& instrucao, int coluna)
{
    return reinterpret_cast<const XSQLDA*>(instrucao.saida.data())->sqlvar[coluna];
}

// The bytes of a text or whole-number column as fetched, nothing for the other types.
std::optional<std::string_view> bytesDoTexto(const XSQLVAR& coluna)
{
    const char* dado = coluna.sqldata;
    switch (coluna.sqltype & ~1) {
    case SQL_VARYING:
        return std::string_view(dado, sizeof(short) + std::size_t(lido<short>(dado)));
    case SQL_TEXT:
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        return std::string_view(dado, std::size_t(coluna.sqllen));
    default:
        return std::nullopt;
    }
}

// A text or whole-number column, not null and without scale, as text.
QString textoSemEscala(const XSQLVAR& coluna)
{
    const char* dado = coluna.sqldata;
    switch (coluna.sqltype & ~1) {
    case SQL_SHORT:
        return QString::number(lido<short>(dado));
    case SQL_LONG:
        return coluna.sqllen == 4 ? QString::number(lido<qint32>(dado)) : QString::number(lido<qint64>(dado));
    case SQL_INT64:
        return QString::number(lido<qint64>(dado));
    default:
        return textoDe(coluna);
    }
}

} // namespace

bool TLeituraFirebird::Linha::nula(int coluna) const
{
    return nulo(colunaDe(instrucao, coluna));
}

QVariant TLeituraFirebird::Linha::valor(int coluna) const
{
    return valorDe(colunaDe(instrucao, coluna), anexo.banco, anexo.transacao);
}

QString TLeituraFirebird::Linha::texto(int coluna) const
{
    const XSQLVAR& lida = colunaDe(instrucao, coluna);
    // A null of any type is an empty text, never the "0" of a null number.
    if (nulo(lida))
        return QString();
    const std::optional<std::string_view> bytes = bytesDoTexto(lida);
    if (lida.sqlscale != 0 || !bytes)
        return valor(coluna).toString();
    return textos[coluna].texto(*bytes, [&lida] { return textoSemEscala(lida); });
}

void TLeituraFirebird::percorrerNoAnexo(Anexo& anexo, const QString& sql, const Parametros& parametros,
                                        const std::function<bool(const Linha&)>& receber)
{
    const InstrucaoEmUso instrucao = leituraNoAnexo(anexo.banco, anexo.transacao, sql, parametros);
    if (instrucao->tipo != isc_info_sql_stmt_select && instrucao->tipo != isc_info_sql_stmt_select_for_upd)
        throw ErroBanco("Somente consultas (SELECT) são lidas por aqui.");
    if (instrucao->saida.empty())
        descreverSaida(*instrucao);
    Entrada entrada = vincularValores(*instrucao, parametros, anexo.banco, anexo.transacao, vincularComoOQt);
    VetorStatus status = {};
    isc_dsql_execute(status, &anexo.transacao, &instrucao->comando, SQL_DIALECT_V6, entrada.descritor());
    verificar(status);
    // The cursor is closed whatever happens; the statement stays prepared.
    struct Cursor {
        isc_stmt_handle& comando;
        ~Cursor()
        {
            VetorStatus fechamento = {};
            isc_dsql_free_statement(fechamento, &comando, DSQL_close);
        }
    } cursor{instrucao->comando};

    XSQLDA* saida = descritor(instrucao->saida);
    std::vector<TextosDaColuna> textos(std::size_t(saida->sqld));
    const Linha linha(anexo, *instrucao, textos.data());
    for (;;) {
        const ISC_STATUS resultado = isc_dsql_fetch(status, &instrucao->comando, SQL_DIALECT_V6, saida);
        if (resultado == 100)
            return;
        verificar(status);
        if (!receber(linha))
            return;
    }
}

void TLeituraFirebird::percorrer(const QString& sql, const Parametros& parametros,
                                 const std::function<bool(const Linha&)>& receber)
{
    Anexo anexo = dados->gravacao ? anexoDaTransacao(*dados->gravacao) : Anexo{dados->banco, dados->transacao};
    percorrerNoAnexo(anexo, sql, parametros, receber);
}

void TLeituraFirebird::ler(const QString& sql, const Parametros& parametros,
                           const std::function<bool(const QSqlRecord&)>& receber)
{
    QSqlRecord registro;
    percorrer(sql, parametros, [&](const Linha& linha) {
        if (registro.isEmpty())
            registro = linha.instrucao.modelo;
        for (int i = 0; i < registro.count(); ++i)
            registro.setValue(i, linha.valor(i));
        return receber(std::as_const(registro));
    });
}
