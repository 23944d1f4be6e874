#pragma once

#include "core/db/unitLista.h"
#include "core/model/unitMunicipio.h"
#include "reference/model/codigos/unitTipoLogradouro.h"

#include <QString>
#include <memory>
#include <utility>

// A patient of the municipality's health units (table paciente), identified
// by the national health card number (CNS, 15 digits). The municipality and
// the street type carry only their codes.
class TPaciente {
public:
    QString getCodigo() const { return codigo; }
    QString getNome() const { return nome; }
    QString getDataNascimento() const { return dataNascimento; }
    QString getSexo() const { return sexo; }
    QString getRacaCor() const { return racaCor; }
    QString getEtnia() const { return etnia; }
    QString getCNS() const { return cns; }
    TMunicipio& getMunicipio() { return municipio; }
    const TMunicipio& getMunicipio() const { return municipio; }
    TTipoLogradouro& getTipoLogradouro() { return tipoLogradouro; }
    const TTipoLogradouro& getTipoLogradouro() const { return tipoLogradouro; }
    QString getEndereco() const { return endereco; }
    QString getNumero() const { return numero; }
    QString getBairro() const { return bairro; }
    QString getTelefone() const { return telefone; }
    QString getComplemento() const { return complemento; }
    QString getEmail() const { return email; }
    QString getCEP() const { return cep; }
    void setCodigo(QString valor) { codigo = std::move(valor); }
    void setNome(QString valor) { nome = std::move(valor); }
    void setDataNascimento(QString valor) { dataNascimento = std::move(valor); }
    void setSexo(QString valor) { sexo = std::move(valor); }
    void setRacaCor(QString valor) { racaCor = std::move(valor); }
    void setEtnia(QString valor) { etnia = std::move(valor); }
    void setCNS(QString valor) { cns = std::move(valor); }
    // Copies the municipality (the patient owns its own).
    void setMunicipio(const TMunicipio& valor) { municipio = valor; }
    void setTipoLogradouro(const TTipoLogradouro& valor) { tipoLogradouro = valor; }
    void setEndereco(QString valor) { endereco = std::move(valor); }
    void setNumero(QString valor) { numero = std::move(valor); }
    void setBairro(QString valor) { bairro = std::move(valor); }
    void setTelefone(QString valor) { telefone = std::move(valor); }
    void setComplemento(QString valor) { complemento = std::move(valor); }
    void setEmail(QString valor) { email = std::move(valor); }
    void setCEP(QString valor) { cep = std::move(valor); }

    // Table operations: they never use the object they are called on.

    // Highest code, 0 for an empty table; -1 on failure (after the "Erro" box).
    static int getMaxCodigo();
    // The patient of that CNS (the first by name), or nothing.
    static std::unique_ptr<TPaciente> buscarPacientes(const QString& cns);
    // Patients whose name holds the part (any case of it typed; every patient
    // for an empty part), only the one of that code when a code is given; by name.
    static Lista<TPaciente> buscarPaciente(const QString& codigo, const QString& nome);
    // The patient of that code; on failure "#Atenção : Nenhum Registro selecionado!".
    static std::unique_ptr<TPaciente> consultarPaciente(const QString& codigo);
    static Lista<TPaciente> carregarPaciente();
    static bool isExisteCNSPacienteJaCadastrado(const QString& cns);
    // The code of the patient of that CNS, or an empty text.
    static QString obterCodigoDoPaciente(const QString& cns);
    // Saves the patient matched by CNS and gives back the code his row keeps:
    // a stored CNS keeps its row and code and takes the given values (the
    // address only when a street type is given); a new CNS is inserted under
    // the next free code (the code given is not used). Joins the caller's
    // transaction when one is open. On failure the
    // "#Erro : unitPaciente.inserirPaciente" box, then the running handler
    // ends; nothing is written.
    static int inserirPaciente(const TPaciente* paciente);
    // Rewrites the row of the patient's code with every given value, its CNS
    // included (the address only when a street type is given). Rows changed:
    // 0 when no patient has that code. Joins the caller's transaction when one
    // is open. On failure the "#Erro : unitPaciente.atualizarPaciente" box
    // (a CNS another patient has among the causes), then the running handler
    // ends; nothing is written.
    static int atualizarPaciente(const TPaciente* paciente);
    // Whole years from the day/month/year birth date to today, as text; empty
    // for an empty text; "Informe uma data válida." and empty for a date that
    // does not exist.
    static QString calcularIdade(const QString& dataNascimento);

private:
    QString codigo;
    QString nome;
    QString dataNascimento;
    QString sexo;
    QString racaCor;
    QString etnia;
    QString cns;
    TMunicipio municipio;
    TTipoLogradouro tipoLogradouro;
    QString endereco;
    QString numero;
    QString bairro;
    QString telefone;
    QString complemento;
    QString email;
    QString cep;
};
