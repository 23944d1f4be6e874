/*
 * Gathers free functions that check document numbers, dates and text, build SQL literals, pad and
 * cut strings, read and write XML values, keep MD5 sidecars, show messages and prepare private
 * folders. They keep no changing state of their own; the message boxes, the current date and the
 * program's folder come from Plataforma::atual(). Some failures come back as false, an empty text
 * or -1 and others as exceptions, so a caller has to look at the function it uses. lerValorXML and
 * compararTextos may process interface events midway, so other handlers can run before they
 * return.
 */
#include "core/platform/unitUteis.h"

#include "core/platform/unitLeituraXML.h"
#include "core/platform/unitPlataforma.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

// How many characters a long comparison goes through before letting the
// interface handle its events.
constexpr qsizetype kBlocoComparacao = 4096;

// The most of a sidecar read: 32 digits, CR and LF, and a little room.
constexpr qint64 tamanhoLinhaMD5 = 64;

// ASCII digits only: QChar::isDigit would also take the digits of other scripts, which subtracting
// '0' does not turn into 0 to 9.
bool isDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The digits of the first `quantidade` characters; a missing or non-digit
// character throws, as the conversion of the old code did.
std::vector<int> lerDigitos(const QString& texto, qsizetype quantidade, const char* rotina)
{
    std::vector<int> digitos;
    digitos.reserve(static_cast<size_t>(quantidade));
    for (qsizetype i = 0; i < quantidade; ++i) {
        // A longer text is accepted: what follows the first `quantidade` characters is not looked
        // at.
        if (i >= texto.size() || !isDigito(texto.at(i)))
            throw std::invalid_argument(
                std::string(rotina) + ": o número \"" + texto.toStdString() + "\" não tem "
                + std::to_string(quantidade) + " dígitos no início");
        digitos.push_back(texto.at(i).unicode() - '0');
    }
    return digitos;
}

// Midnight of 30/12/1899 stands for "no date", as an invalid value does. Day and time must both
// match, so 08:30 on that day is still a real time for formatarHoraSQL.
bool isDataHoraZero(const QDateTime& valor)
{
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return !valor.isValid() || valor == zero;
}

std::string paraTexto(const QString& texto)
{
    return texto.toStdString();
}

QString calcularMD5(const QString& arquivo)
{
    // A device or a pipe (/dev/zero) would never end.
    const QFileInfo info(arquivo);
    // A missing file passes this test and fails at open below, whose message gives the reason.
    if (info.exists() && !info.isFile())
        throw std::runtime_error(paraTexto(QDir::toNativeSeparators(arquivo)) + " não é um arquivo comum.");
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        throw std::runtime_error("Não foi possível ler o arquivo " + paraTexto(arquivo) + ": "
                                 + paraTexto(entrada.errorString()));
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!md5.addData(&entrada))
        throw std::runtime_error("Não foi possível ler o arquivo " + paraTexto(arquivo) + ": "
                                 + paraTexto(entrada.errorString()));
    // Capitals are part of the sidecar's format, since verificarArquivoMD5 compares the digits
    // exactly.
    return QString::fromLatin1(md5.result().toHex()).toUpper();
}

void mostrar(TipoMensagem tipo, const QString& titulo, const QString& texto)
{
    Mensagem mensagem;
    mensagem.tipo = tipo;
    mensagem.titulo = titulo;
    mensagem.texto = texto;
    mensagem.botoes = QMessageBox::Ok;
    Plataforma::atual().mostrarMensagem(mensagem);
}

} // namespace

// Without a graphical application there is no cursor to change. The answer is kept in ativo, so
// the destructor undoes just what the constructor did. Qt stacks override cursors, so these
// objects can be nested.
CursorEspera::CursorEspera()
    : ativo(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (ativo)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

CursorEspera::~CursorEspera()
{
    if (ativo)
        QGuiApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------------------
// Checks

bool validarCNS(const QString& cns)
{
    const std::vector<int> pis = lerDigitos(cns, 11, "validarCNS");

    int soma = 0;
    // The weights run from 15 for the first digit to 5 for the eleventh. The four digits after
    // them weigh 4 to 1 and have to bring the whole sum to a multiple of 11.
    for (int i = 0; i < 11; ++i)
        soma += pis[static_cast<size_t>(i)] * (15 - i);

    int resto = soma % 11;
    int dv = resto == 0 ? 0 : 11 - resto;

    const QString inicio = cns.left(11);
    QString esperado;
    // A check digit of 10 does not fit in one place, so the ending takes 001 instead of 000, and
    // that 1 adds its weight of 2 to the sum. The remainder, 1 in this case, becomes 3, so the
    // digit is 8 and the number ends in 0018.
    if (dv == 10) {
        soma += 2;
        resto = soma % 11;
        dv = 11 - resto;
        esperado = inicio + QStringLiteral("001") + QString::number(dv);
    } else {
        esperado = inicio + QStringLiteral("000") + QString::number(dv);
    }
    return cns == esperado;
}

bool validarCNSProvisorio(const QString& cns)
{
    const std::vector<int> digitos = lerDigitos(cns, 15, "validarCNSProvisorio");

    int soma = 0;
    // The check digit is weighed with the others, by 1, so a valid number leaves no remainder.
    for (int i = 0; i < 15; ++i)
        soma += digitos[static_cast<size_t>(i)] * (15 - i);
    return soma % 11 == 0;
}

bool cnsValido(const QString& cns)
{
    // This test has to come first: the two checks throw on a short text or a letter, and
    // validarCNSProvisorio does not look past the fifteenth digit.
    if (cns.size() != 15 || !std::all_of(cns.cbegin(), cns.cend(), isDigito))
        return false;
    return validarCNS(cns) || validarCNSProvisorio(cns);
}

bool validarCPF(const QString& cpf)
{
    static const QRegularExpression forma(
        QStringLiteral("^([0-9]{3})\\.?([0-9]{3})\\.?([0-9]{3})-?([0-9]{2})$"));
    const QRegularExpressionMatch partes = forma.match(cpf.trimmed());
    if (!partes.hasMatch())
        return false;
    const QString numero = partes.captured(1) + partes.captured(2) + partes.captured(3) + partes.captured(4);
    // Eleven equal digits would satisfy the arithmetic below, so they are refused here.
    if (numero.count(numero.at(0)) == numero.size())
        return false;
    // Each check digit weighs the digits before it from their count plus one down to 2.
    for (int antes : {9, 10}) {
        // For 111444777 the first sum is 162, and 1620 % 11 gives 3. With that 3 included the
        // second sum is 204, and 2040 % 11 gives 5, so the number has to end in 35. The last % 10
        // turns a remainder of 10 into 0.
        int soma = 0;
        for (int i = 0; i < antes; ++i)
            soma += (numero.at(i).unicode() - '0') * (antes + 1 - i);
        if (numero.at(antes).unicode() - '0' != soma * 10 % 11 % 10)
            return false;
    }
    return true;
}

bool validarDigitoMod11(const QString& texto)
{
    const QString numero = texto.trimmed();
    if (numero.size() != 8)
        return false;
    for (QChar c : numero) {
        if (!isDigito(c))
            return false;
    }
    // 1234567 % 11 is 4, so 12345674 passes. A remainder of 10 has no digit of its own and is
    // written as 0: 00000100 passes too.
    const int n = numero.left(7).toInt();
    int esperado = n % 11;
    if (esperado == 10)
        esperado = 0;
    return numero.at(7).unicode() - '0' == esperado;
}

bool isDataValida(const QString& texto)
{
    // "d" and "M" also take the two-digit forms: 05/03/2010 and 5/3/2010 both pass.
    return QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy")).isValid();
}

// The base is fixed at 10, so "010" is ten and "0x10" is refused. A number outside the range of
// int is refused as well.
bool isInteiro(const QString& texto)
{
    bool ok = false;
    texto.toInt(&ok, 10);
    return ok;
}

// Accepts the same texts as isInteiro; anything else throws with the text quoted, so 0 is a real
// value and not a sign of failure.
int converterInteiro(const QString& texto)
{
    bool ok = false;
    const int valor = texto.toInt(&ok, 10);
    if (!ok)
        throw std::invalid_argument(QStringLiteral("'%1' não é um valor inteiro válido.").arg(texto).toStdString());
    return valor;
}

bool isVazio(const QString& texto)
{
    // Only the first 255 characters are looked at, and only the space counts as blank: an empty
    // text is true, one with a tab among them is false.
    const qsizetype limite = std::min<qsizetype>(texto.size(), 255);
    for (qsizetype i = 0; i < limite; ++i) {
        if (texto.at(i) != QLatin1Char(' '))
            return false;
    }
    return true;
}

bool isComandoSQL(const QString& linha)
{
    const QString texto = linha.trimmed();
    if (texto.isEmpty())
        return false;
    // Only the start of the line decides: a command with a comment after it still counts as a
    // command.
    return !texto.startsWith(QLatin1String("--")) && !texto.startsWith(QLatin1String("/*"))
        && !texto.startsWith(QLatin1String("*/"));
}

// ---------------------------------------------------------------------------
// SQL literals and file names

QString formatarDataSQL(const QDateTime& data)
{
    if (isDataHoraZero(data))
        return QStringLiteral("null");
    // Month first: 5 March 2010 gives '03/05/2010'. The quotes are part of the result and null
    // comes without them, so either can go straight into a statement.
    return QLatin1Char('\'') + data.toString(QStringLiteral("MM/dd/yyyy")) + QLatin1Char('\'');
}

QString formatarDataSQL(const QDate& data)
{
    if (!data.isValid())
        return QStringLiteral("null");
    // Going through the other overload makes 30/12/1899 null here as well.
    return formatarDataSQL(QDateTime(data, QTime(0, 0)));
}

QString formatarHoraSQL(const QDateTime& hora)
{
    if (isDataHoraZero(hora))
        return QStringLiteral("null");
    // Seconds are dropped, not rounded. Midnight gives '00:00' on any valid day but 30/12/1899,
    // where the test above has already answered null.
    return QLatin1Char('\'') + hora.toString(QStringLiteral("HH:mm")) + QLatin1Char('\'');
}

QString formatarDataHoraArquivo(const QDateTime& dataHora)
{
    if (isDataHoraZero(dataHora))
        return QString();
    // Precise to the minute: two moments within the same minute give the same text, so a file
    // named by it alone would be the same file.
    return dataHora.toString(QStringLiteral("ddMMyyyy_HHmm"));
}

// ---------------------------------------------------------------------------
// Text helpers

QString removerCaracteres(const QString& texto, const QString& caracteres)
{
    QString resultado;
    resultado.reserve(texto.size());
    // `caracteres` is a set and not a sequence: "./-" takes out each of the three wherever it
    // stands. Case matters.
    for (QChar c : texto) {
        if (!caracteres.contains(c))
            resultado.append(c);
    }
    return resultado;
}

QString algarismosDe(const QString& texto)
{
    QString algarismos;
    algarismos.reserve(texto.size());
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            algarismos.append(c);
    }
    return algarismos;
}

// A text already long enough comes back whole, where ajustarTamanho would cut it.
QString completarComZeros(const QString& texto, int tamanho)
{
    if (texto.size() >= tamanho)
        return texto;
    return QString(tamanho - texto.size(), QLatin1Char('0')) + texto;
}

QString replicarCaractere(QChar caractere, int quantidade)
{
    if (quantidade <= 0)
        return QString();
    return QString(quantidade, caractere);
}

QString ajustarTamanho(const QString& texto, int tamanho, QChar caractere)
{
    if (texto.size() < tamanho)
        return replicarCaractere(caractere, tamanho - static_cast<int>(texto.size())) + texto;
    // The cut is on the left, like the padding: "123456" at 4 gives "3456", and "12" at 4 with '0'
    // gives "0012". QString::right returns the whole text for a negative count, hence the lower
    // limit of 0.
    if (texto.size() > tamanho)
        return texto.right(std::max(tamanho, 0));
    return texto;
}

int ultimaPosicao(const QString& texto, const QString& caractere)
{
    if (caractere.size() != 1)
        return 0;
    // Positions count from 1: in "a/b/c" the last slash is at 4. The same addition turns the -1 of
    // lastIndexOf into 0, the answer for "not found".
    return static_cast<int>(texto.lastIndexOf(caractere.at(0))) + 1;
}

QString formatarNumero(int numero)
{
    if (numero <= 9)
        return QLatin1Char('0') + QString::number(numero);
    if (numero <= 999)
        return QString::number(numero);

    // Thousands with ".", whatever the locale of the machine.
    const QString digitos = QString::number(numero);
    QString resultado;
    // The first group takes the digits that groups of three leave over: 1234567 starts with "1"
    // and gives 1.234.567, while 123456 starts with "123". Without the case for a remainder of 0
    // the result would begin with a dot.
    const qsizetype primeiro = digitos.size() % 3 == 0 ? 3 : digitos.size() % 3;
    resultado = digitos.left(primeiro);
    for (qsizetype i = primeiro; i < digitos.size(); i += 3)
        resultado += QLatin1Char('.') + digitos.mid(i, 3);
    return resultado;
}

int getIndiceItem(const QString& codigo, const QStringList* lista)
{
    if (!lista)
        return -1;
    for (qsizetype i = 0; i < lista->size(); ++i) {
        // An item is compared by what stands before its first '-', without outer spaces: "12 -
        // Centro" answers to "12". `codigo` is not trimmed, so it has to come without spaces. With
        // repeated codes the first item wins.
        if (lista->at(i).section(QLatin1Char('-'), 0, 0).trimmed() == codigo)
            return static_cast<int>(i);
    }
    return -1;
}

int getIndiceItem(const QString& codigo, const QStringList& lista)
{
    return getIndiceItem(codigo, &lista);
}

QString getDiaDaSemana()
{
    // Today comes from the clock of Plataforma, not from QDate::currentDate.
    return getDiaDaSemana(Plataforma::atual().agora().date());
}

QString getDiaDaSemana(const QDate& data)
{
    // Sunday first; "quinta-feria" is how the system has always written it.
    static const std::array<QString, 7> dias = {
        QStringLiteral("domingo"),      QStringLiteral("segunda-feira"),
        QStringLiteral("terça-feira"),  QStringLiteral("quarta-feira"),
        QStringLiteral("quinta-feria"), QStringLiteral("sexta-feira"),
        QStringLiteral("sábado"),
    };
    if (!data.isValid())
        return QString();
    // dayOfWeek(): Monday 1 ... Sunday 7
    return dias[static_cast<size_t>(data.dayOfWeek() % 7)];
}

// ---------------------------------------------------------------------------
// Dates

void calcularDiferencaDatas(const QDate& anterior, const QDate& posterior,
                            int& anos, int& meses, int& dias)
{
    // Cleared before the test, so equal, reversed or invalid dates leave zeros and not the
    // caller's old values.
    anos = 0;
    meses = 0;
    dias = 0;
    if (!anterior.isValid() || !posterior.isValid() || posterior <= anterior)
        return;

    // Each step starts from where the last one stopped, so a day cut short by a
    // short month (31 -> 28) stays cut short, as the month stepping always did.
    QDate atual = posterior;
    // Walks back from the later date while it does not pass the earlier one. From 20/03/2022 to
    // 15/01/2020: two years reach 20/03/2020, two months reach 20/01/2020, and 5 days are left.
    for (QDate passo = atual.addMonths(-12); passo >= anterior; passo = atual.addMonths(-12)) {
        atual = passo;
        ++anos;
    }
    for (QDate passo = atual.addMonths(-1); passo >= anterior; passo = atual.addMonths(-1)) {
        atual = passo;
        ++meses;
    }
    dias = static_cast<int>(anterior.daysTo(atual));
}

QDate lerDataDDMMAAAA(const QString& texto)
{
    // The length is settled before any character is indexed. Two-digit day and month are required:
    // 5/3/2010, which isDataValida accepts, gives an invalid date here.
    if (texto.size() != 10 || texto[2] != QLatin1Char('/') || texto[5] != QLatin1Char('/'))
        return {};
    // Reads a run of digits; -1 marks a character that is not one and cannot be confused with a
    // value, as digits give 0 or more.
    const auto numero = [&texto](qsizetype inicio, qsizetype tamanho) {
        int valor = 0;
        for (qsizetype i = inicio; i < inicio + tamanho; ++i) {
            const char16_t c = texto[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            valor = valor * 10 + (c - u'0');
        }
        return valor;
    };
    const int dia = numero(0, 2);
    const int mes = numero(3, 2);
    const int ano = numero(6, 4);
    if (dia < 0 || mes < 0 || ano < 0)
        return {};
    // QDate itself refuses what no calendar has (31/02, the year 0).
    return QDate(ano, mes, dia);
}

int calcularIdadeEmAnos(const QDate& nascimento, const QDate& data)
{
    // -1 keeps "no answer" apart from 0, the age before the first birthday.
    if (!nascimento.isValid() || !data.isValid() || data < nascimento)
        return -1;
    // Compares month and day and not the day of the year, which shifts in leap years. Someone born
    // on 29/02/2004 is still 17 on 28/02/2022 and turns 18 on 01/03/2022.
    const bool antesDoAniversario = data.month() < nascimento.month()
                                    || (data.month() == nascimento.month() && data.day() < nascimento.day());
    return data.year() - nascimento.year() - (antesDoAniversario ? 1 : 0);
}

// ---------------------------------------------------------------------------
// XML values

bool isXMLValido(const QString& arquivo)
{
    try {
        TLeitorXML leitor(arquivo);
        // The file is parsed as the reader advances, so an error near the end shows only if the
        // loop gets there.
        while (leitor.proximo() != QXmlStreamReader::EndDocument) {
        }
        return true;
    } catch (const ErroLeituraXML&) {
        return false;
    }
}

void lerElementoXML(const QString& arquivo, const QString& elemento, QString& valor)
{
    valor.clear();
    try {
        TLeitorXML leitor(arquivo);
        QString lido;
        bool achado = false;
        // The first call steps onto the root and the loop below goes through its direct children,
        // so an element deeper down is not found.
        if (leitor.proximoFilho()) {
            while (leitor.proximoFilho()) {
                // The first element of that name wins; later ones are skipped, not read.
                if (!achado && leitor.xml().name() == elemento) {
                    lido = leitor.texto();
                    achado = true;
                } else {
                    leitor.pular();
                }
            }
        }
        // A file broken further on gives nothing.
        while (leitor.proximo() != QXmlStreamReader::EndDocument) {
        }
        // Handed over only after the whole file was read. An element that is missing, one that is
        // empty and a broken file all leave an empty text, which the caller cannot tell apart.
        valor = lido;
    } catch (const ErroLeituraXML&) {
        valor.clear();
    }
}

void lerValorXML(const QString& arquivo, const QString& pai, const QString& filho, QString& valor)
{
    // The wait cursor lasts until the function ends, by the throw below too.
    CursorEspera cursor;
    valor.clear();
    try {
        TLeitorXML leitor(arquivo);
        leitor.proximoFilho();
        while (leitor.proximoFilho()) {
            if (leitor.xml().name() != pai) {
                leitor.pular();
                continue;
            }
            // The first `filho` of each `pai`; the last `pai` wins.
            valor.clear();
            // When the last `pai` has no `filho`, the result is empty, even if an earlier one had
            // a value.
            bool achado = false;
            while (leitor.proximoFilho()) {
                if (!achado && leitor.xml().name() == filho) {
                    valor = leitor.texto();
                    achado = true;
                } else {
                    leitor.pular();
                }
            }
            // Event handlers may run here, between one `pai` and the next, while `valor` holds a
            // value that may still change.
            QCoreApplication::processEvents();
        }
        // The rest of the file is read too: a file broken further on is no file.
        while (leitor.proximo() != QXmlStreamReader::EndDocument) {
        }
    } catch (const ErroLeituraXML& erro) {
        // A broken file is reported to the caller here, where lerElementoXML answers with an empty
        // text.
        valor.clear();
        throw std::runtime_error("Não foi possível carregar o XML " + paraTexto(arquivo) + ": " + erro.what());
    }
}

bool gravarValorXML(const QString& arquivo, const QString& pai, const QString& filho,
                    const QString& valor)
{
    QDomDocument documento;
    try {
        // The whole document is loaded, and not streamed as in the reading functions, because all
        // of it is written back.
        carregarDocumentoXML(arquivo, documento);
    } catch (const ErroLeituraXML&) {
        return false;
    }

    // The value goes into each `pai` directly under the root. With no such element nothing is
    // added, and the result still tells only whether the file was saved.
    for (QDomElement item = documento.documentElement().firstChildElement(pai); !item.isNull();
         item = item.nextSiblingElement(pai)) {
        // Every old copy goes, so whoever reads the value finds the new one.
        for (QDomElement antigo = item.firstChildElement(filho); !antigo.isNull();
             antigo = item.firstChildElement(filho))
            item.removeChild(antigo);
        QDomElement novo = documento.createElement(filho);
        // As a text node, a '<' or '&' in the value is escaped on saving and cannot become markup.
        novo.appendChild(documento.createTextNode(valor));
        // The new element goes to the end of its `pai`, whatever place the old one had.
        item.appendChild(novo);
    }

    // QSaveFile writes to a temporary file and puts it in place at commit, so the early returns
    // below leave the old file as it was.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        return false;
    QTextStream fluxo(&saida);
    // Written in the encoding the file's own declaration names (UTF-8 without one).
    documento.save(fluxo, 2, QDomNode::EncodingFromDocument);
    // The stream keeps text in its own buffer: it has to be flushed before its status means
    // anything and before commit closes the file.
    fluxo.flush();
    if (fluxo.status() != QTextStream::Ok)
        return false;
    return saida.commit();
}

// ---------------------------------------------------------------------------
// MD5 sidecars

bool substituirPorCopia(const QString& origem, const QString& destino)
{
    QFile entrada(origem);
    QSaveFile saida(destino);
    if (!entrada.open(QIODevice::ReadOnly) || !saida.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 bloco = 1 << 20;
    // Blocks of 1 MiB keep a large file from being held whole in memory. An empty read before the
    // end is taken as a failure, which also keeps the loop from running on.
    while (!entrada.atEnd()) {
        const QByteArray dados = entrada.read(bloco);
        if (dados.isEmpty() || saida.write(dados) != dados.size())
            return false;
    }
    // `destino` is replaced only by this commit. An empty source skips the loop and gives an empty
    // copy.
    return entrada.error() == QFileDevice::NoError && saida.commit();
}

// Takes off the last four characters without looking for the dot, so it needs a name with a
// three-letter extension. The lower limit matters because QString::left returns the whole text for
// a negative count.
QString nomeArquivoMD5(const QString& arquivo)
{
    // ".xyz" gives way to ".md5".
    return arquivo.left(std::max<qsizetype>(arquivo.size() - 4, 0)) + QStringLiteral(".md5");
}

void gerarArquivoMD5(const QString& arquivo)
{
    // Computed before the sidecar is opened, since opening empties it: a source that cannot be
    // read leaves the old sidecar intact.
    const QString digest = calcularMD5(arquivo);
    const QString nome = nomeArquivoMD5(arquivo);

    QFile saida(nome);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("Não foi possível criar o arquivo " + paraTexto(nome) + ": "
                                 + paraTexto(saida.errorString()));
    const QByteArray bytes = digest.toLatin1();
    // flush brings out here an error that buffered bytes would otherwise meet only when the file
    // closes, with no one to report it.
    if (saida.write(bytes) != bytes.size() || !saida.flush())
        throw std::runtime_error("Não foi possível gravar o arquivo " + paraTexto(nome) + ": "
                                 + paraTexto(saida.errorString()));
}

bool verificarArquivoMD5(const QString& arquivo, const QString& arquivoMD5)
{
    const QFileInfo info(arquivoMD5);
    if (info.exists() && !info.isFile())
        throw std::runtime_error(paraTexto(QDir::toNativeSeparators(arquivoMD5)) + " não é um arquivo comum.");
    QFile sidecar(arquivoMD5);
    if (!sidecar.open(QIODevice::ReadOnly))
        throw std::runtime_error("Não foi possível ler o arquivo " + paraTexto(arquivoMD5) + ": "
                                 + paraTexto(sidecar.errorString()));
    // At most what a digest and its line break take: a longer first line
    // holds no digest, and a sidecar that never ends is read no further.
    QByteArray linha = sidecar.read(tamanhoLinhaMD5);
    // A sidecar shorter than the limit may end without a line break, as those of gerarArquivoMD5
    // do; the whole text is then the digest.
    const qsizetype quebra = linha.indexOf('\n');
    if (quebra >= 0)
        linha.truncate(quebra);
    else if (linha.size() == tamanhoLinhaMD5)
        return false;
    while (linha.endsWith('\r'))
        linha.chop(1);

    // The match is exact, so a digest in small letters or with a file name after it gives false.
    // The file itself is still read for an empty sidecar, and throws if it cannot be.
    return compararTextos(QString::fromLatin1(linha), calcularMD5(arquivo));
}

bool compararTextos(const QString& texto1, const QString& texto2)
{
    if (texto1.size() != texto2.size())
        return false;
    for (qsizetype inicio = 0; inicio < texto1.size(); inicio += kBlocoComparacao) {
        if (QStringView(texto1).mid(inicio, kBlocoComparacao)
            != QStringView(texto2).mid(inicio, kBlocoComparacao))
            return false;
        // Not after the last block, so texts of up to 4096 characters, digests among them, are
        // compared without any event running. In longer ones a handler may run here and must not
        // change the two texts.
        if (inicio + kBlocoComparacao < texto1.size())
            QCoreApplication::processEvents();
    }
    return true;
}

// ---------------------------------------------------------------------------
// Message boxes

void mensagemAviso(const QString& texto)
{
    mostrar(TipoMensagem::Aviso, QStringLiteral("Aviso"), texto);
}

void mensagemErro(const QString& texto)
{
    mostrar(TipoMensagem::Erro, QStringLiteral("Erro"), texto);
}

void mensagemInformacao(const QString& texto)
{
    mostrar(TipoMensagem::Informacao, QStringLiteral("Informação"), texto);
}

void mensagemCaixa(const QString& titulo, const QString& texto)
{
    mostrar(TipoMensagem::Caixa, titulo, texto);
}

bool mensagemConfirmacao(const QString& titulo, const QString& texto)
{
    Mensagem pergunta;
    pergunta.tipo = TipoMensagem::Pergunta;
    pergunta.titulo = titulo;
    pergunta.texto = texto;
    pergunta.botoes = QMessageBox::Yes | QMessageBox::No;
    pergunta.padrao = QMessageBox::No;
    // An answer other than Yes counts as a refusal, and No is the preset button.
    return Plataforma::atual().mostrarMensagem(pergunta) == QMessageBox::Yes;
}

void centralizarNaTela(QWidget* janela)
{
    // The size has to be final before the move, as the position is worked out from the window's
    // own centre. Without a screen the window is only resized.
    janela->adjustSize();
    if (const QScreen* tela = janela->screen())
        janela->move(tela->availableGeometry().center() - janela->rect().center());
}

QString pastaPrivada(const QString& pastaPrograma, const QString& nome)
{
    // A folder that already exists is accepted, and its permissions are set again on each call.
    // The owner's execute right is what allows entering it.
    const QString pasta = QDir(pastaPrograma).filePath(nome);
    // What the program writes there carries personal data: the folder is the user's only.
    if (!QDir().mkpath(pasta)
        || !QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta)).toStdString());
    return pasta;
}

void tornarArquivoPrivado(const QString& caminho)
{
    // The file has to exist already; setting permissions does not create it.
    if (!QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw std::runtime_error(QStringLiteral("Não foi possível restringir o acesso ao arquivo %1.")
                                     .arg(QDir::toNativeSeparators(caminho))
                                     .toStdString());
}

QString pastaExportacao(const QString& pastaPrograma)
{
    return pastaPrivada(pastaPrograma, QStringLiteral("exportacao"));
}

QString pastaExportacao()
{
    return pastaExportacao(Plataforma::atual().caminhoAplicacao());
}

// errno holds the latest failure only, so this has to be called before another system or library
// call can change it.
QString erroDoSistema()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString causaFalhaGravacao(const QFileDevice& arquivo)
{
    // Taken first, because the calls below could change errno.
    const QString doSistema = erroDoSistema();
    // A write cut short marks the file with a write error but gives it no
    // text: the device then answers its generic "Unknown error".
    const bool textoProprio = arquivo.error() != QFileDevice::NoError
                              && arquivo.errorString() != QIODevice::tr("Unknown error");
    // The file's own text is preferred when it says something; otherwise the system's reason,
    // which is right only if errno still belongs to the failed write.
    return textoProprio ? arquivo.errorString() : doSistema;
}
