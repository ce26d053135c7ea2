-- pkg_layout_exp: bookkeeping of label and export layouts.
CREATE SCHEMA IF NOT EXISTS pkg_layout_exp;

-- Stamps the layout's last use with the server's clock. Stations may not write the layouts
-- themselves: this runs with its owner's rights, on this one column, with a fixed search path.
CREATE OR REPLACE FUNCTION pkg_layout_exp.setar_data_utilizacao(p_id_layout_exp numeric) RETURNS void
    LANGUAGE sql
    SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    UPDATE vegra_ven.layout_exp SET data_ultima_utilizacao = localtimestamp WHERE id_layout_exp = p_id_layout_exp;
$$;
