#include "core/model/unitParametroUsuario.h"

#include "core/model/unitEntidade.h"
#include "core/model/unitParametroUsuarioDAO.h"

void TParametroUsuario::setUnidadeSaude(const TUnidadeSaude& valor)
{
    unidadeSaude.setCodCnes(valor.getCodCnes());
    unidadeSaude.setCodMunicipio(valor.getCodMunicipio());
    unidadeSaude.setRazaoSocial(valor.getRazaoSocial());
    unidadeSaude.setCodCnesDv(valor.getCodCnesDv());
    unidadeSaude.setNome(valor.getNome());
}

void TParametroUsuario::setMunicipio(const TMunicipio& valor)
{
    municipio.copiarColunas(valor);
}

std::unique_ptr<TParametroUsuario> TParametroUsuario::buscarParametroUsuario()
{
    return operacaoEntidade(&TDAOFactory::getParametroUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroUsuario.buscarParametroUsuario "), nullptr,
                            [](TParametroUsuarioDAO& dao) { return dao.buscarParametroUsuario(); });
}

Lista<TParametroUsuario> TParametroUsuario::buscarParametrosUsuario()
{
    return operacaoEntidade(&TDAOFactory::getParametroUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroUsuario.buscarParametrosUsuario "), Lista<TParametroUsuario>(),
                            [](TParametroUsuarioDAO& dao) { return dao.buscarParametrosUsuario(); });
}

int TParametroUsuario::inserirParametroUsuario(const TParametroUsuario* parametro)
{
    return operacaoEntidade(&TDAOFactory::getParametroUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroUsuario.inserirParametroUsuario(param1)"), -1,
                            [&](TParametroUsuarioDAO& dao) { return dao.inserirParametroUsuario(parametro); });
}

void TParametroUsuario::deleteTodasParametro()
{
    try {
        comDAO(&TDAOFactory::getParametroUsuarioDAO,
               [](TParametroUsuarioDAO& dao) { return dao.deleteTodasParametro(); });
    } catch (const EAbortoSilencioso&) {
        throw;
    } catch (const std::exception& erro) {
        // This box runs the message on without a line break.
        mensagemCaixa(QStringLiteral("Erro"), QStringLiteral("#Erro : unitParametroUsuario.deleteTodasParametro ?")
                                                  + QString::fromUtf8(erro.what()));
    }
}

int TParametroUsuario::gravarParametroUsuario(const TParametroUsuario* parametro)
{
    // A failed save is the failed insert to the user: the insert's box.
    return operacaoEntidade(&TDAOFactory::getParametroUsuarioDAO, EstiloFalha::CaixaErro,
                            QStringLiteral("unitParametroUsuario.inserirParametroUsuario(param1)"), -1,
                            [&](TParametroUsuarioDAO& dao) { return dao.gravarParametroUsuario(parametro); });
}
