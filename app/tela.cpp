#include "app/tela.h"

#include <xcb/xcb.h>

namespace {

// Whether Qt will open its windows on the X display: the platform asked for
// in QT_QPA_PLATFORM ("xcb", "xcb:opções", a list tried in order), or none.
bool usaOX()
{
    const QString plataforma = qEnvironmentVariable("QT_QPA_PLATFORM").trimmed();
    if (plataforma.isEmpty())
        return !qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return plataforma.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0) == QLatin1String("xcb");
}

} // namespace

QString telaIndisponivel()
{
    if (!usaOX())
        return QString();
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("Não há tela para abrir o KORVA: a variável DISPLAY não está definida. Abra-o numa "
                              "sessão gráfica (ou, numa máquina sem tela, com xvfb-run).");
    xcb_connection_t* conexao = xcb_connect(display.constData(), nullptr);
    const bool responde = xcb_connection_has_error(conexao) == 0;
    xcb_disconnect(conexao);
    if (responde)
        return QString();
    return QStringLiteral("A tela %1 (DISPLAY) não responde: o KORVA não consegue abrir a sua janela. Confira se a "
                          "sessão gráfica está aberta e se este usuário pode usá-la (ou, numa máquina sem tela, use "
                          "xvfb-run).")
        .arg(QString::fromLocal8Bit(display));
}
