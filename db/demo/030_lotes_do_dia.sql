-- Today's slaughter at the demo plant: seven purchase orders, their receipts and pens, and one lot
-- each, in every state the lot list shows:
--   line 1: lot 101 closed (green), 102 complete with 2 heads sent to rendering (blue),
--           103 started (red), 104 not started (black);
--   line 2: lot 201 started, 202 and 203 not started (203: calves, weighed whole).
-- The weighed carcasses are sample records of this demo.

INSERT INTO vegra_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, id_linha_producao,
                                         id_entidade_proprietario, id_propriedade_rural, id_entidade_acessor,
                                         tipo_abate, data_emissao, data_abate, cabecas_negociadas, observacao) VALUES
    (5001, 1, 1, 1, 1, 6, 'N', current_date - 7, current_date, 18, 'Boi gordo a pasto, pagamento em 30 dias'),
    (5002, 1, 1, 2, 2, 7, 'N', current_date - 6, current_date, 20, 'Vacas e novilhas de descarte'),
    (5003, 1, 1, 3, 3, 6, 'N', current_date - 5, current_date, 15, 'Boi terminado em confinamento'),
    (5004, 1, 1, 4, 4, NULL, 'N', current_date - 5, current_date, 16, 'Lote misto com bezerros'),
    (5005, 1, 2, 5, 5, 7, 'N', current_date - 9, current_date, 14, 'Vacas rastreadas - lista Traces UE'),
    (5006, 1, 2, 1, 1, 6, 'N', current_date - 4, current_date, 20, 'Segunda carga da Fazenda Santa Rita'),
    (5007, 1, 2, 4, 4, NULL, 'N', current_date - 3, current_date, 8, 'Bezerros desmamados');

INSERT INTO vegra_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, id_entidade_proprietario,
                                        id_propriedade_rural, data_emissao, conferente, meio_transporte,
                                        data_embarque, data_chegada, placa_caminhao, uf_placa, cabecas_negociada) VALUES
    (6001, 5001, 1, 1, current_date - 1, 'Sebastião Rocha', 'R', current_date - 1 + time '05:30', current_date - 1 + time '14:10', 'HRT4B21', 'MS', 18),
    (6002, 5002, 2, 2, current_date - 1, 'Sebastião Rocha', 'R', current_date - 1 + time '03:00', current_date - 1 + time '11:45', 'NRF2C90', 'MS', 20),
    (6003, 5003, 3, 3, current_date - 1, 'Luiz Henrique Prado', 'R', current_date - 1 + time '04:15', current_date - 1 + time '15:20', 'QAZ8D17', 'MS', 15),
    (6004, 5004, 4, 4, current_date - 1, 'Luiz Henrique Prado', 'R', current_date - 2 + time '22:00', current_date - 1 + time '09:05', 'OBK3E44', 'MT', 16),
    (6005, 5005, 5, 5, current_date - 1, 'Sebastião Rocha', 'R', current_date - 2 + time '20:30', current_date - 1 + time '10:40', 'PWX5F63', 'GO', 14),
    (6006, 5006, 1, 1, current_date - 1, 'Luiz Henrique Prado', 'R', current_date - 1 + time '07:00', current_date - 1 + time '16:30', 'HRT4B21', 'MS', 20),
    (6007, 5007, 4, 4, current_date - 1, 'Sebastião Rocha', 'R', current_date - 2 + time '23:10', current_date - 1 + time '10:15', 'OBK3E44', 'MT', 8);

INSERT INTO vegra_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado, id_raca,
                                             quantidade) VALUES
    (7001, 6001, 1, 1, 18),
    (7002, 6002, 2, 1, 12),
    (7003, 6002, 3, 3, 8),
    (7004, 6003, 1, 3, 15),
    (7005, 6004, 1, 1, 10),
    (7006, 6004, 4, 1, 6),
    (7007, 6005, 2, 2, 14),
    (7008, 6006, 1, 1, 20),
    (7009, 6007, 4, 1, 8);

INSERT INTO vegra_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, data, sequencia, numero_lote, observacoes,
                                  id_destino_abate, data_inicio, data_fim, data_fechamento, usuario_fechamento,
                                  data_encerramento, usuario_encerramento, qtde_graxa_vaca, id_especie_graxa_femea,
                                  rastreado, habilitado_ue) VALUES
    (1, 5001, current_date, 1, '101', 'Animais calmos, sem ocorrências no curral', 1,
     current_date + time '06:00', current_date + time '06:40', current_date - 1 + time '18:00', 'postgres',
     NULL, NULL, 0, NULL, 0, 0),
    (2, 5002, current_date, 2, '102', NULL, 1,
     current_date + time '06:50', NULL, current_date - 1 + time '18:00', 'postgres', NULL, NULL, 2, 2, 0, 0),
    (3, 5003, current_date, 3, '103', 'Separar carcaças pesadas para desossa', 3,
     current_date + time '07:35', NULL, current_date - 1 + time '18:00', 'postgres', NULL, NULL, 0, NULL, 0, 0),
    (4, 5004, current_date, 4, '104', 'Bezerros no final do lote', 1,
     NULL, NULL, current_date - 1 + time '18:00', 'postgres', NULL, NULL, 0, NULL, 0, 0),
    (5, 5005, current_date, 5, '201', 'Lote habilitado para a União Europeia', 2,
     current_date + time '06:30', NULL, current_date - 1 + time '18:00', 'postgres', NULL, NULL, 0, NULL, 1, 1),
    (6, 5006, current_date, 6, '202', NULL, 3,
     NULL, NULL, current_date - 1 + time '18:00', 'postgres', NULL, NULL, 0, NULL, 0, 0),
    (7, 5007, current_date, 7, '203', NULL, 1,
     NULL, NULL, current_date - 1 + time '18:00', 'postgres', NULL, NULL, 0, NULL, 0, 0);

INSERT INTO vegra_pec.lote_abate_curral (id_lote_abate, id_item_recebimento_gado, numero_curral, quantidade) VALUES
    (1, 7001, '12', 18),
    (2, 7002, '14', 12),
    (2, 7003, '15', 8),
    (3, 7004, '16', 15),
    (4, 7005, '17', 10),
    (4, 7006, '18', 6),
    (5, 7007, '21', 14),
    (6, 7008, '22', 12),
    (6, 7008, '23', 8),
    (7, 7009, '24', 8);

-- Weighed carcasses: (lot, species, first carcass, heads, address, carcass typification, age).
WITH pesadas (id_lote_abate, id_especie_gado, primeira, cabecas, id_endereco, id_tipificacao_carcaca, id_idade,
              base, passo, faixa) AS (
    VALUES (1, 1, 1, 18, 1, 2, 3, 130.0, 37, 260),
           (2, 2, 1, 10, 2, 3, 5, 100.0, 29, 220),
           (2, 3, 11, 8, 2, 4, 2, 95.0, 23, 200),
           (3, 1, 1, 6, 3, 2, 3, 132.0, 41, 250),
           (5, 2, 1, 4, 4, 3, 4, 104.0, 31, 200)
), carcacas AS (
    SELECT p.*, n,
           p.base + ((n * p.passo) % p.faixa) / 10.0 AS peso1,
           p.base - 2.0 + ((n * 11) % 40) / 10.0 + ((n * p.passo) % p.faixa) / 10.0 AS peso2
      FROM pesadas p
     CROSS JOIN LATERAL generate_series(p.primeira, p.primeira + p.cabecas - 1) AS n
)
INSERT INTO vegra_pec.carcaca_pesagem (id_lote_abate, carcaca1, carcaca2, peso1, peso2, tara, id_especie_gado,
                                       id_tipificacao_gado, id_tipificacao_gado_b, id_tipificacao_carcaca,
                                       id_qualidade_carcaca, id_qualidade_carcaca_b, id_classificacao_pesagem,
                                       percentual_desconto_peso, codigo_almoxarifado, id_endereco_almoxarifado,
                                       id_endereco_almoxarifado_b, id_raca, id_idade, id_destino_abate,
                                       id_ocorrencia_abate, impresso, nome_terminal)
SELECT c.id_lote_abate, 2 * c.n - 1, 2 * c.n, c.peso1, c.peso2, 0.0, c.id_especie_gado, 1, 1, c.id_tipificacao_carcaca,
       3, 3, cp.id_classificacao_pesagem, 0, 10, c.id_endereco, c.id_endereco, 1, c.id_idade, l.id_destino_abate,
       1, 0, 'BALANCA01'
  FROM carcacas c
  JOIN vegra_pec.lote_abate l ON l.id_lote_abate = c.id_lote_abate
  JOIN vegra_pec.classificacao_pesagem cp ON cp.id_especie_gado = c.id_especie_gado AND cp.codigo_empresa = 1
                                         AND c.peso1 + c.peso2 BETWEEN cp.peso_inicial AND cp.peso_final
 ORDER BY c.id_lote_abate, c.n;

-- Lot 101 was weighed and then closed: a closed lot takes no carcass.
UPDATE vegra_pec.lote_abate
   SET data_encerramento = current_date + time '06:45', usuario_encerramento = 'postgres'
 WHERE id_lote_abate = 1;

SELECT setval('vegra_pec.sq_ordem_compra_gado', 9000), setval('vegra_pec.sq_recebimento_gado', 9000),
       setval('vegra_pec.sq_item_recebimento_gado', 9000), setval('vegra_pec.sq_lote_abate', 1000);

INSERT INTO vegra.demo_dia (dia) VALUES (current_date);
