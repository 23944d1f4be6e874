#pragma once

// The production of a competence carried between stations in an XML file:
// an auxiliary station (flg_centralizadora "N") exports its month's
// individualized and odontology attendances, with their patients' data, to
// exportacao/VOQ_<municipality>_<name>_<year>_<month>.xml; the centralizing
// station imports such files, one per unit and competence. A centralizing
// station exports the same format as VOE_..., which the import refuses.
//
// The file: UTF-8, root "atendimentos", one "atendimento" a row with 35
// children, each at most once; read through the guard of every outside XML
// file (unitLeituraXML.h), so no DTD or entity is ever read from it.

#include "core/platform/unitLeituraXML.h"
#include "production/rules/unitRegrasAtendimento.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <stdexcept>
#include <vector>

// What a production file holds that cannot be read: the reason in the user's words.
class ErroArquivoProducao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file brings a unit whose production of the competence is already
// stored here: nothing of the file is imported.
class ErroProducaoJaImportada : public std::runtime_error {
public:
    explicit ErroProducaoJaImportada(const QString& cnes);
    const QString cnes;
};

// One "atendimento" of the file: the text of each of its direct children,
// and the resource counts by type in the order "P", "R", "C", "U", "O". A
// child that is missing reads as an empty text.
struct TAtendimentoXML {
    // The children of an "atendimento", in their order in the file.
    enum Elemento {
        cnesEstabelecimento, cnsProfissional, cboProfissional, cnsPaciente, nomePaciente, dataNascimentoPaciente,
        sexoPaciente, codigoRacaCorPaciente, codigoLogradouro, descricaoEndereco, bairro, numero, complemento, cep,
        codigoMunicipioPaciente, telefone, email, codigoTipoAtendimento, codigoProcedimento, codigoServicoClassificacao,
        codigoEstadoNutricional, codigoSaidaPaciente, quantidade, dataAtendimento, codigoCid, codigoPrograma,
        atendimentosRecurso, numAutorizacao, tfdCnesEstabelecimento, tfdCodigoTipoTratamento, tfdNumSessoes,
        indicadorOdontologia, tipoTratamentoOdontologico, tipoDemandaOdontologica, diagnosticoAlteracaoMucosa,
        quantidadeElementos
    };
    static constexpr const char* tiposRecurso = "PRCUO";
    std::array<QString, quantidadeElementos> valores;
    std::array<QString, 5> recursos;
    const QString& valor(Elemento elemento) const { return valores[std::size_t(elemento)]; }
    // The count of the resource type ("P", "R", "C", "U" or "O").
    QString recurso(char tipo) const;
};

// A production file read one attendance at a time: only the attendance read
// last is held, so the memory does not grow with the file.
class TLeitorProducaoXML {
public:
    // Raises ErroArquivoProducao when the file cannot be opened.
    explicit TLeitorProducaoXML(const QString& arquivo);

    // The next attendance into `atendimento`; false at the end of the file,
    // once the rest of it was found sound. Raises ErroArquivoProducao where
    // the file is not well-formed XML, breaks a limit of the guard, has
    // another root or gives an element of an attendance twice.
    bool proximo(TAtendimentoXML& atendimento);
    // The share of the file read so far, from 0 to 1.
    double fracaoLida() const;

private:
    void lerAtendimento(TAtendimentoXML& atendimento);
    void lerRecursos(TAtendimentoXML& atendimento);
    [[noreturn]] void repetido(const QString& elemento) const;

    TLeitorXMLDireto leitor;
    // The file's size, read once: asked after every attendance.
    const qint64 tamanho;
    int atendimentos = 0;
    bool naRaiz = false;
    bool terminado = false;
};

// Rows done so far out of the total (while a file is read, the total its
// share read so far foretells): the page's gauge.
using ProgressoProducao = std::function<void(int feitos, int total)>;

class TImportacaoExportacaoProducao {
public:
    // The elements of an "atendimento", in their order.
    static const QStringList& elementosAtendimento();

    // prefix + municipality code + "_" + name + "_" + year + "_" + month + ".xml":
    // "VOE_" when the flag, upper-cased, is "S", else "VOQ_". Characters a file
    // name cannot hold are taken out of the municipality's name.
    static QString gerarNomeArquivoXMLDaProducao(const QString& flgCentralizadora, const QString& codMunicipio,
                                                 const QString& nomeMunicipio, const QString& ano,
                                                 const QString& mes);

    // The attendances the competence's file would hold. On failure the "Erro"
    // box of this class, then the exception passes on.
    static int contarAtendimentosDaCompetencia(const QString& mes, const QString& ano);

    // The competence's attendances written to `arquivo` (an existing file is
    // replaced, the folder must exist); the attendances written. On failure
    // the "Erro" box of this class, then the exception passes on; no file is
    // left behind.
    static int gerarArquivoXMLDaProducaoAmbulatorial(const QString& mes, const QString& ano, const QString& arquivo,
                                                     const ProgressoProducao& progresso = {});

    // Reads a production file whole: root "atendimentos", each child one
    // attendance. Raises ErroArquivoProducao as TLeitorProducaoXML does.
    static std::vector<TAtendimentoXML> lerArquivoXML(const QString& arquivo);
    // The attendances of a production file, read one at a time; raises as
    // lerArquivoXML does.
    static int contarAtendimentosDoArquivo(const QString& arquivo);

    // The entry page's value rules for one attendance of a file, its place in
    // the file given, its codes looked up in `codigos`: what the refusal says
    // ("Atendimento 2 do arquivo: ... Nada foi importado."), or empty.
    static QString problemaNoAtendimento(const TAtendimentoXML& atendimento, int posicao, const QString& mes,
                                         const QString& ano, const CodigosCadastrados& codigos);

    // Reads the file once and stores its attendances as they are read,
    // under new codes, with the month, year and competence municipality
    // given, and inserts the patients whose CNS is new here, all in one
    // transaction. A file that cannot be read, holds no attendance ("O
    // arquivo não contém atendimentos.") or has an attendance that breaks the
    // entry page's field rules for the competence (problemaNoAtendimento) or
    // a text longer than the column it goes into is
    // refused with ErroArquivoProducao, the file's faults before the
    // attendances'. Each unit of the file is checked inside that transaction
    // when it first comes and again once every row is written: one whose
    // production of the competence is stored already (or was stored by
    // another station meanwhile) gives ErroProducaoJaImportada, and a station that holds the
    // rows the import needs past the lock wait gives ErroBloqueio. After the
    // first of these, or of a save that fails, nothing more is written but
    // the file is read to its end, so that the refusal is the one a check of
    // the whole file before any write would give: the file's fault, then the
    // first attendance that breaks a rule, then a unit imported already, then
    // the failure; and everything written is rolled back. Nothing here shows
    // a box: the caller tells the refusal once. A save the database refuses
    // is told by the attendance's number, what the database said going to
    // erro.log. Gives back how many of the attendances written are of an
    // indigenous patient (race 05) whose register holds no ethnicity: the
    // file carries none, and the BPA-I refuses them until the patient has one.
    static int importarArquivoXMLDaProducaoAmbulatorialParaOhKORVAMunicipal(const QString& arquivo,
                                                                            const ProgressoProducao& progresso,
                                                                            const QString& codMunicipio,
                                                                            const QString& mes, const QString& ano);
};
