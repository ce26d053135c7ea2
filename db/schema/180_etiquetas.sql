-- Label printing: the station's label-printer resolution, the slaughter registry's printed mark,
-- and the look-ups of the label parameters.

-- 1 = 203 dpi, 2 = 300 dpi, 3 = 600 dpi (text, as the plant's configuration stores it).
ALTER TABLE vegra_pcp.parametro_balanca ADD COLUMN IF NOT EXISTS resolucao_impressora_zebra varchar(1);

-- 1 = the final-classification labels of the carcass were printed.
ALTER TABLE vegra_pec.registro_abate ADD COLUMN IF NOT EXISTS imprimiu smallint DEFAULT 0;

-- The label parameter MAQUINA finds the station by its upper-cased name alone.
CREATE INDEX IF NOT EXISTS parametro_balanca_estacao_maiuscula ON vegra_pcp.parametro_balanca (upper(estacao));
