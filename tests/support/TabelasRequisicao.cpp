/*
 * Creates four empty tables for requisitions and their procedures in the test database handed in,
 * one statement at a time. A requisition is known by its code plus a one-letter type, and the two
 * procedure tables repeat that pair as cod_requisicao and tip_requisicao, with no foreign key that
 * would demand a matching requisition.
 */
#include "tests/support/TabelasRequisicao.h"

void criarTabelasRequisicao(AmbienteTeste& ambiente)
{
    // Only requisicao_recebida has a primary key; the others accept repeated rows. Its
    // municipio_residencia is computed from cod_mun_reside, so an insert must leave it out.
    for (const char* sql : {
                 "CREATE TABLE requisicao_recebida (codigo VARCHAR(10) NOT NULL, tip_requisicao VARCHAR(1) NOT NULL, "
                 "cod_mun_reside VARCHAR(10), cod_unid_atendimento VARCHAR(10), dat_exame DATE, num_prontuario "
                 "VARCHAR(20), competencia VARCHAR(6), usuariopac VARCHAR(100), dat_nascimento DATE, sexo VARCHAR(1), "
                 "flg_critica_prontuario VARCHAR(1), flg_critica_nome VARCHAR(1), flg_critica_nascimento VARCHAR(1), "
                 "flg_critica_sexo VARCHAR(1), flg_critica_procedimento VARCHAR(1), flg_existe VARCHAR(1), soma "
                 "INTEGER, flg_pab VARCHAR(1), flg_faec VARCHAR(1), municipio_residencia COMPUTED BY (cod_mun_reside), "
                 "cod_faixa_etaria VARCHAR(10), grupo_atendimento VARCHAR(10), PRIMARY KEY (codigo, tip_requisicao))",
                 "CREATE TABLE procedimento_recebido (cod_requisicao VARCHAR(10) NOT NULL, tip_requisicao VARCHAR(1) "
                 "NOT NULL, cod_procedimento VARCHAR(10) NOT NULL, cod_atividade VARCHAR(10))",
                 "CREATE TABLE requisicao (codigo VARCHAR(10) NOT NULL, tip_requisicao VARCHAR(1) NOT NULL, "
                 "competencia VARCHAR(6), dat_solicitacao DATE, num_prontuario VARCHAR(20), usuariopac VARCHAR(100), "
                 "dat_nascimento DATE, sexo VARCHAR(1), cod_unidade VARCHAR(10), cod_mun_atend VARCHAR(10), "
                 "cod_mun_reside VARCHAR(10))",
                 "CREATE TABLE procedimento_requisicao (cod_requisicao VARCHAR(10) NOT NULL, tip_requisicao VARCHAR(1) "
                 "NOT NULL, cod_procedimento VARCHAR(10) NOT NULL)"})
        ambiente.executar(QString::fromLatin1(sql));
}
