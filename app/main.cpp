#include "core/unitFirebirdDAOFactory.h"
#include "core/unitPlataforma.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication aplicacao(argc, argv);
    aplicacao.setApplicationDisplayName(QStringLiteral("KORVA - Módulo Município"));

    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("KORVA - Modulo Município"));
    auto* situacao = new QLabel(&janela);
    situacao->setAlignment(Qt::AlignCenter);
    janela.setCentralWidget(situacao);

    executarTratador([&] {
        const bool conectado = TFirebirdDAOFactory::getConexao() != nullptr;
        situacao->setText(conectado ? QStringLiteral("Banco de dados conectado.")
                                    : QStringLiteral("Banco de dados não configurado."));
    });
    janela.showMaximized();
    return aplicacao.exec();
}
