-- pkg_integracao_log.inserir_log_ecotrace: one row of the integration log for an exchange with the
-- traceability service. The station calls it on a connection of its own, so the row stays even
-- when the action that made the exchange is rolled back. It never commits.
CREATE SCHEMA IF NOT EXISTS pkg_integracao_log;

-- datahora comes as the station's local time "dd/mm/yyyy  hh:mm:ss"; an unreadable one is the
-- server's time. A resource id of 0 (none found) is stored as null.
CREATE OR REPLACE FUNCTION pkg_integracao_log.inserir_log_ecotrace(
    p_id_integracao_recurso integer,
    p_datahora              text,
    p_identificador         text,
    p_chave                 integer,
    p_situacao              text,
    p_json_envio            text,
    p_json_retorno          text,
    p_mensagem_retorno      text) RETURNS integer
    LANGUAGE plpgsql
AS $$
DECLARE
    v_data_hora timestamp;
    v_id        integer;
BEGIN
    BEGIN
        v_data_hora := to_timestamp(p_datahora, 'DD/MM/YYYY HH24:MI:SS')::timestamp;
    EXCEPTION WHEN others THEN
        v_data_hora := localtimestamp;
    END;
    INSERT INTO vegra_mat.integracao_log (id_integracao_recurso, data_hora, identificador, chave, situacao,
                                          json_envio, json_retorno, mensagem_retorno)
    VALUES (nullif(p_id_integracao_recurso, 0), coalesce(v_data_hora, localtimestamp),
            left(p_identificador, 200), p_chave, left(p_situacao, 30), p_json_envio, p_json_retorno,
            p_mensagem_retorno)
    RETURNING id_integracao_log INTO v_id;
    RETURN v_id;
END;
$$;
