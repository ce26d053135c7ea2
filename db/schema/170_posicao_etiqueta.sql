-- Label positions: one row per label printed for a carcass half that is placed in stock, kept
-- while the piece hangs in its chamber. The station reads them through vegra.v_posicao_etiqueta to
-- know how many pieces an address already holds.
--
-- Columns of vegra.posicao_etiqueta_dados (and of the view):
--   id_posicao_etiqueta  key (vegra.sq_posicao_etiqueta)
--   id_carcaca_pesagem   the carcass the label belongs to (vegra_pec.carcaca_pesagem); the rows go
--                        with the carcass when a reversal deletes it
--   banda                1 first half (banda A), 2 second half (banda B)
--   tipo                 G label of a carcass weighed on the line; other letters for labels of
--                        pieces cut later (quarters, boxes), which an address of carcasses ignores
--   cancelada            1 when the label was cancelled (reprinted, reversed)
--   liberada_saida       1 when the piece was released to leave the chamber
--   data_abate           slaughter date of the carcass's lot
--   data_registro        when the position was recorded
--
-- A piece occupies its carcass's address (carcaca_pesagem.id_endereco_almoxarifado) while its
-- label is of type G, not cancelled, not released, and from the last 30 days. Only those rows sit in
-- the partial index below, so counting an address stays as fast with years of labels as with one day.

CREATE SEQUENCE vegra.sq_posicao_etiqueta;

CREATE TABLE vegra.posicao_etiqueta_dados (
    id_posicao_etiqueta integer PRIMARY KEY DEFAULT nextval('vegra.sq_posicao_etiqueta'),
    id_carcaca_pesagem  integer NOT NULL REFERENCES vegra_pec.carcaca_pesagem ON DELETE CASCADE,
    banda               smallint NOT NULL CHECK (banda IN (1, 2)),
    tipo                varchar(1) NOT NULL DEFAULT 'G',
    cancelada           smallint NOT NULL DEFAULT 0,
    liberada_saida      smallint NOT NULL DEFAULT 0,
    data_abate          date NOT NULL,
    data_registro       timestamp NOT NULL DEFAULT localtimestamp
);
CREATE INDEX posicao_etiqueta_carcaca ON vegra.posicao_etiqueta_dados (id_carcaca_pesagem);
-- The pieces in stock of the first half, by slaughter date (the occupation of an address).
CREATE INDEX posicao_etiqueta_em_estoque ON vegra.posicao_etiqueta_dados (data_abate, id_carcaca_pesagem)
    WHERE tipo = 'G' AND banda = 1 AND cancelada = 0 AND liberada_saida = 0;

CREATE VIEW vegra.v_posicao_etiqueta AS
    SELECT p.id_posicao_etiqueta, p.id_carcaca_pesagem, p.banda, p.tipo, p.cancelada, p.liberada_saida,
           p.data_abate, p.data_registro
      FROM vegra.posicao_etiqueta_dados p;
