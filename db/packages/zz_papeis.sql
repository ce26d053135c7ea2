-- Roles of the plant. vegra_user is the role a station's own connection takes after it connects
-- (SET ROLE); vegra_admin marks the users who may set up scales and readers. Roles belong to the
-- whole server, so they are created only when missing. This file runs after every other one so
-- that the grants reach every table, view, sequence and package of the station.
DO $$
BEGIN
    CREATE ROLE vegra_user NOLOGIN;
EXCEPTION WHEN duplicate_object OR unique_violation THEN
    NULL;
END $$;
DO $$
BEGIN
    CREATE ROLE vegra_admin NOLOGIN;
EXCEPTION WHEN duplicate_object OR unique_violation THEN
    NULL;
END $$;

DO $$
DECLARE
    s name;
BEGIN
    FOR s IN SELECT nspname FROM pg_namespace WHERE nspname LIKE 'vegra%' OR nspname LIKE 'pkg\_%' LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO vegra_user', s);
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO vegra_user', s);
        EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO vegra_user', s);
        EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO vegra_user', s);
    END LOOP;
END $$;

-- The rows private to a connection are reached only through their views (010_vegra_sessao.sql).
REVOKE ALL ON vegra.vegra_session_dados, vegra.clausula_in_dados, vegra_fis.inconsistencia_contabilizacao_dados
    FROM vegra_user;
-- Rights are read by the station, kept by the plant's administrators.
REVOKE INSERT, UPDATE, DELETE ON vegra.restricao_usuario, vegra.usuario_empresa FROM vegra_user;
-- Label layouts hold SQL that stations run: kept by the plant's administrators, never rewritten
-- from a station's session. Their use date goes through pkg_layout_exp.setar_data_utilizacao.
REVOKE INSERT, UPDATE, DELETE ON vegra_ven.layout_exp, vegra_ven.layout_exp_registro, vegra_ven.layout_exp_campo
    FROM vegra_user;
-- Logs of what was printed and exchanged are written, never rewritten, from a station's session.
REVOKE UPDATE, DELETE ON vegra_pec.reimpressao_etiqueta_abate, vegra_pcp.arquivos_grf_impressao,
    vegra_mat.integracao_log FROM vegra_user;
-- The services' passwords are read through vegra_mat.credencial_api only; their rows are kept by
-- the plant's administrators.
REVOKE ALL ON vegra_mat.integracao_api FROM vegra_user;
GRANT SELECT (id_integracao_api, nome, url, usuario) ON vegra_mat.integracao_api TO vegra_user;
