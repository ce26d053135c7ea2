-- The tape romaneio's summaries and reprints read a lot's carcasses by id range, its last
-- carcasses by id, and those whose tape line is still to print.
CREATE INDEX carcaca_pesagem_lote_id ON vegra_pec.carcaca_pesagem (id_lote_abate, id_carcaca_pesagem);
CREATE INDEX carcaca_pesagem_lote_nao_impresso ON vegra_pec.carcaca_pesagem (id_lote_abate, id_carcaca_pesagem)
    WHERE impresso = 0;
