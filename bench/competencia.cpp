/*
 * Fills benchmark tables with rows computed from their row number, and runs single statements
 * through isql-fb. A fill sends one PSQL block as many times as needed; the block counts the rows
 * already in the table to learn where to go on, so its text never changes. A final count then
 * confirms the total. A wrong count ends the program through qFatal, while a failure of isql-fb
 * comes back as text for the caller to handle.
 */
#include "bench/competencia.h"

#include "tests/support/AmbienteTeste.h"

#include <QProcess>
#include <QTemporaryFile>

// The attendance table is not emptied here, so it must start empty for the final count to match.
// Row i = 4 goes to establishment 9820010 with programme '67' and is_odonto '1'; row i = 3 goes to
// 9820013 with '0' in both.
void preencherCompetencia(AmbienteTeste& ambiente, int atendimentos)
{
    // Checked before the deletes, so a wrong number leaves the tables untouched.
    if (atendimentos % atendimentosPorBloco != 0)
        qFatal("A competência se preenche em blocos de %d atendimentos; %d não é múltiplo.", atendimentosPorBloco,
               atendimentos);
    ambiente.executar(QStringLiteral("DELETE FROM procedimento_registro"));
    ambiente.executar(QStringLiteral("DELETE FROM raca_cor"));
    // These rows cover the codes the attendances use: races '01' to '05' and procedures
    // '0301010010' to '0301010089'. Each procedure has register '02', and those with an even i
    // have '01' as well.
    ambiente.executar(QString::fromUtf8(
        "EXECUTE BLOCK AS\n"
        "  DECLARE i INTEGER = 0;\n"
        "BEGIN\n"
        "  WHILE (i < 5) DO BEGIN\n"
        "    INSERT INTO raca_cor (cod, descricao) VALUES ('0' || (:i + 1), 'RACA ' || :i);\n"
        "    i = i + 1;\n"
        "  END\n"
        "  i = 0;\n"
        "  WHILE (i < 80) DO BEGIN\n"
        "    INSERT INTO procedimento_registro (cod_procedimento, cod_registro) VALUES ('03010100' || (10 + :i), '02');\n"
        "    IF (MOD(i, 2) = 0) THEN\n"
        "      INSERT INTO procedimento_registro (cod_procedimento, cod_registro) VALUES ('03010100' || (10 + :i), '01');\n"
        "    i = i + 1;\n"
        "  END\n"
        "  INSERT INTO estabelecimento_saude (cod_cnes_dv, nome, ind_ceo) VALUES ('9820010', 'CEO', 'S');\n"
        "END"));
    // Attendance i is given to the patient i / 2.
    preencherEmBlocos(ambiente, "mapa_atendimento_indiv", atendimentos, atendimentosPorBloco, QStringLiteral(
        "    INSERT INTO mapa_atendimento_indiv (cod, cnes, nome, data_nascimento, idade, cod_servico,\n"
        "      cod_classificacao, sexo, raca_cor, procedimento, cid, cbo, quantidade, cns_profissional, cns_paciente,\n"
        "      num_autorizacao, cod_municipio, cod_programa, cod_tipo_atendimento, mes, ano, cod_municipio_comp,\n"
        "      rec_solicitado_pc, cod_est_nutricional, cod_saida_paciente, data_atendimento, is_odonto,\n"
        "      cod_tratamento_tfd, qtd_sessoes_tfd)\n"
        "    VALUES (:i + 1, IIF(MOD(:i, 5) = 4, '9820010', '98200' || (10 + MOD(:i, 40))), 'PACIENTE ' || :i,\n"
        "      '05/03/1980', 30, 115, 2, 'F', '0' || (1 + MOD(:i, 5)), '03010100' || (10 + MOD(:i, 80)), 'J069',\n"
        "      '225125', 1, '980' || LPAD(MOD(:i, 300), 12, '0'), '898' || LPAD(:i / 2, 12, '0'),\n"
        "      '', 431490, IIF(MOD(:i, 5) = 4, '67', '0'), '01', 3, 2010, 431490, '', 0, 0, '04/03/2010',\n"
        "      IIF(MOD(:i, 5) = 4, '1', '0'), 0, 0);\n"));
}

void preencherEmBlocos(AmbienteTeste& ambiente, const char* tabela, int linhas, int porBloco, const QString& corpo)
{
    if (linhas % porBloco != 0)
        qFatal("A tabela %s se preenche em blocos de %d linhas; %d não é múltiplo.", tabela, porBloco, linhas);
    // With 25000 rows to a block, the second run counts 25000 and writes rows 25000 to 49999.
    // corpo must therefore add exactly one row to the table for each i. It is also substituted
    // last, so that a percent sign followed by a digit inside it is not taken for a marker.
    const QString bloco = QStringLiteral("EXECUTE BLOCK AS\n"
                                         "  DECLARE i INTEGER;\n"
                                         "  DECLARE fim INTEGER;\n"
                                         "BEGIN\n"
                                         "  SELECT COUNT(*) FROM %1 INTO :i;\n"
                                         "  fim = i + %2;\n"
                                         "  WHILE (i < fim) DO BEGIN\n"
                                         "%3"
                                         "    i = i + 1;\n"
                                         "  END\n"
                                         "END")
                              .arg(QLatin1String(tabela))
                              .arg(porBloco)
                              .arg(corpo);
    for (int feitos = 0; feitos < linhas; feitos += porBloco)
        ambiente.executar(bloco);
    exigirLinhas(ambiente, tabela, linhas);
}

void exigirLinhas(AmbienteTeste& ambiente, const char* tabela, int esperadas)
{
    const int linhas = ambiente.consultar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)).toInt();
    if (linhas != esperadas)
        qFatal("A tabela %s ficou com %d linhas; o preenchimento devia pôr %d.", tabela, linhas, esperadas);
}


QString executarIsql(const QString& instrucao, const QString& banco)
{
    QTemporaryFile roteiro;
    if (!roteiro.open())
        return QStringLiteral("sem arquivo temporário");
    roteiro.write(("SET HEADING OFF;\n" + instrucao + ";\n").toUtf8());
    // isql opens the file by name and would miss whatever was still in this process's buffer.
    roteiro.flush();
    QProcessEnvironment ambienteIsql = QProcessEnvironment::systemEnvironment();
    ambienteIsql.insert(QStringLiteral("ISC_USER"), QStringLiteral("sysdba"));
    QProcess isql;
    isql.setProcessEnvironment(ambienteIsql);
    // Only the rows are discarded; standard error stays on its pipe to be read below.
    isql.setStandardOutputFile(QProcess::nullDevice());
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8"),
                                           QStringLiteral("-i"), roteiro.fileName(), banco});
    // There is no time limit. waitForFinished also returns false when isql-fb could not be
    // started, and the fixed text then stands in for the empty error output.
    if (!isql.waitForFinished(-1) || isql.exitCode() != 0) {
        const QString erros = QString::fromUtf8(isql.readAllStandardError());
        return erros.isEmpty() ? QStringLiteral("isql-fb não terminou bem") : erros;
    }
    // An exit code of 0 is not enough: anything written to standard error is still returned as the
    // error.
    const QByteArray erros = isql.readAllStandardError();
    return erros.isEmpty() ? QString() : QString::fromUtf8(erros);
}
