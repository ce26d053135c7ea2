-- pkg_vegra: the connection's current company and the user's record restrictions.
CREATE SCHEMA IF NOT EXISTS pkg_vegra;

-- The current company is kept per connection in a session setting.
CREATE OR REPLACE FUNCTION pkg_vegra.set_empresa(p_empresa numeric) RETURNS void
    LANGUAGE sql
AS $$
    SELECT set_config('vegra.empresa', coalesce(trunc(p_empresa)::bigint::text, ''), false);
$$;

-- Null until the connection has set a company.
CREATE OR REPLACE FUNCTION pkg_vegra.get_empresa() RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT nullif(current_setting('vegra.empresa', true), '')::integer;
$$;

-- 1 when the logged-in user may not insert (update, delete) records, else 0.
CREATE OR REPLACE FUNCTION pkg_vegra.get_no_insert() RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT coalesce((SELECT r.no_insert FROM vegra.restricao_usuario r WHERE r.usuario = session_user), 0)::integer;
$$;

CREATE OR REPLACE FUNCTION pkg_vegra.get_no_update() RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT coalesce((SELECT r.no_update FROM vegra.restricao_usuario r WHERE r.usuario = session_user), 0)::integer;
$$;

CREATE OR REPLACE FUNCTION pkg_vegra.get_no_delete() RETURNS integer
    LANGUAGE sql STABLE
AS $$
    SELECT coalesce((SELECT r.no_delete FROM vegra.restricao_usuario r WHERE r.usuario = session_user), 0)::integer;
$$;
