-- The credentials of an outside service. A station's role does not read integracao_api.senha
-- itself (zz_papeis.sql): it asks for the one service it talks to, by name or by id, here.
CREATE OR REPLACE FUNCTION vegra_mat.credencial_api(p_nome text, p_id integer)
    RETURNS TABLE (usuario text, senha text, url text)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
AS $$
    -- By name only when no id is given; by id whatever the name.
    SELECT a.usuario::text, a.senha::text, a.url::text
      FROM vegra_mat.integracao_api a
     WHERE (coalesce(p_id, 0) = 0 AND upper(a.nome) = p_nome)
        OR a.id_integracao_api = p_id
     ORDER BY a.id_integracao_api
     LIMIT 1
$$;
