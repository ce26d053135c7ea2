-- pkg_quarteio: the virtual quartering of a carcass. A plant that hangs quarters at slaughter
-- keeps, besides the stock entry of each half (carcaca_pesagem.sequencial_conta_corrente1/2), one
-- stock entry per quarter, linked to the carcass by conta_corrente_produto.id_carcaca_pesagem and
-- referred to by neither half. Nothing here commits: the station's step owns the transaction.
CREATE SCHEMA IF NOT EXISTS pkg_quarteio;

-- Undoes the virtual quartering of a carcass: removes its quarters' stock entries and leaves the
-- halves' entries to whoever removes the halves. p_banda 0 takes the whole carcass, the only
-- quartering a reversal undoes (the quarter entries do not say which half they came from).
-- Returns how many entries went.
CREATE OR REPLACE FUNCTION pkg_quarteio.estorna_quart_pesagem_carcaca(p_id_carcaca_pesagem integer,
                                                                      p_banda integer DEFAULT 0) RETURNS integer
    LANGUAGE plpgsql
AS $$
DECLARE
    v_removidas integer;
BEGIN
    IF coalesce(p_banda, 0) <> 0 THEN
        RAISE EXCEPTION 'O quarteio da carcaça % só é estornado inteiro (banda 0), não a banda %.',
            p_id_carcaca_pesagem, p_banda;
    END IF;
    DELETE FROM vegra_ven.conta_corrente_produto cc
     WHERE cc.id_carcaca_pesagem = p_id_carcaca_pesagem
       AND NOT EXISTS (SELECT 1
                         FROM vegra_pec.carcaca_pesagem c
                        WHERE c.sequencial_conta_corrente1 = cc.sequencial_conta_corrente
                           OR c.sequencial_conta_corrente2 = cc.sequencial_conta_corrente);
    GET DIAGNOSTICS v_removidas = ROW_COUNT;
    RETURN v_removidas;
END;
$$;
