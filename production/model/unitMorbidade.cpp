/*
 * Carries out the operations of TMorbidade as steps on the DAO that TDAOFactory supplies. The
 * three writes share escrever, which runs the step and then reports the rows affected; the reads
 * call operacao directly and hand back what the DAO found, or the failure value after a box.
 */
#include "production/model/unitMorbidade.h"

#include "core/model/unitEntidade.h"
#include "production/model/unitMorbidadeDAO.h"

namespace {

template <class Falha, class F>
auto operacao(EstiloFalha estilo, const char* nome, Falha falha, F&& passo)
{
    return operacaoEntidade(&TDAOFactory::getMorbidadeDAO, estilo,
                            QStringLiteral("unitMorbidade.") + QLatin1String(nome), std::move(falha),
                            std::forward<F>(passo));
}

// The member pointer selects which DAO write runs, so the three writes differ only in name,
// success text and method. CaixaErro does not end the handler: after a failure control comes back
// here with -1, and that too goes through relatarEscrita.
int escrever(const char* nome, const TMorbidade* morbidade, const QString& sucesso,
             int (TMorbidadeDAO::*escrita)(const TMorbidade*))
{
    const int linhas = operacao(EstiloFalha::CaixaErro, nome, -1,
                                [&](TMorbidadeDAO& dao) { return (dao.*escrita)(morbidade); });
    // The not-found text needs the record's code, so a null record gets an empty text instead of
    // being dereferenced.
    return relatarEscrita(linhas, sucesso,
                          morbidade ? QStringLiteral("Nenhum registro de morbidade com o código %1 foi encontrado.")
                                            .arg(morbidade->getCodigo())
                                      : QString());
}

} // namespace

int TMorbidade::inserirMorbidade(const TMorbidade* morbidade)
{
    return escrever("inserirMorbidade", morbidade, QStringLiteral("Dados inseridos com sucesso!"),
                    &TMorbidadeDAO::inserirMorbidade);
}

int TMorbidade::excluirMorbidade(const TMorbidade* morbidade)
{
    return escrever("excluirMorbidade", morbidade, QStringLiteral("Dados excluídos com sucesso!"),
                    &TMorbidadeDAO::excluirMorbidade);
}

int TMorbidade::atualizarMorbidade(const TMorbidade* morbidade)
{
    return escrever("atualizarMorbidade", morbidade, QStringLiteral("Dados alterados com sucesso!"),
                    &TMorbidadeDAO::atualizarMorbidade);
}

int TMorbidade::getMaxCodigo()
{
    // -1 marks a failed query, a value apart from any row count or code in use.
    return operacao(EstiloFalha::CaixaErro, "getMaxCodigo", -1, [](TMorbidadeDAO& dao) { return dao.getMaxCodigo(); });
}

Lista<TMorbidade> TMorbidade::buscarMorbidades(int mes, int ano)
{
    return operacao(EstiloFalha::CaixaErro, "buscarMorbidades", Lista<TMorbidade>(),
                    [&](TMorbidadeDAO& dao) { return dao.buscarMorbidades(mes, ano); });
}

Lista<TMorbidade> TMorbidade::consultarMorbidade(int mes, int ano, const TMorbidade& filtro)
{
    return operacao(EstiloFalha::CaixaErro, "consultarMorbidade", Lista<TMorbidade>(),
                    [&](TMorbidadeDAO& dao) { return dao.consultarMorbidade(mes, ano, filtro); });
}

std::unique_ptr<TMorbidade> TMorbidade::carregarMorbidade(const QString& codigo)
{
    // A failure gives a null pointer after the box, so callers test it before use.
    return operacao(EstiloFalha::NenhumSelecionado, "carregarMorbidade", std::unique_ptr<TMorbidade>(),
                    [&](TMorbidadeDAO& dao) { return dao.carregarMorbidade(codigo); });
}
