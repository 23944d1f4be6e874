/*
 * KORVA - Módulo Município
 * Schema of the requisitions: exam requisitions keyed by the health units
 * with their procedures, the ranges of requisition numbers, and the
 * distributed, cancelled, rejected and received requisitions.
 *
 * Applied after 03-production.sql and before seed.sql (see 01-core.sql).
 * A database of version 1.0.0 receives the same tables from
 * atualizacao/1.0.1.sql: a change here is made there too.
 *
 * A requisition number is unique only within its kind (tip_requisicao:
 * 'P' Patologia Clínica, 'M' Média Complexidade, 'A' Alta Complexidade), so
 * every requisition is keyed by (number, kind). Numbers are eight-digit texts,
 * competences the text MMAAAA. No foreign key joins these tables: the
 * requisitions are deleted without their procedures, and procedures of
 * received requisitions are written on their own.
 */

/* ------------------------------------------------------------------------
 * Requisitions keyed at the station. cod_mun_resid is the residence under
 * the shorter name some readers use. cod_faixa_etaria and
 * cod_grupo_atendimento are read, never written by the requisition itself.
 * ---------------------------------------------------------------------- */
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

/* The procedures of a requisition; ind_procedimento is its position (1 to
   4). A procedure appears once in a requisition. */
CREATE TABLE procedimento_requisicao (
    cod_requisicao    VARCHAR(10)   NOT NULL,
    tip_requisicao    VARCHAR(1)    NOT NULL,
    cod_procedimento  VARCHAR(10)   NOT NULL,
    cod_cbo           VARCHAR(10),
    ind_procedimento  INTEGER,
    cod_atividade     VARCHAR(10),
    CONSTRAINT pk_procedimento_requisicao PRIMARY KEY (cod_requisicao, tip_requisicao, cod_procedimento)
);

/* History of requisitions and of their procedures: rows are only deleted
   here, by number and kind; the same pair may stand several times. */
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

/* ------------------------------------------------------------------------
 * Ranges of requisition numbers handed out by the state: first and last
 * number of one kind, the competence of delivery and the last competence
 * of use (validade), both MMAAAA. codigo is given by the program.
 * ---------------------------------------------------------------------- */
CREATE TABLE faixa_requisicao (
    codigo              INTEGER       NOT NULL,
    requisicao_inicial  VARCHAR(10),
    requisicao_final    VARCHAR(10),
    tip_requisicao      VARCHAR(1),
    competencia         VARCHAR(6),
    validade            VARCHAR(6),
    CONSTRAINT pk_faixa_requisicao PRIMARY KEY (codigo)
);

/* ------------------------------------------------------------------------
 * Requisition forms distributed to the health units: the competence of
 * receipt, the unit and competence of distribution, and the use
 * (flg_usada 'N' not used, 'S' used, 'C' cancelled). Units are CNES codes
 * with check digit.
 * ---------------------------------------------------------------------- */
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

/* Cancellations with their reason; one requisition may be cancelled more
   than once, so the pair is no key. */
CREATE TABLE requisicao_cancelada (
    cod_requisicao       VARCHAR(10)   NOT NULL,
    tip_requisicao       VARCHAR(1)    NOT NULL,
    motivo_cancelamento  VARCHAR(1000)
);
CREATE INDEX ix_requisicao_cancelada ON requisicao_cancelada (cod_requisicao, tip_requisicao);

/* ------------------------------------------------------------------------
 * Requisitions a provider presented that the critique refused, one reason
 * a critique, and their procedures.
 * ---------------------------------------------------------------------- */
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

/* ------------------------------------------------------------------------
 * Requisitions providers sent back with their production, with the
 * critique flags and totals, and their procedures. The tabulation reads
 * municipio_residencia (the residence, cod_mun_reside), cod_faixa_etaria
 * and grupo_atendimento (age band and attendance group codes, empty until
 * something fills them), and cod_atividade of the procedures.
 * ind_procedimento is left empty by the insert.
 * ---------------------------------------------------------------------- */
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
