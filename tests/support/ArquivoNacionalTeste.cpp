/*
 * Generates an update file of any size from index arithmetic alone, and dumps the tables such a
 * file touches as comparable text. The three sections are filled by separate loops over the same
 * i, and codigoProcedimentoNacional ties them together: an occupation or registration row names a
 * procedure by the code its own element got. linhasTabelasNacionais reads the database afterwards
 * and depends on none of the generators.
 */
#include "tests/support/ArquivoNacionalTeste.h"

QString codigoProcedimentoNacional(int i)
{
    // Padding to eight digits keeps the code ten characters long: i = 12 gives "0900000012".
    return QStringLiteral("09%1").arg(i, 8, 10, QLatin1Char('0'));
}

QString cboProcedimentoNacional(int i, int k)
{
    // For i = 10 and k = 1 this is (70 + 53) % 300 = 123, hence "900123". The two occupations of
    // one procedure lie 53 apart modulo 300, so they never coincide, while different procedures do
    // share occupations and the codes repeat after 300 procedures.
    return QStringLiteral("9%1").arg((i * 7 + k * 53) % 300, 5, 10, QLatin1Char('0'));
}

QString arquivoNacionalDeInclusoes(int procedimentos)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?><siasus><versao>1</versao><data>01/2011</data><procedimentos>");
    // "%1" stands both in the id and in the name, and the first arg fills both places.
    for (int i = 0; i < procedimentos; ++i)
        xml += QStringLiteral("<p insert=\"true\"><id>%1</id><codigo>%2</codigo><nome>PROCEDIMENTO %1</nome>"
                              "<codigoGrupo>09</codigoGrupo><codigoSubgrupo>01</codigoSubgrupo>"
                              "<complexidade>1</complexidade><valorAmbulatorial>1.25</valorAmbulatorial>"
                              "<valorHospitalar>0</valorHospitalar><valorTotal>1.25</valorTotal>"
                              "<idadeMinima>0</idadeMinima><idadeMaxima>9999</idadeMaxima><sexo>I</sexo></p>")
                   .arg(i)
                   .arg(codigoProcedimentoNacional(i));
    xml += QStringLiteral("</procedimentos><procedimento_cbos>");
    for (int i = 0; i < procedimentos; ++i)
        for (int k = 0; k < 2; ++k)
            xml += QStringLiteral("<r insert=\"true\"><cod_cbo>%1</cod_cbo><cod_procedimento>%2</cod_procedimento></r>")
                       .arg(cboProcedimentoNacional(i, k), codigoProcedimentoNacional(i));
    xml += QStringLiteral("</procedimento_cbos><procedimento_registros>");
    for (int i = 0; i < procedimentos; ++i)
        xml += QStringLiteral("<r insert=\"true\"><cod_having>1</cod_having><cod_procedimento>%1</cod_procedimento>"
                              "<cod_registro>01</cod_registro></r>")
                   .arg(codigoProcedimentoNacional(i));
    xml += QStringLiteral("</procedimento_registros></siasus>");
    return xml;
}

QStringList linhasTabelasNacionais(AmbienteTeste& ambiente)
{
    const char* const tabelas[] = {
        "procedimento",     "cbo",
        "cid_capitulo",     "cid",
        "modalidade",       "grupo",
        "subgrupo_procedimento", "nivel_hierarquia",
        "registro",         "procedimento_cbo",
        "procedimento_cid", "procedimento_cid_secundario",
        "procedimento_modalidade", "procedimento_nivel_hierarquia",
        "procedimento_registro",
    };
    QStringList linhas;
    for (const char* tabela : tabelas) {
        QStringList daTabela = ambiente.linhas(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabela)));
        // The SELECT has no ORDER BY, so the database may return rows in any order; sorting here
        // makes two dumps of equal tables equal.
        daTabela.sort();
        for (const QString& linha : std::as_const(daTabela))
            linhas << QLatin1String(tabela) + QLatin1Char('|') + linha;
    }
    return linhas;
}
