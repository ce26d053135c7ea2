-- Stand-alone functions of the vegra schema.

-- The connection's national settings: dates are written year first and read day first, as the
-- plant's operators type them.
CREATE OR REPLACE FUNCTION vegra.set_nls_parameters() RETURNS void
    LANGUAGE sql
AS $$
    SELECT set_config('DateStyle', 'ISO, DMY', false);
$$;

-- 1 when the logged-in user may work for the company: a row for the user and that company, or
-- for the user and every company (null); a superuser may work for every company.
CREATE OR REPLACE FUNCTION vegra.permissao_empresa(p_codigo_empresa numeric) RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT CASE
               WHEN EXISTS (SELECT 1 FROM pg_roles r WHERE r.rolname = session_user AND r.rolsuper) THEN 1
               WHEN EXISTS (SELECT 1
                              FROM vegra.usuario_empresa u
                             WHERE u.usuario = session_user
                               AND (u.codigo_empresa = p_codigo_empresa OR u.codigo_empresa IS NULL)) THEN 1
               ELSE 0
           END;
$$;

-- The digits of a text, in order ('12.345.678/0001-90' gives '12345678000190').
CREATE OR REPLACE FUNCTION vegra.so_numero(p_texto text) RETURNS text
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT regexp_replace(p_texto, '[^0-9]', '', 'g');
$$;
