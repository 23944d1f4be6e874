#include "app/paginas.h"
#include "core/unitInstanciaUnica.h"
#include "core/unitPrincipal.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication aplicacao(argc, argv);
    aplicacao.setApplicationName(QStringLiteral("Korva2011"));

    TInstanciaUnica instancia;
    if (instancia.outraEmExecucao())
        return 0;

    TfrmPrincipal janela;
    montarPaginas(janela);
    QObject::connect(&instancia, &TInstanciaUnica::trazerParaFrente, &janela, [&janela] {
        janela.setWindowState((janela.windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        janela.raise();
        janela.activateWindow();
    });
    janela.FormCreate();
    janela.show();
    return aplicacao.exec();
}
