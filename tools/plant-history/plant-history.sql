-- Synthetic slaughter history, run by tools/plant-history/plant-history with the psql variables
-- dias, cabecas, semente, fim (empty: today) and log_balanca (0/1). Every value comes from a hash
-- of the row's position and the seed, so a seed always gives the same rows.
BEGIN;

-- Row-by-row foreign key checks would take most of the time: when the user may, they are left
-- out while loading and every foreign key of the loaded tables is checked once at the end.
DO $$
BEGIN
    SET LOCAL session_replication_role = replica;
EXCEPTION WHEN insufficient_privilege THEN
    RAISE NOTICE 'plant-history: foreign keys checked row by row (the user may not set session_replication_role)';
END $$;

CREATE FUNCTION pg_temp.ph_hash(p_semente bigint, a bigint, b bigint, p_sal integer) RETURNS bigint
    LANGUAGE sql IMMUTABLE
AS $$
    SELECT hashint8extended(a * 1000003 + b * 101 + p_sal, p_semente) & 2147483647;
$$;

CREATE TEMP TABLE ph_param ON COMMIT DROP AS
SELECT :dias::integer AS dias,
       :cabecas::integer AS cabecas,
       :semente::bigint AS semente,
       coalesce(nullif(:'fim', '')::date, current_date) AS fim,
       :log_balanca::integer AS log_balanca;

-- A database without a slaughter line gets a small plant to slaughter for.
DO $$
DECLARE
    v_empresa integer;
    v_almox   integer;
    v_camara  integer;
    i         integer;
BEGIN
    IF EXISTS (SELECT 1 FROM vegra_pcp.linha_producao WHERE ativa = 1) THEN
        RETURN;
    END IF;
    SELECT min(codigo_empresa) INTO v_empresa FROM vegra_fis.empresa;
    IF v_empresa IS NULL THEN
        v_empresa := 1;
        INSERT INTO vegra_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc)
        VALUES (1, 'Frigorífico Modelo Ltda', 'Frigorífico Modelo', '11.222.333/0001-81');
    END IF;
    INSERT INTO vegra_fin.cidade (codigo, descricao, uf) VALUES (5002704, 'Campo Grande', 'MS') ON CONFLICT DO NOTHING;
    INSERT INTO vegra_fin.cep (cep, codigo_cidade) VALUES (79002000, 5002704) ON CONFLICT DO NOTHING;
    SELECT coalesce(max(codigo_almoxarifado), 0) + 1 INTO v_almox FROM vegra_mat.almoxarifado;
    INSERT INTO vegra_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa)
    VALUES (v_almox, 'Câmaras Frias', v_empresa);
    INSERT INTO vegra_mat.camara (codigo_almoxarifado, numero_camara, descricao, tipo_camara, capacidade)
    VALUES (v_almox, 1, 'Resfriamento 01', 'C', 2000) RETURNING id_camara INTO v_camara;
    FOR i IN 1..8 LOOP
        INSERT INTO vegra_mat.endereco_almoxarifado (codigo_almoxarifado, id_camara, descricao, busca, numero_posicoes)
        VALUES (v_almox, v_camara, 'C01 - Trilho ' || lpad(i::text, 2, '0'), 'C01T' || lpad(i::text, 2, '0'), 250);
    END LOOP;
    INSERT INTO vegra_pcp.linha_producao (codigo_empresa, descricao, codigo_almoxarifado_producao)
    VALUES (v_empresa, 'Abate Bovinos - Linha 1', v_almox), (v_empresa, 'Abate Bovinos - Linha 2', v_almox);
    IF NOT EXISTS (SELECT 1 FROM vegra_pec.especie_gado WHERE ativo = 1 AND sexo = 'M' AND pesagem = 'D') THEN
        INSERT INTO vegra_pec.especie_gado (descricao, sexo, pesagem, peso_minimo) VALUES ('BOI', 'M', 'D', 80.0);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM vegra_pec.especie_gado WHERE ativo = 1 AND sexo = 'F' AND pesagem = 'D') THEN
        INSERT INTO vegra_pec.especie_gado (descricao, sexo, pesagem, peso_minimo) VALUES ('VACA', 'F', 'D', 70.0);
    END IF;
    INSERT INTO vegra_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, padrao)
    SELECT 1, 'Normal', 'N', 1 WHERE NOT EXISTS (SELECT 1 FROM vegra_pec.tipificacao_gado);
    INSERT INTO vegra_pec.qualidade_carcaca (id_qualidade_carcaca, descricao)
    SELECT 3, '3 - Mediana' WHERE NOT EXISTS (SELECT 1 FROM vegra_pec.qualidade_carcaca);
    INSERT INTO vegra_pec.classificacao_pesagem (descricao, peso_inicial, peso_final, codigo_empresa, id_especie_gado)
    SELECT c.descricao, c.inicial, c.final, v_empresa, e.id_especie_gado
      FROM vegra_pec.especie_gado e
     CROSS JOIN (VALUES ('Leve', 0.0, 219.9), ('Médio', 220.0, 279.9), ('Pesado', 280.0, 999.9)) AS c (descricao, inicial, final)
     WHERE e.ativo = 1 AND e.pesagem = 'D'
       AND NOT EXISTS (SELECT 1 FROM vegra_pec.classificacao_pesagem x
                        WHERE x.id_especie_gado = e.id_especie_gado AND x.codigo_empresa = v_empresa);
    INSERT INTO vegra_pec.parametros (codigo_empresa) VALUES (v_empresa) ON CONFLICT DO NOTHING;
    INSERT INTO vegra_pec.parametro_ordem_compra_gado (codigo_empresa) VALUES (v_empresa) ON CONFLICT DO NOTHING;
    IF NOT EXISTS (SELECT 1 FROM vegra_pec.propriedade_rural) THEN
        FOR i IN 1..20 LOOP
            INSERT INTO vegra_ven.entidade (codigo_entidade, nome, cep)
            VALUES ((SELECT coalesce(max(codigo_entidade), 0) + 1 FROM vegra_ven.entidade), 'Pecuarista ' || i, 79002000);
            INSERT INTO vegra_pec.propriedade_rural (descricao, id_entidade, cep)
            VALUES ('Fazenda ' || i, currval('vegra_ven.sq_entidade'), 79002000);
        END LOOP;
    END IF;
END $$;

-- The plant the history belongs to: the company of the first active line, its lines, a male and
-- a female species weighed in two halves, the farms, the advisors (partners owning no farm), the
-- lines' chamber addresses and the usual classification.
CREATE TEMP TABLE ph_plant ON COMMIT DROP AS
WITH empresa AS (
    SELECT codigo_empresa FROM vegra_pcp.linha_producao WHERE ativa = 1 ORDER BY id_linha_producao LIMIT 1
)
SELECT e.codigo_empresa,
       ARRAY(SELECT l.id_linha_producao FROM vegra_pcp.linha_producao l
              WHERE l.ativa = 1 AND l.codigo_empresa = e.codigo_empresa ORDER BY 1) AS linhas,
       (SELECT min(id_especie_gado) FROM vegra_pec.especie_gado WHERE ativo = 1 AND sexo = 'M' AND pesagem = 'D') AS macho,
       (SELECT min(id_especie_gado) FROM vegra_pec.especie_gado WHERE ativo = 1 AND sexo = 'F' AND pesagem = 'D') AS femea,
       ARRAY(SELECT p.id_propriedade_rural FROM vegra_pec.propriedade_rural p WHERE p.ativo = 1 ORDER BY 1) AS propriedades,
       ARRAY(SELECT p.id_entidade FROM vegra_pec.propriedade_rural p WHERE p.ativo = 1 ORDER BY p.id_propriedade_rural) AS proprietarios,
       ARRAY(SELECT n.id_entidade FROM vegra_ven.entidade n
              WHERE NOT EXISTS (SELECT 1 FROM vegra_pec.propriedade_rural p WHERE p.id_entidade = n.id_entidade)
              ORDER BY 1) AS acessores,
       ARRAY(SELECT a.id_endereco_almoxarifado FROM vegra_mat.endereco_almoxarifado a
              JOIN vegra_mat.camara c ON c.id_camara = a.id_camara
             WHERE a.ativo = 1 AND c.tipo_camara = 'C'
               AND a.codigo_almoxarifado IN (SELECT l.codigo_almoxarifado_producao FROM vegra_pcp.linha_producao l
                                              WHERE l.codigo_empresa = e.codigo_empresa)
             ORDER BY 1) AS enderecos,
       (SELECT id_tipificacao_gado FROM vegra_pec.tipificacao_gado WHERE ativo = 1 AND graxaria = 0
         ORDER BY padrao DESC, id_tipificacao_gado LIMIT 1) AS tipificacao,
       (SELECT min(id_qualidade_carcaca) FROM vegra_pec.qualidade_carcaca) AS qualidade,
       (SELECT min(id_tipificacao_carcaca) FROM vegra_pec.tipificacao_carcaca WHERE ativo = 1) AS tipificacao_carcaca,
       (SELECT min(id_destino_abate) FROM vegra_pec.destino_abate WHERE tipo_destino = 'D') AS destino
  FROM empresa e;

DO $$
DECLARE
    v ph_plant;
    p ph_param;
BEGIN
    SELECT * INTO v FROM ph_plant;
    SELECT * INTO p FROM ph_param;
    IF v.macho IS NULL OR v.femea IS NULL THEN
        RAISE EXCEPTION 'plant-history: the plant needs an active male and an active female species weighed in two halves';
    END IF;
    IF cardinality(v.propriedades) = 0 THEN
        RAISE EXCEPTION 'plant-history: the plant has no farm';
    END IF;
    IF EXISTS (SELECT 1 FROM vegra_pec.lote_abate l
                 JOIN vegra_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
                WHERE o.codigo_empresa = v.codigo_empresa
                  AND l.data BETWEEN p.fim - p.dias AND p.fim - 1) THEN
        RAISE EXCEPTION 'plant-history: the company already has lots between % and %', p.fim - p.dias, p.fim - 1;
    END IF;
END $$;

-- First free keys.
CREATE TEMP TABLE ph_base ON COMMIT DROP AS
SELECT (SELECT coalesce(max(id_ordem_compra_gado), 0) FROM vegra_pec.ordem_compra_gado) AS ordem,
       (SELECT coalesce(max(id_recebimento_gado), 0) FROM vegra_pec.recebimento_gado) AS recebimento,
       (SELECT coalesce(max(id_item_recebimento_gado), 0) FROM vegra_pec.item_recebimento_gado) AS item,
       (SELECT coalesce(max(id_lote_abate), 0) FROM vegra_pec.lote_abate) AS lote,
       (SELECT coalesce(max(id_lote_abate_curral), 0) FROM vegra_pec.lote_abate_curral) AS curral,
       (SELECT coalesce(max(id_carcaca_pesagem), 0) FROM vegra_pec.carcaca_pesagem) AS carcaca,
       (SELECT coalesce(max(id_registro_abate), 0) FROM vegra_pec.registro_abate) AS registro,
       (SELECT coalesce(max(id_carcaca_pesagem_log_balanca), 0) FROM vegra_pec.carcaca_pesagem_log_balanca) AS log,
       (SELECT coalesce(max(id_acerto), 0) FROM vegra_pec.acerto) AS acerto,
       (SELECT coalesce(max(id_acerto_lote), 0) FROM vegra_pec.acerto_lote) AS acerto_lote;

-- One row per lot: about 30 head each; lots are paired and each pair moves heads from one lot to
-- the other, so a day always slaughters exactly the heads asked for.
CREATE TEMP TABLE ph_lote ON COMMIT DROP AS
WITH p AS (
    SELECT ph_param.*, greatest(1, ceil(cabecas / 30.0)::integer) AS nlotes FROM ph_param
), lotes AS (
    SELECT d, p.fim - p.dias + d AS data, k, p.nlotes, p.semente,
           p.cabecas / p.nlotes + CASE WHEN k <= p.cabecas % p.nlotes THEN 1 ELSE 0 END AS base,
           least(10, p.cabecas / p.nlotes - 1) AS desvio_max
      FROM p
     CROSS JOIN generate_series(0, p.dias - 1) AS d
     CROSS JOIN generate_series(1, p.nlotes) AS k
), cabecas AS (
    SELECT l.*,
           l.base + CASE WHEN l.k % 2 = 1 AND l.k = l.nlotes THEN 0
                         ELSE (pg_temp.ph_hash(l.semente, l.d, (l.k + 1) / 2, 1) % (l.desvio_max + 1))
                              * CASE WHEN l.k % 2 = 1 THEN 1 ELSE -1 END
                    END AS cabecas,
           row_number() OVER (ORDER BY l.d, l.k) AS n
      FROM lotes l
)
SELECT c.n, c.d, c.data, c.k, c.cabecas,
       round(c.cabecas * (pg_temp.ph_hash(c.semente, c.n, 0, 2) % 101) / 100.0)::integer AS machos,
       (sum(c.cabecas) OVER (ORDER BY c.d, c.k) - c.cabecas)::bigint AS carcacas_antes,
       (sum(c.cabecas) OVER (PARTITION BY c.d ORDER BY c.k) - c.cabecas)::integer AS abatidas_antes,
       v.linhas[(c.k - 1) % cardinality(v.linhas) + 1] AS id_linha_producao,
       (pg_temp.ph_hash(c.semente, c.n, 0, 3) % cardinality(v.propriedades)) + 1 AS propriedade,
       CASE WHEN cardinality(v.acessores) = 0 OR pg_temp.ph_hash(c.semente, c.n, 0, 4) % 3 = 0 THEN NULL
            ELSE v.acessores[(pg_temp.ph_hash(c.semente, c.n, 0, 5) % cardinality(v.acessores)) + 1]
       END AS id_entidade_acessor,
       b.ordem + c.n AS id_ordem,
       b.recebimento + c.n AS id_recebimento,
       b.item + 2 * c.n - 1 AS id_item_macho,
       b.item + 2 * c.n AS id_item_femea,
       b.lote + c.n AS id_lote,
       b.curral + 2 * c.n - 1 AS id_curral_macho,
       b.curral + 2 * c.n AS id_curral_femea,
       c.data + time '06:00' + make_interval(secs => 40 * (sum(c.cabecas) OVER (PARTITION BY c.d ORDER BY c.k) - c.cabecas)) AS inicio
  FROM cabecas c
 CROSS JOIN ph_plant v
 CROSS JOIN ph_base b;

INSERT INTO vegra_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,
                                         id_entidade_proprietario, id_propriedade_rural, id_entidade_acessor,
                                         tipo_abate, data_emissao, data_abate, cabecas_negociadas, observacao, situacao)
SELECT l.id_ordem, v.codigo_empresa, l.id_linha_producao, v.proprietarios[l.propriedade], v.propriedades[l.propriedade],
       l.id_entidade_acessor, 'N', l.data - 7, l.data, l.cabecas, 'Compra de ' || l.cabecas || ' cabeças', 'F'
  FROM ph_lote l CROSS JOIN ph_plant v;

INSERT INTO vegra_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
                                        id_propriedade_rural, data_emissao, conferente, meio_transporte,
                                        data_embarque, data_chegada, cabecas_negociada, usuario_fechamento,
                                        data_fechamento)
SELECT l.id_recebimento, l.id_ordem, v.proprietarios[l.propriedade], v.propriedades[l.propriedade], l.data - 1,
       'Conferente', 'R', l.data - 1 + time '05:00', l.data - 1 + time '14:00', l.cabecas, 'plant-history',
       l.data - 1 + time '15:00'
  FROM ph_lote l CROSS JOIN ph_plant v;

INSERT INTO vegra_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, quantidade)
SELECT l.id_item_macho, l.id_recebimento, v.macho, l.machos FROM ph_lote l CROSS JOIN ph_plant v WHERE l.machos > 0
UNION ALL
SELECT l.id_item_femea, l.id_recebimento, v.femea, l.cabecas - l.machos FROM ph_lote l CROSS JOIN ph_plant v
 WHERE l.cabecas > l.machos;

INSERT INTO vegra_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia, numero_lote, id_destino_abate,
                                  data_inicio, data_fim, data_fechamento, usuario_fechamento, data_encerramento,
                                  usuario_encerramento)
SELECT l.id_lote, l.id_ordem, l.data, l.k, lpad(l.k::text, 3, '0'), v.destino, l.inicio,
       l.inicio + make_interval(secs => 40 * l.cabecas), l.data - 1 + time '18:00', 'plant-history', NULL, NULL
  FROM ph_lote l CROSS JOIN ph_plant v;

INSERT INTO vegra_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, numero_curral,
                                         quantidade)
SELECT l.id_curral_macho, l.id_lote, l.id_item_macho, ((2 * l.k - 2) % 80 + 1)::text, l.machos
  FROM ph_lote l WHERE l.machos > 0
UNION ALL
SELECT l.id_curral_femea, l.id_lote, l.id_item_femea, ((2 * l.k - 1) % 80 + 1)::text, l.cabecas - l.machos
  FROM ph_lote l WHERE l.cabecas > l.machos;

-- Carcasses: males first, then females, numbered 1/2, 3/4... in the lot.
INSERT INTO vegra_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, carcaca1, carcaca2, peso1, peso2, tara,
                                       id_especie_gado, id_tipificacao_gado, id_tipificacao_gado_b,
                                       id_tipificacao_carcaca, id_qualidade_carcaca, id_qualidade_carcaca_b,
                                       id_classificacao_pesagem, percentual_desconto_peso, codigo_almoxarifado,
                                       id_endereco_almoxarifado, id_endereco_almoxarifado_b, id_destino_abate,
                                       impresso, nome_terminal)
SELECT b.carcaca + c.g, c.id_lote, 2 * c.j - 1, 2 * c.j, c.peso1, c.peso2, 0.0, c.especie, v.tipificacao,
       v.tipificacao, v.tipificacao_carcaca, v.qualidade, v.qualidade, cl.id_classificacao_pesagem, 0,
       e.codigo_almoxarifado, e.id_endereco_almoxarifado, e.id_endereco_almoxarifado, v.destino, 1, 'PLANT-HISTORY'
  FROM (SELECT l.id_lote, j, l.carcacas_antes + j AS g,
               CASE WHEN j <= l.machos THEN v.macho ELSE v.femea END AS especie,
               w.peso1, w.peso1 + (pg_temp.ph_hash(p.semente, l.carcacas_antes + j, 0, 7) % 61 - 30) / 10.0 AS peso2
          FROM ph_lote l
         CROSS JOIN ph_plant v
         CROSS JOIN ph_param p
         CROSS JOIN LATERAL generate_series(1, l.cabecas) AS j
         CROSS JOIN LATERAL (
               SELECT CASE WHEN j <= l.machos
                           THEN 120.0 + (pg_temp.ph_hash(p.semente, l.carcacas_antes + j, 0, 6) % 451) / 10.0
                           ELSE 95.0 + (pg_temp.ph_hash(p.semente, l.carcacas_antes + j, 0, 6) % 401) / 10.0
                      END AS peso1) w) c
 CROSS JOIN ph_plant v
 CROSS JOIN ph_base b
  LEFT JOIN vegra_mat.endereco_almoxarifado e
         ON e.id_endereco_almoxarifado = v.enderecos[(c.g % greatest(cardinality(v.enderecos), 1)) + 1]
  LEFT JOIN LATERAL (SELECT x.id_classificacao_pesagem
                       FROM vegra_pec.classificacao_pesagem x
                      WHERE x.id_especie_gado = c.especie AND x.codigo_empresa = v.codigo_empresa AND x.ativo = 1
                        AND c.peso1 + c.peso2 BETWEEN x.peso_inicial AND x.peso_final
                      ORDER BY x.peso_inicial
                      LIMIT 1) cl ON true;

-- One slaughter record per carcass, read and classified at the line, taken by its carcass.
INSERT INTO vegra_pec.registro_abate (id_registro_abate, codigo_empresa, id_lote_abate, data_abate, sequencia_abate,
                                      cracha, id_carcaca_pesagem, classificado, classificado_dif,
                                      sequencia_classificacao, data_classificacao, id_especie, id_tipificacao,
                                      id_tipificacao_carcaca, id_qualidade, id_destino_abate)
SELECT b.registro + (c.id_carcaca_pesagem - b.carcaca), v.codigo_empresa, c.id_lote_abate, l.data,
       l.abatidas_antes + c.carcaca2 / 2, lpad(((c.id_carcaca_pesagem - b.carcaca) % 10000)::text, 4, '0') || 'H',
       c.id_carcaca_pesagem, 1, 0, l.abatidas_antes + c.carcaca2 / 2,
       l.inicio + make_interval(secs => 40 * (c.carcaca2 / 2)), c.id_especie_gado, c.id_tipificacao_gado,
       c.id_tipificacao_carcaca, c.id_qualidade_carcaca, c.id_destino_abate
  FROM vegra_pec.carcaca_pesagem c
  JOIN ph_lote l ON l.id_lote = c.id_lote_abate
 CROSS JOIN ph_base b
 CROSS JOIN ph_plant v
 WHERE c.id_carcaca_pesagem > b.carcaca;

-- The scale texts of both halves, as the demo scale frames them (STX, status, weight, ETX).
INSERT INTO vegra_pec.carcaca_pesagem_log_balanca (id_carcaca_pesagem_log_balanca, id_carcaca_pesagem, banda,
                                                   string_balanca)
SELECT b.log + 2 * (c.id_carcaca_pesagem - b.carcaca) - 2 + lado.banda, c.id_carcaca_pesagem, lado.banda,
       repeat(E'\x02E' || lpad((10 * CASE lado.banda WHEN 1 THEN c.peso1 ELSE c.peso2 END)::integer::text, 7, '0')
              || E'\x03', 3) || E'\n'
  FROM vegra_pec.carcaca_pesagem c
 CROSS JOIN ph_base b
 CROSS JOIN ph_param p
 CROSS JOIN (VALUES (1), (2)) AS lado (banda)
 WHERE c.id_carcaca_pesagem > b.carcaca
   AND p.log_balanca = 1;

-- Every lot of the history was closed once weighed (a closed lot takes no carcass, so after them).
UPDATE vegra_pec.lote_abate la
   SET data_encerramento = l.inicio + make_interval(secs => 40 * l.cabecas + 300),
       usuario_encerramento = 'plant-history'
  FROM ph_lote l
 WHERE la.id_lote_abate = l.id_lote;

-- Settlements: the lots of a farm in one week are settled together; the last week's are still open.
CREATE TEMP TABLE ph_acerto ON COMMIT DROP AS
SELECT l.id_lote, l.data, b.acerto + dense_rank() OVER (ORDER BY l.d / 7, l.propriedade) AS id_acerto,
       b.acerto_lote + row_number() OVER (ORDER BY l.n) AS id_acerto_lote
  FROM ph_lote l CROSS JOIN ph_base b;

INSERT INTO vegra_pec.acerto (id_acerto, codigo_empresa, data_acerto, encerrado, cancelado)
SELECT a.id_acerto, v.codigo_empresa, max(a.data) + 3, CASE WHEN max(a.data) + 7 < p.fim THEN 1 ELSE 0 END, 0
  FROM ph_acerto a CROSS JOIN ph_plant v CROSS JOIN ph_param p
 GROUP BY a.id_acerto, v.codigo_empresa, p.fim;

INSERT INTO vegra_pec.acerto_lote (id_acerto_lote, id_acerto, id_lote_abate)
SELECT a.id_acerto_lote, a.id_acerto, a.id_lote FROM ph_acerto a;

-- The foreign keys of what was loaded, when they were not checked row by row.
DO $$
DECLARE
    k record;
    v_orfao boolean;
BEGIN
    IF current_setting('session_replication_role') <> 'replica' THEN
        RETURN;
    END IF;
    FOR k IN SELECT c.conrelid::regclass AS filha, a.attname AS coluna, c.confrelid::regclass AS mae,
                    b.attname AS chave, c.conname
               FROM pg_constraint c
               JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = c.conkey[1]
               JOIN pg_attribute b ON b.attrelid = c.confrelid AND b.attnum = c.confkey[1]
              WHERE c.contype = 'f' AND cardinality(c.conkey) = 1
                AND c.conrelid IN ('vegra_pec.ordem_compra_gado'::regclass, 'vegra_pec.recebimento_gado'::regclass,
                                   'vegra_pec.item_recebimento_gado'::regclass, 'vegra_pec.lote_abate'::regclass,
                                   'vegra_pec.lote_abate_curral'::regclass, 'vegra_pec.carcaca_pesagem'::regclass,
                                   'vegra_pec.registro_abate'::regclass, 'vegra_pec.acerto'::regclass,
                                   'vegra_pec.acerto_lote'::regclass) LOOP
        EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s f WHERE f.%I IS NOT NULL '
                       'AND NOT EXISTS (SELECT 1 FROM %s m WHERE m.%I = f.%I))',
                       k.filha, k.coluna, k.mae, k.chave, k.coluna) INTO v_orfao;
        IF v_orfao THEN
            RAISE EXCEPTION 'plant-history: % would break foreign key %', k.filha, k.conname;
        END IF;
    END LOOP;
END $$;

-- The sequences go on after the keys taken here (never back).
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES ('vegra_pec.sq_ordem_compra_gado', 'vegra_pec.ordem_compra_gado', 'id_ordem_compra_gado'),
                                   ('vegra_pec.sq_recebimento_gado', 'vegra_pec.recebimento_gado', 'id_recebimento_gado'),
                                   ('vegra_pec.sq_item_recebimento_gado', 'vegra_pec.item_recebimento_gado', 'id_item_recebimento_gado'),
                                   ('vegra_pec.sq_lote_abate', 'vegra_pec.lote_abate', 'id_lote_abate'),
                                   ('vegra_pec.sq_lote_abate_curral', 'vegra_pec.lote_abate_curral', 'id_lote_abate_curral'),
                                   ('vegra_pec.sq_carcaca_pesagem', 'vegra_pec.carcaca_pesagem', 'id_carcaca_pesagem'),
                                   ('vegra_pec.sq_registro_abate', 'vegra_pec.registro_abate', 'id_registro_abate'),
                                   ('vegra_pec.sq_carcaca_pesagem_log_balanca', 'vegra_pec.carcaca_pesagem_log_balanca',
                                    'id_carcaca_pesagem_log_balanca'),
                                   ('vegra_pec.sq_acerto', 'vegra_pec.acerto', 'id_acerto'),
                                   ('vegra_pec.sq_acerto_lote', 'vegra_pec.acerto_lote', 'id_acerto_lote')) AS s (seq, tabela, coluna) LOOP
        EXECUTE format('SELECT setval(%L, greatest((SELECT coalesce(max(%I), 0) FROM %s), (SELECT last_value FROM %s), 1))',
                       t.seq, t.coluna, t.tabela, t.seq);
    END LOOP;
END $$;

COMMIT;

VACUUM ANALYZE vegra_pec.ordem_compra_gado, vegra_pec.recebimento_gado, vegra_pec.item_recebimento_gado,
    vegra_pec.lote_abate, vegra_pec.lote_abate_curral, vegra_pec.carcaca_pesagem, vegra_pec.registro_abate,
    vegra_pec.carcaca_pesagem_log_balanca, vegra_pec.acerto, vegra_pec.acerto_lote;
