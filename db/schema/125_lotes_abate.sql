-- Slaughter lots and their pens. A lot is the part of a purchase order slaughtered on one day, in
-- the day's slaughter sequence; its pens hold received cattle (one received item per pen row).
--
-- Join keys: lote_abate.id_ordem_compra_gado = ordem_compra_gado.id_ordem_compra_gado;
-- lote_abate.id_destino_abate = destino_abate.id_destino_abate (outer: optional);
-- lote_abate.id_especie_graxa_macho / _femea = especie_gado.id_especie_gado (outer: optional);
-- lote_abate_curral.id_lote_abate = lote_abate.id_lote_abate;
-- lote_abate_curral.id_item_recebimento_gado = item_recebimento_gado.id_item_recebimento_gado.
-- The heads of a lot are the pen quantities of its pens whose items belong to receipts of the
-- lot's purchase order.
--
-- Two closures: data_fechamento closes the day's slaughter schedule (the plant may list only
-- lots of closed schedules); data_encerramento closes the lot's weighing (pkg_lote_abate).

CREATE SEQUENCE vegra_pec.sq_lote_abate;
CREATE SEQUENCE vegra_pec.sq_lote_abate_curral;

CREATE TABLE vegra_pec.lote_abate (
    id_lote_abate          integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_lote_abate'),
    id_ordem_compra_gado   integer NOT NULL REFERENCES vegra_pec.ordem_compra_gado,
    data                   date NOT NULL,           -- slaughter date
    sequencia              integer NOT NULL,        -- place in the day's slaughter sequence
    numero_lote            varchar(20) NOT NULL,    -- the number the operator knows the lot by
    observacoes            varchar(500),
    id_destino_abate       integer REFERENCES vegra_pec.destino_abate,
    data_inicio            timestamp,               -- weighing started
    data_fim               timestamp,               -- weighing totalled
    data_fechamento        timestamp,               -- slaughter schedule closed
    usuario_fechamento     varchar(60),
    data_encerramento      timestamp,               -- weighing closed
    usuario_encerramento   varchar(60),
    qtde_graxa_boi         integer NOT NULL DEFAULT 0, -- heads sent to rendering, male
    qtde_graxa_vaca        integer NOT NULL DEFAULT 0, -- and female
    id_especie_graxa_macho integer REFERENCES vegra_pec.especie_gado,
    id_especie_graxa_femea integer REFERENCES vegra_pec.especie_gado,
    rastreado              smallint NOT NULL DEFAULT 0, -- 1: traced cattle
    integral               smallint NOT NULL DEFAULT 1,
    situacao_lote          varchar(1) NOT NULL DEFAULT 'A',
    habilitado_ue          smallint NOT NULL DEFAULT 0, -- cattle eligible for the European Union
    data_liberacao_fat     timestamp,               -- released for invoicing: no re-opening
    id_lote_abate_integra  integer,                 -- created by the integration API: no re-opening
    id_lote_ecotrace       varchar(30),             -- the lot's number at the traceability service
    CHECK (qtde_graxa_boi >= 0 AND qtde_graxa_vaca >= 0)
);
CREATE INDEX lote_abate_data ON vegra_pec.lote_abate (data, sequencia);
CREATE INDEX lote_abate_ordem ON vegra_pec.lote_abate (id_ordem_compra_gado);
CREATE INDEX lote_abate_destino ON vegra_pec.lote_abate (id_destino_abate);
CREATE INDEX lote_abate_graxa_macho ON vegra_pec.lote_abate (id_especie_graxa_macho);
CREATE INDEX lote_abate_graxa_femea ON vegra_pec.lote_abate (id_especie_graxa_femea);

CREATE TABLE vegra_pec.lote_abate_curral (
    id_lote_abate_curral     integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_lote_abate_curral'),
    id_lote_abate            integer NOT NULL REFERENCES vegra_pec.lote_abate,
    id_item_recebimento_gado integer NOT NULL REFERENCES vegra_pec.item_recebimento_gado,
    numero_curral            varchar(20) NOT NULL,
    quantidade               integer NOT NULL CHECK (quantidade >= 0),
    quantidade_morto         integer NOT NULL DEFAULT 0,
    quantidade_rejeitado     integer NOT NULL DEFAULT 0,
    quantidade_emergencia    integer NOT NULL DEFAULT 0,
    observacao               varchar(500),
    situacao                 varchar(1) NOT NULL DEFAULT 'A',
    rastreado                smallint NOT NULL DEFAULT 0
);
CREATE INDEX lote_abate_curral_lote ON vegra_pec.lote_abate_curral (id_lote_abate);
CREATE INDEX lote_abate_curral_item ON vegra_pec.lote_abate_curral (id_item_recebimento_gado);
