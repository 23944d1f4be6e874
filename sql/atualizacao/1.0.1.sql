-- Script do KORVA - 1.0.1
-- Brings a database of version 1.0.0 to version 1.0.1 (the "Banco de Dados"
-- page runs it). A statement ends at a line that ends in ";"; comments are
-- line comments only.

-- The requisition tables, as sql/04-requisitions.sql creates them
CREATE TABLE requisicao (
    codigo                 VARCHAR(10)   NOT NULL,
    tip_requisicao         VARCHAR(1)    NOT NULL,
    competencia            VARCHAR(6),
    num_folha              VARCHAR(10),
    dat_solicitacao        DATE,
    num_prontuario         VARCHAR(20),
    usuariopac             VARCHAR(100),
    dat_nascimento         DATE,
    sexo                   VARCHAR(1),
    cod_unidade            VARCHAR(10),
    cod_mun_atend          VARCHAR(10),
    cod_mun_reside         VARCHAR(10),
    cod_mun_resid          COMPUTED BY (cod_mun_reside),
    mfusuario              VARCHAR(30),
    dat_digitacao          DATE,
    hor_digitacao          TIME,
    dat_exame              DATE,
    idade                  INTEGER,
    cns_usuario            BIGINT,
    cns_profissional       BIGINT,
    cod_faixa_etaria       VARCHAR(10),
    cod_grupo_atendimento  VARCHAR(10),
    CONSTRAINT pk_requisicao PRIMARY KEY (codigo, tip_requisicao)
);

CREATE TABLE procedimento_requisicao (
    cod_requisicao    VARCHAR(10)   NOT NULL,
    tip_requisicao    VARCHAR(1)    NOT NULL,
    cod_procedimento  VARCHAR(10)   NOT NULL,
    cod_cbo           VARCHAR(10),
    ind_procedimento  INTEGER,
    cod_atividade     VARCHAR(10),
    CONSTRAINT pk_procedimento_requisicao PRIMARY KEY (cod_requisicao, tip_requisicao, cod_procedimento)
);

CREATE TABLE requisicao_hist (
    codigo                 VARCHAR(10)   NOT NULL,
    tip_requisicao         VARCHAR(1)    NOT NULL,
    competencia            VARCHAR(6),
    num_folha              VARCHAR(10),
    dat_solicitacao        DATE,
    num_prontuario         VARCHAR(20),
    usuariopac             VARCHAR(100),
    dat_nascimento         DATE,
    sexo                   VARCHAR(1),
    cod_unidade            VARCHAR(10),
    cod_mun_atend          VARCHAR(10),
    cod_mun_reside         VARCHAR(10),
    mfusuario              VARCHAR(30),
    dat_digitacao          DATE,
    hor_digitacao          TIME,
    dat_exame              DATE,
    idade                  INTEGER,
    cns_usuario            BIGINT,
    cns_profissional       BIGINT
);
CREATE INDEX ix_requisicao_hist ON requisicao_hist (codigo, tip_requisicao);

CREATE TABLE procedimento_requisicao_hist (
    cod_requisicao    VARCHAR(10)   NOT NULL,
    tip_requisicao    VARCHAR(1)    NOT NULL,
    cod_procedimento  VARCHAR(10),
    cod_cbo           VARCHAR(10),
    ind_procedimento  INTEGER
);
CREATE INDEX ix_proced_requisicao_hist ON procedimento_requisicao_hist (cod_requisicao, tip_requisicao);

CREATE TABLE faixa_requisicao (
    codigo              INTEGER       NOT NULL,
    requisicao_inicial  VARCHAR(10),
    requisicao_final    VARCHAR(10),
    tip_requisicao      VARCHAR(1),
    competencia         VARCHAR(6),
    validade            VARCHAR(6),
    CONSTRAINT pk_faixa_requisicao PRIMARY KEY (codigo)
);

CREATE TABLE requisicao_distribuida (
    codigo                VARCHAR(10)   NOT NULL,
    tip_requisicao        VARCHAR(1)    NOT NULL,
    mes_recebe            VARCHAR(6),
    flg_usada             VARCHAR(1),
    mes_usada             VARCHAR(6),
    unidade_usada         VARCHAR(10),
    unidade_distribuicao  VARCHAR(10),
    mes_distribuicao      VARCHAR(6),
    CONSTRAINT pk_requisicao_distribuida PRIMARY KEY (codigo, tip_requisicao)
);

CREATE TABLE requisicao_cancelada (
    cod_requisicao       VARCHAR(10)   NOT NULL,
    tip_requisicao       VARCHAR(1)    NOT NULL,
    motivo_cancelamento  VARCHAR(1000)
);
CREATE INDEX ix_requisicao_cancelada ON requisicao_cancelada (cod_requisicao, tip_requisicao);

CREATE TABLE requisicao_rejeitada (
    codigo                  VARCHAR(10)   NOT NULL,
    tip_requisicao          VARCHAR(1)    NOT NULL,
    dat_exame               DATE,
    mesano_apresentacao     VARCHAR(6),
    mesano_producao         VARCHAR(6),
    unidade_apresentacao    VARCHAR(10),
    unidade_atendimento     VARCHAR(10),
    motivo_prontuario       VARCHAR(200),
    motivo_nome             VARCHAR(200),
    motivo_data_nascimento  VARCHAR(200),
    motivo_sexo             VARCHAR(200),
    motivo_procedimento     VARCHAR(200),
    CONSTRAINT pk_requisicao_rejeitada PRIMARY KEY (codigo, tip_requisicao)
);

CREATE TABLE procedimento_rejeitado (
    cod_requisicao    VARCHAR(10)   NOT NULL,
    tip_requisicao    VARCHAR(1)    NOT NULL,
    cod_procedimento  VARCHAR(10)   NOT NULL,
    ind_procedimento  INTEGER,
    CONSTRAINT pk_procedimento_rejeitado PRIMARY KEY (cod_requisicao, tip_requisicao, cod_procedimento)
);

CREATE TABLE requisicao_recebida (
    codigo                    VARCHAR(10)   NOT NULL,
    tip_requisicao            VARCHAR(1)    NOT NULL,
    cod_mun_atend             VARCHAR(10),
    cod_mun_reside            VARCHAR(10),
    cod_unid_reside           VARCHAR(10),
    cod_unid_atendimento      VARCHAR(10),
    dat_exame                 DATE,
    num_prontuario            VARCHAR(20),
    competencia               VARCHAR(6),
    usuariopac                VARCHAR(100),
    dat_nascimento            DATE,
    sexo                      VARCHAR(1),
    qte                       INTEGER,
    flg_lanca                 VARCHAR(1),
    idade                     INTEGER,
    flg_critica_prontuario    VARCHAR(1),
    flg_critica_nome          VARCHAR(1),
    flg_critica_nascimento    VARCHAR(1),
    flg_critica_sexo          VARCHAR(1),
    flg_critica_procedimento  VARCHAR(1),
    flg_existe                VARCHAR(1),
    soma                      INTEGER,
    flg_pab                   VARCHAR(1),
    flg_faec                  VARCHAR(1),
    total                     DOUBLE PRECISION,
    cns_usuario               BIGINT,
    cns_profissional          BIGINT,
    cod_cid                   VARCHAR(10),
    municipio_residencia      COMPUTED BY (cod_mun_reside),
    cod_faixa_etaria          VARCHAR(10),
    grupo_atendimento         VARCHAR(10),
    CONSTRAINT pk_requisicao_recebida PRIMARY KEY (codigo, tip_requisicao)
);

CREATE TABLE procedimento_recebido (
    cod_requisicao    VARCHAR(10)   NOT NULL,
    tip_requisicao    VARCHAR(1)    NOT NULL,
    cod_procedimento  VARCHAR(10)   NOT NULL,
    cod_cbo           VARCHAR(10),
    ind_procedimento  INTEGER,
    cod_atividade     VARCHAR(10),
    CONSTRAINT pk_procedimento_recebido PRIMARY KEY (cod_requisicao, tip_requisicao, cod_procedimento)
);

-- The procedência and morbidity maps
CREATE TABLE mapa_procedencia (
    cod                  INTEGER       NOT NULL,
    cod_municipio_origem VARCHAR(10),
    cnes                 VARCHAR(10),
    cbo                  VARCHAR(10),
    procedimento         VARCHAR(10),
    quantidade           INTEGER,
    mes                  INTEGER       NOT NULL,
    ano                  INTEGER       NOT NULL,
    CONSTRAINT pk_mapa_procedencia PRIMARY KEY (cod)
);
CREATE DESCENDING INDEX ix_mapa_procedencia_cod_desc ON mapa_procedencia (cod);
CREATE INDEX ix_mapa_procedencia_competencia ON mapa_procedencia (ano, mes);
CREATE TABLE mapa_morbidade (
    cod                  INTEGER       NOT NULL,
    cnes                 VARCHAR(10),
    cbo                  VARCHAR(10),
    cid                  VARCHAR(10),
    idade                INTEGER,
    qtd_masculino        INTEGER,
    qtd_feminino         INTEGER,
    mes                  INTEGER       NOT NULL,
    ano                  INTEGER       NOT NULL,
    CONSTRAINT pk_mapa_morbidade PRIMARY KEY (cod)
);
CREATE DESCENDING INDEX ix_mapa_morbidade_cod_desc ON mapa_morbidade (cod);
CREATE INDEX ix_mapa_morbidade_competencia ON mapa_morbidade (ano, mes);

-- The newest attendances of a competence walk one index from its top
DROP INDEX ix_mapa_atend_indiv_competencia;
CREATE DESCENDING INDEX ix_mapa_atend_indiv_comp_cod ON mapa_atendimento_indiv (ano, mes, cod);

-- CEP e telefone dos pacientes só com algarismos, como a página de pacientes grava
UPDATE paciente
   SET num_cep = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(num_cep,
                 '-', ''), '.', ''), ' ', ''), '(', ''), ')', ''), '_', ''), '/', '')
 WHERE num_cep SIMILAR TO '%[-. ()_/]%';
UPDATE paciente
   SET num_telefone = REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(num_telefone,
                      '-', ''), '.', ''), ' ', ''), '(', ''), ')', ''), '_', ''), '/', '')
 WHERE num_telefone SIMILAR TO '%[-. ()_/]%';
COMMIT;

-- New patient and attendance codes from generators, past the codes in use
CREATE SEQUENCE gen_mapa_atendimento_indiv;
CREATE SEQUENCE gen_paciente;
COMMIT;
-- (one line: the block's own ";" do not end it)
EXECUTE BLOCK AS DECLARE n BIGINT; BEGIN n = GEN_ID(gen_mapa_atendimento_indiv, (SELECT COALESCE(MAX(cod), 0) FROM mapa_atendimento_indiv)); n = GEN_ID(gen_paciente, (SELECT COALESCE(MAX(cod), 0) FROM paciente)); END;
COMMIT;

-- The version of the database
INSERT INTO atualizacao_sistema (cod, versao_sistema, dt_versao_sistema, versao_banco)
SELECT COALESCE(MAX(cod), 0) + 1, '1.0.1', CURRENT_DATE, '1.0.1' FROM atualizacao_sistema;
COMMIT;
