-- The plant's configuration row and the per-user rights the station asks the database about.

-- One row of plant-wide settings, read column by column (ValorConfiguracao).
CREATE TABLE vegra.config_vegra (
    id_config_vegra         integer PRIMARY KEY DEFAULT 1 CHECK (id_config_vegra = 1),
    utiliza_rastreabilidade smallint NOT NULL DEFAULT 0, -- 0 no traceability, 1 traceability
    gerar_estoque_abate     varchar(1),                  -- stock generation mode: P, E, A or X
    arquivo_balanca         varchar(260),                -- path of the scale file; empty = direct mode
    layout_pesagem_carcaca  varchar(30)                  -- tape layout code of the weighing report
);

-- Restrictions of a database user (the login, session_user): 1 = may not insert, change or
-- delete records in the station's screens. A user without a row has no restriction.
CREATE TABLE vegra.restricao_usuario (
    usuario   name PRIMARY KEY,
    no_insert smallint NOT NULL DEFAULT 0,
    no_update smallint NOT NULL DEFAULT 0,
    no_delete smallint NOT NULL DEFAULT 0
);

-- Companies a database user may work for; a null company means every company.
CREATE TABLE vegra.usuario_empresa (
    usuario        name NOT NULL,
    codigo_empresa integer
);
CREATE UNIQUE INDEX usuario_empresa_chave ON vegra.usuario_empresa (usuario, codigo_empresa) NULLS NOT DISTINCT;
