-- Barcodes the traceability service (ECOTRACE) hands out for each weighed side when a lot's
-- weighing is closed. Everything is kept as the service sent it (text); the date as dd/mm/yyyy.
-- Join key: carcaca_pesagem_ecotrace.id_carcaca_pesagem = carcaca_pesagem.id_carcaca_pesagem (no
-- foreign key: a re-opened lot may still reverse a carcass, and the barcode stays on record).

CREATE SEQUENCE vegra_pec.sq_carcaca_pesagem_ecotrace;

CREATE TABLE vegra_pec.carcaca_pesagem_ecotrace (
    id_carcaca_pesagem_ecotrace integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_carcaca_pesagem_ecotrace'),
    id_carcaca_pesagem          integer,
    codigo_barra                varchar(100),
    data_abate                  varchar(10),
    sequencial                  varchar(20),
    numero_lote_abate           varchar(40),
    tipo_selo                   varchar(40),
    peso_vivo                   varchar(20),
    peso_carcaca                varchar(20),
    peso_pagadoria              varchar(20),
    numero_lado                 varchar(5),
    data_hora                   timestamp NOT NULL DEFAULT localtimestamp
);
CREATE INDEX carcaca_pesagem_ecotrace_carcaca ON vegra_pec.carcaca_pesagem_ecotrace (id_carcaca_pesagem);

-- Sides of a closed lot's slaughter records for which the service handed out no barcode (it was
-- down or refused): kept with the closure so that the lot list can ask again for exactly these.
CREATE TABLE vegra_pec.lado_sem_codigo_barras (
    id_registro_abate integer NOT NULL,
    nr_lado           smallint NOT NULL CHECK (nr_lado IN (1, 2)),
    id_lote_abate     integer NOT NULL,
    data_hora         timestamp NOT NULL DEFAULT localtimestamp,
    PRIMARY KEY (id_registro_abate, nr_lado)
);
CREATE INDEX lado_sem_codigo_barras_lote ON vegra_pec.lado_sem_codigo_barras (id_lote_abate);
