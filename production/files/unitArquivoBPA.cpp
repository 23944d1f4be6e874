/*
 * Exports a month's attendances as fixed-width BPA files. An export checks the competence, numbers
 * each row through TNumeracaoFolhas, builds the record from CampoBPA fields and hands it to
 * TGravacaoBPA, which writes to a temporary file behind room kept for the header. The header needs
 * the totals, so concluir fills that room last and then renames the file into place. ErroCampoBPA
 * travels up from a field and is turned into an ErroArquivoBPA that names the record or the
 * header; an exception before the rename leaves the temporary file to be removed with its object.
 */
#include "production/files/unitArquivoBPA.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitMunicipio.h"
#include "core/model/unitParametroUsuario.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "production/model/unitArquivoBPADAO.h"
#include "production/model/unitAtendimentoConsolidadoDAO.h"
#include "reference/model/codigos/unitTipoAtendimentoDAO.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace {

const QByteArray fimDeLinha = QByteArrayLiteral("\r\n");

// The characters of windows-1252 between 0x80 and 0x9F.
char windows1252Especial(char32_t c)
{
    switch (c) {
    case 0x20AC: return char(0x80);
    case 0x201A: return char(0x82);
    case 0x0192: return char(0x83);
    case 0x201E: return char(0x84);
    case 0x2026: return char(0x85);
    case 0x2020: return char(0x86);
    case 0x2021: return char(0x87);
    case 0x02C6: return char(0x88);
    case 0x2030: return char(0x89);
    case 0x0160: return char(0x8A);
    case 0x2039: return char(0x8B);
    case 0x0152: return char(0x8C);
    case 0x017D: return char(0x8E);
    case 0x2018: return char(0x91);
    case 0x2019: return char(0x92);
    case 0x201C: return char(0x93);
    case 0x201D: return char(0x94);
    case 0x2022: return char(0x95);
    case 0x2013: return char(0x96);
    case 0x2014: return char(0x97);
    case 0x02DC: return char(0x98);
    case 0x2122: return char(0x99);
    case 0x0161: return char(0x9A);
    case 0x203A: return char(0x9B);
    case 0x0153: return char(0x9C);
    case 0x017E: return char(0x9E);
    case 0x0178: return char(0x9F);
    // Still one byte for one character: the field functions compare and pad byte counts, so an
    // unmapped character must not vanish or grow.
    default: return '?';
    }
}

// True for an empty value too; callers that treat empty specially test for it first. Only ASCII 0
// to 9 pass, so signs, points and inner blanks fail.
bool somenteAlgarismos(QByteArrayView valor)
{
    for (const char c : valor) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

QString exibicao(const QString& valor)
{
    return QLatin1Char('"') + valor + QLatin1Char('"');
}

// Shared by numero and numeroOuBrancos, which differ only in the byte that fills an empty field.
// With a width of 6, "123" gives "000123". The length is counted as typed, leading zeros included,
// so "0000123" raises for that width.
QByteArray numeroComVazio(const QString& valor, int largura, const QString& campo, char vazio)
{
    const QString limpo = valor.trimmed();
    if (limpo.isEmpty())
        return QByteArray(largura, vazio);
    const QByteArray bytes = CampoBPA::windows1252(limpo);
    if (!somenteAlgarismos(bytes))
        throw ErroCampoBPA(QStringLiteral("o campo \"%1\" aceita só algarismos e recebeu %2.").arg(campo, exibicao(limpo)));
    // Raises instead of cutting, since a number without some of its digits would be a different,
    // still plausible number.
    if (bytes.size() > largura)
        throw ErroCampoBPA(QStringLiteral("o campo \"%1\" tem %2 posições e recebeu %3.")
                               .arg(campo)
                               .arg(largura)
                               .arg(exibicao(limpo)));
    return QByteArray(largura - bytes.size(), '0') + bytes;
}

// Month and year of a MMAAAA competence.
void lerCompetencia(const QString& competencia, int& mes, int& ano)
{
    static const QRegularExpression formato(QStringLiteral("^[0-9]{6}$"));
    // Both parts are read before the format is tested; text that is not a number gives 0, and the
    // throw below keeps such values from being used by the callers.
    mes = competencia.left(2).toInt();
    ano = competencia.mid(2, 4).toInt();
    if (!formato.match(competencia).hasMatch() || mes < 1 || mes > 12)
        throw ErroArquivoBPA(QStringLiteral("A competência da estação (%1) não é um mês e ano válidos (MMAAAA).")
                                 .arg(exibicao(competencia)));
}

// Year (4) and month (2) of the competence.
QByteArray anoMes(const QString& competencia)
{
    return competencia.mid(2, 4).toLatin1() + competencia.left(2).toLatin1();
}

// The comparison ignores letter case and outer blanks, but not accents. The result also decides
// the ethnicity field: etniaIndigena looks for "05" here.
QString codigoRacaCor(const QString& descricao)
{
    static const std::pair<QString, const char*> racas[] = {
        {QStringLiteral("BRANCA"), "01"},  {QStringLiteral("PRETA"), "02"},
        {QStringLiteral("PARDA"), "03"},   {QStringLiteral("AMARELA"), "04"},
        {QStringLiteral("INDÍGENA"), "05"}, {QStringLiteral("SEM INFORMAÇÃO"), "99"},
    };
    const QString procurada = descricao.trimmed();
    for (const auto& [nome, codigo] : racas) {
        if (procurada.compare(nome, Qt::CaseInsensitive) == 0)
            return QLatin1String(codigo);
    }
    // No race, or one the national table does not have: "no information".
    return QStringLiteral("99");
}

// The character of attendance: the valid code of the row's type as two
// digits; blanks when the row has no type or no type has its code.
QByteArray caraterAtendimento(const QString& codTipo, const QHash<int, QString>& codigosValidos)
{
    bool numerico = false;
    const int tipo = codTipo.trimmed().toInt(&numerico);
    // The lookup is by number, so "07" and "7" find the same type. Text that is not a number goes
    // the same way as an unknown type: blanks, no error.
    const auto encontrado = numerico ? codigosValidos.constFind(tipo) : codigosValidos.constEnd();
    if (encontrado == codigosValidos.constEnd())
        return QByteArray(2, ' ');
    bool valido = false;
    const int valor = encontrado->trimmed().toInt(&valido);
    // The digit test is needed besides the range, because toInt also accepts a sign: "+5" would
    // otherwise pass as 5. An empty valid code fails the conversion and raises as well.
    if (!valido || valor < 0 || valor > 99 || !somenteAlgarismos(encontrado->trimmed().toLatin1()))
        throw ErroCampoBPA(QStringLiteral("o tipo de atendimento %1 tem o código válido %2, que não é um número de 0 a 99.")
                               .arg(tipo)
                               .arg(exibicao(*encontrado)));
    // Rebuilt from the number, so "1" and "001" both come out as "01".
    return QByteArray::number(valor).rightJustified(2, '0');
}

// The ethnicity field: for an indigenous patient the attendance's ethnicity,
// or the patient register's when the attendance has none (an attendance
// imported from another station carries none); blanks for any other race.
QByteArray etniaIndigena(const TAtendimentoIndividualizado& a, const TPaciente* paciente)
{
    if (codigoRacaCor(a.getRacaCor()) != QLatin1String("05"))
        return QByteArray(4, ' ');
    // The attendance's own ethnicity wins over the register's. Without a patient the attendance's
    // empty value is kept and raises just below.
    const QString etnia = a.getEtnia().trimmed().isEmpty() && paciente ? paciente->getEtnia() : a.getEtnia();
    if (etnia.trimmed().isEmpty())
        throw ErroCampoBPA(QStringLiteral("a raça/cor é INDÍGENA (05) e a etnia não foi informada nem no atendimento "
                                          "nem no cadastro do paciente."));
    return CampoBPA::texto(etnia, 4);
}

} // namespace

// Keeps a reference to the origin, not a copy: the caller's TOrigemBPA must live until concluir,
// which reads it again for the final header.
TGravacaoBPA::TGravacaoBPA(const TOrigemBPA& origem, const QString& caminho)
    : origem(origem)
    , destino(caminho)
{
    if (!QDir().mkpath(destino.absolutePath()))
        throw ErroArquivoBPA(QStringLiteral("Não foi possível criar a pasta %1.")
                                 .arg(QDir::toNativeSeparators(destino.absolutePath())));
    // The temporary file sits in the destination's own folder, so the later rename stays within
    // one file system and needs no copying. Qt replaces the XXXXXX with a unique part.
    temporario.setFileTemplate(destino.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temporario.open())
        throw ErroArquivoBPA(QStringLiteral("Não foi possível criar um arquivo na pasta %1: %2")
                                 .arg(QDir::toNativeSeparators(destino.absolutePath()), temporario.errorString()));
    // The header's width does not depend on the counts. A station field
    // that does not fit keeps no room: the header's error then comes at
    // the end, after those of the records, as the user would fix them.
    try {
        espacoCabecalho = int(TArquivoBPA::cabecalho(origem, 0, 0, 0, 0).size() + fimDeLinha.size());
    } catch (const ErroCampoBPA&) {
        // Records then start at byte 0, but such a file is not put in place: concluir builds the
        // header from the same station fields and meets the same error.
        espacoCabecalho = 0;
    }
    // Blanks push the first record to its final offset; concluir overwrites them.
    escrever(QByteArray(espacoCabecalho, ' '));
}

TGravacaoBPA::~TGravacaoBPA() = default;

void TGravacaoBPA::registro(const QByteArray& linha)
{
    escrever(linha);
    escrever(fimDeLinha);
}

// Call once, after the last record. The header is built before anything is written, so a total too
// wide for its field, such as a line count above 999999, stops here with the destination
// untouched.
QString TGravacaoBPA::concluir(int quantos, int folhas, qint64 somaProcedimentos, qint64 somaQuantidades)
{
    QByteArray cabecalho;
    try {
        cabecalho = TArquivoBPA::cabecalho(origem, quantos, folhas, somaProcedimentos, somaQuantidades);
    } catch (const ErroCampoBPA& erro) {
        throw ErroArquivoBPA(QStringLiteral("O cabeçalho do arquivo não cabe no leiaute do BPA: %1 Nenhum arquivo "
                                            "foi gravado.")
                                 .arg(QString::fromUtf8(erro.what())));
    }
    cabecalho += fimDeLinha;
    // The header is written over existing bytes, not inserted. A longer one would overwrite the
    // start of the first record and a shorter one would leave stray blanks before it.
    if (cabecalho.size() != espacoCabecalho)
        throw ErroArquivoBPA(QStringLiteral("O cabeçalho do arquivo mudou de largura. Nenhum arquivo foi gravado."));
    if (!temporario.seek(0))
        falhaDeGravacao();
    escrever(cabecalho);
    // Writes are buffered, so a full disk may show only now. It has to be checked before the
    // rename, or an incomplete file could replace the old one.
    if (!temporario.flush())
        falhaDeGravacao();
    temporario.close();
    colocarNoLugar();
    return destino.absoluteFilePath();
}

void TGravacaoBPA::escrever(const QByteArray& bytes)
{
    // A short write counts as a failure too, not only the -1 of an error.
    if (temporario.write(bytes) != bytes.size())
        falhaDeGravacao();
}

void TGravacaoBPA::falhaDeGravacao() const
{
    throw ErroArquivoBPA(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                             .arg(QDir::toNativeSeparators(destino.absoluteFilePath()), causaFalhaGravacao(temporario)));
}

void TGravacaoBPA::colocarNoLugar()
{
    const QString caminho = destino.absoluteFilePath();
    // Read-only, and for the user only: it names the patients.
    const QFileDevice::Permissions somenteLeitura = QFileDevice::ReadOwner | QFileDevice::ReadUser;
    const QFileDevice::Permissions escrita = QFileDevice::WriteOwner | QFileDevice::WriteUser;
    // The new file is complete: only now does the old one lose its read-only mark.
    const bool existia = QFileInfo::exists(caminho);
    if (existia)
        QFile::setPermissions(caminho, QFile::permissions(caminho) | escrita);
    std::error_code erro;
    // std::filesystem::rename replaces an existing file, which QFile::rename refuses to do. The
    // paths go in as UTF-16 so that accented folder names survive, and the error_code form reports
    // failure without throwing.
    std::filesystem::rename(std::filesystem::path(temporario.fileName().toStdU16String()),
                            std::filesystem::path(caminho.toStdU16String()), erro);
    if (erro) {
        // The old file is still in place, so it loses again the write permission given above for
        // the replacement.
        if (existia)
            QFile::setPermissions(caminho, QFile::permissions(caminho) & ~escrita);
        throw ErroArquivoBPA(QStringLiteral("Não foi possível substituir o arquivo %1: %2")
                                 .arg(QDir::toNativeSeparators(caminho), QString::fromLocal8Bit(erro.message())));
    }
    // Only after the rename has succeeded: on the error path above, auto-removal is still on and
    // the temporary file goes away with this object.
    temporario.setAutoRemove(false);
    // The new file is already in place here, so this error does not undo the export; its text
    // tells the user that the file was written.
    if (!QFile::setPermissions(caminho, somenteLeitura))
        throw ErroArquivoBPA(
            QStringLiteral("O arquivo %1 foi gravado, mas não pôde ser marcado como somente leitura.")
                .arg(QDir::toNativeSeparators(caminho)));
}

// ---------------------------------------------------------------------------
// Fields

QByteArray CampoBPA::windows1252(const QString& texto)
{
    // Text below the combining accents (U+0300) is in NFC already, as nearly
    // every field is: only the rest is normalised.
    const bool composta = std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() < 0x300; });
    QByteArray bytes;
    bytes.reserve(texto.size());
    // Composing first matters for the width: "a" followed by U+0303 becomes the single U+00E3 and
    // one byte, where uncomposed it would give "a?". Going through UCS-4 makes a surrogate pair
    // one character, hence one "?".
    for (const char32_t c : (composta ? texto : texto.normalized(QString::NormalizationForm_C)).toUcs4()) {
        // Controls are replaced before the direct copy below, so a line break inside a value
        // cannot split a record. From 0xA0 to 0xFF the code page has the same values as Unicode.
        if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
            bytes += ' ';
        else if (c < 0x100)
            bytes += char(c);
        else
            bytes += windows1252Especial(c);
    }
    return bytes;
}

// For free text, where losing the end is acceptable; no error tells of the cut. With a width of 4,
// "ABCDEF" gives "ABCD" and "AB" gives "AB" and two blanks.
QByteArray CampoBPA::texto(const QString& valor, int largura)
{
    QByteArray bytes = windows1252(valor);
    bytes.truncate(largura);
    return bytes + QByteArray(largura - bytes.size(), ' ');
}

QByteArray CampoBPA::codigo(const QString& valor, int largura, const QString& campo)
{
    const QString limpo = valor.trimmed();
    const QByteArray bytes = windows1252(limpo);
    if (bytes.size() > largura)
        throw ErroCampoBPA(QStringLiteral("o campo \"%1\" tem %2 posições e recebeu %3.")
                               .arg(campo)
                               .arg(largura)
                               .arg(exibicao(limpo)));
    return bytes + QByteArray(largura - bytes.size(), ' ');
}

QByteArray CampoBPA::numero(const QString& valor, int largura, const QString& campo)
{
    return numeroComVazio(valor, largura, campo, '0');
}

QByteArray CampoBPA::numeroOuBrancos(const QString& valor, int largura, const QString& campo)
{
    return numeroComVazio(valor, largura, campo, ' ');
}

// Turns "05/03/2024" into "20240305". The text for an empty date is returned as given, so the
// caller must pass one as wide as the field.
QByteArray CampoBPA::data(const QString& diaMesAno, const QByteArray& vazio, const QString& campo)
{
    static const QRegularExpression formato(QStringLiteral("^[0-9]{2}/[0-9]{2}/[0-9]{4}$"));
    const QString limpo = diaMesAno.trimmed();
    if (limpo.isEmpty())
        return vazio;
    if (!formato.match(limpo).hasMatch())
        throw ErroCampoBPA(QStringLiteral("o campo \"%1\" espera uma data dia/mês/ano e recebeu %2.")
                               .arg(campo, exibicao(limpo)));
    return (limpo.mid(6, 4) + limpo.mid(3, 2) + limpo.left(2)).toLatin1();
}

// ---------------------------------------------------------------------------
// Sheets and lines

TNumeracaoFolhas::TNumeracaoFolhas(bool novaFolhaPorProfissional)
    : porProfissional(novaFolhaPorProfissional)
{
}

// Compares only with the previous record, so rows must arrive grouped by establishment, and by
// professional when that mode is on. An establishment that came back later would start again at
// sheet 1 and repeat its numbers. The members hold the position prepared for the next record, the
// parameters receive the one given out.
void TNumeracaoFolhas::proximo(const QString& cnes, const QString& profissional, int& folhaRegistro,
                               int& linhaRegistro)
{
    if (primeiro || cnes != cnesAnterior) {
        folha = 1;
        linha = 1;
    } else if (porProfissional && profissional != profissionalAnterior) {
        ++folha;
        linha = 1;
    }
    primeiro = false;
    folhaRegistro = folha;
    linhaRegistro = linha;
    // Sheets are counted when their first line is given out, not from the sheet number, which
    // restarts per establishment and may skip. For 45 records of one establishment with no change
    // of professional, this counts 3 sheets: 20, 20 and 5 lines.
    if (linha == 1)
        ++usadas;
    cnesAnterior = cnes;
    profissionalAnterior = profissional;
    if (++linha > linhasPorFolha) {
        ++folha;
        linha = 1;
    }
}

// ---------------------------------------------------------------------------
// Records

int TArquivoBPA::campoControle(qint64 somaProcedimentos, qint64 somaQuantidades)
{
    return int((somaProcedimentos + somaQuantidades) % 1111) + 1111;
}

// Called twice for each file, first with zeros to measure the room and then with the real totals,
// so no field's width may depend on its value. Names and other texts are cut to fit, while the
// counts and the municipality raise.
QByteArray TArquivoBPA::cabecalho(const TOrigemBPA& origem, int registros, int folhas, qint64 somaProcedimentos,
                                  qint64 somaQuantidades)
{
    using namespace CampoBPA;
    QByteArray linha = QByteArrayLiteral("01#BPA#");
    linha += anoMes(origem.competencia);
    // The header itself is one of the lines it counts.
    linha += numero(QString::number(registros + 1), 6, QStringLiteral("quantidade de linhas"));
    linha += numero(QString::number(folhas), 6, QStringLiteral("quantidade de folhas"));
    linha += QByteArray::number(campoControle(somaProcedimentos, somaQuantidades));
    linha += texto(origem.nomeOrgao, 30);
    linha += numero(origem.codMunicipio, 6, QStringLiteral("município da estação"));
    linha += texto(origem.cnpj, 14);
    linha += texto(QStringLiteral("SECRETARIA MUNICIPAL DE SAÚDE"), 40);
    linha += 'M';
    linha += texto(origem.versao, 10);
    return linha;
}

// Gives 48 bytes. The sheet has three digits, so sheet 1000 of an establishment raises and stops
// the export. The competence must have passed lerCompetencia.
QByteArray TArquivoBPA::registroConsolidado(const QString& cnes, const QString& cbo, const QString& procedimento,
                                            const QString& idade, const QString& quantidade,
                                            const QString& competencia, int folha, int linha)
{
    using namespace CampoBPA;
    QByteArray r = QByteArrayLiteral("02");
    r += numero(cnes, 7, QStringLiteral("CNES"));
    r += anoMes(competencia);
    r += codigo(cbo, 6, QStringLiteral("CBO"));
    r += numero(QString::number(folha), 3, QStringLiteral("folha"));
    r += numero(QString::number(linha), 2, QStringLiteral("linha"));
    r += numero(procedimento, 10, QStringLiteral("procedimento"));
    r += numero(idade, 3, QStringLiteral("idade"));
    r += numero(quantidade, 6, QStringLiteral("quantidade"));
    r += "EXT";
    return r;
}

// Gives 328 bytes; the position of each field follows from the widths before it, so the order of
// the lines below is the layout itself.
QByteArray TArquivoBPA::registroIndividualizado(const TAtendimentoIndividualizado& a, const TPaciente* paciente,
                                                const QHash<int, QString>& codigosValidos, const QString& competencia,
                                                int folha, int linha)
{
    using namespace CampoBPA;
    // Worked out before the other fields, so a missing ethnicity is the error reported when
    // several fields are bad.
    const QByteArray etnia = etniaIndigena(a, paciente);
    QByteArray r = QByteArrayLiteral("03");
    r += numero(a.getCnes(), 7, QStringLiteral("CNES"));
    r += anoMes(competencia);
    r += numero(a.getCnsProfissional(), 15, QStringLiteral("CNS do profissional"));
    r += codigo(a.getCbo(), 6, QStringLiteral("CBO"));
    // The two dates differ when empty: blanks for the attendance, zeros for the birth.
    r += data(a.getDataAtendimento(), QByteArray(8, ' '), QStringLiteral("data do atendimento"));
    r += numero(QString::number(folha), 3, QStringLiteral("folha"));
    r += numero(QString::number(linha), 2, QStringLiteral("linha"));
    r += numero(a.getProcedimento(), 10, QStringLiteral("procedimento"));
    r += numeroOuBrancos(a.getCnsPaciente(), 15, QStringLiteral("CNS do paciente"));
    r += codigo(a.getSexo(), 1, QStringLiteral("sexo"));
    r += numero(a.getCodMunicipio(), 6, QStringLiteral("município de residência"));
    r += codigo(a.getCid(), 4, QStringLiteral("CID"));
    r += numero(a.getIdade(), 3, QStringLiteral("idade"));
    r += numero(a.getQuantidade(), 6, QStringLiteral("quantidade"));
    r += caraterAtendimento(a.getCodTipoAtendimento(), codigosValidos);
    r += texto(a.getNumAutorizacao(), 13);
    r += "EXT";
    r += texto(a.getNome(), 30);
    r += data(a.getDataNascimento(), QByteArray(8, '0'), QStringLiteral("data de nascimento"));
    r += codigoRacaCor(a.getRacaCor()).toLatin1();
    r += etnia;
    r += QByteArray(3, ' ');                                       // nationality
    r += numeroOuBrancos(a.getCodServico(), 3, QStringLiteral("serviço"));
    r += numeroOuBrancos(a.getCodClassificacao(), 3, QStringLiteral("classificação"));
    r += QByteArray(8 + 4 + 14, ' ');                              // team sequence and area, CNPJ
    // The address group of the patient register; all empty without a patient.
    const TPaciente vazio;
    // Binds without copying; `vazio` is declared first so that it outlives the reference. Its
    // empty values become zeros in the numeric fields and blanks in the texts, keeping the
    // record's length.
    const TPaciente& p = paciente ? *paciente : vazio;
    r += numero(p.getCEP(), 8, QStringLiteral("CEP do paciente"));
    r += numero(p.getTipoLogradouro().getCodigo(), 3, QStringLiteral("tipo de logradouro do paciente"));
    r += texto(p.getEndereco(), 30);
    r += texto(p.getComplemento(), 10);
    r += numero(p.getNumero(), 5, QStringLiteral("número do endereço do paciente"));
    r += texto(p.getBairro(), 30);
    // numero raises on anything but digits, so the telephone passes through algarismosDe first.
    r += numero(algarismosDe(p.getTelefone()), 11, QStringLiteral("telefone do paciente"));
    r += texto(p.getEmail(), 40);
    return r;
}

// ---------------------------------------------------------------------------
// The station and the file

TOrigemBPA TArquivoBPA::lerOrigem()
{
    const auto parametro = TParametroUsuario::buscarParametroUsuario();
    if (!parametro)
        throw ErroArquivoBPA(QStringLiteral("Os parâmetros da estação não foram encontrados."));
    TOrigemBPA origem;
    origem.competencia = parametro->getCompetencia();
    origem.nomeOrgao = parametro->getNome();
    origem.cnpj = parametro->getCnpj();
    origem.codMunicipio = parametro->getMunicipio().getCodigo();
    // A municipality that is not found leaves the name empty and raises nothing; the header uses
    // only the code.
    if (const auto municipio = TMunicipio::buscarMunicipio(origem.codMunicipio))
        origem.nomeMunicipio = municipio->getDescricao();
    QString versao;
    lerElementoXML(QDir(Plataforma::atual().caminhoAplicacao()).filePath(QStringLiteral("about/about.xml")),
                   QStringLiteral("versao"), versao);
    origem.versao = QStringLiteral("Versão ") + versao;
    return origem;
}

QString TArquivoBPA::pasta()
{
    return pastaExportacao() + QLatin1Char('/');
}

QString TArquivoBPA::exportarIndividualizado(const TOrigemBPA& origem)
{
    int mes = 0;
    int ano = 0;
    lerCompetencia(origem.competencia, mes, ano);

    // The valid codes of the attendance types, read once for the whole file.
    QHash<int, QString> codigosValidos;
    const Lista<TTipoAtendimento> tipos = comDAO(&TDAOFactory::getTipoAtendimentoDAO, [](TTipoAtendimentoDAO& dao) {
        return dao.buscarTiposAtendimentoCodigo(QString());
    });
    // Keyed by number to match the lookup in caraterAtendimento. If two types share a number, the
    // later one replaces the earlier.
    for (const auto& tipo : tipos)
        codigosValidos.insert(tipo->getCod().trimmed().toInt(), tipo->getCodValido());

    // Each record goes to the file as its row is read; the file is put in
    // place only once every row was read and fitted.
    TNumeracaoFolhas numeracao(true);
    // Created before the rows are read, since records are streamed. If reading or fitting throws,
    // unwinding destroys this object and the temporary file with it.
    TGravacaoBPA arquivo(origem, pasta() + nomeIndividualizado);
    qint64 somaProcedimentos = 0;
    qint64 somaQuantidades = 0;
    int quantos = 0;
    comDAO(&TDAOFactory::getArquivoBPADAO, [&](TArquivoBPADAO& dao) {
        dao.lerRegistrosBPAI(mes, ano, [&](const TAtendimentoIndividualizado& a, const TPaciente* paciente) {
            ++quantos;
            int folha = 0;
            int linha = 0;
            numeracao.proximo(a.getCnes(), a.getCnsProfissional(), folha, linha);
            QByteArray registro;
            try {
                registro = registroIndividualizado(a, paciente, codigosValidos, origem.competencia, folha, linha);
            } catch (const ErroCampoBPA& erro) {
                // The field error knows only the field and the value; here it gains the record's
                // position, CNES and attendance. The texts go in through a single arg call, so a
                // percent sign inside one is not taken as a placeholder.
                throw ErroArquivoBPA(QStringLiteral("O registro %1 do arquivo (CNES %2, atendimento %3) não cabe no "
                                                    "leiaute do BPA: %4 Nenhum arquivo foi gravado.")
                                         .arg(quantos)
                                         .arg(a.getCnes(), a.getCodigo(), QString::fromUtf8(erro.what())));
            }
            arquivo.registro(registro);
            // Both values have already passed numero, so they are digits or empty, and empty adds
            // 0, as the zeros in the record do. Ten-digit codes over fewer than a million records
            // stay near 10^16, within qint64.
            somaProcedimentos += a.getProcedimento().trimmed().toLongLong();
            somaQuantidades += a.getQuantidade().trimmed().toLongLong();
        });
    });

    // With no rows a file is still written, holding only the header: one line, no sheets and
    // control 1111.
    return arquivo.concluir(quantos, numeracao.folhasUsadas(), somaProcedimentos, somaQuantidades);
}

std::vector<TAtendimentoForaBPA> TArquivoBPA::atendimentosForaDosArquivos(const QString& competencia)
{
    int mes = 0;
    int ano = 0;
    lerCompetencia(competencia, mes, ano);
    return comDAO(&TDAOFactory::getArquivoBPADAO,
                  [&](TArquivoBPADAO& dao) { return dao.lerAtendimentosForaDosArquivos(mes, ano); });
}

// The order of the tests decides the answer when several reasons apply: an unknown indicator comes
// first, then the race, then the missing procedure, then the missing instrument. What is left has
// instruments, but not one of the two files' own.
QString TArquivoBPA::motivoForaDosArquivos(const TAtendimentoForaBPA& a)
{
    const bool odonto = a.isOdonto == QLatin1String("1");
    if (!odonto && a.isOdonto != QLatin1String("0"))
        return QStringLiteral("Não se sabe se é atendimento odontológico (indicador \"%1\").").arg(a.isOdonto);
    // An odontology procedure of the BPA-I alone goes to a selection that needs the race.
    if (odonto && a.instrumentos == 1 && a.individualizado && !a.racaCadastrada)
        return QStringLiteral("Odontológico de procedimento só do BPA-I com a Raça/Cor \"%1\", que não está "
                              "cadastrada.")
            .arg(a.racaCor);
    if (odonto && !a.procedimentoCadastrado)
        return QStringLiteral("Procedimento %1 não cadastrado.").arg(a.procedimento);
    if (a.instrumentos == 0)
        return QStringLiteral("Procedimento %1 sem instrumento de registro.").arg(a.procedimento);
    return QStringLiteral("Procedimento %1 não é registrado no BPA-C (01) nem no BPA-I (02).").arg(a.procedimento);
}

QString TArquivoBPA::exportarConsolidado(const TOrigemBPA& origem)
{
    int mes = 0;
    int ano = 0;
    lerCompetencia(origem.competencia, mes, ano);

    // All lines are fetched before the temporary file is created, so a failed query leaves the
    // disk untouched.
    const Lista<TAtendimentoConsolidado> linhas =
        comDAO(&TDAOFactory::getAtendimentoConsolidadoDAO,
               [&](TAtendimentoConsolidadoDAO& dao) { return dao.buscarAtendimentosConsolidados(mes, ano, true); });
    TNumeracaoFolhas numeracao(false);
    TGravacaoBPA arquivo(origem, pasta() + nomeConsolidado);
    qint64 somaProcedimentos = 0;
    qint64 somaQuantidades = 0;
    int quantos = 0;
    for (const auto& l : linhas) {
        ++quantos;
        int folha = 0;
        int linha = 0;
        // This numbering ignores the professional, so an empty one is passed; only a new
        // establishment or a full sheet changes the sheet.
        numeracao.proximo(l->getCnes(), QString(), folha, linha);
        QByteArray registro;
        try {
            registro = registroConsolidado(l->getCnes(), l->getCbo(), l->getProcedimento(), l->getIdade(),
                                           l->getQuantidade(), origem.competencia, folha, linha);
        } catch (const ErroCampoBPA& erro) {
            throw ErroArquivoBPA(QStringLiteral("O registro %1 do arquivo (CNES %2, procedimento %3) não cabe no "
                                                "leiaute do BPA: %4 Nenhum arquivo foi gravado.")
                                     .arg(quantos)
                                     .arg(l->getCnes(), l->getProcedimento(), QString::fromUtf8(erro.what())));
        }
        arquivo.registro(registro);
        somaProcedimentos += l->getProcedimento().trimmed().toLongLong();
        somaQuantidades += l->getQuantidade().trimmed().toLongLong();
    }
    return arquivo.concluir(quantos, numeracao.folhasUsadas(), somaProcedimentos, somaQuantidades);
}
