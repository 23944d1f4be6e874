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

/* ========================================================================
 * Diseases and their chapters, the small national tables, the small code
 * tables of the attendance entry, procedure groups and subgroups, programs
 * and attendance groups, and the read-only national tables with the prefix
 * voq_ (the procedure relation tables are above, with the procedures).
 * ===================================================================== */

/* ------------------------------------------------------------------------
 * Diseases (CID). codigo is the code every search uses (four characters;
 * unique); id is the national table's identifier, by which the national
 * update deletes a row. capitulo is the chapter of cid_capitulo. The audit
 * columns are written by the national update.
 * ---------------------------------------------------------------------- */
CREATE TABLE cid (
    id              INTEGER,
    codigo          VARCHAR(10)   NOT NULL,
    capitulo        INTEGER,
    descricao       VARCHAR(200),
    opc             VARCHAR(10),
    categoria       VARCHAR(10),
    subcategoria    VARCHAR(10),
    restricao_sexo  VARCHAR(10),
    agravo          VARCHAR(10),
    usuario_inc     VARCHAR(30),
    usuario_alt     VARCHAR(30),
    datahora_inc    TIMESTAMP,
    datahora_alt    TIMESTAMP,
    CONSTRAINT pk_cid PRIMARY KEY (codigo),
    CONSTRAINT uq_cid_id UNIQUE (id)
);

CREATE INDEX ix_cid_descricao ON cid (descricao);

CREATE TABLE cid_capitulo (
    capitulo   INTEGER       NOT NULL,
    descricao  VARCHAR(200),
    CONSTRAINT pk_cid_capitulo PRIMARY KEY (capitulo)
);

/* ------------------------------------------------------------------------
 * Small national tables. cod_having is an attribute of the national file,
 * stored and never interpreted.
 * ---------------------------------------------------------------------- */
CREATE TABLE modalidade (
    codigo      VARCHAR(10)   NOT NULL,
    descricao   VARCHAR(200),
    status      VARCHAR(10),
    cod_having  INTEGER,
    CONSTRAINT pk_modalidade PRIMARY KEY (codigo)
);

/* Registration instruments ("01" BPA consolidated, "02" BPA individualized ...). */
CREATE TABLE registro (
    codigo      VARCHAR(10)   NOT NULL,
    descricao   VARCHAR(200),
    status      VARCHAR(10),
    cod_having  INTEGER,
    CONSTRAINT pk_registro PRIMARY KEY (codigo)
);

CREATE TABLE nivel_hierarquia (
    codigo     VARCHAR(10)   NOT NULL,
    descricao  VARCHAR(200),
    CONSTRAINT pk_nivel_hierarquia PRIMARY KEY (codigo)
);

/* ------------------------------------------------------------------------
 * Small code tables of the attendance entry and the national files.
 * Attendance types are numbered (the register takes the highest code plus
 * one, the list leaves codes 13 to 16 out); cod_valido is the code written
 * into the BPA-I records. The listing of the report module reads the code
 * as codigo.
 * ---------------------------------------------------------------------- */
CREATE TABLE tipo_atendimento (
    cod         INTEGER       NOT NULL,
    descricao   VARCHAR(300),
    cod_valido  VARCHAR(10),
    codigo      COMPUTED BY (cod),
    CONSTRAINT pk_tipo_atendimento PRIMARY KEY (cod)
);

CREATE TABLE saida_paciente (
    cod        VARCHAR(10)   NOT NULL,
    descricao  VARCHAR(100),
    CONSTRAINT pk_saida_paciente PRIMARY KEY (cod)
);

CREATE TABLE tipo_tratamento (
    cod        VARCHAR(10)   NOT NULL,
    descricao  VARCHAR(100),
    CONSTRAINT pk_tipo_tratamento PRIMARY KEY (cod)
);

CREATE TABLE tipo_demanda (
    cod        VARCHAR(10)   NOT NULL,
    descricao  VARCHAR(100),
    CONSTRAINT pk_tipo_demanda PRIMARY KEY (cod)
);

CREATE TABLE estado_nutricional (
    cod        VARCHAR(10)   NOT NULL,
    descricao  VARCHAR(100),
    CONSTRAINT pk_estado_nutricional PRIMARY KEY (cod)
);

CREATE TABLE tratamento_tfd (
    cod        VARCHAR(10)   NOT NULL,
    descricao  VARCHAR(100),
    CONSTRAINT pk_tratamento_tfd PRIMARY KEY (cod)
);

CREATE TABLE raca_cor (
    cod        VARCHAR(10)   NOT NULL,
    descricao  VARCHAR(100),
    CONSTRAINT pk_raca_cor PRIMARY KEY (cod)
);

CREATE TABLE atividade (
    codigo     VARCHAR(10)   NOT NULL,
    descricao  VARCHAR(100),
    CONSTRAINT pk_atividade PRIMARY KEY (codigo)
);

/* tip_requisicao (requisition kind P, M or A) only filters; a row written
   with code and description alone leaves it empty. */
CREATE TABLE faixa_etaria (
    codigo          VARCHAR(10)   NOT NULL,
    descricao       VARCHAR(100),
    tip_requisicao  VARCHAR(1),
    CONSTRAINT pk_faixa_etaria PRIMARY KEY (codigo)
);

/* Municipal secretariats: name and municipality (code with check digit). */
CREATE TABLE secretaria_municipal (
    mun_res2  VARCHAR(10)   NOT NULL,
    nemp2     VARCHAR(100)  NOT NULL,
    CONSTRAINT pk_secretaria_municipal PRIMARY KEY (mun_res2, nemp2)
);

/* ------------------------------------------------------------------------
 * Attendance groups, read and written under two names for their code: cod
 * (the program register: the highest code plus one) and codigo (the code
 * table). Both are real columns kept equal by a trigger, so an insert or
 * update through either name fills the other; cod is the integer key,
 * codigo its text as written.
 * ---------------------------------------------------------------------- */
CREATE TABLE grupo_atendimento (
    cod        INTEGER       NOT NULL,
    codigo     VARCHAR(10)   NOT NULL,
    descricao  VARCHAR(300),
    CONSTRAINT pk_grupo_atendimento PRIMARY KEY (cod),
    CONSTRAINT uq_grupo_atendimento_codigo UNIQUE (codigo)
);

/* Municipal programs; a program code identifies one program. */
CREATE TABLE programa (
    cod        INTEGER       NOT NULL,
    descricao  VARCHAR(300),
    CONSTRAINT pk_programa PRIMARY KEY (cod)
);

/* ------------------------------------------------------------------------
 * Procedure groups (grupo, also seen as the view grupo_procedimento) and
 * subgroups (subgrupo_procedimento, also seen as the view subgrupo). A
 * subgroup code is unique only within its group: "01" of group 02 and "01"
 * of group 03 are different subgroups. flg_pab ('S'/'N', empty when not
 * known) marks the groups of the basic-care ceiling, read by the listings.
 * ---------------------------------------------------------------------- */
CREATE TABLE grupo (
    codigo        VARCHAR(10)   NOT NULL,
    descricao     VARCHAR(200),
    id            INTEGER,
    usuario_inc   VARCHAR(30),
    datahora_inc  TIMESTAMP,
    usuario_alt   VARCHAR(30),
    datahora_alt  TIMESTAMP,
    flg_pab       VARCHAR(1),
    CONSTRAINT pk_grupo PRIMARY KEY (codigo)
);

CREATE VIEW grupo_procedimento (codigo, descricao, id, usuario_inc, datahora_inc, usuario_alt, datahora_alt,
                                flg_pab) AS
SELECT codigo, descricao, id, usuario_inc, datahora_inc, usuario_alt, datahora_alt, flg_pab
  FROM grupo;

CREATE TABLE subgrupo_procedimento (
    cod_grupo  VARCHAR(10)   NOT NULL,
    codigo     VARCHAR(10)   NOT NULL,
    descricao  VARCHAR(200),
    id         INTEGER,
    CONSTRAINT pk_subgrupo_procedimento PRIMARY KEY (cod_grupo, codigo)
);

CREATE INDEX ix_subgrupo_procedimento_codigo ON subgrupo_procedimento (codigo);

CREATE VIEW subgrupo (cod_grupo, codigo, descricao, id) AS
SELECT cod_grupo, codigo, descricao, id
  FROM subgrupo_procedimento;

/* ------------------------------------------------------------------------
 * Read-only national tables of the attendance entry (prefix voq_).
 * ---------------------------------------------------------------------- */

/* A service, a classification within it and the classification's name. */
CREATE TABLE voq_servico_classificacao (
    cod_servico        INTEGER       NOT NULL,
    cod_classificacao  INTEGER       NOT NULL,
    dsc_classificacao  VARCHAR(200),
    CONSTRAINT pk_voq_servico_classificacao PRIMARY KEY (cod_servico, cod_classificacao)
);

/* The service/classification pairs a procedure accepts. */
CREATE TABLE voq_procedimento_servicoclass (
    cod_procedimento   VARCHAR(10)  NOT NULL,
    cod_servico        INTEGER      NOT NULL,
    cod_classificacao  INTEGER      NOT NULL,
    CONSTRAINT pk_voq_procedimento_servicocl PRIMARY KEY (cod_procedimento, cod_servico, cod_classificacao)
);

/* Street types, descriptions in upper case; dsc_situacao_registro 'A' = active. */
CREATE TABLE voq_tipo_logradouro (
    cod_tipo_logradouro             INTEGER       NOT NULL,
    dsc_tipo_logradouro             VARCHAR(100),
    dsc_tipo_logradouro_abreviacao  VARCHAR(20),
    dsc_situacao_registro           VARCHAR(1),
    CONSTRAINT pk_voq_tipo_logradouro PRIMARY KEY (cod_tipo_logradouro)
);

CREATE INDEX ix_voq_tipo_logradouro_dsc ON voq_tipo_logradouro (dsc_tipo_logradouro);

/* Postal codes (eight digits, no dash) and their municipality (code without
   check digit). No foreign key: the national list may name municipalities
   this database does not hold. */
CREATE TABLE voq_cep_municipio (
    num_cep  VARCHAR(8)    NOT NULL,
    codigo   VARCHAR(10)   NOT NULL,
    CONSTRAINT pk_voq_cep_municipio PRIMARY KEY (num_cep, codigo)
);

/* ------------------------------------------------------------------------
 * Triggers
 * ---------------------------------------------------------------------- */
SET TERM ^ ;

/* grupo_atendimento: whichever of cod and codigo a statement leaves out is
   taken from the other; a change of one through an update follows to the
   other. A codigo that is no integer cannot become a cod and is refused. */
CREATE TRIGGER biu_grupo_atendimento FOR grupo_atendimento
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (INSERTING) THEN
    BEGIN
        IF (NEW.cod IS NULL AND NEW.codigo IS NOT NULL) THEN
            NEW.cod = CAST(TRIM(NEW.codigo) AS INTEGER);
        IF (NEW.codigo IS NULL AND NEW.cod IS NOT NULL) THEN
            NEW.codigo = CAST(NEW.cod AS VARCHAR(10));
    END
    ELSE
    BEGIN
        IF (NEW.cod IS DISTINCT FROM OLD.cod AND NEW.codigo IS NOT DISTINCT FROM OLD.codigo) THEN
            NEW.codigo = CAST(NEW.cod AS VARCHAR(10));
        ELSE IF (NEW.codigo IS DISTINCT FROM OLD.codigo AND NEW.cod IS NOT DISTINCT FROM OLD.cod) THEN
            NEW.cod = CAST(TRIM(NEW.codigo) AS INTEGER);
    END
END^

SET TERM ; ^

COMMIT;

/* ------------------------------------------------------------------------
 * Old procedure codes: the code a procedure had in the table before the
 * unified national table (codigo_origem) and the procedure it became.
 * ---------------------------------------------------------------------- */
CREATE TABLE origem (
    codigo_origem     VARCHAR(20)  NOT NULL,
    cod_procedimento  VARCHAR(10)  NOT NULL,
    CONSTRAINT pk_origem PRIMARY KEY (codigo_origem, cod_procedimento)
);

CREATE INDEX ix_origem_procedimento ON origem (cod_procedimento);

COMMIT;
