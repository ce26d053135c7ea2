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
