/*
 * KORVA - Módulo Município
 * Schema of the application core: version record, users, groups, interface
 * links and permissions, station parameters, municipalities, states and
 * health establishments.
 *
 * Applied by the installer with isql-fb on a database created with
 * DEFAULT CHARACTER SET UTF8 (dialect 3), before seed.sql.
 *
 * Conventions:
 *  - usuario, grupos and permissao get their keys from a generator when the
 *    insert leaves the key null; every other table receives its key from the
 *    program (highest key + 1), so every key is a primary key or unique and a
 *    clash is an error, never an overwrite.
 *  - Codes (CNES, municipality, competence) are text. Code columns are a
 *    little wider than the codes themselves, so that a code of either form
 *    (with or without check digit) fits wherever it is written.
 *  - One-letter flags ('S'/'N') are VARCHAR(1): the client reads a CHAR
 *    column of a UTF8 database padded with blanks to its byte length (four
 *    bytes a character), while a VARCHAR comes back exactly as written.
 */

/* ------------------------------------------------------------------------
 * Version record: one row per program version installed; versao_banco is
 * written by the update scripts, empty on rows the program records.
 * Versions are texts of at most five characters ("1.0.0").
 * ---------------------------------------------------------------------- */
CREATE TABLE atualizacao_sistema (
    cod                 INTEGER     NOT NULL,
    versao_sistema      VARCHAR(5),
    dt_versao_sistema   DATE,
    versao_banco        VARCHAR(5),
    CONSTRAINT pk_atualizacao_sistema PRIMARY KEY (cod)
);

/* ------------------------------------------------------------------------
 * Access groups.
 * ---------------------------------------------------------------------- */
CREATE TABLE grupos (
    cod_grupo   INTEGER      NOT NULL,
    descricao   VARCHAR(100),
    CONSTRAINT pk_grupos PRIMARY KEY (cod_grupo),
    CONSTRAINT uq_grupos_descricao UNIQUE (descricao)
);

CREATE SEQUENCE gen_grupos;

/* ------------------------------------------------------------------------
 * Users. login is kept in upper case and is unique; senha holds the salted
 * hash text (or, in databases brought from the earlier program, the old
 * reversible form until the next login rewrites it); altera_senha 'S' makes
 * the next login go through the password change.
 * cod_grupo is not a foreign key; the program refuses to delete a group
 * that still has users (and deleting an empty one leaves its permissions).
 * ---------------------------------------------------------------------- */
CREATE TABLE usuario (
    cod_usuario   INTEGER      NOT NULL,
    cod_grupo     INTEGER,
    nome          VARCHAR(100),
    login         VARCHAR(60)  NOT NULL,
    senha         VARCHAR(255),
    altera_senha  VARCHAR(1)   DEFAULT 'N',
    CONSTRAINT pk_usuario PRIMARY KEY (cod_usuario),
    CONSTRAINT uq_usuario_login UNIQUE (login)
);

CREATE SEQUENCE gen_usuario;

CREATE INDEX ix_usuario_nome ON usuario (nome);

/* ------------------------------------------------------------------------
 * Guarded interface items. Filled by the installation and the update
 * scripts, never written by the program. cod_link stays within 1..99: the
 * permission tree identifies a node by the last two digits of its text.
 * cod_pai is the parent item (null for a top item); componente is the class
 * of the guarded control, name the control's name (or a bar item written as
 * "bar.Items[n]"), frm the form, in upper case; ordem orders siblings.
 * ---------------------------------------------------------------------- */
CREATE TABLE link (
    cod_link    INTEGER      NOT NULL,
    cod_pai     INTEGER,
    descricao   VARCHAR(100),
    componente  VARCHAR(60),
    name        VARCHAR(100),
    frm         VARCHAR(60),
    ordem       INTEGER,
    CONSTRAINT pk_link PRIMARY KEY (cod_link),
    CONSTRAINT ck_link_cod CHECK (cod_link BETWEEN 1 AND 99)
);

CREATE INDEX ix_link_cod_pai ON link (cod_pai);

/* ------------------------------------------------------------------------
 * Permissions: a row lets the members of a group use one guarded item.
 * At most one row per group and item. No foreign keys: deleting a group
 * leaves its permissions as they are, and the update scripts may rebuild
 * the link rows.
 * ---------------------------------------------------------------------- */
CREATE TABLE permissao (
    cod_permissao  INTEGER  NOT NULL,
    cod_grupo      INTEGER  NOT NULL,
    cod_link       INTEGER  NOT NULL,
    CONSTRAINT pk_permissao PRIMARY KEY (cod_permissao),
    CONSTRAINT uq_permissao_grupo_link UNIQUE (cod_grupo, cod_link)
);

CREATE SEQUENCE gen_permissao;

/* ------------------------------------------------------------------------
 * States. cod_uf is the two-digit state code that also begins every
 * municipality code; sigla_uf is the abbreviation (AL, SP ...).
 * ---------------------------------------------------------------------- */
CREATE TABLE estado (
    cod_uf        VARCHAR(2)   NOT NULL,
    descricao_uf  VARCHAR(60),
    sigla_uf      VARCHAR(2),
    CONSTRAINT pk_estado PRIMARY KEY (cod_uf),
    CONSTRAINT uq_estado_sigla UNIQUE (sigla_uf)
);

/* ------------------------------------------------------------------------
 * Municipalities. codigo_dv is the seven-digit code with check digit (the
 * key), codigo the six-digit code without it. The four stored columns are
 * in the order of the positional insert (codigo_dv, descricao, situacao,
 * codigo); the state, cod_uf, is the first two digits of the code.
 * ---------------------------------------------------------------------- */
CREATE TABLE municipio (
    codigo_dv   VARCHAR(10)  NOT NULL,
    descricao   VARCHAR(100),
    situacao    VARCHAR(10),
    codigo      VARCHAR(10),
    cod_uf      COMPUTED BY (CAST(SUBSTRING(COALESCE(codigo, codigo_dv) FROM 1 FOR 2) AS VARCHAR(2))),
    CONSTRAINT pk_municipio PRIMARY KEY (codigo_dv)
);

CREATE INDEX ix_municipio_codigo ON municipio (codigo);
CREATE INDEX ix_municipio_descricao ON municipio (descricao);

/* ------------------------------------------------------------------------
 * Health establishments / health units. cod_cnes_dv (seven characters) is
 * the key. cod_municipio holds the municipality either by its codigo (rows
 * of the establishment register) or by its codigo_dv (rows of the state's
 * health-unit list), so it carries no foreign key. ind_ceo: 'S' for a
 * dental speciality centre, 'N' otherwise.
 * ---------------------------------------------------------------------- */
CREATE TABLE estabelecimento_saude (
    cod_cnes_dv    VARCHAR(10)  NOT NULL,
    cod_cnes       VARCHAR(10),
    cod_municipio  VARCHAR(10),
    razao_social   VARCHAR(100),
    nome           VARCHAR(100),
    cod_siasus     VARCHAR(20),
    ind_ceo        VARCHAR(1),
    CONSTRAINT pk_estabelecimento_saude PRIMARY KEY (cod_cnes_dv)
);

CREATE INDEX ix_estab_saude_cod_municipio ON estabelecimento_saude (cod_municipio);
CREATE INDEX ix_estab_saude_cod_cnes ON estabelecimento_saude (cod_cnes);
CREATE INDEX ix_estab_saude_nome ON estabelecimento_saude (nome);

/* ------------------------------------------------------------------------
 * Station parameters: one row, codigo '1', per workstation database.
 * competencia is the open competence as MMAAAA (empty: station closed);
 * flg_centralizadora 'S' centralizing machine, 'N' auxiliary machine.
 * cod_cnes_dv is the station's health unit, cod_municipio the
 * municipality's codigo. cod_unidade and mun_res are the older names of
 * those two columns and are kept equal to them by a trigger, so either
 * name can be read or written.
 * ---------------------------------------------------------------------- */
CREATE TABLE parametro_usuario (
    codigo              VARCHAR(10)  NOT NULL,
    cod_cnes_dv         VARCHAR(10),
    nome                VARCHAR(60),
    competencia         VARCHAR(6),
    cod_municipio       VARCHAR(10),
    flg_centralizadora  VARCHAR(1),
    mfcontrole          VARCHAR(30),
    uf                  VARCHAR(2),
    tipo_orgao          VARCHAR(30),
    cnpj                VARCHAR(18),
    tip_municipio       VARCHAR(30),
    cod_unidade         VARCHAR(10),
    mun_res             VARCHAR(10),
    CONSTRAINT pk_parametro_usuario PRIMARY KEY (codigo)
);

/* ------------------------------------------------------------------------
 * Secretariat's contact data, one row with the code of the station
 * parameters row ('1'); joined with parametro_usuario on codigo.
 * ---------------------------------------------------------------------- */
CREATE TABLE parametro_endereco (
    codigo      VARCHAR(10)  NOT NULL,
    secretario  VARCHAR(60),
    endereco    VARCHAR(60),
    bairro      VARCHAR(40),
    cidade      VARCHAR(40),
    cep         VARCHAR(10),
    uf          VARCHAR(2),
    fone        VARCHAR(15),
    fax         VARCHAR(15),
    celular     VARCHAR(15),
    contato     VARCHAR(40),
    email       VARCHAR(60),
    home        VARCHAR(60),
    mfcontrole  VARCHAR(30),
    CONSTRAINT pk_parametro_endereco PRIMARY KEY (codigo)
);

/* ------------------------------------------------------------------------
 * Requisition critique switches (competence, municipality of residence and
 * five flags).
 * ---------------------------------------------------------------------- */
CREATE TABLE parametro_critica (
    codigo            VARCHAR(10)  NOT NULL,
    competencia       VARCHAR(6),
    mun_res           VARCHAR(10),
    flg_prontuario    VARCHAR(1),
    flg_nome          VARCHAR(1),
    flg_nascimento    VARCHAR(1),
    flg_sexo          VARCHAR(1),
    flg_procedimento  VARCHAR(1),
    CONSTRAINT pk_parametro_critica PRIMARY KEY (codigo)
);

/* ------------------------------------------------------------------------
 * Triggers
 * ---------------------------------------------------------------------- */
SET TERM ^ ;

/* Keys assigned by the database. A key given explicitly is kept; a
   generated key skips values already taken by such explicit rows. */
CREATE TRIGGER bi_usuario FOR usuario
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.cod_usuario IS NULL) THEN
    BEGIN
        NEW.cod_usuario = NEXT VALUE FOR gen_usuario;
        WHILE (EXISTS (SELECT 1 FROM usuario WHERE cod_usuario = NEW.cod_usuario)) DO
            NEW.cod_usuario = NEXT VALUE FOR gen_usuario;
    END
END^

CREATE TRIGGER bi_grupos FOR grupos
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.cod_grupo IS NULL) THEN
    BEGIN
        NEW.cod_grupo = NEXT VALUE FOR gen_grupos;
        WHILE (EXISTS (SELECT 1 FROM grupos WHERE cod_grupo = NEW.cod_grupo)) DO
            NEW.cod_grupo = NEXT VALUE FOR gen_grupos;
    END
END^

CREATE TRIGGER bi_permissao FOR permissao
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
    IF (NEW.cod_permissao IS NULL) THEN
    BEGIN
        NEW.cod_permissao = NEXT VALUE FOR gen_permissao;
        WHILE (EXISTS (SELECT 1 FROM permissao WHERE cod_permissao = NEW.cod_permissao)) DO
            NEW.cod_permissao = NEXT VALUE FOR gen_permissao;
    END
END^

/* cod_unidade / mun_res mirror cod_cnes_dv / cod_municipio: a write to
   either name reaches both; when both are written, cod_cnes_dv and
   cod_municipio win. */
CREATE TRIGGER biu_parametro_usuario FOR parametro_usuario
ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
BEGIN
    IF (INSERTING) THEN
    BEGIN
        IF (NEW.cod_cnes_dv IS NULL) THEN
            NEW.cod_cnes_dv = NEW.cod_unidade;
        IF (NEW.cod_municipio IS NULL) THEN
            NEW.cod_municipio = NEW.mun_res;
    END
    ELSE
    BEGIN
        IF (NEW.cod_unidade IS DISTINCT FROM OLD.cod_unidade
            AND NEW.cod_cnes_dv IS NOT DISTINCT FROM OLD.cod_cnes_dv) THEN
            NEW.cod_cnes_dv = NEW.cod_unidade;
        IF (NEW.mun_res IS DISTINCT FROM OLD.mun_res
            AND NEW.cod_municipio IS NOT DISTINCT FROM OLD.cod_municipio) THEN
            NEW.cod_municipio = NEW.mun_res;
    END
    NEW.cod_unidade = NEW.cod_cnes_dv;
    NEW.mun_res = NEW.cod_municipio;
END^

SET TERM ; ^

COMMIT;
