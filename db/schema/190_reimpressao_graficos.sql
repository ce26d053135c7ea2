-- Second copies of carcass labels, and the graphics (GRF files) the label printers keep in their
-- memory.

-- The reprint dialog finds a carcass by its place in the day's slaughter of the company.
CREATE INDEX IF NOT EXISTS registro_abate_sequencia_dia
    ON vegra_pec.registro_abate (data_abate, codigo_empresa, sequencia_abate);

-- Every label printed again for a stored carcass, written once the label was sent.
CREATE SEQUENCE vegra_pec.sq_reimpressao_etiqueta_abate;
CREATE TABLE vegra_pec.reimpressao_etiqueta_abate (
    id_reimpressao_etiqueta_abate integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_reimpressao_etiqueta_abate'),
    id_carcaca_pesagem            integer NOT NULL REFERENCES vegra_pec.carcaca_pesagem ON DELETE CASCADE,
    codigo_empresa                integer,
    data_abate                    date,
    banda                         smallint NOT NULL DEFAULT 0, -- 0 whole carcass, 1 or 2 a half
    tipo_etiqueta                 varchar(1) NOT NULL CHECK (tipo_etiqueta IN ('P', 'C')), -- weighing, final class
    id_layout_exp                 integer,
    porta_impressao               varchar(255),
    usuario                       varchar(128) NOT NULL,
    estacao_trabalho              varchar(100),
    data_reimpressao              timestamp NOT NULL
);
CREATE INDEX reimpressao_etiqueta_abate_carcaca ON vegra_pec.reimpressao_etiqueta_abate (id_carcaca_pesagem);

-- Graphic packages, their files (the printer's graphic data as text) and the layouts that need them.
CREATE SEQUENCE vegra_pcp.sq_pacote_grf;
CREATE TABLE vegra_pcp.pacote_grf (
    id_pacote_grf integer PRIMARY KEY DEFAULT nextval('vegra_pcp.sq_pacote_grf'),
    descricao     varchar(100) NOT NULL
);

CREATE SEQUENCE vegra_pcp.sq_arquivos_grf;
CREATE TABLE vegra_pcp.arquivos_grf (
    id_arquivos_grf integer PRIMARY KEY DEFAULT nextval('vegra_pcp.sq_arquivos_grf'),
    id_pacote_grf   integer NOT NULL REFERENCES vegra_pcp.pacote_grf,
    nome_arquivo    varchar(255) NOT NULL,
    arquivo         text
);
CREATE INDEX arquivos_grf_pacote ON vegra_pcp.arquivos_grf (id_pacote_grf, id_arquivos_grf);

CREATE TABLE vegra_ven.layout_exp_grf (
    id_layout_exp integer NOT NULL REFERENCES vegra_ven.layout_exp,
    id_pacote_grf integer NOT NULL REFERENCES vegra_pcp.pacote_grf,
    PRIMARY KEY (id_layout_exp, id_pacote_grf)
);

-- One row per file sent to a printer.
CREATE SEQUENCE vegra_pcp.sq_arquivos_grf_impressao;
CREATE TABLE vegra_pcp.arquivos_grf_impressao (
    id_arquivos_grf_impressao integer PRIMARY KEY,
    id_arquivos_grf           integer NOT NULL REFERENCES vegra_pcp.arquivos_grf,
    descricao_pacote          varchar(100),
    nome_arquivo              varchar(255),
    data_impressao            timestamp NOT NULL,
    usuario_impressao         varchar(128) NOT NULL,
    estacao_trabalho          varchar(100),
    porta_impressao           varchar(255)
);
CREATE INDEX arquivos_grf_impressao_arquivo ON vegra_pcp.arquivos_grf_impressao (id_arquivos_grf);
