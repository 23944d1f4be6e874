/*
 * Carries the patient's table operations from the model class to the data access object, and works
 * out ages from birth dates. The table operations go through one local helper, which names the
 * operation and sets what the caller gets back when it fails. The chosen EstiloFalha decides how a
 * failure shows: the two writes also end the running handler, while the reads hand back a neutral
 * value and go on. The age calculation touches no table.
 */
#include "production/model/unitPaciente.h"

#include "core/model/unitEntidade.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "production/model/unitPacienteDAO.h"

#include <QDate>

#include <algorithm>

namespace {

// Binds the patient DAO getter and the "unitPaciente." prefix, so a failure in getMaxCodigo is
// named "unitPaciente.getMaxCodigo". The failure value is moved because a std::unique_ptr cannot
// be copied.
template <class Falha, class F>
auto operacao(EstiloFalha estilo, const char* nome, Falha falha, F&& passo)
{
    return operacaoEntidade(&TDAOFactory::getPacienteDAO, estilo, QStringLiteral("unitPaciente.") + QLatin1String(nome),
                            std::move(falha), std::forward<F>(passo));
}

} // namespace

int TPaciente::getMaxCodigo()
{
    return operacao(EstiloFalha::CaixaErro, "getMaxCodigo", -1, [](TPacienteDAO& dao) { return dao.getMaxCodigo(); });
}

std::unique_ptr<TPaciente> TPaciente::buscarPacientes(const QString& cns)
{
    return operacao(EstiloFalha::CaixaErro, "buscarPacientes", std::unique_ptr<TPaciente>(),
                    [&](TPacienteDAO& dao) { return dao.buscarPacientes(cns); });
}

Lista<TPaciente> TPaciente::buscarPaciente(const QString& codigo, const QString& nome)
{
    return operacao(EstiloFalha::CaixaErro, "buscarPaciente", Lista<TPaciente>(),
                    [&](TPacienteDAO& dao) { return dao.buscarPaciente(codigo, nome); });
}

std::unique_ptr<TPaciente> TPaciente::consultarPaciente(const QString& codigo)
{
    return operacao(EstiloFalha::NenhumSelecionado, "consultarPaciente", std::unique_ptr<TPaciente>(),
                    [&](TPacienteDAO& dao) { return dao.consultarPaciente(codigo); });
}

Lista<TPaciente> TPaciente::carregarPaciente()
{
    return operacao(EstiloFalha::CaixaErro, "carregarPaciente", Lista<TPaciente>(),
                    [](TPacienteDAO& dao) { return dao.carregarPaciente(); });
}

bool TPaciente::isExisteCNSPacienteJaCadastrado(const QString& cns)
{
    // A failure gives false, the same answer as for a CNS that is not stored; the error box is
    // what tells them apart.
    return operacao(EstiloFalha::CaixaErro, "isExisteCNSPacienteJaCadastrado", false,
                    [&](TPacienteDAO& dao) { return dao.isExisteCNSPacienteJaCadastrado(cns); });
}

QString TPaciente::obterCodigoDoPaciente(const QString& cns)
{
    return operacao(EstiloFalha::CaixaErro, "obterCodigoDoPaciente", QString(),
                    [&](TPacienteDAO& dao) { return dao.obterCodigoDoPaciente(cns); });
}

int TPaciente::inserirPaciente(const TPaciente* paciente)
{
    // The -1 is also what the DAO gives without a patient, and that case raises no failure.
    return operacao(EstiloFalha::CaixaErroEAbortar, "inserirPaciente", -1,
                    [&](TPacienteDAO& dao) { return dao.inserirPaciente(paciente); });
}

int TPaciente::atualizarPaciente(const TPaciente* paciente)
{
    return operacao(EstiloFalha::CaixaErroEAbortar, "atualizarPaciente", -1,
                    [&](TPacienteDAO& dao) { return dao.atualizarPaciente(paciente); });
}

QString TPaciente::calcularIdade(const QString& dataNascimento)
{
    if (dataNascimento.isEmpty())
        return QString();
    // Day, month and year as the date fields write them, whatever the locale.
    const QDate nascimento = QDate::fromString(dataNascimento.trimmed(), QStringLiteral("d/M/yyyy"));
    // A date such as 31/02/2020 does not parse and ends here with the warning, unlike the empty
    // text above, which passes quietly.
    if (!nascimento.isValid()) {
        mensagemAviso(QStringLiteral("Informe uma data válida."));
        return QString();
    }
    // Today comes from the platform's clock. A negative age, as from a birth date still to come,
    // is raised to "0".
    return QString::number(std::max(0, calcularIdadeEmAnos(nascimento, Plataforma::atual().agora().date())));
}
