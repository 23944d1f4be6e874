#pragma once

// The exchange steps between the stations of the requisition era that start
// from the main window: the export of a support station's production to the
// centralizing machine, the monthly closing (the state export, a zip of the
// two export files and their sidecars), the restore of a general copy and the
// restores of a local production copy, of a provider's production and of the
// received and distributed requisition ranges. Only the general-copy restore
// and the state archive touch files; the other steps check names, markers and
// digests and run a wait dialog that writes and reads nothing.

#include <QString>

class QWidget;
class TfrmPrincipal;

class TApoioAoSistema {
public:
    explicit TApoioAoSistema(TfrmPrincipal& janela);

    // The export to the centralizing machine (boExportarMaqCentr and the item 4 action).
    void exportarCentralizadora();
    void barApoioAoSistemaItems4Click() { exportarCentralizadora(); }
    // The monthly closing: the state export.
    void barApoioAoSistemaItems6Click();
    // The restore of a general copy (also Button2).
    void barApoioAoSistemaItems7Click();
    void Button2Click() { barApoioAoSistemaItems7Click(); }

    // The restores of the requisition era: true once the file passed its checks
    // and its wait dialog ran (the caller then disables its button).
    bool restaurarCopiaProducaoLocal();
    bool restaurarProducaoPrestador();
    bool restaurarFaixaRequisicoes();

    // Export file names: prefix + competence + "-" + municipality + ".xml".
    static QString nomeExportacao(const QString& prefixo, const QString& competencia, const QString& municipio);
    // The name of a file beside `arquivo`: its base name up to the first "." + extensao (".zip", ".md5").
    static QString trocarExtensao(const QString& arquivo, const QString& extensao);
    // Inflates a raw zlib stream into `destino` (through a temporary file
    // renamed into place); raises std::runtime_error when the source is not a
    // whole zlib stream or inflates beyond limiteDescompactado.
    static void descompactarArquivo(const QString& destino, const QString& origem);
    static constexpr qint64 limiteDescompactado = qint64(16) << 30;

    static const QString avisoSemParametros;
    static const QString avisoCentralizadoraIndisponivel;
    static const QString avisoSemCopiaGeral;

private:
    // Writes the archive with the two export files and their sidecars; a failed
    // one is removed. Raises on failure.
    static void compactarExportacaoEstado(const QString& arquivoZip, const QString& primeiro, const QString& segundo);
    // Inflates the copy beside it and puts it in place of "Tulpe2008.fdb";
    // raises with the reason when it does not, the database as it was.
    void restaurarCopiaGeral(const QString& arquivo);
    // The backup (gbak) or database copy in place of the database `banco`,
    // once it is known to open there; the replaced one is kept beside it
    // (".anterior") until then. Refused while anybody is attached to `banco`.
    static void substituirBanco(const QString& backup, const QString& banco);
    // Restore step: the window starts again from its INI, without a login.
    void reiniciarJanela();

    TfrmPrincipal& janela;
};
