// The program against a real Firebird server on a loopback port, reached
// through host/port:path with the administrator password of the installation.
#include "core/unitConexao.h"
#include "core/unitFirebirdMunicipioDAO.h"
#include "core/unitMunicipio.h"
#include "tests/support/AmbienteTeste.h"
#include "tests/support/ServidorFirebird.h"

TEST(Servidor, LeEEscreveAtravesDoServidor)
{
    const QString senhaSysdba = QStringLiteral("Teste-2010");
    // The server gets the same password that KORVA_SENHA_BANCO hands to the program below; the two
    // must agree for the connection to open.
    ServidorFirebird servidor(senhaSysdba);
    ASSERT_TRUE(servidor.falha().isEmpty()) << servidor.falha().toStdString();

    AmbienteTeste ambiente;
    VariavelAmbiente modo("KORVA_MODO_BANCO", "servidor");
    VariavelAmbiente usuario("KORVA_USUARIO_BANCO", "SYSDBA");
    VariavelAmbiente senha("KORVA_SENHA_BANCO", senhaSysdba.toUtf8());
    // Path, host and port go into the INI file, while mode, user and password come from the
    // environment variables above.
    ambiente.escreverINI(ambiente.caminhoBanco(), QStringLiteral("127.0.0.1"), servidor.porta());

    EXPECT_TRUE(TConexao::testarConexao(ambiente.caminhoBanco(), QStringLiteral("127.0.0.1"), servidor.porta()));
    TMunicipio novo;
    novo.setCodigoDv(QStringLiteral("9900061"));
    novo.setCodigo(QStringLiteral("990006"));
    // The accented letter shows that text keeps its characters on the way to the server and back.
    novo.setDescricao(QStringLiteral("São Servidor"));
    EXPECT_EQ(TFirebirdMunicipioDAO().inserirMunicipio(&novo), 1);
    const auto lido = TMunicipio::buscarMunicipio(QStringLiteral("990006"));
    ASSERT_NE(lido, nullptr);
    EXPECT_EQ(lido->getDescricao(), QStringLiteral("São Servidor"));

    // a wrong password does not get in
    qputenv("KORVA_SENHA_BANCO", "errada");
    // Only the password changed since the first check, so it alone explains the refusal.
    // testarConexao reports it by its result, with no message and without ending the program.
    EXPECT_FALSE(TConexao::testarConexao(ambiente.caminhoBanco(), QStringLiteral("127.0.0.1"), servidor.porta()));
    EXPECT_TRUE(ambiente.plataforma().mensagens.empty());
    EXPECT_FALSE(ambiente.plataforma().encerrada);
}
