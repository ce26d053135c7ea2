-- pkg_carcaca_pesagem: the database side of weighing a carcass. Nothing here commits: the station's
-- action owns the transaction.
--
-- The lot lock. Every transaction that stores a new carcass of a lot holds a transaction-level
-- advisory lock on (kLockCarcaca, id_lote_abate) from the moment it computes the carcass numbers
-- (trava_lote_carcaca) until it commits or rolls back. Stations weighing the same lot therefore
-- number and link their carcasses one after the other; other lots are not held up.
--
-- The slaughter record of a new carcass. After a carcass record is inserted, the database links it
-- to the oldest slaughter record of its lot that waits for a carcass:
--   registro_abate.id_lote_abate = the carcass's lot, classificado = 1, id_carcaca_pesagem null,
--   coalesce(classificado_dif, 0) = terminal_dif of the inserting station (its
--   vegra_pcp.parametro_balanca row for the lot's company, matched on upper(trim(estacao)) =
--   upper(trim(nome_terminal)); 0 without a row),
--   the oldest by data_classificacao, sequencia_classificacao, id_registro_abate.
-- It takes the lot lock first, so two stations never link the same record; without a waiting
-- record nothing happens. Deleting the carcass frees its record (the foreign key sets it null).
-- A transaction that stores a carcass for a slaughter record it links itself (a rendering carcass,
-- gera_carcaca_graxaria) sets vegra.vincula_registro_abate to '0' (set_config(..., true)) around
-- that insert, so that the line's next record is not taken as well.
CREATE SCHEMA IF NOT EXISTS pkg_carcaca_pesagem;

-- First key of the lot lock: fixed, so that no other use of advisory locks meets it.
CREATE OR REPLACE FUNCTION pkg_carcaca_pesagem.chave_trava_lote() RETURNS integer
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT 73170401
$$;

-- Holds the lot lock until the end of the caller's transaction, waiting while another holds it: at
-- most p_espera_ms milliseconds when given (a station whose network dropped while it held the lock
-- must not hold up the others until the server notices), after which it fails with a message and
-- the caller stores nothing. The caller's own lock_timeout is left as it was.
DROP FUNCTION IF EXISTS pkg_carcaca_pesagem.trava_lote_carcaca(integer);
CREATE OR REPLACE FUNCTION pkg_carcaca_pesagem.trava_lote_carcaca(p_id_lote_abate integer,
                                                                  p_espera_ms integer DEFAULT NULL) RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_anterior text := current_setting('lock_timeout');
    v_numero_lote vegra_pec.lote_abate.numero_lote%TYPE;
BEGIN
    IF p_id_lote_abate IS NULL THEN
        RETURN;
    END IF;
    IF p_espera_ms IS NULL THEN
        PERFORM pg_advisory_xact_lock(pkg_carcaca_pesagem.chave_trava_lote(), p_id_lote_abate);
        RETURN;
    END IF;
    PERFORM set_config('lock_timeout', greatest(p_espera_ms, 1) || 'ms', true);
    BEGIN
        PERFORM pg_advisory_xact_lock(pkg_carcaca_pesagem.chave_trava_lote(), p_id_lote_abate);
    EXCEPTION WHEN lock_not_available THEN
        PERFORM set_config('lock_timeout', v_anterior, true);
        SELECT l.numero_lote INTO v_numero_lote FROM vegra_pec.lote_abate l WHERE l.id_lote_abate = p_id_lote_abate;
        RAISE EXCEPTION 'Outra estação está gravando no Lote %. Nada foi gravado: aguarde um instante e tente novamente.',
            coalesce(v_numero_lote, p_id_lote_abate::text);
    END;
    PERFORM set_config('lock_timeout', v_anterior, true);
END;
$$;

-- The species expected next on the line: the first species of the lot's pens (in the order the
-- pens were given to the lot) that still has more heads in the pens than carcasses weighed in the
-- lot (a carcass record with a first weight is one head); null when every species is weighed.
CREATE OR REPLACE FUNCTION pkg_carcaca_pesagem.atualiza_genero_abate(p_id_lote_abate integer) RETURNS integer
    LANGUAGE plpgsql STABLE
AS $$
BEGIN
    RETURN (
        SELECT r.id_especie_gado
          FROM (SELECT i.id_especie_gado, sum(lc.quantidade) AS cabecas,
                       min(lc.id_lote_abate_curral) AS primeiro_curral, min(i.id_item_recebimento_gado) AS primeiro_item
                  FROM vegra_pec.lote_abate_curral lc
                  JOIN vegra_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = lc.id_item_recebimento_gado
                 WHERE lc.id_lote_abate = p_id_lote_abate
                 GROUP BY i.id_especie_gado) r
         WHERE r.cabecas > (SELECT count(*)
                              FROM vegra_pec.carcaca_pesagem c
                             WHERE c.id_lote_abate = p_id_lote_abate
                               AND c.id_especie_gado = r.id_especie_gado
                               AND c.peso1 > 0)
         ORDER BY r.primeiro_curral, r.primeiro_item
         LIMIT 1);
END;
$$;

-- AFTER INSERT on vegra_pec.carcaca_pesagem: links the new carcass to its slaughter record.
CREATE OR REPLACE FUNCTION pkg_carcaca_pesagem.vincula_registro_abate() RETURNS trigger
    LANGUAGE plpgsql
AS $$
DECLARE
    v_dif smallint;
    v_registro integer;
BEGIN
    IF coalesce(current_setting('vegra.vincula_registro_abate', true), '') = '0' THEN
        RETURN NULL;
    END IF;
    SELECT coalesce(max(pb.terminal_dif), 0) INTO v_dif
      FROM vegra_pec.lote_abate l
      JOIN vegra_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
      JOIN vegra_pcp.parametro_balanca pb ON pb.codigo_empresa = o.codigo_empresa
                                         AND upper(trim(pb.estacao)) = upper(trim(NEW.nome_terminal))
     WHERE l.id_lote_abate = NEW.id_lote_abate;

    -- Records only ever leave the waiting set under the lot lock, so a lot with none waiting needs
    -- no lock (a bulk load of history takes none).
    IF NOT EXISTS (SELECT 1
                     FROM vegra_pec.registro_abate r
                    WHERE r.id_lote_abate = NEW.id_lote_abate
                      AND r.classificado = 1
                      AND r.id_carcaca_pesagem IS NULL
                      AND coalesce(r.classificado_dif, 0) = v_dif) THEN
        RETURN NULL;
    END IF;
    PERFORM pkg_carcaca_pesagem.trava_lote_carcaca(NEW.id_lote_abate);

    -- Looked at again after the lock: a station that held it may have linked the oldest meanwhile.
    -- The update re-checks the record, which an upstream station may be changing at the same time.
    LOOP
        SELECT r.id_registro_abate INTO v_registro
          FROM vegra_pec.registro_abate r
         WHERE r.id_lote_abate = NEW.id_lote_abate
           AND r.classificado = 1
           AND r.id_carcaca_pesagem IS NULL
           AND coalesce(r.classificado_dif, 0) = v_dif
         ORDER BY r.data_classificacao, r.sequencia_classificacao, r.id_registro_abate
         LIMIT 1;
        EXIT WHEN v_registro IS NULL;
        UPDATE vegra_pec.registro_abate
           SET id_carcaca_pesagem = NEW.id_carcaca_pesagem
         WHERE id_registro_abate = v_registro
           AND classificado = 1
           AND id_carcaca_pesagem IS NULL;
        EXIT WHEN FOUND;
    END LOOP;
    RETURN NULL;
END;
$$;

DROP TRIGGER IF EXISTS carcaca_pesagem_vincula_registro_abate ON vegra_pec.carcaca_pesagem;
CREATE TRIGGER carcaca_pesagem_vincula_registro_abate
    AFTER INSERT ON vegra_pec.carcaca_pesagem
    FOR EACH ROW EXECUTE FUNCTION pkg_carcaca_pesagem.vincula_registro_abate();

-- BEFORE INSERT, and before an UPDATE that changes a weight, a number or the lot, on
-- vegra_pec.carcaca_pesagem: a lot whose weighing is closed takes no carcass and no weight, from
-- this station or any other. The lot row is read FOR SHARE: storing a carcass and closing the lot
-- (which locks the row for update) wait for each other, so nothing is stored in a lot after the
-- closing that a station saw as open.
CREATE OR REPLACE FUNCTION pkg_carcaca_pesagem.guarda_lote_aberto() RETURNS trigger
    LANGUAGE plpgsql
AS $$
DECLARE
    v_numero_lote      vegra_pec.lote_abate.numero_lote%TYPE;
    v_data_encerramento vegra_pec.lote_abate.data_encerramento%TYPE;
BEGIN
    SELECT l.numero_lote, l.data_encerramento INTO v_numero_lote, v_data_encerramento
      FROM vegra_pec.lote_abate l
     WHERE l.id_lote_abate = NEW.id_lote_abate
       FOR SHARE;
    IF v_data_encerramento IS NOT NULL THEN
        RAISE EXCEPTION 'A pesagem do Lote % está encerrada: a carcaça não foi gravada.', v_numero_lote;
    END IF;
    RETURN NEW;
END;
$$;

DROP TRIGGER IF EXISTS carcaca_pesagem_guarda_lote_aberto ON vegra_pec.carcaca_pesagem;
CREATE TRIGGER carcaca_pesagem_guarda_lote_aberto
    BEFORE INSERT ON vegra_pec.carcaca_pesagem
    FOR EACH ROW EXECUTE FUNCTION pkg_carcaca_pesagem.guarda_lote_aberto();
DROP TRIGGER IF EXISTS carcaca_pesagem_guarda_lote_aberto_pesos ON vegra_pec.carcaca_pesagem;
CREATE TRIGGER carcaca_pesagem_guarda_lote_aberto_pesos
    BEFORE UPDATE OF id_lote_abate, carcaca1, carcaca2, peso1, peso2 ON vegra_pec.carcaca_pesagem
    FOR EACH ROW
    WHEN (NEW.id_lote_abate IS DISTINCT FROM OLD.id_lote_abate OR NEW.carcaca1 IS DISTINCT FROM OLD.carcaca1
          OR NEW.carcaca2 IS DISTINCT FROM OLD.carcaca2 OR NEW.peso1 IS DISTINCT FROM OLD.peso1
          OR NEW.peso2 IS DISTINCT FROM OLD.peso2)
    EXECUTE FUNCTION pkg_carcaca_pesagem.guarda_lote_aberto();

-- Stores the carcass of an animal sent to rendering for its slaughter record (read from its badge)
-- and links that record, in the caller's transaction. A rendering animal is not weighed: both
-- weights are 0, never an estimate. It is stored as condemned (condenado = 1): that is how the
-- station's carcass list and lot reports show a carcass without weights, and how the lot's totals
-- count it as one head sent to rendering.
--
-- Under the lot lock the carcass takes the lot's next numbers, as a weighed carcass does: the
-- numbers the station passes are the ones it showed, which another station may have used since.
-- The slaughter record must be of this lot and still without a carcass; otherwise nothing is stored
-- and the exception says why. The record is linked here, so the insert does not link the line's
-- next record as well (vegra.vincula_registro_abate is '0' around the insert only).
-- Returns the new carcass's id.
CREATE OR REPLACE FUNCTION pkg_carcaca_pesagem.gera_carcaca_graxaria(
    p_id_especie_gado        integer,
    p_codigo_empresa         integer,
    p_carcaca1               integer,
    p_carcaca2               integer,
    p_id_qualidade_carcaca   integer,
    p_id_tipificacao_gado    integer,
    p_id_lote_abate          integer,
    p_id_tipificacao_carcaca integer,
    p_id_endereco            integer,
    p_id_registro_abate      integer,
    p_nome_terminal          varchar) RETURNS integer
    LANGUAGE plpgsql
AS $$
DECLARE
    -- As long as a weighing station waits for the lot lock.
    c_espera_trava_ms constant integer := 5000;
    v_empresa_lote   integer;
    v_lote_registro  integer;
    v_carcaca_atual  integer;
    v_maior          integer;
    v_almoxarifado   integer;
    v_id             integer;
    v_vincula        text;
BEGIN
    IF p_id_lote_abate IS NULL OR p_id_registro_abate IS NULL THEN
        RAISE EXCEPTION 'Lote e registro de abate são obrigatórios para gravar a carcaça de graxaria.';
    END IF;
    SELECT o.codigo_empresa INTO v_empresa_lote
      FROM vegra_pec.lote_abate l
      JOIN vegra_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
     WHERE l.id_lote_abate = p_id_lote_abate;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Lote de abate % não encontrado.', p_id_lote_abate;
    END IF;
    IF p_codigo_empresa IS NOT NULL AND v_empresa_lote <> p_codigo_empresa THEN
        RAISE EXCEPTION 'O lote de abate % não pertence à empresa %.', p_id_lote_abate, p_codigo_empresa;
    END IF;

    PERFORM pkg_carcaca_pesagem.trava_lote_carcaca(p_id_lote_abate, c_espera_trava_ms);

    SELECT r.id_lote_abate, r.id_carcaca_pesagem INTO v_lote_registro, v_carcaca_atual
      FROM vegra_pec.registro_abate r
     WHERE r.id_registro_abate = p_id_registro_abate
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Registro de abate % não encontrado.', p_id_registro_abate;
    END IF;
    IF v_lote_registro <> p_id_lote_abate THEN
        RAISE EXCEPTION 'O registro de abate % é de outro lote: a carcaça de graxaria não foi gravada.',
            p_id_registro_abate;
    END IF;
    IF v_carcaca_atual IS NOT NULL THEN
        RAISE EXCEPTION 'O registro de abate % já tem a carcaça %: a carcaça de graxaria não foi gravada.',
            p_id_registro_abate, v_carcaca_atual;
    END IF;

    SELECT greatest(coalesce(max(c.carcaca1), 0), coalesce(max(c.carcaca2), 0)) INTO v_maior
      FROM vegra_pec.carcaca_pesagem c
     WHERE c.id_lote_abate = p_id_lote_abate;

    IF p_id_endereco IS NOT NULL THEN
        SELECT e.codigo_almoxarifado INTO v_almoxarifado
          FROM vegra_mat.endereco_almoxarifado e
         WHERE e.id_endereco_almoxarifado = p_id_endereco;
    END IF;

    v_vincula := current_setting('vegra.vincula_registro_abate', true);
    PERFORM set_config('vegra.vincula_registro_abate', '0', true);
    INSERT INTO vegra_pec.carcaca_pesagem
           (id_lote_abate, carcaca1, carcaca2, peso1, peso2, id_especie_gado, id_tipificacao_gado,
            id_tipificacao_carcaca, id_qualidade_carcaca, codigo_almoxarifado, id_endereco_almoxarifado,
            impresso, nome_terminal, condenado)
    VALUES (p_id_lote_abate, v_maior + 1, v_maior + 2, 0, 0, p_id_especie_gado, p_id_tipificacao_gado,
            p_id_tipificacao_carcaca, p_id_qualidade_carcaca, v_almoxarifado, p_id_endereco,
            -- The station prints its tape line at once; a line that fails to print is marked again.
            1, p_nome_terminal, 1)
    RETURNING id_carcaca_pesagem INTO v_id;
    PERFORM set_config('vegra.vincula_registro_abate', coalesce(v_vincula, ''), true);

    UPDATE vegra_pec.registro_abate
       SET id_carcaca_pesagem = v_id
     WHERE id_registro_abate = p_id_registro_abate
       AND id_carcaca_pesagem IS NULL;
    RETURN v_id;
END;
$$;
