#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "production/model/unitPacienteDAO.h"

#include <QSet>
#include <functional>

class TFirebirdPacienteDAO : public TPacienteDAO, private TFirebirdDAO {
public:
    std::unique_ptr<TPaciente> buscarPacientes(const QString& cns) override;
    Lista<TPaciente> buscarPaciente(const QString& codigo, const QString& nome) override;
    std::unique_ptr<TPaciente> consultarPaciente(const QString& codigo) override;
    Lista<TPaciente> carregarPaciente() override;
    void deletarTodosPacientes() override;
    int getMaxCodigo() override;
    bool isExisteCNSPacienteJaCadastrado(const QString& cns) override;
    QString obterCodigoDoPaciente(const QString& cns) override;
    int inserirPaciente(const TPaciente* paciente) override;
    int atualizarPaciente(const TPaciente* paciente) override;
    TPacoteDados lerPacotePacientes() override;
    int importarPacientes(const std::function<bool(TPaciente&)>& proximo, int total,
                          const std::function<void(int, int)>& progresso) override;

    // The CNS of the patients stored, each as its number, for inserirSeNovo.
    using CNSConhecidos = QSet<qint64>;
    // The CNS of every patient committed now: read once before a run of
    // inserirSeNovo, so that a known patient takes no statement.
    CNSConhecidos cnsCadastrados();
    // Inserts the patient under the next of `codigos` when no patient has his
    // CNS: one found in `conhecidos` is known at once; for another the
    // INSERT runs inside the write transaction (the caller's when one is
    // open), and the unique CNS refuses it when a patient has it: one stored
    // by another station is seen once committed, and one it is still writing
    // is waited for (ErroBloqueio past the wait). A code taken meanwhile by a
    // row written under a code of its own gives way to the next. The CNS
    // joins `conhecidos`. True when inserted; the code is taken only then.
    bool inserirSeNovo(const TPaciente& paciente, TCodigosNovos& codigos, CNSConhecidos& conhecidos);
    // New patient codes for a run of inserts, from the patients' generator.
    TCodigosNovos codigosNovos();

private:
    // The first patient the statement selects, or nothing.
    std::unique_ptr<TPaciente> primeiroPaciente(const QStringList& linhas, const Parametros& parametros);
    // The patients the statement selects, in the order of name and code.
    Lista<TPaciente> lerPorNomeECodigo(const QStringList& linhas, const Parametros& parametros);

    // The INSERT of inserirSeNovo, prepared once in each transaction.
    static TTransacaoFirebird::Escrita insercaoPaciente();
    TTransacaoFirebird::Escrita insercao = insercaoPaciente();
};
