-- pkg_erro: the wording an operator reads for an error.
CREATE SCHEMA IF NOT EXISTS pkg_erro;

-- Takes the technical text of an error as the station reports it ("ERROR:  <SQLSTATE>: <message>"
-- with DETAIL and HINT lines) and returns a sentence for the operator. The common server errors
-- get a wording of their own; any other error gives its message without the technical prefix.
-- A text without that prefix (the station's own messages) comes back unchanged.
CREATE OR REPLACE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
    LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    v_texto    text := coalesce(p_mensagem, '');
    v_prefixo  text[];
    v_estado   text;
    v_mensagem text;
    v_detalhe  text;
    v_partes   text[];
BEGIN
    v_prefixo := regexp_match(split_part(v_texto, E'\n', 1),
                              '^\s*(?:ERROR|ERRO|FATAL|PANIC):\s+(?:([0-9A-Z]{5}):\s+)?(.*)$');
    IF v_prefixo IS NULL THEN
        IF v_texto ~* '(server closed the connection|no connection to the server|could not receive data from server|terminating connection)' THEN
            RETURN 'A conexão com o banco de dados foi perdida e a operação não foi concluída. '
                   || 'Repita-a: a estação volta a se conectar assim que o servidor responder.';
        END IF;
        RETURN v_texto;
    END IF;
    v_estado := v_prefixo[1];
    v_mensagem := v_prefixo[2];
    v_detalhe := (regexp_match(v_texto, E'\nDETAIL:\\s+([^\n]*)'))[1];

    IF v_estado = '23505' THEN
        v_partes := regexp_match(coalesce(v_detalhe, ''), '^Key \((.*)\)=\((.*)\) already exists');
        IF v_partes IS NOT NULL THEN
            RETURN format('Registro duplicado: já existe um registro com %s = %s.', upper(v_partes[1]), v_partes[2]);
        END IF;
        RETURN 'Registro duplicado: já existe um registro com estes dados.';
    ELSIF v_estado = '23P01' AND v_mensagem ~ 'carcaca_pesagem_numeros_distintos' THEN
        RETURN 'Número de carcaça já usado neste lote por outra carcaça. Nada foi gravado; tente novamente.';
    ELSIF v_estado = '23503' THEN
        IF v_mensagem ~ '^update or delete on table' THEN
            v_partes := regexp_match(v_mensagem, 'on table "([^"]*)"$');
            RETURN 'O registro não pode ser excluído nem alterado: existem registros que dependem dele'
                   || coalesce(format(' (%s)', upper(v_partes[1])), '') || '.';
        END IF;
        v_partes := regexp_match(coalesce(v_detalhe, ''), '^Key \((.*)\)=\((.*)\) is not present in table "([^"]*)"');
        IF v_partes IS NOT NULL THEN
            RETURN format('Registro relacionado não encontrado: %s = %s não existe em %s.',
                          upper(v_partes[1]), v_partes[2], upper(v_partes[3]));
        END IF;
        RETURN 'Registro relacionado não encontrado: verifique os códigos informados.';
    ELSIF v_estado = '23502' THEN
        v_partes := regexp_match(v_mensagem, 'column "([^"]*)"');
        RETURN 'Campo obrigatório não informado' || coalesce(': ' || upper(v_partes[1]), '') || '.';
    ELSIF v_estado = '55P03' THEN
        RETURN 'O registro está em uso por outro usuário. Aguarde um instante e tente novamente.';
    ELSIF v_estado = '57014' AND v_mensagem ~* 'timeout' THEN
        RETURN 'O tempo de espera pelo banco de dados se esgotou. Tente novamente.';
    ELSIF v_estado = '40P01' THEN
        RETURN 'A operação conflitou com a de outro usuário. Tente novamente.';
    ELSIF v_estado LIKE '08%' OR v_estado IN ('57P01', '57P02', '57P03') THEN
        RETURN 'A conexão com o banco de dados foi perdida e a operação não foi concluída. '
                   || 'Repita-a: a estação volta a se conectar assim que o servidor responder.';
    END IF;
    RETURN v_mensagem;
END;
$$;
