/*
 * Gives screens a static way to read and add programs and attendance groups without handling the
 * DAO themselves. Each call goes through the local operacao helper, which gets the DAO from
 * TDAOFactory and runs a lambda on it. A failure shows the error box and gives back the value
 * passed as falha: -1 for the numbers, an empty list for the listings. No state is kept between
 * calls.
 */
#include "reference/model/unitGrupoPrograma.h"

#include "core/model/unitEntidade.h"
#include "reference/model/unitGrupoProgramaDAO.h"

namespace {

// Fixes the DAO getter and the failure style, so a method supplies only its text, fallback value
// and lambda.
template <class Falha, class F>
auto operacao(const char* assinatura, Falha falha, F&& chamada)
{
    return operacaoEntidade(&TDAOFactory::getGrupoProgramaDAO, EstiloFalha::CaixaErro, QString::fromUtf8(assinatura),
                            std::move(falha), std::forward<F>(chamada));
}

} // namespace

int TGrupoPrograma::getMaxCodigo()
{
    return operacao("unitGrupoPrograma.getMaxCodigo", -1, [](TGrupoProgramaDAO& dao) { return dao.getMaxCodigo(); });
}

int TGrupoPrograma::getMaxCodigoGrupo()
{
    return operacao("unitGrupoPrograma.getMaxCodigoGrupo", -1,
                    [](TGrupoProgramaDAO& dao) { return dao.getMaxCodigoGrupo(); });
}

int TGrupoPrograma::inserirGrupo(const TGrupoPrograma* grupo)
{
    return operacao("unitGrupoPrograma.inserirGrupo", -1, [&](TGrupoProgramaDAO& dao) {
        // If the insert throws, the lambda ends here and the success message is skipped. A count
        // of 0 goes back without a message.
        const int inseridos = dao.inserirGrupo(grupo);
        if (inseridos > 0)
            mensagemInformacao(QStringLiteral("Grupo inserido com sucesso!"));
        return inseridos;
    });
}

int TGrupoPrograma::inserirPrograma(const TGrupoPrograma* programa)
{
    return operacao("unitGrupoPrograma.inserirPrograma", -1, [&](TGrupoProgramaDAO& dao) {
        const int inseridos = dao.inserirPrograma(programa);
        if (inseridos > 0)
            mensagemInformacao(QStringLiteral("Programa inserido com sucesso!"));
        return inseridos;
    });
}

Lista<TGrupoPrograma> TGrupoPrograma::carregarGrupos()
{
    return operacao("unitGrupoPrograma.carregarGrupos", Lista<TGrupoPrograma>(),
                    [](TGrupoProgramaDAO& dao) { return dao.carregarGrupos(); });
}

Lista<TGrupoPrograma> TGrupoPrograma::carregarProgramasGrupo(const QString& cod)
{
    // An empty list may mean no match or a failure; only the box tells them apart.
    return operacao("unitGrupoPrograma.carregarProgramasGrupo(param1)", Lista<TGrupoPrograma>(),
                    [&](TGrupoProgramaDAO& dao) { return dao.carregarProgramasGrupo(cod); });
}

Lista<TGrupoPrograma> TGrupoPrograma::pesquisarProgramas(const QString& descricao)
{
    return operacao("unitGrupoPrograma.pesquisarProgramas(param1)", Lista<TGrupoPrograma>(),
                    [&](TGrupoProgramaDAO& dao) { return dao.pesquisarProgramas(descricao); });
}
