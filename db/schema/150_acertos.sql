-- Settlements with the cattle owners: a closed settlement (encerrado = 1, not cancelled)
-- includes lots whose weighing can then no longer be re-opened.
-- Join keys: acerto_lote.id_acerto = acerto.id_acerto; acerto_lote.id_lote_abate = lote_abate.id_lote_abate.

CREATE SEQUENCE vegra_pec.sq_acerto;
CREATE SEQUENCE vegra_pec.sq_acerto_lote;

CREATE TABLE vegra_pec.acerto (
    id_acerto      integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_acerto'),
    codigo_empresa integer NOT NULL REFERENCES vegra_fis.empresa,
    data_acerto    date NOT NULL DEFAULT current_date,
    encerrado      smallint NOT NULL DEFAULT 0,
    cancelado      smallint NOT NULL DEFAULT 0
);

CREATE TABLE vegra_pec.acerto_lote (
    id_acerto_lote integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_acerto_lote'),
    id_acerto      integer NOT NULL REFERENCES vegra_pec.acerto,
    id_lote_abate  integer NOT NULL REFERENCES vegra_pec.lote_abate,
    UNIQUE (id_acerto, id_lote_abate)
);
CREATE INDEX acerto_lote_lote ON vegra_pec.acerto_lote (id_lote_abate);
