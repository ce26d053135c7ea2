-- Label and export layouts: the layout row itself. Its records and fields, and the printer
-- graphics it needs, come with the label printing.
CREATE TABLE vegra_ven.layout_exp (
    id_layout_exp          integer PRIMARY KEY,
    descricao              varchar(100),
    prefixo                varchar(30),
    extensao               varchar(10),
    tipo                   varchar(10),
    id_idioma              integer,
    sql                    text,         -- the layout's data query, with :NAME parameters
    ativo                  smallint,     -- 1 active
    novo_layout            smallint,     -- 1 = ZPL layout, else field-list layout
    layout_etiqueta        text,         -- ZPL for 203 dpi
    layout_etiqueta_300dpi text,
    layout_etiqueta_600dpi text,
    data_ultima_utilizacao timestamp     -- stamped by pkg_layout_exp.setar_data_utilizacao
);

-- Field-list layouts: records (output lines) of a layout, and the fields of each record.
CREATE SEQUENCE vegra_ven.sq_layout_exp_registro;
CREATE SEQUENCE vegra_ven.sq_layout_exp_campo;

CREATE TABLE vegra_ven.layout_exp_registro (
    id_layout_exp_registro integer PRIMARY KEY DEFAULT nextval('vegra_ven.sq_layout_exp_registro'),
    id_layout_exp          integer NOT NULL REFERENCES vegra_ven.layout_exp,
    ordem                  integer,
    fixo                   smallint      -- 1 = fixed-width record (fields padded to their size)
);
-- A layout's records in order.
CREATE INDEX layout_exp_registro_layout ON vegra_ven.layout_exp_registro (id_layout_exp, ordem);

CREATE TABLE vegra_ven.layout_exp_campo (
    id_layout_exp_campo    integer PRIMARY KEY DEFAULT nextval('vegra_ven.sq_layout_exp_campo'),
    id_layout_exp_registro integer NOT NULL REFERENCES vegra_ven.layout_exp_registro,
    ordem                  integer,
    nome                   varchar(60),
    tipo                   varchar(1),   -- V column value, U column value as hex UTF-16LE, else constant
    conteudo               varchar(4000), -- the constant, or the data query's column name
    formato                varchar(60),  -- Oracle TO_CHAR mask of a number or date column
    tamanho                integer,      -- width in a fixed record
    elimina_espaco_vazio   smallint      -- 1 = trim instead of padding
);
-- A record's fields in order.
CREATE INDEX layout_exp_campo_registro ON vegra_ven.layout_exp_campo (id_layout_exp_registro, ordem);
