-- Rows that belong to one database connection only: the host's connection parameters
-- (vegra.vegra_session) and the value lists of IN clauses (vegra.clausula_in). Several stations
-- share the database, so a station must never read or delete another connection's rows.
--
-- Each table keeps its rows with the key of the connection that wrote them (column sessao, filled
-- by default), and the name the station uses is a view that shows only the current connection's
-- rows. The views are simple, so INSERT, UPDATE and DELETE go through them; a DELETE without a
-- condition removes only the current connection's rows. The key is the backend's process id
-- together with its start time, so a process id reused by a later connection never matches rows
-- left behind by an earlier one. Users are granted the views, never the tables behind them.

CREATE OR REPLACE FUNCTION vegra.sessao_atual() RETURNS text
    LANGUAGE sql STABLE
AS $$
    SELECT pg_backend_pid()::text || '@' || coalesce(extract(epoch FROM a.backend_start)::text, '')
      FROM pg_stat_activity a
     WHERE a.pid = pg_backend_pid()
$$;

-- Host connection parameters: name "*BDE*<key>", value, order.
CREATE TABLE vegra.vegra_session_dados (
    sessao  text NOT NULL DEFAULT vegra.sessao_atual(),
    name    varchar(200) NOT NULL,
    c_value varchar(4000),
    n_value numeric
);
CREATE INDEX vegra_session_dados_sessao ON vegra.vegra_session_dados (sessao, n_value);

CREATE VIEW vegra.vegra_session AS
    SELECT name, c_value, n_value
      FROM vegra.vegra_session_dados
     WHERE sessao = vegra.sessao_atual();

-- Value lists for IN clauses: rows under a key, the value in the column of its type.
CREATE TABLE vegra.clausula_in_dados (
    sessao   text NOT NULL DEFAULT vegra.sessao_atual(),
    chave    integer NOT NULL,
    numero   numeric,
    data     timestamp,
    caracter varchar(4000)
);
CREATE INDEX clausula_in_dados_sessao ON vegra.clausula_in_dados (sessao, chave);

CREATE VIEW vegra.clausula_in AS
    SELECT chave, numero, data, caracter
      FROM vegra.clausula_in_dados
     WHERE sessao = vegra.sessao_atual();

-- Rows of connections that ended without consuming them can never be seen again; this removes them.
-- It runs as its owner: other users' start times are hidden from an ordinary user, and a hidden
-- start time must not make a live connection look ended.
CREATE OR REPLACE FUNCTION vegra.limpa_sessoes_encerradas() RETURNS void
    LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
    WITH vivas AS (
        SELECT a.pid::text || '@' || coalesce(extract(epoch FROM a.backend_start)::text, '') AS sessao
          FROM pg_stat_activity a
    ), s AS (
        DELETE FROM vegra.vegra_session_dados d WHERE d.sessao NOT IN (SELECT sessao FROM vivas)
    )
    DELETE FROM vegra.clausula_in_dados d WHERE d.sessao NOT IN (SELECT sessao FROM vivas);
$$;
