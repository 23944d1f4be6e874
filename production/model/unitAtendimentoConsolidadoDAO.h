/*
 * Abstract table access for the consolidated production lines, with no SQL or message of its own.
 * Its operations pair by name with the static ones of TAtendimentoConsolidado, whose comments tell
 * what the results mean.
 */
#pragma once

#include "production/model/unitAtendimentoConsolidado.h"

class TAtendimentoConsolidadoDAO {
public:
    virtual ~TAtendimentoConsolidadoDAO() = default;

    // Rows affected; -1 without a line.
    virtual int inserirAtendimentoConsolidado(const TAtendimentoConsolidado* linha) = 0;
    virtual int excluirAtendimentoConsolidado(const TAtendimentoConsolidado* linha) = 0;
    virtual int atualizarAtendimentoConsolidado(const TAtendimentoConsolidado* linha) = 0;
    virtual int getMaxCodigo() = 0;
    virtual Lista<TAtendimentoConsolidado> buscarAtendimentosConsolidados(int mes, int ano, bool gerar) = 0;
    virtual Lista<TAtendimentoConsolidado> consultarAtendimentosConsolidados(int mes, int ano,
                                                                             const TAtendimentoConsolidado& filtro) = 0;
    virtual std::unique_ptr<TAtendimentoConsolidado> buscarAtendimentoConsolidado(const QString& codigo) = 0;
    virtual int getNumRegistros(const QString& mes, const QString& ano) = 0;
    // 64 bits because a sum outgrows int long before a code does: three codes of 1000000000
    // already pass 2147483647.
    virtual qint64 getSomaCodigos(const QString& mes, const QString& ano) = 0;
};
