-- pkg_integracao_log: the log of the exchanges with outside services. Other files add their own
-- writers to the same schema, so each of them can be loaded alone.
CREATE SCHEMA IF NOT EXISTS pkg_integracao_log;

-- Stores one exchange of the plant integration service and returns the new row's id. A key
-- that is a number goes to chave, any other key (a date as dd/mm/yyyy) to chave_caracter, so a
-- replay reads it back as it was given.
CREATE OR REPLACE FUNCTION pkg_integracao_log.inserir_log(
    p_id_integracao_recurso       integer,
    p_identificador               varchar,
    p_chave                       varchar,
    p_situacao                    varchar,
    p_jsonenvio                   text,
    p_jsonretorno                 text,
    p_mensagemretorno             text,
    p_resolve_pendencia           integer,
    p_id_korbanelapi_contingencia integer) RETURNS integer
    LANGUAGE plpgsql
AS $$
DECLARE
    v_numero boolean := p_chave ~ '^-?[0-9]+(\.[0-9]+)?$';
    v_id     integer;
BEGIN
    INSERT INTO vegra_mat.integracao_log (id_integracao_recurso, identificador, chave, chave_caracter, situacao,
                                          json_envio, json_retorno, mensagem_retorno, resolve_pendencia,
                                          id_korbanelapi_contingencia)
    VALUES (nullif(p_id_integracao_recurso, 0), p_identificador,
            CASE WHEN v_numero THEN p_chave::numeric END,
            CASE WHEN NOT v_numero THEN p_chave END,
            p_situacao, p_jsonenvio, p_jsonretorno, p_mensagemretorno, coalesce(p_resolve_pendencia, 0),
            p_id_korbanelapi_contingencia)
    RETURNING id_integracao_log INTO v_id;
    RETURN v_id;
END $$;
