-- Plant parameters per company (weighing, classification, labels, reports), purchase-order
-- parameters, weighing discount parameters, and the scale models and station parameters of the
-- weighing stations.
--
-- Join keys: parametros.codigo_empresa and parametro_ordem_compra_gado.codigo_empresa = the
-- company of the purchase order (ordem_compra_gado.codigo_empresa); parametro_balanca is found by
-- company and station name (upper-cased, trimmed); parametro_balanca.id_balanca and
-- parametro_balanca_item.id_balanca = balanca.id_balanca (outer: a station may name no model);
-- parametro_balanca_item.id_parametro_balanca = parametro_balanca.id_parametro_balanca;
-- parametro_pesagem_assessor.id_entidade = ordem_compra_gado.id_entidade_acessor.
-- Flags are 1 for yes; a null flag counts as 0.

CREATE SEQUENCE vegra_pec.sq_parametro_pesagem;
CREATE SEQUENCE vegra_pec.sq_parametro_pesagem_assessor;
CREATE SEQUENCE vegra_pcp.sq_balanca;
CREATE SEQUENCE vegra_pcp.sq_parametro_balanca;
CREATE SEQUENCE vegra_pcp.sq_parametro_balanca_item;

CREATE TABLE vegra_pec.parametros (
    codigo_empresa                 integer PRIMARY KEY REFERENCES vegra_fis.empresa,
    -- slaughter schedule
    fechamento_escala_abate        smallint DEFAULT 0, -- 1: only lots of a closed schedule are weighed
    abate_genero_nao_negociado     smallint DEFAULT 0, -- 1: any active species may be weighed
    -- weighing
    tara_pesagem_carcaca           numeric(7, 1) DEFAULT 0,
    exibir_media_pesagem_carcaca   smallint DEFAULT 0,
    aguarda_estabilizacao          smallint DEFAULT 1,
    grava_dados_porta              smallint DEFAULT 0, -- send the remote-display frame
    balanca                        varchar(30),
    perc_desconto_acerto_preco     numeric(5, 2) DEFAULT 0,
    utiliza_desconto_default_preco smallint DEFAULT 0,
    -- classification and addressing
    modo_classificacao_final       smallint DEFAULT 0, -- 0: classified upstream, else at weighing
    utiliza_desclassificacao_banda smallint DEFAULT 0,
    valida_classif_final_banda     smallint DEFAULT 1,
    utiliza_class_auto_carcaca     smallint DEFAULT 0,
    utiliza_end_class_final        smallint DEFAULT 0,
    exibir_carcaca_fora_sequencia  smallint DEFAULT 0,
    codigo_almoxarifado_padrao     integer REFERENCES vegra_mat.almoxarifado,
    codigo_tipo_movimentacao       integer,
    -- summaries shown on the weighing screen
    exibir_resumo_abate_destino    smallint DEFAULT 1,
    exibir_resumo_abate_peso       smallint DEFAULT 1,
    exibir_resumo_abate_especie    smallint DEFAULT 1,
    exibir_resumo_abate_sexo       smallint DEFAULT 1,
    exibir_resumo_abate_classif    smallint DEFAULT 0,
    -- labels and reports
    imprime_romaneio_final         smallint DEFAULT 0,
    porta_impressao_romaneio_abate varchar(100),
    etq_abate_sem_rastreabilidade  smallint DEFAULT 0,
    local_imp_etq_rastreabilidade  smallint DEFAULT 0,
    quando_imp_etq_carcaca_abate   varchar(1),  -- C: one label per half
    porta_impressao_etq_abate      varchar(100),
    id_layout_etq_abate            integer REFERENCES vegra_ven.layout_exp,
    layout_etiqueta_classificacao  integer REFERENCES vegra_ven.layout_exp,
    utiliza_etiquetas_simultaneas  smallint DEFAULT 0,
    imprimir_p1_traseiro           smallint DEFAULT 0,
    imprimir_p2_traseiro           smallint DEFAULT 0,
    imprimir_p1_ponta_agulha       smallint DEFAULT 0,
    imprimir_p2_ponta_agulha       smallint DEFAULT 0,
    imprimir_p1_dianteiro          smallint DEFAULT 0,
    imprimir_p2_dianteiro          smallint DEFAULT 0
);

CREATE TABLE vegra_pec.parametro_ordem_compra_gado (
    codigo_empresa                integer PRIMARY KEY REFERENCES vegra_fis.empresa,
    exibicao_assessor_recebimento varchar(1) DEFAULT 'R' -- R: the advisor's name, else his trade name
);

-- Weighing discount: the general rows, and rows of one livestock advisor that win over them.
CREATE TABLE vegra_pec.parametro_pesagem (
    id_parametro_pesagem integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_parametro_pesagem'),
    fator                integer DEFAULT 0,
    tipo_fator           varchar(1),
    k                    numeric(12, 4) DEFAULT 0,
    fator_macho          numeric(12, 4) DEFAULT 0,
    fator_femea          numeric(12, 4) DEFAULT 0,
    ativo                smallint DEFAULT 1,
    habilita_processo    smallint DEFAULT 0
);

CREATE TABLE vegra_pec.parametro_pesagem_assessor (
    id_parametro_pesagem_assessor integer PRIMARY KEY DEFAULT nextval('vegra_pec.sq_parametro_pesagem_assessor'),
    id_entidade                   integer NOT NULL REFERENCES vegra_ven.entidade,
    fator                         integer DEFAULT 0,
    tipo_fator                    varchar(1),
    k                             numeric(12, 4) DEFAULT 0,
    fator_macho                   numeric(12, 4) DEFAULT 0,
    fator_femea                   numeric(12, 4) DEFAULT 0,
    ativo                         smallint DEFAULT 1,
    habilita_processo             smallint DEFAULT 0
);
CREATE INDEX parametro_pesagem_assessor_entidade ON vegra_pec.parametro_pesagem_assessor (id_entidade);

-- Scale models.
CREATE TABLE vegra_pcp.balanca (
    id_balanca                 integer PRIMARY KEY DEFAULT nextval('vegra_pcp.sq_balanca'),
    nome_modelo_balanca        varchar(60) NOT NULL,
    rotina                     varchar(1),  -- G generic routine; else by the station's BALANCA text
    forma_envio_peso           integer,
    posicao_inicio_seq_pesagem integer,
    tamanho_seq_pesagem        integer
);

-- One row per weighing station (company and station name): its scale, readers and printers.
CREATE TABLE vegra_pcp.parametro_balanca (
    id_parametro_balanca           integer PRIMARY KEY DEFAULT nextval('vegra_pcp.sq_parametro_balanca'),
    codigo_empresa                 integer NOT NULL REFERENCES vegra_fis.empresa,
    estacao                        varchar(60) NOT NULL, -- station name
    id_balanca                     integer REFERENCES vegra_pcp.balanca,
    balanca                        varchar(30),          -- model text when no model row
    terminal_dif                   smallint DEFAULT 0,
    -- scale
    porta                          varchar(100),
    armazena_buffer                smallint,
    sleep                          integer,
    caracter_estab                 varchar(5),
    caracter_zerada                varchar(5),
    mascara_string_peso            varchar(30),
    utiliza_estabilizacao_balanca  integer,
    utiliza_estabilizacao_balancao integer,
    tamanho_string                 integer,
    numero_decimais                integer,
    inicio_string                  integer, -- character codes
    fim_string                     integer,
    posicoes_peso                  integer,
    posicoes_estab                 integer,
    quantidade_verificacao_peso    integer,
    variacao_verificacao_peso      numeric(9, 3),
    bits_segundos                  integer,
    bits_dados                     integer,
    bits_parada                    numeric(3, 1),
    paridade                       varchar(10),
    controle_fluxo                 varchar(10),
    intervalo_peso                 integer,
    trocar_prod_balanca_zerada     smallint,
    -- badge / barcode reader
    porta_leitor                   varchar(100),
    tipo_leitor                    varchar(1),
    string_inicio_leitor           varchar(20),
    string_fim_leitor              varchar(20),
    bits_segundos_leitor           integer,
    bits_dados_leitor              integer,
    bits_parada_leitor             numeric(3, 1),
    paridade_leitor                varchar(10),
    controle_fluxo_leitor          varchar(10),
    enviar_feedback_leitor_serial  integer,
    -- second reader
    ativa_leitor_2                 integer,
    porta_leitor_2                 varchar(100),
    tipo_leitor_2                  varchar(1),
    string_inicio_leitor_2         varchar(20),
    string_fim_leitor_2            varchar(20),
    bits_segundos_leitor_2         integer,
    bits_dados_leitor_2            integer,
    bits_parada_leitor_2           numeric(3, 1),
    paridade_leitor_2              varchar(10),
    controle_fluxo_leitor_2        varchar(10),
    env_feedback_leitor_serial_2   integer,
    -- pH meter
    utiliza_leitor_ph              integer,
    porta_leitor_ph                varchar(100),
    tipo_leitor_ph                 varchar(1),
    bits_segundos_leitor_ph        integer,
    bits_dados_leitor_ph           integer,
    bits_parada_leitor_ph          numeric(3, 1),
    paridade_leitor_ph             varchar(10),
    controle_fluxo_leitor_ph       varchar(10),
    string_inicio_leitor_ph        varchar(20),
    string_fim_leitor_ph           varchar(20),
    tamanho_medicao_ph             integer,
    posicao_inicio_medicao_ph      integer,
    numero_decimais_medicao_ph     integer,
    -- classification equipment
    equip_clas_confirmacao_auto    smallint,
    equip_clas_carc_ini_str        varchar(20),
    equip_clas_carc_fim_str        varchar(20),
    equip_clas_porta               varchar(100),
    equip_clas_bits_segundos       integer,
    equip_clas_bits_dados          integer,
    equip_clas_bits_parada         numeric(3, 1),
    equip_clas_paridade            varchar(10),
    equip_clas_controle_fluxo      varchar(10),
    equip_clas_inicio_toucinho     smallint,
    equip_clas_tamanho_toucinho    smallint,
    equip_clas_inicio_lombo        smallint,
    equip_clas_tamanho_lombo       smallint,
    equip_clas_inicio_pcm          smallint,
    equip_clas_tamanho_pcm         smallint,
    -- printers and others
    usa_spool_impressao_etiqueta   smallint,
    terminal_sem_porta_serial      integer,
    utiliza_rfid                   integer,
    porta_impressora_1             varchar(100),
    porta_impressora_2             varchar(100)
);
CREATE UNIQUE INDEX parametro_balanca_estacao ON vegra_pcp.parametro_balanca (codigo_empresa, upper(trim(estacao)));

-- Scale settings of one station that refine its row; the default item (padrao = 1, or a station
-- without items) is the one in use.
CREATE TABLE vegra_pcp.parametro_balanca_item (
    id_parametro_balanca_item     integer PRIMARY KEY DEFAULT nextval('vegra_pcp.sq_parametro_balanca_item'),
    id_parametro_balanca          integer NOT NULL REFERENCES vegra_pcp.parametro_balanca,
    id_balanca                    integer REFERENCES vegra_pcp.balanca,
    padrao                        smallint,
    comunicacao                   varchar(1), -- S serial, I network
    ip                            varchar(60),
    ip_porta                      integer,
    porta                         varchar(100),
    detectar_porta_serial         smallint,
    armazena_buffer               smallint,
    sleep                         integer,
    caracter_estab                varchar(5),
    caracter_zerada               varchar(5),
    mascara_string_peso           varchar(30),
    utiliza_estabilizacao_balanca integer,
    tamanho_buffer                integer,
    tamanho_string                integer,
    numero_decimais               integer,
    inicio_string                 integer,
    fim_string                    integer,
    posicoes_peso                 integer,
    posicoes_estab                integer,
    quantidade_verificacao_peso   integer,
    variacao_verificacao_peso     numeric(9, 3),
    bits_segundos                 integer,
    bits_dados                    integer,
    bits_parada                   numeric(3, 1),
    paridade                      varchar(10),
    controle_fluxo                varchar(10),
    intervalo_peso                integer,
    forma_envio_peso              integer,
    posicao_inicio_seq_pesagem    integer,
    tamanho_seq_pesagem           integer,
    comando_leitura_balanca       smallint,
    protocolo_captura_peso        smallint
);
CREATE INDEX parametro_balanca_item_parametro ON vegra_pcp.parametro_balanca_item (id_parametro_balanca);
