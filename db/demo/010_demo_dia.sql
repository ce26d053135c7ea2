-- The demo plant is always "today": its lots are dated with the server's current date when the
-- database is loaded, and vegra_pec.demo_move_to_today() moves every date of the demo forward by
-- the days that passed since (run it each time the demo starts).
CREATE TABLE vegra.demo_dia (
    dia date NOT NULL
);

-- Moves the demo's dates to today; returns the number of days moved (0 when already today).
CREATE OR REPLACE FUNCTION vegra_pec.demo_move_to_today() RETURNS integer
    LANGUAGE plpgsql
AS $$
DECLARE
    v_dias integer;
    v_intervalo interval;
BEGIN
    SELECT current_date - d.dia INTO v_dias FROM vegra.demo_dia d FOR UPDATE;
    IF v_dias IS NULL OR v_dias = 0 THEN
        RETURN 0;
    END IF;
    v_intervalo := make_interval(days => v_dias);
    UPDATE vegra_pec.lote_abate
       SET data = data + v_dias,
           data_inicio = data_inicio + v_intervalo,
           data_fim = data_fim + v_intervalo,
           data_fechamento = data_fechamento + v_intervalo,
           data_encerramento = data_encerramento + v_intervalo,
           data_liberacao_fat = data_liberacao_fat + v_intervalo;
    UPDATE vegra_pec.ordem_compra_gado
       SET data_emissao = data_emissao + v_dias,
           data_abate = data_abate + v_dias;
    UPDATE vegra_pec.recebimento_gado
       SET data_emissao = data_emissao + v_dias,
           data_embarque = data_embarque + v_intervalo,
           data_chegada = data_chegada + v_intervalo,
           data_fechamento = data_fechamento + v_intervalo;
    UPDATE vegra_pec.registro_abate
       SET data_abate = data_abate + v_dias,
           data_classificacao = data_classificacao + v_intervalo,
           data_class_banda_b = data_class_banda_b + v_intervalo;
    UPDATE vegra.demo_dia SET dia = current_date;
    RETURN v_dias;
END;
$$;
