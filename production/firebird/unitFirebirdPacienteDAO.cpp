#include "production/firebird/unitFirebirdPacienteDAO.h"

#include "core/platform/unitUteis.h"
#include "production/firebird/unitValoresProducao.h"

#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <algorithm>
#include <stdexcept>

namespace {

// How many codes a new patient tries when other stations keep taking the next one.
constexpr int tentativasCodigo = 50;
// New patient codes: the generator, and the highest code a row has.
constexpr const char* geradorPacientes = "gen_paciente";
const QStringList maiorPaciente = {QStringLiteral("SELECT MAX(p.cod) FROM paciente p")};

const QString selecaoPaciente = QStringLiteral(
    "SELECT p.cod, p.cns, p.nome, p.sexo, p.datanasc, p.cod_raca, p.cod_mun, p.etnia, p.cod_tipo_logradouro,"
    " p.dsc_endereco, p.num_numero, p.dsc_bairro, p.num_telefone, p.dsc_complemento, p.dsc_email, p.num_cep"
    " FROM paciente p");

// The columns of selecaoPaciente in its order: a row is read by position,
// which a listing of every patient does many thousand times.
namespace coluna {
enum {
    cod, cns, nome, sexo, datanasc, codRaca, codMun, etnia, codTipoLogradouro,
    endereco, numero, bairro, telefone, complemento, email, cep
};
} // namespace coluna

std::unique_ptr<TPaciente> copiarPaciente(const TLeituraFirebird::Linha& linha)
{
    auto p = std::make_unique<TPaciente>();
    p->setCodigo(linha.texto(coluna::cod));
    p->setCNS(linha.texto(coluna::cns));
    p->setNome(linha.texto(coluna::nome));
    p->setSexo(linha.texto(coluna::sexo));
    p->setDataNascimento(linha.texto(coluna::datanasc));
    p->setRacaCor(linha.texto(coluna::codRaca));
    p->getMunicipio().setCodigo(linha.texto(coluna::codMun));
    p->setEtnia(linha.texto(coluna::etnia));
    p->getTipoLogradouro().setCodigo(linha.texto(coluna::codTipoLogradouro));
    p->setEndereco(linha.texto(coluna::endereco));
    p->setNumero(linha.texto(coluna::numero));
    p->setBairro(linha.texto(coluna::bairro));
    p->setTelefone(linha.texto(coluna::telefone));
    p->setComplemento(linha.texto(coluna::complemento));
    p->setEmail(linha.texto(coluna::email));
    p->setCEP(linha.texto(coluna::cep));
    return p;
}

// A UTF-16 unit weighed so that comparing weights compares code points: the
// surrogates (halves of the code points past U+FFFF) go above U+E000-U+FFFF.
char32_t pesoDoCodigo(char16_t unidade)
{
    if (unidade < 0xD800)
        return unidade;
    return unidade < 0xE000 ? char32_t(unidade) + 0x2000 : char32_t(unidade) - 0x800;
}

// Two names compared as the database's UTF8 collation compares them: code
// point by code point, the shorter read as padded with blanks.
int compararComoOBanco(QStringView a, QStringView b)
{
    const qsizetype comum = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < comum; ++i) {
        if (a[i] != b[i])
            return pesoDoCodigo(a[i].unicode()) < pesoDoCodigo(b[i].unicode()) ? -1 : 1;
    }
    const bool aMaisLongo = a.size() > comum;
    for (const QChar c : (aMaisLongo ? a : b).mid(comum)) {
        if (c != QLatin1Char(' '))
            return (c.unicode() > u' ') == aMaisLongo ? 1 : -1;
    }
    return 0;
}

// Where a patient read goes in the order of name and code.
struct PosicaoPorNome {
    QString nome;
    std::size_t lido;
    int codigo;
    bool semNome;
};

bool vemAntes(const PosicaoPorNome& a, const PosicaoPorNome& b)
{
    // A patient without a name comes first, as the database puts nulls.
    if (a.semNome != b.semNome)
        return a.semNome;
    if (const int ordem = compararComoOBanco(a.nome, b.nome))
        return ordem < 0;
    return a.codigo < b.codigo;
}

// A code column's value: null for an empty text, never an empty text.
QVariant textoOuNulo(const QString& valor)
{
    return valor.isEmpty() ? QVariant() : QVariant(valor);
}

// The columns the save writes besides cod and cns, with their values, checked
// before anything is written: the address group only with a street type.
Parametros valoresPaciente(const TPaciente& p)
{
    static const QRegularExpression cns(QStringLiteral("^[0-9]{15}$"));
    if (!cns.match(p.getCNS()).hasMatch())
        throw std::invalid_argument(
            QStringLiteral("CNS do paciente inválido: \"%1\" (15 dígitos).").arg(p.getCNS()).toStdString());
    if (!p.getDataNascimento().isEmpty()
        && !lerDataDDMMAAAA(p.getDataNascimento()).isValid())
        throw std::invalid_argument(QStringLiteral("Data de nascimento inválida: \"%1\" (dia/mês/ano).")
                                        .arg(p.getDataNascimento())
                                        .toStdString());
    Parametros v = {{QStringLiteral(":nome"), p.getNome()},
                    {QStringLiteral(":sexo"), p.getSexo()},
                    {QStringLiteral(":datanasc"), p.getDataNascimento()},
                    {QStringLiteral(":cod_raca"), textoOuNulo(p.getRacaCor())},
                    // A patient without municipality (the column takes none) has NULL.
                    {QStringLiteral(":cod_mun"), inteiroOuNulo(p.getMunicipio().getCodigo())},
                    {QStringLiteral(":etnia"), textoOuNulo(p.getEtnia())}};
    if (!p.getTipoLogradouro().getCodigo().trimmed().isEmpty()) {
        v.emplace_back(QStringLiteral(":cod_tipo_logradouro"),
                       converterInteiro(p.getTipoLogradouro().getCodigo().trimmed()));
        v.emplace_back(QStringLiteral(":dsc_endereco"), p.getEndereco());
        v.emplace_back(QStringLiteral(":num_numero"), inteiroOuNulo(p.getNumero()));
        v.emplace_back(QStringLiteral(":dsc_bairro"), p.getBairro());
        v.emplace_back(QStringLiteral(":num_telefone"), p.getTelefone());
        v.emplace_back(QStringLiteral(":dsc_complemento"), p.getComplemento());
        v.emplace_back(QStringLiteral(":dsc_email"), p.getEmail());
        v.emplace_back(QStringLiteral(":num_cep"), p.getCEP());
    }
    return v;
}

QStringList colunasDe(const Parametros& valores)
{
    QStringList colunas;
    for (const auto& [nome, valor] : valores)
        colunas << nome.mid(1);
    return colunas;
}

} // namespace

// The INSERT of a new patient with every column, its values those of
// valoresPaciente (in their order) and then :cod and :cns; a column the
// patient leaves out is null.
TTransacaoFirebird::Escrita TFirebirdPacienteDAO::insercaoPaciente()
{
    static const char* const colunas[] = {"nome",         "sexo",       "datanasc",     "cod_raca",
                                          "cod_mun",      "etnia",      "cod_tipo_logradouro", "dsc_endereco",
                                          "num_numero",   "dsc_bairro", "num_telefone", "dsc_complemento",
                                          "dsc_email",    "num_cep",    "cod",          "cns"};
    Parametros todos;
    for (const char* coluna : colunas)
        todos.emplace_back(QLatin1Char(':') + QLatin1String(coluna), QVariant());
    QStringList nomes;
    for (const auto& [nome, valor] : todos)
        nomes << nome;
    return {QStringLiteral("INSERT INTO paciente (") + colunasDe(todos).join(QStringLiteral(", "))
                + QStringLiteral(") VALUES (") + nomes.join(QStringLiteral(", ")) + QLatin1Char(')'),
            nomes};
}

std::unique_ptr<TPaciente> TFirebirdPacienteDAO::buscarPacientes(const QString& cns)
{
    return primeiroPaciente({selecaoPaciente, QStringLiteral(" WHERE p.cns = :cns ORDER BY p.nome")},
                            {{QStringLiteral(":cns"), cns}});
}

std::unique_ptr<TPaciente> TFirebirdPacienteDAO::primeiroPaciente(const QStringList& linhas,
                                                                  const Parametros& parametros)
{
    std::unique_ptr<TPaciente> primeiro;
    percorrerPorPosicao(linhas, parametros, [&primeiro](const TLeituraFirebird::Linha& linha) {
        if (!primeiro)
            primeiro = copiarPaciente(linha);
    });
    return primeiro;
}

Lista<TPaciente> TFirebirdPacienteDAO::buscarPaciente(const QString& codigo, const QString& nome)
{
    QStringList linhas = {selecaoPaciente, QStringLiteral(" WHERE p.nome LIKE :nome")};
    Parametros parametros = {{QStringLiteral(":nome"), QLatin1Char('%') + nome.toUpper() + QLatin1Char('%')}};
    if (!codigo.trimmed().isEmpty()) {
        linhas << QStringLiteral("   AND p.cod = :cod");
        parametros.emplace_back(QStringLiteral(":cod"), converterInteiro(codigo.trimmed()));
    }
    return lerPorNomeECodigo(linhas, parametros);
}

Lista<TPaciente> TFirebirdPacienteDAO::lerPorNomeECodigo(const QStringList& linhas, const Parametros& parametros)
{
    // The engine's ORDER BY would sort whole rows (some 2.5 KB a patient, on
    // disk past a few ten thousand): the rows come as stored and are put in
    // that order here.
    std::vector<PosicaoPorNome> posicoes;
    Lista<TPaciente> lidos;
    percorrerPorPosicao(linhas, parametros, [&](const TLeituraFirebird::Linha& linha) {
        std::unique_ptr<TPaciente> paciente = copiarPaciente(linha);
        posicoes.push_back({paciente->getNome(), lidos.size(), paciente->getCodigo().toInt(), linha.nula(coluna::nome)});
        lidos.push_back(std::move(paciente));
    });
    std::sort(posicoes.begin(), posicoes.end(), vemAntes);
    Lista<TPaciente> lista;
    lista.reserve(lidos.size());
    for (const PosicaoPorNome& posicao : posicoes)
        lista.push_back(std::move(lidos[posicao.lido]));
    return lista;
}

std::unique_ptr<TPaciente> TFirebirdPacienteDAO::consultarPaciente(const QString& codigo)
{
    return primeiroPaciente({selecaoPaciente, QStringLiteral(" WHERE p.cod = :cod ORDER BY p.nome")},
                            {{QStringLiteral(":cod"), converterInteiro(codigo.trimmed())}});
}

Lista<TPaciente> TFirebirdPacienteDAO::carregarPaciente()
{
    return lerPorNomeECodigo({selecaoPaciente}, {});
}

void TFirebirdPacienteDAO::deletarTodosPacientes()
{
    executarEscrita({QStringLiteral("DELETE FROM paciente")});
}

int TFirebirdPacienteDAO::getMaxCodigo()
{
    return lerInteiro({QStringLiteral("SELECT MAX(p.cod) AS cod FROM paciente p")});
}

bool TFirebirdPacienteDAO::isExisteCNSPacienteJaCadastrado(const QString& cns)
{
    return lerUmaLinha({QStringLiteral("SELECT 1 FROM paciente p WHERE p.cns = :cns")},
                       {{QStringLiteral(":cns"), cns}})
        .has_value();
}

QString TFirebirdPacienteDAO::obterCodigoDoPaciente(const QString& cns)
{
    const auto registro = lerUmaLinha({QStringLiteral("SELECT p.cod AS codigo FROM paciente p WHERE p.cns = :cns")},
                                      {{QStringLiteral(":cns"), cns}});
    return registro ? texto(*registro, "codigo") : QString();
}

int TFirebirdPacienteDAO::inserirPaciente(const TPaciente* paciente)
{
    if (!paciente)
        return -1;
    const Parametros valores = valoresPaciente(*paciente);
    const QStringList colunas = colunasDe(valores);
    QStringList atribuicoes;
    for (const QString& coluna : colunas)
        atribuicoes << coluna + QStringLiteral(" = :") + coluna;
    const QStringList atualizacao = {QStringLiteral("UPDATE paciente SET ") + atribuicoes.join(QStringLiteral(", ")),
                                     QStringLiteral(" WHERE cns = :cns")};
    const QStringList insercao = {
        QStringLiteral("INSERT INTO paciente (cod, cns, ") + colunas.join(QStringLiteral(", ")) + QLatin1Char(')'),
        QStringLiteral("VALUES (:cod, :cns, :") + colunas.join(QStringLiteral(", :")) + QLatin1Char(')')};
    Parametros comCns = valores;
    comCns.emplace_back(QStringLiteral(":cns"), paciente->getCNS());

    return emTransacaoDoDAO([&] {
        for (int tentativa = 1;; ++tentativa) {
            // A stored CNS keeps its row and its code (read inside the write
            // transaction, which sees the patients it wrote). Grouped by the
            // CNS, the server walks the CNS's index entries, not every code
            // from the lowest up to the patient's.
            QElapsedTimer espera;
            espera.start();
            int atualizados = 0;
            try {
                atualizados = executarSemConfirmar(atualizacao, comCns);
            } catch (const ErroBloqueio&) {
                // Another station changed the patient and committed while this
                // waited (a row held past the wait fails only once the wait is
                // over): written again, over its change.
                if (espera.elapsed() >= segundosEsperaBloqueio * 1000 || tentativa == tentativasCodigo)
                    throw;
                continue;
            }
            if (atualizados > 0)
                return static_cast<int>(lerInteiroNaTransacao(
                    {QStringLiteral("SELECT MIN(p.cod) FROM paciente p WHERE p.cns = :cns GROUP BY p.cns")},
                    {{QStringLiteral(":cns"), paciente->getCNS()}}));
            const auto codigo = static_cast<int>(reservarCodigos(geradorPacientes, maiorPaciente));
            Parametros novo = comCns;
            novo.emplace_back(QStringLiteral(":cod"), codigo);
            try {
                executarSemConfirmar(insercao, novo);
                return codigo;
            } catch (const ErroChaveDuplicada&) {
                // Another station saved this CNS meanwhile (or wrote a row
                // under this code of its own): look again for the CNS, then
                // take a new code.
                if (tentativa == tentativasCodigo)
                    throw;
            }
        }
    });
}

TFirebirdDAO::TCodigosNovos TFirebirdPacienteDAO::codigosNovos()
{
    return TCodigosNovos(*this, geradorPacientes, maiorPaciente);
}

namespace {

// A CNS as its number; 0 for one that is not 15 digits.
qint64 numeroDoCNS(const QString& cns)
{
    const QString algarismos = cns.trimmed();
    const bool numero = algarismos.size() == 15 && std::all_of(algarismos.cbegin(), algarismos.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    return numero ? algarismos.toLongLong() : 0;
}

} // namespace

TFirebirdPacienteDAO::CNSConhecidos TFirebirdPacienteDAO::cnsCadastrados()
{
    CNSConhecidos conhecidos;
    percorrerPorPosicao({QStringLiteral("SELECT p.cns FROM paciente p")}, {},
                        [&conhecidos](const TLeituraFirebird::Linha& linha) {
                            if (const qint64 cns = numeroDoCNS(linha.texto(0)))
                                conhecidos.insert(cns);
                        });
    return conhecidos;
}

bool TFirebirdPacienteDAO::inserirSeNovo(const TPaciente& paciente, TCodigosNovos& codigos, CNSConhecidos& conhecidos)
{
    const qint64 cns = numeroDoCNS(paciente.getCNS());
    if (cns && conhecidos.contains(cns))
        return false;
    Parametros valores = valoresPaciente(paciente);
    valores.emplace_back(QStringLiteral(":cod"), QVariant());
    valores.emplace_back(QStringLiteral(":cns"), paciente.getCNS());
    QVariant& codigo = valores[valores.size() - 2].second;
    for (int tentativa = 1;; ++tentativa) {
        codigo = codigos.seguinteLivre();
        try {
            executarSemConfirmar(insercao, valores);
            codigos.proximo();
            if (cns)
                conhecidos.insert(cns);
            return true;
        } catch (const ErroChaveDuplicada&) {
            // Another station stored the CNS meanwhile, or a row under this code of its own.
            if (lerInteiroNaTransacao({QStringLiteral("SELECT COUNT(*) FROM paciente p WHERE p.cns = :cns")},
                                      {{QStringLiteral(":cns"), paciente.getCNS()}})
                > 0) {
                if (cns)
                    conhecidos.insert(cns);
                return false;
            }
            codigos.proximo();
            if (tentativa == tentativasCodigo)
                throw;
        }
    }
}

int TFirebirdPacienteDAO::importarPacientes(const std::function<bool(TPaciente&)>& proximo, int total,
                                            const std::function<void(int, int)>& progresso)
{
    // The caller's transaction, opened here when none is: a statement that
    // fails (a patient another station stored meanwhile) is undone alone,
    // not with the patients inserted before it.
    return emUmaTransacao([&] {
        TCodigosNovos codigos = codigosNovos();
        CNSConhecidos conhecidos = cnsCadastrados();
        int inseridos = 0;
        TPaciente paciente;
        for (int feitos = 1; proximo(paciente); ++feitos) {
            if (inserirSeNovo(paciente, codigos, conhecidos))
                ++inseridos;
            else if (!paciente.getEtnia().trimmed().isEmpty())
                // A known patient is never changed, but for the ethnicity an
                // indigenous one lacks (stored from a production file, which
                // carries none): without it the BPA-I refuses his attendances.
                executarSemConfirmar({QStringLiteral("UPDATE paciente SET etnia = :etnia"),
                                      QStringLiteral(" WHERE cns = :cns AND cod_raca = '05'"),
                                      QStringLiteral("   AND (etnia IS NULL OR TRIM(etnia) = '')")},
                                     {{QStringLiteral(":etnia"), paciente.getEtnia()},
                                      {QStringLiteral(":cns"), paciente.getCNS()}});
            if (progresso)
                progresso(feitos, total);
        }
        return inseridos;
    });
}

int TFirebirdPacienteDAO::atualizarPaciente(const TPaciente* paciente)
{
    if (!paciente)
        return -1;
    Parametros valores = valoresPaciente(*paciente);
    valores.emplace_back(QStringLiteral(":cns"), paciente->getCNS());
    QStringList atribuicoes;
    for (const QString& coluna : colunasDe(valores))
        atribuicoes << coluna + QStringLiteral(" = :") + coluna;
    valores.emplace_back(QStringLiteral(":cod"), converterInteiro(paciente->getCodigo().trimmed()));
    return emTransacaoDoDAO([&] {
        return executarSemConfirmar({QStringLiteral("UPDATE paciente SET ") + atribuicoes.join(QStringLiteral(", ")),
                                     QStringLiteral(" WHERE cod = :cod")},
                                    valores);
    });
}

TPacoteDados TFirebirdPacienteDAO::lerPacotePacientes()
{
    return lerPacote({QStringLiteral("SELECT cod, cns, nome, datanasc, sexo, cod_raca, etnia, cod_mun,"),
                      QStringLiteral("       cod_tipo_logradouro, dsc_endereco, num_numero, dsc_bairro, num_telefone,"),
                      QStringLiteral("       dsc_complemento, dsc_email, num_cep"),
                      QStringLiteral("  FROM paciente ORDER BY cod")});
}
