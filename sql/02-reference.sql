/*
 * KORVA - Módulo Município
 * Schema of the reference tables: occupations (CBO), professionals and their
 * links to establishments and occupations, procedures and the procedure
 * relation tables of the national table.
 *
 * Applied after 01-core.sql and before seed.sql (see that file's header).
 *
 * The national tables carry no foreign keys between each other: each is
 * emptied and refilled on its own by the national-table update and the XML
 * imports, in any order.
 */

/* ------------------------------------------------------------------------
 * Occupations (CBO): six-character code and description. Odontology
 * occupations are those whose code begins 2232 or 3224.
 * ---------------------------------------------------------------------- */
CREATE TABLE cbo (
    codigo     VARCHAR(10)   NOT NULL,
    descricao  VARCHAR(150),
    CONSTRAINT pk_cbo PRIMARY KEY (codigo)
);

CREATE INDEX ix_cbo_descricao ON cbo (descricao);

/* ------------------------------------------------------------------------
 * Professionals of the municipality. cod is the key the links use (highest
 * code + 1); cns, the national health card number, identifies a
 * professional and is unique. cpf keeps the dots and the dash of its mask.
 * ---------------------------------------------------------------------- */
CREATE TABLE profissional (
    cod       INTEGER       NOT NULL,
    cns       VARCHAR(15)   NOT NULL,
    nome      VARCHAR(200),
    conselho  VARCHAR(100),
    cpf       VARCHAR(14),
    CONSTRAINT pk_profissional PRIMARY KEY (cod),
    CONSTRAINT uq_profissional_cns UNIQUE (cns)
);

CREATE INDEX ix_profissional_nome ON profissional (nome);

/* ------------------------------------------------------------------------
 * Links of a professional to an establishment (cod_cnes: its CNES with
 * check digit, cod_cnes_dv of estabelecimento_saude) and an occupation;
 * the three columns identify a link. No foreign keys: the auxiliary
 * station empties both tables after exporting its production.
 * ---------------------------------------------------------------------- */
CREATE TABLE profissional_cnes_cbo (
    cod_profissional  INTEGER      NOT NULL,
    cod_cnes          VARCHAR(10)  NOT NULL,
    cod_cbo           VARCHAR(10)  NOT NULL,
    CONSTRAINT pk_profissional_cnes_cbo PRIMARY KEY (cod_profissional, cod_cnes, cod_cbo)
);

CREATE INDEX ix_prof_cnes_cbo_cnes ON profissional_cnes_cbo (cod_cnes);
CREATE INDEX ix_prof_cnes_cbo_cbo ON profissional_cnes_cbo (cod_cbo);

/* ------------------------------------------------------------------------
 * Procedures of the national table. codproc, ten digits, is the key: the
 * first two digits are the group, the next two the subgroup (cod_grupo and
 * cod_subgrupo hold them). codigo and descricao are the same values under
 * the names some statements use. Values in reais, DOUBLE PRECISION (a
 * scaled NUMERIC costs the client driver a catalogue query per column and
 * row read); age limits in months,
 * 9999 and 9999 meaning no limit. sexo: M, F, I (either) or N (not
 * applicable).
 * ---------------------------------------------------------------------- */
CREATE TABLE procedimento (
    codproc              VARCHAR(10)    NOT NULL,
    id                   INTEGER,
    adm_anestesia        VARCHAR(1),
    nome                 VARCHAR(250),
    cod_grupo            VARCHAR(2),
    cod_subgrupo         VARCHAR(2),
    mod_atendimento      VARCHAR(10),
    complexidade         VARCHAR(2),
    vlr_sa               DOUBLE PRECISION  DEFAULT 0,
    vlr_sh               DOUBLE PRECISION  DEFAULT 0,
    vlr_sp               DOUBLE PRECISION  DEFAULT 0,
    vlr_tota             DOUBLE PRECISION  DEFAULT 0,
    idade_min            INTEGER,
    idade_max            INTEGER,
    tp_financiamento     VARCHAR(10),
    sexo                 VARCHAR(1),
    exige_autorizacao    VARCHAR(1),
    cnrac                VARCHAR(1),
    adm_trat_continuado  VARCHAR(1),
    especial             VARCHAR(1),
    dias_permanencia     INTEGER,
    ptos_ato             VARCHAR(10),
    valida_idade         VARCHAR(1),
    codigo               COMPUTED BY (codproc),
    descricao            COMPUTED BY (nome),
    CONSTRAINT pk_procedimento PRIMARY KEY (codproc)
);

CREATE INDEX ix_procedimento_grupo ON procedimento (cod_grupo, cod_subgrupo);
CREATE INDEX ix_procedimento_nome ON procedimento (nome);

/* ------------------------------------------------------------------------
 * Relation tables of the national table.
 * procedimento_registro: the registration instruments (01 BPA consolidated,
 * 02 BPA individualized, 03 AIH ...) a procedure may be recorded in.
 * procedimento_cbo: the occupations allowed to perform it.
 * procedimento_cid / procedimento_cid_secundario: the (secondary) diseases
 * it may be recorded with; a procedure without rows accepts any.
 * procedimento_modalidade, procedimento_nivel_hierarquia: attendance
 * modalities and hierarchy levels. cod_having is the competence of the row
 * in the national file.
 * ---------------------------------------------------------------------- */
CREATE TABLE procedimento_registro (
    cod_procedimento  VARCHAR(10)  NOT NULL,
    cod_registro      VARCHAR(2)   NOT NULL,
    cod_having        INTEGER,
    CONSTRAINT pk_procedimento_registro PRIMARY KEY (cod_procedimento, cod_registro)
);

CREATE TABLE procedimento_cbo (
    cod_procedimento  VARCHAR(10)  NOT NULL,
    cod_cbo           VARCHAR(10)  NOT NULL,
    CONSTRAINT pk_procedimento_cbo PRIMARY KEY (cod_procedimento, cod_cbo)
);

CREATE INDEX ix_procedimento_cbo_cbo ON procedimento_cbo (cod_cbo);

CREATE TABLE procedimento_cid (
    cod_procedimento  VARCHAR(10)  NOT NULL,
    cod_cid           VARCHAR(10)  NOT NULL,
    CONSTRAINT pk_procedimento_cid PRIMARY KEY (cod_procedimento, cod_cid)
);

CREATE INDEX ix_procedimento_cid_cid ON procedimento_cid (cod_cid);

CREATE TABLE procedimento_cid_secundario (
    cod_procedimento  VARCHAR(10)  NOT NULL,
    cod_cid           VARCHAR(10)  NOT NULL,
    CONSTRAINT pk_procedimento_cid_secundario PRIMARY KEY (cod_procedimento, cod_cid)
);

CREATE TABLE procedimento_modalidade (
    cod_procedimento  VARCHAR(10)  NOT NULL,
    cod_modalidade    VARCHAR(10)  NOT NULL,
    cod_having        INTEGER,
    CONSTRAINT pk_procedimento_modalidade PRIMARY KEY (cod_procedimento, cod_modalidade)
);

CREATE TABLE procedimento_nivel_hierarquia (
    cod_procedimento      VARCHAR(10)  NOT NULL,
    cod_nivel_hierarquia  VARCHAR(10)  NOT NULL,
    CONSTRAINT pk_proc_nivel_hierarquia PRIMARY KEY (cod_procedimento, cod_nivel_hierarquia)
);

/* ------------------------------------------------------------------------
 * The occupations of a professional at an establishment as one text
 * ("225125, 223208", by code), in at most one row: no row when he holds
 * none there. A VARCHAR, not a BLOB, so that it reads as a plain value;
 * codes that would not fit are left out.
 * ---------------------------------------------------------------------- */
SET TERM ^ ;

CREATE PROCEDURE sp_obter_cbos_profissional (
    cod_profissional  INTEGER,
    cod_cnes          VARCHAR(10))
RETURNS (
    ocupacao  VARCHAR(1000))
AS
    DECLARE VARIABLE cbo VARCHAR(10);
BEGIN
    ocupacao = NULL;
    FOR SELECT cod_cbo
          FROM profissional_cnes_cbo
         WHERE cod_profissional = :cod_profissional
           AND cod_cnes = :cod_cnes
         ORDER BY cod_cbo
          INTO :cbo
    DO
    BEGIN
        IF (ocupacao IS NULL) THEN
            ocupacao = cbo;
        ELSE IF (CHAR_LENGTH(ocupacao) + 2 + CHAR_LENGTH(cbo) <= 1000) THEN
            ocupacao = ocupacao || ', ' || cbo;
    END
    IF (ocupacao IS NOT NULL) THEN
        SUSPEND;
END^

SET TERM ; ^

COMMIT;
