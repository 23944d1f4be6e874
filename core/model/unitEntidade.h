#pragma once

// How an entity operation reaches its DAO and reports a failure: a factory of
// kind 1, a new DAO of the entity's kind, the call, and on an exception the
// box the entity's operation shows.

#include "core/model/unitDAOFactory.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"

#include <QString>
#include <exception>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>

enum class EstiloFalha {
    CaixaErro,            // "Erro" box: "#Erro : " + signature + line break + message
    CaixaErroEAbortar,    // the same box, then the running handler ends
    NenhumSelecionado,    // box with an empty title: "#Atenção : Nenhum Registro selecionado!"
    Informacao,           // information dialog with OK whose text is the signature itself
    Silenciosa,           // nothing shown
};

// While one is alive, the entity operations reuse one DAO of each kind
// instead of building a factory and a DAO for every call: a long run of
// writes in the caller's transaction (the national update). One opened inside
// another leaves the reuse to the outer one.
class TReusoDAOs {
public:
    TReusoDAOs();
    ~TReusoDAOs();
    TReusoDAOs(const TReusoDAOs&) = delete;
    TReusoDAOs& operator=(const TReusoDAOs&) = delete;

    // The one alive, or nothing.
    static TReusoDAOs* atual();

    // The DAO of the getter's kind, built on first use.
    template <class DAO>
    DAO& dao(std::unique_ptr<DAO> (TDAOFactory::*getter)())
    {
        std::shared_ptr<void>& guardado = daos[std::type_index(typeid(DAO))];
        if (!guardado) {
            if (!fabrica)
                fabrica = TDAOFactory::getDAOFactory(1);
            guardado = std::shared_ptr<DAO>(((*fabrica).*getter)());
        }
        return *static_cast<DAO*>(guardado.get());
    }

private:
    bool ativo = false;
    std::unique_ptr<TDAOFactory> fabrica;
    std::unordered_map<std::type_index, std::shared_ptr<void>> daos;
};

// Calls operacao(dao) with a new DAO from the factory getter (the reused one
// while a TReusoDAOs is alive).
template <class DAO, class F>
auto comDAO(std::unique_ptr<DAO> (TDAOFactory::*getter)(), F&& operacao)
{
    if (TReusoDAOs* reuso = TReusoDAOs::atual())
        return operacao(reuso->dao(getter));
    const std::unique_ptr<TDAOFactory> fabrica = TDAOFactory::getDAOFactory(1);
    const std::unique_ptr<DAO> dao = ((*fabrica).*getter)();
    return operacao(*dao);
}

void relatarFalha(EstiloFalha estilo, const QString& assinatura, const std::exception& erro);

// What a write of one row did, passed on: the confirmation when a row was
// written, the warning semLinha when its code named none (another station
// deleted it meanwhile); nothing after a failure (-1), whose box was shown.
int relatarEscrita(int linhas, const QString& sucesso, const QString& semLinha);

// An entity operation: the DAO call; on an exception the style's box and the
// failure value (nullptr, an empty list, 0, -1 or false).
template <class DAO, class Falha, class F>
auto operacaoEntidade(std::unique_ptr<DAO> (TDAOFactory::*getter)(), EstiloFalha estilo, const QString& assinatura,
                      Falha falha, F&& operacao) -> decltype(operacao(std::declval<DAO&>()))
{
    using Resultado = decltype(operacao(std::declval<DAO&>()));
    try {
        return comDAO(getter, std::forward<F>(operacao));
    } catch (const EAbortoSilencioso&) {
        throw;
    } catch (const std::exception& erro) {
        relatarFalha(estilo, assinatura, erro);
        return Resultado(std::move(falha));
    }
}
