#pragma once

#include "core/db/unitLista.h"

#include <QString>
#include <memory>
#include <optional>

class TAtendimentoDaLista;

// One attendance of the competence given to one patient by one professional in
// one establishment (table mapa_atendimento_indiv): an individualized
// attendance (IsOdonto "0") or an odontology one (IsOdonto "1"). Every field
// is text; the save converts the numeric ones. RacaCor holds, depending on
// the reader, the race/colour code, its description or "code-description".
class TAtendimentoIndividualizado {
public:
    QString getCodigo() const { return codigo; }
    void setCodigo(const QString& valor) { codigo = valor; }
    QString getCodServico() const { return codServico; }
    void setCodServico(const QString& valor) { codServico = valor; }
    QString getCodClassificacao() const { return codClassificacao; }
    void setCodClassificacao(const QString& valor) { codClassificacao = valor; }
    QString getCnes() const { return cnes; }
    void setCnes(const QString& valor) { cnes = valor; }
    QString getNome() const { return nome; }
    void setNome(const QString& valor) { nome = valor; }
    QString getDataNascimento() const { return dataNascimento; }
    void setDataNascimento(const QString& valor) { dataNascimento = valor; }
    QString getIdade() const { return idade; }
    void setIdade(const QString& valor) { idade = valor; }
    QString getSexo() const { return sexo; }
    void setSexo(const QString& valor) { sexo = valor; }
    QString getRacaCor() const { return racaCor; }
    void setRacaCor(const QString& valor) { racaCor = valor; }
    QString getEtnia() const { return etnia; }
    void setEtnia(const QString& valor) { etnia = valor; }
    QString getProcedimento() const { return procedimento; }
    void setProcedimento(const QString& valor) { procedimento = valor; }
    QString getCnsProfissional() const { return cnsProfissional; }
    void setCnsProfissional(const QString& valor) { cnsProfissional = valor; }
    QString getCnsPaciente() const { return cnsPaciente; }
    void setCnsPaciente(const QString& valor) { cnsPaciente = valor; }
    QString getCid() const { return cid; }
    void setCid(const QString& valor) { cid = valor; }
    QString getCbo() const { return cbo; }
    void setCbo(const QString& valor) { cbo = valor; }
    QString getQuantidade() const { return quantidade; }
    void setQuantidade(const QString& valor) { quantidade = valor; }
    QString getNumAutorizacao() const { return numAutorizacao; }
    void setNumAutorizacao(const QString& valor) { numAutorizacao = valor; }
    QString getCodMunicipio() const { return codMunicipio; }
    void setCodMunicipio(const QString& valor) { codMunicipio = valor; }
    QString getCodPrograma() const { return codPrograma; }
    void setCodPrograma(const QString& valor) { codPrograma = valor; }
    QString getCodTipoAtendimento() const { return codTipoAtendimento; }
    void setCodTipoAtendimento(const QString& valor) { codTipoAtendimento = valor; }
    QString getMes() const { return mes; }
    void setMes(const QString& valor) { mes = valor; }
    QString getAno() const { return ano; }
    void setAno(const QString& valor) { ano = valor; }
    QString getCodMunicipioComp() const { return codMunicipioComp; }
    void setCodMunicipioComp(const QString& valor) { codMunicipioComp = valor; }
    QString getCodEstNutricional() const { return codEstNutricional; }
    void setCodEstNutricional(const QString& valor) { codEstNutricional = valor; }
    QString getCodSaidaPaciente() const { return codSaidaPaciente; }
    void setCodSaidaPaciente(const QString& valor) { codSaidaPaciente = valor; }
    QString getRecSolicitadoPc() const { return recSolicitadoPc; }
    void setRecSolicitadoPc(const QString& valor) { recSolicitadoPc = valor; }
    QString getRecSolicitadoRd() const { return recSolicitadoRd; }
    void setRecSolicitadoRd(const QString& valor) { recSolicitadoRd = valor; }
    QString getRecSolicitadoCco() const { return recSolicitadoCco; }
    void setRecSolicitadoCco(const QString& valor) { recSolicitadoCco = valor; }
    QString getRecSolicitadoUso() const { return recSolicitadoUso; }
    void setRecSolicitadoUso(const QString& valor) { recSolicitadoUso = valor; }
    QString getRecSolicitadoOu() const { return recSolicitadoOu; }
    void setRecSolicitadoOu(const QString& valor) { recSolicitadoOu = valor; }
    QString getDataAtendimento() const { return dataAtendimento; }
    void setDataAtendimento(const QString& valor) { dataAtendimento = valor; }
    QString getTipoTratamento() const { return tipoTratamento; }
    void setTipoTratamento(const QString& valor) { tipoTratamento = valor; }
    QString getTipoDemanda() const { return tipoDemanda; }
    void setTipoDemanda(const QString& valor) { tipoDemanda = valor; }
    QString getDiagAltMucosa() const { return diagAltMucosa; }
    void setDiagAltMucosa(const QString& valor) { diagAltMucosa = valor; }
    QString getIsOdonto() const { return isOdonto; }
    void setIsOdonto(const QString& valor) { isOdonto = valor; }
    QString getLocalTfd() const { return localTfd; }
    void setLocalTfd(const QString& valor) { localTfd = valor; }
    QString getCodTratamentoTfd() const { return codTratamentoTfd; }
    void setCodTratamentoTfd(const QString& valor) { codTratamentoTfd = valor; }
    QString getQtdSessoesTfd() const { return qtdSessoesTfd; }
    void setQtdSessoesTfd(const QString& valor) { qtdSessoesTfd = valor; }

    // Table operations: they never use the object they are called on.

    // Deletes the attendance of that code and says "Atendimento excluido com
    // sucesso!" when a row went; "Nenhum atendimento foi excluído." when none
    // did. On failure the "Erro" box, then the running handler ends.
    static void excluirAtendimentoIndividualizado(const TAtendimentoIndividualizado* atendimento);
    // Highest code, 0 for an empty table; -1 on failure (after the "Erro" box).
    static int getMaxCodigo();
    // The BPA-I selection of the competence (ordered by CNES and professional
    // when todos; else the newest 15 of each part); RacaCor is the description.
    static Lista<TAtendimentoIndividualizado> buscarAtendimentosIndividualizados(int mes, int ano, bool todos);
    // The ten newest attendances of the competence, newest first, with the
    // descriptions the page's list shows beside them; RacaCor is the code.
    static Lista<TAtendimentoDaLista> buscarUltimosAtendimentosIndividualizados(int mes, int ano);
    // The competence's attendances that match every non-empty field among the
    // filter's Cnes, Cbo, Procedimento, CnsProfissional, CodPrograma and Nome
    // (part of the name); RacaCor is the description.
    static Lista<TAtendimentoIndividualizado> consultarAtendimentosIndividualizados(
        int mes, int ano, const TAtendimentoIndividualizado& filtro);
    // Every field, RacaCor as "code-description"; on failure the
    // "#Atenção : Nenhum Registro selecionado!" box.
    static std::unique_ptr<TAtendimentoIndividualizado> buscarAtendimentoIndividualizado(const QString& cod);
    // The rows the BPA-I selection of the competence returns; -1 on failure.
    static int getNumRegistros(const QString& mes, const QString& ano);
    // Sum of the competence's codes, 0 without rows; -1 on failure.
    static qint64 getSomaCodigos(const QString& mes, const QString& ano);
    // Every attendance of every competence. On failure the box, then abort.
    static void deletarTodosAtendimentosIndividualizados();
    // Every attendance of one competence; the rows deleted. On failure the
    // box, then abort.
    static int excluirAtendimentosDaCompetencia(const QString& mes, const QString& ano);
    // Saves the attendance and gives back its code. Without a code it is a new
    // row under the next free code (a code another station takes meanwhile is
    // skipped); with a code it replaces the row of that code (fields left
    // empty where the save may leave them out keep the stored values).
    // Joins the caller's transaction when one is open. On failure the box
    // "#Erro : unitAtendimentoIndividualizado.gravarAtendimentoIndividualizado",
    // then the running handler ends; nothing is written.
    static int gravarAtendimentoIndividualizado(const TAtendimentoIndividualizado* atendimento);
    // Whether the establishment has attendances in the competence. The month
    // and year must be numbers. On failure the box, then abort.
    static bool isJaExisteRegistroParaOhEstabelecimentoDeSaudeIhCompetencia(const QString& cnes, const QString& mes,
                                                                             const QString& ano);

private:
    QString codigo;
    QString codServico;
    QString codClassificacao;
    QString cnes;
    QString nome;
    QString dataNascimento;
    QString idade;
    QString sexo;
    QString racaCor;
    QString etnia;
    QString procedimento;
    QString cnsProfissional;
    QString cnsPaciente;
    QString cid;
    QString cbo;
    QString quantidade;
    QString numAutorizacao;
    QString codMunicipio;
    QString codPrograma;
    QString codTipoAtendimento;
    QString mes;
    QString ano;
    QString codMunicipioComp;
    QString codEstNutricional;
    QString codSaidaPaciente;
    QString recSolicitadoPc;
    QString recSolicitadoRd;
    QString recSolicitadoCco;
    QString recSolicitadoUso;
    QString recSolicitadoOu;
    QString dataAtendimento;
    QString tipoTratamento;
    QString tipoDemanda;
    QString diagAltMucosa;
    QString isOdonto;
    QString localTfd;
    QString codTratamentoTfd;
    QString qtdSessoesTfd;
};

// An attendance of the page's list with what the list shows beside it, read
// with it from the code tables and the patient register: a description that
// no row has is empty.
class TAtendimentoDaLista : public TAtendimentoIndividualizado {
public:
    // The registered patient of the attendance's CNS, as the list shows him.
    struct Paciente {
        QString tipoLogradouro, endereco, bairro, numero, complemento, cep, telefone, email;
    };

    QString descricaoRacaCor;
    QString nomeLocalidadeTfd;
    QString descricaoTratamentoTfd;
    QString descricaoServicoClassificacao;
    // Nothing without a patient CNS or when no patient has it.
    std::optional<Paciente> paciente;
};
