-- pkg_lote_abate: the texts of a slaughter lot shown by the lot list and printed on its reports,
-- and the closing and re-opening of a lot's weighing. Nothing here commits: the station's action
-- owns the transaction, so a failure after the call (the integration, the commit) undoes it.
CREATE SCHEMA IF NOT EXISTS pkg_lote_abate;

-- The lot's pen numbers, each once, in numeric-looking order ("2, 10, 11"); null without pens.
CREATE OR REPLACE FUNCTION pkg_lote_abate.currais(p_id_lote_abate numeric) RETURNS text
    LANGUAGE plpgsql STABLE
AS $$
BEGIN
    RETURN (SELECT string_agg(c.numero_curral, ', ' ORDER BY length(c.numero_curral), c.numero_curral)
              FROM (SELECT DISTINCT lc.numero_curral
                      FROM vegra_pec.lote_abate_curral lc
                     WHERE lc.id_lote_abate = p_id_lote_abate::integer) c);
END;
$$;

-- The farms the lot's cattle come from: the purchase order's farm and the farms of the receipts
-- whose animals are in the lot's pens (normally one farm).
CREATE OR REPLACE FUNCTION pkg_lote_abate.propriedades_lote(p_id_lote_abate numeric)
    RETURNS SETOF integer
    LANGUAGE plpgsql STABLE
AS $$
BEGIN
    RETURN QUERY
        SELECT o.id_propriedade_rural
          FROM vegra_pec.lote_abate l
          JOIN vegra_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
         WHERE l.id_lote_abate = p_id_lote_abate::integer
        UNION
        SELECT r.id_propriedade_rural
          FROM vegra_pec.lote_abate_curral lc
          JOIN vegra_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = lc.id_item_recebimento_gado
          JOIN vegra_pec.recebimento_gado r ON r.id_recebimento_gado = i.id_recebimento_gado
         WHERE lc.id_lote_abate = p_id_lote_abate::integer;
END;
$$;

-- The lot's farm: the names of its farms, separated by ", ".
CREATE OR REPLACE FUNCTION pkg_lote_abate.propriedade_rural_lote(p_id_lote_abate numeric) RETURNS text
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_propriedades integer[] := ARRAY(SELECT pkg_lote_abate.propriedades_lote(p_id_lote_abate));
BEGIN
    RETURN (SELECT string_agg(DISTINCT pr.descricao, ', ' ORDER BY pr.descricao)
              FROM vegra_pec.propriedade_rural pr
             WHERE pr.id_propriedade_rural = ANY (v_propriedades));
END;
$$;

-- The lot's farm with its city: "farm - city" per farm (the farm alone when its postcode is not
-- known), separated by ", ".
CREATE OR REPLACE FUNCTION pkg_lote_abate.propriedade_rural_lote_cidade(p_id_lote_abate numeric) RETURNS text
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_propriedades integer[] := ARRAY(SELECT pkg_lote_abate.propriedades_lote(p_id_lote_abate));
BEGIN
    RETURN (SELECT string_agg(DISTINCT concat_ws(' - ', pr.descricao, ci.descricao), ', '
                              ORDER BY concat_ws(' - ', pr.descricao, ci.descricao))
              FROM vegra_pec.propriedade_rural pr
              LEFT JOIN vegra_fin.cep ON cep.cep = pr.cep
              LEFT JOIN vegra_fin.cidade ci ON ci.codigo = cep.codigo_cidade
             WHERE pr.id_propriedade_rural = ANY (v_propriedades));
END;
$$;

-- The city of the lot's farm (through the farm's postcode): the city names, separated by ", ";
-- null when no farm has a known postcode.
CREATE OR REPLACE FUNCTION pkg_lote_abate.cidade_lote(p_id_lote_abate numeric) RETURNS text
    LANGUAGE plpgsql STABLE
AS $$
DECLARE
    v_propriedades integer[] := ARRAY(SELECT pkg_lote_abate.propriedades_lote(p_id_lote_abate));
BEGIN
    RETURN (SELECT string_agg(DISTINCT ci.descricao, ', ' ORDER BY ci.descricao)
              FROM vegra_pec.propriedade_rural pr
              JOIN vegra_fin.cep ON cep.cep = pr.cep
              JOIN vegra_fin.cidade ci ON ci.codigo = cep.codigo_cidade
             WHERE pr.id_propriedade_rural = ANY (v_propriedades));
END;
$$;

-- The lot of the company, locked for the rest of the caller's transaction so that two stations
-- closing or re-opening it run one after the other.
CREATE OR REPLACE FUNCTION pkg_lote_abate.lote_bloqueado(p_id_lote_abate numeric, p_codigo_empresa numeric)
    RETURNS vegra_pec.lote_abate
    LANGUAGE plpgsql
AS $$
DECLARE
    v_lote vegra_pec.lote_abate;
BEGIN
    SELECT l.* INTO v_lote
      FROM vegra_pec.lote_abate l
      JOIN vegra_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
     WHERE l.id_lote_abate = p_id_lote_abate::integer
       AND o.codigo_empresa = p_codigo_empresa::integer
       FOR UPDATE OF l;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Lote % não encontrado na empresa %.', p_id_lote_abate, p_codigo_empresa;
    END IF;
    RETURN v_lote;
END;
$$;

-- Closes the lot's weighing: stamps the closure date and the user who closed it.
CREATE OR REPLACE FUNCTION pkg_lote_abate.encerrar_pesagem(p_id_lote_abate numeric, p_codigo_empresa numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_lote vegra_pec.lote_abate;
BEGIN
    v_lote := pkg_lote_abate.lote_bloqueado(p_id_lote_abate, p_codigo_empresa);
    IF v_lote.data_encerramento IS NOT NULL THEN
        RAISE EXCEPTION 'A pesagem do Lote % já está encerrada.', v_lote.numero_lote;
    END IF;
    UPDATE vegra_pec.lote_abate
       SET data_encerramento = localtimestamp, usuario_encerramento = session_user
     WHERE id_lote_abate = v_lote.id_lote_abate;
END;
$$;

-- Re-opens the lot's weighing: clears the closure date and user. The rules the lot list checks
-- before it asks are checked again here, on the locked row, so that no caller (another station,
-- a stale list) can get past them: the user's right, a lot released for invoicing, a lot created
-- by the integration API, a closed settlement that includes the lot.
CREATE OR REPLACE FUNCTION pkg_lote_abate.liberar_pesagem(p_id_lote_abate numeric, p_codigo_empresa numeric)
    RETURNS void
    LANGUAGE plpgsql
AS $$
DECLARE
    v_lote vegra_pec.lote_abate;
BEGIN
    v_lote := pkg_lote_abate.lote_bloqueado(p_id_lote_abate, p_codigo_empresa);
    IF NOT EXISTS (SELECT 1
                     FROM vegra_rh.funcionario f
                    WHERE upper(f.username) = upper(session_user)
                      AND f.permite_liberar_pes_carcaca = 1) THEN
        RAISE EXCEPTION 'Usuário não tem permissão para liberação de pesagem!';
    END IF;
    IF v_lote.data_liberacao_fat IS NOT NULL THEN
        RAISE EXCEPTION E'Atenção!\nEste Lote já foi liberado para o Faturamento, portanto não pode ser alterado.\nPara alterá-lo, é preciso Desfazer a Liberação da Ordem de Compra para o Faturamento.';
    END IF;
    IF v_lote.id_lote_abate_integra IS NOT NULL THEN
        RAISE EXCEPTION 'Atenção! Não é possível reabrir o Lote pois o mesmo foi originado da API de Integração.';
    END IF;
    IF EXISTS (SELECT 1
                 FROM vegra_pec.acerto_lote al
                 JOIN vegra_pec.acerto a ON a.id_acerto = al.id_acerto
                WHERE al.id_lote_abate = v_lote.id_lote_abate
                  AND a.encerrado = 1
                  AND a.cancelado = 0) THEN
        RAISE EXCEPTION 'Atenção! Não é possível reabrir o Lote pois ele está incluído em um Acerto encerrado.';
    END IF;
    IF v_lote.data_encerramento IS NULL THEN
        RAISE EXCEPTION 'A pesagem do Lote % não está encerrada.', v_lote.numero_lote;
    END IF;
    UPDATE vegra_pec.lote_abate
       SET data_encerramento = NULL, usuario_encerramento = NULL
     WHERE id_lote_abate = v_lote.id_lote_abate;
END;
$$;
