#include "app/componentes.h"
#include "app/paginas.h"
#include "core/platform/unitAplicacao.h"
#include "core/platform/unitInstanciaUnica.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitSinais.h"
#include "core/ui/unitPrincipal.h"

#include <QApplication>

int main(int argc, char** argv)
{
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
    if (Plataforma::atual().encerrando())
        return 0;
    return aplicacao.exec();
}
