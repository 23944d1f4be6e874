// The two production maps' records: a new count always goes in under a code
// of its own, read as it is written, and every operation reports a failure
// in its own box.
#include "core/db/unitConexaoFirebird.h"
#include "production/model/unitMorbidade.h"
#include "production/model/unitProcedencia.h"
#include "tests/support/FalhasEntidade.h"
#include "tests/support/TesteProducao.h"

#include <QSqlQuery>

namespace {

TProcedencia procedencia()
{
    TProcedencia p;
    p.setMunicipioOrigem(QStringLiteral("270430"));
    p.setCNES(QStringLiteral("9820021"));
    p.setCBO(QStringLiteral("225125"));
    p.setProcedimento(QStringLiteral("0101010010"));
    p.setQuantidade(QStringLiteral("4"));
    p.setMes(QStringLiteral("03"));
    p.setAno(QStringLiteral("2010"));
    return p;
}

TMorbidade morbidade()
{
    TMorbidade m;
    m.setCNES(QStringLiteral("9820021"));
    m.setCBO(QStringLiteral("225125"));
    m.setCID(QStringLiteral("A00"));
    m.setQtdMasculino(QStringLiteral("1"));
    m.setQtdFeminino(QStringLiteral("0"));
    m.setMes(QStringLiteral("03"));
    m.setAno(QStringLiteral("2010"));
    return m;
}

using Mapas = TesteProducao;

TEST_F(Mapas, CodigoPresoPorOutraEstacaoPassaAoSeguinte)
{
    // Another station wrote code 1 and has not committed yet: the maximum
    // read sees nothing, the insert meets its row and takes code 2.
    QSqlDatabase outra = ambiente->verificacao();
    ASSERT_TRUE(outra.transaction());
    QSqlQuery consulta(outra);
    ASSERT_TRUE(consulta.exec(QStringLiteral("INSERT INTO mapa_morbidade (cod, cnes, mes, ano) VALUES (1, 'OUTRA', 3, 2010)")));
    const TMorbidade m = morbidade();
    EXPECT_EQ(TMorbidade::inserirMorbidade(&m), 1);
    ASSERT_TRUE(outra.commit());
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT cnes FROM mapa_morbidade WHERE cod = 1")).toString(),
              QStringLiteral("OUTRA"));
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT cnes FROM mapa_morbidade WHERE cod = 2")).toString(),
              QStringLiteral("9820021"));
}

TEST_F(Mapas, InclusaoLeOMaiorCodigoAoGravarEContaACompetencia)
{
    ambiente->executar(QStringLiteral("INSERT INTO mapa_procedencia (cod, cnes, mes, ano) VALUES (9, 'OUTRA', 4, 2010)"));
    TProcedencia p = procedencia();
    // The code the caller held is not used: the highest + 1 at the write is.
    p.setCodigo(QStringLiteral("1"));
    EXPECT_EQ(TProcedencia::inserirProcedencia(&p), 1);
    EXPECT_EQ(TProcedencia::inserirProcedencia(&p), 1);
    EXPECT_EQ(ambiente->consultar(QStringLiteral("SELECT LIST(cod, ',') FROM (SELECT cod FROM mapa_procedencia "
                                                 "ORDER BY cod)")).toString(),
              QStringLiteral("9,10,11"));
    const auto lidas = TProcedencia::buscarProcedencias(3, 2010);
    ASSERT_EQ(lidas.size(), 2u);
    EXPECT_EQ((QStringList{lidas[0]->getCodigo(), lidas[0]->getDescricaoMunicipio(), lidas[0]->getMes(),
                           lidas[0]->getAno(), lidas[0]->getQuantidade()}),
              (QStringList{"11", "MACEIO", "03", "2010", "4"}));
    const auto carregada = TProcedencia::carregarProcedencia(QStringLiteral("10"));
    ASSERT_TRUE(carregada);
    EXPECT_EQ(carregada->getMunicipioOrigem(), QStringLiteral("270430"));
    EXPECT_FALSE(TProcedencia::carregarProcedencia(QStringLiteral("99")));
    EXPECT_EQ(TProcedencia::inserirProcedencia(nullptr), -1);
}

TEST_F(Mapas, FalhasMostramACaixaEDevolvemAFalha)
{
    TProcedencia p = procedencia();
    p.setQuantidade(QStringLiteral("4a"));
    TMorbidade m = morbidade();
    m.setIdade(QStringLiteral("x"));
    conferirFalhas(plataforma(),
                   {{QStringLiteral("unitProcedencia.inserirProcedencia"),
                     [&] { return TProcedencia::inserirProcedencia(&p) == -1; }},
                    {QStringLiteral("unitMorbidade.inserirMorbidade"),
                     [&] { return TMorbidade::inserirMorbidade(&m) == -1; }}});

    TConexaoFirebird::finalizar();
    ambiente->executar(QStringLiteral("DROP TABLE mapa_procedencia"));
    ambiente->executar(QStringLiteral("DROP TABLE mapa_morbidade"));
    ambiente->fecharVerificacao();
    p = procedencia();
    p.setCodigo(QStringLiteral("1"));
    m = morbidade();
    m.setCodigo(QStringLiteral("1"));
    conferirFalhas(
        plataforma(),
        {{QStringLiteral("unitProcedencia.inserirProcedencia"), [&] { return TProcedencia::inserirProcedencia(&p) == -1; }},
         {QStringLiteral("unitProcedencia.atualizarProcedencia"),
          [&] { return TProcedencia::atualizarProcedencia(&p) == -1; }},
         {QStringLiteral("unitProcedencia.excluirProcedencia"), [&] { return TProcedencia::excluirProcedencia(&p) == -1; }},
         {QStringLiteral("unitProcedencia.getMaxCodigo"), [] { return TProcedencia::getMaxCodigo() == -1; }},
         {QStringLiteral("unitProcedencia.buscarProcedencias"),
          [] { return TProcedencia::buscarProcedencias(3, 2010).empty(); }},
         {QStringLiteral("unitProcedencia.consultarProcedencia"),
          [&] { return TProcedencia::consultarProcedencia(3, 2010, p).empty(); }},
         {QStringLiteral("unitMorbidade.inserirMorbidade"), [&] { return TMorbidade::inserirMorbidade(&m) == -1; }},
         {QStringLiteral("unitMorbidade.atualizarMorbidade"), [&] { return TMorbidade::atualizarMorbidade(&m) == -1; }},
         {QStringLiteral("unitMorbidade.excluirMorbidade"), [&] { return TMorbidade::excluirMorbidade(&m) == -1; }},
         {QStringLiteral("unitMorbidade.getMaxCodigo"), [] { return TMorbidade::getMaxCodigo() == -1; }},
         {QStringLiteral("unitMorbidade.buscarMorbidades"), [] { return TMorbidade::buscarMorbidades(3, 2010).empty(); }},
         {QStringLiteral("unitMorbidade.consultarMorbidade"),
          [&] { return TMorbidade::consultarMorbidade(3, 2010, m).empty(); }}});
    for (const auto& carregar : {std::function<bool()>([] { return !TProcedencia::carregarProcedencia("1"); }),
                                 std::function<bool()>([] { return !TMorbidade::carregarMorbidade("1"); })}) {
        plataforma().mensagens.clear();
        EXPECT_TRUE(carregar());
        EXPECT_EQ(plataforma().textosMostrados(), QStringList{QStringLiteral("#Atenção : Nenhum Registro selecionado!")});
    }
}

} // namespace
