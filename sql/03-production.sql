/*
 * KORVA - Módulo Município
 * Schema of the ambulatory production: individualized and odontology
 * attendances of each competence, and the patients they were given to.
 *
 * Applied after 02-reference.sql and before seed.sql (see 01-core.sql).
 *
 * Dates of attendances and patients are the day/month/year text the entry
 * pages show ("dd/mm/yyyy", or empty), not DATE columns: the BPA-I file and
 * the production XML carry them as written.
 */

/* ------------------------------------------------------------------------
 * Individualized attendances (is_odonto '0') and odontology attendances
 * (is_odonto '1'), one row an attendance. cod is given by the program
 * (from gen_mapa_atendimento_indiv) and a new row is always inserted, so a
 * row written under a code of its own that meets another clashes instead of
 * overwriting it.
 * mes and ano are the competence; cnes is the establishment's CNES with
 * check digit (estabelecimento_saude.cod_cnes_dv); cod_municipio_comp the
 * municipality of the station that recorded the row.
 * ---------------------------------------------------------------------- */
CREATE TABLE mapa_atendimento_indiv (
    cod                  INTEGER       NOT NULL,
    cnes                 VARCHAR(10),
    nome                 VARCHAR(100),
    data_nascimento      VARCHAR(10),
    idade                INTEGER,
    cod_servico          INTEGER,
    cod_classificacao    INTEGER,
    sexo                 VARCHAR(1),
    raca_cor             VARCHAR(10),
    etnia                VARCHAR(30),
    procedimento         VARCHAR(10),
    cid                  VARCHAR(10),
    cbo                  VARCHAR(10),
    quantidade           INTEGER,
    cns_profissional     VARCHAR(15),
    cns_paciente         VARCHAR(15),
    num_autorizacao      VARCHAR(20),
    cod_municipio        INTEGER,
    cod_programa         VARCHAR(10),
    cod_tipo_atendimento VARCHAR(10),
    mes                  INTEGER       NOT NULL,
    ano                  INTEGER       NOT NULL,
    cod_municipio_comp   INTEGER,
    rec_solicitado_pc    VARCHAR(6),
    rec_solicitado_rd    VARCHAR(6),
    rec_solicitado_cco   VARCHAR(6),
    rec_solicitado_uso   VARCHAR(6),
    rec_solicitado_ou    VARCHAR(6),
    cod_est_nutricional  INTEGER,
    cod_saida_paciente   INTEGER,
    data_atendimento     VARCHAR(10),
    tipo_tratamento      VARCHAR(10),
    tipo_demanda         VARCHAR(10),
    diag_alt_mucosa      VARCHAR(1),
    is_odonto            VARCHAR(1)    DEFAULT '0' NOT NULL,
    local_tfd            VARCHAR(10),
    cod_tratamento_tfd   INTEGER,
    qtd_sessoes_tfd      INTEGER,
    CONSTRAINT pk_mapa_atendimento_indiv PRIMARY KEY (cod)
);

/* MAX(cod), read before every new row, walks a descending index. */
CREATE DESCENDING INDEX ix_mapa_atend_indiv_cod_desc ON mapa_atendimento_indiv (cod);
/* The newest attendances of a competence walk this one from its top: none of
   the other rows of the competence is read. */
CREATE DESCENDING INDEX ix_mapa_atend_indiv_comp_cod ON mapa_atendimento_indiv (ano, mes, cod);
CREATE INDEX ix_mapa_atend_indiv_cnes ON mapa_atendimento_indiv (cnes, ano, mes);
CREATE INDEX ix_mapa_atend_indiv_proced ON mapa_atendimento_indiv (procedimento);
/* New codes: a generator hands each station codes no other station is
   handed, outside every transaction, so that a long import and a save never
   want the same one; the program moves it past the highest cod when rows
   came under codes of their own. */
CREATE SEQUENCE gen_mapa_atendimento_indiv;

/* ------------------------------------------------------------------------
 * Patients. cns, the national health card number, identifies a patient
 * and is unique; cod is given by the program (from gen_paciente) and kept
 * by the row for good. datanasc is the day/month/year text. The address group
 * (cod_tipo_logradouro to num_cep) is written only when a street type is
 * given.
 * ---------------------------------------------------------------------- */
CREATE TABLE paciente (
    cod                  INTEGER       NOT NULL,
    cns                  VARCHAR(15)   NOT NULL,
    nome                 VARCHAR(100),
    sexo                 VARCHAR(1),
    datanasc             VARCHAR(10),
    cod_raca             VARCHAR(10),
    cod_mun              INTEGER,
    etnia                VARCHAR(30),
    cod_tipo_logradouro  INTEGER,
    dsc_endereco         VARCHAR(100),
    num_numero           INTEGER,
    dsc_bairro           VARCHAR(100),
    num_telefone         VARCHAR(20),
    dsc_complemento      VARCHAR(30),
    dsc_email            VARCHAR(100),
    num_cep              VARCHAR(10),
    CONSTRAINT pk_paciente PRIMARY KEY (cod),
    CONSTRAINT uq_paciente_cns UNIQUE (cns)
);

CREATE INDEX ix_paciente_nome ON paciente (nome);
CREATE DESCENDING INDEX ix_paciente_cod_desc ON paciente (cod);
/* New codes, as for the attendances. */
CREATE SEQUENCE gen_paciente;

/* ------------------------------------------------------------------------
 * Consolidated attendances typed on the "Atendimento Consolidado" page: for
 * one establishment (cnes with check digit), occupation, procedure, program
 * and age in whole years (empty when not given), the quantity performed in
 * the competence (mes, ano). cod is given by the program (highest cod + 1);
 * cod_municipio is the station's municipality. The BPA-C itself is built
 * from mapa_atendimento_indiv, not from this table.
 * ---------------------------------------------------------------------- */
CREATE TABLE mapa_atendimento_consolidado (
    cod                  INTEGER       NOT NULL,
    cnes                 VARCHAR(10),
    cns_profissional     VARCHAR(15),
    cbo                  VARCHAR(10),
    procedimento         VARCHAR(10),
    cod_programa         INTEGER,
    idade                INTEGER,
    quantidade           INTEGER,
    mes                  INTEGER       NOT NULL,
    ano                  INTEGER       NOT NULL,
    cod_municipio        INTEGER,
    cod_tipo_atendimento VARCHAR(10),
    CONSTRAINT pk_mapa_atendimento_consolidado PRIMARY KEY (cod)
);

CREATE DESCENDING INDEX ix_mapa_atend_cons_cod_desc ON mapa_atendimento_consolidado (cod);
CREATE INDEX ix_mapa_atend_cons_competencia ON mapa_atendimento_consolidado (ano, mes);

/* ------------------------------------------------------------------------
 * The procedência map: for the competence (mes, ano), how many procedures an
 * establishment (cnes with check digit) performed under an occupation for
 * residents of another municipality (cod_municipio_origem, the code without
 * check digit). cod is given by the program (highest cod + 1).
 * ---------------------------------------------------------------------- */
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

/* ------------------------------------------------------------------------
 * The morbidity map: for the competence (mes, ano), how many male and female
 * patients of an age (in whole years; empty when not given) an establishment
 * attended for a disease (cid) under an occupation. cod is given by the
 * program (highest cod + 1).
 * ---------------------------------------------------------------------- */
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

/* ------------------------------------------------------------------------
 * Ambulatory morbidity of the individualized attendances: for each
 * municipality (of the establishment, written with or without its check
 * digit), establishment, occupation, disease and competence, how many
 * attendances of male (_m) and female (_f) patients fell in each age band
 * (age in whole years: under 1, 1-4, 5-9, 10-19, 20-49, 50-64, 65 and over).
 * One attendance row counts once whatever its quantity: it is one patient
 * seen. An attendance without age or sex counts in no band. Every count is a
 * number, never null, so the sum of a band's two columns is never null either.
 * Attendances whose establishment, occupation or disease is not registered
 * are still counted, with empty names.
 * ---------------------------------------------------------------------- */
CREATE VIEW vw_mapa_morbidade (
    codigo_munic, descricao_municipio, cnes, nome_estabelecimento, cbo, descricao_cbo, cid, descricao_cid,
    mes, ano,
    menor_um_quatro_m, menor_um_quatro_f,
    um_a_quatro_m, um_a_quatro_f,
    cinco_a_nove_m, cinco_a_nove_f,
    dez_a_dezenove_m, dez_a_dezenove_f,
    vinte_a_quarenta_nove_m, vinte_a_quarenta_nove_f,
    cinquenta_a_sesenta_quantro_m, cinquenta_a_sesenta_quantro_f,
    seseenta_cinco_acima_m, seseenta_cinco_acima_f) AS
SELECT m.codigo, m.descricao, mi.cnes, es.nome, mi.cbo, c.descricao, mi.cid, ci.descricao, mi.mes, mi.ano,
       COALESCE(SUM(CASE WHEN mi.sexo = 'M' AND mi.idade < 1 THEN 1 ELSE 0 END), 0),
       COALESCE(SUM(CASE WHEN mi.sexo = 'F' AND mi.idade < 1 THEN 1 ELSE 0 END), 0),
       COALESCE(SUM(CASE WHEN mi.sexo = 'M' AND mi.idade BETWEEN 1 AND 4 THEN 1 ELSE 0 END), 0),
       COALESCE(SUM(CASE WHEN mi.sexo = 'F' AND mi.idade BETWEEN 1 AND 4 THEN 1 ELSE 0 END), 0),
       COALESCE(SUM(CASE WHEN mi.sexo = 'M' AND mi.idade BETWEEN 5 AND 9 THEN 1 ELSE 0 END), 0),
       COALESCE(SUM(CASE WHEN mi.sexo = 'F' AND mi.idade BETWEEN 5 AND 9 THEN 1 ELSE 0 END), 0),
       COALESCE(SUM(CASE WHEN mi.sexo = 'M' AND mi.idade BETWEEN 10 AND 19 THEN 1 ELSE 0 END), 0),
       COALESCE(SUM(CASE WHEN mi.sexo = 'F' AND mi.idade BETWEEN 10 AND 19 THEN 1 ELSE 0 END), 0),
       COALESCE(SUM(CASE WHEN mi.sexo = 'M' AND mi.idade BETWEEN 20 AND 49 THEN 1 ELSE 0 END), 0),
       COALESCE(SUM(CASE WHEN mi.sexo = 'F' AND mi.idade BETWEEN 20 AND 49 THEN 1 ELSE 0 END), 0),
       COALESCE(SUM(CASE WHEN mi.sexo = 'M' AND mi.idade BETWEEN 50 AND 64 THEN 1 ELSE 0 END), 0),
       COALESCE(SUM(CASE WHEN mi.sexo = 'F' AND mi.idade BETWEEN 50 AND 64 THEN 1 ELSE 0 END), 0),
       COALESCE(SUM(CASE WHEN mi.sexo = 'M' AND mi.idade >= 65 THEN 1 ELSE 0 END), 0),
       COALESCE(SUM(CASE WHEN mi.sexo = 'F' AND mi.idade >= 65 THEN 1 ELSE 0 END), 0)
FROM mapa_atendimento_indiv mi
LEFT JOIN estabelecimento_saude es ON es.cod_cnes_dv = mi.cnes
LEFT JOIN municipio m ON es.cod_municipio = m.codigo OR es.cod_municipio = m.codigo_dv
LEFT JOIN cbo c ON c.codigo = mi.cbo
LEFT JOIN cid ci ON ci.codigo = mi.cid
GROUP BY m.codigo, m.descricao, mi.cnes, es.nome, mi.cbo, c.descricao, mi.cid, ci.descricao, mi.mes, mi.ano;

COMMIT;
