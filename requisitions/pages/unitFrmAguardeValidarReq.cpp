/*
 * Checks the exchange file's digest, writes the validated mark into it, renews the digest and then
 * hides the provider page's summary. The order matters: the check needs the old digest, and the
 * new one has to cover the mark.
 */
#include "requisitions/pages/unitFrmAguardeValidarReq.h"

#include "core/platform/unitUteis.h"
#include "requisitions/exchange/unitArquivoIntercambio.h"
#include "requisitions/pages/unitPaginaImportarDadosPrestador.h"

const QString TfrmAguardeValidarReq::avisoNaoGravado =
    QStringLiteral("##Erro: Não foi possível gravar a validação no arquivo de importação. "
                   "O arquivo continua na lista.");

TfrmAguardeValidarReq::TfrmAguardeValidarReq(TPaginaImportarDadosPrestador& pagina, QWidget* parent)
    : TfrmAguarde(parent)
    , pagina(pagina)
{
    setObjectName(QStringLiteral("TfrmAguardeValidarReq"));
    setDetalhe(QStringLiteral("gravando dados validado..."));
}

void TfrmAguardeValidarReq::executarTrabalho()
{
    {
        CursorEspera cursor;
        // The copy must still be the one imported: a changed file is not marked valid.
        ArquivoIntercambio::exigirMD5(arquivo(), QStringLiteral("##Error: Arquivo de importação foi violado!"));
        if (!gravarValorXML(arquivo(), QStringLiteral("configuracao"), QStringLiteral("validacao"),
                            QStringLiteral("true"))) {
            mensagemAviso(avisoNaoGravado);
            // Leaves gravado false and the summary on screen.
            return;
        }
        // The mark changed the file's content, so the earlier digest no longer fits it.
        gerarArquivoMD5(arquivo());
        gravado = true;
    }
    pagina.ocultarResumoValidacao();
}
