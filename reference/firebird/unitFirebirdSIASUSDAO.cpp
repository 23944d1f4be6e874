/*
 * Writes, checks and reads keys of tables whose names, columns and values arrive as text. Two
 * fixed lists decide which tables and columns may appear in a statement, one for writes and
 * existence checks, the other for key reads, and a name outside them raises ErroBanco before
 * anything reaches the database. Values are not put into the SQL text: they are converted to their
 * declared type and bound as parameters. The order of the fields matters, since the leading ones
 * of an UPDATE or DELETE serve as the key.
 */
#include "reference/firebird/unitFirebirdSIASUSDAO.h"

#include "core/platform/unitUteis.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

namespace {

// The tables the writer may touch and their columns: names of tables and
// columns only ever come from here into a statement.
const QHash<QString, QSet<QString>>& tabelasConhecidas()
{
    // Built on the first call and shared afterwards, so references and iterators into it stay
    // valid. The lookup is case-sensitive: "cid" is found, "CID" is refused.
    static const QHash<QString, QSet<QString>> tabelas {
        {QStringLiteral("cid"),
         {QStringLiteral("id"), QStringLiteral("capitulo"), QStringLiteral("codigo"), QStringLiteral("descricao"),
          QStringLiteral("opc"), QStringLiteral("categoria"), QStringLiteral("restricao_sexo"),
          QStringLiteral("subcategoria"), QStringLiteral("agravo"), QStringLiteral("usuario_inc"),
          QStringLiteral("usuario_alt"), QStringLiteral("datahora_inc"), QStringLiteral("datahora_alt")}},
        {QStringLiteral("cid_capitulo"), {QStringLiteral("capitulo"), QStringLiteral("descricao")}},
        {QStringLiteral("modalidade"),
         {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("status"),
          QStringLiteral("cod_having")}},
        {QStringLiteral("registro"),
         {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("status"),
          QStringLiteral("cod_having")}},
        {QStringLiteral("nivel_hierarquia"), {QStringLiteral("codigo"), QStringLiteral("descricao")}},
        {QStringLiteral("procedimento_cbo"), {QStringLiteral("cod_procedimento"), QStringLiteral("cod_cbo")}},
        {QStringLiteral("procedimento_cid"), {QStringLiteral("cod_procedimento"), QStringLiteral("cod_cid")}},
        {QStringLiteral("procedimento_cid_secundario"),
         {QStringLiteral("cod_procedimento"), QStringLiteral("cod_cid")}},
        {QStringLiteral("procedimento_modalidade"),
         {QStringLiteral("cod_procedimento"), QStringLiteral("cod_modalidade"), QStringLiteral("cod_having")}},
        {QStringLiteral("procedimento_nivel_hierarquia"),
         {QStringLiteral("cod_procedimento"), QStringLiteral("cod_nivel_hierarquia")}},
        {QStringLiteral("procedimento_registro"),
         {QStringLiteral("cod_procedimento"), QStringLiteral("cod_registro"), QStringLiteral("cod_having")}},
    };
    return tabelas;
}

// The tables whose keys the national update reads, and their key columns.
const QHash<QString, QSet<QString>>& tabelasComChave()
{
    // Kept apart from the write list because it covers more tables and fewer columns:
    // procedimento, cbo, grupo and subgrupo_procedimento can have their keys read here but are
    // refused by executarComando and existeRegistro. Columns outside the key, such as cod_having,
    // are not listed.
    static const QHash<QString, QSet<QString>> tabelas{
        {QStringLiteral("procedimento"), {QStringLiteral("codproc")}},
        {QStringLiteral("cbo"), {QStringLiteral("codigo")}},
        {QStringLiteral("grupo"), {QStringLiteral("codigo")}},
        {QStringLiteral("subgrupo_procedimento"), {QStringLiteral("cod_grupo"), QStringLiteral("codigo")}},
        {QStringLiteral("cid"), {QStringLiteral("codigo")}},
        {QStringLiteral("cid_capitulo"), {QStringLiteral("capitulo")}},
        {QStringLiteral("modalidade"), {QStringLiteral("codigo")}},
        {QStringLiteral("registro"), {QStringLiteral("codigo")}},
        {QStringLiteral("nivel_hierarquia"), {QStringLiteral("codigo")}},
        {QStringLiteral("procedimento_cbo"), {QStringLiteral("cod_procedimento"), QStringLiteral("cod_cbo")}},
        {QStringLiteral("procedimento_cid"), {QStringLiteral("cod_procedimento"), QStringLiteral("cod_cid")}},
        {QStringLiteral("procedimento_cid_secundario"),
         {QStringLiteral("cod_procedimento"), QStringLiteral("cod_cid")}},
        {QStringLiteral("procedimento_modalidade"),
         {QStringLiteral("cod_procedimento"), QStringLiteral("cod_modalidade")}},
        {QStringLiteral("procedimento_nivel_hierarquia"),
         {QStringLiteral("cod_procedimento"), QStringLiteral("cod_nivel_hierarquia")}},
        {QStringLiteral("procedimento_registro"),
         {QStringLiteral("cod_procedimento"), QStringLiteral("cod_registro")}},
    };
    return tabelas;
}

// The value of a field in its column's type; a value that is not of its
// type is refused before anything runs.
QVariant valorTipado(const TCampoSIASUS& campo)
{
    // Text is bound exactly as given, with no trimming, unlike the date case below.
    if (campo.tipo == QLatin1String("s"))
        return campo.valor;
    if (campo.tipo == QLatin1String("i"))
        return converterInteiro(campo.valor);
    if (campo.tipo == QLatin1String("t")) {
        // The value may come wrapped in single quotes, which would not fit the date format.
        // "'05.03.2024 14:30'" has 18 characters, and mid(1, 16) leaves "05.03.2024 14:30".
        QString valor = campo.valor.trimmed();
        // The length test keeps a lone quote, which both starts and ends with a quote, from being
        // taken for a pair.
        if (valor.size() >= 2 && valor.startsWith(QLatin1Char('\'')) && valor.endsWith(QLatin1Char('\'')))
            valor = valor.mid(1, valor.size() - 2);
        // The whole text must match the format, so a value with seconds, or with no time at all,
        // gives an invalid QDateTime and is refused below.
        const QDateTime dataHora = QDateTime::fromString(valor, QStringLiteral("dd.MM.yyyy HH:mm"));
        if (!dataHora.isValid())
            throw ErroBanco(QStringLiteral("\"%1\" não é uma data e hora (dia.mês.ano hora:minuto).")
                                .arg(campo.valor)
                                .toStdString());
        return dataHora;
    }
    throw ErroBanco(QStringLiteral("Tipo de campo desconhecido: \"%1\".").arg(campo.tipo).toStdString());
}

// Checks the table, the columns and the counts; returns the first n fields.
std::vector<TCampoSIASUS> camposValidos(const QString& tabela, const TCamposSIASUS& campos, int nCampos)
{
    // The iterator is compared with constEnd() of the same static hash, and is used again below to
    // check the columns.
    const auto tabelaConhecida = tabelasConhecidas().constFind(tabela);
    if (tabelaConhecida == tabelasConhecidas().constEnd())
        throw ErroBanco(QStringLiteral("Tabela desconhecida: \"%1\".").arg(tabela).toStdString());
    // This must come before the copy: a count beyond the list would move the end iterator past its
    // range. The lower bound of 1 also keeps SET, VALUES and WHERE from ending up empty.
    if (nCampos < 1 || nCampos > static_cast<int>(campos.size()))
        throw ErroBanco("Número de campos inválido.");
    std::vector<TCampoSIASUS> usados(campos.begin(), campos.begin() + nCampos);
    // Only the first nCampos columns are checked; fields after them are dropped and play no part
    // in the statement.
    for (const TCampoSIASUS& campo : usados)
        if (!tabelaConhecida->contains(campo.coluna))
            throw ErroBanco(
                QStringLiteral("Coluna desconhecida: \"%1\" de \"%2\".").arg(campo.coluna, tabela).toStdString());
    return usados;
}

// "coluna = :prefixoN" for each field, with its bound value.
QStringList condicoes(const std::vector<TCampoSIASUS>& campos, int quantos, const QString& prefixo,
                      Parametros& parametros)
{
    QStringList partes;
    // Callers must have checked that quantos does not exceed the number of fields, as the index is
    // not tested here.
    for (int i = 0; i < quantos; ++i) {
        // The prefix keeps two lists in one statement apart. With prefix "k", the fields
        // cod_procedimento and cod_cbo give "cod_procedimento = :k0" and "cod_cbo = :k1", and the
        // same names go into parametros with their typed values.
        const QString nome = QStringLiteral(":%1%2").arg(prefixo).arg(i);
        partes << campos[i].coluna + QStringLiteral(" = ") + nome;
        parametros.emplace_back(nome, valorTipado(campos[i]));
    }
    return partes;
}

} // namespace

// Builds one statement from the first nCampos fields and tells whether it affected a row. For
// UPDATE and DELETE the first nChaves of those fields are the key, so callers must put the key
// columns first; INSERT ignores nChaves.
bool TFirebirdSIASUSDAO::executarComando(const QString& tabela, const TCamposSIASUS& campos, const QString& operacao,
                                         int nCampos, int nChaves)
{
    const std::vector<TCampoSIASUS> usados = camposValidos(tabela, campos, nCampos);
    const bool comChave = operacao == QLatin1String("UPDATE") || operacao == QLatin1String("DELETE");
    // At least one key column is required, so an UPDATE or DELETE built here always carries a
    // WHERE condition.
    if (comChave && (nChaves < 1 || nChaves > nCampos))
        throw ErroBanco("Número de campos da chave inválido.");

    Parametros parametros;
    QString comando;
    if (operacao == QLatin1String("INSERT")) {
        QStringList colunas;
        QStringList valores;
        // Columns, placeholders and parameters grow in the same loop, which keeps position i of
        // each about the same field.
        for (int i = 0; i < nCampos; ++i) {
            const QString nome = QStringLiteral(":v%1").arg(i);
            colunas << usados[i].coluna;
            valores << nome;
            parametros.emplace_back(nome, valorTipado(usados[i]));
        }
        comando = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", "))
                  + QStringLiteral(") VALUES (") + valores.join(QLatin1Char(',')) + QLatin1Char(')');
    } else if (operacao == QLatin1String("UPDATE")) {
        // The key fields are bound twice, once as new value and once as condition. For modalidade
        // with codigo and descricao and one key this gives "SET codigo = :v0, descricao = :v1
        // WHERE codigo = :k0" with three parameters. The key is set to the value it is searched
        // by, so this path cannot rename a key.
        const QStringList atribuicoes = condicoes(usados, nCampos, QStringLiteral("v"), parametros);
        const QStringList chave = condicoes(usados, nChaves, QStringLiteral("k"), parametros);
        comando = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + atribuicoes.join(QStringLiteral(", "))
                  + QStringLiteral(" WHERE ") + chave.join(QStringLiteral(" AND "));
    } else if (operacao == QLatin1String("DELETE")) {
        // Fields after the key had their columns checked but are not converted or bound, so their
        // values have no effect on a DELETE.
        const QStringList chave = condicoes(usados, nChaves, QStringLiteral("k"), parametros);
        comando
            = QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE ") + chave.join(QStringLiteral(" AND "));
    } else {
        // Raised before executarEscrita is reached, so an unknown operation runs nothing. The
        // comparison is exact: "update" in lower case ends here.
        throw ErroBanco(QStringLiteral("Operação desconhecida: \"%1\".").arg(operacao).toStdString());
    }
    return executarEscrita({comando}, parametros) > 0;
}

// All nCampos fields must match at once, as they are joined with AND; there is no separate key
// count here. The answer is whether a first row came back, and its contents are not used.
bool TFirebirdSIASUSDAO::existeRegistro(const QString& tabela, const TCamposSIASUS& campos, int nCampos)
{
    const std::vector<TCampoSIASUS> usados = camposValidos(tabela, campos, nCampos);
    Parametros parametros;
    const QStringList filtro = condicoes(usados, nCampos, QStringLiteral("k"), parametros);
    return lerUmaLinha({QStringLiteral("SELECT * FROM ") + tabela + QStringLiteral(" WHERE ")
                        + filtro.join(QStringLiteral(" AND "))},
                       parametros)
        .has_value();
}

// Reads the whole table and turns each row into one text key, its column values joined by
// TChavesTabela::separador. The values follow the order of colunas, so whoever looks a key up must
// join its parts in that same order, with text passed through the same textoComparado.
TChavesTabela TFirebirdSIASUSDAO::lerChaves(const QString& tabela, const QStringList& colunas)
{
    const auto chaveConhecida = tabelasComChave().constFind(tabela);
    if (chaveConhecida == tabelasComChave().constEnd())
        throw ErroBanco(QStringLiteral("Tabela desconhecida: \"%1\".").arg(tabela).toStdString());
    // Without this an empty list would pass the column check below and give a SELECT with no
    // columns.
    if (colunas.isEmpty())
        throw ErroBanco("Número de campos inválido.");
    // A subset of the key columns is accepted; the resulting keys then hold only those columns.
    for (const QString& coluna : colunas)
        if (!chaveConhecida->contains(coluna))
            throw ErroBanco(
                QStringLiteral("Coluna desconhecida: \"%1\" de \"%2\".").arg(coluna, tabela).toStdString());
    TChavesTabela resultado;
    percorrer({QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + tabela},
              {}, [&](const QSqlQuery& linha) {
                  QStringList valores;
                  for (int i = 0; i < colunas.size(); ++i) {
                      const QVariant valor = linha.value(i);
                      // Text is normalised by textoComparado; any other type is written as a whole
                      // number, so an integer column holding 7 gives "7".
                      valores << (valor.typeId() == QMetaType::QString
                                      ? TChavesTabela::textoComparado(valor.toString())
                                      : QString::number(valor.toLongLong()));
                  }
                  resultado.chaves.insert(valores.join(TChavesTabela::separador));
              });
    return resultado;
}
