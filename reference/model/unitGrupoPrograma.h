#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>

// A municipal program (table programa) or an attendance group (table
// grupo_atendimento, by its column cod): one object carries one of them.
class TGrupoPrograma {
public:
    QString getCodGrupo() const { return codGrupo; }
    QString getDescricaoGrupo() const { return descricaoGrupo; }
    QString getCodPrograma() const { return codPrograma; }
    QString getDescricaoPrograma() const { return descricaoPrograma; }
    void setCodGrupo(const QString& valor) { codGrupo = valor; }
    void setDescricaoGrupo(const QString& valor) { descricaoGrupo = valor; }
    void setCodPrograma(const QString& valor) { codPrograma = valor; }
    void setDescricaoPrograma(const QString& valor) { descricaoPrograma = valor; }

    // Highest program / group code (0 for an empty table); -1 after the error box.
    static int getMaxCodigo();
    static int getMaxCodigoGrupo();
    // Rows inserted, confirmed with "Grupo inserido com sucesso!" /
    // "Programa inserido com sucesso!"; -1 after the error box.
    static int inserirGrupo(const TGrupoPrograma* grupo);
    static int inserirPrograma(const TGrupoPrograma* programa);
    // Every attendance group by code.
    static Lista<TGrupoPrograma> carregarGrupos();
    // The program of that code (at most one).
    static Lista<TGrupoPrograma> carregarProgramasGrupo(const QString& cod);
    // Programs whose description contains descricao, case and accents apart (all for an
    // empty one), by code.
    static Lista<TGrupoPrograma> pesquisarProgramas(const QString& descricao);

private:
    QString codGrupo;
    QString descricaoGrupo;
    QString codPrograma;
    QString descricaoPrograma;
};
