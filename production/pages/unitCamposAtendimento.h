#pragma once

// The code lookups of the attendance pages: a code typed and left turns into
// the rows it stands for in the description combo beside it. A code that
// matches nothing gives its warning, is emptied and gets the focus back; the
// procedure and service/classification lookups then end the running handler
// silently as well.

#include "production/rules/unitRegrasAtendimento.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class TServicoClassificacao;
class QGroupBox;
class QLineEdit;
class QTabWidget;
class QWidget;

// The registers asked code by code, through the lookups the pages use: what
// the rules of an attendance typed look its codes up in.
class CodigosConsultados : public CodigosCadastrados {
public:
    bool isMunicipio(const QString& codigo) const override;
    bool isProcedimento(const QString& codigo) const override;
};

// Establishments of the station's municipality with exactly that CNES
// (items "CNES - corporate name -> name"); "Estabelecimento inválido.".
void carregarEstabelecimento(QLineEdit* codigo, QComboBox* combo);
// The professionals of that CNS at the establishment of the CNES edit
// ("CNS - name"); "Profissional inválido para o Estabelecimento informado.".
// With a complete CNS the odontology CBO combo shows the item of its edit.
void carregarProfissionalEstabelecimento(QLineEdit* cns, QComboBox* combo, QLineEdit* cnes, QLineEdit* cboOdonto,
                                         QComboBox* comboCboOdonto);
// The occupation of that code held by the professional at the establishment;
// odonto "S" only the dental ones. "CBO inválido para o Estabelecimento e Profissional informados.".
void carregarCBOProfissional(QLineEdit* codigo, QComboBox* combo, const QString& odonto, QLineEdit* cns,
                             QLineEdit* cnes);
// "Programa inválido.".
void carregarPrograma(QLineEdit* codigo, QComboBox* combo);
// Any establishment of that CNES; "Localidade inválida.".
void carregarLocalidadeTFD(QLineEdit* codigo, QComboBox* combo);
// Any CID of that code; "CID inválido.".
void carregarCID(QLineEdit* codigo, QComboBox* combo);
// The CIDs the procedure is recorded with; none: the user is asked whether
// to look among every CID (No empties the CID). An attendance loaded from the
// list (its code edit filled) looks among every CID at once.
void carregarCIDDoProcedimento(QLineEdit* codigo, QComboBox* combo, QLineEdit* procedimento,
                               QLineEdit* codigoAtendimento);

// The treatment out of the home town: only procedures beginning "080301" have one.
struct ControlesTFD {
    QGroupBox* grupo = nullptr;
    QLineEdit* localidade = nullptr;
    QComboBox* comboLocalidade = nullptr;
    QComboBox* tratamento = nullptr;
    QLineEdit* sessoes = nullptr;
};

// The procedures of that code the CBO, the sex ("M" for the first item of
// the combo, "F" for the second) and the age allow; odonto "N" through the
// individualized rules, "S" through the odontology ones. comServico: the
// procedure is given with a service/classification (for the last procedure
// of the bulletins 01 and 02 found).
struct ProcedimentosDoCodigo {
    QStringList itens;
    bool comServico = false;
};
ProcedimentosDoCodigo buscarProcedimentosDoCodigo(const QString& codigo, const QString& odonto, const QString& cbo,
                                                  QComboBox* sexo, const QString& idade);
// Those procedures into the combo; odonto "N" also opens the TFD group for
// the TFD procedures, and empties and closes it for the others (tfd may be
// null). The service/classification edit is enabled when the procedure is
// given with one. None: "Procedimento inválido para o CBO, Sexo e Idade do
// Paciente.", the procedure emptied and a silent abort. A caller that has
// just looked the same code up gives what it found as encontrados.
void carregarProcedimento(QLineEdit* codigo, QComboBox* combo, const QString& odonto, QLineEdit* cbo,
                          QComboBox* comboServico, QLineEdit* servico, QLineEdit* idade, const ControlesTFD* tfd,
                          QComboBox* sexo, const ProcedimentosDoCodigo* encontrados = nullptr);
// A procedure refused: the edit, its combo and the service/classification
// emptied (the service edit closed), the focus on the procedure.
void esvaziarProcedimento(QLineEdit* codigo, QComboBox* combo, QComboBox* comboServico, QLineEdit* servico);
// After the procedure: to the service/classification tab when that edit is
// enabled, else emptied and on to the next control.
void irParaServicoClassificacao(QTabWidget* abas, QLineEdit* servico, QComboBox* comboServico, QWidget* proximo);
// "service/classification" checked against the procedure; the description into the combo.
// "Serviço/Classificação inválido para o Procedimento informado." and a silent abort when not.
void carregarServicoClassificacao(QLineEdit* codigo, QComboBox* combo, QLineEdit* procedimento);
// The pair "service/classification" of that procedure; none when it does not exist.
std::unique_ptr<TServicoClassificacao> buscarServicoClassificacao(const QString& texto, const QString& procedimento);
// A service/classification refused: emptied, the focus on it.
void esvaziarServicoClassificacao(QLineEdit* codigo, QComboBox* combo);
// A date field that is not empty: rewritten as DD/MM/YYYY, or warned about and emptied.
void validarData(QLineEdit* data);

// The date the patient's age is counted on: the attendance's date when the
// field holds one, else today.
QDate dataDoAtendimento(QLineEdit* data);
