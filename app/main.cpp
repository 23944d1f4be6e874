#include "app/componentes.h"
#include "app/paginas.h"
#include "app/tela.h"
#include "core/db/unitConexaoFirebird.h"
#include "core/platform/unitAplicacao.h"
#include "core/platform/unitInstalacao.h"
#include "core/platform/unitInstanciaUnica.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitSinais.h"
#include "core/ui/unitPrincipal.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (const QString motivo = telaIndisponivel(); !motivo.isEmpty()) {
        std::fprintf(stderr, "%s\n", motivo.toUtf8().constData());
        return 1;
    }
    TInstalacao::prepararPastaDeExecucao();
    QApplication aplicacao(argc, argv);
    prepararAplicacao(aplicacao);
    instalarComponentes();

    TInstanciaUnica instancia;
    if (instancia.outraEmExecucao())
        return 0;

    TfrmPrincipal janela(nullptr, TfrmPrincipal::Montagem::Adiada);
    montarPaginasAoIniciar(janela);
    QObject::connect(&instancia, &TInstanciaUnica::trazerParaFrente, &janela, [&janela] {
        janela.setWindowState((janela.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        janela.raise();
        janela.activateWindow();
    });
    // Ctrl+C, kill and the end of the desktop session end the program as
    // closing the window does.
    sinais::ativar([&janela] { janela.encerrarPorSinal(); });
    // A start that cannot go on (no database, the login's "Sair", another
    // version) asks for the end before the event loop runs: it ends here.
    executarTratador([&janela] { janela.FormCreate(); });
    if (!Plataforma::atual().encerrando())
        janela.show();
    // Without its database the program ends as a failure.
    const int codigo = Plataforma::atual().encerrando() ? 0 : aplicacao.exec();
    return TConexaoFirebird::falhou() ? 1 : codigo;
}
