-- The demo plant's registers: one company with two slaughter lines in Campo Grande (MS), its cold
-- chambers, the species and classification tables, the cattle owners and their farms, the plant
-- and station parameters, and the demo user's employee record.

INSERT INTO vegra_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc) VALUES
    (1, 'Frigorífico Boa Vista do Pantanal Ltda', 'Frigorífico Boa Vista', '12.345.678/0001-90');

INSERT INTO vegra.config_vegra (id_config_vegra, utiliza_rastreabilidade, gerar_estoque_abate, arquivo_balanca,
                                layout_pesagem_carcaca)
VALUES (1, 0, 'E', NULL, 'LAYOUT_C')
ON CONFLICT (id_config_vegra) DO UPDATE
    SET utiliza_rastreabilidade = EXCLUDED.utiliza_rastreabilidade,
        gerar_estoque_abate = EXCLUDED.gerar_estoque_abate,
        arquivo_balanca = EXCLUDED.arquivo_balanca,
        layout_pesagem_carcaca = EXCLUDED.layout_pesagem_carcaca;

INSERT INTO vegra.usuario_empresa (usuario, codigo_empresa) VALUES ('postgres', 1) ON CONFLICT DO NOTHING;

-- Cities (IBGE codes) and postcodes.
INSERT INTO vegra_fin.cidade (codigo, descricao, uf) VALUES
    (5002704, 'Campo Grande', 'MS'),
    (5001102, 'Aquidauana', 'MS'),
    (5003207, 'Corumbá', 'MS'),
    (5008305, 'Três Lagoas', 'MS'),
    (5107602, 'Rondonópolis', 'MT'),
    (5211909, 'Jataí', 'GO');
INSERT INTO vegra_fin.cep (cep, codigo_cidade, logradouro) VALUES
    (79002000, 5002704, 'Rua 14 de Julho'),
    (79200000, 5001102, NULL),
    (79300000, 5003207, NULL),
    (79600000, 5008305, NULL),
    (78700000, 5107602, NULL),
    (75800000, 5211909, NULL);

-- Cattle owners and livestock advisors.
INSERT INTO vegra_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, cpf_cnpj, inscricao_estadual, cep) VALUES
    (1, 1001, 'João Carlos Mendes', 'João Mendes', '123.456.789-09', '28.345.112-0', 79200000),
    (2, 1002, 'Agropecuária Três Irmãos Ltda', 'Três Irmãos', '23.456.789/0001-12', '28.501.774-3', 79600000),
    (3, 1003, 'Maria Aparecida Figueiredo', 'Maria Figueiredo', '234.567.890-10', '28.612.009-8', 79300000),
    (4, 1004, 'Antônio Ferreira Lima', 'Antônio Lima', '345.678.901-20', '13.224.556-1', 78700000),
    (5, 1005, 'Pecuária Vale do Rio Claro S/A', 'Vale do Rio Claro', '34.567.890/0001-34', '10.442.318-7', 75800000),
    (6, 2001, 'Ricardo Almeida Souza', 'Ricardo Corretor', '456.789.012-30', NULL, 79002000),
    (7, 2002, 'Nelson Batista de Oliveira', 'Batista Assessoria Pecuária', '567.890.123-40', NULL, 79002000);

INSERT INTO vegra_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade, cep, numero_car) VALUES
    (1, 'Fazenda Santa Rita', 1, 79200000, 'MS-5001102-8A1F2C'),
    (2, 'Fazenda Três Irmãos', 2, 79600000, 'MS-5008305-77D0E1'),
    (3, 'Fazenda Boa Esperança', 3, 79300000, 'MS-5003207-1B9C44'),
    (4, 'Sítio São José', 4, 78700000, 'MT-5107602-C3A981'),
    (5, 'Fazenda Rio Claro', 5, 75800000, 'GO-5211909-5E62AB');

-- Warehouse, chambers and addresses.
INSERT INTO vegra_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa) VALUES
    (10, 'Câmaras Frias - Carcaças', 1);
INSERT INTO vegra_mat.camara (id_camara, codigo_almoxarifado, numero_camara, descricao, tipo_camara, capacidade) VALUES
    (1, 10, 1, 'Resfriamento 01', 'C', 120),
    (2, 10, 2, 'Resfriamento 02', 'C', 120),
    (3, 10, 3, 'Sequestro', 'S', 40);
INSERT INTO vegra_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao, busca,
                                             tipo_endereco, numero_posicoes) VALUES
    (1, 10, 1, 'C01 - Trilho 01', 'C01T01', 'C', 40),
    (2, 10, 1, 'C01 - Trilho 02', 'C01T02', 'C', 40),
    (3, 10, 1, 'C01 - Trilho 03', 'C01T03', 'C', 40),
    (4, 10, 2, 'C02 - Trilho 01', 'C02T01', 'C', 40),
    (5, 10, 2, 'C02 - Trilho 02', 'C02T02', 'C', 40),
    (6, 10, 2, 'C02 - Trilho 03', 'C02T03', 'C', 40),
    (7, 10, 3, 'C03 - Trilho Sequestro', 'C03T01', 'C', 40);
INSERT INTO vegra_mat.motivo_bloqueio_endereco (id_motivo_bloqueio_endereco, descricao) VALUES
    (1, 'Manutenção do trilho'),
    (2, 'Higienização da câmara');

-- Slaughter lines.
INSERT INTO vegra_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, codigo_almoxarifado_producao) VALUES
    (1, 1, 'Abate Bovinos - Linha 1', 10),
    (2, 1, 'Abate Bovinos - Linha 2', 10);

-- Species and products. Calves are weighed whole; adult cattle in two halves.
INSERT INTO vegra_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES
    (1, '10001', 'Carcaça Bovina Macho'),
    (2, '10002', 'Carcaça Bovina Fêmea'),
    (3, '10003', 'Carcaça de Vitelo');
INSERT INTO vegra_pec.genero (id_genero, descricao) VALUES (1, 'Macho'), (2, 'Fêmea');
INSERT INTO vegra_pec.idade (id_idade, descricao) VALUES
    (1, 'Dente de leite'), (2, '2 dentes'), (3, '4 dentes'), (4, '6 dentes'), (5, '8 dentes');
INSERT INTO vegra_pec.genero_idade (id_genero, id_idade)
    SELECT g.id_genero, i.id_idade FROM vegra_pec.genero g CROSS JOIN vegra_pec.idade i;
INSERT INTO vegra_pec.grupo_especie (id_grupo_especie, descricao) VALUES (1, 'Bovinos adultos'), (2, 'Vitelos');
INSERT INTO vegra_pec.especie_gado (id_especie_gado, descricao, sexo, pesagem, peso_minimo, id_genero,
                                    id_grupo_especie, sequencial_produto) VALUES
    (1, 'BOI', 'M', 'D', 80.0, 1, 1, 1),
    (2, 'VACA', 'F', 'D', 70.0, 2, 1, 2),
    (3, 'NOVILHA', 'F', 'D', 60.0, 2, 1, 2),
    (4, 'BEZERRO', 'M', 'U', 30.0, 1, 2, 3);

INSERT INTO vegra_pec.raca (id_raca, descricao) VALUES
    (1, 'Nelore'), (2, 'Angus'), (3, 'Cruzamento Industrial'), (4, 'Brahman');
INSERT INTO vegra_pec.ocorrencia_abate (id_ocorrencia_abate, descricao) VALUES
    (1, 'Sem ocorrência'), (2, 'Contusão'), (3, 'Abscesso'), (4, 'Condenação parcial');
INSERT INTO vegra_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino) VALUES
    (1, 'MI', 'Mercado Interno', 'D'),
    (2, 'UE', 'União Europeia', 'D'),
    (3, 'CN', 'China', 'D');
INSERT INTO vegra_pec.tipificacao_gado (id_tipificacao_gado, descricao, sigla, graxaria, padrao) VALUES
    (1, 'Normal', 'N', 0, 1),
    (2, 'Sequestro', 'S', 0, 0),
    (3, 'Graxaria', 'G', 1, 0);
INSERT INTO vegra_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao) VALUES
    (1, 'Macho inteiro'), (2, 'Macho castrado'), (3, 'Fêmea'), (4, 'Novilha precoce');
INSERT INTO vegra_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES
    (1, '1 - Magra'), (2, '2 - Escassa'), (3, '3 - Mediana'), (4, '4 - Uniforme'), (5, '5 - Excessiva');

-- Weight classes of the whole carcass (kg).
INSERT INTO vegra_pec.classificacao_pesagem (descricao, peso_inicial, peso_final, codigo_empresa, id_especie_gado) VALUES
    ('Leve', 0.0, 239.9, 1, 1), ('Médio', 240.0, 299.9, 1, 1), ('Pesado', 300.0, 999.9, 1, 1),
    ('Leve', 0.0, 189.9, 1, 2), ('Médio', 190.0, 249.9, 1, 2), ('Pesado', 250.0, 999.9, 1, 2),
    ('Leve', 0.0, 179.9, 1, 3), ('Médio', 180.0, 229.9, 1, 3), ('Pesado', 230.0, 999.9, 1, 3),
    ('Vitelo', 0.0, 999.9, 1, 4);

-- Plant parameters: classification at the weighing station, no schedule closure required.
INSERT INTO vegra_pec.parametros (codigo_empresa, fechamento_escala_abate, abate_genero_nao_negociado,
                                  tara_pesagem_carcaca, exibir_media_pesagem_carcaca, aguarda_estabilizacao,
                                  modo_classificacao_final, utiliza_desclassificacao_banda, valida_classif_final_banda,
                                  utiliza_end_class_final, codigo_almoxarifado_padrao, imprime_romaneio_final,
                                  etq_abate_sem_rastreabilidade, exibir_resumo_abate_destino, exibir_resumo_abate_peso,
                                  exibir_resumo_abate_especie, exibir_resumo_abate_sexo, exibir_resumo_abate_classif)
VALUES (1, 0, 0, 0.0, 1, 1, 1, 0, 1, 0, 10, 0, 0, 1, 1, 1, 1, 0);
INSERT INTO vegra_pec.parametro_ordem_compra_gado (codigo_empresa, exibicao_assessor_recebimento) VALUES (1, 'F');
INSERT INTO vegra_pec.parametro_pesagem (fator, tipo_fator, k, ativo, habilita_processo) VALUES (0, 'K', 0, 1, 0);

-- The demo weighing station: a scale indicator on TCP 127.0.0.1:4001 (the scale simulator),
-- frames STX, status (E stable), weight in 7 digits with one implied decimal, ETX.
-- No wait per frame (sleep 0): the wait blocks the screen and a TCP indicator needs none.
INSERT INTO vegra_pcp.balanca (id_balanca, nome_modelo_balanca, rotina) VALUES
    (1, 'Indicador genérico TCP', 'G');
INSERT INTO vegra_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, id_balanca, terminal_dif,
                                         caracter_estab, utiliza_estabilizacao_balanca, utiliza_estabilizacao_balancao,
                                         tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso,
                                         posicoes_estab, quantidade_verificacao_peso, variacao_verificacao_peso,
                                         sleep, tipo_leitor)
VALUES (1, 1, 'BALANCA01', 1, 0, 'E', 1, 1, 7, 1, 2, 3, 2, 1, 3, 0, 0, 'N');
INSERT INTO vegra_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao,
                                              comunicacao, ip, ip_porta, caracter_estab, utiliza_estabilizacao_balanca,
                                              tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso,
                                              posicoes_estab, quantidade_verificacao_peso, variacao_verificacao_peso,
                                              protocolo_captura_peso)
VALUES (1, 1, 1, 1, 'I', '127.0.0.1', 4001, 'E', 1, 7, 1, 2, 3, 2, 1, 3, 0, 0);

-- A second station, BALANCA02, with a Tru-Test indicator on its serial port COM2 (the simulator's
-- bracketed layout on a pseudo-terminal): it answers "[121.5]" only when asked "{RW}", which the
-- station asks every 300 ms (its wait setting); three equal answers make a reading.
INSERT INTO vegra_pcp.balanca (id_balanca, nome_modelo_balanca, rotina) VALUES
    (2, 'Indicador Tru-Test serial', 'G');
INSERT INTO vegra_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, id_balanca, terminal_dif,
                                         caracter_estab, utiliza_estabilizacao_balanca, utiliza_estabilizacao_balancao,
                                         tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso,
                                         posicoes_estab, quantidade_verificacao_peso, variacao_verificacao_peso,
                                         sleep, tipo_leitor, porta)
VALUES (2, 1, 'BALANCA02', 2, 0, NULL, 1, 1, 7, 1, 0, 0, 1, 0, 3, 0, 300, 'N', 'COM2');
INSERT INTO vegra_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao,
                                              comunicacao, ip, ip_porta, caracter_estab, utiliza_estabilizacao_balanca,
                                              tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso,
                                              posicoes_estab, quantidade_verificacao_peso, variacao_verificacao_peso,
                                              protocolo_captura_peso, sleep, porta)
VALUES (2, 2, 2, 1, 'S', NULL, NULL, NULL, 1, 7, 1, 0, 0, 1, 0, 3, 0, 2, 300, 'COM2');

-- The demo database user's employee record: may re-open a closed lot's weighing.
INSERT INTO vegra_rh.funcionario (id_funcionario, nome, username, permite_liberar_pes_carcaca, imprimir_pesagem_carcaca,
                                  permite_acompanhar_peso_abate)
VALUES (1, 'Operador de Demonstração', 'postgres', 1, 0, 0);

SELECT setval('vegra_ven.sq_entidade', 100), setval('vegra_pec.sq_propriedade_rural', 100),
       setval('vegra_mat.sq_camara', 100), setval('vegra_mat.sq_endereco_almoxarifado', 100),
       setval('vegra_mat.sq_motivo_bloqueio_endereco', 100), setval('vegra_pcp.sq_linha_producao', 100),
       setval('vegra_ven.sq_produto', 100), setval('vegra_pec.sq_especie_gado', 100),
       setval('vegra_pcp.sq_balanca', 100), setval('vegra_pcp.sq_parametro_balanca', 100),
       setval('vegra_pcp.sq_parametro_balanca_item', 100), setval('vegra_rh.sq_funcionario', 100);
