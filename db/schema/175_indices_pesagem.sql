-- Indexes that keep the statements of one weighing as fast on years of history as on the first day.
-- (registro_abate by id_carcaca_pesagem is in 130_registros_abate.sql.)

-- The lot's slaughter records classified and still waiting for their carcass, oldest first: the
-- database links a new carcass to the first of them, per kind of station (classificado_dif).
CREATE INDEX registro_abate_lote_a_vincular
    ON vegra_pec.registro_abate (id_lote_abate, (coalesce(classificado_dif, 0)), data_classificacao,
                                 sequencia_classificacao, id_registro_abate)
    WHERE classificado = 1 AND id_carcaca_pesagem IS NULL;

-- Carcasses of a lot at an address (the chamber figures and the address list of a slaughter date)
-- and of a lot per species (the species expected next).
CREATE INDEX carcaca_pesagem_lote_endereco ON vegra_pec.carcaca_pesagem (id_lote_abate, id_endereco_almoxarifado);
CREATE INDEX carcaca_pesagem_lote_especie ON vegra_pec.carcaca_pesagem (id_lote_abate, id_especie_gado)
    WHERE peso1 > 0;

-- Carcasses still in stock at an address, per species (an address that may not mix products).
CREATE INDEX carcaca_pesagem_endereco_em_estoque
    ON vegra_pec.carcaca_pesagem (id_endereco_almoxarifado, id_especie_gado)
    WHERE data_baixa IS NULL AND id_endereco_almoxarifado IS NOT NULL;
