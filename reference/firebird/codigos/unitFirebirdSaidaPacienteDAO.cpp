/*
 * Reads the saida_paciente table, either whole and sorted by cod or as one row by code, and turns
 * each row into a TSaidaPaciente through copiar. There are no writes here.
 */
#include "reference/firebird/codigos/unitFirebirdSaidaPacienteDAO.h"

namespace {

std::unique_ptr<TSaidaPaciente> copiar(const QSqlRecord& registro)
{
    auto linha = std::make_unique<TSaidaPaciente>();
    linha->setCod(texto(registro, "cod"));
    linha->setDescricao(texto(registro, "descricao"));
    return linha;
}

} // namespace

Lista<TSaidaPaciente> TFirebirdSaidaPacienteDAO::carregarSaidaPaciente()
{
    return lerLista<TSaidaPaciente>({QStringLiteral("SELECT * FROM saida_paciente "),
                                     QStringLiteral("ORDER BY cod")}, {}, copiar);
}

std::unique_ptr<TSaidaPaciente> TFirebirdSaidaPacienteDAO::pesquisarSaidaPaciente(const QString& cod)
{
    const auto registro = lerUmaLinha(
        {QStringLiteral("SELECT * FROM saida_paciente"), QStringLiteral("where saida_paciente.cod = :cod ")},
        {{QStringLiteral(":cod"), cod}});
    // An unknown code gives a null pointer, so callers must test the result before using it.
    return registro ? copiar(*registro) : nullptr;
}
