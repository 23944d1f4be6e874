#include "app/paginas.h"
#include "core/unitAplicacao.h"
#include "core/unitInstanciaUnica.h"
#include "core/unitPrincipal.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication aplicacao(argc, argv);
    prepararAplicacao(aplicacao);

    TInstanciaUnica instancia;
    if (instancia.outraEmExecucao())
        return 0;

    TfrmPrincipal janela;
    montarPaginas(janela);
    ocultarItensSemPagina(janela);
    QObject::connect(&instancia, &TInstanciaUnica::trazerParaFrente, &janela, [&janela] {
        janela.setWindowState((janela.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        janela.raise();
        janela.activateWindow();
    });
    janela.FormCreate();
    janela.show();
    return aplicacao.exec();
}
