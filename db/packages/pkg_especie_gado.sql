-- pkg_especie_gado: the species text of a purchase order's cattle, as lists and reports show it.
CREATE SCHEMA IF NOT EXISTS pkg_especie_gado;

-- The species of the animals received for the order, each once, by description, separated by
-- ", ". With a lot, only the animals in the lot's pens; with a farm, only the receipts from that
-- farm. Null when no animal matches.
CREATE OR REPLACE FUNCTION pkg_especie_gado.especie_gado(p_id_ordem_compra_gado numeric, p_id_lote_abate numeric,
                                                         p_id_propriedade_rural numeric DEFAULT NULL)
    RETURNS text
    LANGUAGE plpgsql STABLE
AS $$
BEGIN
    RETURN (SELECT string_agg(DISTINCT eg.descricao, ', ' ORDER BY eg.descricao)
              FROM vegra_pec.recebimento_gado r
              JOIN vegra_pec.item_recebimento_gado i ON i.id_recebimento_gado = r.id_recebimento_gado
              JOIN vegra_pec.especie_gado eg ON eg.id_especie_gado = i.id_especie_gado
             WHERE r.id_ordem_compra_gado = p_id_ordem_compra_gado::integer
               AND (p_id_propriedade_rural IS NULL OR r.id_propriedade_rural = p_id_propriedade_rural::integer)
               AND (p_id_lote_abate IS NULL
                    OR EXISTS (SELECT 1
                                 FROM vegra_pec.lote_abate_curral lc
                                WHERE lc.id_item_recebimento_gado = i.id_item_recebimento_gado
                                  AND lc.id_lote_abate = p_id_lote_abate::integer)));
END;
$$;
