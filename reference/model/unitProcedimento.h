#pragma once

#include "core/db/unitLista.h"
#include "reference/model/unitCBO.h"

#include <QString>
#include <memory>

// A procedure of the national table: a ten-digit code whose first two digits
// are its group and the next two its subgroup, values, age limits in months
// (9999 and 9999: no limit), the sex it applies to and national flags. It
// owns an occupation (the one a requisition recorded it with).
class TProcedimento {
public:
    QString getCodproc() const { return codproc; }
    int getId() const { return id; }
    QString getNome() const { return nome; }
    QString getCodGrupo() const { return codGrupo; }
    QString getCodSubgrupo() const { return codSubgrupo; }
    QString getModAtendimento() const { return modAtendimento; }
    QString getComplexidade() const { return complexidade; }
    double getVlrSa() const { return vlrSa; }
    double getVlrTota() const { return vlrTota; }
    double getVlrSh() const { return vlrSh; }
    double getVlrSp() const { return vlrSp; }
    int getIdadeMin() const { return idadeMin; }
    int getIdadeMax() const { return idadeMax; }
    QString getTpFinanciamento() const { return tpFinanciamento; }
    QString getSexo() const { return sexo; }
    int getDiasPermanencia() const { return diasPermanencia; }
    QString getPtosAto() const { return ptosAto; }
    QString getValidaIdade() const { return validaIdade; }
    TCBO& getCBO() { return cbo; }
    const TCBO& getCBO() const { return cbo; }
    QString getExigeAutorizacao() const { return exigeAutorizacao; }
    QString getAdmTratContinuado() const { return admTratContinuado; }
    QString getEspecial() const { return especial; }
    QString getCnrac() const { return cnrac; }
    QString getAdmAnestesia() const { return admAnestesia; }
    int getIndProcedimento() const { return indProcedimento; }
    QString getCodRegistro() const { return codRegistro; }

    void setCodproc(const QString& valor) { codproc = valor; }
    void setId(int valor) { id = valor; }
    void setNome(const QString& valor) { nome = valor; }
    void setCodGrupo(const QString& valor) { codGrupo = valor; }
    void setCodSubgrupo(const QString& valor) { codSubgrupo = valor; }
    void setModAtendimento(const QString& valor) { modAtendimento = valor; }
    void setComplexidade(const QString& valor) { complexidade = valor; }
    void setVlrSa(double valor) { vlrSa = valor; }
    void setVlrTota(double valor) { vlrTota = valor; }
    void setVlrSh(double valor) { vlrSh = valor; }
    void setVlrSp(double valor) { vlrSp = valor; }
    void setIdadeMin(int valor) { idadeMin = valor; }
    void setIdadeMax(int valor) { idadeMax = valor; }
    void setTpFinanciamento(const QString& valor) { tpFinanciamento = valor; }
    void setSexo(const QString& valor) { sexo = valor; }
    void setDiasPermanencia(int valor) { diasPermanencia = valor; }
    void setPtosAto(const QString& valor) { ptosAto = valor; }
    void setValidaIdade(const QString& valor) { validaIdade = valor; }
    void setExigeAutorizacao(const QString& valor) { exigeAutorizacao = valor; }
    void setAdmTratContinuado(const QString& valor) { admTratContinuado = valor; }
    void setEspecial(const QString& valor) { especial = valor; }
    void setCnrac(const QString& valor) { cnrac = valor; }
    void setAdmAnestesia(const QString& valor) { admAnestesia = valor; }
    void setIndProcedimento(int valor) { indProcedimento = valor; }
    void setCodRegistro(const QString& valor) { codRegistro = valor; }

    // Every read and write below shows the "Erro" box on a failure and gives
    // back nothing, False or -1.
    static std::unique_ptr<TProcedimento> buscarProcedimento(const QString& codproc);

    // Procedures the occupation, the patient's sex and age (whole years, as
    // text) allow, among those whose code begins with codproc and that may be
    // recorded in instrument 01 or 02: one row per instrument, with it in
    // cod_registro. An empty filter is not applied; without an occupation only
    // group 01, subgroup 02 is allowed.
    static Lista<TProcedimento> buscarProcedimentos(const QString& codproc, const QString& cbo, const QString& sexo,
                                                    const QString& idade);
    // The same rules by name (anywhere, case and accents apart), with an optional CID the
    // procedure is recorded with; codproc, nome and cod_registro, by code.
    static Lista<TProcedimento> buscarTodosProcedimentosCID(const QString& codproc, const QString& nome,
                                                            const QString& cbo, const QString& cid,
                                                            const QString& sexo, const QString& idade);
    // By name with an optional requisition kind ("P", "M" or "A"); here the
    // sex lets only "I" pass beside the patient's. codproc and nome, by name.
    static Lista<TProcedimento> buscarTodosProcedimentos(const QString& codproc, const QString& nome,
                                                         const QString& tipoRequisicao, const QString& cbo,
                                                         const QString& sexo, const QString& idade);
    static bool existiProcedimento(const QString& codigo);
    // Rows inserted.
    static int inserirProcedimento(const TProcedimento* procedimento);
    static bool atualizarProcedimento(const TProcedimento* procedimento);
    static bool deletarProcedimento(const QString& codigo);
    static bool deletarTodosProcedimentos();
    // Every procedure, by code.
    static Lista<TProcedimento> carregarProcedimentos();

private:
    QString codproc;
    int id = 0;
    QString nome;
    QString codGrupo;
    QString codSubgrupo;
    QString modAtendimento;
    QString complexidade;
    double vlrSa = 0;
    double vlrTota = 0;
    double vlrSh = 0;
    double vlrSp = 0;
    int idadeMin = 0;
    int idadeMax = 0;
    QString tpFinanciamento;
    QString sexo;
    int diasPermanencia = 0;
    QString ptosAto;
    QString validaIdade;
    TCBO cbo;
    QString exigeAutorizacao;
    QString admTratContinuado;
    QString especial;
    QString cnrac;
    QString admAnestesia;
    int indProcedimento = 0;
    QString codRegistro;
};
