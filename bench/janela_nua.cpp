// The plainest Qt Widgets program: a dialog on screen. The start-up benchmark
// measures its exec to the window mapped beside the program's.
#include <QApplication>
#include <QDialog>

int main(int argc, char** argv)
{
    QApplication aplicacao(argc, argv);
    QDialog dialogo;
    dialogo.setWindowTitle(QStringLiteral("Janela nua"));
    dialogo.show();
    return aplicacao.exec();
}
