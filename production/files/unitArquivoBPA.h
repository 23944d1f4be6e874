#pragma once

// The two production files of a competence for the national ambulatory
// system (SIA/SUS): "BPA-C.txt" (consolidated lines, records "02") and
// "BPA-I.txt" (one record "03" an attendance), each after its header record
// "01". Every record is fixed-width, in the windows-1252 code page, ending
// in CR LF. A value that does not fit its field stops the export: the
// national check would reject the whole file, so no file is written at all.
// A file is written to a temporary name and renamed into place once it is
// complete, then left read-only.

#include "production/model/unitArquivoBPADAO.h"
#include "production/model/unitAtendimentoIndividualizado.h"
#include "production/model/unitPaciente.h"

#include <QByteArray>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QTemporaryFile>
#include <stdexcept>
#include <vector>

// An export that could not be done; its text says why. No file was written.
class ErroArquivoBPA : public std::runtime_error {
public:
    explicit ErroArquivoBPA(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString())
    {
    }
};

// A value that does not fit its field (named as the user knows it).
class ErroCampoBPA : public std::runtime_error {
public:
    explicit ErroCampoBPA(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString())
    {
    }
};

// Fixed-width fields, as the bytes the file holds.
namespace CampoBPA {

// The text in windows-1252: one byte a character; line breaks and other
// control characters become blanks, a character the code page lacks "?".
QByteArray windows1252(const QString& texto);
// Blanks on the right up to the width; a longer text is cut to it.
QByteArray texto(const QString& valor, int largura);
// A code: blanks on the right up to the width; a longer one raises (a cut
// code would name something else).
QByteArray codigo(const QString& valor, int largura, const QString& campo);
// Digits only, zeros on the left up to the width; an empty value is all
// zeros. Never cut: a wider value, or one with anything but digits, raises.
QByteArray numero(const QString& valor, int largura, const QString& campo);
// As numero, but an empty value is all blanks.
QByteArray numeroOuBrancos(const QString& valor, int largura, const QString& campo);
// A day/month/year text as year, month and day (8 digits); an empty text
// gives `vazio` (8 characters).
QByteArray data(const QString& diaMesAno, const QByteArray& vazio, const QString& campo);

} // namespace CampoBPA

// Sheets and lines of the records: 20 lines a sheet, back to sheet 1 line 1
// for each establishment. With a new sheet per professional, a record whose
// professional differs from the previous one of the same establishment
// starts the next sheet at line 1 (after a line-20 record that skips one
// sheet number, which then holds nothing).
class TNumeracaoFolhas {
public:
    static constexpr int linhasPorFolha = 20;

    explicit TNumeracaoFolhas(bool novaFolhaPorProfissional);

    // The sheet and line of the next record.
    void proximo(const QString& cnes, const QString& profissional, int& folha, int& linha);
    // Sheets that hold at least one record (a skipped number is not one).
    int folhasUsadas() const { return usadas; }

private:
    bool porProfissional;
    bool primeiro = true;
    QString cnesAnterior;
    QString profissionalAnterior;
    int folha = 1;
    int linha = 1;
    int usadas = 0;
};

// What the header carries besides the counts, from the station.
struct TOrigemBPA {
    QString competencia;   // MMAAAA
    QString nomeOrgao;
    QString codMunicipio;  // the station's municipality (6 digits)
    QString nomeMunicipio;
    QString cnpj;
    QString versao;        // "Versão " + the program version of about.xml
};

// A BPA file written as its records are made, into a temporary file beside
// its place: the header's room kept at the start and the header written there
// once the counts are known. Only a whole file is put in place (the old one's
// read-only mark cleared only then) and made read-only; one given up is
// removed with its temporary file. A write that fails raises ErroArquivoBPA
// naming the file and the system's cause.
class TGravacaoBPA {
public:
    // Opens the temporary file beside `caminho` (its folder made if missing).
    TGravacaoBPA(const TOrigemBPA& origem, const QString& caminho);
    ~TGravacaoBPA();
    TGravacaoBPA(const TGravacaoBPA&) = delete;
    TGravacaoBPA& operator=(const TGravacaoBPA&) = delete;

    // One record and its line end.
    void registro(const QByteArray& linha);
    // The header in its room, the file in place; its full path.
    QString concluir(int quantos, int folhas, qint64 somaProcedimentos, qint64 somaQuantidades);

private:
    void escrever(const QByteArray& bytes);
    [[noreturn]] void falhaDeGravacao() const;
    void colocarNoLugar();

    const TOrigemBPA& origem;
    const QFileInfo destino;
    QTemporaryFile temporario;
    int espacoCabecalho = 0;
};

class TArquivoBPA {
public:
    static inline const QString nomeConsolidado = QStringLiteral("BPA-C.txt");
    static inline const QString nomeIndividualizado = QStringLiteral("BPA-I.txt");

    // The station parameters, its municipality read by code and the program
    // version. Raises when the station has no parameters.
    static TOrigemBPA lerOrigem();
    // The program folder's "exportacao" (with a trailing separator).
    static QString pasta();

    // Writes BPA-I.txt of the origin's competence and gives back its full
    // path. Raises (ErroArquivoBPA, or the database's error) with nothing
    // written: the old file stays as it was.
    static QString exportarIndividualizado(const TOrigemBPA& origem);

    // Writes BPA-C.txt of the origin's competence from the lines of the
    // consolidated aggregation, in their order; as exportarIndividualizado.
    static QString exportarConsolidado(const TOrigemBPA& origem);

    // The attendances of the competence (MMAAAA) that neither file will
    // carry, by CNES and code; raises when they cannot be read.
    static std::vector<TAtendimentoForaBPA> atendimentosForaDosArquivos(const QString& competencia);
    // Why such an attendance is in neither file, as the user reads it.
    static QString motivoForaDosArquivos(const TAtendimentoForaBPA& atendimento);

    // The header record (without CR LF). Raises ErroCampoBPA.
    static QByteArray cabecalho(const TOrigemBPA& origem, int registros, int folhas, qint64 somaProcedimentos,
                                qint64 somaQuantidades);
    // The record "03" of one attendance (without CR LF); paciente is the
    // register's patient of its CNS, or nothing: the address group, and the
    // ethnicity of an indigenous attendance that has none of its own;
    // codigosValidos maps each attendance type's code to its valid code.
    // Raises ErroCampoBPA, also for an indigenous patient whose ethnicity
    // neither the attendance nor the register holds.
    static QByteArray registroIndividualizado(const TAtendimentoIndividualizado& atendimento,
                                              const TPaciente* paciente, const QHash<int, QString>& codigosValidos,
                                              const QString& competencia, int folha, int linha);
    // The record "02" of one consolidated line (without CR LF). Raises ErroCampoBPA.
    static QByteArray registroConsolidado(const QString& cnes, const QString& cbo, const QString& procedimento,
                                          const QString& idade, const QString& quantidade,
                                          const QString& competencia, int folha, int linha);
    // (sum of the procedure codes + sum of the quantities) mod 1111 + 1111.
    static int campoControle(qint64 somaProcedimentos, qint64 somaQuantidades);
};
