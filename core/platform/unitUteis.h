#pragma once

// Routines every part of the program uses: CNS check digits, SQL literals of
// dates and times, small text helpers, age between two dates, values of small
// XML files, MD5 sidecar files, the weekday name, statement lines of update
// scripts and the one-line message boxes. None of them touches the database.

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QFileDevice;
class QWidget;

// The hourglass for as long as the object lives (only when there is a GUI application).
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;

private:
    bool ativo;
};

// ---------------------------------------------------------------------------
// Checks

// Definitive card number: the 11 first characters (PIS) followed by "000" and
// the check digit, or by "001" and the digit when the first calculation gives 10.
// Throws std::invalid_argument when one of the first 11 characters is not a digit
// (a text shorter than that included).
bool validarCNS(const QString& cns);

// Provisional card number: the weighted sum (15 down to 1) of the first 15 digits
// is a multiple of 11. Throws std::invalid_argument like validarCNS.
bool validarCNSProvisorio(const QString& cns);

// A card number of either kind, definitive or provisional; false (never an
// exception) for a text that is not 15 digits.
bool cnsValido(const QString& cns);

// Taxpayer number (CPF), as its entry mask writes it ("123.456.789-09") or as
// its 11 digits alone: whole, its two check digits right, and not one digit
// repeated eleven times.
bool validarCPF(const QString& cpf);

// 7-digit number plus a mod-11 check digit (remainder 10 counts as 0).
bool validarDigitoMod11(const QString& texto);

// dd/MM/yyyy, the short date format of the system.
bool isDataValida(const QString& texto);
bool isInteiro(const QString& texto);
// The integer the text holds; throws std::invalid_argument
// ("'texto' não é um valor inteiro válido.") when it holds none.
int converterInteiro(const QString& texto);

// Empty or only blanks (32); only the first 255 characters are looked at.
bool isVazio(const QString& texto);

// False for blank lines and comment lines ("--", "/*", "*/") of an update script.
bool isComandoSQL(const QString& linha);

// ---------------------------------------------------------------------------
// SQL literals and file names. A null QDateTime (or 30/12/1899 00:00) is the
// empty date-time of the old database code.

// 'MM/dd/yyyy' with the quotes, or null.
QString formatarDataSQL(const QDateTime& data);
QString formatarDataSQL(const QDate& data);
// 'hh:mm' with the quotes, or null.
QString formatarHoraSQL(const QDateTime& hora);
// ddMMyyyy_hhmm, or empty (backup file names).
QString formatarDataHoraArquivo(const QDateTime& dataHora);

// ---------------------------------------------------------------------------
// Text helpers

// Every character of the text found in `caracteres` is taken out.
QString removerCaracteres(const QString& texto, const QString& caracteres);
// The digits 0-9 of the text, in their order ("(82) 3333-4444" gives "8233334444").
QString algarismosDe(const QString& texto);
// Zeros on the left up to the length; a longer text comes back as it is.
QString completarComZeros(const QString& texto, int tamanho);
QString replicarCaractere(QChar caractere, int quantidade);
// Padded on the left with the character, or cut to its last `tamanho` characters.
QString ajustarTamanho(const QString& texto, int tamanho, QChar caractere);
// 1-based position of the last occurrence of the (one-character) text; 0 when absent.
int ultimaPosicao(const QString& texto, const QString& caractere);
// 05, 10, 999, 1.000, 1.234.567
QString formatarNumero(int numero);

// Index of the first "code - description" item whose code is `codigo`;
// -1 when none is or when there is no list.
int getIndiceItem(const QString& codigo, const QStringList* lista);
int getIndiceItem(const QString& codigo, const QStringList& lista);

// Today's weekday name by the program's clock ("domingo" ... "sábado").
QString getDiaDaSemana();
QString getDiaDaSemana(const QDate& data);

// ---------------------------------------------------------------------------
// Dates

// A date written dd/MM/yyyy (two, two and four digits), read as
// QDate::fromString(texto, "dd/MM/yyyy") reads it, without the general
// parser, which costs more than the rest of a row where files of many rows
// are read: an invalid date for anything else.
QDate lerDataDDMMAAAA(const QString& texto);

// Whole years, then whole months, then the days left between the two dates;
// all 0 when `posterior` is not after `anterior`.
void calcularDiferencaDatas(const QDate& anterior, const QDate& posterior,
                            int& anos, int& meses, int& dias);

// The age on `data` of a person born on `nascimento`: the whole years between
// them, the year complete when day and month of the birth come round (born on
// 29 February, on 1 March of a common year). -1 when `data` is before the
// birth or either is not a date. The one age of the system: the page shows it,
// the attendance stores it and the files carry it.
int calcularIdadeEmAnos(const QDate& nascimento, const QDate& data);

// ---------------------------------------------------------------------------
// Lists

// Frees the objects of the list and leaves it empty; nothing when there is no list.
template <class T>
void liberarLista(std::vector<T>* lista)
{
    if (lista)
        lista->clear();
}

// ---------------------------------------------------------------------------
// Values of small XML files, read through the guard of every outside XML file
// (unitLeituraXML.h); gravarValorXML loads the file whole and saves it whole.

bool isXMLValido(const QString& arquivo);
// Text of the root's child `elemento`; empty when the file or the element is missing.
void lerElementoXML(const QString& arquivo, const QString& elemento, QString& valor);
// Text of `filho` inside the root's children named `pai` (the last one wins).
// Throws std::runtime_error when the file cannot be loaded.
void lerValorXML(const QString& arquivo, const QString& pai, const QString& filho, QString& valor);
// Replaces `filho` inside every root child named `pai` and saves the file.
// False when the file is not valid XML or cannot be written.
bool gravarValorXML(const QString& arquivo, const QString& pai, const QString& filho,
                    const QString& valor);

// Copies the file over `destino` through a temporary file renamed into place:
// false when anything failed, and `destino` is then as it was.
bool substituirPorCopia(const QString& origem, const QString& destino);

// ---------------------------------------------------------------------------
// MD5 sidecar files (file errors throw std::runtime_error)

// The sidecar of a file: its name with ".md5" in place of its extension
// (the program's files have three-letter extensions).
QString nomeArquivoMD5(const QString& arquivo);
// Writes the digest of the file, 32 upper-case hex digits, to nomeArquivoMD5.
void gerarArquivoMD5(const QString& arquivo);
// Compares the first line of the sidecar with the digest of the file. Only
// the sidecar's first 64 bytes are read (a first line longer than that
// holds no digest: false); a file or sidecar that is no regular file (a
// device, a pipe) throws.
bool verificarArquivoMD5(const QString& arquivo, const QString& arquivoMD5);
bool compararTextos(const QString& texto1, const QString& texto2);

// ---------------------------------------------------------------------------
// Message boxes with a single OK button

void mensagemAviso(const QString& texto);
void mensagemErro(const QString& texto);
void mensagemInformacao(const QString& texto);
// Plain box with the caller's title.
void mensagemCaixa(const QString& titulo, const QString& texto);
// A question with "Sim" and "Não", "Não" the default: true for "Sim".
bool mensagemConfirmacao(const QString& titulo, const QString& texto);

// Places a window in the middle of its screen (dialogs shown before the main window).
void centralizarNaTela(QWidget* janela);

// The system's text for the last error of a call into it (errno).
QString erroDoSistema();
// Why writing the file failed: the file's own error when it kept one with a
// text of its own, else the system's (a write cut short by a full disk
// leaves the file a write error without a text).
QString causaFalhaGravacao(const QFileDevice& arquivo);

// The folder of that name in a program folder, readable by the user only
// (also when it existed): made when missing; raises std::runtime_error
// ("Não foi possível criar a pasta ...") when it cannot be made.
QString pastaPrivada(const QString& pastaPrograma, const QString& nome);
// Makes a written file readable and writable by its owner only; raises
// std::runtime_error when it cannot.
void tornarArquivoPrivado(const QString& caminho);

// The "exportacao" of a program folder, where the exchanged and national
// files go, readable by the user only: made when missing; raises
// std::runtime_error ("Não foi possível
// criar a pasta ...") when it cannot be made.
QString pastaExportacao(const QString& pastaPrograma);
// The running program's.
QString pastaExportacao();
