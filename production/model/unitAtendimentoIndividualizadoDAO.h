#pragma once

#include "production/model/unitAtendimentoIndividualizado.h"

class TAtendimentoIndividualizadoDAO {
public:
    virtual ~TAtendimentoIndividualizadoDAO() = default;

    // Rows deleted; -1 without an attendance.
    virtual int excluirAtendimentoIndividualizado(const TAtendimentoIndividualizado* atendimento) = 0;
    virtual int getMaxCodigo() = 0;
    virtual Lista<TAtendimentoIndividualizado> buscarAtendimentosIndividualizados(int mes, int ano, bool todos) = 0;
    virtual Lista<TAtendimentoDaLista> buscarUltimosAtendimentosIndividualizados(int mes, int ano) = 0;
    virtual Lista<TAtendimentoIndividualizado> consultarAtendimentosIndividualizados(
        int mes, int ano, const TAtendimentoIndividualizado& filtro) = 0;
    virtual std::unique_ptr<TAtendimentoIndividualizado> buscarAtendimentoIndividualizado(const QString& cod) = 0;
    virtual int getNumRegistros(const QString& mes, const QString& ano) = 0;
    virtual qint64 getSomaCodigos(const QString& mes, const QString& ano) = 0;
    virtual void deletarTodosAtendimentosIndividualizados() = 0;
    virtual Lista<TAtendimentoIndividualizado> buscarAtendimentosPorEstabelecimento(int mes, int ano,
                                                                                   const QString& cnes) = 0;
    // Replaces the row of the attendance's code (inserts it when that code
    // has none); the code; -1 without an attendance.
    virtual int gravarAtendimentoIndividualizado(const TAtendimentoIndividualizado* atendimento) = 0;
    virtual bool isJaExisteRegistroParaOhEstabelecimentoDeSaudeIhCompetencia(const QString& cnes, const QString& mes,
                                                                              const QString& ano) = 0;

    // A new row under the next free code, which it gives back; -1 without an attendance.
    virtual int inserirAtendimentoIndividualizado(const TAtendimentoIndividualizado* atendimento) = 0;
    // Every attendance of one competence; the rows deleted.
    virtual int excluirAtendimentosDaCompetencia(const QString& mes, const QString& ano) = 0;
};
