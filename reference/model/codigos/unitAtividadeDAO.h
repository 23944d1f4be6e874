#pragma once

#include "reference/model/codigos/unitAtividade.h"

#include <QStringList>
#include <memory>

class TAtividadeDAO {
public:
    virtual ~TAtividadeDAO() = default;

    // A statement that fails raises ErroBanco (ErroBloqueio when another
    // station holds the row), also in the deletes, updates and checks that
    // answer bool: false only says that no row matched (or none was given).
    virtual int inserirAtividade(const TAtividade* atividade) = 0;
    virtual bool deletarAtividade(const QString& codigo) = 0;
    virtual std::unique_ptr<TAtividade> buscarAtividade(const QString& codigo) = 0;
    virtual bool atualizarAtividade(const TAtividade* atividade) = 0;
    virtual Lista<TAtividade> buscarAtividades(const QString& prefixo) = 0;
    // Activities of those codes whose description begins with prefixo.
    virtual Lista<TAtividade> buscarAtividadesDescricao(const QString& prefixo, const QStringList& codigos) = 0;
    virtual Lista<TAtividade> buscarTodasAtividade() = 0;
};
