-- Script do KORVA - 1.0.1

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
COMMIT;
