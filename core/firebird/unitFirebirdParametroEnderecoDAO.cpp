/*
 * Stores and reads the rows of parametro_endereco. The table colunas ties each column name to a
 * getter and a setter; copiarEndereco walks it to fill an object from a row, and valores walks it
 * to turn an object into named parameters. The SQL texts are written out by hand, so they have to
 * be kept in step with that table. Besides the usual operations by codigo, gravarParametroEndereco
 * replaces the whole content of the table with one record.
 */
#include "core/firebird/unitFirebirdParametroEnderecoDAO.h"

namespace {

// The fourteen columns in table order, with the entity's accessors.
struct Coluna {
    // Serves both as the column name in a row and, with a colon in front, as the placeholder name
    // in the SQL.
    const char* nome;
    // Pointers to member functions, so each accessor must keep exactly this signature: a const
    // getter returning QString by value and a setter taking a const QString reference.
    QString (TParametroEndereco::*ler)() const;
    void (TParametroEndereco::*escrever)(const QString&);
};

// A new column needs an entry here and a place in both the insert and the update text. With an
// entry alone, a value would be bound that no statement has a placeholder for.
const Coluna colunas[] = {
    {"codigo", &TParametroEndereco::getCodigo, &TParametroEndereco::setCodigo},
    {"secretario", &TParametroEndereco::getSecretario, &TParametroEndereco::setSecretario},
    {"endereco", &TParametroEndereco::getEndereco, &TParametroEndereco::setEndereco},
    {"bairro", &TParametroEndereco::getBairro, &TParametroEndereco::setBairro},
    {"cidade", &TParametroEndereco::getCidade, &TParametroEndereco::setCidade},
    {"cep", &TParametroEndereco::getCep, &TParametroEndereco::setCep},
    {"uf", &TParametroEndereco::getUf, &TParametroEndereco::setUf},
    {"fone", &TParametroEndereco::getFone, &TParametroEndereco::setFone},
    {"fax", &TParametroEndereco::getFax, &TParametroEndereco::setFax},
    {"celular", &TParametroEndereco::getCelular, &TParametroEndereco::setCelular},
    {"contato", &TParametroEndereco::getContato, &TParametroEndereco::setContato},
    {"email", &TParametroEndereco::getEmail, &TParametroEndereco::setEmail},
    {"home", &TParametroEndereco::getHome, &TParametroEndereco::setHome},
    {"mfcontrole", &TParametroEndereco::getMfcontrole, &TParametroEndereco::setMfcontrole},
};

std::unique_ptr<TParametroEndereco> copiarEndereco(const QSqlRecord& registro)
{
    auto endereco = std::make_unique<TParametroEndereco>();
    // Each pass calls one setter on the new object. For the entry "cep", the text of column cep
    // goes to setCep.
    for (const Coluna& coluna : colunas)
        ((*endereco).*coluna.escrever)(texto(registro, coluna.nome));
    return endereco;
}

// Every column bound under its own name.
Parametros valores(const TParametroEndereco& endereco)
{
    Parametros parametros;
    // Each pass adds one pair: the entry "cep" gives the name ":cep" with the value of getCep().
    for (const Coluna& coluna : colunas)
        parametros.emplace_back(QLatin1Char(':') + QLatin1String(coluna.nome), (endereco.*coluna.ler)());
    return parametros;
}

// Shared by the plain insert and by gravarParametroEndereco. The two lists must name the columns
// in the same order, because SQL pairs them by position, while the values from valores are tied to
// the placeholders by name.
const QStringList insercao = {
    QStringLiteral("INSERT INTO parametro_endereco"),
    QStringLiteral("("),
    QStringLiteral("codigo, secretario, endereco, bairro, cidade,"),
    QStringLiteral("cep, uf, fone, fax, celular, contato, email,"),
    QStringLiteral("home, mfcontrole"),
    QStringLiteral(")"),
    QStringLiteral("VALUES"),
    QStringLiteral("("),
    QStringLiteral(":codigo, :secretario, :endereco, :bairro, :cidade,"),
    QStringLiteral(":cep, :uf, :fone, :fax, :celular, :contato, :email,"),
    QStringLiteral(":home, :mfcontrole"),
    QStringLiteral(")"),
};

const QStringList selecaoPorCodigo = {
    QStringLiteral("SELECT * FROM parametro_endereco"),
    QStringLiteral("WHERE codigo = :codigo"),
    QStringLiteral("ORDER BY codigo"),
};

} // namespace

int TFirebirdParametroEnderecoDAO::inserirParametroEndereco(const TParametroEndereco* endereco)
{
    // The test must come before valores, which dereferences the object; -1 marks the call as
    // refused without touching the database.
    if (!endereco)
        return -1;
    return executarEscrita(insercao, valores(*endereco));
}

bool TFirebirdParametroEnderecoDAO::deletarParametroEndereco(const QString& codigo)
{
    return executarEscrita({QStringLiteral("DELETE FROM parametro_endereco"), QStringLiteral("WHERE codigo = :codigo")},
                           {{QStringLiteral(":codigo"), codigo}})
           > 0;
}

// The result is a yes or no held in an int, not a count: three deleted rows give 1, and an empty
// table gives 0.
int TFirebirdParametroEnderecoDAO::deletarTodosParametros()
{
    return executarEscrita({QStringLiteral("DELETE FROM parametro_endereco")}) > 0 ? 1 : 0;
}

std::unique_ptr<TParametroEndereco> TFirebirdParametroEnderecoDAO::carregarParametroEndereco(const QString& codigo)
{
    const auto registro = lerUmaLinha(selecaoPorCodigo, {{QStringLiteral(":codigo"), codigo}});
    return registro ? copiarEndereco(*registro) : nullptr;
}

// Takes only the codigo from the given object and leaves the rest to carregarParametroEndereco, so
// a null result means either a null argument or no such row.
std::unique_ptr<TParametroEndereco> TFirebirdParametroEnderecoDAO::pesquisarParametroEndereco(
    const TParametroEndereco* endereco)
{
    if (!endereco)
        return nullptr;
    return carregarParametroEndereco(endereco->getCodigo());
}

bool TFirebirdParametroEnderecoDAO::atualizarParametroEndereco(const TParametroEndereco* endereco)
{
    if (!endereco)
        return false;
    // The thirteen columns besides codigo are overwritten, and codigo only selects the row. The
    // parameter list is the one used for the insert; its order does not matter here because
    // binding goes by name.
    return executarEscrita({QStringLiteral("UPDATE parametro_endereco SET"),
                            QStringLiteral("  secretario   = :secretario,"),
                            QStringLiteral("  endereco     = :endereco,"),
                            QStringLiteral("  bairro       = :bairro,"),
                            QStringLiteral("  cidade       = :cidade,"),
                            QStringLiteral("  cep          = :cep,"),
                            QStringLiteral("  uf           = :uf,"),
                            QStringLiteral("  fone         = :fone,"),
                            QStringLiteral("  fax          = :fax,"),
                            QStringLiteral("  celular      = :celular,"),
                            QStringLiteral("  contato      = :contato,"),
                            QStringLiteral("  email        = :email,"),
                            QStringLiteral("  home         = :home,"),
                            QStringLiteral("  mfcontrole   = :mfcontrole"),
                            QStringLiteral("WHERE codigo = :codigo")},
                           valores(*endereco))
           > 0;
}

// The wildcard stands only at the end, so "1" finds "1" and "10" but not "21".
Lista<TParametroEndereco> TFirebirdParametroEnderecoDAO::buscarParametrosEndereco(const QString& codigo)
{
    return lerLista<TParametroEndereco>({QStringLiteral("SELECT * FROM parametro_endereco"),
                                         QStringLiteral("WHERE codigo LIKE :codigo"),
                                         QStringLiteral("ORDER BY codigo")},
                                        {{QStringLiteral(":codigo"), codigo + QLatin1Char('%')}}, copiarEndereco);
}

Lista<TParametroEndereco> TFirebirdParametroEnderecoDAO::buscarTodosParametrosEndereco()
{
    return lerLista<TParametroEndereco>(
        {QStringLiteral("SELECT * FROM parametro_endereco"), QStringLiteral("ORDER BY codigo")}, {}, copiarEndereco);
}

// Needs no key: the ordering puts the lowest codigo first, which fits a table that
// gravarParametroEndereco leaves with a single row. An empty table gives null.
std::unique_ptr<TParametroEndereco> TFirebirdParametroEnderecoDAO::buscarParametroEndereco()
{
    const auto registro =
        lerUmaLinha({QStringLiteral("SELECT * FROM parametro_endereco"), QStringLiteral("ORDER BY codigo")});
    return registro ? copiarEndereco(*registro) : nullptr;
}

// Whatever codigo the stored rows had, they are removed, so this is not an update by key; use
// atualizarParametroEndereco to change one row and keep the others.
int TFirebirdParametroEnderecoDAO::gravarParametroEndereco(const TParametroEndereco* endereco)
{
    if (!endereco)
        return -1;
    // Replaces whatever rows there were, also on a station's first save.
    return emTransacaoDoDAO([&] {
        // The delete has to come first, or it would remove the new row as well. Its result is
        // ignored because finding nothing to delete is normal.
        executarSemConfirmar({QStringLiteral("DELETE FROM parametro_endereco")});
        // The insert's result is what the block returns, so the caller learns about the new row
        // and not about the old ones.
        return executarSemConfirmar(insercao, valores(*endereco));
    });
}
