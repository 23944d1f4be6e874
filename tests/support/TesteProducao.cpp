/*
 * Fills the test database with the procedures, race codes and establishments an individual
 * attendance refers to, and builds, saves and counts such attendances. The base rows come from
 * inserirDados, which SetUp runs once the database exists. After that a test takes the record from
 * atendimento(), changes the fields it is about, hands it to gravar() and checks the stored rows
 * with contar().
 */
#include "tests/support/TesteProducao.h"

#include "core/platform/unitUteis.h"

#include <QSqlQuery>

void TesteProducao::SetUp()
{
    TesteComBanco::SetUp();
    inserirDados(*ambiente);
}

void DadosProducao::cadastrarProcedimentos(AmbienteTeste& ambiente,
                                           const std::vector<ProcedimentoDigitavel>& procedimentos)
{
    for (const ProcedimentoDigitavel& p : procedimentos) {
        // A code already present is overwritten here, while the insert into procedimento_registro
        // below adds a row each time. One procedure listed with two records thus keeps a single
        // row in procedimento and has two there.
        ambiente.executar(QStringLiteral("UPDATE OR INSERT INTO procedimento (codproc, nome, cod_grupo, cod_subgrupo, "
                                         "idade_min, idade_max, sexo, valida_idade) "
                                         "VALUES (?, 'PROCEDIMENTO', ?, ?, 9999, 9999, 'I', 'N') MATCHING (codproc)"),
                          {p.codigo, p.grupo, p.subgrupo});
        ambiente.executar(QStringLiteral("INSERT INTO procedimento_registro (cod_procedimento, cod_registro, "
                                         "cod_having) VALUES (?, ?, 201001)"),
                          {p.codigo, p.registro});
        // With no CBO given, the procedure gets no row in procedimento_cbo.
        if (!p.cbo.isEmpty())
            ambiente.executar(QStringLiteral("INSERT INTO procedimento_cbo (cod_procedimento, cod_cbo) VALUES (?, ?)"),
                              {p.codigo, p.cbo});
    }
}

void DadosProducao::registrarProcedimentos(AmbienteTeste& ambiente, const QStringList& codigos)
{
    // Group and subgroup are cut from the code itself: "0301010072" gives "03" and "01". When the
    // code exists, just the name and these two columns are updated.
    for (const QString& codigo : codigos)
        ambiente.executar(QStringLiteral("UPDATE OR INSERT INTO procedimento (codproc, nome, cod_grupo, cod_subgrupo) "
                                         "VALUES (?, 'PROCEDIMENTO', ?, ?) MATCHING (codproc)"),
                          {codigo, codigo.left(2), codigo.mid(2, 2)});
}

void DadosProducao::inserirDados(AmbienteTeste& ambiente)
{
    registrarProcedimentos(ambiente, {procIndividualizado, procAmbos, procConsolidado, procOdonto});
    // Leaves 01 and 03 as the only race codes; atendimento() uses 03.
    ambiente.executar(QStringLiteral("DELETE FROM raca_cor"));
    ambiente.executar(QStringLiteral("INSERT INTO raca_cor (cod, descricao) VALUES ('01', 'BRANCA')"));
    ambiente.executar(QStringLiteral("INSERT INTO raca_cor (cod, descricao) VALUES ('03', 'PARDA')"));
    // Wipes the records of all procedures, including those added by cadastrarProcedimentos, so
    // that one must be called after this function.
    ambiente.executar(QStringLiteral("DELETE FROM procedimento_registro"));
    // procAmbos appears twice, once with each record; the other three have a single one.
    for (const auto& [procedimento, registro] : std::vector<std::pair<QString, QString>>{
             {procIndividualizado, "02"},
             {procAmbos, "01"},
             {procAmbos, "02"},
             {procConsolidado, "01"},
             {procOdonto, "02"}})
        ambiente.executar(
            QStringLiteral("INSERT INTO procedimento_registro (cod_procedimento, cod_registro) VALUES (?, ?)"),
            {procedimento, registro});
    // The two establishments differ in ind_ceo: 'S' for ceo, 'N' for posto.
    ambiente.executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, razao_social, nome, ind_ceo) "
                                     "VALUES (?, 'CENTRO DE ESPECIALIDADES ODONTOLOGICAS', 'CEO', 'S')"),
                      {ceo});
    ambiente.executar(QStringLiteral("INSERT INTO estabelecimento_saude (cod_cnes_dv, razao_social, nome, ind_ceo) "
                                     "VALUES (?, 'POSTO CENTRAL', 'POSTO', 'N')"),
                      {posto});
}

TAtendimentoIndividualizado DadosProducao::atendimento(const QString& nome)
{
    // Returned by value, so a test can alter its copy freely. The establishment, procedure and
    // race code set below are rows inserirDados puts in.
    TAtendimentoIndividualizado a;
    a.setCodServico(QStringLiteral("115"));
    a.setCodClassificacao(QStringLiteral("2"));
    a.setCnes(posto);
    a.setNome(nome);
    a.setDataNascimento(QStringLiteral("05/03/1980"));
    a.setIdade(QStringLiteral("30"));
    a.setSexo(QStringLiteral("F"));
    a.setRacaCor(QStringLiteral("03"));
    a.setEtnia(QString());
    a.setProcedimento(procIndividualizado);
    a.setCnsProfissional(cnsProfissional);
    a.setCnsPaciente(QStringLiteral("898001160660008"));
    a.setCid(QStringLiteral("J069"));
    a.setCbo(QStringLiteral("225125"));
    a.setQuantidade(QStringLiteral("1"));
    a.setNumAutorizacao(QString());
    a.setCodMunicipio(QStringLiteral("431490"));
    a.setCodPrograma(QStringLiteral("0"));
    a.setCodTipoAtendimento(QStringLiteral("01"));
    // Month and year match the attendance date further down, 04/03/2010; a test that moves one
    // should move the others unless the mismatch is its point.
    a.setMes(QStringLiteral("3"));
    a.setAno(QStringLiteral("2010"));
    a.setCodMunicipioComp(QStringLiteral("431490"));
    a.setCodEstNutricional(QStringLiteral("0"));
    a.setCodSaidaPaciente(QStringLiteral("0"));
    a.setRecSolicitadoPc(QStringLiteral("2"));
    a.setRecSolicitadoRd(QString());
    a.setRecSolicitadoCco(QString());
    a.setRecSolicitadoUso(QString());
    a.setRecSolicitadoOu(QString());
    a.setDataAtendimento(QStringLiteral("04/03/2010"));
    a.setIsOdonto(QStringLiteral("0"));
    a.setCodTratamentoTfd(QStringLiteral("0"));
    a.setQtdSessoesTfd(QStringLiteral("0"));
    return a;
}

int DadosProducao::gravar(const TAtendimentoIndividualizado& atendimento)
{
    // Stays -1 if the save throws, so the check for a positive code fails as well and the caller
    // receives -1. Neither check ends the test.
    int codigo = -1;
    EXPECT_NO_THROW(codigo = TAtendimentoIndividualizado::gravarAtendimentoIndividualizado(&atendimento));
    EXPECT_GT(codigo, 0);
    return codigo;
}

int TesteProducao::contar(const QString& condicao)
{
    // The condition is pasted in as SQL after WHERE, so it cannot be left blank; "1 = 1" counts
    // the whole table.
    return ambiente->consultar(QStringLiteral("SELECT COUNT(*) FROM mapa_atendimento_indiv WHERE ") + condicao).toInt();
}

QString DadosProducao::cnsValido(const QString& pis)
{
    // Tries up to 20 numbers, the PIS followed by three middle digits and a check digit, so 11
    // digits become 15. 001 is reached only when no digit from 0 to 9 passes validarCNS with 000.
    for (const char* meio : {"000", "001"})
        for (int digito = 0; digito <= 9; ++digito) {
            const QString cns = pis + QLatin1String(meio) + QString::number(digito);
            if (validarCNS(cns))
                return cns;
        }
    ADD_FAILURE() << "no CNS for " << pis.toStdString();
    return QString();
}
